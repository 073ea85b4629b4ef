// Memoriais dos Lotes de ponta a ponta: o loteamento UTM de teste aberto no
// hospedeiro gravador, a camada e a seleção trocadas, o formulário editado
// olhando a prévia, e o Word e o Excel relidos por python-docx e openpyxl.
#include "cena.h"
#include "comum/configuracaoisolada.h"
#include "comum/consumidores.h"
#include "ferramentas/memoriais.h"
#include "ferramentas/ferramentas.h"
#include "memorial/loteesquina.h"
#include "module/configuracoes.h"
#include "module/projeto.h"
#include "module/plugintema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QProcess>
#include <QRandomGenerator>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Expected title of every message box the tool raises; the tests for no drawing, no closed polygon
// and a failed save compare the box title against it, so a change of wording there must be made
// here too.
QString tituloFerramenta() { return QStringLiteral("Memoriais dos Lotes"); }

// O texto corrido do lote 01 da quadra C do desenho de teste, escrito à mão.
QString textoLote01C() { return QStringLiteral(
    "LOTE 01 — QUADRA C\n\nUm terreno urbano, sem benfeitorias, constituído pelo lote 01 da quadra C do Loteamento "
    "Jardim das Flores, no município de Itapeva/SP, com as seguintes medidas e confrontações: mede 20,00 m de frente "
    "para a Avenida Brasil; 25,00 m do lado direito de quem da rua olha para o imóvel, confrontando com o lote 02; "
    "20,00 m nos fundos, confrontando com a Área Verde; e 25,00 m do lado esquerdo, confrontando com a Rua Ipê; "
    "encerrando a área de 500,00 m² e o perímetro de 90,00 m."); }

// Located through QFINDTESTDATA relative to this source, so the JSON must stay at that relative
// path. carregar reads it. With the default layer, every test that opens it expects 11 items, two
// of them unnumbered lots.
QString desenhoUtm() { return QFINDTESTDATA("../data/memorial_loteamento_utm.json"); }

// Widget handles filled by abrir from the open dialog. They are QPointer so a handle turns null
// once the dialog deletes itself on close; tests rely on that through janela.isNull() to prove the
// dialog closed.
struct Dialogo {
    QPointer<QDialog> janela;
    QPointer<QComboBox> camada;
    // Option checkboxes: restrict to the drawing's selection, add the coordinate table to each
    // memorial, and also write the spreadsheet. Both output options start checked when no settings
    // are stored.
    QPointer<QCheckBox> soSelecionados, tabela, excel;
    QPointer<QLabel> resumo;
    QPointer<QListWidget> lista;
    QPointer<QPlainTextEdit> previa;
    // Free-text form fields. padrao is the fallback neighbour name used when nothing lies across a
    // side; it defaults to "terceiros", and blank input falls back to that as well.
    QPointer<QLineEdit> loteamento, municipio, cidadeData, responsavel, padrao;
    QPointer<QLineEdit> titulo, conselho, art, proprietario, documento, matricula, cartorio, designacao, comMatricula;
    // zona keeps a prompt at index 0 and the zones after it, with the zone code as item data.
    // confrontante lists each side of the current lot as "side — neighbour", in the order front,
    // right, back, left.
    QPointer<QComboBox> zona, condicao, confrontante;
    QPointer<QCheckBox> geograficas, porVertices;
    QPointer<QLabel> avisoZona;
    // gerar starts the save; fechar is not found by object name but taken from the dialog's button
    // box, as its Cancel-role button.
    QPointer<QPushButton> gerar, fechar;

    // Snapshot of every list row in display order, each shaped "TITLE · area m²", so tests can
    // compare the whole list at once.
    QStringList itens() const
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t << lista->item(i)->text();
        return t;
    }
    // A linha da lista com esse título.
    int linha(const QString& titulo) const
    {
        // Matches the title followed by the " · " separator, so only the title part of a row
        // counts and a title that is merely a prefix of a longer title does not match; -1 when no
        // row has it.
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().startsWith(titulo + QStringLiteral(" · ")))
                return i;
        return -1;
    }
};

// Runs the tool on the scene's host and takes the last dialog the host recorded. It returns false
// when that is not the memorials dialog or when any expected widget is missing. On success erro is
// set to an empty string.
bool abrir(Cena& c, Dialogo& d, QString* erro)
{
    morvaneMemoriais(&c.host);
    d.janela = c.host.ultimoDialogo();
    // Guards against the tool having shown a message box instead of the dialog, or a different
    // dialog, before any widget lookup dereferences janela.
    if (!d.janela || d.janela->objectName() != QLatin1String("morvaneMemoriaisDialog")) {
        *erro = QStringLiteral("o diálogo não abriu");
        return false;
    }
    // Every lookup that fails adds a name here, so one failed call reports all the missing widgets
    // together instead of stopping at the first.
    QStringList faltam;
    QDialog* j = d.janela;
    achar(j, "morvaneCamadaLotes", d.camada, faltam);
    achar(j, "morvaneSoSelecionados", d.soSelecionados, faltam);
    achar(j, "morvaneTabelaCoord", d.tabela, faltam);
    achar(j, "morvaneExcel", d.excel, faltam);
    achar(j, "morvaneMemResumo", d.resumo, faltam);
    achar(j, "morvaneListaLotes", d.lista, faltam);
    achar(j, "morvanePreviaMemorial", d.previa, faltam);
    achar(j, "morvaneTituloProfissional", d.titulo, faltam);
    achar(j, "morvaneConselho", d.conselho, faltam);
    achar(j, "morvaneArt", d.art, faltam);
    achar(j, "morvaneProprietario", d.proprietario, faltam);
    achar(j, "morvaneDocumentoProprietario", d.documento, faltam);
    achar(j, "morvaneMatricula", d.matricula, faltam);
    achar(j, "morvaneCartorio", d.cartorio, faltam);
    achar(j, "morvaneDesignacaoCadastral", d.designacao, faltam);
    achar(j, "morvaneConfrontanteMatricula", d.comMatricula, faltam);
    achar(j, "morvaneZonaUtm", d.zona, faltam);
    achar(j, "morvaneZonaAviso", d.avisoZona, faltam);
    achar(j, "morvaneCondicao", d.condicao, faltam);
    achar(j, "morvaneConfrontante", d.confrontante, faltam);
    achar(j, "morvaneGeograficas", d.geograficas, faltam);
    achar(j, "morvaneVerticePorVertice", d.porVertices, faltam);
    achar(j, "morvaneLoteamento", d.loteamento, faltam);
    achar(j, "morvaneMunicipio", d.municipio, faltam);
    achar(j, "morvaneCidadeData", d.cidadeData, faltam);
    achar(j, "morvaneResponsavel", d.responsavel, faltam);
    achar(j, "morvanePadrao", d.padrao, faltam);
    achar(j, "morvaneGerarMemoriais", d.gerar, faltam);
    // The close button has no object name of its own. It is taken from the first QDialogButtonBox
    // child, by role, which is why the test expects its text to be "Fechar".
    if (auto* botoes = j->findChild<QDialogButtonBox*>())
        d.fechar = botoes->button(QDialogButtonBox::Cancel);
    if (!d.fechar)
        faltam << QStringLiteral("Fechar");
    *erro = faltam.join(QStringLiteral(", "));
    return faltam.isEmpty();
}

QPointF ponto(const QJsonValue& v) { return {v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble()}; }

// O desenho de teste (camadas, polilinhas e textos) no desenho em memória.
bool carregar(const QString& caminho, DesenhoMemoria& d, QString* erro)
{
    // Open failure reports the path plus Qt's error string and leaves the drawing untouched.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = caminho + QStringLiteral(": ") + f.errorString();
        return false;
    }
    // Malformed JSON yields an empty object, so every loop below runs zero times and the
    // empty-polyline check at the end reports it.
    const QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
    for (const QJsonValue& v : raiz.value("camadas").toArray()) {
        const QJsonObject o = v.toObject();
        // Layer visibility defaults to true when the key is absent; the colour string goes
        // straight to QColor.
        d.listaCamadas.push_back({o.value("nome").toString(), QColor(o.value("cor").toString()),
                                  o.value("visivel").toBool(true)});
    }
    for (const QJsonValue& v : raiz.value("polilinhas").toArray()) {
        const QJsonObject o = v.toObject();
        ZundaPolilinha pl;
        pl.camada = o.value("camada").toString();
        // A polyline is open unless the JSON says otherwise, which is how the open hydrography
        // line stays out of the layer list.
        pl.fechada = o.value("fechada").toBool();
        for (const QJsonValue& p : o.value("pontos").toArray())
            pl.pontos.push_back(ponto(p));
        d.polilinhas.push_back(pl);
    }
    for (const QJsonValue& v : raiz.value("textos").toArray()) {
        const QJsonObject o = v.toObject();
        // Each text keeps its own layer from the JSON; position is read the same way as polyline
        // points.
        d.adicionarTexto(o.value("texto").toString(), ponto(o.value("posicao")), o.value("camada").toString());
    }
    *erro = d.polilinhas.empty() ? QStringLiteral("desenho vazio") : QString();
    return erro->isEmpty();
}

// O exemplo das duas casas: lotes 1 e 2 da quadra A, a rua embaixo e o nome dela.
void duasCasas(DesenhoMemoria& d, const QString& camadaRua = QStringLiteral("SISTEMA VIARIO"), bool comNome = true)
{
    // Two 10 × 20 lots side by side, sharing the side at x = 10, so each encloses 200,00 m² and
    // each is the other's side neighbour.
    d.adicionarPoligono(retangulo(0, 0, 10, 20), QStringLiteral("LOTES"));
    d.adicionarPoligono(retangulo(10, 0, 20, 20), QStringLiteral("LOTES"));
    // The street band spans x from -50 to 60 and y from -10 to 0, so it runs under the bottom edge
    // of both lots; that 10 m side becomes each lot's front.
    d.adicionarPoligono(retangulo(-50, -10, 60, 0), camadaRua);
    d.adicionarTexto(QStringLiteral("Lote 1 Quadra A"), QPointF(5, 10));
    d.adicionarTexto(QStringLiteral("Lote 2 Quadra A"), QPointF(15, 10));
    // The street name sits inside the band at y = -5. Callers pass false to leave the street
    // unnamed, so that how it is treated depends only on its layer.
    if (comNome)
        d.adicionarTexto(QStringLiteral("Rua das Flores"), QPointF(5, -5));
}

// Replaces the field's content with key events instead of setText, so the dialog sees the same
// input a person typing would produce; an empty texto just clears the field.
void digitar(QLineEdit* campo, const QString& texto)
{
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, texto);
}

// Today's date as day, Portuguese month name and year, the form the dialog puts in the
// place-and-date field, optionally after the municipality and a comma.
QString hoje() { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QDate::currentDate(), "dd 'de' MMMM 'de' yyyy"); }

// Rebuilds the coloured span the summary uses for warnings, with the colour taken from the theme,
// so expected summary HTML can be compared exactly.
QString alerta(const QString& texto)
{
    return QStringLiteral("<span style='color:") + PluginTema::alerta() + QStringLiteral("'>") + texto
           + QStringLiteral("</span>");
}

// O que python-docx ou openpyxl enxergam no arquivo, uma linha por bloco ou célula.
QStringList lerDeVolta(const QString& caminho, QString* erro)
{
    // Runs the Python interpreter named by MORVANE_PYTHON on the reader script found next to the
    // test data, passing the .docx or .xlsx path.
    QProcess p;
    p.start(QStringLiteral(MORVANE_PYTHON), {QFINDTESTDATA("../memorial/ler_documento.py"), caminho});
    // Waits up to 120000 ms. A timeout, a crash or a non-zero exit returns an empty list with
    // stderr as the error, so callers treat an empty result as failure.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *erro = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QStringList linhas;
    // Expects a JSON object with a "linhas" array on stdout; any non-string entry becomes an empty
    // string instead of failing.
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).object().value("linhas").toArray())
        linhas << v.toString();
    return linhas;
}

// Linhas lidas cujo texto (depois de ": ") é exatamente `texto`.
int comTexto(const QStringList& linhas, const QString& texto)
{
    // A line counts when it ends with ": " followed by texto. For example "A1 s N General: Quadra"
    // counts for "Quadra". Because the match is a suffix, a longer cell that merely ends with the
    // same words also counts.
    int n = 0;
    for (const QString& l : linhas)
        if (l.endsWith(QStringLiteral(": ") + texto))
            ++n;
    return n;
}

// As duas casas em coordenadas UTM de verdade (zona 23S), para a latitude e a longitude.
void duasCasasUtm(DesenhoMemoria& d)
{
    // The same geometry as duasCasas, shifted by this offset, so areas and side lengths stay
    // identical while the coordinates land in a real zone.
    const QPointF o(712000, 7395000);
    // Takes the points by value and shifts each one, so retangulo's result is never changed in
    // place.
    auto em = [&o](std::vector<QPointF> pontos) {
        for (QPointF& p : pontos)
            p += o;
        return pontos;
    };
    d.adicionarPoligono(em(retangulo(0, 0, 10, 20)), QStringLiteral("LOTES"));
    d.adicionarPoligono(em(retangulo(10, 0, 20, 20)), QStringLiteral("LOTES"));
    d.adicionarPoligono(em(retangulo(-50, -10, 60, 0)), QStringLiteral("SISTEMA VIARIO"));
    d.adicionarTexto(QStringLiteral("Lote 1 Quadra A"), o + QPointF(5, 10));
    d.adicionarTexto(QStringLiteral("Lote 2 Quadra A"), o + QPointF(15, 10));
    d.adicionarTexto(QStringLiteral("Rua das Flores"), o + QPointF(5, -5));
}

} // namespace

