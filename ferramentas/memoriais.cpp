// Memoriais dos Lotes: junta os lotes da camada escolhida, as áreas vizinhas,
// os rótulos e os nomes de rua do desenho, gera os memoriais e mostra cada um
// ao vivo; "Gerar memoriais (Word)..." grava o Word e, se pedido, o Excel.
// O desenho só é relido pela camada, por "Só os selecionados" e pelo
// confrontante padrão.
#include "ferramentas/ferramentas.h"

#include "ferramentas/memoriais.h"
#include "ferramentas/entradamemoriais.h"

#include "documentos/gravacao.h"
#include "ferramentas/comum.h"
#include "ferramentas/progresso.h"
#include "ferramentas/modelowordlinha.h"
#include "loteamento/curvas.h"
#include "loteamento/loteamento.h"
#include "loteamento/textobr.h"
#include "memorial/conferencia.h"
#include "memorial/localizacao.h"
#include "memorial/lotememorial.h"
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
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using LoteMemorial::Memorial;

// Used as the window title, the title of warning boxes and the start of status messages, so all of
// them name the tool the same way.
constexpr char kTitulo[] = "Memoriais dos Lotes";
// caminhoDaPlanilha cuts exactly this many characters off the Word path before adding the
// spreadsheet extension, so the Word path must end with it.
constexpr char kExtensaoWord[] = ".docx";
constexpr char kExtensaoExcel[] = ".xlsx";

// Minimum sizes in pixels for the dialog, the lot list and the preview, so the list and the
// memorial text stay readable side by side.
constexpr int kLarguraMinima = 720;
constexpr int kLarguraMinimaLista = 220;
constexpr int kAlturaMinimaPrevia = 220;
constexpr int kAlturaRegistro = 52;
// Divergências da conferência que o resumo mostra; as outras ficam na planilha.
constexpr int kDivergenciasNoResumo = 3;
// A barra do cálculo: a geração até kFimDaGeracao, a localização o resto (na
// cidade de 100.000 lotes, 13 s e 2 s).
constexpr qint64 kEscalaDasEtapas = 1000;
// 870 of 1000 is about 13 / 15, the share of the two timings in the comment above that generation
// takes.
constexpr qint64 kFimDaGeracao = 870;

using MorvaneFerramentas::u8;

// State shared by the dialog's slots. morvaneMemoriais creates it in a shared_ptr and each
// connection lambda holds a copy, so it lives as long as the dialog's connections do. The QPointer
// members become null once their widgets are deleted with the dialog (WA_DeleteOnClose). Functions
// that can run late check that dialogo is not null before touching any widget.
struct Memoriais {
    ZundaHost* host = nullptr;
    ZundaDesenho* desenho = nullptr;
    QJsonObject projeto; // os dados do trabalho no desenho, lidos ao abrir
    std::vector<LoteMemorial::TrocaDeConfrontante> trocas; // do desenho, gravadas a cada edição
    std::vector<Memorial> geradas; // como gerar as devolve, sem as trocas
    std::vector<Memorial> lista;   // com as trocas, a localização e as geográficas
    LoteMemorial::Conferencia conferencia; // da lista, refeita com ela
    LoteMemorial::DadosDaConferencia dadosConferencia; // do desenho, relidos com ele
    QString resumoDasEntradas; // a parte do resumo que vem do desenho
    QString notaGeograficas; // por que a latitude e a longitude não saíram
    int semLocalizacao = 0;  // lotes sem a frase de localização

    // Every widget pointer is filled by montarWidgets and its group builders; the functions below
    // assume they are set and do no null checks except on dialogo.
    QPointer<QDialog> dialogo;
    QPointer<QComboBox> camada;
    QPointer<QCheckBox> soSelecionados;
    QPointer<QLabel> resumo;
    QPointer<QListWidget> listaLotes;
    QPointer<QPlainTextEdit> previa;
    QPointer<QComboBox> confrontante;
    QPointer<QLineEdit> comMatricula;
    QPointer<QLineEdit> loteamento;
    QPointer<QLineEdit> municipio;
    QPointer<QLineEdit> cidadeData;
    QPointer<QLineEdit> responsavel;
    QPointer<QLineEdit> titulo;
    QPointer<QLineEdit> conselho;
    QPointer<QLineEdit> art;
    QPointer<QComboBox> zona;
    QPointer<QLabel> avisoZona;
    QPointer<QLineEdit> proprietario;
    QPointer<QLineEdit> documento;
    QPointer<QLineEdit> matricula;
    QPointer<QLineEdit> cartorio;
    QPointer<QLineEdit> designacao;
    QPointer<QComboBox> condicao;
    QPointer<QLineEdit> padrao;
    QPointer<QCheckBox> tabela;
    QPointer<QCheckBox> geograficas;
    QPointer<QCheckBox> porVertices;
    QPointer<QCheckBox> excel;
    QPointer<QCheckBox> curvas;
    QPointer<QDialogButtonBox> botoes;
    QPointer<QPushButton> gerar;
};

// Object names are set on every input, which keeps each widget findable by name from outside the
// dialog.
QLineEdit* campoTexto(const char* nome, const QString& texto)
{
    auto* campo = new QLineEdit(texto);
    campo->setObjectName(nome);
    return campo;
}

// The example goes in as placeholder text only, so an empty field still reads as empty in the
// header and is never saved as the example.
QLineEdit* campoTexto(const char* nome, const QString& texto, const char* exemplo)
{
    QLineEdit* campo = campoTexto(nome, texto);
    campo->setPlaceholderText(u8(exemplo));
    return campo;
}

QCheckBox* caixaMarcar(const char* nome, const char* texto, bool marcada)
{
    auto* caixa = new QCheckBox(u8(texto));
    caixa->setObjectName(nome);
    caixa->setChecked(marcada);
    return caixa;
}

// O sistema de referência: primeiro a linha que pede a escolha, depois as zonas.
QComboBox* caixaDaZona(LoteMemorial::ZonaUtm escolhida)
{
    auto* caixa = new QComboBox;
    caixa->setObjectName(QStringLiteral("morvaneZonaUtm"));
    caixa->addItem(u8("Escolha a zona UTM do desenho…"), QString());
    for (const LoteMemorial::ZonaUtm& z : LoteMemorial::zonasDoBrasil())
        caixa->addItem(LoteMemorial::nomeDoSistema(z), LoteMemorial::codigoDaZona(z));
    caixa->setCurrentIndex(std::max(0, caixa->findData(LoteMemorial::codigoDaZona(escolhida))));
    return caixa;
}

