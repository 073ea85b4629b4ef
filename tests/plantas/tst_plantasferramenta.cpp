// Plantas dos Lotes de ponta a ponta no hospedeiro gravador: a lista de
// camadas e o resumo, um PDF com todas as folhas, um PDF por lote numa
// pasta, o Cancelar no meio pela barra de progresso e a pasta que não se
// cria. Os diálogos são achados pelos nomes dos objetos.
#include "../ferramentas/cena.h"
#include "comum/configuracaoisolada.h"
#include "ferramentas/ferramentas.h"
#include "ferramentas/plantas.h"
#include "module/configuracoes.h"
#include "module/projeto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct Dialogo {
    QPointer<QDialog> janela;
    QPointer<QComboBox> camada;
    QPointer<QCheckBox> soSelecionados;
    QPointer<QLabel> resumo, dados;
    QPointer<QRadioButton> umPdf, porLote;
    QPointer<QPushButton> gerar;
};

bool abrir(Cena& c, Dialogo& d, QString* erro)
{
    morvanePlantas(&c.host);
    d.janela = c.host.ultimoDialogo();
    if (!d.janela || d.janela->objectName() != QLatin1String("morvanePlantasDialog")) {
        *erro = QStringLiteral("o diálogo não abriu");
        return false;
    }
    QStringList faltam;
    QDialog* j = d.janela;
    achar(j, "morvanePlantasCamada", d.camada, faltam);
    achar(j, "morvanePlantasSoSelecionados", d.soSelecionados, faltam);
    achar(j, "morvanePlantasResumo", d.resumo, faltam);
    achar(j, "morvanePlantasDados", d.dados, faltam);
    achar(j, "morvanePlantasUmPdf", d.umPdf, faltam);
    achar(j, "morvanePlantasPorLote", d.porLote, faltam);
    achar(j, "morvaneGerarPlantas", d.gerar, faltam);
    *erro = faltam.join(QStringLiteral(", "));
    return faltam.isEmpty();
}

// Quadras de duas fileiras de lotes de 12 × 25 m, com a rua embaixo e em cima
// de cada uma e o nome da rua escrito nela.
void loteamento(DesenhoMemoria& d, int quadras, int lotesPorFileira)
{
    for (int q = 0; q < quadras; ++q) {
        const double y0 = q * 65.0;
        const QString quadra(QChar(u'A' + q));
        d.adicionarPoligono(retangulo(-20, y0 - 15, lotesPorFileira * 12 + 20, y0), QStringLiteral("SISTEMA VIARIO"));
        d.adicionarTexto(QStringLiteral("Rua %1").arg(q + 1), QPointF(6, y0 - 7));
        for (int fileira = 0; fileira < 2; ++fileira)
            for (int l = 0; l < lotesPorFileira; ++l) {
                const double x = l * 12.0;
                const double y = y0 + fileira * 25.0;
                d.adicionarPoligono(retangulo(x, y, x + 12, y + 25), QStringLiteral("LOTES"));
                d.adicionarTexto(QStringLiteral("Lote %1 Quadra %2").arg(fileira * lotesPorFileira + l + 1).arg(quadra),
                                 QPointF(x + 6, y + 12));
            }
    }
}

int paginas(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(f.readAll()).count(pagina));
}

} // namespace

class TstPlantasFerramenta : public QObject {
    Q_OBJECT

private slots:
    void semDesenho()
    {
        HostGravador host;
        morvanePlantas(&host);
        QCOMPARE(host.caixas.size(), 1);
        QCOMPARE(host.caixas.front().titulo, QStringLiteral("Plantas dos Lotes"));
        QCOMPARE(host.caixas.front().texto, QStringLiteral("Abra um desenho primeiro."));
        QVERIFY(host.dialogos.isEmpty());
    }