// Qt Test runs each private slot as a test function; the _data slots feed rows to the slot of the
// same name without that suffix.
class TstMemoriais : public QObject {
    Q_OBJECT

private slots:
    void nomesDeArquivo_data();
    void nomesDeArquivo();
    void areaDaCategoria_data();
    void areaDaCategoria();
    void areasComNome_data();
    void areasComNome();
    // Qt Test calls init before every test function. Clearing the settings there keeps a layer or
    // form value saved by one test from seeding the next dialog.
    void init() { TesteComum::limparConfiguracoes(); }

    void semDesenho();
    void semPoligonoFechado();
    void abreNoDesenhoUtm();
    void formularioEPrevia();
    void trocarCamada();
    void soOsSelecionados();
    void camadaLembrada_data();
    void camadaLembrada();
    void camadaQueNaoEDeLotes_data();
    void camadaQueNaoEDeLotes();
    void quadrasEGlebaDesenhadas_data();
    void quadrasEGlebaDesenhadas();
    void rotulos_data();
    void rotulos();
    void rotulosIgualAoLiteral_data();
    void rotulosIgualAoLiteral();
    void confrontantePadrao();
    void resumoDosNomesDeRua_data();
    void resumoDosNomesDeRua();
    void categoriaDoQuadroDeAreas_data();
    void categoriaDoQuadroDeAreas();
    void gerarWordEExcel();
    void semTabelaNemExcel();
    void lembradoAoAbrir();
    void nomeSugerido_data();
    void nomeSugerido();
    void caminhos_data();
    void caminhos();
    void seletorCancelado();
    void wordNaoGravado();
    void excelNaoGravado();
    void curvasNoDesenho_data();
    void curvasNoDesenho();
    void conferenciaNoResumo_data();
    void conferenciaNoResumo();
    void loteForaDaRegraNaConferencia();
    void conferenciaSemDivergencia();
    void rotuloEntreACordaEOArco();
    void registroNoDesenho();
    void localizacaoNaPrevia();
    void verticePorVerticeNaPrevia();
    void cancelarAGravacaoNaoGravaNada();
    void cancelarAPlanilhaGuardaOWord();
    void cancelarOCalculoDeixaAListaVazia();
};

void TstMemoriais::semDesenho()
{
    // A bare host with no scene behind it: the tool must stop with one warning and create no
    // dialog.
    HostGravador host;
    morvaneMemoriais(&host);
    QCOMPARE(host.caixas.size(), 1);
    QCOMPARE(host.caixas[0].tipo, CaixaGravada::Aviso);
    // The warning is raised without a parent widget, unlike the save failure in wordNaoGravado,
    // which is parented to the dialog.
    QVERIFY(!host.caixas[0].tinhaPai);
    QCOMPARE(host.caixas[0].titulo, tituloFerramenta());
    QCOMPARE(host.caixas[0].texto, QStringLiteral("Abra um desenho primeiro."));
    QVERIFY(host.dialogos.isEmpty());
}

void TstMemoriais::semPoligonoFechado()
{
    Cena c;
    // Triângulo sem o primeiro vértice repetido e uma linha aberta: nada fechado.
    ZundaPolilinha triangulo;
    // Three vertices with no repeated first point and fechada false. Neither this nor the copy
    // below qualifies as closed, so the tool stops before building a dialog.
    triangulo.pontos = {{0, 0}, {10, 0}, {0, 10}};
    triangulo.camada = QStringLiteral("LOTES");
    triangulo.fechada = false;
    c.desenho.polilinhas.push_back(triangulo);
    // The copy keeps the LOTES layer and fechada false; only the points change, to a rectangle.
    ZundaPolilinha aberta = triangulo;
    aberta.pontos = retangulo(0, 0, 10, 10);
    c.desenho.polilinhas.push_back(aberta);
    morvaneMemoriais(&c.host);
    QCOMPARE(c.host.caixas.size(), 1);
    // An information box, not a warning: the drawing exists but has nothing the tool can describe.
    QCOMPARE(c.host.caixas[0].tipo, CaixaGravada::Informacao);
    QVERIFY(!c.host.caixas[0].tinhaPai);
    QCOMPARE(c.host.caixas[0].titulo, tituloFerramenta());
    QCOMPARE(c.host.caixas[0].texto,
             QStringLiteral("Não há polígonos fechados no desenho.\n\nUse Dividir Quadra em Lotes (menu Loteamento & "
                            "Reurb) ou desenhe os lotes como polilinhas fechadas."));
    QVERIFY(c.host.dialogos.isEmpty());
}

void TstMemoriais::abreNoDesenhoUtm()
{
    Cena c;
    QString erro;
    QVERIFY2(carregar(desenhoUtm(), c.desenho, &erro), qPrintable(erro));
    Dialogo d;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));

    QCOMPARE(d.janela->windowTitle(), QStringLiteral("Memoriais dos Lotes — Loteamento & Reurb"));
    QCOMPARE(d.janela->parentWidget(), c.host.janelaPrincipal());
    QVERIFY(d.janela->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(d.janela->minimumWidth(), 720);
    QCOMPARE(d.lista->minimumWidth(), 220);
    QVERIFY(d.previa->isReadOnly());
    QCOMPARE(d.previa->minimumHeight(), 220);
    QCOMPARE(d.soSelecionados->text(), QStringLiteral("Só os selecionados"));
    QVERIFY(!d.soSelecionados->isChecked());
    QVERIFY(!d.soSelecionados->isEnabled());
    QCOMPARE(d.loteamento->placeholderText(), QStringLiteral("ex.: Loteamento Jardim das Flores"));
    QCOMPARE(d.municipio->placeholderText(), QStringLiteral("ex.: Itapeva/SP"));
    QCOMPARE(d.titulo->placeholderText(), QStringLiteral("ex.: Engenheiro Agrimensor"));
    QCOMPARE(d.conselho->placeholderText(), QStringLiteral("ex.: CREA-SP 000000"));
    // Sem zona escolhida o formulário pede por ela e não oferece as geográficas.
    QCOMPARE(d.zona->currentIndex(), 0);
    QCOMPARE(d.zona->currentText(), QStringLiteral("Escolha a zona UTM do desenho…"));
    // Fourteen entries: the prompt at index 0 and thirteen zones after it, with zone 23S at index
    // 6.
    QCOMPARE(d.zona->count(), 14);
    QCOMPARE(d.zona->itemText(6), QStringLiteral("SIRGAS 2000 / UTM zona 23S"));
    QVERIFY(!d.avisoZona->isHidden());
    QVERIFY(!d.geograficas->isEnabled());
    QCOMPARE(d.condicao->currentText(), QStringLiteral("sem benfeitorias"));
    QCOMPARE(d.condicao->itemText(1), QStringLiteral("com benfeitorias"));
    QCOMPARE(d.padrao->text(), QStringLiteral("terceiros"));
    QCOMPARE(d.padrao->toolTip(),
             QStringLiteral("Usado quando do outro lado da divisa não há lote, rua nem área desenhada"));
    QCOMPARE(d.tabela->text(), QStringLiteral("Tabela de coordenadas, azimutes e distâncias em cada memorial"));
    QCOMPARE(d.excel->text(), QStringLiteral("Gerar também a planilha Excel com todos os lotes"));
    QVERIFY(d.tabela->isChecked());
    QVERIFY(d.excel->isChecked());
    QCOMPARE(d.gerar->text(), QStringLiteral("Gerar memoriais (Word)..."));
    QCOMPARE(d.fechar->text(), QStringLiteral("Fechar"));
    QCOMPARE(d.cidadeData->text(), hoje());

    // As camadas com polígono fechado (a hidrografia é uma linha aberta), em ordem.
    QStringList camadas;
    // Collects the layer combo's entries to check both which layers appear and in what order.
    for (int i = 0; i < d.camada->count(); ++i)
        camadas << d.camada->itemText(i);
    QStringList esperadas = {"APP", "GLEBA", "LOTES", "SISTEMA VIÁRIO", "ÁREA INSTITUCIONAL", "ÁREA VERDE"};
    // The set comparison ignores order; the loop after it checks order with a strict less-than, so
    // a duplicated layer name would also fail.
    QCOMPARE(QSet<QString>(camadas.begin(), camadas.end()), QSet<QString>(esperadas.begin(), esperadas.end()));
    for (int i = 1; i < camadas.size(); ++i)
        QVERIFY(QString::localeAwareCompare(camadas[i - 1], camadas[i]) < 0);
    // With no stored choice, LOTES is preselected among the six layers.
    QCOMPARE(d.camada->currentText(), QStringLiteral("LOTES"));

    // The whole summary in order: lot count and street names, the unnumbered-lot warning, the
    // conformity header in alert colour, then one "· " line for each divergence, each giving the
    // first vertex of the unnumbered polygon.
    QCOMPARE(d.resumo->text(),
             QStringLiteral("<b>11 lote(s)</b> · nomes de rua achados no desenho: Avenida Brasil, Rua das Flores, Rua "
                            "Sete, Rua Ipê, Rua Dez<br>")
                 + alerta(QStringLiteral("2 lote(s) sem número dentro (ficam como \"lote sem número\")."))
                 + QStringLiteral("<br>") + alerta(QStringLiteral("Conferência: 2 divergência(s) (Rótulo: 2)"))
                 + QStringLiteral("<br>· LOTE SEM NÚMERO: nenhum rótulo de lote legível dentro do polígono (V1 em E "
                                  "332.508,907, N 7.394.155,688)<br>· LOTE SEM NÚMERO: nenhum rótulo de lote legível "
                                  "dentro do polígono (V1 em E 332.543,241, N 7.394.166,513)"));
    QCOMPARE(d.lista->count(), 11);
    // In this drawing the two unnumbered polygons head the list, and the numbered lots follow
    // them.
    QVERIFY(d.itens()[0].startsWith(QStringLiteral("LOTE SEM NÚMERO · ")));
    QVERIFY(d.itens()[1].startsWith(QStringLiteral("LOTE SEM NÚMERO · ")));
    QCOMPARE(d.itens()[2], QStringLiteral("LOTE 01 — QUADRA A · 480,00 m²"));
    QCOMPARE(d.itens()[9], QStringLiteral("LOTE 01 — QUADRA C · 500,00 m²"));
    QVERIFY(d.gerar->isEnabled());
    // The first row is current on opening, so the preview shows the first unnumbered lot with the
    // neutral wording.
    QCOMPARE(d.lista->currentRow(), 0);
    QVERIFY(d.previa->toPlainText().startsWith(QStringLiteral("LOTE SEM NÚMERO\n\nUm terreno urbano, sem benfeitorias, "
                                                              "constituído pelo lote sem número, com as seguintes")));
    // Opening alone writes no file and stores no setting; settings are stored only when
    // generating.
    QVERIFY(c.host.arquivos.isEmpty());
    QVERIFY(morvaneSettings().allKeys().isEmpty());
}

void TstMemoriais::formularioEPrevia()
{
    Cena c;
    QString erro;
    QVERIFY2(carregar(desenhoUtm(), c.desenho, &erro), qPrintable(erro));
    Dialogo d;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // Picks the row by title instead of a fixed index, so changes in list order elsewhere don't
    // break this test.
    d.lista->setCurrentRow(d.linha(QStringLiteral("LOTE 01 — QUADRA C")));
    // Before a subdivision name is typed, the sentence runs straight from the block to "com as
    // seguintes", with no subdivision or municipality clause.
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("constituído pelo lote 01 da quadra C, com as seguintes")));

    // Um "Local e data" escrito à mão cede ao município digitado depois.
    digitar(d.cidadeData, QStringLiteral("Feito a mao"));
    digitar(d.loteamento, QStringLiteral("Loteamento Jardim das Flores"));
    // The surrounding spaces are trimmed: the place-and-date field becomes the bare municipality,
    // a comma and today's date, replacing the hand-typed text.
    digitar(d.municipio, QStringLiteral("  Itapeva/SP "));
    QCOMPARE(d.cidadeData->text(), QStringLiteral("Itapeva/SP, ") + hoje());
    // The full preview must equal the hand-written reference, so the subdivision, municipality,
    // sides, neighbours, area and perimeter are all checked at once.
    QCOMPARE(d.previa->toPlainText(), textoLote01C());

    // Tabela e responsável não mudam o texto corrido.
    d.tabela->click();
    digitar(d.responsavel, QStringLiteral("Fulana de Tal"));
    QCOMPARE(d.previa->toPlainText(), textoLote01C());
    // Apagar o município deixa só a data.
    digitar(d.municipio, QString());
    QCOMPARE(d.cidadeData->text(), hoje());
    // With the municipality cleared, its clause disappears from the preview and the subdivision
    // name stays.
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("do Loteamento Jardim das Flores, com as seguintes")));
}

void TstMemoriais::trocarCamada()
{
    Cena c;
    QString erro;
    QVERIFY2(carregar(desenhoUtm(), c.desenho, &erro), qPrintable(erro));
    Dialogo d;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // Selects the last row first, so the test also checks that the current row falls back to 0
    // when the new layer has fewer items.
    d.lista->setCurrentRow(10);
    // A área verde não é lote: vai pelo texto dela, sem aviso de "sem número".
    d.camada->setCurrentText(QStringLiteral("ÁREA VERDE"));
    QCOMPARE(d.lista->count(), 1);
    QCOMPARE(d.lista->currentRow(), 0);
    // The area on the green-area layer counts as the only item, and no unnumbered warning appears
    // for it.
    QVERIFY(d.resumo->text().startsWith(QStringLiteral("<b>1 lote(s)</b> · nomes de rua achados no desenho: ")));
    QVERIFY(!d.resumo->text().contains(QStringLiteral("sem número")));
    QVERIFY(d.previa->toPlainText().startsWith(
        QStringLiteral("ÁREA VERDE\n\nUma área pública destinada a área verde, denominada ÁREA VERDE, com a seguinte "
                       "descrição: Inicia-se no vértice V1, ")));
    // Switching back rebuilds the full list of 11 items from the drawing.
    d.camada->setCurrentText(QStringLiteral("LOTES"));
    QCOMPARE(d.lista->count(), 11);
}

