// A bancada de ponta a ponta, sem tela: o plug-in construído, o loteamento de
// exemplo, cada comando digitado, a captura, o JSON com os dados do módulo e
// as entradas ruins (plug-in, desenho, gravação).
#include "bytesdodisco.h"
#include "hospedeiro/arquivo.h"
#include "hospedeiro/carregarmodulo.h"
#include "hospedeiro/hostbancada.h"
#include "hospedeiro/janelabancada.h"
#include "hospedeiro/pintura.h"
#include "hospedeiro/vistadesenho.h"
#include "loteamento/geometria.h"
#include "loteamento/loteamento.h"

#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Both sample paths are joined at compile time onto the MORVANE_EXEMPLOS folder. carregarTudo
// opens kExemplo, and only the area-table test opens kExemploCurvas, because its outlines carry
// arcs.
const char kExemplo[] = MORVANE_EXEMPLOS "/loteamento-exemplo.json";
const char kExemploCurvas[] = MORVANE_EXEMPLOS "/loteamento-curvas.json";
// This is the menu title as a person reads it, with a single ampersand. temMenuDoModulo collapses
// Qt's doubled "&&" before it compares, so finding this title proves that the plug-in added its
// menu to the menu bar.
const char kMenuModulo[] = "Loteamento & Reurb";
// Quadra C do exemplo, junto à frente sul (Rua das Flores), em UTM.
const QPointF kCliqueQuadraC(712000.0 + 258, 7395000.0 + 43);

// Um diálogo modal aberto por um comando travaria o teste: este vigia fecha
// qualquer modal em até 5 s e conta quantos fechou.
class VigiaDeModais : public QObject {
public:
    // The watcher polls as soon as it is built, but its timer only fires while the event loop runs
    // (processEvents, QTRY_* waits, nested dialog loops). It must therefore exist before the
    // command that might open a modal.
    VigiaDeModais()
    {
        // A 50 ms interval combined with the cap of 100 ticks in the lambda gives the 5 s window:
        // the timer stops on tick 101, about 5050 ms after start.
        relogio.setInterval(50);
        // Each tick looks only at the current active modal widget. A QDialog is rejected so its
        // caller sees a cancel, and any other widget is closed. Either way fechados goes up by
        // one.
        QObject::connect(&relogio, &QTimer::timeout, this, [this] {
            // A barra de progresso é do trabalho (aparece quando ele passa de
            // meio segundo, como sob os sanitizadores): não é uma pergunta.
            QWidget* m = QApplication::activeModalWidget();
            // The tests read fechados. A non-zero count means the command asked a blocking
            // question instead of opening its own non-modal dialog.
            if (m && m->objectName() != QLatin1String("morvaneProgresso")) {
                ++fechados;
                if (auto* d = qobject_cast<QDialog*>(m))
                    d->reject();
                else
                    m->close();
            }
            // voltas counts every tick, whether or not anything was closed. The watcher therefore
            // stops at a fixed time and does not wait for the last modal.
            if (++voltas > 100)
                relogio.stop();
        });
        // Starting in the constructor means there is no separate start call to forget.
        relogio.start();
    }
    // This field is public so the test can compare it directly. It starts at zero and only ever
    // grows.
    int fechados = 0;

private:
    // The timer is owned by value, so destroying the watcher at the end of a test also stops the
    // polling. No closing carries over into the next test.
    QTimer relogio;
    int voltas = 0;
};

// semCaixas is set before anything loads, so any box raised during loading is recorded in
// host().caixas instead of waiting for a click. The && short-circuits: if the plug-in fails, the
// drawing is never opened and erro keeps the plug-in's message.
bool carregarTudo(JanelaBancada& j, QString* erro)
{
    j.host().semCaixas = true;
    return j.carregarPlugin(QStringLiteral(MORVANE_PLUGIN), erro) && j.abrirDesenho(QString::fromUtf8(kExemplo), erro);
}

// The host tracks its dialogs through QPointer. A deleted dialog comes back null and is skipped,
// and a hidden one is skipped too, so only dialogs the user could see are counted.
QList<QDialog*> dialogosVisiveis(JanelaBancada& j)
{
    QList<QDialog*> lista;
    for (const QPointer<QDialog>& d : j.host().dialogos)
        if (d && d->isVisible())
            lista << d.data();
    return lista;
}

// Fração dos pixels da área do desenho que não são o fundo.
double fracaoDesenhada(const QImage& imagem, const QRect& area)
{
    // The background colour comes from the same constant the painter uses. Both sides are masked
    // with 0xFFFFFF so that only RGB is compared and alpha differences do not count as drawing.
    const QRgb fundo = QColor(QLatin1String(PinturaDesenho::kFundo)).rgb();
    qint64 diferentes = 0;
    // Only every second pixel in each direction is sampled, a quarter of the area. For a 200×150
    // area that is x = 0, 2 … 198 and y = 0, 2 … 148: 100 × 75 = 7500 samples, matching the
    // divisor (200/2) × (150/2).
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            diferentes += (imagem.pixel(x, y) & 0xFFFFFF) != (fundo & 0xFFFFFF) ? 1 : 0;
    // The result is the share of sampled points that differ from the background. The capture check
    // requires more than 0.05 of it, for example more than 375 of the 7500 samples above.
    return double(diferentes) / (double(area.width() / 2) * double(area.height() / 2));
}

// Both a file that cannot be opened and an empty file come back as an empty array. Callers compare
// contents, so a missing file simply never matches expected bytes.
QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Success means the file opened and every byte was written. A short write counts as failure.
bool gravarArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

using BytesDoDisco::nomesEm;

// Only menus that are direct children of the menu bar are checked, which means submenus are not
// searched. The title is copied before replace() so the menu's own title is left unchanged.
bool temMenuDoModulo(JanelaBancada& j)
{
    for (QMenu* m : j.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (QString(m->title()).replace(QLatin1String("&&"), QLatin1String("&")) == QLatin1String(kMenuModulo))
            return true;
    return false;
}

} // namespace

// Each private slot is one QtTest case. A slot ending in _data fills the rows that the slot with
// the same base name runs once per row.
class TstBancada : public QObject {
    Q_OBJECT

private slots:
    // The rows give the text typed into the command line, whether a block must be clicked before a
    // dialog appears, and the objectName of the dialog expected.
    void cadaComandoDigitadoAbreSeuDialogo_data();
    void cadaComandoDigitadoAbreSeuDialogo();
    void divisaoAplicadaSeDesfazNumCtrlZ();
    void linhaDeComandoCompletaEEnterRepete();
    void painelDeCamadasEscondeACamada();
    void jsonGuardaOsDadosDoModulo();
    void edicaoDoCadastroSeDesfazERefaz();
    void importacaoEApagamentoSaoUmPassoCada();
    // The rows give the button the save question returns, whether the window should close, and
    // whether the file on disk should change.
    void desenhoAlteradoPerguntaAntesDeTrocar_data();
    void desenhoAlteradoPerguntaAntesDeTrocar();
    void copiaAutomaticaOferecidaDepoisDeQueda();
    void mensagensFicamNoPainel();
    void arquivoMudadoPorOutroNaoESobrescrito();
    void ajudaEVersaoSemTela_data();
    void ajudaEVersaoSemTela();
    void importaEExportaDxf();
    void quadroDeAreasDoPluginSomaOsArcos();
    // The rows give the library path (relative means inside a temporary folder), bytes to write
    // there (empty means write nothing) and a phrase the error must contain.
    void pluginRuim_data();
    void pluginRuim();
    void pluginSoDeOndeABancadaEsta();
    // The rows give a file name inside a temporary folder, its bytes (empty means the file is
    // never created) and the reason that must follow the file name in the error.
    void desenhoRuim_data();
    void desenhoRuim();
    void gravacaoQueFalhaNaoDestroiOArquivo();
    void nomeQueNaoEUtf8PelaLinhaDeComando();
    void nomeQueNaoEUtf8PeloSeletor();
    void capturaSemTelaComErroNaSaidaDeErro();
    void caixasDoQtEmPortugues();
};