// The project fields start from the project data read from the drawing, and the options start from
// the user's settings. Local and date start blank and are filled by preencherLocalData once the
// municipality field exists. Title and council come from tituloEConselho, so a drawing that has
// only the older combined registration text still fills both fields.
QGroupBox* grupoDados(Memoriais& m)
{
    using namespace Configuracoes;
    const QSettings s = morvaneSettings();
    auto* grupo = new QGroupBox(QStringLiteral("Dados do memorial (ficam salvos no desenho)"));
    auto* form = new QFormLayout(grupo);
    m.loteamento = campoTexto("morvaneLoteamento", Projeto::texto(m.projeto, kLoteamento),
                              "ex.: Loteamento Jardim das Flores");
    form->addRow(QStringLiteral("Loteamento:"), m.loteamento);
    m.municipio = campoTexto("morvaneMunicipio", Projeto::texto(m.projeto, kMunicipio), "ex.: Itapeva/SP");
    form->addRow(u8("Município/UF:"), m.municipio);
    m.cidadeData = campoTexto("morvaneCidadeData", QString());
    form->addRow(QStringLiteral("Local e data:"), m.cidadeData);
    m.responsavel = campoTexto("morvaneResponsavel", Projeto::texto(m.projeto, kResponsavel));
    form->addRow(u8("Responsável técnico:"), m.responsavel);
    const QStringList profissional = MorvaneFerramentas::tituloEConselho(m.projeto);
    m.titulo = campoTexto("morvaneTituloProfissional", profissional.value(0), "ex.: Engenheiro Agrimensor");
    form->addRow(u8("Título profissional:"), m.titulo);
    m.conselho = campoTexto("morvaneConselho", profissional.value(1), "ex.: CREA-SP 000000");
    form->addRow(QStringLiteral("CREA/CAU/CFT:"), m.conselho);
    LoteMemorial::Cabecalho guardado;
    // The ART is read into a whole Cabecalho here because lerItensDoRegistro fills the header
    // structure rather than returning single fields.
    LoteMemorial::lerItensDoRegistro(m.projeto, guardado);
    m.art = campoTexto("morvaneArt", guardado.art, "ex.: ART nº 2620260000000");
    form->addRow(QStringLiteral("ART/RRT:"), m.art);
    m.padrao = campoTexto("morvanePadrao", ler(s, kConfrontantePadrao));
    m.padrao->setToolTip(u8("Usado quando do outro lado da divisa não há lote, rua nem área desenhada"));
    form->addRow(QStringLiteral("Confrontante sem nada desenhado:"), m.padrao);
    m.tabela = caixaMarcar("morvaneTabelaCoord", "Tabela de coordenadas, azimutes e distâncias em cada memorial",
                           ler(s, kTabelaCoordenadas));
    form->addRow(m.tabela);
    m.excel = caixaMarcar("morvaneExcel", "Gerar também a planilha Excel com todos os lotes",
                          ler(s, kExcel));
    form->addRow(m.excel);
    m.curvas = caixaMarcar("morvaneReconhecerCurvas", "Reconhecer curvas desenhadas como segmentos",
                           ler(s, kReconhecerCurvas));
    m.curvas->setToolTip(u8("Uma sequência de segmentos curtos sobre um mesmo círculo (um arco exportado em cordas) "
                            "entra no memorial como curva, com raio e desenvolvimento"));
    form->addRow(m.curvas);
    m.porVertices = caixaMarcar("morvaneVerticePorVertice", "Descrever o perímetro vértice a vértice",
                                ler(s, kVerticePorVertice));
    form->addRow(m.porVertices);
    form->addRow(QStringLiteral("Modelo do Word:"), MorvaneFerramentas::linhaModeloWord(m.host));
    return grupo;
}

// The registry items come from the project data again, via their own Cabecalho, so this group does
// not depend on grupoDados having run first. The lat/long option is read from settings, and
// ajustarLista enables it only while a zone is chosen.
QGroupBox* grupoRegistro(Memoriais& m)
{
    LoteMemorial::Cabecalho guardado;
    LoteMemorial::lerItensDoRegistro(m.projeto, guardado);
    auto* grupo = new QGroupBox(u8("Registro de imóveis (fica salvo no desenho)"));
    auto* form = new QFormLayout(grupo);
    m.zona = caixaDaZona(guardado.zona);
    form->addRow(u8("Sistema de referência:"), m.zona);
    m.avisoZona = new QLabel(u8("Escolha a zona UTM: um par de coordenadas UTM cabe em qualquer zona, por isso ela "
                                "não é adivinhada; sem ela, a legenda da tabela diz que falta."));
    m.avisoZona->setObjectName(QStringLiteral("morvaneZonaAviso"));
    m.avisoZona->setWordWrap(true);
    m.avisoZona->setStyleSheet(QStringLiteral("color: %1").arg(PluginTema::alerta()));
    form->addRow(m.avisoZona);
    m.geograficas = caixaMarcar("morvaneGeograficas", "Latitude e longitude (SIRGAS 2000) na tabela e na planilha",
                                Configuracoes::ler(Configuracoes::kGeograficas));
    form->addRow(m.geograficas);
    m.proprietario = campoTexto("morvaneProprietario", guardado.proprietario, "ex.: Loteadora Boa Terra Ltda.");
    form->addRow(u8("Proprietário/loteador:"), m.proprietario);
    m.documento = campoTexto("morvaneDocumentoProprietario", guardado.documentoProprietario, "ex.: 12.345.678/0001-90");
    form->addRow(QStringLiteral("CPF/CNPJ:"), m.documento);
    m.matricula = campoTexto("morvaneMatricula", guardado.matricula, "ex.: matrícula nº 12.345");
    form->addRow(u8("Matrícula ou transcrição da gleba:"), m.matricula);
    m.cartorio = campoTexto("morvaneCartorio", guardado.cartorio, "ex.: Cartório de Registro de Imóveis de Itapeva/SP");
    form->addRow(u8("Cartório (CRI):"), m.cartorio);
    m.designacao = campoTexto("morvaneDesignacaoCadastral", guardado.designacaoCadastral, "ex.: 01.02.003.0045");
    form->addRow(u8("Designação cadastral municipal:"), m.designacao);
    m.condicao = new QComboBox;
    m.condicao->setObjectName(QStringLiteral("morvaneCondicao"));
    // The combo is editable, so the condition can be any text and not only the two presets.
    // setCurrentText keeps a saved custom value even when it matches neither item.
    m.condicao->setEditable(true);
    m.condicao->addItems({u8(LoteMemorial::kCondicaoPadrao), u8(LoteMemorial::kCondicaoReurb)});
    m.condicao->setCurrentText(guardado.condicao);
    m.condicao->setToolTip(u8("Na REURB os lotes costumam ter casas: \"com benfeitorias\""));
    form->addRow(u8("Condição do imóvel:"), m.condicao);
    return grupo;
}

// Sob a prévia: o confrontante de um lado do memorial escolhido e o nome com
// a matrícula que toma o lugar dele.
QHBoxLayout* linhaDoConfrontante(Memoriais& m)
{
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Confrontante:")));
    m.confrontante = new QComboBox;
    m.confrontante->setObjectName(QStringLiteral("morvaneConfrontante"));
    linha->addWidget(m.confrontante, 1);
    m.comMatricula = campoTexto("morvaneConfrontanteMatricula", QString(), "ex.: lote 02, matrícula nº 4.567");
    m.comMatricula->setToolTip(u8("Nome com a matrícula que substitui o confrontante neste lado, no texto e na "
                                  "planilha; em branco, volta o nome achado no desenho"));
    linha->addWidget(m.comMatricula, 1);
    return linha;
}