void TstMemoriais::soOsSelecionados()
{
    Cena c;
    QString erro;
    QVERIFY2(carregar(desenhoUtm(), c.desenho, &erro), qPrintable(erro));
    // Lotes 01 e 02 da quadra C (polilinhas 10 e 11) e a gleba.
    c.desenho.selecionados = {0, 10, 11};
    Dialogo d;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // The checkbox is enabled because the drawing has a selection; with none, abreNoDesenhoUtm
    // finds it disabled.
    QVERIFY(d.soSelecionados->isEnabled());
    // The checkbox starts unchecked, so the list still holds every polygon of the layer.
    QCOMPARE(d.lista->count(), 11);
    // Os vizinhos fora da seleção continuam nas confrontações.
    QStringList previasDeTodos;
    // Keeps the two previews computed with every lot loaded, to prove below that restricting the
    // list doesn't change any neighbour.
    for (const char* titulo : {"LOTE 01 — QUADRA C", "LOTE 02 — QUADRA C"}) {
        d.lista->setCurrentRow(d.linha(QString::fromUtf8(titulo)));
        previasDeTodos << d.previa->toPlainText();
    }
    d.soSelecionados->click();
    // The gleba index is in the selection but sits on another layer, so only the two block C lots
    // remain.
    QCOMPARE(d.itens(), (QStringList{"LOTE 01 — QUADRA C · 500,00 m²", "LOTE 02 — QUADRA C · 500,00 m²"}));
    for (int i = 0; i < 2; ++i) {
        d.lista->setCurrentRow(i);
        QCOMPARE(d.previa->toPlainText(), previasDeTodos[i]);
    }

    // Só o C01: o lado direito ainda confronta com o lote 02, não com terceiros.
    c.desenho.selecionados = {10};
    // The selection is changed after the dialog opened; unchecking and checking again makes the
    // dialog re-read the new set.
    d.soSelecionados->click();
    d.soSelecionados->click();
    QCOMPARE(d.itens(), QStringList{"LOTE 01 — QUADRA C · 500,00 m²"});
    d.lista->setCurrentRow(0);
    QCOMPARE(d.previa->toPlainText(), previasDeTodos[0]);
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("confrontando com o lote 02")));
    // The unnumbered lots are outside the selection, so their warning leaves the summary.
    QVERIFY(!d.resumo->text().contains(QStringLiteral("sem número")));

    // Só a gleba selecionada: nenhum lote, nada a gerar.
    c.desenho.selecionados = {0};
    d.soSelecionados->click();
    d.soSelecionados->click();
    // Only a polygon of another layer is selected: an empty list, an empty preview and a disabled
    // generate button.
    QCOMPARE(d.lista->count(), 0);
    QVERIFY(d.previa->toPlainText().isEmpty());
    QVERIFY(!d.gerar->isEnabled());
    QVERIFY(d.resumo->text().startsWith(QStringLiteral("<b>0 lote(s)</b> · ")));
    d.gerar->click();
    // After the click, no save dialog was requested and no setting was stored.
    QVERIFY(c.host.seletores.isEmpty());
    QVERIFY(morvaneSettings().allKeys().isEmpty());
}

// No desenho de teste, cada polígono de outra camada vai pelo texto de dentro
// que é dele; a gleba, que só tem os nomes das quadras A, B e C (nenhuma
// desenhada) e um "LOTE ??", fica com o nome neutro.
void TstMemoriais::camadaQueNaoEDeLotes_data()
{
    // Each row chooses a layer and names one item that must appear in the list for it.
    QTest::addColumn<QString>("camada");
    QTest::addColumn<QString>("item");
    QTest::newRow("gleba") << "GLEBA" << "PERÍMETRO DA GLEBA · 17.680,00 m²";
    QTest::newRow("viário pelo nome de rua de dentro") << "SISTEMA VIÁRIO" << "AVENIDA BRASIL · 5.040,00 m²";
    QTest::newRow("institucional") << "ÁREA INSTITUCIONAL" << "ÁREA INSTITUCIONAL · 480,00 m²";
    // "APP - FAIXA DE 30 m" tem medida: o nome é o do córrego escrito na faixa.
    QTest::newRow("APP pelo córrego") << "APP" << "CÓRREGO DO SAPO · 6.240,00 m²";
    // Switching to LOTES still yields the usual lot titles.
    QTest::newRow("lotes como sempre") << "LOTES" << "LOTE 01 — QUADRA C · 500,00 m²";
}

void TstMemoriais::camadaQueNaoEDeLotes()
{
    QFETCH(QString, camada);
    QFETCH(QString, item);
    Cena c;
    QString erro;
    QVERIFY2(carregar(desenhoUtm(), c.desenho, &erro), qPrintable(erro));
    Dialogo d;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    d.camada->setCurrentText(camada);
    // Only membership is checked, and the full list is printed on failure to show what the layer
    // actually produced.
    QVERIFY2(d.itens().contains(item), qPrintable(d.itens().join(QStringLiteral("; "))));
}

// Quadras A, B e C desenhadas lado a lado (a C sem nome), cada uma com os
// seus lotes rotulados, dentro da gleba, com a rua embaixo. Os nomes das
// quadras caem dentro de lotes; o da gleba, fora das quadras.
static void quadrasNaGleba(DesenhoMemoria& d, bool nomeDaGleba)
{
    // The gleba spans 110 × 60, which gives the 6.600,00 m² expected in its rows.
    d.adicionarPoligono(retangulo(-10, -20, 100, 40), QStringLiteral("GLEBA"));
    // The street strip is 110 × 20 = 2.200,00 m² and lies under all three blocks, along y = 0.
    d.adicionarPoligono(retangulo(-10, -20, 100, 0), QStringLiteral("SISTEMA VIARIO"));
    d.adicionarTexto(QStringLiteral("Rua das Flores"), QPointF(40, -10));
    for (int q = 0; q < 3; ++q) {
        // Blocks start at x = 0, 24 and 60. A and B touch at x = 24, so each is the other's
        // neighbour, while C stands alone after a gap from 48 to 60.
        const double x = (q == 2 ? 60 : 24 * q);
        // Each block is 24 × 30 = 720,00 m², the area in the block rows.
        d.adicionarPoligono(retangulo(x, 0, x + 24, 30), QStringLiteral("QUADRAS"));
        for (int l = 0; l < 2; ++l) {
            // Each block is split into two 12 × 30 lots of 360,00 m², with labels such as "Q-A
            // L-01" at mid-width and y = 10.
            d.adicionarPoligono(retangulo(x + 12 * l, 0, x + 12 * l + 12, 30), QStringLiteral("LOTES"));
            d.adicionarTexto(QStringLiteral("Q-%1 L-0%2").arg(QChar(u'A' + q)).arg(l + 1), QPointF(x + 12 * l + 6, 10));
        }
    }
    // The block names fall inside lot 01 of blocks A and B; C has none and gets the neutral
    // numbered title.
    d.adicionarTexto(QStringLiteral("QUADRA A"), QPointF(6, 20));
    d.adicionarTexto(QStringLiteral("QUADRA B"), QPointF(30, 20));
    // At (54, 35) the gleba name lies above the blocks, which stop at y = 30, and inside the gap,
    // so it belongs to the gleba alone.
    if (nomeDaGleba)
        d.adicionarTexto(QStringLiteral("GLEBA SANTA RITA"), QPointF(54, 35));
}

void TstMemoriais::quadrasEGlebaDesenhadas_data()
{
    QTest::addColumn<QString>("camada");
    QTest::addColumn<bool>("nomeDaGleba");
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QString>("previa"); // trecho da prévia do primeiro
    // The block A preview traced: V1 at (24, 0), then 24 m west along the street at 270°, 30 m
    // north, 24 m east, and 30 m south along block B. The perimeter is 24 + 30 + 24 + 30 = 108 m.
    QTest::newRow("quadras pelos nomes, a sem nome neutra")
        << "QUADRAS" << true
        << QStringList{"QUADRA A · 720,00 m²", "QUADRA B · 720,00 m²", "POLÍGONO 3 · 720,00 m²"}
        << "QUADRA A\n\nUma quadra, denominada QUADRA A, com a seguinte descrição: Inicia-se no vértice V1, de "
           "coordenadas N 0,00 m e E 24,00 m; deste segue confrontando com a Rua das Flores, com azimute de 270°00'00\" "
           "e distância de 24,00 m até o vértice V2; deste segue confrontando com terceiros, com azimute de 0°00'00\" e "
           "distância de 30,00 m até o vértice V3; deste segue confrontando com terceiros, com azimute de 90°00'00\" e "
           "distância de 24,00 m até o vértice V4; deste segue confrontando com a QUADRA B, com azimute de "
           "180°00'00\" e distância de 30,00 m até o vértice V1, ponto inicial da descrição deste perímetro, "
           "encerrando a área de 720,00 m² e o perímetro de 108,00 m.";
    // A gleba leva o título de perímetro; o nome escrito nela entra no título e no texto.
    QTest::newRow("gleba pelo texto fora das quadras")
        << "GLEBA" << true << QStringList{"PERÍMETRO DA GLEBA SANTA RITA · 6.600,00 m²"}
        << "PERÍMETRO DA GLEBA SANTA RITA\n\nUma gleba de terras, denominada GLEBA SANTA RITA, com a seguinte "
           "descrição: Inicia-se no vértice V1";
    // Without a written name, the gleba keeps the bare perimeter title and never takes a block
    // name, even though block names lie inside it.
    QTest::newRow("gleba sem nome: nunca uma quadra")
        << "GLEBA" << false << QStringList{"PERÍMETRO DA GLEBA · 6.600,00 m²"}
        << "PERÍMETRO DA GLEBA\n\nUma gleba de terras, com a seguinte descrição: Inicia-se no vértice V1";
    // The street item is named by the street text inside it.
    QTest::newRow("rua pelo nome de dentro") << "SISTEMA VIARIO" << true << QStringList{"RUA DAS FLORES · 2.200,00 m²"}
                                             << "denominada Rua das Flores, com";
    // Lots are titled from the "Q-x L-0n" labels, in drawing order, each 360,00 m².
    QTest::newRow("lotes como sempre")
        << "LOTES" << true
        << QStringList{"LOTE 01 — QUADRA A · 360,00 m²", "LOTE 02 — QUADRA A · 360,00 m²", "LOTE 01 — QUADRA B · 360,00 m²",
                       "LOTE 02 — QUADRA B · 360,00 m²", "LOTE 01 — QUADRA C · 360,00 m²", "LOTE 02 — QUADRA C · 360,00 m²"}
        << "constituído pelo lote 01 da quadra A, com";
}

// This drawing is built in memory, not loaded from the JSON file, and nothing is selected.
void TstMemoriais::quadrasEGlebaDesenhadas()
{
    QFETCH(QString, camada);
    QFETCH(bool, nomeDaGleba);
    QFETCH(QStringList, itens);
    QFETCH(QString, previa);
    Cena c;
    // The row decides whether the gleba name is written.
    quadrasNaGleba(c.desenho, nomeDaGleba);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    d.camada->setCurrentText(camada);
    QCOMPARE(d.itens(), itens);
    d.lista->setCurrentRow(0);
    QVERIFY2(d.previa->toPlainText().contains(previa), qPrintable(d.previa->toPlainText()));
}

void TstMemoriais::camadaLembrada_data()
{
    QTest::addColumn<QString>("lembrada");
    QTest::addColumn<QStringList>("camadas");
    QTest::addColumn<QString>("escolhida");
    // An empty value means nothing is stored, so the lowercase "lotes" layer is chosen on its own.
    QTest::newRow("lotes em minúsculas") << "" << QStringList{"lotes", "QUADRAS"} << "lotes";
    // A stored choice matches a layer regardless of letter case.
    QTest::newRow("lembrada sem diferença de caixa") << "quadras" << QStringList{"LOTES", "QUADRAS"} << "QUADRAS";
    // When the stored name matches no layer, the layer whose name contains "Lotes" wins; with
    // nothing alike, the first layer is chosen.
    QTest::newRow("nenhuma igual: a que parece de lotes") << "X" << QStringList{"AAA", "Lotes Novos"} << "Lotes Novos";
    QTest::newRow("nada parecido: a primeira") << "X" << QStringList{"AAA", "BBB"} << "AAA";
}

void TstMemoriais::camadaLembrada()
{
    QFETCH(QString, lembrada);
    QFETCH(QStringList, camadas);
    QFETCH(QString, escolhida);
    // Only non-empty values are stored, so the first row opens with no key at all.
    if (!lembrada.isEmpty())
        morvaneSettings().setValue("MORVANE/mem/camada", lembrada);
    Cena c;
    // One 10 × 20 rectangle per layer, side by side, so whichever layer is chosen holds exactly
    // one polygon.
    for (int i = 0; i < camadas.size(); ++i)
        c.desenho.adicionarPoligono(retangulo(10 * i, 0, 10 * i + 10, 20), camadas[i]);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QCOMPARE(d.camada->currentText(), escolhida);
    QCOMPARE(d.lista->count(), 1);
}