void TstBancada::cadaComandoDigitadoAbreSeuDialogo_data()
{
    // The dialog column holds an objectName, which is what dialogosVisiveis results are matched
    // against.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("clicarNaQuadra");
    QTest::addColumn<QString>("dialogo");
    // Maiúsculas e minúsculas misturadas: o comando não distingue.
    QTest::newRow("Dividir Quadra") << QStringLiteral("lote") << true << QStringLiteral("morvaneDividirDialog");
    // Only the first row needs a click on the drawing. The other commands open their dialog
    // straight from the command line.
    QTest::newRow("Quadro de Áreas") << QStringLiteral("QAreas") << false << QStringLiteral("morvaneQuadroDialog");
    QTest::newRow("Memoriais dos Lotes") << QStringLiteral("memlotes") << false << QStringLiteral("morvaneMemoriaisDialog");
    QTest::newRow("Cadastro de Ocupantes") << QStringLiteral("Cadastro") << false << QStringLiteral("reurbCadastroDialog");
    QTest::newRow("Peças da REURB") << QStringLiteral("pecasreurb") << false << QStringLiteral("reurbPecasDialog");
}

void TstBancada::cadaComandoDigitadoAbreSeuDialogo()
{
    QFETCH(QString, digitado);
    QFETCH(bool, clicarNaQuadra);
    QFETCH(QString, dialogo);
    // Each row builds a new window, so a dialog or undo step from one command cannot leak into the
    // next row.
    JanelaBancada j;
    QString erro;
    QVERIFY2(carregarTudo(j, &erro), qPrintable(erro));
    // This checks the menu right after loading, before any command runs, so a failed plug-in
    // registration is reported here and not as a missing dialog.
    QVERIFY(temMenuDoModulo(j));
    j.show();
    // The window must be exposed before zooming and capturing. Otherwise the view has no real
    // on-screen size to fill.
    QVERIFY(QTest::qWaitForWindowExposed(&j));
    // Zooming to the extents puts the whole drawing in view, so the later capture shows drawing
    // and not empty background.
    j.vista()->zoomExtensao();

    // The watcher is created before Enter is pressed, so any modal opened by the command is
    // caught, counted and dismissed instead of blocking the test.
    VigiaDeModais vigia;
    // Pela linha de comando, como a pessoa digita.
    j.linhaDeComando()->setText(digitado);
    // Pressing Return is the same path a person takes: the line's text runs as a command, and the
    // mixed case of the rows shows matching ignores case.
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Return);
    // Events are processed so the command can start. For the split command the drawing must now be
    // in picking mode before the block is clicked.
    QApplication::processEvents();
    if (clicarNaQuadra) {
        QVERIFY(j.desenho()->escolhendo());
        // The click is given in drawing (UTM) coordinates, 258 m east and 43 m north of the
        // sample's origin, inside block C.
        j.vista()->clicarNoDesenho(kCliqueQuadraC);
    }
    // O diálogo aparece (ou um modal é fechado pelo vigia) quando o Qt processa o comando.
    QTRY_VERIFY(!dialogosVisiveis(j).isEmpty() || vigia.fechados > 0);

    // The dialog list is taken once, after the wait, so the count and name checks below all look
    // at the same snapshot.
    const QList<QDialog*> abertos = dialogosVisiveis(j);
    // Any modal the watcher closed fails the row, even if a dialog also appeared.
    QCOMPARE(vigia.fechados, 0);
    // The failure text adds the status bar message and the recorded boxes, which usually explain
    // why no dialog opened.
    QVERIFY2(!abertos.isEmpty(), qPrintable(QStringLiteral("nenhum diálogo; linha de estado: %1; caixas: %2")
                                                .arg(j.statusBar()->currentMessage(), j.host().caixas.join(u'|'))));
    // Exactly one dialog must be open: a command must not open a second one or leave an earlier
    // one showing.
    QCOMPARE(abertos.size(), 1);
    QCOMPARE(abertos.first()->objectName(), dialogo);
    // Não bloqueia: a janela segue aceitando comandos com o diálogo aberto.
    QVERIFY(!abertos.first()->isModal());
    // Running ZOOM with the dialog still open shows that the window keeps accepting commands.
    QVERIFY(j.executarLinha(QStringLiteral("ZOOM")));
    // Every dialog opened by the module carries the menu title as a suffix after an em dash.
    for (QDialog* d : abertos)
        QVERIFY2(d->windowTitle().endsWith(QStringLiteral(" — Loteamento & Reurb")), qPrintable(d->windowTitle()));

    // The capture covers the whole window, dialogs excluded, so its size must equal the window's
    // size.
    const QImage captura = j.capturar();
    QCOMPARE(captura.size(), j.size());
    // The view's origin is mapped into window coordinates so the sampled rectangle covers just the
    // drawing area of the capture.
    const QRect areaDesenho(j.vista()->mapTo(&j, QPoint(0, 0)), j.vista()->size());
    QVERIFY2(fracaoDesenhada(captura, areaDesenho) > 0.05, "a captura saiu em branco");
    // The host's dialogs are closed before the window goes out of scope at the end of the row.
    j.host().fecharDialogos();
}

void TstBancada::divisaoAplicadaSeDesfazNumCtrlZ()
{
    JanelaBancada j;
    QString erro;
    QVERIFY2(carregarTudo(j, &erro), qPrintable(erro));
    j.show();
    j.vista()->zoomExtensao();
    // The polyline count before splitting is the baseline that both the apply and the undo are
    // checked against.
    const size_t antes = j.desenho()->polilinhas.size();

    // This goes through executarLinha, which runs the command without typing it, and then waits
    // for the block pick.
    QVERIFY(j.executarLinha(QStringLiteral("DIVIDIRQUADRA")));
    j.vista()->clicarNoDesenho(kCliqueQuadraC);
    // Processing events lets the pick build both the dialog and the preview stored in
    // desenho()->previa.
    QApplication::processEvents();
    QDialog* dialogo = j.findChild<QDialog*>(QStringLiteral("morvaneDividirDialog"));
    QVERIFY(dialogo);
    // The preview must exist before anything is applied. Applying later clears it again.
    QVERIFY(j.desenho()->previa.has_value());
    // O diálogo fica ao lado da quadra escolhida, não em cima da prévia.
    const QRect quadra = j.vista()->areaDaEscolha();
    QVERIFY(!quadra.isEmpty());
    // The dialog's frame is in global coordinates, so the block rectangle from the view is mapped
    // to global coordinates as well before the overlap test.
    QVERIFY(!dialogo->frameGeometry().intersects(QRect(j.vista()->mapToGlobal(quadra.topLeft()), quadra.size())));
    // O clique por dentro, junto à divisa com a rua, pega a quadra e a frente sul.
    const PreviaDivisao& previa = *j.desenho()->previa;
    // The click was at y offset 43. Both ends of the chosen frontage lie at 42, a horizontal edge
    // 1 m south of the click, which is the southern frontage on the street.
    QCOMPARE(previa.frenteInicio.y(), 7395000.0 + 42);
    QCOMPARE(previa.frenteFim.y(), 7395000.0 + 42);
    QVERIFY(!previa.lotes.empty());
    // The test keeps every preview lot centre between offsets 216 and 300 east of 712000. That
    // span contains the click at 258, so the lots are laid out in the picked block.
    for (QPointF centro : previa.posicoes)
        QVERIFY(centro.x() > 712000.0 + 216 && centro.x() < 712000.0 + 300);
    auto* aplicar = dialogo->findChild<QPushButton*>(QStringLiteral("morvaneAplicar"));
    // The Apply button must exist and be enabled, since a disabled button would make click() do
    // nothing.
    QVERIFY(aplicar && aplicar->isEnabled());
    aplicar->click();
    // A janela fecha o lote de desfazer no laço de eventos, depois do clique.
    QTRY_VERIFY(!j.desenho()->loteEmAberto());
    // After apply, new polylines from the division must have been added to the drawing.
    const size_t depois = j.desenho()->polilinhas.size();
    QVERIFY(depois > antes);
    // Applying consumes the preview, so it is empty again.
    QVERIFY(!j.desenho()->previa.has_value());

    // Ctrl+Z: as polilinhas, os textos e as camadas novas saem juntos.
    j.activateWindow();
    // The window must be active for the Ctrl+Z shortcut to reach it; the key is sent to the
    // command line that has the focus.
    QVERIFY(QTest::qWaitForWindowActive(&j));
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Z, Qt::ControlModifier);
    // A single Ctrl+Z brings the count back exactly to the baseline, which proves the whole apply
    // was recorded as one undo batch.
    QCOMPARE(j.desenho()->polilinhas.size(), antes);
    // A divisão grava também os dados do trabalho (a quadra): voltam juntos.
    QCOMPARE(j.statusBar()->currentMessage(), QStringLiteral("Desfeito. Os dados do módulo voltaram; reabra a ferramenta."));
}