// Builds the dialog top to bottom: layer row, summary, list beside preview, confrontante row, then
// the two data groups and the buttons. Nothing here reads the drawing's lots. recalcular fills the
// list later, and conectar wires the signals.
void montarWidgets(Memoriais& m, const QStringList& camadas)
{
    m.dialogo = new QDialog(m.host->janelaPrincipal());
    m.dialogo->setAttribute(Qt::WA_DeleteOnClose);
    m.dialogo->setObjectName(QStringLiteral("morvaneMemoriaisDialog"));
    m.dialogo->setWindowTitle(MorvaneFerramentas::tituloJanela(u8(kTitulo)));
    m.dialogo->setMinimumWidth(kLarguraMinima);
    auto* layout = new QVBoxLayout(m.dialogo);

    auto* linhaCamada = new QHBoxLayout;
    linhaCamada->addWidget(new QLabel(QStringLiteral("Camada dos lotes:")));
    m.camada = new QComboBox;
    m.camada->setObjectName(QStringLiteral("morvaneCamadaLotes"));
    m.camada->addItems(camadas);
    // camadaDeLotes picks the starting layer from the list of names, ignoring case, so the first
    // calculation already runs on a lots layer when there is one.
    m.camada->setCurrentIndex(MorvaneFerramentas::camadaDeLotes(camadas, Qt::CaseInsensitive));
    linhaCamada->addWidget(m.camada, 1);
    m.soSelecionados = caixaMarcar("morvaneSoSelecionados", "Só os selecionados", false);
    // "Só os selecionados" is disabled when nothing is selected in the drawing, since it would
    // then yield no lots.
    m.soSelecionados->setEnabled(!m.desenho->selecao().empty());
    linhaCamada->addWidget(m.soSelecionados);
    layout->addLayout(linhaCamada);

    m.resumo = new QLabel;
    m.resumo->setObjectName(QStringLiteral("morvaneMemResumo"));
    // Rich text because the summary builders add <br> and coloured spans; for the same reason
    // every drawing-derived string they insert is HTML-escaped.
    m.resumo->setTextFormat(Qt::RichText);
    m.resumo->setWordWrap(true);
    layout->addWidget(m.resumo);

    auto* linhaLista = new QHBoxLayout;
    m.listaLotes = new QListWidget;
    m.listaLotes->setObjectName(QStringLiteral("morvaneListaLotes"));
    m.listaLotes->setMinimumWidth(kLarguraMinimaLista);
    linhaLista->addWidget(m.listaLotes);
    m.previa = new QPlainTextEdit;
    m.previa->setObjectName(QStringLiteral("morvanePreviaMemorial"));
    m.previa->setReadOnly(true);
    m.previa->setMinimumHeight(kAlturaMinimaPrevia);
    linhaLista->addWidget(m.previa, 1);
    layout->addLayout(linhaLista, 1);
    layout->addLayout(linhaDoConfrontante(m));

    auto* linhaDados = new QHBoxLayout;
    linhaDados->addWidget(grupoDados(m), 1);
    linhaDados->addWidget(grupoRegistro(m), 1);
    layout->addLayout(linhaDados);

    m.botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The OK button is renamed and stored in m.gerar so recalcular can disable it while the list
    // is empty.
    m.gerar = m.botoes->button(QDialogButtonBox::Ok);
    m.gerar->setText(QStringLiteral("Gerar memoriais (Word)..."));
    m.gerar->setObjectName(QStringLiteral("morvaneGerarMemoriais"));
    m.botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Fechar"));
    layout->addWidget(m.botoes);
}

// Rebuilt from the municipality and today's date on every municipality edit (see conectar). That
// overwrites anything typed into "Local e data" by hand.
void preencherLocalData(Memoriais& m)
{
    m.cidadeData->setText(TextoBr::localEData(m.municipio->text().trimmed(), QDate::currentDate()));
}

LoteMemorial::ZonaUtm zonaEscolhida(const Memoriais& m)
{
    return LoteMemorial::lerCodigoDaZona(m.zona->currentData().toString());
}

// Reads the header from the widgets on each call, so the preview and the saved documents always
// use what is on screen. modeloWord is not set here; gerarDocumentos adds it only for writing.
LoteMemorial::Cabecalho cabecalhoDoFormulario(const Memoriais& m)
{
    LoteMemorial::Cabecalho c;
    c.loteamento = m.loteamento->text();
    c.municipio = m.municipio->text();
    c.localData = m.cidadeData->text();
    c.responsavel = m.responsavel->text();
    c.tituloProfissional = m.titulo->text();
    c.conselho = m.conselho->text();
    c.art = m.art->text();
    c.tabela = m.tabela->isChecked();
    c.zona = zonaEscolhida(m);
    c.proprietario = m.proprietario->text();
    c.documentoProprietario = m.documento->text();
    c.matricula = m.matricula->text();
    c.cartorio = m.cartorio->text();
    c.designacaoCadastral = m.designacao->text();
    c.condicao = m.condicao->currentText();
    c.verticePorVertice = m.porVertices->isChecked();
    return c;
}

// Os confrontantes de cada lado do memorial da linha, como a geração os
// achou, para a troca pelo nome com a matrícula.
void preencherConfrontantes(Memoriais& m, int linha)
{
    // With signals blocked, clearing and refilling does not fire currentIndexChanged for each
    // item. linhaEscolhida calls mostrarTroca once afterwards.
    const QSignalBlocker bloqueio(m.confrontante);
    const QString antes = m.confrontante->currentText();
    m.confrontante->clear();
    if (linha >= 0 && linha < int(m.geradas.size())) {
        for (const LoteMemorial::Lado& lado : m.geradas[std::size_t(linha)].lados) {
            // Repeats are dropped per side only. A neighbour that borders two sides appears once
            // for each side, so each side can get its own replacement.
            QStringList vistos;
            for (const LoteMemorial::Trecho& t : lado.trechos) {
                if (vistos.contains(t.confrontante))
                    continue;
                vistos << t.confrontante;
                // The item data holds the pair {side name, original confrontante}. mostrarTroca
                // and trocarConfrontante use it as the key and require exactly two entries.
                m.confrontante->addItem(u8("%1 — %2").arg(lado.nome, t.confrontante),
                                        QStringList{lado.nome, t.confrontante});
            }
        }
    }
    // Keeps the same side and neighbour selected when the new row has an entry with the same text;
    // otherwise findText gives -1 and the first entry is chosen.
    m.confrontante->setCurrentIndex(std::max(0, m.confrontante->findText(antes)));
}

// O nome com a matrícula guardado para o confrontante escolhido.
void mostrarTroca(Memoriais& m)
{
    const int linha = m.listaLotes->currentRow();
    const QStringList chave = m.confrontante->currentData().toStringList();
    // The field is disabled when no row is selected or the combo is empty (an empty variant gives
    // an empty list), so nothing can be typed that has no key to save under.
    const bool valido = linha >= 0 && linha < int(m.geradas.size()) && chave.size() == 2;
    m.comMatricula->setEnabled(valido);
    m.comMatricula->setText(valido ? LoteMemorial::trocaDe(m.trocas, m.geradas[std::size_t(linha)].titulo, chave[0],
                                                          chave[1])
                                   : QString());
}

// Uses lista, which has the replacements and coordinates, and the header read now from the form.
// Field edits therefore show at once without regenerating the memorials.
void mostrarPrevia(Memoriais& m)
{
    if (!m.dialogo)
        return;
    const int linha = m.listaLotes->currentRow();
    if (linha < 0 || linha >= int(m.lista.size())) {
        m.previa->clear();
        return;
    }
    const Memorial& memorial = m.lista[std::size_t(linha)];
    m.previa->setPlainText(memorial.titulo + QStringLiteral("\n\n")
                           + LoteMemorial::textoCorrido(memorial, cabecalhoDoFormulario(m)));
}

