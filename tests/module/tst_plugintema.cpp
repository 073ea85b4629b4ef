// Aparência escura ou clara: propriedade da aplicação primeiro, depois a
// configuração "Aparencia/tema" do hospedeiro; cores e estilos de cada uma.
#include "comum/configuracaoisolada.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"
#include "hospedeiro/temabancada.h"
#include "reurb/reurb.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>

class TstPluginTema : public QObject {
    Q_OBJECT

private:
    static void prepararTema(const QVariant& tema, const QVariant& propriedade)
    {
        TesteComum::limparConfiguracoes();
        if (tema.isValid()) {
            QSettings s = morvaneSettings();
            s.setValue(QStringLiteral("Aparencia/tema"), tema);
        }
        qApp->setProperty("zundacadEscuro", propriedade);
    }

private slots:
    void cleanup() { prepararTema(QVariant(), QVariant()); }

    void escuro_data()
    {
        QTest::addColumn<QVariant>("tema");
        QTest::addColumn<QVariant>("propriedade");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("sem configuração nem propriedade") << QVariant() << QVariant() << true;
        QTest::newRow("classic") << QVariant("classic") << QVariant() << false;
        QTest::newRow("Classic com maiúscula") << QVariant("Classic") << QVariant() << true;
        QTest::newRow("outra palavra") << QVariant("azul") << QVariant() << true;
        QTest::newRow("propriedade falsa vence dark") << QVariant("dark") << QVariant(false) << false;
        QTest::newRow("propriedade verdadeira vence classic") << QVariant("classic") << QVariant(true) << true;
        // Um QVariant inválido remove a propriedade: vale a configuração.
        QTest::newRow("propriedade inválida ignorada") << QVariant("dark") << QVariant() << true;
        // Presente mas nula ainda é um valor válido: vale como falsa.
        QTest::newRow("propriedade nula vence dark") << QVariant("dark") << QVariant(QMetaType(QMetaType::Bool)) << false;
    }

    void escuro()
    {
        QFETCH(QVariant, tema);
        QFETCH(QVariant, propriedade);
        QFETCH(bool, esperado);
        prepararTema(tema, propriedade);
        QCOMPARE(PluginTema::escuro(), esperado);
    }

    void cores_data()
    {
        QTest::addColumn<bool>("claro");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("alerta");
        QTest::addColumn<QString>("erro");
        QTest::newRow("escuro") << false << "#9aa4ae" << "#ffb84d" << "#ff6b6b";
        QTest::newRow("claro") << true << "#4f5a63" << "#a65300" << "#c62828";
    }

    void cores()
    {
        QFETCH(bool, claro);
        prepararTema(claro ? QVariant("classic") : QVariant(), QVariant());
        QTEST(PluginTema::nota(), "nota");
        QTEST(PluginTema::alerta(), "alerta");
        QTEST(PluginTema::erro(), "erro");
    }

    void estilos()
    {
        prepararTema(QVariant("classic"), QVariant());
        QCOMPARE(PluginTema::estiloPainel(QStringLiteral("painelX")),
                 QStringLiteral("#painelX{background:#e2e2e2;border:1px solid #a3a3a3;border-radius:6px;}"));
        QCOMPARE(PluginTema::estiloComboDesativado(), QStringLiteral("QComboBox:disabled{color:#666666;background:#e6e6e6;}"));
        const QString transparente = PluginTema::estiloRolagemTransparente();
        prepararTema(QVariant(), QVariant());
        QCOMPARE(PluginTema::estiloRolagemTransparente(), transparente);
        QCOMPARE(PluginTema::estiloAviso(),
                 QStringLiteral("QLabel{background:#2e2a1c;border:1px solid #7a6526;border-radius:5px;padding:6px 9px;color:#f1e3b5;}"));
        QCOMPARE(PluginTema::estiloSecao(),
                 QStringLiteral("QLabel{background:#2a3138;color:#e3e8ec;font-weight:bold;padding:5px 8px;border-radius:3px;}"));
        QVERIFY(PluginTema::estiloTabela().startsWith(QLatin1String("QTableWidget{gridline-color:#2f353c;")));
    }

    // A troca de aparência vale já na chamada seguinte: nada fica guardado.
    void semCache()
    {
        prepararTema(QVariant("classic"), QVariant());
        QCOMPARE(PluginTema::nota(), QStringLiteral("#4f5a63"));
        qApp->setProperty("zundacadEscuro", true);
        QCOMPARE(PluginTema::nota(), QStringLiteral("#9aa4ae"));
    }