void TstBancada::linhaDeComandoCompletaEEnterRepete()
{
    JanelaBancada j;
    QString erro;
    QVERIFY2(carregarTudo(j, &erro), qPrintable(erro));
    // The command line must have a completer installed, or the prefix checks below would crash.
    QCompleter* completador = j.linhaDeComando()->completer();
    QVERIFY(completador);
    // The lowercase prefix "qua" yields the uppercase command QUADROAREAS, so completion ignores
    // case. No other registered command starts with those letters.
    completador->setCompletionPrefix(QStringLiteral("qua"));
    QStringList achados;
    // setCurrentRow returns false once the row is past the last match. That ends the loop, so
    // every completion for the prefix is collected.
    for (int i = 0; completador->setCurrentRow(i); ++i)
        achados << completador->currentCompletion();
    QCOMPARE(achados, QStringList{QStringLiteral("QUADROAREAS")});

    // An unknown name returns false and puts the name, uppercased as typed, into the status
    // message.
    QVERIFY(!j.executarLinha(QStringLiteral("NAOEXISTE")));
    QCOMPARE(j.statusBar()->currentMessage(), QStringLiteral("Comando desconhecido: NAOEXISTE"));
    // Enter com a linha vazia repete o último comando, como nos programas de CAD.
    QVERIFY(j.executarLinha(QStringLiteral("zoom")));
    // An empty line returns true because it runs the last command again, here ZOOM.
    QVERIFY(j.executarLinha(QString()));
}

void TstBancada::painelDeCamadasEscondeACamada()
{
    JanelaBancada j;
    QString erro;
    QVERIFY2(carregarTudo(j, &erro), qPrintable(erro));
    auto* painel = j.findChild<QListWidget*>(QStringLiteral("painelCamadas"));
    QVERIFY(painel);
    // Exactly one panel item is named after the APP layer, so the check state below controls that
    // layer only.
    const QList<QListWidgetItem*> itens = painel->findItems(QStringLiteral("APP"), Qt::MatchExactly);
    QCOMPARE(itens.size(), 1);
    QVERIFY(j.desenho()->camadaVisivel(QStringLiteral("APP")));
    // Changing the check state hides the layer without any event processing, so the panel updates
    // the drawing synchronously.
    itens.first()->setCheckState(Qt::Unchecked);
    QVERIFY(!j.desenho()->camadaVisivel(QStringLiteral("APP")));
    itens.first()->setCheckState(Qt::Checked);
    QVERIFY(j.desenho()->camadaVisivel(QStringLiteral("APP")));
}

void TstBancada::jsonGuardaOsDadosDoModulo()
{
    // The temporary folder and the saved file are removed when the test ends.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("cadastro.json"));
    const QJsonObject pecas{{QStringLiteral("desconformidades"), true}, {QStringLiteral("listagem"), false}};
    QByteArray gravado;
    QJsonObject cadastro;
    {
        // The first window lives inside a block and is destroyed before the reopen, so nothing can
        // carry over from it except the file on disk.
        JanelaBancada j;
        QString erro;
        QVERIFY2(carregarTudo(j, &erro), qPrintable(erro));
        cadastro = j.desenho()->lerDadosModulo(QStringLiteral("reurbCadastro"));
        // The sample drawing already carries register data under this key, which must be non-empty
        // before the edit.
        QVERIFY(!cadastro.isEmpty());
        QJsonObject lotes = cadastro.value(QStringLiteral("lotes")).toObject();
        // One lot entry is added to the lots object. It is then written back whole under the same
        // key, since module data is stored per key as a JSON object.
        lotes.insert(QStringLiteral("Q-B L-16"), QJsonObject{{QStringLiteral("titular"), QStringLiteral("Zélia Conceição")}});
        cadastro.insert(QStringLiteral("lotes"), lotes);
        j.desenho()->gravarDadosModulo(QStringLiteral("reurbCadastro"), cadastro);
        j.desenho()->gravarDadosModulo(QStringLiteral("reurbPecas"), pecas);
        // The title now starts with the file name, so the save gave the drawing that name.
        QVERIFY2(j.salvarDesenho(caminho, &erro), qPrintable(erro));
        QVERIFY(j.windowTitle().startsWith(QStringLiteral("cadastro.json — ")));
        // The serialized form is kept to check that reopening reproduces it byte for byte.
        gravado = ArquivoDesenho::paraJson(*j.desenho());
    }
    // Fechou e abriu de novo: o cadastro e tudo o mais voltam iguais.
    JanelaBancada outra;
    QString erro;
    QVERIFY2(outra.abrirDesenho(caminho, &erro), qPrintable(erro));
    QCOMPARE(outra.desenho()->lerDadosModulo(QStringLiteral("reurbCadastro")), cadastro);
    QCOMPARE(outra.desenho()->lerDadosModulo(QStringLiteral("reurbPecas")), pecas);
    // Byte-identical output shows that reading and writing lose or reorder nothing in the file.
    QCOMPARE(ArquivoDesenho::paraJson(*outra.desenho()), gravado);
}