    void umPdfComTodas()
    {
        Cena c;
        loteamento(c.desenho, 1, 3);
        QJsonObject projeto;
        Projeto::definir(projeto, Configuracoes::kLoteamento, QStringLiteral("Jardim A/B"));
        Projeto::definir(projeto, Configuracoes::kResponsavel, QStringLiteral("Fulana de Tal"));
        Projeto::gravarDados(c.desenho, projeto);
        Dialogo d;
        QString erro;
        QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
        QCOMPARE(d.janela->windowTitle(), QStringLiteral("Plantas dos Lotes — Loteamento & Reurb"));
        QCOMPARE(d.camada->currentText(), QStringLiteral("LOTES"));
        QCOMPARE(d.resumo->text(), QStringLiteral("<b>6 lote(s)</b> · escalas: 1:250 (6)"));
        QVERIFY2(d.dados->text().contains(QStringLiteral("Fulana de Tal")), qPrintable(d.dados->text()));
        QVERIFY(d.umPdf->isChecked());
        QVERIFY(d.gerar->isEnabled());

        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("Plantas.pdf"));
        c.host.respostasSalvar.push_back(pasta.filePath(QStringLiteral("Plantas")));
        d.gerar->click();
        QCOMPARE(c.host.seletores.size(), 1);
        QCOMPARE(c.host.seletores.front().nomeSugerido, QStringLiteral("Plantas dos lotes - Jardim A-B.pdf"));
        QCOMPARE(c.host.arquivos, QStringList{caminho});
        QCOMPARE(paginas(caminho), 6);
        QCOMPARE(c.host.ultimaMensagem(),
                 QStringLiteral("Plantas dos Lotes — 6 planta(s) em %1.").arg(QDir::toNativeSeparators(caminho)));
        QVERIFY(!d.janela || !d.janela->isVisible());
    }

    void umPdfPorLoteNumaPasta()
    {
        Cena c;
        loteamento(c.desenho, 1, 2);
        c.desenho.selecionados = {1, 3}; // a rua é a polilinha 0
        Dialogo d;
        QString erro;
        QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
        QVERIFY(d.soSelecionados->isEnabled());
        d.soSelecionados->setChecked(true);
        QCOMPARE(d.resumo->text(), QStringLiteral("<b>2 lote(s)</b> · escalas: 1:250 (2)"));
        d.porLote->setChecked(true);
        QTemporaryDir raiz;
        c.host.respostasSalvar.push_back(raiz.filePath(QStringLiteral("Plantas.PDF")));
        d.gerar->click();
        const QString pasta = raiz.filePath(QStringLiteral("Plantas"));
        const QStringList nomes = QDir(pasta).entryList(QDir::Files, QDir::Name);
        QCOMPARE(nomes, (QStringList{QStringLiteral("Q-A L-01.pdf"), QStringLiteral("Q-A L-03.pdf")}));
        QCOMPARE(c.host.arquivos, (QStringList{QDir(pasta).filePath(nomes[0]), QDir(pasta).filePath(nomes[1])}));
        QCOMPARE(c.host.ultimaMensagem(),
                 QStringLiteral("Plantas dos Lotes — 2 planta(s) em %1.").arg(QDir::toNativeSeparators(pasta)));
    }

    // Um temporizador acha a barra pelo nome e a cancela quando já há folha
    // feita: o PDF de antes fica, nada sobra na pasta e o diálogo continua aberto.
    void cancelarNoMeio()
    {
        Cena c;
        loteamento(c.desenho, 4, 25); // 200 lotes
        Dialogo d;
        QString erro;
        QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("Plantas.pdf"));
        const QByteArray antes = "%PDF-1.4 o de ontem";
        {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(antes);
        }
        c.host.respostasSalvar.push_back(caminho);
        int valorNoCancelar = -1;
        int maximo = -1;
        QTimer espreita;
        espreita.setInterval(5);
        QObject::connect(&espreita, &QTimer::timeout, d.janela, [&] {
            auto* barra = d.janela->findChild<QProgressDialog*>(QStringLiteral("morvaneProgresso"));
            if (!barra || barra->value() <= 0 || valorNoCancelar >= 0)
                return;
            valorNoCancelar = barra->value();
            maximo = barra->maximum();
            barra->cancel();
        });
        espreita.start();
        d.gerar->click();
        espreita.stop();
        QVERIFY2(valorNoCancelar > 0 && valorNoCancelar < maximo, qPrintable(QString::number(valorNoCancelar)));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Plantas.pdf")});
        QVERIFY(c.host.arquivos.isEmpty());
        QCOMPARE(c.host.ultimaMensagem(), QStringLiteral("Plantas dos Lotes — cancelado; %1 ficou como estava.")
                                              .arg(QDir::toNativeSeparators(caminho)));
        QVERIFY(d.janela && d.janela->isVisible());
        QVERIFY(!d.janela->findChild<QProgressDialog*>(QStringLiteral("morvaneProgresso")));
    }

    void pastaQueNaoSeCria()
    {
        Cena c;
        loteamento(c.desenho, 1, 1);
        Dialogo d;
        QString erro;
        QVERIFY2(abrir(c, d, &erro), qPrintable(erro));
        QTemporaryDir raiz;
        const QString arquivo = raiz.filePath(QStringLiteral("não é pasta"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString destino = QDir(arquivo).filePath(QStringLiteral("Plantas.pdf"));
        c.host.respostasSalvar.push_back(destino);
        d.gerar->click();
        QCOMPARE(c.host.caixas.size(), 1);
        const CaixaGravada& caixa = c.host.caixas.front();
        QCOMPARE(caixa.titulo, QStringLiteral("Plantas dos Lotes"));
        QVERIFY2(caixa.texto.startsWith(QStringLiteral("Não foi possível salvar as plantas:\nNão foi possível gravar o "
                                                       "PDF %1. Não foi possível criar o arquivo: ")
                                            .arg(QDir::toNativeSeparators(destino))),
                 qPrintable(caixa.texto));
        QCOMPARE(caixa.pai, QPointer<QWidget>(d.janela.data()));
        QVERIFY(c.host.arquivos.isEmpty());
        QCOMPARE(QDir(raiz.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("não é pasta")});
        QVERIFY(d.janela->isVisible());
    }

    void nomesSugeridos()
    {
        QCOMPARE(MorvaneFerramentas::nomeSugeridoPlantas(QStringLiteral(" Jardim A/B "), false),
                 QStringLiteral("Plantas dos lotes - Jardim A-B.pdf"));
        QCOMPARE(MorvaneFerramentas::nomeSugeridoPlantas(QString(), true), QStringLiteral("Plantas dos lotes"));
        QCOMPARE(MorvaneFerramentas::pastaDasPlantas(QStringLiteral("/tmp/x.Pdf")), QStringLiteral("/tmp/x"));
        QCOMPARE(MorvaneFerramentas::pastaDasPlantas(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x"));
    }
};

QTEST_MAIN(TstPlantasFerramenta)
#include "tst_plantasferramenta.moc"