// The order matters: the confrontante combo must be refilled for the new row before mostrarTroca
// reads its current data.
void linhaEscolhida(Memoriais& m)
{
    preencherConfrontantes(m, m.listaLotes->currentRow());
    mostrarTroca(m);
    mostrarPrevia(m);
}

using Entradas = MorvaneFerramentas::EntradasDosMemoriais;

// The only place the drawing is read for this tool. It runs on each recalcular and uses the chosen
// layer, the selection option and the curve option.
Entradas lerEntradas(const Memoriais& m)
{
    return MorvaneFerramentas::lerEntradasDosMemoriais(*m.desenho, m.camada->currentText(),
                                                       m.soSelecionados->isChecked(), m.curvas->isChecked());
}

// Must run after ajustarLista, because the lot count comes from m.lista. After a cancelled
// calculation it reports zero lots. Street names are counted once each, even when the same name is
// written on several streets.
QString resumoDosMemoriais(const Memoriais& m, const Entradas& e)
{
    const QString alerta = MorvaneFerramentas::abrirCor(PluginTema::alerta());
    QStringList nomes;
    for (const LoteMemorial::NomeRua& r : e.ruas)
        if (!nomes.contains(r.texto))
            nomes << r.texto;
    const QString ruas =
        nomes.isEmpty() ? alerta
                              + u8("nenhum — escreva o nome em cima de cada rua (ex.: \"Rua A\") para ele entrar no "
                                   "memorial</span>")
                        : nomes.join(QStringLiteral(", ")).toHtmlEscaped();
    QString texto = u8("<b>%1 lote(s)</b> · nomes de rua achados no desenho: %2")
                        .arg(QString::number(m.lista.size()), ruas);
    if (e.semNumero > 0)
        texto += QStringLiteral("<br>") + alerta
                 + u8("%1 lote(s) sem número dentro (ficam como \"lote sem número\").</span>").arg(e.semNumero);
    if (e.curvas)
        texto += QStringLiteral("<br>") + MorvaneFerramentas::resumoDasCurvas(e.lotes, *e.curvas).toHtmlEscaped();
    return texto;
}

// O resumo do desenho com as notas da lista: a latitude e a longitude que
// não saíram e a conferência.
void mostrarResumo(Memoriais& m)
{
    const QString alerta = MorvaneFerramentas::abrirCor(PluginTema::alerta());
    QString texto = m.resumoDasEntradas;
    if (!m.notaGeograficas.isEmpty())
        texto += QStringLiteral("<br>") + alerta
                 + u8("Latitude e longitude não calculadas: %1.</span>").arg(m.notaGeograficas.toHtmlEscaped());
    // Sem memorial não há o que conferir.
    if (m.lista.empty()) {
        m.resumo->setText(texto);
        return;
    }
    const QStringList conferencia = MorvaneFerramentas::resumoDaConferencia(m.conferencia, kDivergenciasNoResumo);
    // With divergences, only the headline line is coloured as an alert; the detail lines and the
    // "… e mais" line follow in the normal colour.
    if (m.conferencia.divergencias.empty()) {
        texto += QStringLiteral("<br>") + conferencia.join(QStringLiteral("<br>")).toHtmlEscaped();
    } else {
        texto += QStringLiteral("<br>") + alerta + conferencia.front().toHtmlEscaped() + QStringLiteral("</span>");
        for (qsizetype i = 1; i < conferencia.size(); ++i)
            texto += QStringLiteral("<br>") + conferencia[i].toHtmlEscaped();
    }
    m.resumo->setText(texto);
}

// O quadro de áreas das camadas visíveis com as categorias que o Quadro de
// Áreas lembra (ou que o nome da camada sugere), como aquela ferramenta o monta.
Loteamento::Quadro quadroLembrado(const ZundaDesenho& desenho)
{
    const MorvaneFerramentas::Poligonos poligonos =
        MorvaneFerramentas::poligonosFechados(desenho, MorvaneFerramentas::FiltroCamadas::Visiveis);
    const QStringList camadas = MorvaneFerramentas::camadasDosPoligonos(poligonos);
    std::vector<Loteamento::Categoria> categorias;
    for (const QString& camada : camadas)
        categorias.push_back(Loteamento::Categoria(MorvaneFerramentas::categoriaDaCamada(camada)));
    return Loteamento::montarQuadro(poligonos, camadas, categorias);
}

// Os lotes que Dividir Quadra aplicou fora da regra, como ficaram no desenho.
std::vector<LoteMemorial::Divergencia> foraDaRegraNoDesenho(const ZundaDesenho& desenho)
{
    std::vector<LoteMemorial::Divergencia> lista;
    const QJsonArray gravados = Projeto::lerDados(desenho).value(QLatin1String(Projeto::kLotesForaDaRegra)).toArray();
    for (const QJsonValue& v : gravados) {
        const QJsonObject o = v.toObject();
        QStringList motivos;
        for (const QJsonValue& motivo : o.value(QStringLiteral("motivos")).toArray())
            motivos << motivo.toString();
        // O nome gravado é o rótulo que a divisão escreveu ("Q-B L-01"): lido
        // pelas mesmas regras, vira o título dos memoriais ("LOTE 01 — QUADRA B").
        const QString rotulo = o.value(QStringLiteral("lote")).toString();
        // The stored quadra is passed in as the starting value. If lerRotulo accepts the label it
        // can replace it; if not, the raw label becomes the title.
        QString quadra = o.value(QStringLiteral("quadra")).toString();
        QString lote;
        const QString titulo =
            LoteMemorial::lerRotulo(rotulo, &quadra, &lote) ? LoteMemorial::tituloDoLote(quadra, lote) : rotulo;
        // The second field is left empty, and the description cites the legal basis followed by
        // the reasons joined with "; ".
        lista.push_back({titulo, QString(), LoteMemorial::Verificacao::ForaDaRegra,
                         u8("fora da regra, aplicado na REURB (Lei 13.465/2017, art. 11, § 1º): ")
                             + motivos.join(QStringLiteral("; "))});
    }
    return lista;
}

// As quadras e o quadro só entram quando a camada é de lotes e todos os lotes
// dela têm memorial: com "Só os selecionados" as somas não se comparam.
LoteMemorial::DadosDaConferencia dadosDaConferencia(const Memoriais& m, Entradas&& e, const QString& padrao)
{
    LoteMemorial::DadosDaConferencia d;
    d.padrao = padrao;
    d.foraDaRegra = foraDaRegraNoDesenho(*m.desenho);
    const QString camadaLotes = m.camada->currentText();
    if (m.soSelecionados->isChecked() || MorvaneFerramentas::categoriaDaCamada(camadaLotes) != Loteamento::Lotes)
        return d;
    d.quadras = std::move(e.quadras);
    d.comQuadro = true;
    for (const Loteamento::LinhaQuadro& linha : quadroLembrado(*m.desenho).linhas) {
        // When more than one line of the table has the Lotes category, the last one sets the area
        // and count.
        if (linha.categoria == Loteamento::Lotes) {
            d.areaDosLotesNoQuadro = linha.area;
            d.lotesNoQuadro = linha.quantidade;
        }
    }
    return d;
}

