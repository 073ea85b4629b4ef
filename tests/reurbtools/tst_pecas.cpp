// Peças da REURB pelo hospedeiro substituto, como a equipe usa: marcar e
// desmarcar peças, trocar a camada, gerar os três documentos do Word.
#include "desenhos.h"
#include "lerdocumento.h"

#include "comum/configuracaoisolada.h"
#include "comum/consumidores.h"
#include "ferramentas/pecas.h"
#include "ferramentas/ferramentas.h"
#include "hospedeiro/hostgravador.h"
#include "module/configuracoes.h"
#include "ferramentas/reurbdesenho.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QtTest>

using namespace DesenhosTeste;

namespace {

// Só o cadastro não tem caixa: o que o desenho mostra das outras espera a confirmação de alguém.
const QStringList kAutomaticas{"cadastro"};
// Zero-based table row of the "termo" piece, which is numbered 10 in the relatório.
const int kLinhaTermo = 9;

// Looks up a descendant widget by objectName. A null parent yields null instead of dereferencing
// it.
template <typename T>
T* filho(QWidget* pai, const char* nome)
{
    return pai ? pai->findChild<T*>(QString::fromUtf8(nome)) : nullptr;
}

// Returns the first push button under pai whose text matches exactly, or null if none does. pai
// must not be null.
QPushButton* botaoPorTexto(QWidget* pai, const QString& texto)
{
    for (QPushButton* b : pai->findChildren<QPushButton*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

// Três lotes em "LOTES", um em "Outros lotes"; duas fichas e um lote vago.
void montarDesenho(DesenhoMemoria& d)
{
    // LOTES ends up with Q-A L-01 (full ficha), Q-A L-02 (only situação "Lote vago") and Q-A L-03
    // (no ficha). Q-B L-01 is in "Outros lotes" with no ficha.
    lote(d, 0, 0, QStringLiteral("Q-A L-01"));
    lote(d, 10, 0, QStringLiteral("Q-A L-02"));
    lote(d, 20, 0, QStringLiteral("Q-A L-03"));
    lote(d, 0, 50, QStringLiteral("Q-B L-01"), QStringLiteral("Outros lotes"));
    Reurb::Cadastro c;
    Reurb::Ocupante& a = c[QStringLiteral("Q-A L-01")];
    a.titular = QStringLiteral("Ana Souza");
    a.cpf = QStringLiteral("123.456.789-09");
    a.estadoCivil = QStringLiteral("Casado(a)");
    a.conjuge = QStringLiteral("Mário Souza");
    a.cpfConjuge = QStringLiteral("529.982.247-25");
    a.renda = 1000;
    a.uso = QStringLiteral("Residencial");
    // A qualificação que a CRF declara.
    a.rg = QStringLiteral("12.345.678-9");
    a.profissao = QStringLiteral("Costureira");
    a.nacionalidade = QStringLiteral("brasileira");
    a.nascimento = QStringLiteral("03/04/1970");
    a.filiacao = QStringLiteral("José e Rita Souza");
    a.regimeBens = QStringLiteral("Comunhão parcial de bens");
    a.dataCasamento = QStringLiteral("05/06/1995");
    a.direitoReal = QStringLiteral("Legitimação fundiária");
    a.declaraSemImovel = QStringLiteral("Sim");
    a.declaraSemLegitimacao = QStringLiteral("Sim");
    c[QStringLiteral("Q-A L-02")].situacao = QStringLiteral("Lote vago");
    // The cadastro is stored in the drawing's module data as JSON under kDadosCadastro, which is
    // where the dialog reads it.
    d.gravarDadosModulo(QString::fromUtf8(Reurb::kDadosCadastro), Reurb::paraJson(c));
}

QString dataDeHoje()
{
    // Portuguese (Brazil) long date such as "05 de junho de 2024", as the CRF listing prints after
    // the município.
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(QDate::currentDate(), QStringLiteral("dd 'de' MMMM 'de' yyyy"));
}

} // namespace

class TstPecas : public QObject {
    Q_OBJECT
private slots:
    void registro_data();
    void registro();
    void textoNoDesenho();
    void init();
    void cleanup();

    void semDesenhoAvisa();
    void abreComOsDadosLembrados();
    void registroGuardadoEmLinhas();
    void pecasAutomaticasSemCaixa();
    void marcarEDesmarcar();
    void marcasComTiposErrados();
    void trocarCamadaReavalia();
    void tresDocumentosDoWord();
    void semLotesNaCamada();
    void seletorCancelado();
    void arquivoQueNaoGrava();
    void abrirCadastroFechaEste();
    void enterNaoApertaBotao();
    void ordemDeTabDeCimaParaBaixo();

private:
    QDialog* abrir();

    std::unique_ptr<HostGravador> host;
    std::unique_ptr<DesenhoMemoria> desenho;
    QTemporaryDir pasta;
};

// Runs before every test. Settings are cleared, so remembered fields and the remembered layer
// start empty. The host gets a fresh drawing built by montarDesenho.
void TstPecas::init()
{
    TesteComum::limparConfiguracoes();
    host = std::make_unique<HostGravador>();
    desenho = std::make_unique<DesenhoMemoria>();
    montarDesenho(*desenho);
    // The host holds only a raw pointer to the drawing; the test keeps ownership through desenho.
    host->desenho = desenho.get();
}

void TstPecas::cleanup()
{
    host.reset(); // fecha os diálogos antes do desenho
    desenho.reset();
}

// Opens the peças tool through the host and returns the dialog it shows. The result is null if no
// dialog opened or if the last one is some other dialog.
QDialog* TstPecas::abrir()
{
    morvanePecas(host.get());
    QDialog* d = host->ultimoDialogo();
    if (d && d->objectName() != QLatin1String("reurbPecasDialog"))
        return nullptr;
    return d;
}

void TstPecas::semDesenhoAvisa()
{
    // Without a drawing the tool must stop before creating a dialog.
    host->desenho = nullptr;
    morvanePecas(host.get());
    QVERIFY(!host->ultimoDialogo());
    QCOMPARE(host->caixas.size(), 1);
    QCOMPARE(host->caixas[0].tipo, CaixaGravada::Aviso);
    // The warning has no parent because no dialog exists yet.
    QVERIFY(!host->caixas[0].tinhaPai);
    QCOMPARE(host->caixas[0].titulo, QStringLiteral("Peças da REURB"));
    QCOMPARE(host->caixas[0].texto, QStringLiteral("Abra um desenho primeiro."));
}

void TstPecas::abreComOsDadosLembrados()
{
    QSettings s = morvaneSettings();
    s.setValue(QStringLiteral("MORVANE/mem/loteamento"), QStringLiteral("Vila Nova"));
    s.setValue(QStringLiteral("MORVANE/mem/municipio"), QStringLiteral("Itapeva/SP"));
    s.setValue(QStringLiteral("MORVANE/mem/responsavel"), QStringLiteral("Fulano de Tal"));
    s.setValue(QStringLiteral("MORVANE/mem/camada"), QStringLiteral("Outros lotes"));
    s.sync();
    QDialog* d = abrir();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Peças da REURB — Loteamento & Reurb"));
    // The remembered values from settings fill the line edits, and the remembered layer is
    // selected among the two polygon layers of the drawing.
    QCOMPARE(d->minimumSize(), QSize(980, 640));
    QVERIFY(d->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(d->parentWidget(), host->janelaPrincipal());
    QCOMPARE(filho<QLineEdit>(d, "reurbNucleo")->text(), QStringLiteral("Vila Nova"));
    QCOMPARE(filho<QLineEdit>(d, "reurbNucleo")->placeholderText(), QStringLiteral("ex.: Núcleo Vila Nova"));
    QCOMPARE(filho<QLineEdit>(d, "reurbMunicipio")->text(), QStringLiteral("Itapeva/SP"));
    QCOMPARE(filho<QLineEdit>(d, "reurbMunicipio")->placeholderText(), QStringLiteral("ex.: Itapeva/SP"));
    QCOMPARE(filho<QLineEdit>(d, "reurbResponsavel")->text(), QStringLiteral("Fulano de Tal"));
    QCOMPARE(filho<QLineEdit>(d, "reurbRegistro")->placeholderText(),
             QStringLiteral("ex.: Engenheiro Agrimensor | CREA-SP 000000"));
    auto* camada = filho<QComboBox>(d, "reurbPecasCamada");
    // The two layers are LOTES and "Outros lotes", the only layers with lots.
    QCOMPARE(camada->count(), 2);
    QCOMPARE(camada->currentText(), QStringLiteral("Outros lotes"));

    auto* tabela = filho<QTableWidget>(d, "reurbPecasTabela");
    // Eleven rows, one per piece, and four columns: name, situação, what the drawing shows, and
    // how to do it.
    QCOMPARE(tabela->rowCount(), 11);
    QCOMPARE(tabela->columnCount(), 4);
    QStringList cabecalho;
    for (int c = 0; c < 4; ++c)
        cabecalho << tabela->horizontalHeaderItem(c)->text();
    QCOMPARE(cabecalho, (QStringList{"Peça do projeto (art. 35 da Lei 13.465/2017)", "Situação", "No desenho",
                                     "Como fazer"}));
    QCOMPARE(tabela->item(0, 0)->text(),
             QStringLiteral("1. Levantamento planialtimétrico e cadastral georreferenciado (art. 35, I)"));
    QCOMPARE(tabela->item(0, 1)->text(), QStringLiteral("pendente"));
    QCOMPARE(tabela->item(0, 1)->foreground().color(), QColor("#9f5900"));
    QCOMPARE(tabela->item(0, 1)->font().weight(), QFont::Bold);
    QCOMPARE(tabela->item(0, 2)->text(), QStringLiteral("nenhum ponto com cota"));
    QCOMPARE(tabela->item(2, 2)->text(), QStringLiteral("(marque quando estiver pronto)"));
    QCOMPARE(tabela->item(2, 3)->text(), QStringLiteral("documento à parte — marque quando estiver pronto"));
    // The count is "1 lotes" because the remembered layer "Outros lotes" holds a single lot.
    QCOMPARE(tabela->item(3, 2)->text(), QStringLiteral("1 lotes · quadro de áreas: não"));
    // As onze peças à vista, uma linha cada; o "como fazer" inteiro embaixo.
    d->show();
    QApplication::processEvents();
    // The bottom of row 10 must fit inside the viewport once shown, so all eleven pieces are
    // visible without scrolling.
    QVERIFY(tabela->visualRect(tabela->model()->index(10, 0)).bottom() <= tabela->viewport()->height());
    // Selecting row 2 fills the "como fazer" label below the table from that row's last column.
    tabela->setCurrentCell(2, 0);
    QVERIFY(filho<QLabel>(d, "reurbComoFazer")->text().endsWith(
        QStringLiteral(" — documento à parte — marque quando estiver pronto")));
    QCOMPARE(tabela->item(2, 3)->toolTip(), tabela->item(2, 3)->text());
    QCOMPARE(filho<QLabel>(d, "reurbPecasResumo")->text(),
             QStringLiteral("<b>0 de 11 peças prontas.</b> As marcadas com caixa são documentos à parte: marque "
                            "quando estiverem prontos (fica salvo no desenho)."));
    QVERIFY(filho<QPushButton>(d, "reurbCrf"));
    QCOMPARE(filho<QPushButton>(d, "reurbCrf")->text(), QStringLiteral("Listagem de ocupantes para a CRF (Word)..."));
    QCOMPARE(filho<QPushButton>(d, "reurbFichas")->text(), QStringLiteral("Fichas cadastrais (Word)..."));
    QCOMPARE(filho<QPushButton>(d, "reurbRelatorio")->text(), QStringLiteral("Relatório das peças (Word)..."));
    QCOMPARE(filho<QPushButton>(d, "reurbAbrirCadastro")->text(), QStringLiteral("Cadastro de Ocupantes"));
    QVERIFY(botaoPorTexto(d, QStringLiteral("Quadro de Áreas")));
    QVERIFY(botaoPorTexto(d, QStringLiteral("Memoriais dos Lotes")));
}

void TstPecas::registroGuardadoEmLinhas()
{
    // The registro is stored with newlines and shown in one line with " | " between the parts.
    morvaneSettings().setValue(QStringLiteral("MORVANE/mem/registro"),
                               QStringLiteral("Engenheiro Agrimensor\nCREA-SP 000000"));
    QPointer<QDialog> d = abrir();
    QVERIFY(d);
    auto* registro = filho<QLineEdit>(d, "reurbRegistro");
    QCOMPARE(registro->text(), QStringLiteral("Engenheiro Agrimensor | CREA-SP 000000"));
    botaoPorTexto(d, QStringLiteral("Fechar"))->click();
    // The dialog deletes itself on close, and the deletion happens in the event loop. QTRY waits
    // until the QPointer clears.
    QTRY_VERIFY(!d);
    QCOMPARE(morvaneSettings().value(QStringLiteral("MORVANE/mem/registro")).toString(),
             QStringLiteral("Engenheiro Agrimensor\nCREA-SP 000000"));
    // Closing saves the current layer too, here the default first entry LOTES.
    QCOMPARE(morvaneSettings().value(QStringLiteral("MORVANE/mem/camada")).toString(), QStringLiteral("LOTES"));

    d = abrir();
    // Each part is trimmed when saved. The empty part after the last "|" is kept as an empty final
    // line, giving "Eng. Civil\nCREA-SP 1\n".
    filho<QLineEdit>(d, "reurbRegistro")->setText(QStringLiteral("  Eng. Civil   |CREA-SP 1 |  "));
    d->close();
    QTRY_VERIFY(!d);
    QCOMPARE(morvaneSettings().value(QStringLiteral("MORVANE/mem/registro")).toString(),
             QStringLiteral("Eng. Civil\nCREA-SP 1\n"));
}

void TstPecas::pecasAutomaticasSemCaixa()
{
    QDialog* d = abrir();
    QVERIFY(d);
    auto* tabela = filho<QTableWidget>(d, "reurbPecasTabela");
    // Rows follow the order of Reurb::pecas(), so row n is piece n.
    const QList<Reurb::Peca> lista = Reurb::pecas();
    for (int n = 0; n < lista.size(); ++n) {
        QTableWidgetItem* item = tabela->item(n, 1);
        const bool comCaixa = item->flags().testFlag(Qt::ItemIsUserCheckable);
        // A check state is set only on rows that have a checkbox; automatic pieces carry no check
        // state at all.
        QCOMPARE(item->data(Qt::CheckStateRole).isValid(), comCaixa);
        QCOMPARE(comCaixa, !kAutomaticas.contains(lista[n].chave));
        if (comCaixa) {
            QCOMPARE(item->checkState(), Qt::Unchecked);
            QCOMPARE(item->toolTip(), QStringLiteral("Marque quando esta peça estiver pronta"));
        }
    }
}

void TstPecas::marcarEDesmarcar()
{
    QDialog* d = abrir();
    QVERIFY(d);
    auto* tabela = filho<QTableWidget>(d, "reurbPecasTabela");
    auto* resumo = filho<QLabel>(d, "reurbPecasResumo");
    const QString chave = QString::fromUtf8(Reurb::kDadosPecas);

    // Checking writes to the drawing's module data at once. QTRY is needed only for the row's text
    // and colour refresh.
    tabela->item(kLinhaTermo, 1)->setCheckState(Qt::Checked);
    QCOMPARE(desenho->dadosModulo.value(chave), QJsonObject({{"termo", true}}));
    QTRY_COMPARE(tabela->item(kLinhaTermo, 1)->text(), QStringLiteral("✔ pronto"));
    QCOMPARE(tabela->item(kLinhaTermo, 1)->foreground().color(), QColor("#317534"));
    QCOMPARE(tabela->item(kLinhaTermo, 1)->checkState(), Qt::Checked);
    QVERIFY(resumo->text().startsWith(QStringLiteral("<b>1 de 11 peças prontas.</b>")));

    tabela->item(kLinhaTermo, 1)->setCheckState(Qt::Unchecked);
    // Unchecking stores false instead of removing the key.
    QCOMPARE(desenho->dadosModulo.value(chave), QJsonObject({{"termo", false}}));
    QTRY_COMPARE(tabela->item(kLinhaTermo, 1)->text(), QStringLiteral("pendente"));
    QVERIFY(resumo->text().startsWith(QStringLiteral("<b>0 de 11 peças prontas.</b>")));

    // Mudar o texto de uma peça automática não grava nada.
    tabela->item(10, 1)->setText(QStringLiteral("x"));
    QCOMPARE(desenho->dadosModulo.value(chave), QJsonObject({{"termo", false}}));

    // As marcas sobrevivem a fechar e abrir de novo.
    tabela->item(kLinhaTermo, 1)->setCheckState(Qt::Checked);
    // The mark must come back from the drawing's module data, since the second dialog is built
    // from scratch.
    d->close();
    d = abrir();
    QVERIFY(d);
    QCOMPARE(filho<QTableWidget>(d, "reurbPecasTabela")->item(kLinhaTermo, 1)->checkState(), Qt::Checked);
}

void TstPecas::marcasComTiposErrados()
{
    const QString chave = QString::fromUtf8(Reurb::kDadosPecas);
    // "sim" and 1 are not JSON booleans and "outra" is no known piece. All of them must be read as
    // unchecked or ignored, yet kept.
    desenho->gravarDadosModulo(chave, QJsonObject{{"termo", "sim"}, {"risco", 1}, {"outra", true}});
    QDialog* d = abrir();
    QVERIFY(d);
    auto* tabela = filho<QTableWidget>(d, "reurbPecasTabela");
    QCOMPARE(tabela->item(kLinhaTermo, 1)->checkState(), Qt::Unchecked);
    QCOMPARE(tabela->item(6, 1)->checkState(), Qt::Unchecked); // risco
    tabela->item(kLinhaTermo, 1)->setCheckState(Qt::Checked);
    // Checking termo overwrites only that key; risco keeps its 1 and outra stays, so nothing
    // stored is lost.
    QCOMPARE(desenho->dadosModulo.value(chave), (QJsonObject{{"termo", true}, {"risco", 1}, {"outra", true}}));
    QTRY_COMPARE(tabela->item(kLinhaTermo, 1)->text(), QStringLiteral("✔ pronto"));
}

void TstPecas::trocarCamadaReavalia()
{
    QDialog* d = abrir();
    QVERIFY(d);
    auto* tabela = filho<QTableWidget>(d, "reurbPecasTabela");
    // On LOTES the three lots give "3 lotes". The cadastro row counts two fichas, of which only
    // Q-A L-01 is complete.
    QCOMPARE(tabela->item(3, 2)->text(), QStringLiteral("3 lotes · quadro de áreas: não"));
    QCOMPARE(tabela->item(10, 2)->text(), QStringLiteral("1 de 2 cadastros completos"));
    filho<QComboBox>(d, "reurbPecasCamada")->setCurrentText(QStringLiteral("Outros lotes"));
    // Changing the combo recomputes the drawing column at once for the single lot in "Outros
    // lotes", which has no ficha.
    QCOMPARE(tabela->item(3, 2)->text(), QStringLiteral("1 lotes · quadro de áreas: não"));
    QCOMPARE(tabela->item(10, 2)->text(), QStringLiteral("0 de 1 cadastros completos"));
    QCOMPARE(morvaneSettings().contains(QStringLiteral("MORVANE/mem/camada")), false); // só ao fechar
}

void TstPecas::tresDocumentosDoWord()
{
    QSettings s = morvaneSettings();
    s.setValue(QStringLiteral("MORVANE/mem/loteamento"), QStringLiteral("Vila Nova"));
    s.setValue(QStringLiteral("MORVANE/mem/municipio"), QStringLiteral("Itapeva/SP"));
    s.setValue(QStringLiteral("MORVANE/mem/responsavel"), QStringLiteral("Fulano de Tal"));
    s.setValue(QStringLiteral("MORVANE/mem/registro"), QStringLiteral("Engenheiro Agrimensor\nCREA-SP 000000"));
    s.sync();
    QDialog* d = abrir();
    QVERIFY(d);
    filho<QTableWidget>(d, "reurbPecasTabela")->item(kLinhaTermo, 1)->setCheckState(Qt::Checked);
    QTRY_VERIFY(filho<QLabel>(d, "reurbPecasResumo")->text().startsWith(QStringLiteral("<b>1 de 11")));

    // The CRF path has no extension, so ".docx" must be appended. The fichas path keeps its
    // uppercase ".DOCX" as given.
    const QString crf = pasta.filePath(QStringLiteral("listagem"));
    const QString fichas = pasta.filePath(QStringLiteral("fichas.DOCX"));
    const QString relatorio = pasta.filePath(QStringLiteral("peças.docx"));
    // Answers for the three save selectors, consumed in click order.
    host->respostasSalvar = {crf, fichas, relatorio};
    filho<QPushButton>(d, "reurbCrf")->click();
    filho<QPushButton>(d, "reurbFichas")->click();
    filho<QPushButton>(d, "reurbRelatorio")->click();

    QCOMPARE(host->seletores.size(), 3);
    QCOMPARE(host->seletores[0].titulo, QStringLiteral("Listagem de ocupantes"));
    QCOMPARE(host->seletores[0].nomeSugerido, QStringLiteral("Listagem de ocupantes - CRF.docx"));
    QCOMPARE(host->seletores[0].filtro, QStringLiteral("Documento do Word (*.docx)"));
    QCOMPARE(host->seletores[1].titulo, QStringLiteral("Fichas cadastrais"));
    QCOMPARE(host->seletores[1].nomeSugerido, QStringLiteral("Fichas cadastrais.docx"));
    QCOMPARE(host->seletores[2].titulo, QStringLiteral("Relatório das peças"));
    QCOMPARE(host->seletores[2].nomeSugerido, QStringLiteral("Pecas da REURB.docx"));
    // The recorded files show the appended extension only on the listing.
    QCOMPARE(host->arquivos, (QStringList{crf + ".docx", fichas, relatorio}));
    QCOMPARE(host->mensagens,
             (QStringList{"REURB — listagem de ocupantes salva em " + QDir::toNativeSeparators(crf + ".docx"),
                          "REURB — fichas cadastrais salva em " + QDir::toNativeSeparators(fichas),
                          "REURB — relatório das peças salvo em " + QDir::toNativeSeparators(relatorio)}));
    // No warning or error box appeared for any of the three documents.
    QVERIFY(host->caixas.isEmpty());

    MORVANE_SO_COM_CONSUMIDORES();
    QString erro;
    const QStringList listagem = LerDocumento::textoDocx(crf + ".docx", &erro);
    QVERIFY2(!listagem.isEmpty(), qPrintable(erro));
    // Table rows come back with cells joined by " | " and line breaks inside a cell as "\n".
    QCOMPARE(listagem.value(0), QStringLiteral("LISTAGEM PRELIMINAR DOS OCUPANTES DO NÚCLEO URBANO INFORMAL"));
    QCOMPARE(listagem.value(1), QStringLiteral("Vila Nova — Itapeva/SP"));
    QVERIFY2(listagem.contains(QStringLiteral(
                 "A | 01 | 100,00 | Ana Souza\nNacionalidade: brasileira · nascimento: 03/04/1970\n"
                 "Filiação: José e Rita Souza\nProfissão: Costureira · RG: 12.345.678-9\n"
                 "Cônjuge / companheiro(a): Mário Souza | 123.456.789-09\ncônjuge: 529.982.247-25 | "
                 "Casado(a)\nComunhão parcial de bens\nem 05/06/1995 | Legitimação fundiária | REURB-S")),
             qPrintable(listagem.join(u'\n')));
    // Q-A L-03 has no ficha, so its row lists the fields that are missing instead of data.
    QVERIFY(listagem.contains(QStringLiteral("A | 03 |  | nome do ocupante, CPF, estado civil, renda familiar, uso, "
                                              "nacionalidade, data de nascimento, filiação, profissão, RG, direito real")));
    // Only the complete Q-A L-01 enters the listing. One lot with pendência is counted outside it,
    // and the vago Q-A L-02 appears in neither count.
    QVERIFY(listagem.contains(
        QStringLiteral("Total: 1 unidade(s) na listagem · REURB-S: 1 · REURB-E: 0 · 1 lote(s) com pendência, fora da listagem")));
    QVERIFY(listagem.contains(QStringLiteral("Itapeva/SP, ") + dataDeHoje()));
    QVERIFY(listagem.contains(QStringLiteral("Fulano de Tal")));
    QVERIFY(listagem.contains(QStringLiteral("CREA-SP 000000")));

    const QStringList formularios = LerDocumento::textoDocx(fichas, &erro);
    QVERIFY2(!formularios.isEmpty(), qPrintable(erro));
    // One ficha per lot of the chosen LOTES layer, vago and empty lots included, and none for the
    // lot in "Outros lotes".
    QCOMPARE(formularios.filter(QStringLiteral("FICHA CADASTRAL — ")),
             (QStringList{"FICHA CADASTRAL — Q-A L-01", "FICHA CADASTRAL — Q-A L-02", "FICHA CADASTRAL — Q-A L-03"}));

    const QStringList pecas = LerDocumento::textoDocx(relatorio, &erro);
    QVERIFY2(!pecas.isEmpty(), qPrintable(erro));
    QCOMPARE(pecas.value(0), QStringLiteral("PEÇAS DO PROJETO DE REGULARIZAÇÃO FUNDIÁRIA"));
    QVERIFY(pecas.contains(QStringLiteral("1 de 11 peças prontas.")));
    // The checked termo piece appears as number 10 with situação "Pronto".
    QVERIFY(pecas.contains(QStringLiteral("10 | Termo de compromisso dos responsáveis pelas obras e serviços "
                                          "(art. 35, X) | Pronto | ")));
}

void TstPecas::semLotesNaCamada()
{
    // An empty drawing replaces the one from init, so no layer has lots.
    desenho = std::make_unique<DesenhoMemoria>();
    host->desenho = desenho.get();
    QDialog* d = abrir();
    QVERIFY(d);
    QCOMPARE(filho<QComboBox>(d, "reurbPecasCamada")->count(), 0);
    filho<QPushButton>(d, "reurbFichas")->click();
    // Without lots the fichas are refused before any save selector opens. The information box is
    // parented to the dialog.
    QVERIFY(host->seletores.isEmpty());
    QCOMPARE(host->caixas.size(), 1);
    QCOMPARE(host->caixas[0].tipo, CaixaGravada::Informacao);
    QCOMPARE(host->caixas[0].pai.data(), d);
    QCOMPARE(host->caixas[0].titulo, QStringLiteral("Peças da REURB"));
    QCOMPARE(host->caixas[0].texto, QStringLiteral("Não há lotes na camada escolhida."));
    // O relatório das peças não depende de lotes.
    host->respostasSalvar = {pasta.filePath(QStringLiteral("vazio.docx"))};
    filho<QPushButton>(d, "reurbRelatorio")->click();
    QCOMPARE(host->arquivos.size(), 1);
    // Sem camada escolhida, a camada lembrada não é apagada.
    QCOMPARE(morvaneSettings().contains(QStringLiteral("MORVANE/mem/camada")), false);
}

void TstPecas::seletorCancelado()
{
    QDialog* d = abrir();
    QVERIFY(d);
    // No save answers are queued, so every selector returns empty as if cancelled. Nothing is
    // written, reported or shown.
    for (const char* nome : {"reurbCrf", "reurbFichas", "reurbRelatorio"})
        filho<QPushButton>(d, nome)->click();
    QCOMPARE(host->seletores.size(), 3);
    QVERIFY(host->arquivos.isEmpty());
    QVERIFY(host->mensagens.isEmpty());
    QVERIFY(host->caixas.isEmpty());
}

void TstPecas::arquivoQueNaoGrava()
{
    QDialog* d = abrir();
    QVERIFY(d);
    // The subfolder does not exist, so creating the file fails. The same path is used for both
    // documents.
    const QString caminho = pasta.filePath(QStringLiteral("não existe/listagem.docx"));
    host->respostasSalvar = {caminho, caminho};
    filho<QPushButton>(d, "reurbCrf")->click();
    filho<QPushButton>(d, "reurbRelatorio")->click();
    QCOMPARE(host->caixas.size(), 2);
    for (const CaixaGravada& c : host->caixas) {
        QCOMPARE(c.tipo, CaixaGravada::Aviso);
        QCOMPARE(c.titulo, QStringLiteral("Peças da REURB"));
        QVERIFY2(c.texto.startsWith(QStringLiteral("Não foi possível salvar:\nNão foi possível criar o arquivo")),
                 qPrintable(c.texto));
    }
    // A failed save records no file and posts no message.
    QVERIFY(host->arquivos.isEmpty());
}

void TstPecas::abrirCadastroFechaEste()
{
    QPointer<QDialog> d = abrir();
    QVERIFY(d);
    // An edit made right before switching dialogs, which must still be saved on the way out.
    filho<QLineEdit>(d, "reurbNucleo")->setText(QStringLiteral("Jardim Esperança"));
    filho<QPushButton>(d, "reurbAbrirCadastro")->click();
    // Opening the cadastro closes and deletes this dialog, saving its fields first.
    QTRY_VERIFY(!d);
    QCOMPARE(morvaneSettings().value(QStringLiteral("MORVANE/mem/loteamento")).toString(),
             QStringLiteral("Jardim Esperança"));
    QDialog* cadastro = host->ultimoDialogo();
    QVERIFY(cadastro);
    QCOMPARE(cadastro->objectName(), QStringLiteral("reurbCadastroDialog"));
}

void TstPecas::enterNaoApertaBotao()
{
    QPointer<QDialog> d = abrir();
    QVERIFY(d);
    // No button may be default or auto-default; otherwise Return in a line edit would trigger it.
    for (QPushButton* b : d->findChildren<QPushButton*>()) {
        QVERIFY2(!b->autoDefault(), qPrintable(b->text()));
        QVERIFY2(!b->isDefault(), qPrintable(b->text()));
    }
    for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        // Both the main Return key and the keypad Enter are tried in every line edit.
        QTest::keyClick(e, Qt::Key_Enter, Qt::KeypadModifier);
    }
    // Any queued clicks or dialogs would run here before the checks below.
    QCoreApplication::processEvents();
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QVERIFY(host->seletores.isEmpty());
    QVERIFY(host->caixas.isEmpty());
    QVERIFY(host->mensagens.isEmpty());
}

// Tab de verdade: a tabela das peças não prende o Tab.
void TstPecas::ordemDeTabDeCimaParaBaixo()
{
    QDialog* d = abrir();
    QVERIFY(d);
    // Tab moves focus only in an active window, so the test waits until the dialog is active.
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    const QStringList esperada{"reurbNucleo", "reurbMunicipio", "reurbResponsavel", "reurbRegistro",
                               "reurbPecasCamada", "reurbPecasTabela", "reurbCrf", "reurbFichas", "reurbRelatorio",
                               "reurbAbrirCadastro"};
    filho<QWidget>(d, "reurbNucleo")->setFocus();
    QStringList vista;
    // Records the focused widget before each Tab. The list therefore holds the start widget and
    // the nine widgets reached from it.
    for (int i = 0; i < esperada.size(); ++i) {
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        vista << foco->objectName();
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    QCOMPARE(vista, esperada);
}

void TstPecas::registro_data()
{
    // The columns hold the stored form, the one-line form shown on screen, a typed variant, and
    // the stored form expected back from that typed text.
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("volta");
    QTest::newRow("duas linhas") << "Engenheiro Agrimensor\nCREA-SP 000000" << "Engenheiro Agrimensor | CREA-SP 000000"
                                 << " Engenheiro Agrimensor|CREA-SP 000000 " << "Engenheiro Agrimensor\nCREA-SP 000000";
    // An empty middle part survives both ways, keeping the blank line between a and b.
    QTest::newRow("parte vazia fica") << "a\n\nb" << "a |  | b" << "a |  | b" << "a\n\nb";
    QTest::newRow("vazio") << "" << "" << "" << "";
}

void TstPecas::registro()
{
    QFETCH(QString, guardado);
    QFETCH(QString, tela);
    QFETCH(QString, digitado);
    QFETCH(QString, volta);
    // The conversions must round-trip. Typed text with loose spaces around "|" is normalised the
    // same way by both the saving and the cabeçalho helpers.
    QCOMPARE(MorvaneFerramentas::registroNaTela(guardado), tela);
    QCOMPARE(MorvaneFerramentas::registroGuardado(tela), guardado);
    QCOMPARE(MorvaneFerramentas::registroGuardado(digitado), volta);
    QCOMPARE(MorvaneFerramentas::registroDoCabecalho(digitado), volta);
}

void TstPecas::textoNoDesenho()
{
    // A default Peca is manual with an empty noDesenho, which shows the prompt to mark it when
    // ready.
    Reurb::Peca manual;
    QCOMPARE(MorvaneFerramentas::textoNoDesenho(manual), QStringLiteral("(marque quando estiver pronto)"));
    manual.noDesenho = QStringLiteral("anotado");
    QCOMPARE(MorvaneFerramentas::textoNoDesenho(manual), QStringLiteral("anotado"));
    Reurb::Peca automatica;
    automatica.automatica = true;
    // An automatic piece gives an empty text, leaving the column to the tool's own count.
    QCOMPARE(MorvaneFerramentas::textoNoDesenho(automatica), QString());
}

QTEST_MAIN(TstPecas)
#include "tst_pecas.moc"