void TstMemoriais::rotulos_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("titulo");
    // A later label that names a block replaces an earlier one without it; the lot number is
    // padded to two digits.
    QTest::newRow("o último com quadra vale") << QStringList{"Lote 5", "Lote 5 Quadra B"} << "LOTE 05 — QUADRA B";
    QTest::newRow("com quadra primeiro fica") << QStringList{"Lote 5 Quadra B", "Lote 5"} << "LOTE 05 — QUADRA B";
    // With no block in any label, the first label inside the lot is kept.
    QTest::newRow("sem quadra: o primeiro") << QStringList{"Lote 5", "Lote 6"} << "LOTE 05";
    // A street name inside a lot is not read as a label, leaving the lot unnumbered.
    QTest::newRow("nome de rua não é rótulo") << QStringList{"Rua das Flores"} << "LOTE SEM NÚMERO";
    // In the short form, the letter after "Q-" is the block even when it is N.
    QTest::newRow("quadra N não vira quadra L") << QStringList{"Q-N L-02"} << "LOTE 02 — QUADRA N";
    QTest::newRow("Quadra N por extenso") << QStringList{"Quadra N Lote 02"} << "LOTE 02 — QUADRA N";
}

void TstMemoriais::rotulos()
{
    QFETCH(QStringList, textos);
    QFETCH(QString, titulo);
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 10, 20), QStringLiteral("LOTES"));
    // Labels go at (5, 5 + 2i), all inside the 10 × 20 lot, so drawing order equals list order.
    for (int i = 0; i < textos.size(); ++i)
        c.desenho.adicionarTexto(textos[i], QPointF(5, 5 + 2 * i));
    // Um rótulo fora do lote nunca conta.
    c.desenho.adicionarTexto(QStringLiteral("Lote 9 Quadra Z"), QPointF(50, 50));
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QCOMPARE(d.lista->count(), 1);
    // Only the title part is checked; the area after " · " is ignored.
    QVERIFY2(d.itens()[0].startsWith(titulo + QStringLiteral(" · ")), qPrintable(d.itens()[0]));
    // The summary lists the street name exactly when the row placed one, even though that text
    // also lies inside the lot.
    QCOMPARE(d.resumo->text().contains(QStringLiteral("Rua das Flores")), textos.contains(QStringLiteral("Rua das Flores")));
}

void TstMemoriais::rotulosIgualAoLiteral_data()
{
    QTest::addColumn<quint32>("semente");
    QTest::addColumn<QPointF>("origem");
    // One row near the origin and two with large coordinates, to check point-in-lot tests far from
    // zero.
    QTest::newRow("perto da origem") << quint32(1) << QPointF(0, 0);
    QTest::newRow("coordenadas UTM") << quint32(2) << QPointF(712345.678, 7412345.321);
    QTest::newRow("outra semente, UTM") << quint32(3) << QPointF(350000.25, 9650000.75);
}

// Lotes em grade (com lados comuns), alguns losangos e uma gleba por cima de
// todos; rótulos soltos, nos vértices e sobre os lados comuns. A referência
// testa cada rótulo contra cada lote com QPolygonF, na ordem do desenho.
void TstMemoriais::rotulosIgualAoLiteral()
{
    // Each row has its own seed, so the random layout is reproducible.
    QFETCH(quint32, semente);
    QFETCH(QPointF, origem);
    QRandomGenerator aleatorio(semente);
    // Appends the first point again, for contours given with explicit closure.
    auto fechado = [](std::vector<QPointF> p) {
        p.push_back(p.front());
        return p;
    };
    std::vector<std::vector<QPointF>> lotes;
    // A 20 × 20 grid of 12,5 × 30 lots covering 250 × 600 with shared sides: 400 lots before the
    // diamonds and the gleba.
    const int lado = 20;
    for (int i = 0; i < lado; ++i)
        for (int j = 0; j < lado; ++j) {
            const QPointF p = origem + QPointF(12.5 * i, 30.0 * j);
            lotes.push_back(fechado(retangulo(p.x(), p.y(), p.x() + 12.5, p.y() + 30)));
        }
    // Thirty diamonds at random centres, which may overlap grid lots.
    for (int k = 0; k < 30; ++k) {
        const QPointF c = origem + QPointF(aleatorio.bounded(250.0), aleatorio.bounded(600.0));
        // Metade aberta: o lado de fechamento fica implícito.
        std::vector<QPointF> losango{c + QPointF(0, -8), c + QPointF(6, 0), c + QPointF(0, 8), c + QPointF(-6, 0)};
        // Odd k gets an explicit closing point and even k does not, so both forms of contour are
        // exercised.
        lotes.push_back(k % 2 ? fechado(losango) : losango);
    }
    // The gleba extends 5 beyond the grid on every side and is last in the list, so its label
    // comes last in the results.
    lotes.push_back(fechado(retangulo(origem.x() - 5, origem.y() - 5, origem.x() + 255, origem.y() + 605)));

    std::vector<MorvaneFerramentas::RotuloDeLote> rotulos;
    // Lot number in 1 to 120. About one label in three omits the block, and the block letter is A
    // to D.
    auto rotular = [&](const QPointF& posicao) {
        const int n = int(aleatorio.bounded(120)) + 1;
        const QString texto = aleatorio.bounded(3) == 0
                                  ? QStringLiteral("Lote %1").arg(n)
                                  : QStringLiteral("Lote %1 Quadra %2").arg(n).arg(QChar(u'A' + aleatorio.bounded(4)));
        rotulos.push_back({texto, posicao});
    };
    // Seven hundred labels scattered from -10 to 260 by -10 to 620, so some fall outside even the
    // gleba.
    for (int k = 0; k < 700; ++k)
        rotular(origem + QPointF(aleatorio.bounded(270.0) - 10, aleatorio.bounded(630.0) - 10));
    // Eighty x/y pairs on the grid lines, including the outer ones: one label exactly at a vertex
    // and one along a vertical grid line, where neighbouring lots touch.
    for (int k = 0; k < 80; ++k) {
        const double x = 12.5 * aleatorio.bounded(lado + 1), y = 30.0 * aleatorio.bounded(lado + 1);
        rotular(origem + QPointF(x, y));                              // vértice
        rotular(origem + QPointF(x, y + aleatorio.bounded(30.0)));   // lado comum
    }

    // Reference result: for each lot in order, each label in order is tested with the odd-even
    // rule, and LoteMemorial's own rules decide whether it replaces the label already kept.
    QStringList literal;
    for (const std::vector<QPointF>& pontos : lotes) {
        const QPolygonF poligono(QList<QPointF>(pontos.begin(), pontos.end()));
        QString rotulo;
        for (const MorvaneFerramentas::RotuloDeLote& r : rotulos) {
            if (!poligono.containsPoint(r.posicao, Qt::OddEvenFill))
                continue;
            QString quadra;
            LoteMemorial::lerRotulo(r.texto, &quadra);
            // The first argument says whether a label is already held, so the first label inside a
            // lot is always taken before any replacement rule applies.
            if (LoteMemorial::rotuloSubstitui(!rotulo.isEmpty(), quadra))
                rotulo = r.texto;
        }
        literal << rotulo;
    }

    // No bulges, so every side is straight and the odd-even polygon test is the right reference.
    std::vector<Loteamento::Contorno> contornos;
    for (const std::vector<QPointF>& pontos : lotes)
        contornos.push_back({pontos, {}});
    const QStringList achados = MorvaneFerramentas::rotulosDosLotes(contornos, rotulos);
    QCOMPARE(achados, literal);
    // A gleba cobre todos os rótulos de dentro; a maior parte dos lotes tem o seu.
    QVERIFY(!achados.back().isEmpty());
    // Fewer than half of the 431 contours may end up without a label.
    QVERIFY(achados.count(QString()) < achados.size() / 2);
}

void TstMemoriais::confrontantePadrao()
{
    Cena c;
    duasCasas(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // Both lots are 10 × 20 = 200,00 m².
    QCOMPARE(d.itens(), (QStringList{"LOTE 01 — QUADRA A · 200,00 m²", "LOTE 02 — QUADRA A · 200,00 m²"}));
    // Lot 01: front 10 m on the street, right side on lot 02 at x = 10, and the back with nothing
    // across, so it falls back to the default.
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("mede 10,00 m de frente para a Rua das Flores; 20,00 m do "
                                                            "lado direito de quem da rua olha para o imóvel, "
                                                            "confrontando com o lote 02; 10,00 m nos fundos, "
                                                            "confrontando com terceiros;")));
    // Row 1 is selected before editing, to check that the re-read keeps it.
    d.lista->setCurrentRow(1);
    digitar(d.padrao, QStringLiteral("Gleba Remanescente"));
    // Só ao sair do campo (Enter) o desenho é relido; a linha escolhida fica.
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("confrontando com terceiros")));
    QTest::keyClick(d.padrao, Qt::Key_Return);
    // The drawing is re-read and the list rebuilt, yet the current row stays on lot 02.
    QCOMPARE(d.lista->currentRow(), 1);
    QVERIFY(d.previa->toPlainText().startsWith(QStringLiteral("LOTE 02 — QUADRA A")));
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("10,00 m nos fundos, confrontando com Gleba Remanescente")));
    // Spaces only count as empty, so the back goes back to "terceiros".
    digitar(d.padrao, QStringLiteral("   "));
    QTest::keyClick(d.padrao, Qt::Key_Return);
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("10,00 m nos fundos, confrontando com terceiros")));
}

void TstMemoriais::resumoDosNomesDeRua_data()
{
    QTest::addColumn<QStringList>("ruas");
    QTest::addColumn<QString>("nomes");
    // With no street text in the drawing, the summary shows a hint in alert colour instead of
    // names.
    QTest::newRow("nenhum") << QStringList{}
                            << alerta(QStringLiteral("nenhum — escreva o nome em cima de cada rua (ex.: \"Rua A\") para "
                                                     "ele entrar no memorial"));
    // Runs of spaces collapse, so the first and last entries become one name shown once, in
    // first-seen order, with &, < and > escaped.
    QTest::newRow("repetidos uma vez, espaços juntados, HTML escapado")
        << QStringList{"Rua  A & B", "Av. <Brasil>", "Rua A & B"} << "Rua A &amp; B, Av. &lt;Brasil&gt;";
}

void TstMemoriais::resumoDosNomesDeRua()
{
    QFETCH(QStringList, ruas);
    QFETCH(QString, nomes);
    Cena c;
    c.desenho.adicionarPoligono(retangulo(0, 0, 10, 20), QStringLiteral("LOTES"));
    c.desenho.adicionarTexto(QStringLiteral("Lote 1"), QPointF(5, 10));
    // Street texts go below the lot, at y = -5, -6, and so on, outside it, so none is read as a
    // lot label.
    for (int i = 0; i < ruas.size(); ++i)
        c.desenho.adicionarTexto(ruas[i], QPointF(5, -5 - i));
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // A primeira linha; a conferência vem abaixo.
    QCOMPARE(d.resumo->text().section(QStringLiteral("<br>"), 0, 0),
             QStringLiteral("<b>1 lote(s)</b> · nomes de rua achados no desenho: ") + nomes);
    // The label must render HTML and wrap, since the summary holds spans and long name lists.
    QCOMPARE(d.resumo->textFormat(), Qt::RichText);
    QVERIFY(d.resumo->wordWrap());
}

void TstMemoriais::categoriaDoQuadroDeAreas_data()
{
    QTest::addColumn<QString>("camadaRua");
    QTest::addColumn<int>("categoria");
    QTest::addColumn<QString>("frente");
    // Sem área vizinha, a frente é o lado mais longo (o do lote 02) e o de baixo fica com terceiros.
    const QString nada = QStringLiteral("10,00 m do lado esquerdo, confrontando com terceiros");
    // Expected text when the band counts as the road system.
    const QString rua = QStringLiteral("mede 10,00 m de frente, confrontando com o Sistema Viário");
    // -1 stores nothing, so only the layer name can make the band a road.
    QTest::newRow("sem categoria nem nome: nada") << "FAIXA 1" << -1 << nada;
    QTest::newRow("marcada como sistema viário") << "FAIXA 1" << 3 << rua;
    QTest::newRow("pelo nome da camada") << "Sistema Viário" << -1 << rua;
    // A stored category outranks the layer-name guess: a layer literally named "Sistema Viário"
    // falls back to the default neighbour.
    QTest::newRow("tirada do quadro") << "Sistema Viário" << 0 << nada;
    QTest::newRow("gleba não é vizinha") << "FAIXA 1" << 1 << nada;
    // Other stored categories make the band a named area on the lot's left-hand side.
    QTest::newRow("marcada como APP") << "FAIXA 1" << 6 << "10,00 m do lado esquerdo, confrontando com a APP";
    QTest::newRow("marcada como área verde") << "FAIXA 1" << 4
                                             << "10,00 m do lado esquerdo, confrontando com a Área Verde";
    QTest::newRow("marcada como institucional") << "FAIXA 1" << 5
                                                << "10,00 m do lado esquerdo, confrontando com a Área Institucional";
}

void TstMemoriais::categoriaDoQuadroDeAreas()
{
    QFETCH(QString, camadaRua);
    QFETCH(int, categoria);
    QFETCH(QString, frente);
    // The category is stored under "MORVANE/categoria/" plus the lowercased layer name.
    if (categoria >= 0)
        morvaneSettings().setValue(QStringLiteral("MORVANE/categoria/") + camadaRua.toLower(), categoria);
    Cena c;
    // The street is left unnamed so that only the band's category decides what each lot confronts.
    duasCasas(c.desenho, camadaRua, false);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // The band's layer never displaces LOTES as the chosen layer.
    QCOMPARE(d.camada->currentText(), QStringLiteral("LOTES"));
    QVERIFY2(d.previa->toPlainText().contains(frente), qPrintable(d.previa->toPlainText()));
}

