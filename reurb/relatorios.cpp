// Os três documentos do Word do processo de REURB: a listagem dos ocupantes
// para a CRF, uma ficha cadastral por lote e o relatório das peças do art. 35.
#include "reurb/ocupante_p.h"

#include "documentos/docxsimples.h"
#include "loteamento/textobr.h"

namespace Reurb {

// Vinte sublinhados: a linha para preencher à mão.
static QString linhaEmBranco()
{
    return QString(20, u'_');
}

// Valor da ficha em papel: vazio vira uma linha para preencher à mão.
static QString branco(const QString& valor)
{
    // Only the blank test uses the trimmed value. A value of only spaces becomes the
    // twenty-underscore line, but any other value is returned as typed, edge spaces included.
    return valor.trimmed().isEmpty() ? linhaEmBranco() : valor;
}

static QString doisDecimais(double v)
{
    return TextoBr::numero(v, 2);
}

static const Ocupante& fichaDoLote(const Cadastro& cadastro, const QString& chave)
{
    // A lot with no entry in the cadastro gets this single default Ocupante, with every text empty
    // and every number zero. It is static, so the returned reference stays valid after the call,
    // and every caller sees the same empty ficha.
    static const Ocupante semFicha;
    const auto it = cadastro.find(chave);
    return it != cadastro.end() ? it->second : semFicha;
}

// Título, núcleo — município e a lei, centralizados.
static void anexarCabecalhoDoc(QString& xml, const Cabecalho& cab, const QString& titulo)
{
    DocxSimples::anexarPar(xml, titulo, u"center", true, 28, 80);
    QStringList local;
    // Nucleus and municipality are trimmed, and blank parts are dropped. The dash appears only
    // when both are filled, and the whole line is skipped when both are blank.
    for (const QString& parte : {cab.nucleo.trimmed(), cab.municipio.trimmed()}) {
        if (!parte.isEmpty())
            local.append(parte);
    }
    if (!local.isEmpty())
        DocxSimples::anexarPar(xml, local.join(QStringLiteral(" — ")), u"center", false, 22, 120);
    DocxSimples::anexarPar(xml, u"Regularização Fundiária Urbana — Lei nº 13.465, de 11 de julho de 2017", u"center",
                           false, 18, 240);
}

static QString cabecalhoDoc(const Cabecalho& cab, const QString& titulo)
{
    QString xml;
    anexarCabecalhoDoc(xml, cab, titulo);
    return xml;
}

// Local e data, a linha de assinatura, o responsável e o seu registro.
static QString assinatura(const Cabecalho& cab)
{
    QString xml;
    if (!cab.localData.trimmed().isEmpty())
        DocxSimples::anexarPar(xml, cab.localData, u"right", false, 22, 480);
    // The signature rule is printed even when no responsible person is given, so the paper still
    // has a line to sign.
    DocxSimples::anexarPar(xml, QString(41, u'_'), u"center", false, 22, 0);
    if (!cab.responsavel.trimmed().isEmpty())
        DocxSimples::anexarPar(xml, cab.responsavel, u"center", true, 22, 0);
    // Each line of registro becomes its own centred paragraph. For example, "CREA 123\n\nART 456"
    // gives two paragraphs, because the empty middle part is skipped. A line holding only spaces
    // survives the split and ends up as an empty paragraph after trimming.
    for (const QString& linha : cab.registro.split(u'\n', Qt::SkipEmptyParts))
        DocxSimples::anexarPar(xml, linha.trimmed(), u"center", false, 20, 0);
    return xml;
}

// Títulos dos três documentos: no corpo e no alto de cada página.
// Com pendências, a listagem ainda não é a que vai para a CRF.
static QString tituloListagem(bool preliminar)
{
    return preliminar ? QStringLiteral("LISTAGEM PRELIMINAR DOS OCUPANTES DO NÚCLEO URBANO INFORMAL")
                      : QStringLiteral("LISTAGEM DOS OCUPANTES DO NÚCLEO URBANO INFORMAL");
}

static QString tituloFicha()
{
    return QStringLiteral("FICHA CADASTRAL");
}

static QString tituloPecas()
{
    return QStringLiteral("PEÇAS DO PROJETO DE REGULARIZAÇÃO FUNDIÁRIA");
}

// A4 na orientação dada, o núcleo e o título no alto de cada página e
// "Página X de Y" no pé.
static DocxSimples::FormatoDocumento formatoDoRelatorio(const Cabecalho& cab, const QString& titulo, bool paisagem)
{
    // Landscape is chosen by the caller. The page header always carries the nucleus and the title,
    // even when the nucleus is blank, and modeloWord passes through unchanged.
    DocxSimples::FormatoDocumento f{paisagem};
    f.cabecalho = DocxSimples::linhaDeCabecalho({cab.nucleo, titulo});
    f.numerarPaginas = true;
    f.modelo = cab.modeloWord;
    return f;
}

// Trechos do corpo de até uns 64 mil caracteres: o mesmo texto serve o
// documento todo sem crescer junto com o núcleo.
static constexpr qsizetype trechoDoCorpo = 64 * 1024;

// Lote que fica fora da listagem, com o motivo.
struct Pendente {
    // This points into the caller's lotes vector. listagemCrf compares it by address to find
    // pending lots, so the vector must not change while the report is built.
    const LoteInfo* lote;
    QString ocupante;
    QString motivo;
};

// Seção "Pendências": cada lote fora da listagem e por quê.
static void anexarPendencias(QString& corpo, const QList<Pendente>& pendentes)
{
    DocxSimples::anexarPar(corpo, u"Pendências", u"left", true, 22, 120);
    DocxSimples::anexarPar(corpo,
                           u"Lotes que não entram na listagem até que o cadastro seja completado e conferido.",
                           u"both", false, 20, 120);
    const QStringList titulos = {QStringLiteral("Quadra"), QStringLiteral("Lote"), QStringLiteral("Ocupante"),
                                 QStringLiteral("Pendência")};
    // The four widths pair with the four titles, in order.
    const DocxSimples::FormatoTabela formato{{1000, 900, 3800, 8100}, 18, titulos.size()};
    DocxSimples::anexarInicioTabela(corpo, titulos, formato);
    for (const Pendente& p : pendentes)
        DocxSimples::anexarLinha(corpo, {p.lote->quadra, p.lote->lote, p.ocupante, p.motivo}, formato);
    DocxSimples::anexarFimTabela(corpo);
}

// A pessoa como a CRF a qualifica: o nome e, em linhas, o que a lei pede.
static QString qualificacao(const Ocupante& o)
{
    // A legal person gets only the name and a label. A natural person always gets every label,
    // even when the value after it is empty.
    if (pessoaJuridica(o))
        return o.titular + QStringLiteral("\nPessoa jurídica");
    QString texto = o.titular;
    texto += QStringLiteral("\nNacionalidade: %1 · nascimento: %2").arg(o.nacionalidade, o.nascimento);
    texto += QStringLiteral("\nFiliação: %1").arg(o.filiacao);
    texto += QStringLiteral("\nProfissão: %1 · RG: %2").arg(o.profissao, o.rg);
    // O cônjuge entra na CRF junto com o titular.
    if (casado(o.estadoCivil) && !o.conjuge.trimmed().isEmpty())
        texto += QStringLiteral("\nCônjuge / companheiro(a): %1").arg(o.conjuge);
    return texto;
}

static QString documentosDaPessoa(const Ocupante& o)
{
    if (pessoaJuridica(o))
        return o.cnpj;
    // The spouse's CPF is added only under the same rule that puts the spouse in the
    // qualification. If cpfConjuge is empty, the cell still ends in "cônjuge: ".
    if (casado(o.estadoCivil) && !o.conjuge.trimmed().isEmpty())
        return o.cpf + QStringLiteral("\ncônjuge: ") + o.cpfConjuge;
    return o.cpf;
}

// Estado civil, com o regime de bens e a data do casamento ou da união.
static QString estadoCivilCompleto(const Ocupante& o)
{
    if (pessoaJuridica(o))
        return QStringLiteral("—");
    QString texto = o.estadoCivil;
    // Regime and date each get their own line, only when filled. For example, "Casado(a)",
    // "Comunhão parcial" and "10/05/2000" give three lines, the last being "em 10/05/2000".
    if (!o.regimeBens.trimmed().isEmpty())
        texto += u'\n' + o.regimeBens;
    if (!o.dataCasamento.trimmed().isEmpty())
        texto += QStringLiteral("\nem ") + o.dataCasamento;
    return texto;
}

bool listagemCrf(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
                 const Config& config, const Cabecalho& cabecalho, QString* erro)
{
    // Só entra na listagem a ficha completa, conferida (sem CPF nem rótulo
    // repetido) e com a qualificação que a CRF declara; as outras vão para
    // "Pendências", com o motivo.
    QList<QString> chaves;
    // conferir needs every key of the drawing at once, because repeated keys and CPFs only show up
    // across the whole set.
    for (const LoteInfo& lote : lotes)
        chaves.append(lote.chave);
    const Conferencia conferencia = conferir(chaves, cadastro);
    QList<Pendente> pendentes;
    for (const LoteInfo& lote : lotes) {
        const Ocupante& o = fichaDoLote(cadastro, lote.chave);
        // A vacant lot is left out silently, unless the check found something for its key, such as
        // a repeated key. In that case it is listed under pendências, and only the cadastro
        // pendências count, not the CRF ones.
        if (loteVagoEmQualquerEscrita(o) && !conferencia.avisos.count(lote.chave))
            continue;
        QList<QString> falta = pendenciasDoLote(lote.chave, o, conferencia);
        if (!loteVagoEmQualquerEscrita(o))
            falta += pendenciasParaCrf(o, config);
        if (!falta.isEmpty())
            pendentes.append({&lote, o.titular, falta.join(QStringLiteral(", "))});
    }
    // One pending lot is enough to make the whole document preliminary: the warning paragraph, the
    // Pendências section, and the title in both the body and the page header.
    const bool preliminar = !pendentes.isEmpty();

    // escreverGerado calls this with a sink. The body reaches the sink in pieces, and the last
    // piece carries the table end, the totals, the pendências and the signature.
    const auto gerar = [&](const DocxSimples::Saida& saida) {
        QString corpo = cabecalhoDoc(cabecalho, tituloListagem(preliminar));
        // The capacity is the flush threshold plus a margin, so the row that crosses the threshold
        // is usually appended without a reallocation.
        corpo.reserve(trechoDoCorpo + 16 * 1024);
        DocxSimples::anexarPar(corpo,
                               u"Relação dos ocupantes, com a unidade imobiliária de cada um, para a "
                               u"Certidão de Regularização Fundiária (art. 41, VI, da Lei nº 13.465/2017).",
                               u"both", false, 20, 160);
        if (preliminar)
            DocxSimples::anexarPar(corpo,
                                   QStringLiteral("Listagem preliminar: %1 lote(s) com pendência ficam fora da "
                                                  "relação (ver Pendências, no fim).")
                                       .arg(pendentes.size()),
                                   u"both", true, 20, 160);
        const QStringList titulos = {QStringLiteral("Quadra"),       QStringLiteral("Lote"),
                                     QStringLiteral("Área (m²)"),    QStringLiteral("Ocupante(s) e qualificação"),
                                     QStringLiteral("CPF / CNPJ"),   QStringLiteral("Estado civil"),
                                     QStringLiteral("Direito real"), QStringLiteral("Modalidade")};
        const DocxSimples::FormatoTabela formato{{800, 700, 1100, 5400, 1800, 1900, 1700, 1100}, 18, titulos.size()};
        DocxSimples::anexarInicioTabela(corpo, titulos, formato);
        qsizetype unidades = 0;
        int reurbS = 0;
        int reurbE = 0;
        qsizetype proximoPendente = 0;
        for (const LoteInfo& lote : lotes) {
            // Both loops walk the same vector in the same order, so only the next pending lot
            // needs checking. With lots A, B and C and only B pending, A gets a row, B matches
            // pendentes[0] and moves the index to 1, and C gets a row.
            if (proximoPendente < pendentes.size() && pendentes[proximoPendente].lote == &lote) {
                ++proximoPendente;
                continue;
            }
            const Ocupante& o = fichaDoLote(cadastro, lote.chave);
            // The only lots reaching this point without a row are vacant ones with no warnings,
            // which never entered pendentes.
            if (loteVagoEmQualquerEscrita(o))
                continue;
            const Modalidade m = modalidade(o, config);
            // Each comparison adds 1 or 0. An Indefinida lot still counts in unidades but in
            // neither REURB-S nor REURB-E, so the two can add up to less than the total.
            reurbS += m == ReurbS;
            reurbE += m == ReurbE;
            ++unidades;
            DocxSimples::anexarLinha(corpo,
                                     {lote.quadra, lote.lote, doisDecimais(lote.area), qualificacao(o),
                                      documentosDaPessoa(o), estadoCivilCompleto(o), o.direitoReal,
                                      nomeModalidade(m)},
                                     formato);
            // The check runs after whole rows only, so no row is split between two pieces. A table
            // that spans pieces opens in the first one and closes in the last.
            if (corpo.size() >= trechoDoCorpo) {
                saida(corpo);
                corpo.resize(0);
            }
        }
        DocxSimples::anexarFimTabela(corpo);
        // When the listing is final, fora is empty and the total line ends at the REURB-E count.
        const QString fora = preliminar
            ? QStringLiteral(" · %1 lote(s) com pendência, fora da listagem").arg(pendentes.size())
            : QString();
        DocxSimples::anexarPar(corpo,
                               QStringLiteral("Total: %1 unidade(s) na listagem · REURB-S: %2 · REURB-E: %3%4")
                                   .arg(unidades)
                                   .arg(reurbS)
                                   .arg(reurbE)
                                   .arg(fora),
                               u"left", true, 20, 240);
        if (preliminar)
            anexarPendencias(corpo, pendentes);
        corpo += assinatura(cabecalho);
        saida(corpo);
    };
    // The title is derived again from the same flag, so the page header matches the body. Only
    // this report is landscape.
    return DocxSimples::escreverGerado(caminho, gerar, formatoDoRelatorio(cabecalho, tituloListagem(preliminar), true), erro);
}

// Sim ou não marcado como no papel; vazio fica para marcar à mão.
static QString marcarSimNao(const QString& valor)
{
    // normal() drops case and accents, so "Sim", "SIM" and "Não" are all recognised. "Não" gives
    // "(   ) Sim   ( X ) Não", empty gives both boxes blank, and any other text is returned
    // exactly as typed.
    const QString v = normal(valor);
    if (v.isEmpty() || v == QLatin1String("sim") || v == QLatin1String("nao"))
        return QStringLiteral("(%1) Sim   (%2) Não")
            .arg(v == QLatin1String("sim") ? QStringLiteral(" X ") : QStringLiteral("   "),
                 v == QLatin1String("nao") ? QStringLiteral(" X ") : QStringLiteral("   "));
    return valor;
}

// As linhas da ficha em papel. A qualificação que a CRF declara vem junto
// do titular; a pessoa jurídica tem CNPJ e não tem as linhas da pessoa física
// (nascimento, filiação, estado civil, cônjuge, as declarações do art. 23).
static QList<QStringList> linhasDaFicha(const LoteInfo& lote, const Ocupante& o, const Config& config)
{
    // Zero means not informed, so 0 and negatives print the blank line, while, for example,
    // ocupaDesde 2010 prints "2010".
    const auto numeroOuBranco = [](qint32 v) { return v >= 1 ? QString::number(v) : linhaEmBranco(); };
    // This single test decides the CNPJ row versus the natural-person rows, and whether the two
    // art. 23 declarations appear.
    const bool juridica = pessoaJuridica(o);
    QList<QStringList> linhas = {
        {QStringLiteral("Quadra / Lote"), branco(lote.quadra) + QStringLiteral(" / ") + branco(lote.lote)},
        {QStringLiteral("Área do lote"), doisDecimais(lote.area) + QStringLiteral(" m²")},
        {QStringLiteral("Endereço"), branco(o.endereco) + QStringLiteral(", nº ") + branco(o.numero)},
        {QStringLiteral("Pessoa (física ou jurídica)"), branco(o.pessoa)},
        {QStringLiteral("Ocupante (titular)"), branco(o.titular)},
    };
    if (juridica) {
        linhas.append({QStringLiteral("CNPJ"), branco(o.cnpj)});
    } else {
        linhas += QList<QStringList>{
            {QStringLiteral("CPF / RG"), branco(o.cpf) + QStringLiteral("   RG: ") + branco(o.rg)},
            {QStringLiteral("Nacionalidade / nascimento"),
             branco(o.nacionalidade) + QStringLiteral("   Nascimento: ") + branco(o.nascimento)},
            {QStringLiteral("Filiação"), branco(o.filiacao)},
            {QStringLiteral("Estado civil"), branco(o.estadoCivil)},
            {QStringLiteral("Regime de bens / data"),
             branco(o.regimeBens) + QStringLiteral("   Data do casamento ou da união: ") + branco(o.dataCasamento)},
            {QStringLiteral("Cônjuge / companheiro(a)"), branco(o.conjuge)},
            {QStringLiteral("CPF do cônjuge"), branco(o.cpfConjuge)},
        };
    }
    // The fields that follow are shared by both kinds of person. The modality row is always
    // printed, even when the modality comes out Indefinida.
    linhas += QList<QStringList>{
        {QStringLiteral("Profissão / telefone"), branco(o.profissao) + QStringLiteral("   Tel.: ") + branco(o.telefone)},
        {QStringLiteral("Renda familiar mensal"),
         o.renda > 0 ? QStringLiteral("R$ ") + doisDecimais(o.renda) : linhaEmBranco()},
        {QStringLiteral("Moradores no imóvel"), numeroOuBranco(o.moradores)},
        {QStringLiteral("Ocupa o imóvel desde"), numeroOuBranco(o.ocupaDesde)},
        {QStringLiteral("Uso / padrão construtivo"), branco(o.uso) + QStringLiteral(" / ") + branco(o.padrao)},
        {QStringLiteral("Área construída"),
         o.areaConstruida > 0 ? doisDecimais(o.areaConstruida) + QStringLiteral(" m²") : linhaEmBranco()},
        {QStringLiteral("Documento da posse"), branco(o.documento)},
        {QStringLiteral("Direito real outorgado"), branco(o.direitoReal)},
        {QStringLiteral("Modalidade (pela renda)"), nomeModalidade(modalidade(o, config))},
    };
    if (!juridica) {
        linhas.append({QStringLiteral("Não tem outro imóvel urbano ou rural (art. 23, § 1º, I)"),
                       marcarSimNao(o.declaraSemImovel)});
        linhas.append({QStringLiteral("Não recebeu legitimação de posse ou fundiária antes (art. 23, § 1º, II)"),
                       marcarSimNao(o.declaraSemLegitimacao)});
    }
    linhas.append({QStringLiteral("Observações"), branco(o.obs)});
    return linhas;
}

// Unlike the listing, every lot gets a ficha, vacant or missing ones included, so blank fields
// print as lines to fill in at the site.
bool fichas(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
            const Config& config, const Cabecalho& cabecalho, QString* erro)
{
    // O fim de toda ficha é o mesmo: declaração, assinaturas, local e data.
    QString fimDaFicha;
    // The closing is built once, outside gerar, and appended after each ficha.
    DocxSimples::anexarPar(fimDaFicha, u"Declaro, sob as penas da lei, que as informações acima são verdadeiras.",
                           u"both", false, 20, 600);
    // The two 37-character rules, 10 spaces apart, sit above the labels "Ocupante" and
    // "Cadastrador", which are 62 spaces apart.
    DocxSimples::anexarPar(fimDaFicha, QString(37, u'_') + QString(10, u' ') + QString(37, u'_'), u"center", false,
                           20, 0);
    DocxSimples::anexarPar(fimDaFicha, QStringLiteral("Ocupante") + QString(62, u' ') + QStringLiteral("Cadastrador"),
                           u"center", false, 20, 120);
    if (!cabecalho.localData.trimmed().isEmpty())
        DocxSimples::anexarPar(fimDaFicha, cabecalho.localData, u"right", false, 20, 0);

    const auto gerar = [&](const DocxSimples::Saida& saida) {
        QString corpo;
        corpo.reserve(trechoDoCorpo + 16 * 1024);
        // A page break goes before every ficha but the first, so no page is left blank at either
        // end.
        for (size_t i = 0; i < lotes.size(); ++i) {
            const LoteInfo& lote = lotes[i];
            if (i > 0)
                corpo += DocxSimples::quebraPagina();
            anexarCabecalhoDoc(corpo, cabecalho, tituloFicha() + QStringLiteral(" — ") + lote.chave);
            DocxSimples::anexarTabela(corpo, {}, linhasDaFicha(lote, fichaDoLote(cadastro, lote.chave), config),
                                      {3400, 6400}, 20);
            corpo += fimDaFicha;
            // The check runs only between whole fichas, so a ficha is never split across two
            // pieces.
            if (corpo.size() >= trechoDoCorpo) {
                saida(corpo);
                corpo.resize(0);
            }
        }
        // The last piece is always handed over, even when it is empty, which happens with no lots
        // or right after a flush.
        saida(corpo);
    };
    return DocxSimples::escreverGerado(caminho, gerar, formatoDoRelatorio(cabecalho, tituloFicha(), false), erro);
}

// The parts list is small, so the body is built whole in memory and written with escrever, with no
// pieces.
bool relatorioPecas(const QString& caminho, const QList<Peca>& pecas, const Cabecalho& cabecalho, QString* erro)
{
    QString corpo = cabecalhoDoc(cabecalho, tituloPecas());
    QList<QStringList> linhas;
    int prontas = 0;
    for (const Peca& p : pecas) {
        // The number is read before the append, giving 1, 2, 3 and so on in list order.
        linhas.append({QString::number(linhas.size() + 1), p.titulo,
                       p.pronta       ? QStringLiteral("Pronto")
                       : p.encontrada ? QStringLiteral("Encontrado no desenho — confira")
                                      : QStringLiteral("Pendente"),
                       p.noDesenho});
        // Only ready parts count. For example, 3 ready out of 12 prints "3 de 12 peças prontas.",
        // and found-but-unconfirmed parts are not included.
        prontas += p.pronta;
    }
    corpo += DocxSimples::tabela({QStringLiteral("Nº"), QStringLiteral("Peça"), QStringLiteral("Situação"),
                                  QStringLiteral("Observação")},
                                 linhas, {600, 5600, 1300, 2300}, 18);
    corpo += DocxSimples::par(QStringLiteral("%1 de %2 peças prontas.").arg(prontas).arg(pecas.size()),
                              QStringLiteral("left"), true, 20, 240);
    corpo += assinatura(cabecalho);
    return DocxSimples::escrever(caminho, corpo, formatoDoRelatorio(cabecalho, tituloPecas(), false), erro);
}

} // namespace Reurb