// A lista a partir das geradas: as trocas de confrontante, a latitude e a
// longitude (com a zona escolhida e a opção marcada) e a conferência.
void ajustarLista(Memoriais& m, const std::optional<LoteMemorial::DadosDaConferencia>& dados = std::nullopt)
{
    if (dados)
        m.dadosConferencia = *dados;
    m.lista = m.geradas;
    LoteMemorial::aplicarTrocas(m.lista, m.trocas);
    m.notaGeograficas.clear();
    const LoteMemorial::ZonaUtm zona = zonaEscolhida(m);
    // With no zone chosen, the warning shows and the lat/long option is disabled; coordinates are
    // computed only when both a zone is set and the option is checked.
    m.avisoZona->setVisible(!zona.definida());
    m.geograficas->setEnabled(zona.definida());
    if (zona.definida() && m.geograficas->isChecked())
        LoteMemorial::preencherGeograficas(m.lista, zona, &m.notaGeograficas);
    m.conferencia = LoteMemorial::conferir(m.lista, m.dadosConferencia);
}

// Uma etapa do trabalho na parte [de, ate) de uma barra de kEscalaDasEtapas:
// a geração e a localização dos lotes dividem a mesma barra.
Loteamento::AoAvancar etapa(const Loteamento::AoAvancar& aoAvancar, qint64 de, qint64 ate)
{
    return [aoAvancar, de, ate](qint64 feito, qint64 total) {
        return Loteamento::avancar(aoAvancar, de + (total > 0 ? feito * (ate - de) / total : 0), kEscalaDasEtapas);
    };
}

// The full pass: read the drawing, generate, locate, build the check data, apply trocas and
// coordinates, then rebuild the list, summary and preview. It runs at start and whenever layer,
// selection, default confrontante or curve option change.
void recalcular(Memoriais& m)
{
    if (!m.dialogo)
        return;
    Entradas e = lerEntradas(m);
    LoteMemorial::Opcoes opcoes; // o alcance dos nomes de rua fica o da geração
    opcoes.padrao = MorvaneFerramentas::confrontanteDigitado(m.padrao->text());
    // A localização sai das quadras desenhadas; sem nenhuma, não é conferida.
    std::vector<QString> semLocalizacao;
    {
        MorvaneFerramentas::Progresso progresso(m.dialogo, u8("Gerando os memoriais…"));
        const Loteamento::AoAvancar avisar = progresso.aoAvancar();
        // Without drawn blocks there is no localization, so the unchanged callback lets generation
        // use the whole bar.
        const bool localizar = !e.quadras.empty();
        m.geradas = LoteMemorial::gerar(e.lotes, e.areas, e.ruas, opcoes,
                                        localizar ? etapa(avisar, 0, kFimDaGeracao) : avisar);
        if (localizar && !progresso.cancelado())
            semLocalizacao = LoteMemorial::localizarTodos(m.geradas, e.quadras, e.ruas,
                                                          etapa(avisar, kFimDaGeracao, kEscalaDasEtapas));
        // A cancel in either stage discards everything. The list ends empty and the generate
        // button is disabled, rather than showing memorials with some missing their location.
        if (progresso.cancelado()) {
            m.geradas.clear();
            semLocalizacao.clear();
            m.host->mensagemStatus(u8("Memoriais dos Lotes — cálculo cancelado; a lista fica vazia."));
        }
    }
    // Takes e by move, but only its quadras are used up, so the resumoDosMemoriais call below
    // still has what it needs.
    LoteMemorial::DadosDaConferencia dados = dadosDaConferencia(m, std::move(e), opcoes.padrao);
    dados.semLocalizacao = std::move(semLocalizacao);
    ajustarLista(m, dados);

    // Keeps the selected row across rebuilds, clamped to the new size. Example: row 7 with 5
    // memorials selects row 4; no selection (-1) selects row 0.
    const int linha = m.listaLotes->currentRow();
    {
        // Signals are blocked so refilling does not run linhaEscolhida once per row; it runs once
        // at the end.
        const QSignalBlocker bloqueio(m.listaLotes);
        m.listaLotes->clear();
        for (const Memorial& memorial : m.lista)
            m.listaLotes->addItem(u8("%1 · %2 m²").arg(memorial.titulo, TextoBr::numero(memorial.area, 2)));
        if (!m.lista.empty())
            m.listaLotes->setCurrentRow(std::clamp(linha, 0, int(m.lista.size()) - 1));
    }
    m.resumoDasEntradas = resumoDosMemoriais(m, e);
    mostrarResumo(m);
    m.gerar->setEnabled(!m.lista.empty());
    linhaEscolhida(m);
}

// Sem reler o desenho: as trocas, as geográficas e a conferência de novo.
void reajustar(Memoriais& m)
{
    if (!m.dialogo)
        return;
    ajustarLista(m);
    mostrarResumo(m);
    mostrarPrevia(m);
}

// O nome com a matrícula digitado vai para o desenho na hora.
void trocarConfrontante(Memoriais& m)
{
    const int linha = m.listaLotes->currentRow();
    const QStringList chave = m.confrontante->currentData().toStringList();
    if (linha < 0 || linha >= int(m.geradas.size()) || chave.size() != 2)
        return;
    const QString titulo = m.geradas[std::size_t(linha)].titulo;
    if (LoteMemorial::trocaDe(m.trocas, titulo, chave[0], chave[1]) == m.comMatricula->text().trimmed())
        return;
    LoteMemorial::definirTroca(m.trocas, {titulo, chave[0], chave[1], m.comMatricula->text()});
    // The whole trocas list is written to the drawing's module data on each edit, so replacements
    // persist even if no document is generated.
    m.desenho->gravarDadosModulo(u8(LoteMemorial::kDadosConfrontantes), LoteMemorial::trocasParaJson(m.trocas));
    reajustar(m);
}

// Options go to the user's settings, and project and registry fields go to the drawing's project
// data. m.projeto is updated so later reads in this session see what was just saved.
void gravarFormulario(Memoriais& m)
{
    using namespace Configuracoes;
    QSettings s = morvaneSettings();
    gravar(s, kCamadaLotes, m.camada->currentText());
    gravar(s, kConfrontantePadrao, m.padrao->text());
    gravar(s, kTabelaCoordenadas, m.tabela->isChecked());
    gravar(s, kExcel, m.excel->isChecked());
    gravar(s, kReconhecerCurvas, m.curvas->isChecked());
    gravar(s, kGeograficas, m.geograficas->isChecked());
    gravar(s, kVerticePorVertice, m.porVertices->isChecked());
    // Os dados do trabalho ficam no desenho; os do profissional também
    // semeiam o próximo desenho, e o registro antigo segue para a REURB.
    QJsonObject dados = Projeto::lerDados(*m.desenho);
    Projeto::definir(dados, kLoteamento, m.loteamento->text());
    Projeto::definir(dados, kMunicipio, m.municipio->text());
    Projeto::definir(dados, kResponsavel, m.responsavel->text());
    Projeto::definir(dados, kTituloProfissional, m.titulo->text());
    Projeto::definir(dados, kConselho, m.conselho->text());
    // Keeps the older combined "Título e registro" field in step: title first, then council, one
    // per line, with blank ones skipped. This is the layout tituloEConselho reads back.
    QStringList registro;
    for (const QString& linha : {m.titulo->text().trimmed(), m.conselho->text().trimmed()})
        if (!linha.isEmpty())
            registro << linha;
    Projeto::definir(dados, kRegistro, registro.join(QLatin1Char('\n')));
    LoteMemorial::gravarItensDoRegistro(dados, cabecalhoDoFormulario(m));
    Projeto::gravarDados(*m.desenho, dados);
    m.projeto = dados;
}