void TstMemoriais::gerarWordEExcel()
{
    Cena c;
    QString erro;
    QVERIFY2(carregar(desenhoUtm(), c.desenho, &erro), qPrintable(erro));
    Dialogo d;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    digitar(d.loteamento, QStringLiteral("Loteamento Jardim das Flores"));
    digitar(d.municipio, QStringLiteral("Itapeva/SP"));
    digitar(d.responsavel, QStringLiteral("Fulana de Tal"));
    digitar(d.titulo, QStringLiteral("Engenheira Agrimensora"));
    digitar(d.conselho, QStringLiteral("CREA-SP 000000"));
    // The temporary folder is removed when the test returns.
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    // A base path with no extension: the tool adds .docx and puts the spreadsheet beside it with
    // .xlsx.
    const QString base = pasta.filePath(QStringLiteral("Memoriais"));
    // Queued answer for the host's save dialog.
    c.host.respostasSalvar.push_back(base);
    d.gerar->click();

    QCOMPARE(c.host.seletores.size(), 1);
    // One save dialog, with its title, a suggested name built from the subdivision, and a filter
    // for .docx files.
    QCOMPARE(c.host.seletores[0].titulo, QStringLiteral("Salvar memoriais dos lotes"));
    QCOMPARE(c.host.seletores[0].nomeSugerido, QStringLiteral("Memoriais dos lotes - Loteamento Jardim das Flores.docx"));
    QCOMPARE(c.host.seletores[0].filtro, QStringLiteral("Documento do Word (*.docx)"));
    QVERIFY(c.host.caixas.isEmpty());
    // The status line names both files, with native separators.
    QCOMPARE(c.host.ultimaMensagem(), QStringLiteral("Memoriais dos Lotes — 11 memorial(is) em %1.docx e %1.xlsx.")
                                          .arg(QDir::toNativeSeparators(base)));
    QCOMPARE(c.host.arquivos, (QStringList{base + ".docx", base + ".xlsx"}));
    // QTRY_VERIFY polls until the dialog deletes itself, which proves it closes after a successful
    // run.
    QTRY_VERIFY(d.janela.isNull());

    QSettings s = morvaneSettings();
    QCOMPARE(s.value("MORVANE/mem/camada").toString(), QStringLiteral("LOTES"));
    QCOMPARE(s.value("MORVANE/mem/loteamento").toString(), QStringLiteral("Loteamento Jardim das Flores"));
    QCOMPARE(s.value("MORVANE/mem/municipio").toString(), QStringLiteral("Itapeva/SP"));
    QCOMPARE(s.value("MORVANE/mem/responsavel").toString(), QStringLiteral("Fulana de Tal"));
    // The professional title and council number are stored together, joined by a newline.
    QCOMPARE(s.value("MORVANE/mem/registro").toString(), QStringLiteral("Engenheira Agrimensora\nCREA-SP 000000"));
    QCOMPARE(s.value("MORVANE/mem/padrao").toString(), QStringLiteral("terceiros"));
    QCOMPARE(s.value("MORVANE/mem/tabela").toBool(), true);
    QCOMPARE(s.value("MORVANE/mem/excel").toBool(), true);

    // O Word, relido por python-docx: um memorial por lote, com a tabela e a assinatura.
    MORVANE_SO_COM_CONSUMIDORES();
    const QStringList word = lerDeVolta(base + ".docx", &erro);
    QVERIFY2(!word.isEmpty(), qPrintable(erro));
    // One "MEMORIAL DESCRITIVO" heading per lot: 11.
    QCOMPARE(comTexto(word, QStringLiteral("MEMORIAL DESCRITIVO")), 11);
    // Page breaks separate the memorials: 11 memorials need 10 breaks.
    QCOMPARE(word.count(QStringLiteral("QUEBRA")), 10);
    // Cada tabela de vértices em duas, coladas: o corpo e as últimas linhas presas à assinatura.
    QCOMPARE(word.filter(QRegularExpression(QStringLiteral("^TABELA "))).size(), 22);
    QCOMPARE(comTexto(word, QStringLiteral("LOTE 01 — QUADRA C")), 1);
    QCOMPARE(comTexto(word, QStringLiteral("Loteamento Jardim das Flores — Itapeva/SP")), 11);
    // Only the body after the title's blank line is matched, and only lot 01 of block C has it.
    QCOMPARE(comTexto(word, textoLote01C().section(QStringLiteral("\n\n"), 1)), 1);
    // Place and date, signer and council number each appear once per memorial.
    QCOMPARE(comTexto(word, QStringLiteral("Itapeva/SP, ") + hoje()), 11);
    QCOMPARE(comTexto(word, QStringLiteral("Fulana de Tal")), 11);
    QCOMPARE(comTexto(word, QStringLiteral("CREA-SP 000000")), 11);

    // O Excel, relido por openpyxl: cabeçalho, onze lotes e o TOTAL na linha 13;
    // depois, a aba da conferência com as duas divergências.
    const QStringList todas = lerDeVolta(base + ".xlsx", &erro);
    QVERIFY2(!todas.isEmpty(), qPrintable(erro));
    QCOMPARE(todas.front(), QStringLiteral("ABAS Lotes,Conferência"));
    // The marker line for the second sheet splits the reader's output; everything before it
    // belongs to the lots sheet.
    const qsizetype conferencia = todas.indexOf(QStringLiteral("ABA Conferência"));
    QVERIFY(conferencia > 0);
    const QStringList excel = todas.mid(0, conferencia);
    // The two label divergences from the summary, in rows 2 and 3 of column C.
    QCOMPARE(todas.filter(QRegularExpression(QStringLiteral("^C[23] s N General: Rótulo$"))).size(), 2);
    QCOMPARE(todas.filter(QRegularExpression(QStringLiteral("^A1[56] s N General: LOTE 01 — QUADRA C$"))).size(), 1);
    QCOMPARE(excel.filter(QRegularExpression(QStringLiteral("^A1 .*: Quadra$"))).size(), 1);
    // Header in row 1 and 11 lots in rows 2 to 12 put TOTAL in row 13.
    QCOMPARE(excel.filter(QRegularExpression(QStringLiteral("^B13 .*: TOTAL$"))).size(), 1);
    // Lot 01 of block C's area as a number, 500 to four decimals.
    QCOMPARE(excel.filter(QRegularExpression(QStringLiteral("^C11 n .*: 500\\.0000$"))).size(), 1);
    QCOMPARE(excel.filter(QRegularExpression(QStringLiteral("^F11 .*: Avenida Brasil$"))).size(), 1);
    // The first sheet ends at the TOTAL row.
    QCOMPARE(excel.filter(QRegularExpression(QStringLiteral("^A14 "))).size(), 0);
}

void TstMemoriais::semTabelaNemExcel()
{
    Cena c;
    duasCasas(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // Both options are unchecked, so only the .docx file is written and it has no tables.
    d.tabela->click();
    d.excel->click();
    QTemporaryDir pasta;
    // The path already ends in .docx, so the name is kept as chosen.
    const QString caminho = pasta.filePath(QStringLiteral("casas.docx"));
    c.host.respostasSalvar.push_back(caminho);
    d.gerar->click();
    // Without the spreadsheet, the message names only the .docx file.
    QCOMPARE(c.host.ultimaMensagem(),
             QStringLiteral("Memoriais dos Lotes — 2 memorial(is) em %1.").arg(QDir::toNativeSeparators(caminho)));
    QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("casas.xlsx"))));
    // Both unchecked options are stored as false for the next opening.
    QCOMPARE(morvaneSettings().value("MORVANE/mem/tabela").toBool(), false);
    QCOMPARE(morvaneSettings().value("MORVANE/mem/excel").toBool(), false);
    MORVANE_SO_COM_CONSUMIDORES();
    const QStringList word = lerDeVolta(caminho, &erro);
    QVERIFY2(!word.isEmpty(), qPrintable(erro));
    QCOMPARE(comTexto(word, QStringLiteral("MEMORIAL DESCRITIVO")), 2);
    // No vertex tables in either of the two memorials.
    QCOMPARE(word.filter(QRegularExpression(QStringLiteral("^TABELA "))).size(), 0);
}

void TstMemoriais::lembradoAoAbrir()
{
    {
        QSettings s = morvaneSettings();
        s.setValue("MORVANE/mem/loteamento", "Jardim");
        s.setValue("MORVANE/mem/municipio", "Itapeva/SP");
        s.setValue("MORVANE/mem/responsavel", "Fulana");
        s.setValue("MORVANE/mem/registro", "Linha 1\nLinha 2");
        s.setValue("MORVANE/mem/padrao", "vizinhos");
        s.setValue("MORVANE/mem/tabela", false);
        s.setValue("MORVANE/mem/excel", false);
    }
    Cena c;
    duasCasas(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QCOMPARE(d.loteamento->text(), QStringLiteral("Jardim"));
    QCOMPARE(d.municipio->text(), QStringLiteral("Itapeva/SP"));
    // The place-and-date field is rebuilt from the stored municipality, not stored itself.
    QCOMPARE(d.cidadeData->text(), QStringLiteral("Itapeva/SP, ") + hoje());
    QCOMPARE(d.responsavel->text(), QStringLiteral("Fulana"));
    // O antigo "Título e registro" semeia o título (a primeira linha) e o conselho.
    QCOMPARE(d.titulo->text(), QStringLiteral("Linha 1"));
    QCOMPARE(d.conselho->text(), QStringLiteral("Linha 2"));
    QCOMPARE(d.padrao->text(), QStringLiteral("vizinhos"));
    QVERIFY(!d.tabela->isChecked());
    QVERIFY(!d.excel->isChecked());
    // The stored default neighbour already shapes the first preview.
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("10,00 m nos fundos, confrontando com vizinhos")));
}

void TstMemoriais::nomeSugerido_data()
{
    QTest::addColumn<QString>("loteamento");
    QTest::addColumn<QString>("nome");
    // A blank name trims to empty, and the suggestion drops the " - " suffix.
    QTest::newRow("vazio") << "   " << "Memoriais dos lotes.docx";
    QTest::newRow("barra") << "Jardim A/B" << "Memoriais dos lotes - Jardim A-B.docx";
    // Each of the nine characters not allowed in file names becomes "-", and the outer spaces are
    // trimmed.
    QTest::newRow("todos os proibidos") << " a\\b:c*d?e\"f<g>h|i " << "Memoriais dos lotes - a-b-c-d-e-f-g-h-i.docx";
}

