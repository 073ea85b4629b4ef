// Plantas dos Lotes: os mesmos lotes, confrontantes e dados do registro dos
// Memoriais dos Lotes (a mesma leitura do desenho, a mesma geração, as trocas
// de confrontante e os itens do registro guardados no desenho), desenhados
// numa folha A4 por lote; "Gerar plantas (PDF)..." grava um PDF com todas ou
// um PDF por lote numa pasta, com a barra de progresso e o Cancelar.
#include "ferramentas/ferramentas.h"

#include "ferramentas/plantas.h"

#include "documentos/gravacao.h"
#include "ferramentas/comum.h"
#include "ferramentas/entradamemoriais.h"
#include "ferramentas/progresso.h"
#include "loteamento/textobr.h"
#include "memorial/registro.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"
#include "module/projeto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr char kTitulo[] = "Plantas dos Lotes";
constexpr char kExtensaoPdf[] = ".pdf";
constexpr int kLarguraMinima = 560;

using MorvaneFerramentas::u8;

struct PlantasDialogo {
    ZundaHost* host = nullptr;
    ZundaDesenho* desenho = nullptr;
    QJsonObject projeto; // os dados do trabalho no desenho, lidos ao abrir
    std::vector<Plantas::Folha> folhas;
    Plantas::Situacao situacao;

    QPointer<QDialog> dialogo;
    QPointer<QComboBox> camada;
    QPointer<QCheckBox> soSelecionados;
    QPointer<QLabel> resumo;
    QPointer<QLabel> dados;
    QPointer<QRadioButton> umPdf;
    QPointer<QRadioButton> porLote;
    QPointer<QDialogButtonBox> botoes;
    QPointer<QPushButton> gerar;
};

// Os itens do registro que vão no carimbo, como os Memoriais os guardaram.
QString textoDosDados(const LoteMemorial::Cabecalho& c)
{
    const QString falta = QStringLiteral("—");
    auto valor = [&falta](const QString& s) { return s.trimmed().isEmpty() ? falta : s.trimmed().toHtmlEscaped(); };
    const QString sistema = c.zona.definida()
                                ? LoteMemorial::nomeDoSistema(c.zona).toHtmlEscaped()
                                : MorvaneFerramentas::abrirCor(PluginTema::alerta())
                                      + QStringLiteral("zona UTM não escolhida</span>");
    QStringList linhas = {
        QStringLiteral("Loteamento: %1 · Município: %2").arg(valor(c.loteamento), valor(c.municipio)),
        QStringLiteral("Responsável: %1 · %2 %3 · %4")
            .arg(valor(c.responsavel), valor(c.tituloProfissional), valor(c.conselho), valor(c.art)),
        QStringLiteral("Proprietário: %1 · Sistema de referência: %2").arg(valor(c.proprietario), sistema),
        QStringLiteral("Local e data: %1").arg(valor(c.localData)),
        QStringLiteral("<i>Esses dados se editam em Memoriais dos Lotes e ficam salvos no desenho.</i>")};
    return linhas.join(QStringLiteral("<br>"));
}