// O cadastro grava a cada tecla: o campo inteiro é um passo do desfazer, e o
// desenho fica alterado como com uma entidade.
void TstBancada::edicaoDoCadastroSeDesfazERefaz()
{
    JanelaBancada j;
    QString erro;
    QVERIFY2(carregarTudo(j, &erro), qPrintable(erro));
    j.show();
    // A freshly opened drawing is unmodified; this is the state Ctrl+Z must return to.
    QVERIFY(!j.modificado());
    const QString chave = QStringLiteral("reurbCadastro");
    const QJsonObject original = j.desenho()->lerDadosModulo(chave);

    QVERIFY(j.executarLinha(QStringLiteral("CADASTRO")));
    auto* dialogo = j.findChild<QDialog*>(QStringLiteral("reurbCadastroDialog"));
    QVERIFY(dialogo);
    // As observações gravam a cada tecla.
    auto* obs = dialogo->findChild<QPlainTextEdit*>(QStringLiteral("reurbObs"));
    QVERIFY(obs);
    // keyClicks types the 10 characters of "muro caido" one at a time. Each keystroke writes, yet
    // one undo step results, because the whole field edit is grouped.
    QTest::keyClicks(obs, QStringLiteral("muro caido"));
    QApplication::processEvents();
    const QJsonObject editado = j.desenho()->lerDadosModulo(chave);
    QVERIFY(editado != original);
    QVERIFY(j.modificado());
    // The count is exactly 1 on a fresh drawing, which confirms the grouping of the keystrokes.
    QCOMPARE(j.desenho()->lotesParaDesfazer(), 1);
    // The dialog is closed before undoing, so the tool cannot write its field contents back.
    dialogo->close();

    j.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j));
    // Undo restores the original object and clears modificado, so the modified flag follows the
    // undo position and not just whether edits ever happened.
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(j.desenho()->lerDadosModulo(chave), original);
    QVERIFY(!j.modificado());
    // Ctrl+Y redoes the edit and sets the modified flag again.
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(j.desenho()->lerDadosModulo(chave), editado);
    QVERIFY(j.modificado());
    // Ctrl+Shift+Z is also redo. With the only step already redone, it reports "Nada para
    // refazer." in the status bar.
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(j.statusBar()->currentMessage(), QStringLiteral("Nada para refazer."));

    // Com o diálogo aberto, desfazer fecha a ferramenta: ela não grava de volta o que saiu.
    QVERIFY(j.executarLinha(QStringLiteral("CADASTRO")));
    QVERIFY(!dialogosVisiveis(j).isEmpty());
    // Running DESFAZER as a command with the register open undoes the redone edit. The dialog then
    // closes in the event loop, which is why the visibility check below waits.
    QVERIFY(j.executarLinha(QStringLiteral("DESFAZER")));
    QCOMPARE(j.desenho()->lerDadosModulo(chave), original);
    QTRY_VERIFY(dialogosVisiveis(j).isEmpty());
}

// Aperta "Sim, apagar" na confirmação modal do cadastro, quando ela aparecer.
void confirmarQuandoAbrir(QObject* contexto)
{
    // The timer is a child of contexto, so it dies with the dialog. It polls every 20 ms until the
    // confirmation box named reurbConfirmacao is the active modal, then clicks Yes once and stops.
    auto* relogio = new QTimer(contexto);
    relogio->setInterval(20);
    // Using contexto as the receiver ties the connection to the dialog's lifetime, so no tick can
    // run after the dialog is gone.
    QObject::connect(relogio, &QTimer::timeout, contexto, [relogio] {
        // The cast yields null for any modal that is not a QMessageBox, and such modals are left
        // alone.
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || caixa->objectName() != QLatin1String("reurbConfirmacao"))
            return;
        relogio->stop();
        caixa->button(QMessageBox::Yes)->click();
    });
    relogio->start();
}

// Pelo diálogo do Cadastro, como a pessoa faz: o CSV do campo importado com a
// prévia aceita é um Ctrl+Z só, que devolve os dados do módulo de antes, e
// Ctrl+Y o refaz; o apagamento dos dados pessoais (LGPD) também é um passo.
void TstBancada::importacaoEApagamentoSaoUmPassoCada()
{
    JanelaBancada j;
    QString erro;
    QVERIFY2(carregarTudo(j, &erro), qPrintable(erro));
    j.show();
    const QString chave = QStringLiteral("reurbCadastro");
    const QJsonObject antes = j.desenho()->lerDadosModulo(chave);

    QVERIFY(j.executarLinha(QStringLiteral("CADASTRO")));
    auto* dialogo = j.findChild<QDialog*>(QStringLiteral("reurbCadastroDialog"));
    QVERIFY(dialogo);
    QApplication::processEvents();
    // The baseline step count is taken after the dialog opened and events ran, so only the import
    // and the erasure count above it.
    const int passos = j.desenho()->lotesParaDesfazer();
    // The host answers the next file request made by the Import button with this queued path, so
    // no file chooser appears.
    j.host().respostasArquivo.push_back(
        QStringLiteral(MORVANE_DADOS_TESTE "/reurb_campo_excel_bom_ponto_e_virgula_crlf.csv"));
    auto* importar = dialogo->findChild<QPushButton*>(QStringLiteral("reurbImportar"));
    QVERIFY(importar);
    importar->click();
    QDialog* previa = nullptr;
    // The preview dialog is created asynchronously, so its lookup is retried inside the wait until
    // it exists and is visible.
    QTRY_VERIFY((previa = j.findChild<QDialog*>(QStringLiteral("reurbPreviaCsv"))) && previa->isVisible());
    QCOMPARE(j.desenho()->lerDadosModulo(chave), antes); // nada muda antes de Aplicar
    auto* aplicar = previa->findChild<QPushButton*>(QStringLiteral("reurbPreviaAplicar"));
    QVERIFY(aplicar && aplicar->isEnabled());
    aplicar->click();
    // Applying opens an undo batch that the window closes later in the event loop. The checks
    // below wait until it is closed.
    QTRY_VERIFY(!j.desenho()->loteEmAberto());
    const QJsonObject importado = j.desenho()->lerDadosModulo(chave);
    QVERIFY(importado != antes);
    QVERIFY(QJsonDocument(importado).toJson().contains("Maria da Silva"));
    // The whole import is exactly one more undo step than the baseline.
    QCOMPARE(j.desenho()->lotesParaDesfazer(), passos + 1);
    QVERIFY(j.modificado());

    // O apagamento dos dados pessoais, confirmado na caixa: mais um passo.
    confirmarQuandoAbrir(dialogo);
    auto* apagar = dialogo->findChild<QPushButton*>(QStringLiteral("reurbApagarPessoais"));
    QVERIFY(apagar);
    apagar->click();
    QTRY_VERIFY(!j.desenho()->loteEmAberto());
    const QJsonObject apagado = j.desenho()->lerDadosModulo(chave);
    // An identifier present after the import must be absent after the erasure, which shows that
    // personal data really left the register.
    QVERIFY(!QJsonDocument(apagado).toJson().contains("529.982.247-25"));
    QVERIFY(QJsonDocument(importado).toJson().contains("529.982.247-25"));
    // The erasure adds a second step, two above the baseline.
    QCOMPARE(j.desenho()->lotesParaDesfazer(), passos + 2);
    dialogo->close();

    // Editar › Desfazer pelo atalho: um passo volta o apagamento, o outro a importação.
    j.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j));
    // The first undo brings back exactly the imported state, so the erasure was kept as its own
    // step.
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(j.desenho()->lerDadosModulo(chave), importado);
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Z, Qt::ControlModifier);
    // The second undo restores the data from before the import, and the status message asks for
    // the tool to be reopened.
    QCOMPARE(j.desenho()->lerDadosModulo(chave), antes);
    QCOMPARE(j.statusBar()->currentMessage(), QStringLiteral("Desfeito. Os dados do módulo voltaram; reabra a ferramenta."));
    // Back at the starting point, the drawing counts as unmodified.
    QVERIFY(!j.modificado());
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(j.desenho()->lerDadosModulo(chave), importado);
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Y, Qt::ControlModifier);
    // Two redos replay the import and then the erasure, in that order.
    QCOMPARE(j.desenho()->lerDadosModulo(chave), apagado);
}

// Sair, Abrir e Novo sobre um desenho alterado: Cancelar mantém tudo,
// Descartar troca, Salvar grava antes.
void TstBancada::desenhoAlteradoPerguntaAntesDeTrocar_data()
{
    // The answer is stored as an int column and cast back to QMessageBox::StandardButton when it
    // is queued.
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<bool>("salvo");
    QTest::newRow("cancelar") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("descartar") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("salvar") << int(QMessageBox::Save) << true << true;
}