// A planilha ao lado do Word, com a sua barra; devolve o que a mensagem de
// status acrescenta e, gravada, o caminho em *gravada. Cancelada, o Word fica
// (já está pronto) e a planilha que já havia no caminho também.
QString gravarPlanilha(const Memoriais& m, const QString& word, QString* gravada)
{
    const QString excel = MorvaneFerramentas::caminhoDaPlanilha(word);
    QString erro;
    MorvaneFerramentas::Progresso progresso(m.dialogo, u8("Gravando a planilha…"));
    if (LoteMemorial::escreverXlsx(excel, m.lista, m.conferencia, &erro, progresso.aoAvancar())) {
        *gravada = excel;
        return QStringLiteral(" e ") + QDir::toNativeSeparators(excel);
    }
    if (progresso.cancelado())
        return u8("; planilha cancelada, nada foi gravado em ") + QDir::toNativeSeparators(excel);
    return u8(" (a planilha não foi salva: ") + erro + QStringLiteral(")");
}

// The form is saved before the file dialog, so the data stays in the drawing even if the user then
// cancels. Only an accepted save closes the dialog. A cancelled or failed Word write leaves it
// open, with a status message for a cancel and a warning box for a failure.
void gerarDocumentos(Memoriais& m)
{
    if (!m.dialogo || m.lista.empty())
        return;
    gravarFormulario(m);
    QString word = m.host->arquivoParaSalvar(m.dialogo, QStringLiteral("Salvar memoriais dos lotes"),
                                             MorvaneFerramentas::nomeSugeridoMemoriais(m.loteamento->text()),
                                             QStringLiteral("Documento do Word (*.docx)"));
    if (word.isEmpty())
        return;
    // Ensures the .docx ending that caminhoDaPlanilha later relies on when it swaps the extension.
    word = MorvaneFerramentas::comExtensao(word, kExtensaoWord);

    LoteMemorial::Cabecalho cabecalho = cabecalhoDoFormulario(m);
    cabecalho.modeloWord = MorvaneFerramentas::modeloWordEscolhido();
    QString erro;
    bool gravou = false;
    {
        MorvaneFerramentas::Progresso progresso(m.dialogo, u8("Gravando os memoriais…"));
        gravou = LoteMemorial::escreverDocx(word, m.lista, cabecalho, &erro, progresso.aoAvancar());
        // A cancel during writing is not an error to report in a warning box; the text from the
        // writer goes to the status bar instead.
        if (!gravou && progresso.cancelado()) {
            m.host->mensagemStatus(u8("Memoriais dos Lotes — ") + erro);
            return;
        }
    }
    if (!gravou) {
        m.host->aviso(m.dialogo, u8(kTitulo), u8("Não foi possível salvar o Word:\n") + erro);
        return;
    }
    MorvaneFerramentas::avisarSeModeloNaoServiu(m.host, m.dialogo, u8(kTitulo));
    QString excelGravado;
    const QString extra = m.excel->isChecked() ? gravarPlanilha(m, word, &excelGravado) : QString();
    // The host is copied before accept(). Accepting closes the dialog, which is deleted on close,
    // so the calls after it do not depend on the dialog's state.
    ZundaHost* host = m.host;
    host->mensagemStatus(u8("Memoriais dos Lotes — %1 memorial(is) em %2%3.")
                             .arg(QString::number(m.lista.size()), QDir::toNativeSeparators(word), extra));
    m.dialogo->accept();
    // Os dois arquivos: o hospedeiro avisa (ou abre) cada um.
    host->arquivoGerado(word);
    if (!excelGravado.isEmpty())
        host->arquivoGerado(excelGravado);
}

// Every connection uses the dialog as context, so all of them end when the dialog is destroyed.
// The lambdas' copies of the shared_ptr are then released. Drawing-related inputs call recalcular,
// zone and coordinate inputs call reajustar, and header fields call only the preview.
void conectar(const std::shared_ptr<Memoriais>& m)
{
    QDialog* dialogo = m->dialogo;
    auto refazer = [m] { recalcular(*m); };
    auto reajuste = [m] { reajustar(*m); };
    auto previa = [m] { mostrarPrevia(*m); };
    // The default confrontante triggers a full recalculation only on editingFinished, not on each
    // keystroke, because generation reads the drawing again.
    QObject::connect(m->camada, &QComboBox::currentIndexChanged, dialogo, refazer);
    QObject::connect(m->soSelecionados, &QCheckBox::toggled, dialogo, refazer);
    QObject::connect(m->padrao, &QLineEdit::editingFinished, dialogo, refazer);
    QObject::connect(m->curvas, &QCheckBox::toggled, dialogo, refazer);
    QObject::connect(m->listaLotes, &QListWidget::currentRowChanged, dialogo, [m] { linhaEscolhida(*m); });
    QObject::connect(m->confrontante, &QComboBox::currentIndexChanged, dialogo, [m] { mostrarTroca(*m); });
    QObject::connect(m->comMatricula, &QLineEdit::editingFinished, dialogo, [m] { trocarConfrontante(*m); });
    QObject::connect(m->zona, &QComboBox::currentIndexChanged, dialogo, reajuste);
    QObject::connect(m->geograficas, &QCheckBox::toggled, dialogo, reajuste);
    for (QLineEdit* campo : {m->loteamento.data(), m->cidadeData.data(), m->responsavel.data(),
                             m->proprietario.data(), m->documento.data(), m->matricula.data(), m->cartorio.data(),
                             m->designacao.data()})
        QObject::connect(campo, &QLineEdit::textChanged, dialogo, previa);
    QObject::connect(m->condicao, &QComboBox::currentTextChanged, dialogo, previa);
    // The municipality feeds the local-and-date line, so it is refreshed before the preview that
    // shows it.
    QObject::connect(m->municipio, &QLineEdit::textChanged, dialogo, [m] {
        preencherLocalData(*m);
        mostrarPrevia(*m);
    });
    QObject::connect(m->tabela, &QCheckBox::toggled, dialogo, previa);
    QObject::connect(m->porVertices, &QCheckBox::toggled, dialogo, previa);
    QObject::connect(m->botoes, &QDialogButtonBox::accepted, dialogo, [m] { gerarDocumentos(*m); });
    QObject::connect(m->botoes, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
}

} // namespace

// Returns right away when there is no drawing or no polygon layer; the helpers show their own
// warning. The order is: state, widgets, local-and-date, connections, then a first calculation so
// the dialog opens with the list already filled.
void morvaneMemoriais(ZundaHost* host)
{
    ZundaDesenho* desenho = MorvaneFerramentas::desenhoOuAviso(host, u8(kTitulo));
    if (!desenho)
        return;
    const QStringList camadas = MorvaneFerramentas::camadasDosLotesOuAviso(host, *desenho, u8(kTitulo));
    if (camadas.isEmpty())
        return;
    auto m = std::make_shared<Memoriais>();
    m->host = host;
    m->desenho = desenho;
    m->projeto = Projeto::lerDados(*desenho);
    m->trocas = LoteMemorial::trocasDeJson(desenho->lerDadosModulo(u8(LoteMemorial::kDadosConfrontantes)));
    montarWidgets(*m, camadas);
    preencherLocalData(*m);
    conectar(m);
    recalcular(*m);
    host->exibirDialogo(m->dialogo);
}

// --- Decisões sem widgets ------------------------------------------------------

