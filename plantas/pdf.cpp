// As folhas em PDF/A-1b pelo QPdfWriter do Qt: as fontes vão embutidas (a
// norma exige) e o desenho é vetor. O PDF é montado na memória e só então
// gravado pela regra dos documentos (Gravacao): o arquivo só toma o lugar do
// antigo quando todos os bytes chegaram ao disco; uma falha ou o Cancelar
// deixam o antigo como estava.
#include "plantas/plantas.h"

#include "documentos/gravacao.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>

namespace Plantas {

namespace {

// Pontos por polegada do PDF: um pontos-por-mm folgado para os traços finos.
constexpr int kResolucao = 1200;
constexpr double kMmPorPolegada = 25.4;
constexpr char kExtensao[] = ".pdf";

void configurar(QPdfWriter& w)
{
    w.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    w.setResolution(kResolucao);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                QPageLayout::Millimeter));
    w.setCreator(QStringLiteral("Loteamento & Reurb"));
    w.setTitle(QStringLiteral("Plantas dos lotes"));
}

Resultado falha(const QString& erro)
{
    Resultado r;
    r.erro = erro;
    return r;
}

// As folhas [de, ate) num arquivo; a barra conta sobre todas as folhas, para
// seguir de um arquivo ao outro.
Resultado gravar(const QString& caminho, const std::vector<Folha>& folhas, std::size_t de, std::size_t ate,
                 const Situacao& situacao, const LoteMemorial::Cabecalho& cabecalho,
                 const Loteamento::AoAvancar& aoAvancar)
{
    QByteArray bytes;
    QBuffer memoria(&bytes);
    memoria.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&memoria);
    configurar(escritor);
    QPainter pintor;
    if (!pintor.begin(&escritor))
        return falha(QStringLiteral("Não foi possível começar o PDF %1.").arg(QDir::toNativeSeparators(caminho)));
    const double pontosPorMm = kResolucao / kMmPorPolegada;
    const qint64 total = qint64(folhas.size());
    for (std::size_t i = de; i < ate; ++i) {
        if (!Loteamento::avancar(aoAvancar, qint64(i), total)) {
            pintor.end();
            Resultado r;
            r.cancelado = true;
            return r;
        }
        if (i > de)
            escritor.newPage();
        desenharFolha(pintor, pontosPorMm, folhas[i], situacao, cabecalho);
    }
    pintor.end();
    QString erro;
    if (!Gravacao::gravarArquivo(caminho, bytes, &erro))
        return falha(QStringLiteral("Não foi possível gravar o PDF %1. %2").arg(QDir::toNativeSeparators(caminho), erro));
    Resultado r;
    r.ok = true;
    r.arquivos << caminho;
    return r;
}

} // namespace

Resultado escreverPdf(const QString& caminho, const std::vector<Folha>& folhas, const Situacao& situacao,
                      const LoteMemorial::Cabecalho& cabecalho, const Loteamento::AoAvancar& aoAvancar)
{
    if (folhas.empty())
        return falha(QStringLiteral("Nenhum lote para desenhar."));
    Resultado r = gravar(caminho, folhas, 0, folhas.size(), situacao, cabecalho, aoAvancar);
    if (r.ok)
        Loteamento::avancar(aoAvancar, qint64(folhas.size()), qint64(folhas.size()));
    return r;
}

Resultado escreverPdfPorLote(const QString& pasta, const std::vector<Folha>& folhas, const Situacao& situacao,
                             const LoteMemorial::Cabecalho& cabecalho, const Loteamento::AoAvancar& aoAvancar)
{
    if (folhas.empty())
        return falha(QStringLiteral("Nenhum lote para desenhar."));
    if (!QDir().mkpath(pasta) || !QFileInfo(pasta).isDir())
        return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));
    const QDir dir(pasta);
    Resultado todos;
    for (std::size_t i = 0; i < folhas.size(); ++i) {
        const QString caminho = dir.filePath(folhas[i].chave + QLatin1String(kExtensao));
        Resultado um = gravar(caminho, folhas, i, i + 1, situacao, cabecalho, aoAvancar);
        if (!um.ok) {
            um.arquivos = todos.arquivos;
            return um;
        }
        todos.arquivos << caminho;
    }
    Loteamento::avancar(aoAvancar, qint64(folhas.size()), qint64(folhas.size()));
    todos.ok = true;
    return todos;
}

} // namespace Plantas