    void ajustesDeCor_data()
    {
        QTest::addColumn<bool>("claro");
        QTest::addColumn<QColor>("entrada");
        QTest::addColumn<QColor>("suave");
        QTest::addColumn<QColor>("forte");
        QTest::newRow("branco no escuro") << false << QColor(Qt::white)
                                          << QColor::fromHslF(0, 0, 0.20) << QColor::fromHslF(0, 0, 0.74);
        QTest::newRow("azul saturado no escuro") << false << QColor::fromHslF(0.6, 1.0, 0.5, 0.5)
                                                 << QColor::fromHslF(0.6, 0.45, 0.20, 0.5)
                                                 << QColor::fromHslF(0.6, 0.75, 0.74, 0.5);
        QTest::newRow("no claro nada muda") << true << QColor(12, 200, 99) << QColor(12, 200, 99) << QColor(12, 200, 99);
    }

    // Texto e fundo de cada folha de estilo, na ordem em que aparecem.
    static QList<QPair<QColor, QColor>> paresDoEstilo(const QString& estilo)
    {
        QList<QPair<QColor, QColor>> pares;
        static const QRegularExpression regra(QStringLiteral("\\{([^}]*)\\}"));
        static const QRegularExpression fundo(QStringLiteral("background:(#[0-9a-f]{6})"));
        static const QRegularExpression cor(QStringLiteral("(?:^|;)color:(#[0-9a-f]{6})"));
        for (const QRegularExpressionMatch& m : regra.globalMatch(estilo)) {
            const auto f = fundo.match(m.captured(1));
            const auto c = cor.match(m.captured(1));
            if (f.hasMatch() && c.hasMatch())
                pares << qMakePair(QColor(c.captured(1)), QColor(f.captured(1)));
        }
        return pares;
    }

    // A bancada diz ao plug-in o tema dos seus diálogos, e toda cor do
    // plug-in se lê sobre eles (contraste de 4,5:1 ou mais).
    void contrasteNosTemasDaBancada_data()
    {
        QTest::addColumn<bool>("escuro");
        QTest::newRow("claro") << false;
        QTest::newRow("escuro") << true;
    }

    void contrasteNosTemasDaBancada()
    {
        QFETCH(bool, escuro);
        prepararTema(QVariant(), QVariant());
        const QPalette antes = QApplication::palette();
        TemaBancada::aplicar(*qApp, escuro);
        QCOMPARE(PluginTema::escuro(), escuro);

        // O fundo medido na captura de um diálogo é o que o plug-in considera.
        QDialog dialogo;
        auto* rotulo = new QLabel(QStringLiteral("Aviso"), &dialogo);
        rotulo->setStyleSheet(QStringLiteral("color:") + PluginTema::alerta() + QStringLiteral(";"));
        (new QVBoxLayout(&dialogo))->addWidget(rotulo);
        dialogo.resize(200, 80);
        const QImage captura = dialogo.grab().toImage();
        const QColor fundo = captura.pixelColor(captura.width() - 2, captura.height() - 2);
        QCOMPARE(fundo, PluginTema::fundoDialogo());

        for (const QString& cor : {PluginTema::nota(), PluginTema::alerta(), PluginTema::erro()})
            QVERIFY2(PluginTema::contraste(QColor(cor), fundo) >= PluginTema::kContrasteMinimo, qPrintable(cor));
        for (const QString& estilo : {PluginTema::estiloAviso(), PluginTema::estiloSecao(), PluginTema::estiloTabela(),
                                      PluginTema::estiloComboDesativado()}) {
            const auto pares = paresDoEstilo(estilo);
            QVERIFY2(!pares.isEmpty(), qPrintable(estilo));
            for (const auto& [texto, fundoProprio] : pares)
                QVERIFY2(PluginTema::contraste(texto, fundoProprio) >= PluginTema::kContrasteMinimo,
                         qPrintable(texto.name() + QStringLiteral(" sobre ") + fundoProprio.name()));
        }
        // As cores fixas da situação e da REURB, ajustadas ao fundo.
        for (const char* nome : {Reurb::kCorOk, Reurb::kCorPendente, Reurb::kCorErro, Reurb::kCorNeutra, Reurb::kCorReurbE}) {
            const QColor cor(QString::fromLatin1(nome));
            const QColor ajustada = PluginTema::legivel(cor);
            QVERIFY2(PluginTema::contraste(ajustada, fundo) >= PluginTema::kContrasteMinimo, nome);
            // Só o bastante: a cor que já se lê fica como está, e a outra não vai ao preto nem ao branco.
            if (PluginTema::contraste(cor, fundo) >= PluginTema::kContrasteMinimo)
                QCOMPARE(ajustada, cor);
            else
                QVERIFY2(PluginTema::contraste(ajustada, fundo) < PluginTema::kContrasteMinimo + 1, nome);
        }
        QApplication::setPalette(antes);
    }

    void ajustesDeCor()
    {
        QFETCH(bool, claro);
        QFETCH(QColor, entrada);
        prepararTema(claro ? QVariant("classic") : QVariant(), QVariant());
        QTEST(PluginTema::fundoSuave(entrada), "suave");
        QTEST(PluginTema::textoForte(entrada), "forte");
    }
};

QTEST_MAIN(TstPluginTema)
#include "tst_plugintema.moc"