namespace MorvaneFerramentas {

// Gives one label text per lot, in the order of lots, with an empty string when no label falls
// inside. The labels are indexed in a grid, so each lot tests only the labels whose cells its box
// covers. Among the labels inside, rotuloSubstitui decides, in drawing order, whether a later one
// replaces the one already taken, based on its quadra.
QStringList rotulosDosLotes(const std::vector<Loteamento::Contorno>& lotes, const std::vector<RotuloDeLote>& rotulos)
{
    // Os rótulos numa grade: cada lote só testa os que caem na sua caixa.
    std::vector<Loteamento::Caixa> caixas;
    caixas.reserve(rotulos.size());
    for (const RotuloDeLote& r : rotulos)
        caixas.push_back(Loteamento::caixaDoPonto(r.posicao));
    const Loteamento::Grade grade = Loteamento::montarGrade(std::move(caixas));

    QStringList escolhidos;
    escolhidos.reserve(qsizetype(lotes.size()));
    std::vector<int> perto;
    for (const Loteamento::Contorno& lote : lotes) {
        QString rotulo;
        // Em ordem crescente, a do desenho, de que a precedência depende.
        Loteamento::candidatosNaCaixa(grade, Loteamento::caixaDeBusca(lote), perto);
        for (int i : perto) {
            const RotuloDeLote& r = rotulos[std::size_t(i)];
            if (!Loteamento::contem(lote, r.posicao))
                continue;
            QString quadra;
            // Only the quadra is needed for the precedence rule, so the lot part is not read. When
            // the text does not parse, quadra stays empty.
            LoteMemorial::lerRotulo(r.texto, &quadra);
            if (LoteMemorial::rotuloSubstitui(!rotulo.isEmpty(), quadra))
                rotulo = r.texto;
        }
        escolhidos << rotulo;
    }
    return escolhidos;
}

// As quadras dos rótulos de lote dentro do polígono.
static QSet<QString> quadrasDentro(const Loteamento::Contorno& contorno, const Loteamento::Caixa& caixa,
                                   const std::vector<RotuloDeLote>& rotulos)
{
    QSet<QString> r;
    for (const RotuloDeLote& rotulo : rotulos) {
        QString quadra;
        if (Loteamento::contem(caixa, rotulo.posicao) && Loteamento::contem(contorno, rotulo.posicao)
            && LoteMemorial::lerRotulo(rotulo.texto, &quadra) && !quadra.isEmpty())
            r.insert(quadra);
    }
    return r;
}

// Names each polygon with one text lying inside it. Each text belongs only to the smallest-area
// polygon that contains it, so for nested polygons the inner one owns it. Among a polygon's
// accepted texts, the one nearest its centroid wins, and on equal distance the earlier text is
// kept. The result has one entry per polygon, empty when none qualifies.
QStringList nomesDosPoligonos(const std::vector<PoligonoNomeavel>& poligonos, const std::vector<TextoDeNome>& textos,
                              const std::vector<RotuloDeLote>& rotulos)
{
    std::vector<Loteamento::Caixa> caixas;
    std::vector<double> areas;
    for (const PoligonoNomeavel& p : poligonos) {
        caixas.push_back(Loteamento::caixaDeBusca(p.contorno));
        areas.push_back(Loteamento::area(p.contorno));
    }
    // Para cada polígono, o texto seu mais perto do centroide e a distância dele.
    std::vector<int> escolhido(poligonos.size(), -1);
    std::vector<double> distancia(poligonos.size(), 0);
    std::vector<QPointF> centros;
    for (const PoligonoNomeavel& p : poligonos)
        centros.push_back(Loteamento::centroide(p.contorno));
    std::vector<std::optional<QSet<QString>>> quadras(poligonos.size()); // só onde há nome de quadra
    for (std::size_t t = 0; t < textos.size(); ++t) {
        const QPointF& ponto = textos[t].posicao;
        int dono = -1;
        for (std::size_t k = 0; k < poligonos.size(); ++k)
            if (Loteamento::contem(caixas[k], ponto) && (dono < 0 || areas[k] < areas[std::size_t(dono)])
                && Loteamento::contem(poligonos[k].contorno, ponto))
                dono = int(k);
        // A street name can name only a road polygon; over any other owner it is dropped, not
        // passed on to another polygon.
        if (dono < 0 || (textos[t].nomeDeRua && !poligonos[std::size_t(dono)].viario))
            continue;
        // A text that names a quadra is accepted only when the polygon holds no lot labels with a
        // quadra, or only labels of that same quadra. Example: a quadra text naming B over lots
        // labelled with quadra C is skipped. The set is computed at most once per polygon, the
        // first time it is needed.
        if (!textos[t].quadra.isEmpty()) {
            std::optional<QSet<QString>>& q = quadras[std::size_t(dono)];
            if (!q)
                q = quadrasDentro(poligonos[std::size_t(dono)].contorno, caixas[std::size_t(dono)], rotulos);
            if (!(q->isEmpty() || (q->size() == 1 && q->contains(textos[t].quadra))))
                continue;
        }
        const QPointF d = ponto - centros[std::size_t(dono)];
        // Squared distance is enough, since it is only compared and never shown.
        const double d2 = QPointF::dotProduct(d, d);
        if (escolhido[std::size_t(dono)] < 0 || d2 < distancia[std::size_t(dono)]) {
            escolhido[std::size_t(dono)] = int(t);
            distancia[std::size_t(dono)] = d2;
        }
    }
    QStringList nomes;
    for (int t : escolhido)
        nomes << (t < 0 ? QString() : textos[std::size_t(t)].texto);
    return nomes;
}

QString nomeNeutro(int ordem)
{
    return u8("Polígono %1").arg(ordem);
}

// A layer of blocks is always the Quadra species, whatever category its name suggests; other
// categories without their own species become Outra.
LoteMemorial::Especie especieDaCamada(Loteamento::Categoria categoria, bool deQuadras)
{
    using LoteMemorial::Especie;
    if (deQuadras)
        return Especie::Quadra;
    switch (categoria) {
    case Loteamento::Lotes: return Especie::Lote;
    case Loteamento::Gleba: return Especie::Gleba;
    case Loteamento::AreaVerde: return Especie::AreaVerde;
    case Loteamento::Institucional: return Especie::Institucional;
    case Loteamento::Preservacao: return Especie::Preservacao;
    case Loteamento::SistemaViario: return Especie::SistemaViario;
    default: return Especie::Outra;
    }
}

// Only glebas get a special name: "Gleba" for the first (ordem 1) and "Gleba 2", "Gleba 3"… after
// that. Every other species gets the neutral "Polígono n".
QString nomeSemTexto(LoteMemorial::Especie especie, int ordem)
{
    if (especie != LoteMemorial::Especie::Gleba)
        return nomeNeutro(ordem);
    return ordem == 1 ? QStringLiteral("Gleba") : QStringLiteral("Gleba %1").arg(ordem);
}

// Example: for a blank development name the result is "Memoriais dos lotes.docx"; otherwise the
// cleaned name follows after " - ". Gravacao::nomeDeArquivo decides what characters survive.
QString nomeSugeridoMemoriais(const QString& loteamento)
{
    const QString limpo = Gravacao::nomeDeArquivo(loteamento.trimmed());
    return QStringLiteral("Memoriais dos lotes") + (limpo.isEmpty() ? QString() : QStringLiteral(" - ") + limpo)
           + u8(kExtensaoWord);
}

// Example: ".../quadra.docx" becomes ".../quadra.xlsx". The path must end in the Word extension,
// because a fixed count of characters is removed and the end is not checked.
QString caminhoDaPlanilha(const QString& caminhoWord)
{
    return caminhoWord.chopped(int(qstrlen(kExtensaoWord))) + u8(kExtensaoExcel);
}

// Fills the neighbouring area's name for a category and returns false when that category does not
// border as an area. Road polygons always get the fixed road name and the viaria flag, whatever
// text is inside. For Outras and Nenhuma there is no category name, so only the text inside can
// name the area; with no text it returns false.
bool areaDaCategoria(Loteamento::Categoria categoria, const QString& nomeDentro, LoteMemorial::AreaVizinha& area)
{
    QString nome;
    switch (categoria) {
    case Loteamento::SistemaViario:
        area.nome = u8("Sistema Viário");
        area.viaria = true;
        return true;
    case Loteamento::AreaVerde:
        nome = u8("Área Verde");
        break;
    case Loteamento::Institucional:
        nome = u8("Área Institucional");
        break;
    case Loteamento::Preservacao:
        nome = QStringLiteral("APP");
        break;
    case Loteamento::Outras:
    case Loteamento::Nenhuma:
        break;
    default:
        return false;
    }
    // "ÁREA VERDE" escrito dentro é só a categoria: fica a grafia de sempre.
    const bool soCategoria = nomeDentro.isEmpty() || TextoBr::dobrar(nomeDentro) == TextoBr::dobrar(nome);
    area.nome = soCategoria ? nome : nomeDentro;
    return !area.nome.isEmpty();
}

bool pareceNomeDeArea(const QString& texto)
{
    return LoteMemorial::podeNomearPoligono(texto);
}

// One name per area, from the first text in drawing order whose position lies inside. Unlike lot
// labels there is no precedence rule, and an area with no text inside gets an empty name.
QStringList nomesDasAreas(const std::vector<Loteamento::Contorno>& areas, const std::vector<RotuloDeLote>& textos)
{
    std::vector<Loteamento::Caixa> caixas;
    caixas.reserve(textos.size());
    for (const RotuloDeLote& t : textos)
        caixas.push_back(Loteamento::caixaDoPonto(t.posicao));
    const Loteamento::Grade grade = Loteamento::montarGrade(std::move(caixas));
    QStringList r;
    std::vector<int> perto;
    for (const Loteamento::Contorno& area : areas) {
        QString nome;
        Loteamento::candidatosNaCaixa(grade, Loteamento::caixaDeBusca(area), perto);
        for (int i : perto) {
            if (Loteamento::contem(area, textos[std::size_t(i)].posicao)) {
                nome = textos[std::size_t(i)].texto;
                break;
            }
        }
        r << nome;
    }
    return r;
}

// The first line is always a headline; with divergences it adds per-kind counts and up to maximo
// detail lines. Example: 5 divergences and maximo 3 give the headline, three "·" lines and "… e
// mais 2". A negative maximo counts as 0.
QStringList resumoDaConferencia(const LoteMemorial::Conferencia& conferencia, int maximo)
{
    const std::vector<LoteMemorial::Divergencia>& d = conferencia.divergencias;
    if (d.empty())
        return {QStringLiteral("Conferência: nenhuma divergência")};
    QStringList porVerificacao;
    // Na ordem da enumeração, que é a das divergências.
    for (int i = 0; i <= int(LoteMemorial::Verificacao::ForaDaRegra); ++i) {
        const auto v = LoteMemorial::Verificacao(i);
        const auto n = std::count_if(d.begin(), d.end(), [v](const LoteMemorial::Divergencia& x) {
            return x.verificacao == v;
        });
        if (n > 0)
            porVerificacao << QStringLiteral("%1: %2").arg(LoteMemorial::nomeDaVerificacao(v)).arg(n);
    }
    QStringList r = {QStringLiteral("Conferência: %1 divergência(s) (%2)")
                         .arg(QString::number(d.size()), porVerificacao.join(QStringLiteral(", ")))};
    for (std::size_t i = 0; i < d.size() && i < std::size_t(std::max(maximo, 0)); ++i)
        r << QStringLiteral("· ") + LoteMemorial::textoDaDivergencia(d[i]);
    if (d.size() > std::size_t(std::max(maximo, 0)))
        r << QStringLiteral("… e mais %1 na aba Conferência da planilha Excel").arg(d.size() - std::size_t(maximo));
    return r;
}

// A blank or whitespace-only entry falls back to the default that LoteMemorial::Opcoes starts
// with, so generation never runs with an empty default confrontante.
QString confrontanteDigitado(const QString& digitado)
{
    const QString padrao = digitado.trimmed();
    return padrao.isEmpty() ? LoteMemorial::Opcoes().padrao : padrao;
}

// Troca pontos e bojos pelos do contorno com os arcos; devolve quantos foram achados.
template <typename Poligono>
static int comCurvas(Poligono& p)
{
    const Loteamento::CurvasReconhecidas r = Loteamento::reconhecerCurvas({p.pontos, p.bojos});
    if (r.curvas > 0) {
        p.pontos = r.contorno.pontos;
        p.bojos = r.contorno.bojos;
    }
    return r.curvas;
}

// porLote gets exactly one count per lot, in the same order as lots, so resumoDasCurvas can pair
// them by index. Areas are only summed, because the summary does not name them.
CurvasReconhecidas reconhecerCurvas(std::vector<LoteMemorial::LoteEntrada>& lotes,
                                    std::vector<LoteMemorial::AreaVizinha>& areas)
{
    CurvasReconhecidas r;
    for (LoteMemorial::LoteEntrada& l : lotes)
        r.porLote.push_back(comCurvas(l));
    for (LoteMemorial::AreaVizinha& a : areas)
        r.nasAreas += comCurvas(a);
    return r;
}

// Lists each lot with curves by its title: the polygon's name if it has one, otherwise built from
// its label. Areas are added as a single total. Example: one lot with 2 arcs and 1 arc in the
// areas give "3 curva(s)…" followed by that lot's title with "(2)" and "1 nas áreas vizinhas".
QString resumoDasCurvas(const std::vector<LoteMemorial::LoteEntrada>& lotes, const CurvasReconhecidas& curvas)
{
    int total = curvas.nasAreas;
    QStringList onde;
    for (std::size_t i = 0; i < lotes.size() && i < curvas.porLote.size(); ++i) {
        if (curvas.porLote[i] == 0)
            continue;
        total += curvas.porLote[i];
        QString quadra, lote;
        LoteMemorial::lerRotulo(lotes[i].rotulo, &quadra, &lote);
        const QString titulo = lotes[i].nome.isEmpty() ? LoteMemorial::tituloDoLote(quadra, lote)
                                                       : LoteMemorial::tituloDoPoligono(lotes[i].nome);
        onde << QStringLiteral("%1 (%2)").arg(titulo).arg(curvas.porLote[i]);
    }
    // The message for no curves is returned only when the lots and the areas together have zero
    // arcs.
    if (total == 0)
        return QStringLiteral("nenhuma curva reconhecida nos segmentos");
    if (curvas.nasAreas > 0)
        onde << QStringLiteral("%1 nas áreas vizinhas").arg(curvas.nasAreas);
    return QStringLiteral("%1 curva(s) reconhecida(s) nos segmentos: %2").arg(total).arg(onde.join(QStringLiteral(", ")));
}

} // namespace MorvaneFerramentas