// Each row answers the quit question differently; the Ctrl+N part then checks what is left to
// lose.
void TstBancada::desenhoAlteradoPerguntaAntesDeTrocar()
{
    QFETCH(int, resposta);
    QFETCH(bool, fecha);
    QFETCH(bool, salvo);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("trabalho.json"));
    // The sample is copied into a temporary folder so saving never touches the file shared by
    // other tests.
    QVERIFY(QFile::copy(QString::fromUtf8(kExemplo), caminho));
    JanelaBancada j;
    j.host().semCaixas = true;
    QString erro;
    QVERIFY2(j.abrirDesenho(caminho, &erro), qPrintable(erro));
    // The bytes on disk before any change tell whether the chosen answer actually saved.
    const QByteArray noDisco = lerArquivo(caminho);
    j.show();
    // Writing module data is enough to mark the drawing modified, just as editing an entity would.
    j.desenho()->gravarDadosModulo(QStringLiteral("reurbPecas"), {{QStringLiteral("listagem"), true}});
    QVERIFY(j.modificado());

    // respostasSalvar is consumed by the next save question instead of a real click.
    j.respostasSalvar.push_back(QMessageBox::StandardButton(resposta));
    j.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j));
    QTest::keyClick(j.linhaDeComando(), Qt::Key_Q, Qt::ControlModifier);
    // The first recorded box names the action and asks the question; it is recorded because
    // semCaixas is set.
    QCOMPARE(j.host().caixas.value(0), QStringLiteral("Sair: O desenho tem alterações não salvas. Salvar antes?"));
    // Only Cancel keeps the window visible.
    QCOMPARE(j.isVisible(), !fecha);
    // The file changes on disk only in the Save row.
    QCOMPARE(lerArquivo(caminho) != noDisco, salvo);
    if (salvo)
        QVERIFY(lerArquivo(caminho).contains("\"listagem\": true"));

    // Novo pergunta do mesmo jeito enquanto houver o que perder.
    j.host().caixas.clear();
    // The Discard and Save rows hid the window, so it is shown and activated again for the Ctrl+N
    // shortcut to reach it.
    j.show();
    j.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j));
    // Cancel is queued for a possible question from New.
    j.respostasSalvar.push_back(QMessageBox::Cancel);
    QTest::keyClick(j.linhaDeComando(), Qt::Key_N, Qt::ControlModifier);
    // Only after saving is there nothing to lose: New asks nothing and empties the drawing. In the
    // Cancel and Discard rows the drawing is still modified, so the question appears and the
    // queued Cancel keeps the polylines.
    QCOMPARE(j.host().caixas.isEmpty(), salvo);
    QCOMPARE(j.desenho()->polilinhas.empty(), salvo);
}

// A cópia automática fica ao lado do arquivo; mais nova que ele ao abrir, é oferecida.
void TstBancada::copiaAutomaticaOferecidaDepoisDeQueda()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("trabalho.json"));
    QVERIFY(QFile::copy(QString::fromUtf8(kExemplo), caminho));
    QString erro;
    {
        JanelaBancada j;
        j.host().semCaixas = true;
        QVERIFY2(j.abrirDesenho(caminho, &erro), qPrintable(erro));
        // Without changes no copy is written and the call reports false.
        QVERIFY(!j.gravarCopia()); // nada alterado, nada a copiar
        j.desenho()->gravarDadosModulo(QStringLiteral("reurbPecas"), {{QStringLiteral("listagem"), true}});
        QVERIFY(j.gravarCopia());
        // The copy sits beside the file, with ".autosalvo" inserted before the extension:
        // trabalho.json becomes trabalho.autosalvo.json.
        QCOMPARE(j.caminhoDaCopia(), pasta.filePath(QStringLiteral("trabalho.autosalvo.json")));
        QVERIFY(QFile::exists(j.caminhoDaCopia()));
        // Sai sem fechar a janela, como numa queda.
    }
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::ReadWrite));
    // The original is dated 60 s in the past so the copy left behind is newer than it, the
    // condition for offering the copy.
    QVERIFY(arquivo.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    arquivo.close();
    JanelaBancada j;
    j.host().semCaixas = true;
    QVERIFY2(j.abrirDesenho(caminho, &erro), qPrintable(erro));
    // Opening records exactly one box, the offer to use the copy.
    QCOMPARE(j.host().caixas.size(), 1);
    QVERIFY2(j.host().caixas.first().contains(QStringLiteral("Há uma cópia automática de trabalho.json")),
             qPrintable(j.host().caixas.first()));
    // Sem caixas a resposta é não: fica o arquivo, e a cópia continua lá.
    QVERIFY(!j.desenho()->lerDadosModulo(QStringLiteral("reurbPecas")).contains(QStringLiteral("listagem")));
    // A refused offer leaves the copy on disk for another time.
    QVERIFY(QFile::exists(j.caminhoDaCopia()));
    // Salvar apaga a cópia.
    QVERIFY2(j.salvarDesenho(caminho, &erro), qPrintable(erro));
    // A successful save removes the now outdated copy.
    QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("trabalho.autosalvo.json"))));
}

void TstBancada::arquivoMudadoPorOutroNaoESobrescrito()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("trabalho.json"));
    QVERIFY(QFile::copy(QString::fromUtf8(kExemplo), caminho));
    JanelaBancada j;
    j.host().semCaixas = true;
    QString erro;
    QVERIFY2(j.abrirDesenho(caminho, &erro), qPrintable(erro));
    // Saving once first records the window's own write, so only the change made afterwards looks
    // foreign.
    QVERIFY2(j.salvarDesenho(caminho, &erro), qPrintable(erro)); // o próprio salvamento não conta
    QByteArray deOutro = lerArquivo(caminho);
    // A single space is added after the version: the JSON means the same, but the bytes differ
    // from what the window wrote.
    deOutro.replace("\"versao\": 1", "\"versao\": 1 ");
    QVERIFY(gravarArquivo(caminho, deOutro));
    // The save is refused, the error names the file, and the other program's bytes are left
    // untouched.
    QVERIFY(!j.salvarDesenho(caminho, &erro));
    QCOMPARE(erro, QStringLiteral("trabalho.json foi alterado por outro programa; nada foi gravado."));
    QCOMPARE(lerArquivo(caminho), deOutro);
    // The question whether to replace was recorded, and the failed save shows it was not accepted.
    QVERIFY(j.host().caixas.last().contains(QStringLiteral("Substituir pelo desenho desta janela?")));
}

// A mensagem da ferramenta não some quando os arquivos gerados são avisados.
void TstBancada::mensagensFicamNoPainel()
{
    // Neither plug-in nor drawing is needed: the host feeds the message panel directly.
    JanelaBancada j;
    auto* painel = j.findChild<QListWidget*>(QStringLiteral("painelMensagens"));
    QVERIFY(painel);
    // Each status message and each generated-file notice becomes one panel row, in arrival order,
    // and the tooltip holds the full text.
    j.host().mensagemStatus(QStringLiteral("12 memoriais gerados."));
    j.host().arquivoGerado(QStringLiteral("/tmp/memoriais.docx"));
    j.host().arquivoGerado(QStringLiteral("/tmp/memoriais.xlsx"));
    QStringList textos;
    for (int i = 0; i < painel->count(); ++i)
        textos << painel->item(i)->toolTip();
    QCOMPARE(textos, (QStringList{"12 memoriais gerados.", "Arquivo gerado: /tmp/memoriais.docx",
                                  "Arquivo gerado: /tmp/memoriais.xlsx"}));
    // The status bar shows only the latest notice; the panel keeps the earlier ones.
    QCOMPARE(j.statusBar()->currentMessage(), QStringLiteral("Arquivo gerado: /tmp/memoriais.xlsx"));
}

