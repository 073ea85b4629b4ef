// Aparência escura ou clara: propriedade da aplicação primeiro, depois a
// configuração "Aparencia/tema" do hospedeiro; cores e estilos de cada uma.
#include "comum/configuracaoisolada.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"

#include <QApplication>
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
        QCOMPARE(PluginTema::estiloComboDesativado(), QStringLiteral("QComboBox:disabled{color:#8a8a8a;background:#e6e6e6;}"));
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