void montarWidgets(PlantasDialogo& d, const QStringList& camadas)
{
    d.dialogo = new QDialog(d.host->janelaPrincipal());
    d.dialogo->setAttribute(Qt::WA_DeleteOnClose);
    d.dialogo->setObjectName(QStringLiteral("morvanePlantasDialog"));
    d.dialogo->setWindowTitle(MorvaneFerramentas::tituloJanela(u8(kTitulo)));
    d.dialogo->setMinimumWidth(kLarguraMinima);
    auto* layout = new QVBoxLayout(d.dialogo);

    auto* linhaCamada = new QHBoxLayout;
    linhaCamada->addWidget(new QLabel(QStringLiteral("Camada dos lotes:")));
    d.camada = new QComboBox;
    d.camada->setObjectName(QStringLiteral("morvanePlantasCamada"));
    d.camada->addItems(camadas);
    d.camada->setCurrentIndex(MorvaneFerramentas::camadaDeLotes(camadas, Qt::CaseInsensitive));
    linhaCamada->addWidget(d.camada, 1);
    d.soSelecionados = new QCheckBox(QStringLiteral("Só os selecionados"));
    d.soSelecionados->setObjectName(QStringLiteral("morvanePlantasSoSelecionados"));
    d.soSelecionados->setEnabled(!d.desenho->selecao().empty());
    linhaCamada->addWidget(d.soSelecionados);
    layout->addLayout(linhaCamada);

    d.resumo = new QLabel;
    d.resumo->setObjectName(QStringLiteral("morvanePlantasResumo"));
    d.resumo->setTextFormat(Qt::RichText);
    d.resumo->setWordWrap(true);
    layout->addWidget(d.resumo);

    auto* grupoDados = new QGroupBox(QStringLiteral("Carimbo (dados do memorial)"));
    auto* layoutDados = new QVBoxLayout(grupoDados);
    d.dados = new QLabel(textoDosDados(MorvaneFerramentas::cabecalhoDoProjeto(d.projeto)));
    d.dados->setObjectName(QStringLiteral("morvanePlantasDados"));
    d.dados->setTextFormat(Qt::RichText);
    d.dados->setWordWrap(true);
    layoutDados->addWidget(d.dados);
    layout->addWidget(grupoDados);

    auto* grupoSaida = new QGroupBox(QStringLiteral("Arquivos"));
    auto* layoutSaida = new QVBoxLayout(grupoSaida);
    d.umPdf = new QRadioButton(QStringLiteral("Um PDF com todas as plantas (uma página por lote)"));
    d.umPdf->setObjectName(QStringLiteral("morvanePlantasUmPdf"));
    d.umPdf->setChecked(true);
    d.porLote = new QRadioButton(QStringLiteral("Um PDF por lote numa pasta (com o nome do lote: \"Q-A L-01.pdf\")"));
    d.porLote->setObjectName(QStringLiteral("morvanePlantasPorLote"));
    layoutSaida->addWidget(d.umPdf);
    layoutSaida->addWidget(d.porLote);
    layout->addWidget(grupoSaida);

    d.botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    d.gerar = d.botoes->button(QDialogButtonBox::Ok);
    d.gerar->setText(QStringLiteral("Gerar plantas (PDF)..."));
    d.gerar->setObjectName(QStringLiteral("morvaneGerarPlantas"));
    d.botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Fechar"));
    layout->addWidget(d.botoes);
}

// Os memoriais como os Memoriais dos Lotes os dão (com as trocas de
// confrontante guardadas no desenho) e as folhas deles.
void recalcular(PlantasDialogo& d)
{
    if (!d.dialogo)
        return;
    const MorvaneFerramentas::EntradasDosMemoriais e = MorvaneFerramentas::lerEntradasDosMemoriais(
        *d.desenho, d.camada->currentText(), d.soSelecionados->isChecked(),
        Configuracoes::ler(Configuracoes::kReconhecerCurvas));
    LoteMemorial::Opcoes opcoes;
    opcoes.padrao = MorvaneFerramentas::confrontanteDigitado(
        Configuracoes::ler(morvaneSettings(), Configuracoes::kConfrontantePadrao));
    std::vector<LoteMemorial::Memorial> memoriais = LoteMemorial::gerar(e.lotes, e.areas, e.ruas, opcoes);
    LoteMemorial::aplicarTrocas(
        memoriais, LoteMemorial::trocasDeJson(d.desenho->lerDadosModulo(u8(LoteMemorial::kDadosConfrontantes))));
    d.folhas = Plantas::montarFolhas(memoriais, e.lotes);
    d.situacao = Plantas::montarSituacao(e.lotes, e.areas);

    QString texto = u8("<b>%1 lote(s)</b>").arg(d.folhas.size());
    if (!d.folhas.empty())
        texto += u8(" · escalas: ") + MorvaneFerramentas::resumoDasEscalas(d.folhas).toHtmlEscaped();
    if (e.semNumero > 0)
        texto += QStringLiteral("<br>") + MorvaneFerramentas::abrirCor(PluginTema::alerta())
                 + u8("%1 lote(s) sem número dentro (ficam como \"lote sem número\").</span>").arg(e.semNumero);
    d.resumo->setText(texto);
    d.gerar->setEnabled(!d.folhas.empty());
}

// O caminho escolhido (com a extensão ou, para a pasta, sem ela); vazio quando cancelado.
QString escolherDestino(PlantasDialogo& d, const LoteMemorial::Cabecalho& c, bool porLote)
{
    const QString escolhido =
        d.host->arquivoParaSalvar(d.dialogo,
                                  porLote ? QStringLiteral("Pasta das plantas dos lotes (um PDF por lote)")
                                          : QStringLiteral("Salvar plantas dos lotes"),
                                  MorvaneFerramentas::nomeSugeridoPlantas(c.loteamento, porLote),
                                  QStringLiteral("PDF (*.pdf)"));
    if (escolhido.isEmpty())
        return {};
    return porLote ? MorvaneFerramentas::pastaDasPlantas(escolhido)
                   : MorvaneFerramentas::comExtensao(escolhido, kExtensaoPdf);
}

