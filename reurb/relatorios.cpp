// Os três documentos do Word do processo de REURB: a listagem dos ocupantes
// para a CRF, uma ficha cadastral por lote e o relatório das peças do art. 35.
#include "reurb/ocupante_p.h"

#include "documentos/docxsimples.h"

namespace Reurb {

// Vinte sublinhados: a linha para preencher à mão.
static QString linhaEmBranco()
{
    return QString(20, u'_');
}

// Valor da ficha em papel: vazio vira uma linha para preencher à mão.
static QString branco(const QString& valor)
{
    return valor.trimmed().isEmpty() ? linhaEmBranco() : valor;
}

static QString doisDecimais(double v)
{
    return br().toString(v, 'f', 2);
}

static const Ocupante& fichaDoLote(const Cadastro& cadastro, const QString& chave)
{
    static const Ocupante semFicha;
    const auto it = cadastro.find(chave);
    return it != cadastro.end() ? it->second : semFicha;
}

// Título, núcleo — município e a lei, centralizados.
static QString cabecalhoDoc(const Cabecalho& cab, const QString& titulo)
{
    QString xml = DocxSimples::par(titulo, QStringLiteral("center"), true, 28, 80);
    QStringList local;
    for (const QString& parte : {cab.nucleo.trimmed(), cab.municipio.trimmed()}) {
        if (!parte.isEmpty())
            local.append(parte);
    }
    if (!local.isEmpty())
        xml += DocxSimples::par(local.join(QStringLiteral(" — ")), QStringLiteral("center"), false, 22, 120);
    xml += DocxSimples::par(QStringLiteral("Regularização Fundiária Urbana — Lei nº 13.465, de 11 de julho de 2017"),
                            QStringLiteral("center"), false, 18, 240);
    return xml;
}

// Local e data, a linha de assinatura, o responsável e o seu registro.
static QString assinatura(const Cabecalho& cab)
{
    QString xml;
    if (!cab.localData.trimmed().isEmpty())
        xml += DocxSimples::par(cab.localData, QStringLiteral("right"), false, 22, 480);
    xml += DocxSimples::par(QString(41, u'_'), QStringLiteral("center"), false, 22, 0);
    if (!cab.responsavel.trimmed().isEmpty())
        xml += DocxSimples::par(cab.responsavel, QStringLiteral("center"), true, 22, 0);
    for (const QString& linha : cab.registro.split(u'\n', Qt::SkipEmptyParts))
        xml += DocxSimples::par(linha.trimmed(), QStringLiteral("center"), false, 20, 0);
    return xml;
}

bool listagemCrf(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
                 const Config& config, const Cabecalho& cabecalho, QString* erro)
{
    QString corpo = cabecalhoDoc(cabecalho, QStringLiteral("LISTAGEM DOS OCUPANTES DO NÚCLEO URBANO INFORMAL"));
    corpo += DocxSimples::par(QStringLiteral("Relação dos ocupantes, com a unidade imobiliária de cada um, para a "
                                             "Certidão de Regularização Fundiária (art. 41, VI, da Lei nº 13.465/2017)."),
                              QStringLiteral("both"), false, 20, 160);
    QList<QStringList> linhas;
    int reurbS = 0;
    int reurbE = 0;
    int comPendencia = 0;
    for (const LoteInfo& lote : lotes) {
        const Ocupante& o = fichaDoLote(cadastro, lote.chave);
        if (normal(o.situacao).startsWith(QLatin1String("lote vago")))
            continue;
        QString ocupantes = o.titular;
        QString cpfs = o.cpf;
        // O cônjuge entra na CRF junto com o titular.
        if (casado(o.estadoCivil) && !o.conjuge.trimmed().isEmpty()) {
            ocupantes += u'\n' + o.conjuge;
            cpfs += u'\n' + o.cpfConjuge;
        }
        if (ocupantes.isEmpty())
            ocupantes = QStringLiteral("(pendente)");
        const Modalidade m = modalidade(o, config);
        reurbS += m == ReurbS;
        reurbE += m == ReurbE;
        comPendencia += !pendencias(o).isEmpty();
        linhas.append({lote.quadra, lote.lote, doisDecimais(lote.area), ocupantes, cpfs, o.estadoCivil,
                       nomeModalidade(m)});
    }
    corpo += DocxSimples::tabela({QStringLiteral("Quadra"), QStringLiteral("Lote"), QStringLiteral("Área (m²)"),
                                  QStringLiteral("Ocupante(s)"), QStringLiteral("CPF"), QStringLiteral("Estado civil"),
                                  QStringLiteral("Modalidade")},
                                 linhas, {1000, 900, 1400, 4800, 2300, 1900, 1500}, 18);
    const QString pendentes =
        comPendencia > 0 ? QStringLiteral(" · %1 cadastro(s) com pendência").arg(comPendencia) : QString();
    corpo += DocxSimples::par(QStringLiteral("Total: %1 unidade(s) · REURB-S: %2 · REURB-E: %3%4")
                                  .arg(linhas.size())
                                  .arg(reurbS)
                                  .arg(reurbE)
                                  .arg(pendentes),
                              QStringLiteral("left"), true, 20, 240);
    corpo += assinatura(cabecalho);
    return DocxSimples::escrever(caminho, corpo, true, erro);
}

// As dezessete linhas da ficha em papel.
static QList<QStringList> linhasDaFicha(const LoteInfo& lote, const Ocupante& o, const Config& config)
{
    const auto numeroOuBranco = [](qint32 v) { return v >= 1 ? QString::number(v) : linhaEmBranco(); };
    return {
        {QStringLiteral("Quadra / Lote"), branco(lote.quadra) + QStringLiteral(" / ") + branco(lote.lote)},
        {QStringLiteral("Área do lote"), doisDecimais(lote.area) + QStringLiteral(" m²")},
        {QStringLiteral("Endereço"), branco(o.endereco) + QStringLiteral(", nº ") + branco(o.numero)},
        {QStringLiteral("Ocupante (titular)"), branco(o.titular)},
        {QStringLiteral("CPF / RG"), branco(o.cpf) + QStringLiteral("   RG: ") + branco(o.rg)},
        {QStringLiteral("Estado civil"), branco(o.estadoCivil)},
        {QStringLiteral("Cônjuge / companheiro(a)"), branco(o.conjuge)},
        {QStringLiteral("CPF do cônjuge"), branco(o.cpfConjuge)},
        {QStringLiteral("Profissão / telefone"), branco(o.profissao) + QStringLiteral("   Tel.: ") + branco(o.telefone)},
        {QStringLiteral("Renda familiar mensal"),
         o.renda > 0 ? QStringLiteral("R$ ") + doisDecimais(o.renda) : linhaEmBranco()},
        {QStringLiteral("Moradores no imóvel"), numeroOuBranco(o.moradores)},
        {QStringLiteral("Ocupa o imóvel desde"), numeroOuBranco(o.ocupaDesde)},
        {QStringLiteral("Uso / padrão construtivo"), branco(o.uso) + QStringLiteral(" / ") + branco(o.padrao)},
        {QStringLiteral("Área construída"),
         o.areaConstruida > 0 ? doisDecimais(o.areaConstruida) + QStringLiteral(" m²") : linhaEmBranco()},
        {QStringLiteral("Documento da posse"), branco(o.documento)},
        {QStringLiteral("Modalidade (pela renda)"), nomeModalidade(modalidade(o, config))},
        {QStringLiteral("Observações"), branco(o.obs)},
    };
}

bool fichas(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
            const Config& config, const Cabecalho& cabecalho, QString* erro)
{
    const QString declaracao = DocxSimples::par(
        QStringLiteral("Declaro, sob as penas da lei, que as informações acima são verdadeiras."),
        QStringLiteral("both"), false, 20, 600);
    const QString linhasAssinatura =
        DocxSimples::par(QString(37, u'_') + QString(10, u' ') + QString(37, u'_'), QStringLiteral("center"), false,
                         20, 0)
        + DocxSimples::par(QStringLiteral("Ocupante") + QString(62, u' ') + QStringLiteral("Cadastrador"),
                           QStringLiteral("center"), false, 20, 120);
    const QString localData = cabecalho.localData.trimmed().isEmpty()
        ? QString()
        : DocxSimples::par(cabecalho.localData, QStringLiteral("right"), false, 20, 0);

    QString corpo;
    for (size_t i = 0; i < lotes.size(); ++i) {
        const LoteInfo& lote = lotes[i];
        if (i > 0)
            corpo += DocxSimples::quebraPagina();
        corpo += cabecalhoDoc(cabecalho, QStringLiteral("FICHA CADASTRAL — %1").arg(lote.chave));
        corpo += DocxSimples::tabela({}, linhasDaFicha(lote, fichaDoLote(cadastro, lote.chave), config),
                                     {3400, 6400}, 20);
        corpo += declaracao + linhasAssinatura + localData;
    }
    return DocxSimples::escrever(caminho, corpo, false, erro);
}

bool relatorioPecas(const QString& caminho, const QList<Peca>& pecas, const Cabecalho& cabecalho, QString* erro)
{
    QString corpo = cabecalhoDoc(cabecalho, QStringLiteral("PEÇAS DO PROJETO DE REGULARIZAÇÃO FUNDIÁRIA"));
    QList<QStringList> linhas;
    int prontas = 0;
    for (const Peca& p : pecas) {
        linhas.append({QString::number(linhas.size() + 1), p.titulo,
                       p.pronta ? QStringLiteral("Pronto") : QStringLiteral("Pendente"), p.noDesenho});
        prontas += p.pronta;
    }
    corpo += DocxSimples::tabela({QStringLiteral("Nº"), QStringLiteral("Peça"), QStringLiteral("Situação"),
                                  QStringLiteral("Observação")},
                                 linhas, {600, 5600, 1300, 2300}, 18);
    corpo += DocxSimples::par(QStringLiteral("%1 de %2 peças prontas.").arg(prontas).arg(pecas.size()),
                              QStringLiteral("left"), true, 20, 240);
    corpo += assinatura(cabecalho);
    return DocxSimples::escrever(caminho, corpo, false, erro);
}

} // namespace Reurb