void TstBancada::ajudaEVersaoSemTela_data()
{
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("esperado");
    // The rows give a command-line option and a phrase its standard output must contain.
    QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("--modulo <caminho>");
    QTest::newRow("-h") << QStringLiteral("-h") << QStringLiteral("--captura <arquivo>");
    QTest::newRow("--version") << QStringLiteral("--version") << QStringLiteral("zunda-bancada 1.0");
}

void TstBancada::ajudaEVersaoSemTela()
{
    QFETCH(QString, opcao);
    QFETCH(QString, esperado);
    QProcess p;
    // The display variables are removed so the options must work on a machine without any display.
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.remove(QStringLiteral("QT_QPA_PLATFORM"));
    amb.remove(QStringLiteral("DISPLAY"));
    amb.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(amb);
    p.start(QStringLiteral(MORVANE_BANCADA), {opcao});
    // The child process gets 30 s, and a hang fails here instead of blocking the test run.
    QVERIFY(p.waitForFinished(30000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    // On failure both output streams are shown.
    QVERIFY2(saida.contains(esperado), qPrintable(saida + QString::fromUtf8(p.readAllStandardError())));
}

// DXF entra como importação (o desenho fica sem nome) e sai como cópia: o
// arquivo JSON do desenho continua o mesmo.
void TstBancada::importaEExportaDxf()
{
    QTemporaryDir pasta;
    JanelaBancada j;
    QString erro;
    // Opening a DXF imports it: the drawing is given no file name.
    QVERIFY2(j.abrirDesenho(QStringLiteral(MORVANE_DADOS_TESTE "/hospedeiro/dxf_r2000_ansi1252_todas_as_entidades.dxf"),
                            &erro),
             qPrintable(erro));
    QVERIFY(j.windowTitle().startsWith(QStringLiteral("sem nome — ")));
    // The file yields 4 polylines, with the CIRCLE counted among them.
    QCOMPARE(j.desenho()->polilinhas.size(), size_t(4)); // com o CIRCLE
    auto* painel = j.findChild<QListWidget*>(QStringLiteral("painelCamadas"));
    // A layer stored as off in the DXF starts unchecked in the layer panel.
    QCOMPARE(painel->findItems(QStringLiteral("DESLIGADA"), Qt::MatchExactly).first()->checkState(), Qt::Unchecked);

    const QString json = pasta.filePath(QStringLiteral("importado.json"));
    // Saving as JSON names the drawing after that file.
    QVERIFY2(j.salvarDesenho(json, &erro), qPrintable(erro));
    const QString dxf = pasta.filePath(QStringLiteral("copia.dxf"));
    // Saving as DXF is an export: the title keeps the JSON name, as the next check shows.
    QVERIFY2(j.salvarDesenho(dxf, &erro), qPrintable(erro));
    QVERIFY(j.windowTitle().startsWith(QStringLiteral("importado.json — ")));

    JanelaBancada outra;
    // The exported DXF is reopened in a fresh window; polylines, texts, points and hatches must
    // all come back in the same numbers.
    QVERIFY2(outra.abrirDesenho(dxf, &erro), qPrintable(erro));
    QCOMPARE(outra.desenho()->polilinhas.size(), j.desenho()->polilinhas.size());
    QCOMPARE(outra.desenho()->listaTextos.size(), j.desenho()->listaTextos.size());
    QCOMPARE(outra.desenho()->pontos.size(), j.desenho()->pontos.size());
    QCOMPARE(outra.desenho()->hachuras.size(), j.desenho()->hachuras.size());
}

// O plug-in carregado de verdade acha os arcos do desenho da bancada (a
// extensão com curvas, pelo dynamic_cast através da biblioteca): o Quadro de
// Áreas do exemplo com curvas traz as áreas de verdade, não as das cordas.
void TstBancada::quadroDeAreasDoPluginSomaOsArcos()
{
    JanelaBancada j;
    j.host().semCaixas = true;
    QString erro;
    QVERIFY2(j.carregarPlugin(QStringLiteral(MORVANE_PLUGIN), &erro), qPrintable(erro));
    QVERIFY2(j.abrirDesenho(QString::fromUtf8(kExemploCurvas), &erro), qPrintable(erro));
    QMap<QString, double> areas;
    QMap<QString, double> dasCordas;
    // Each layer's area is summed in two ways: with the arc bulges through Contorno, and from the
    // vertices alone, which gives the chords.
    for (int i = 0; i < j.desenho()->quantidadePolilinhas(); ++i) {
        const Loteamento::Contorno c{j.desenho()->polilinha(i), j.desenho()->bojosDaPolilinha(i)};
        areas[j.desenho()->camadaDaPolilinha(i)] += Loteamento::area(c);
        dasCordas[j.desenho()->camadaDaPolilinha(i)] += Loteamento::area(c.pontos);
    }

    QVERIFY(j.executarLinha(QStringLiteral("QAREAS")));
    QDialog* dialogo = nullptr;
    // The dialog lookup is retried until the plug-in has created it; the assignment inside the
    // wait keeps the pointer.
    QTRY_VERIFY((dialogo = j.findChild<QDialog*>(QStringLiteral("morvaneQuadroDialog"))));
    auto* inserir = dialogo->findChild<QPushButton*>(QStringLiteral("morvaneInserirQuadro"));
    QVERIFY(inserir);
    inserir->click();
    // Inserting adds exactly one table to the drawing.
    QCOMPARE(j.desenho()->tabelas.size(), size_t(1));
    QMap<QString, QString> linhas;
    // Each row is keyed by the first word of its first cell. For example, a row reading "Sistema
    // Viário" is keyed "Sistema", and the value is the second cell.
    for (const QStringList& l : j.desenho()->tabelas.front().linhas)
        linhas[l.value(0).section(QLatin1Char(' '), 0, 0)] = l.value(1);
    const struct {
        const char* linha;
        const char* camada;
    } esperadas[] = {{"Lotes", "LOTES"}, {"Sistema", "SISTEMA VIÁRIO"}, {"Área", "ÁREA VERDE"}};
    for (const auto& e : esperadas) {
        const QString camada = QString::fromUtf8(e.camada);
        // The table must show the arc area formatted as a Brazilian number, for each of the three
        // layers.
        QCOMPARE(linhas.value(QString::fromUtf8(e.linha)), Loteamento::numeroBr(areas.value(camada)));
        // The arc area must also differ from the chord area once formatted, so the check can tell
        // the two results apart.
        QVERIFY(Loteamento::numeroBr(areas.value(camada)) != Loteamento::numeroBr(dasCordas.value(camada)));
    }
}

void TstBancada::pluginRuim_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("motivo");

    // A relative name that is never written resolves inside the temporary folder and does not
    // exist.
    QTest::newRow("arquivo que não existe") << QStringLiteral("nao-existe/libmorvane.so") << QByteArray()
                                            << QStringLiteral("o arquivo não existe.");
    QTest::newRow("não é plug-in") << QStringLiteral("libfalso.so") << QByteArray("isto não é uma biblioteca\n")
                                   << QStringLiteral("não é um plug-in do Qt");
    // Absolute build-time paths to test libraries are used as they stand.
    QTest::newRow("outra interface") << QStringLiteral(MORVANE_PLUGIN_OUTRA_INTERFACE) << QByteArray()
                                     << QStringLiteral("a interface é br.com.outroprograma.Extensao/2, e a bancada "
                                                       "espera br.com.zundacad.ZundaCAD.Module/1.");
    QTest::newRow("interface certa, sem identidade") << QStringLiteral(MORVANE_PLUGIN_SEM_IDENTIDADE) << QByteArray()
                                                     << QStringLiteral("os metadados não dizem o nome do módulo; a "
                                                                       "biblioteca não foi carregada.");
}

void TstBancada::pluginRuim()
{
    QFETCH(QString, caminho);
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, motivo);
    QTemporaryDir pasta;
    // An absolute path is used unchanged, and a relative one is placed in the temporary folder.
    const QString arquivo = QDir::isAbsolutePath(caminho) ? caminho : pasta.filePath(caminho);
    // An empty row content leaves the path unwritten.
    if (!conteudo.isEmpty())
        QVERIFY(gravarArquivo(arquivo, conteudo));

    // Uma biblioteca recusada não roda nada: o construtor estático marcaria.
    const QString marca = pasta.filePath(QStringLiteral("carregado"));
    // The variable gives the test libraries the file to create if any of their code runs at load
    // time.
    qputenv("MORVANE_MARCA_CARREGADO", marca.toLocal8Bit());
    JanelaBancada j;
    j.host().semCaixas = true;
    QString erro;
    QVERIFY(!j.carregarPlugin(arquivo, &erro));
    // The variable is removed right after the attempt so no later test inherits it.
    qunsetenv("MORVANE_MARCA_CARREGADO");
    // A missing marker shows that the refused library ran no code.
    QVERIFY(!QFile::exists(marca));
    // Every refusal starts with the same prefix naming the path, followed by the specific reason.
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível carregar o plug-in %1: ").arg(arquivo)), qPrintable(erro));
    QVERIFY2(erro.contains(motivo), qPrintable(erro));
    QVERIFY(!temMenuDoModulo(j));
    // A janela segue de pé e ainda abre desenhos.
    j.mostrarErro(QStringLiteral("Plug-in"), erro);
    QCOMPARE(j.host().caixas.size(), 1);
    QVERIFY2(j.abrirDesenho(QString::fromUtf8(kExemplo), &erro), qPrintable(erro));
}