void gerarPlantas(PlantasDialogo& d)
{
    if (!d.dialogo || d.folhas.empty())
        return;
    const LoteMemorial::Cabecalho cabecalho = MorvaneFerramentas::cabecalhoDoProjeto(d.projeto);
    const bool porLote = d.porLote->isChecked();
    const QString destino = escolherDestino(d, cabecalho, porLote);
    if (destino.isEmpty())
        return;
    Plantas::Resultado r;
    {
        MorvaneFerramentas::Progresso progresso(d.dialogo, u8("Gerando as plantas dos lotes…"));
        r = porLote ? Plantas::escreverPdfPorLote(destino, d.folhas, d.situacao, cabecalho, progresso.aoAvancar())
                    : Plantas::escreverPdf(destino, d.folhas, d.situacao, cabecalho, progresso.aoAvancar());
    }
    const QString onde = QDir::toNativeSeparators(destino);
    if (r.cancelado) {
        d.host->mensagemStatus(
            porLote ? u8("Plantas dos Lotes — cancelado; %1 planta(s) gravada(s) em %2.").arg(r.arquivos.size()).arg(onde)
                    : u8("Plantas dos Lotes — cancelado; %1 ficou como estava.").arg(onde));
        return;
    }
    if (!r.ok) {
        d.host->aviso(d.dialogo, u8(kTitulo), u8("Não foi possível salvar as plantas:\n") + r.erro);
        return;
    }
    ZundaHost* host = d.host;
    host->mensagemStatus(u8("Plantas dos Lotes — %1 planta(s) em %2.").arg(d.folhas.size()).arg(onde));
    d.dialogo->accept();
    for (const QString& arquivo : r.arquivos)
        host->arquivoGerado(arquivo);
}

void conectar(const std::shared_ptr<PlantasDialogo>& d)
{
    QDialog* dialogo = d->dialogo;
    auto refazer = [d] { recalcular(*d); };
    QObject::connect(d->camada, &QComboBox::currentIndexChanged, dialogo, refazer);
    QObject::connect(d->soSelecionados, &QCheckBox::toggled, dialogo, refazer);
    QObject::connect(d->botoes, &QDialogButtonBox::accepted, dialogo, [d] { gerarPlantas(*d); });
    QObject::connect(d->botoes, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
}

} // namespace

void morvanePlantas(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, u8(kTitulo));
    if (!desenho)
        return;
    const QStringList camadas = MorvaneFerramentas::camadasDosLotesOuAviso(host, *desenho, u8(kTitulo));
    if (camadas.isEmpty())
        return;
    auto d = std::make_shared<PlantasDialogo>();
    d->host = host;
    d->desenho = desenho;
    d->projeto = Projeto::lerDados(*desenho);
    montarWidgets(*d, camadas);
    conectar(d);
    recalcular(*d);
    host->exibirDialogo(d->dialogo);
}

// --- Decisões sem widgets ------------------------------------------------------

namespace MorvaneFerramentas {

QString nomeSugeridoPlantas(const QString& loteamento, bool pasta)
{
    const QString limpo = Gravacao::nomeDeArquivo(loteamento.trimmed());
    return QStringLiteral("Plantas dos lotes") + (limpo.isEmpty() ? QString() : QStringLiteral(" - ") + limpo)
           + (pasta ? QString() : u8(kExtensaoPdf));
}

QString pastaDasPlantas(const QString& escolhido)
{
    const QString fim = u8(kExtensaoPdf);
    return escolhido.endsWith(fim, Qt::CaseInsensitive) ? escolhido.chopped(fim.size()) : escolhido;
}

LoteMemorial::Cabecalho cabecalhoDoProjeto(const QJsonObject& projeto)
{
    using namespace Configuracoes;
    LoteMemorial::Cabecalho c;
    c.loteamento = Projeto::texto(projeto, kLoteamento);
    c.municipio = Projeto::texto(projeto, kMunicipio);
    c.localData = TextoBr::localEData(c.municipio.trimmed(), QDate::currentDate());
    c.responsavel = Projeto::texto(projeto, kResponsavel);
    const QStringList profissional = tituloEConselho(projeto);
    c.tituloProfissional = profissional.value(0);
    c.conselho = profissional.value(1);
    LoteMemorial::lerItensDoRegistro(projeto, c);
    return c;
}

QString resumoDasEscalas(const std::vector<Plantas::Folha>& folhas)
{
    QMap<int, int> porEscala;
    for (const Plantas::Folha& f : folhas)
        ++porEscala[f.escala];
    QStringList partes;
    for (auto it = porEscala.cbegin(); it != porEscala.cend(); ++it)
        partes << QStringLiteral("1:%1 (%2)").arg(it.key()).arg(it.value());
    return partes.join(QStringLiteral(", "));
}

} // namespace MorvaneFerramentas
