// Planilha do cadastro: uma linha por lote, com os números como números e
// duas colunas calculadas, a modalidade e as pendências.
#include "reurb/ocupante_p.h"

#include "documentos/xlsxsimples.h"

namespace Reurb {

static QStringList cabecalhoPlanilha()
{
    QStringList cabecalho = {QStringLiteral("Quadra"), QStringLiteral("Lote"), QStringLiteral("Identificação"),
                             QStringLiteral("Área do lote (m²)")};
    for (const Campo& c : kCampos)
        cabecalho.append(QString::fromUtf8(c.nomeColuna));
    cabecalho << QStringLiteral("Modalidade") << QStringLiteral("Pendências");
    return cabecalho;
}

// Texto vazio vira célula ausente, como zero nos números.
static QVariant texto(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

static QVariant decimal(double v)
{
    return v > 0 ? QVariant(v) : QVariant();
}

static QVariant inteiro(qint32 v)
{
    return v > 0 ? QVariant(v) : QVariant();
}

// Célula de um campo da ficha: os quatro numéricos vão como número.
static QVariant celulaCampo(const Ocupante& o, int indice)
{
    const QLatin1String chave(kCampos[indice].campo);
    if (chave == QLatin1String("renda"))
        return decimal(o.renda);
    if (chave == QLatin1String("moradores"))
        return inteiro(o.moradores);
    if (chave == QLatin1String("ocupaDesde"))
        return inteiro(o.ocupaDesde);
    if (chave == QLatin1String("areaConstruida"))
        return decimal(o.areaConstruida);
    return texto(textoCampo(o, indice));
}

static QVariantList linhaPlanilha(const LoteInfo& lote, const Ocupante& o, const Config& config,
                                  const Conferencia& conferencia)
{
    QVariantList linha;
    linha.reserve(kTotalCampos + 6);
    linha << texto(lote.quadra) << texto(lote.lote) << texto(lote.chave) << QVariant(lote.area);
    for (int i = 0; i < kTotalCampos; ++i)
        linha << celulaCampo(o, i);
    linha << texto(nomeModalidade(modalidade(o, config)))
          << texto(pendenciasDoLote(lote.chave, o, conferencia).join(QStringLiteral(", ")));
    return linha;
}

bool escreverXlsx(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
                  const Config& config, QString* erro, const Loteamento::AoAvancar& aoAvancar)
{
    XlsxSimples::Aba aba;
    aba.nome = QStringLiteral("Cadastro de ocupantes");
    aba.cabecalho = cabecalhoPlanilha();
    aba.linhas.reserve(qsizetype(lotes.size()));
    const Ocupante semFicha;
    QList<QString> chaves;
    for (const LoteInfo& lote : lotes)
        chaves.append(lote.chave);
    // CPF e rótulo repetidos aparecem nas pendências, como na ferramenta.
    const Conferencia conferencia = conferir(chaves, cadastro);
    const qint64 total = qint64(lotes.size());
    for (const LoteInfo& lote : lotes) {
        if (!Loteamento::avancar(aoAvancar, aba.linhas.size(), total)) {
            if (erro)
                *erro = QStringLiteral("Gravação cancelada.");
            return false;
        }
        const auto it = cadastro.find(lote.chave);
        aba.linhas.append(linhaPlanilha(lote, it != cadastro.end() ? it->second : semFicha, config, conferencia));
    }
    return XlsxSimples::escrever(caminho, {aba}, erro);
}

} // namespace Reurb