// Copiada para outra pasta, a bancada procura o plug-in ali (e nas pastas
// irmãs), nunca no caminho da construção; --modulo relativo vale a partir da
// pasta de trabalho.
void TstBancada::pluginSoDeOndeABancadaEsta()
{
    QTemporaryDir pasta;
    // The executable is copied into bin/ of a temporary folder, away from the build tree.
    const QString bancada = pasta.filePath(QStringLiteral("bin/zunda-bancada"));
    QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QFile::copy(QStringLiteral(MORVANE_BANCADA), bancada));
    const QString nomePlugin = QFileInfo(QStringLiteral(MORVANE_PLUGIN)).fileName();
    // Each run is offscreen and writes a capture to x.png. It returns the exit code and standard
    // error together, whether or not the process finished in time.
    auto rodar = [&](const QStringList& argumentos, const QString& pastaDeTrabalho) {
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(amb);
        p.setWorkingDirectory(pastaDeTrabalho);
        p.start(bancada, argumentos + QStringList{QStringLiteral("--captura"), pasta.filePath(QStringLiteral("x.png"))});
        p.waitForFinished(30000);
        return qMakePair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    // With no --modulo the copy looks for the plug-in next to itself in bin/. It finds none there,
    // exits with 1 and names that path in the error.
    const auto semPlugin = rodar({}, pasta.path());
    QCOMPARE(semPlugin.first, 1);
    QVERIFY2(semPlugin.second.contains(QStringLiteral("Não foi possível carregar o plug-in %1: o arquivo não existe.")
                                           .arg(pasta.filePath(QStringLiteral("bin/")) + nomePlugin)),
             qPrintable(semPlugin.second));

    // Relativo à pasta de trabalho.
    QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("meus")));
    QVERIFY(QFile::copy(QStringLiteral(MORVANE_PLUGIN), pasta.filePath(QStringLiteral("meus/")) + nomePlugin));
    // A relative --modulo is resolved against the working directory, here the temporary folder
    // holding meus/.
    const auto relativo = rodar({QStringLiteral("--modulo"), QStringLiteral("meus/") + nomePlugin}, pasta.path());
    QVERIFY2(relativo.first == 0 && !relativo.second.contains(QStringLiteral("plug-in")), qPrintable(relativo.second));

    // Na pasta de instalação ao lado.
    QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("lib/zundacad/modulos")));
    QVERIFY(QFile::copy(QStringLiteral(MORVANE_PLUGIN), pasta.filePath(QStringLiteral("lib/zundacad/modulos/")) + nomePlugin));
    // The working directory is now elsewhere and no --modulo is given: the plug-in is found in the
    // lib/.../modulos folder beside bin.
    const auto instalado = rodar({}, QDir::tempPath());
    QVERIFY2(instalado.first == 0 && !instalado.second.contains(QStringLiteral("plug-in")), qPrintable(instalado.second));
}

void TstBancada::desenhoRuim_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("motivo");

    // The sample is read once here to build the truncated row.
    const QByteArray exemplo = lerArquivo(QString::fromUtf8(kExemplo));
    // Half the sample's bytes cut the JSON in the middle.
    QTest::newRow("JSON cortado") << QStringLiteral("cortado.json") << exemplo.left(exemplo.size() / 2)
                                  << QStringLiteral("Não é um desenho JSON válido:");
    QTest::newRow("não é JSON") << QStringLiteral("planilha.json") << QByteArray("lote;area\n1;300\n")
                                << QStringLiteral("Não é um desenho JSON válido:");
    QTest::newRow("JSON de outra coisa") << QStringLiteral("config.json") << QByteArray("{\"tema\": \"escuro\"}")
                                         << QStringLiteral("O arquivo é JSON, mas não é um desenho da bancada");
    // The second polyline has an empty point list; the error counts from 1, so array index 1 is
    // reported as "polilinha 2".
    QTest::newRow("polilinha sem pontos")
        << QStringLiteral("vazia.json")
        << QByteArray("{\"formato\": \"zunda-bancada-desenho\", \"versao\": 1, \"polilinhas\": "
                      "[{\"camada\": \"LOTES\", \"pontos\": [[0, 0], [1, 1]]}, {\"camada\": \"LOTES\", \"pontos\": []}]}")
        << QStringLiteral("A polilinha 2 não tem pontos válidos.");
    // The only text has no position and is reported as "texto 1".
    QTest::newRow("texto sem posição")
        << QStringLiteral("texto.json")
        << QByteArray("{\"formato\": \"zunda-bancada-desenho\", \"textos\": [{\"texto\": \"L-01\"}]}")
        << QStringLiteral("O texto 1 não tem posição válida.");
    // The explicit length of 16 keeps the embedded zero bytes, which the C-string constructor
    // would stop at.
    QTest::newRow("não é DXF") << QStringLiteral("foto.dxf") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                               << QStringLiteral("Não é um DXF");
    // The last group code, 10, has no value line after it, so the file ends inside a group.
    QTest::newRow("DXF cortado") << QStringLiteral("cortado.dxf") << QByteArray("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n")
                                 << QStringLiteral("O DXF termina no meio de um grupo");
    QTest::newRow("arquivo que não existe") << QStringLiteral("sumiu.json") << QByteArray()
                                            << QStringLiteral("O arquivo não existe.");
}

void TstBancada::desenhoRuim()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, motivo);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(nome);
    if (!conteudo.isEmpty())
        QVERIFY(gravarArquivo(arquivo, conteudo));

    JanelaBancada j;
    QString erro;
    // A drawing is already loaded, so the test can check that a failed open leaves it as it was.
    QVERIFY2(carregarTudo(j, &erro), qPrintable(erro));
    const size_t polilinhas = j.desenho()->polilinhas.size();
    const QString titulo = j.windowTitle();

    QVERIFY(!j.abrirDesenho(arquivo, &erro));
    // The error is "Não foi possível abrir", then the bare file name, then the reason.
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível abrir %1: %2").arg(nome, motivo)), qPrintable(erro));
    // O desenho aberto fica como estava.
    QCOMPARE(j.desenho()->polilinhas.size(), polilinhas);
    QCOMPARE(j.windowTitle(), titulo);
}