void TstMemoriais::nomeSugerido()
{
    QFETCH(QString, loteamento);
    QFETCH(QString, nome);
    Cena c;
    duasCasas(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // setText is enough here, because only the name suggested at generate time is checked.
    d.loteamento->setText(loteamento);
    // No answer is queued, so the test only inspects what the save dialog was offered.
    d.gerar->click();
    QCOMPARE(c.host.seletores.size(), 1);
    QCOMPARE(c.host.seletores[0].nomeSugerido, nome);
}

void TstMemoriais::caminhos_data()
{
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("excel");
    // No extension: .docx is added, and the spreadsheet takes the same base with .xlsx.
    QTest::newRow("sem extensão") << "Memoriais" << "Memoriais.docx" << "Memoriais.xlsx";
    // A different extension is kept and .docx appended after it, giving "Memoriais.doc.docx".
    QTest::newRow("outra extensão") << "Memoriais.doc" << "Memoriais.doc.docx" << "Memoriais.doc.xlsx";
    // An uppercase .DOCX counts as the right extension and is kept; the spreadsheet replaces it
    // with lowercase .xlsx.
    QTest::newRow("extensão em maiúsculas") << "MEMORIAIS.DOCX" << "MEMORIAIS.DOCX" << "MEMORIAIS.xlsx";
}

void TstMemoriais::caminhos()
{
    QFETCH(QString, escolhido);
    QFETCH(QString, word);
    QFETCH(QString, excel);
    Cena c;
    duasCasas(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QTemporaryDir pasta;
    c.host.respostasSalvar.push_back(pasta.filePath(escolhido));
    d.gerar->click();
    // Sorted by name, the .docx file precedes the .xlsx file in every row, so the expected order
    // is fixed.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files, QDir::Name), (QStringList{word, excel}));
    QCOMPARE(c.host.arquivos, (QStringList{pasta.filePath(word), pasta.filePath(excel)}));
    // The message ends with the spreadsheet path and a full stop.
    QVERIFY(c.host.ultimaMensagem().endsWith(QStringLiteral(" e ") + QDir::toNativeSeparators(pasta.filePath(excel))
                                             + QStringLiteral(".")));
}

void TstMemoriais::seletorCancelado()
{
    Cena c;
    duasCasas(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // With no answer queued for the save dialog, the test expects no file, no message and no box,
    // and the dialog stays open.
    d.gerar->click();
    QCOMPARE(c.host.seletores.size(), 1);
    QVERIFY(c.host.mensagens.isEmpty());
    QVERIFY(c.host.arquivos.isEmpty());
    QVERIFY(c.host.caixas.isEmpty());
    QVERIFY(d.janela->isVisible());

    // "Fechar" só fecha: nada de arquivo nem de mensagem.
    d.fechar->click();
    // Polls until the dialog deletes itself; closing writes nothing.
    QTRY_VERIFY(d.janela.isNull());
    QVERIFY(c.host.arquivos.isEmpty());
    QVERIFY(c.host.mensagens.isEmpty());
}

void TstMemoriais::wordNaoGravado()
{
    Cena c;
    duasCasas(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QTemporaryDir pasta;
    // The subfolder does not exist, so the .docx file cannot be created.
    const QString caminho = pasta.filePath(QStringLiteral("não existe/Memoriais.docx"));
    c.host.respostasSalvar.push_back(caminho);
    d.gerar->click();
    QCOMPARE(c.host.caixas.size(), 1);
    QCOMPARE(c.host.caixas[0].tipo, CaixaGravada::Aviso);
    // This warning is parented to the dialog, unlike the parentless one shown when no drawing is
    // open.
    QCOMPARE(c.host.caixas[0].pai.data(), static_cast<QWidget*>(d.janela.data()));
    QCOMPARE(c.host.caixas[0].titulo, tituloFerramenta());
    QVERIFY2(c.host.caixas[0].texto.startsWith(
                 QStringLiteral("Não foi possível salvar o Word:\nNão foi possível criar o arquivo: ")),
             qPrintable(c.host.caixas[0].texto));
    QVERIFY(c.host.mensagens.isEmpty());
    QVERIFY(c.host.arquivos.isEmpty());
    // After a failed save the dialog stays open, unlike after a successful one.
    QVERIFY(d.janela->isVisible());
    // As escolhas do formulário já ficaram guardadas.
    QCOMPARE(morvaneSettings().value("MORVANE/mem/camada").toString(), QStringLiteral("LOTES"));
}

void TstMemoriais::excelNaoGravado()
{
    Cena c;
    duasCasas(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QTemporaryDir pasta;
    // Uma pasta com o nome da planilha impede a gravação dela.
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("Memoriais.xlsx")));
    const QString caminho = pasta.filePath(QStringLiteral("Memoriais.docx"));
    c.host.respostasSalvar.push_back(caminho);
    d.gerar->click();
    const QString msg = c.host.ultimaMensagem();
    // The message gives the .docx path and then the spreadsheet's failure reason in parentheses;
    // only the start and the closing ")." are fixed.
    QVERIFY2(msg.startsWith(QStringLiteral("Memoriais dos Lotes — 2 memorial(is) em %1 (a planilha não foi salva: ")
                                .arg(QDir::toNativeSeparators(caminho))),
             qPrintable(msg));
    QVERIFY(msg.endsWith(QStringLiteral(").")));
    // Only the .docx file is reported to the host, and it exists on disk.
    QCOMPARE(c.host.arquivos, QStringList{caminho});
    QVERIFY(QFile::exists(caminho));
    // Because the .docx file was saved, the dialog closes despite the spreadsheet failure.
    QTRY_VERIFY(d.janela.isNull());
}

void TstMemoriais::nomesDeArquivo_data()
{
    QTest::addColumn<QString>("loteamento");
    QTest::addColumn<QString>("sugerido");
    // Calls the name helper directly, with no dialog.
    QTest::newRow("sem loteamento") << "  " << "Memoriais dos lotes.docx";
    // Outer spaces are trimmed and "/" becomes "-".
    QTest::newRow("barra vira traço") << " Jardim A/B " << "Memoriais dos lotes - Jardim A-B.docx";
    QTest::newRow("todos os proibidos") << "a\\b:c*d?e\"f<g>h|i" << "Memoriais dos lotes - a-b-c-d-e-f-g-h-i.docx";
}

void TstMemoriais::nomesDeArquivo()
{
    QFETCH(QString, loteamento);
    QFETCH(QString, sugerido);
    QCOMPARE(MorvaneFerramentas::nomeSugeridoMemoriais(loteamento), sugerido);
    // chopped(5) removes ".docx", five characters. For example "/tmp/Memoriais dos lotes.docx"
    // maps to "/tmp/Memoriais dos lotes.xlsx".
    QCOMPARE(MorvaneFerramentas::caminhoDaPlanilha(QStringLiteral("/tmp/") + sugerido),
             QStringLiteral("/tmp/") + sugerido.chopped(5) + QStringLiteral(".xlsx"));
}

void TstMemoriais::areaDaCategoria_data()
{
    QTest::addColumn<int>("categoria");
    QTest::addColumn<QString>("nomeDentro");
    QTest::addColumn<bool>("confronta");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("viaria");
    // Columns: category, text found inside, whether the area counts as a neighbour, the name used,
    // and whether it is a road.
    QTest::newRow("viário") << int(Loteamento::SistemaViario) << "" << true << "Sistema Viário" << true;
    // Text inside a road does not name it; the fixed name is kept.
    QTest::newRow("viário com texto: os nomes de rua é que o nomeiam")
        << int(Loteamento::SistemaViario) << "Passeio" << true << "Sistema Viário" << true;
    QTest::newRow("área verde") << int(Loteamento::AreaVerde) << "" << true << "Área Verde" << false;
    // Green and institutional areas take the name written inside, otherwise a generic name.
    QTest::newRow("área verde com nome") << int(Loteamento::AreaVerde) << "Área Verde 01" << true << "Área Verde 01"
                                         << false;
    QTest::newRow("institucional") << int(Loteamento::Institucional) << "" << true << "Área Institucional" << false;
    QTest::newRow("institucional com nome") << int(Loteamento::Institucional) << "Equipamento Comunitário 02" << true
                                            << "Equipamento Comunitário 02" << false;
    QTest::newRow("APP") << int(Loteamento::Preservacao) << "" << true << "APP" << false;
    // Lots and gleba never count as neighbouring areas, whatever is written in them.
    QTest::newRow("lotes não confrontam como área") << int(Loteamento::Lotes) << "Reserva" << false << "" << false;
    QTest::newRow("gleba") << int(Loteamento::Gleba) << "Gleba" << false << "" << false;
    QTest::newRow("outras sem nome") << int(Loteamento::Outras) << "" << false << "" << false;
    // Without a category that makes an area, only a written name turns it into a neighbour.
    QTest::newRow("outras com nome") << int(Loteamento::Outras) << "Reserva 03" << true << "Reserva 03" << false;
    QTest::newRow("sem categoria, sem nome") << int(Loteamento::Nenhuma) << "" << false << "" << false;
    QTest::newRow("sem categoria, com nome") << int(Loteamento::Nenhuma) << "Reserva 03" << true << "Reserva 03"
                                             << false;
}

void TstMemoriais::areaDaCategoria()
{
    QFETCH(int, categoria);
    QFETCH(QString, nomeDentro);
    QFETCH(bool, confronta);
    QFETCH(QString, nome);
    QFETCH(bool, viaria);
    // Starts from a default-built area, so the test sees exactly what the function wrote.
    LoteMemorial::AreaVizinha area;
    // The return value says whether the area confronts, and the name and road flag are checked
    // alongside it.
    QCOMPARE(MorvaneFerramentas::areaDaCategoria(Loteamento::Categoria(categoria), nomeDentro, area), confronta);
    QCOMPARE(area.nome, nome);
    QCOMPARE(area.viaria, viaria);
}

// Os fundos do lote 01 dão para um polígono de outra camada, com ou sem nome
// escrito dentro; a prévia diz com quem ele confronta.
void TstMemoriais::areasComNome_data()
{
    QTest::addColumn<QString>("camada");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("fundos");
    QTest::newRow("área verde com nome") << "AREA VERDE" << "ÁREA VERDE 01" << "a ÁREA VERDE 01";
    // Without text, the generic name takes the article.
    QTest::newRow("área verde sem nome") << "AREA VERDE" << "" << "a Área Verde";
    // The category name written inside is not a proper name, so the generic one is used.
    QTest::newRow("o nome da categoria escrito dentro") << "AREA VERDE" << "AREA VERDE" << "a Área Verde";
    // A measurement written inside is not taken as a name.
    QTest::newRow("medida dentro não é nome") << "AREA VERDE" << "A = 400,00 m²" << "a Área Verde";
    QTest::newRow("equipamento comunitário") << "EQUIPAMENTO COMUNITARIO" << "Equipamento Comunitário 02"
                                             << "Equipamento Comunitário 02";
    QTest::newRow("camada sem categoria, com nome") << "RESERVA" << "Reserva 03" << "Reserva 03";
    // No category and no name: the back falls to the default neighbour.
    QTest::newRow("camada sem categoria, sem nome") << "RESERVA" << "" << "terceiros";
    QTest::newRow("praça com nome de rua: nomeia a praça") << "PRACA" << "Praça da Matriz" << "a Praça da Matriz";
}

void TstMemoriais::areasComNome()
{
    QFETCH(QString, camada);
    QFETCH(QString, texto);
    QFETCH(QString, fundos);
    Cena c;
    duasCasas(c.desenho);
    // The extra polygon spans x from -20 to 40 and y from 20 to 40, sitting on the lots' top edge
    // at y = 20, which is their back.
    c.desenho.adicionarPoligono(retangulo(-20, 20, 40, 40), camada);
    // The name goes at (10, 30), inside that polygon and above both lots.
    if (!texto.isEmpty())
        c.desenho.adicionarTexto(texto, QPointF(10, 30));
    // Uma moldura sem categoria em volta de tudo, com título: não é vizinha.
    c.desenho.adicionarPoligono(retangulo(-100, -100, 100, 100), QStringLiteral("MOLDURA"));
    // The frame's title sits at its corner, on the frame's own layer.
    c.desenho.adicionarTexto(QStringLiteral("PLANTA GERAL"), QPointF(-90, -90), QStringLiteral("MOLDURA"));
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // The trailing ";" ends the match, so "a Área Verde" cannot also match "a Área Verde 01".
    QVERIFY2(d.previa->toPlainText().contains(QStringLiteral("10,00 m nos fundos, confrontando com ") + fundos + ";"),
             qPrintable(d.previa->toPlainText()));
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("mede 10,00 m de frente para a Rua das Flores;")));
}

// A esquina arredondada dos testes da geração, no desenho: o lote 01 com o
// arco como bojo ou em 33 cordas ao mm, o lote 02 a oeste, a Rua A ao sul (com
// a divisa em arco, pelo bojo) e a Rua B a leste.
static void esquinaNoDesenho(DesenhoMemoria& d, bool emCordas)
{
    // Large coordinates keep the corner far from zero, as in real drawings.
    const QPointF o(331250.5, 7345678.123);
    auto fechado = [](std::vector<QPointF> p) {
        p.push_back(p.front());
        return p;
    };
    if (emCordas) {
        // The arc approximated by 33 straight chords, which only curve recognition can turn back
        // into an arc.
        d.adicionarPoligono(fechado(LoteEsquina::emCordas(33, o, 0.001)), QStringLiteral("LOTES"));
    } else {
        // The arc as a bulge on the lot's own sides.
        const Loteamento::Contorno lote = LoteEsquina::comArco(o);
        std::vector<double> bojos = lote.bojos;
        // A zero bulge is added for the closing point repeated by fechado, matching the street
        // polygon below, whose seven points carry seven bulges.
        bojos.push_back(0);
        d.adicionarPoligono(fechado(lote.pontos), QStringLiteral("LOTES"), bojos);
    }
    // Shifts by the origin and closes the ring.
    auto em = [o](std::vector<QPointF> p) {
        for (QPointF& q : p)
            q += o;
        p.push_back(p.front());
        return p;
    };
    // Lot 02 spans x from -12 to 0 and y from 0 to 25, west of lot 01.
    d.adicionarPoligono(em({{-12, 0}, {0, 0}, {0, 25}, {-12, 25}}), QStringLiteral("LOTES"));
    // The bulge for a quarter turn.
    const double b = Loteamento::bojoDoAngulo(LoteEsquina::kPi / 2);
    // The street's arc runs from (12, 9) to (3, 0) with a negative bulge, the reverse direction of
    // the lot's corner. The chord is 9√2 ≈ 12,73 m; the quarter arc of radius 9 is 14,14 m.
    d.adicionarPoligono(em({{-30, -10}, {22, -10}, {22, 9}, {12, 9}, {3, 0}, {-30, 0}}), QStringLiteral("SISTEMA VIARIO"),
                        {0, 0, 0, -b, 0, 0, 0});
    // The second street lies east of the lot, from x = 12 to 22.
    d.adicionarPoligono(em({{12, 9}, {22, 9}, {22, 40}, {12, 40}}), QStringLiteral("SISTEMA VIARIO"));
    d.adicionarTexto(QStringLiteral("Lote 1 Quadra A"), o + QPointF(5, 12));
    d.adicionarTexto(QStringLiteral("Lote 2 Quadra A"), o + QPointF(-6, 12));
    // Each street name sits inside its own band.
    d.adicionarTexto(QStringLiteral("Rua A"), o + QPointF(0, -5));
    d.adicionarTexto(QStringLiteral("Rua B"), o + QPointF(17, 25));
}

void TstMemoriais::curvasNoDesenho_data()
{
    QTest::addColumn<bool>("emCordas");
    QTest::addColumn<bool>("lembrado"); // a opção vem das configurações
    QTest::addColumn<bool>("marcar");   // a opção é marcada no diálogo
    QTest::addColumn<bool>("curvaNoTexto");
    QTest::addColumn<QString>("resumoDasCurvas"); // a linha do resumo; vazia quando não há

    // The summary line expected when one curve is recognised in lot 01.
    const QString uma = QStringLiteral("1 curva(s) reconhecida(s) nos segmentos: LOTE 01 — QUADRA A (1)");
    // A drawn bulge is read as a curve with no option set, and no recognition line appears.
    QTest::newRow("arco como bojo no desenho") << false << false << false << true << QString();
    QTest::newRow("arco em cordas, opção desligada") << true << false << false << false << QString();
    QTest::newRow("arco em cordas, opção lembrada") << true << true << false << true << uma;
    QTest::newRow("arco em cordas, opção marcada no diálogo") << true << false << true << true << uma;
    // With the option on but only bulges present, the summary still reports that no curve was
    // recognised.
    QTest::newRow("arco como bojo, opção marcada: nada a reconhecer")
        << false << false << true << true << QStringLiteral("nenhuma curva reconhecida nos segmentos");
}

void TstMemoriais::curvasNoDesenho()
{
    QFETCH(bool, emCordas);
    QFETCH(bool, lembrado);
    QFETCH(bool, marcar);
    QFETCH(bool, curvaNoTexto);
    QFETCH(QString, resumoDasCurvas);
    // Stored before the dialog opens, so the checkbox reflects it on opening.
    if (lembrado)
        Configuracoes::gravar(Configuracoes::kReconhecerCurvas, true);
    Cena c;
    esquinaNoDesenho(c.desenho, emCordas);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QPointer<QCheckBox> curvas;
    QStringList faltam;
    // This checkbox is not part of Dialogo, so it is looked up here on its own.
    achar(d.janela.data(), "morvaneReconhecerCurvas", curvas, faltam);
    QVERIFY(curvas);
    QCOMPARE(curvas->text(), QStringLiteral("Reconhecer curvas desenhadas como segmentos"));
    QCOMPARE(curvas->isChecked(), lembrado);
    if (marcar)
        curvas->setChecked(true);

    d.lista->setCurrentRow(d.linha(QStringLiteral("LOTE 01 — QUADRA A")));
    const QString previa = d.previa->toPlainText();
    // The front traced: 3,00 m straight from (0, 0) to (3, 0), plus the 14,14 m arc, gives 17,14
    // m.
    const QString frente = QStringLiteral(
        "mede 17,14 m de frente, sendo 3,00 m confrontando com a Rua A e em curva de raio 9,00 m e desenvolvimento de "
        "14,14 m com a Rua A; 16,00 m do lado direito");
    // The curve wording appears only when the arc is known, from a bulge or from recognition.
    QCOMPARE(previa.contains(frente), curvaNoTexto);
    QCOMPARE(previa.contains(QStringLiteral("encerrando a área de 282,62 m² e o perímetro de 70,14 m.")), curvaNoTexto);
    QCOMPARE(previa.contains(QStringLiteral("em curva")), curvaNoTexto);
    // The summary mentions curves exactly when a row expects a curve line.
    QCOMPARE(d.resumo->text().contains(QStringLiteral("curva")), !resumoDasCurvas.isEmpty());
    if (!resumoDasCurvas.isEmpty())
        QVERIFY2(d.resumo->text().contains(QStringLiteral("<br>") + resumoDasCurvas + QStringLiteral("<br>")),
                 qPrintable(d.resumo->text()));
    // Closed explicitly, since this test reads no status after closing.
    d.janela->close();
}

// O rótulo escrito na esquina arredondada, fora do polígono das cordas mas
// dentro do arco, é do lote.
void TstMemoriais::rotuloEntreACordaEOArco()
{
    // (9.5, 3) lies between the chord and the arc of the rounded corner.
    const std::vector<MorvaneFerramentas::RotuloDeLote> rotulos{{QStringLiteral("Lote 1 Quadra A"), QPointF(9.5, 3)}};
    const Loteamento::Contorno lote = LoteEsquina::comArco();
    // With the bulges, the label falls inside the lot.
    QCOMPARE(MorvaneFerramentas::rotulosDosLotes({lote}, rotulos), QStringList{QStringLiteral("Lote 1 Quadra A")});
    // Dropping the bulges leaves straight sides, so the label falls outside and the lot's entry is
    // empty.
    QCOMPARE(MorvaneFerramentas::rotulosDosLotes({{lote.pontos, {}}}, rotulos), QStringList{QString()});
}

void TstMemoriais::conferenciaNoResumo_data()
{
    QTest::addColumn<QString>("quadra");      // camada QUADRAS com um polígono de (0, 0) a (20, y); vazia, sem ela
    QTest::addColumn<double>("fundoDaQuadra"); // o y
    QTest::addColumn<bool>("soOPrimeiro");    // "Só os selecionados" com o lote 1
    QTest::addColumn<bool>("outraCamadaDeLotes");
    QTest::addColumn<QString>("cabeca");       // a linha "Conferência: ..."
    QTest::addColumn<QString>("primeira");     // a primeira divergência, vazia quando não há

    // The first divergence expected in most rows.
    const QString padrao = QStringLiteral("LOTE 01 — QUADRA A, fundos: 10,00 m confrontando com \"terceiros\": nada "
                                          "desenhado do outro lado da divisa");
    // Four sides face nothing: lot 01's back and left, and lot 02's back and right.
    QTest::newRow("sem quadras: só os lados sem nada desenhado")
        << QString() << 0.0 << false << false << "Conferência: 4 divergência(s) (Confrontante padrão: 4)" << padrao;
    // Com a quadra desenhada, a localização é procurada: a quadra das duas
    // casas só tem a Rua das Flores, sem esquina com outra rua de nome.
    QTest::newRow("quadra que os lotes cobrem")
        << "QUADRAS" << 20.0 << false << false
        << "Conferência: 6 divergência(s) (Confrontante padrão: 4, Localização: 2)" << padrao;
    // The block is 20 × 25 = 500 m² against 2 × 200 = 400 m² of lots, a difference of 100 m².
    QTest::newRow("quadra 5 m mais funda que os lotes")
        << "QUADRAS" << 25.0 << false << false
        << "Conferência: 7 divergência(s) (Área da quadra: 1, Confrontante padrão: 4, Localização: 2)"
        << "QUADRA A: os 2 lote(s) dentro dela somam 400,00 m² e a quadra desenhada mede 500,00 m²: diferença de "
           "100,00 m²";
    // A layer whose name doesn't say block is not treated as blocks.
    QTest::newRow("camada que não diz quadra não é de quadras")
        << "CONTORNOS" << 25.0 << false << false << "Conferência: 4 divergência(s) (Confrontante padrão: 4)" << padrao;
    // Com parte dos lotes, as somas não se comparam; o lote 02 fica vizinho sem memorial.
    QTest::newRow("só os selecionados: sem quadra nem quadro")
        << "QUADRAS" << 25.0 << true << true
        << "Conferência: 3 divergência(s) (Confrontante padrão: 2, Localização: 1)" << padrao;
    // The extra 10 × 20 lot on another layer counts in the area table: 400 + 200 = 600 m² in three
    // lots, against 400 m² in the memorials.
    QTest::newRow("quadro de áreas com outra camada de lotes")
        << QString() << 0.0 << false << true
        << "Conferência: 5 divergência(s) (Quadro de áreas: 1, Confrontante padrão: 4)"
        << "Quadro de Áreas: os memoriais somam 400,00 m² em 2 lote(s) e a linha Lotes do quadro de áreas, 600,00 m² "
           "em 3 lote(s): diferença de 200,00 m²";
}

// O exemplo das duas casas com o que a conferência acha nele: a primeira
// linha da conferência em alerta e as divergências em texto, na ordem.
void TstMemoriais::conferenciaNoResumo()
{
    QFETCH(QString, quadra);
    QFETCH(double, fundoDaQuadra);
    QFETCH(bool, soOPrimeiro);
    QFETCH(bool, outraCamadaDeLotes);
    QFETCH(QString, cabeca);
    QFETCH(QString, primeira);
    Cena c;
    duasCasas(c.desenho);
    // The block covers x from 0 to 20 and rises to the row's y, so it matches the lots at 20 and
    // exceeds them at 25.
    if (!quadra.isEmpty())
        c.desenho.adicionarPoligono(retangulo(0, 0, 20, fundoDaQuadra), quadra);
    if (outraCamadaDeLotes)
        c.desenho.adicionarPoligono(retangulo(100, 100, 110, 120), QStringLiteral("LOTES ANTIGOS"));
    if (soOPrimeiro)
        c.desenho.selecionados = {0};
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    if (soOPrimeiro)
        d.soSelecionados->click();
    const QStringList linhas = d.resumo->text().split(QStringLiteral("<br>"));
    QCOMPARE(linhas.value(1), alerta(cabeca));
    QCOMPARE(linhas.value(2), QStringLiteral("· ") + primeira.toHtmlEscaped());
    // Até três divergências no resumo; as outras ficam para a planilha.
    const int divergencias = cabeca.section(QLatin1Char(' '), 1, 1).toInt();
    // For 7 divergences: 2 + 3 + 1 = 6 lines, the extra line standing for those not shown; for 3:
    // 2 + 3 = 5.
    QCOMPARE(linhas.size(), 2 + std::min(divergencias, 3) + (divergencias > 3 ? 1 : 0));
}

// Um lote que Dividir Quadra aplicou fora da regra (modo REURB) entra na
// conferência com o título dos memoriais e o motivo gravado no desenho.
void TstMemoriais::loteForaDaRegraNaConferencia()
{
    Cena c;
    // A single 10 × 20 lot enclosed by the road rectangle, so no side falls back to the default
    // neighbour.
    c.desenho.adicionarPoligono(retangulo(0, 0, 10, 20), QStringLiteral("LOTES"));
    c.desenho.adicionarPoligono(retangulo(-20, -20, 30, 40), QStringLiteral("SISTEMA VIARIO"));
    // The short-form label gives the title "LOTE 01 — QUADRA B".
    c.desenho.adicionarTexto(QStringLiteral("Q-B L-01"), QPointF(5, 10));
    c.desenho.adicionarTexto(QStringLiteral("Rua das Flores"), QPointF(5, -5));
    // The record names the lot by the raw label and the block, with its list of reasons.
    const QJsonObject fora{{QStringLiteral("lote"), QStringLiteral("Q-B L-01")},
                           {QStringLiteral("quadra"), QStringLiteral("B")},
                           {QStringLiteral("motivos"), QJsonArray{QStringLiteral("área 100,00 m² menor que 125,00 m²")}}};
    // Stored in the drawing's module data, under the project key and the key for lots outside the
    // rule.
    c.desenho.gravarDadosModulo(QString::fromUtf8(Projeto::kDados),
                                {{QString::fromUtf8(Projeto::kLotesForaDaRegra), QJsonArray{fora}}});
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    const QStringList linhas = d.resumo->text().split(QStringLiteral("<br>"));
    // The rule divergence is the only one.
    QVERIFY2(linhas.contains(alerta(QStringLiteral("Conferência: 1 divergência(s) (Regra do lote: 1)"))),
             qPrintable(d.resumo->text()));
    // The divergence text appears HTML-escaped, after the "· " prefix.
    QVERIFY2(linhas.contains(QStringLiteral("· ")
                             + QStringLiteral("LOTE 01 — QUADRA B: fora da regra, aplicado na REURB (Lei 13.465/2017, "
                                              "art. 11, § 1º): área 100,00 m² menor que 125,00 m²")
                                   .toHtmlEscaped()),
             qPrintable(d.resumo->text()));
}

// Um lote cercado pela rua nomeada: nada a apontar.
void TstMemoriais::conferenciaSemDivergencia()
{
    Cena c;
    // The same setup as the rule test, but with no record stored.
    c.desenho.adicionarPoligono(retangulo(0, 0, 10, 20), QStringLiteral("LOTES"));
    c.desenho.adicionarPoligono(retangulo(-20, -20, 30, 40), QStringLiteral("SISTEMA VIARIO"));
    c.desenho.adicionarTexto(QStringLiteral("Lote 1 Quadra A"), QPointF(5, 10));
    c.desenho.adicionarTexto(QStringLiteral("Rua das Flores"), QPointF(5, -5));
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // No alert span: the header is plain and ends the summary.
    QVERIFY2(d.resumo->text().endsWith(QStringLiteral("<br>Conferência: nenhuma divergência")),
             qPrintable(d.resumo->text()));
}

// Zona, itens do registro e a troca de um confrontante: na prévia, no Word e
// no Excel relidos, guardados no desenho e só nele (um desenho novo não os herda).
void TstMemoriais::registroNoDesenho()
{
    Cena c;
    // Real zone coordinates, so the geographic columns can be computed.
    duasCasasUtm(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // The zone is chosen by item data, not by displayed text.
    d.zona->setCurrentIndex(d.zona->findData(QStringLiteral("23S")));
    // Choosing a zone hides the warning and enables the geographic option.
    QVERIFY(d.avisoZona->isHidden());
    QVERIFY(d.geograficas->isEnabled());
    d.geograficas->setChecked(true);
    d.responsavel->setText(QStringLiteral("Fulana de Tal"));
    d.titulo->setText(QStringLiteral("Engenheira Agrimensora"));
    d.conselho->setText(QStringLiteral("CREA-SP 000000"));
    d.art->setText(QStringLiteral("ART nº 99"));
    d.proprietario->setText(QStringLiteral("José da Silva"));
    d.documento->setText(QStringLiteral("123.456.789-09"));
    d.matricula->setText(QStringLiteral("matrícula nº 12.345"));
    d.cartorio->setText(QStringLiteral("1º CRI de Itapeva"));
    d.designacao->setText(QStringLiteral("01.02"));
    d.condicao->setCurrentText(QStringLiteral("com benfeitorias"));
    // Form edits keep row 0 current.
    QCOMPARE(d.lista->currentRow(), 0);
    QVERIFY2(d.previa->toPlainText().startsWith(QStringLiteral(
                 "LOTE 01 — QUADRA A\n\nUm terreno urbano, com benfeitorias, constituído pelo lote 01 da quadra A, de "
                 "propriedade de José da Silva (CPF nº 123.456.789-09), em área objeto da matrícula nº 12.345 do 1º "
                 "CRI de Itapeva, com designação cadastral municipal 01.02, com as seguintes medidas")),
             qPrintable(d.previa->toPlainText()));

    // O confrontante dos fundos ganha a matrícula; o do lado esquerdo, também "terceiros", não.
    QStringList confrontantes;
    // Each side of lot 01 with its neighbour, in the order front, right, back, left.
    for (int i = 0; i < d.confrontante->count(); ++i)
        confrontantes << d.confrontante->itemText(i);
    QCOMPARE(confrontantes, QStringList({"frente — Rua das Flores", "lado direito — lote 02", "fundos — terceiros",
                                         "lado esquerdo — terceiros"}));
    // Index 2 is the back.
    d.confrontante->setCurrentIndex(2);
    d.comMatricula->setText(QStringLiteral("Imóvel da matrícula nº 777"));
    // Return commits the text, as with the default-neighbour field.
    QTest::keyClick(d.comMatricula, Qt::Key_Return);
    QVERIFY2(d.previa->toPlainText().contains(QStringLiteral(
                 "10,00 m nos fundos, confrontando com o Imóvel da matrícula nº 777; e 20,00 m do lado esquerdo, "
                 "confrontando com terceiros")),
             qPrintable(d.previa->toPlainText()));
    // The changed neighbour is stored in the drawing's module data.
    QVERIFY(c.desenho.dadosModulo.contains(QStringLiteral("memorialConfrontantes")));

    QTemporaryDir pasta;
    const QString base = pasta.filePath(QStringLiteral("registro"));
    c.host.respostasSalvar.push_back(base);
    d.gerar->click();
    QCOMPARE(c.host.arquivos, (QStringList{base + ".docx", base + ".xlsx"}));
    QTRY_VERIFY(d.janela.isNull());

    // Os itens ficam no desenho; o título e o conselho também semeiam o próximo.
    const QJsonObject projeto = c.desenho.dadosModulo.value(QStringLiteral("projeto"));
    QCOMPARE(projeto.value("mem/zonaUtm").toString(), QStringLiteral("23S"));
    QCOMPARE(projeto.value("mem/proprietario").toString(), QStringLiteral("José da Silva"));
    QCOMPARE(projeto.value("mem/condicao").toString(), QStringLiteral("com benfeitorias"));
    // The owner goes to the drawing only, never to settings.
    QCOMPARE(morvaneSettings().value("MORVANE/mem/proprietario").toString(), QString());

    // A second dialog on the same scene reads everything back from the drawing.
    Dialogo outra;
    QVERIFY2(abrir(c, outra, &erro), qPrintable(erro));
    QCOMPARE(outra.zona->currentData().toString(), QStringLiteral("23S"));
    QCOMPARE(outra.proprietario->text(), QStringLiteral("José da Silva"));
    QCOMPARE(outra.art->text(), QStringLiteral("ART nº 99"));
    QCOMPARE(outra.condicao->currentText(), QStringLiteral("com benfeitorias"));
    // Selecting the back again shows the stored neighbour text.
    outra.confrontante->setCurrentIndex(2);
    QCOMPARE(outra.comMatricula->text(), QStringLiteral("Imóvel da matrícula nº 777"));
    outra.janela->close();

    // A fresh drawing inherits only what settings hold: the professional title, not the zone or
    // owner.
    Cena nova;
    duasCasas(nova.desenho);
    Dialogo limpa;
    QVERIFY2(abrir(nova, limpa, &erro), qPrintable(erro));
    QCOMPARE(limpa.zona->currentIndex(), 0);
    QCOMPARE(limpa.proprietario->text(), QString());
    QCOMPARE(limpa.titulo->text(), QStringLiteral("Engenheira Agrimensora"));
    QVERIFY(limpa.previa->toPlainText().contains(QStringLiteral("10,00 m nos fundos, confrontando com terceiros")));
    limpa.janela->close();

    MORVANE_SO_COM_CONSUMIDORES();
    const QStringList word = lerDeVolta(base + ".docx", &erro);
    QVERIFY2(!word.isEmpty(), qPrintable(erro));
    // One datum note per memorial, and there are two lots.
    QCOMPARE(comTexto(word, QStringLiteral("Coordenadas dos vértices: datum SIRGAS 2000, projeção UTM, zona 23S, "
                                           "meridiano central 45° W. Azimutes planos (de quadrícula); áreas e "
                                           "distâncias no plano UTM. Latitude e longitude geodésicas em SIRGAS 2000.")),
             2);
    QCOMPARE(word.filter(QRegularExpression(QStringLiteral(
                 "^L .* repete: Vértice \\| E \\(m\\) \\| N \\(m\\) \\| Latitude \\| Longitude \\| Azimute"))).size(),
             2);
    // V1 do lote 01 (E 712.010, N 7.395.000) em 23S: 23°32' S, 42°55' W.
    QCOMPARE(word.filter(QRegularExpression(QStringLiteral("V1–V2 \\| 712\\.010,000 \\| 7\\.395\\.000,000 \\| "
                                                           "-23°32'[0-9]{2},[0-9]{3}\" \\| -42°55'"))).size(),
             1);
    QCOMPARE(comTexto(word, QStringLiteral("Engenheira Agrimensora")), 2);
    QCOMPARE(comTexto(word, QStringLiteral("ART nº 99")), 2);
    QCOMPARE(comTexto(word, QStringLiteral("José da Silva")), 2);
    QCOMPARE(comTexto(word, QStringLiteral("Proprietário — 123.456.789-09")), 2);
    // Only lot 01's back received the new neighbour.
    QCOMPARE(word.filter(QStringLiteral("confrontando com o Imóvel da matrícula nº 777")).size(), 1);

    const QStringList excel = lerDeVolta(base + ".xlsx", &erro);
    QVERIFY2(!excel.isEmpty(), qPrintable(erro));
    // This run writes a third, vertices sheet, absent from gerarWordEExcel.
    QCOMPARE(excel.front(), QStringLiteral("ABAS Lotes,Conferência,Vértices"));
    QVERIFY(excel.contains(QStringLiteral("J2 s N General: Imóvel da matrícula nº 777")));
    // Two lots × four vertices = 8 latitude cells in column F.
    QCOMPARE(excel.filter(QRegularExpression(QStringLiteral("^F[0-9]+ s N General: -23°32'"))).size(), 8);
}

// Com a quadra desenhada e a rua transversal com nome, o texto diz a
// distância à esquina; sem a transversal, a conferência diz por que saiu sem.
void TstMemoriais::localizacaoNaPrevia()
{
    Cena c;
    duasCasas(c.desenho);
    // The block exactly covers both lots.
    c.desenho.adicionarPoligono(retangulo(0, 0, 20, 20), QStringLiteral("QUADRAS"));
    // The cross street lies along lot 01's left side, from x = -15 to 0.
    c.desenho.adicionarPoligono(retangulo(-15, 0, 0, 30), QStringLiteral("SISTEMA VIARIO"));
    c.desenho.adicionarTexto(QStringLiteral("Rua Projetada 2"), QPointF(-7, 15));
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QCOMPARE(d.itens().size(), 2);
    // Lot 01 touches the cross street, so it is "na esquina".
    QVERIFY2(d.previa->toPlainText().contains(QStringLiteral(
                 "constituído pelo lote 01 da quadra A, situado na quadra A, com frente para a Rua das Flores, na "
                 "esquina com a Rua Projetada 2, com as seguintes medidas")),
             qPrintable(d.previa->toPlainText()));
    d.lista->setCurrentRow(1);
    // Lot 02 lies 10 m, lot 01's width, from the corner.
    QVERIFY2(d.previa->toPlainText().contains(QStringLiteral(
                 "constituído pelo lote 02 da quadra A, situado na quadra A, com frente para a Rua das Flores, "
                 "distante 10,00 m da esquina com a Rua Projetada 2, com as seguintes medidas")),
             qPrintable(d.previa->toPlainText()));
    // When the location is found, it raises no divergence.
    QVERIFY2(!d.resumo->text().contains(QStringLiteral("Localização")), qPrintable(d.resumo->text()));
    d.janela->close();

    // Sem o nome da transversal: sem a frase, e a conferência conta o porquê.
    Cena semNome;
    duasCasas(semNome.desenho);
    semNome.desenho.adicionarPoligono(retangulo(0, 0, 20, 20), QStringLiteral("QUADRAS"));
    Dialogo s;
    QVERIFY2(abrir(semNome, s, &erro), qPrintable(erro));
    QVERIFY(!s.previa->toPlainText().contains(QStringLiteral("esquina")));
    // Without the cross-street name, the four default sides plus the two failed locations give 6
    // divergences.
    QVERIFY2(s.resumo->text().contains(
                 alerta(QStringLiteral("Conferência: 6 divergência(s) (Confrontante padrão: 4, Localização: 2)"))),
             qPrintable(s.resumo->text()));
}

// A opção troca, na prévia, as medidas por lado pelo perímetro de vértice em
// vértice; fica lembrada ao gerar.
void TstMemoriais::verticePorVerticeNaPrevia()
{
    Cena c;
    duasCasas(c.desenho);
    Dialogo d;
    QString erro;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    // The per-side wording is the default.
    QVERIFY(!d.porVertices->isChecked());
    QVERIFY(d.previa->toPlainText().contains(QStringLiteral("com as seguintes medidas e confrontações: mede 10,00 m")));
    d.porVertices->click();
    // Traced: V1 at (10, 0); 10 m west at 270° on the street, 20 m north, 10 m east, then 20 m
    // south along lot 02. That gives a perimeter of 60 m and an area of 200 m².
    QCOMPARE(d.previa->toPlainText(),
             QStringLiteral("LOTE 01 — QUADRA A\n\nUm terreno urbano, sem benfeitorias, constituído pelo lote 01 da "
                            "quadra A, com a seguinte descrição: Inicia-se no vértice V1, de coordenadas N 0,00 m e E "
                            "10,00 m; deste segue confrontando com a Rua das Flores, com azimute de 270°00'00\" e "
                            "distância de 10,00 m até o vértice V2; deste segue confrontando com terceiros, com azimute "
                            "de 0°00'00\" e distância de 20,00 m até o vértice V3; deste segue confrontando com "
                            "terceiros, com azimute de 90°00'00\" e distância de 10,00 m até o vértice V4; deste segue "
                            "confrontando com o lote 02, com azimute de 180°00'00\" e distância de 20,00 m até o vértice "
                            "V1, ponto inicial da descrição deste perímetro, encerrando a área de 200,00 m² e o "
                            "perímetro de 60,00 m."));
    QTemporaryDir pasta;
    c.host.respostasSalvar.push_back(pasta.filePath(QStringLiteral("v.docx")));
    d.gerar->click();
    // The option is stored as true at generate time.
    QCOMPARE(morvaneSettings().value("MORVANE/mem/verticePorVertice").toBool(), true);
}

// Cancelar no meio da gravação: nem o Word nem a planilha ficam na pasta, a
// barra de status diz por quê e o diálogo continua aberto.
void TstMemoriais::cancelarAGravacaoNaoGravaNada()
{
    Cena c;
    QString erro;
    QVERIFY2(carregar(desenhoUtm(), c.desenho, &erro), qPrintable(erro));
    Dialogo d;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    c.host.respostasSalvar.push_back(pasta.filePath(QStringLiteral("Memoriais")));
    bool cancelou = false;
    // cancelou must come back true, proving the cancellation happened during the run.
    cancelarProgressoNoMeio(&cancelou);
    d.gerar->click();
    QVERIFY(cancelou);
    QCOMPARE(c.host.ultimaMensagem(), QStringLiteral("Memoriais dos Lotes — cancelado, nada foi gravado."));
    // Hidden entries are listed too, so no partial or temporary file is left behind.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QVERIFY(c.host.arquivos.isEmpty());
    QVERIFY(c.host.caixas.isEmpty());
    // After cancelling, the dialog stays open and generating is enabled again.
    QVERIFY(!d.janela.isNull());
    QVERIFY(d.gerar->isEnabled());
}

// Cancelar na planilha, com o Word já gravado: o Word fica inteiro e vai ao
// hospedeiro, a planilha que já havia fica byte a byte, nada mais sobra na
// pasta e a barra de status diz as duas coisas.
void TstMemoriais::cancelarAPlanilhaGuardaOWord()
{
    Cena c;
    QString erro;
    QVERIFY2(carregar(desenhoUtm(), c.desenho, &erro), qPrintable(erro));
    Dialogo d;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString base = pasta.filePath(QStringLiteral("Memoriais"));
    // A spreadsheet already at the target, whose bytes must survive.
    const QByteArray anterior("a planilha de antes, que fica");
    {
        QFile f(base + ".xlsx");
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
    }
    c.host.respostasSalvar.push_back(base);
    // Cancels only the stage with this label, after the .docx file is written.
    CancelarProgressoComRotulo cancelar(QStringLiteral("Gravando a planilha…"));
    d.gerar->click();
    QVERIFY(cancelar.cancelou);
    QCOMPARE(c.host.ultimaMensagem(),
             QStringLiteral("Memoriais dos Lotes — 11 memorial(is) em %1.docx; planilha cancelada, nada foi gravado em "
                            "%1.xlsx.")
                 .arg(QDir::toNativeSeparators(base)));
    // Only the .docx file is reported to the host.
    QCOMPARE(c.host.arquivos, QStringList{base + ".docx"});
    QVERIFY(c.host.caixas.isEmpty());
    // Exactly the two files, with no leftover temporary.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("Memoriais.docx"), QStringLiteral("Memoriais.xlsx")}));
    QFile planilha(base + ".xlsx");
    QVERIFY(planilha.open(QIODevice::ReadOnly));
    // The old spreadsheet is unchanged, byte for byte.
    QCOMPARE(planilha.readAll(), anterior);
    // With the .docx file saved, the dialog closes.
    QTRY_VERIFY(d.janela.isNull());
    MORVANE_SO_COM_CONSUMIDORES();
    const QStringList word = lerDeVolta(base + ".docx", &erro);
    QVERIFY2(!word.isEmpty(), qPrintable(erro));
    // The .docx file is whole: all 11 memorials.
    QCOMPARE(comTexto(word, QStringLiteral("MEMORIAL DESCRITIVO")), 11);
}

// Cancelar o cálculo ao abrir: a lista fica vazia e não há o que gerar.
void TstMemoriais::cancelarOCalculoDeixaAListaVazia()
{
    Cena c;
    QString erro;
    QVERIFY2(carregar(desenhoUtm(), c.desenho, &erro), qPrintable(erro));
    bool cancelou = false;
    // Armed before opening, so the cancel hits the calculation that runs when the dialog opens.
    cancelarProgressoNoMeio(&cancelou);
    Dialogo d;
    QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
    QVERIFY(cancelou);
    // The list is empty, generating is disabled, and the host receives the status message.
    QCOMPARE(d.lista->count(), 0);
    QVERIFY(!d.gerar->isEnabled());
    QVERIFY(c.host.mensagens.contains(QStringLiteral("Memoriais dos Lotes — cálculo cancelado; a lista fica vazia.")));
}

// Creates the application and runs the slots. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(TstMemoriais)
#include "tst_memoriais.moc"