// Disco cheio no meio da gravação: o arquivo antigo continua inteiro.
void TstBancada::gravacaoQueFalhaNaoDestroiOArquivo()
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("loteamento.json"));
    // The old file is small and valid, and the new save will exceed the limit set below.
    const QByteArray antigo("{\"formato\": \"zunda-bancada-desenho\", \"versao\": 1}\n");
    QVERIFY(gravarArquivo(caminho, antigo));

    JanelaBancada j;
    QString erro;
    QVERIFY2(carregarTudo(j, &erro), qPrintable(erro));

    // RLIMIT_FSIZE at 4096 bytes makes any write beyond that size fail with EFBIG. SIGXFSZ is
    // ignored first, because its default action would kill the test process.
    rlimit limite{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limite), 0);
    // The original limit is kept so it can be restored.
    const rlimit original = limite;
    auto sinalAntigo = std::signal(SIGXFSZ, SIG_IGN);
    limite.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const bool salvou = j.salvarDesenho(caminho, &erro);
    // Limit and signal are restored right after the save, before any check could return early and
    // leave them in force.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, sinalAntigo);

    QVERIFY(!salvou);
    QCOMPARE(erro, QStringLiteral("Não foi possível salvar loteamento.json: o arquivo passaria do tamanho máximo que o "
                                  "sistema permite."));
    QCOMPARE(lerArquivo(caminho), antigo);
    // Hidden files are listed too, so a leftover temporary file from the failed save would show up
    // here.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("loteamento.json")});

    // A missing folder fails before any write, and the error names that folder.
    QVERIFY(!j.salvarDesenho(pasta.filePath(QStringLiteral("nao/existe/x.dxf")), &erro));
    QCOMPARE(erro, QStringLiteral("Não foi possível salvar x.dxf: a pasta %1/nao/existe não existe.").arg(pasta.path()));
}

// O nome com o byte E9 sozinho, em bytes na linha de comando (o shell o
// escreve): a bancada abre o desenho e SALVAR grava nesse mesmo nome.
void TstBancada::nomeQueNaoEUtf8PelaLinhaDeComando()
{
    QTemporaryDir pasta;
    // The name is built from raw bytes: the encoded folder path plus a lone E9 byte, which is not
    // valid UTF-8.
    const QByteArray nome = QFile::encodeName(pasta.path()) + "/lote\xE9.json";
    // Compacto: o que a bancada salva é outro texto, com os mesmos dados.
    const QByteArray compacto = QJsonDocument::fromJson(lerArquivo(QString::fromUtf8(kExemplo))).toJson(QJsonDocument::Compact);
    // BytesDoDisco writes by byte name, without going through QString.
    QVERIFY(BytesDoDisco::gravar(nome, compacto));
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(amb);
    // The shell gets the executable, folder and plug-in as $0, $1 and $2. printf expands the octal
    // escape into the raw byte, so the name reaches the program as bytes, just as a shell would
    // pass it.
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("exec \"$0\" \"$(printf '%s/lote\\351.json' \"$1\")\" --modulo \"$2\" --comando SALVAR "
                            "--captura \"$1/x.png\""),
             QStringLiteral(MORVANE_BANCADA), pasta.path(), QStringLiteral(MORVANE_PLUGIN)});
    QVERIFY(p.waitForFinished(30000));
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    // Success means exit code 0 and no "could not" messages on standard error.
    QVERIFY2(p.exitCode() == 0 && !erros.contains(QStringLiteral("Não foi possível")), qPrintable(erros));
    const QByteArray salvo = BytesDoDisco::ler(nome);
    // The saved file is not the compact text, which shows SALVAR really wrote.
    QVERIFY(salvo != compacto);
    // Parsed again, both texts hold the same data.
    QCOMPARE(QJsonDocument::fromJson(salvo), QJsonDocument::fromJson(compacto));
    // Nenhum outro nome: só o desenho e a captura.
    QCOMPARE(nomesEm(pasta.path()), (QList<QByteArray>{"lote\xE9.json", "x.png"}));
    ::unlink(nome.constData());
}

// O seletor do Qt devolve o nome com U+FFFD no lugar do byte: a janela abre o
// arquivo de verdade, mostra o nome como o Qt o mostra, e Ctrl+S grava nele.
void TstBancada::nomeQueNaoEUtf8PeloSeletor()
{
    QTemporaryDir pasta;
    // The folder and file name are built the same way as in the command-line test.
    const QByteArray nome = QFile::encodeName(pasta.path()) + "/lote\xE9.json";
    QVERIFY(BytesDoDisco::gravar(nome, lerArquivo(QString::fromUtf8(kExemplo))));
    JanelaBancada j;
    j.host().semCaixas = true;
    // decodeName turns the E9 byte into a replacement character; this path is queued as the answer
    // to the file request made by ABRIR.
    j.host().respostasArquivo.push_back(QFile::decodeName(nome));
    QVERIFY(j.executarLinha(QStringLiteral("ABRIR")));
    // No box was recorded, so opening the file under the replaced name raised no error.
    QVERIFY2(j.host().caixas.isEmpty(), qPrintable(j.host().caixas.join(u'|')));
    QVERIFY(!j.desenho()->polilinhas.empty());
    // The title shows the name with U+FFFD, as Qt decodes it.
    QVERIFY(j.windowTitle().startsWith(QStringLiteral("lote\uFFFD.json — ")));
    j.desenho()->gravarDadosModulo(QStringLiteral("reurbPecas"), {{QStringLiteral("listagem"), true}});
    j.show();
    j.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j));
    // Ctrl+S saves to the file that was opened.
    QTest::keyClick(j.linhaDeComando(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(j.host().caixas.isEmpty(), qPrintable(j.host().caixas.join(u'|')));
    QVERIFY(!j.modificado());
    QVERIFY(BytesDoDisco::ler(nome).contains("\"listagem\": true"));
    // Only the original byte name exists afterwards, so the save did not create a second file
    // under the decoded name.
    QCOMPARE(nomesEm(pasta.path()), QList<QByteArray>{"lote\xE9.json"});
    ::unlink(nome.constData());
}

void TstBancada::capturaSemTelaComErroNaSaidaDeErro()
{
    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("bancada.png"));
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(amb);
    // The plug-in path points at a file that is never created.
    p.start(QStringLiteral(MORVANE_BANCADA),
            {QString::fromUtf8(kExemplo), QStringLiteral("--modulo"), pasta.filePath(QStringLiteral("sumiu.so")),
             QStringLiteral("--captura"), png});
    QVERIFY(p.waitForFinished(30000));
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    // A missing plug-in ends the run with exit code 1.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(erros.contains(QStringLiteral("Não foi possível carregar o plug-in")), qPrintable(erros));
    // O desenho abre mesmo sem o módulo, e a imagem sai.
    QImage imagem(png);
    QVERIFY(!imagem.isNull());
    // The capture still comes out at full window size, larger than 600×400, because the drawing
    // opens without the module.
    QVERIFY(imagem.width() > 600 && imagem.height() > 400);
}

void TstBancada::caixasDoQtEmPortugues()
{
    // Translators for Qt's own texts are installed on the running application; true means they
    // were found and installed.
    QVERIFY(HostBancada::traduzirCaixasDoQt(*QCoreApplication::instance()));
    QDialogButtonBox botoes(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // Ampersands are removed because the mnemonic may sit on any letter of the translated text.
    QCOMPARE(botoes.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    QCOMPARE(botoes.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
}

// QTEST_MAIN creates the widget application the windows need and runs every private slot, each
// data row in turn.
QTEST_MAIN(TstBancada)
#include "tst_bancada.moc"
