// Peças do art. 35 avaliadas pelo desenho e pelas marcas guardadas nele.
#include "desenhos.h"

#include "comum/configuracaoisolada.h"
#include "ferramentas/reurbdesenho.h"

#include <QJsonDocument>
#include <QtTest>

#include <cmath>

using namespace Reurb;
using namespace DesenhosTeste;

static Peca pecaDe(const QList<Peca>& lista, const QString& chave)
{
    for (const Peca& p : lista)
        if (p.chave == chave)
            return p;
    return {};
}

static Ocupante completo(const QString& nome)
{
    Ocupante o;
    // Cada ficha com um CPF seu: o mesmo CPF em duas fichas é pendência.
    static const QStringList cpfs = {"123.456.789-09", "529.982.247-25", "111.444.777-35", "390.533.447-05",
                                     "935.411.347-80", "286.255.878-87", "713.254.119-65", "456.789.123-64"};
    static int proximo = 0;
    o.titular = nome;
    o.cpf = cpfs[proximo++ % cpfs.size()];
    o.estadoCivil = QStringLiteral("Solteiro(a)");
    o.renda = 1500;
    o.uso = QStringLiteral("Residencial");
    return o;
}

class TstAvaliacao : public QObject {
    Q_OBJECT
private slots:
    void init() { TesteComum::limparConfiguracoes(); }

    void desenhoVazio();
    void levantamento_data();
    void levantamento();
    void perimetro_data();
    void perimetro();
    void urbanistico_data();
    void urbanistico();
    void cadastroContaSoOcupados();
    void todosVagos();
    void ambiental_data();
    void ambiental();
    void marcasGuardadas_data();
    void marcasGuardadas();
};

void TstAvaliacao::desenhoVazio()
{
    DesenhoMemoria d;
    const QList<Peca> lista = avaliarPecas(d, QStringLiteral("LOTES"));
    QCOMPARE(lista.size(), 11);
    for (const Peca& p : lista)
        QVERIFY2(!p.pronta, qPrintable(p.chave));
    QCOMPARE(pecaDe(lista, "levantamento").noDesenho, QStringLiteral("nenhum ponto com cota"));
    QCOMPARE(pecaDe(lista, "perimetro").noDesenho, QStringLiteral("sem polígono numa camada PERÍMETRO / NÚCLEO"));
    QCOMPARE(pecaDe(lista, "urbanistico").noDesenho, QStringLiteral("0 lotes · quadro de áreas: não"));
    QCOMPARE(pecaDe(lista, "cadastro").noDesenho, QStringLiteral("0 de 0 cadastros completos"));
    QCOMPARE(pecaDe(lista, "ambiental").noDesenho, QStringLiteral("sem APP no desenho"));
    QCOMPARE(pecaDe(lista, "termo").noDesenho, QString());
}

void TstAvaliacao::levantamento_data()
{
    QTest::addColumn<QList<double>>("cotas");
    QTest::addColumn<bool>("pronta");
    QTest::addColumn<QString>("texto");
    QTest::newRow("dois com cota") << QList<double>{812.5, 813.0} << false << "2 pontos com cota";
    QTest::newRow("três com cota") << QList<double>{812.5, 813.0, 0.5} << true << "3 pontos com cota";
    QTest::newRow("zeros não contam") << QList<double>{0, 0, 0, 4} << false << "1 pontos com cota";
    QTest::newRow("só zeros") << QList<double>{0, 0} << false << "nenhum ponto com cota";
    QTest::newRow("NaN conta") << QList<double>{std::nan(""), 1, 2} << true << "3 pontos com cota";
}

void TstAvaliacao::levantamento()
{
    QFETCH(QList<double>, cotas);
    QFETCH(bool, pronta);
    QFETCH(QString, texto);
    DesenhoMemoria d;
    for (double c : cotas)
        d.pontos.push_back({QStringLiteral("P"), QString(), QPointF(1, 2), c});
    const Peca p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "levantamento");
    QCOMPARE(p.encontrada, pronta); // achado no desenho, ainda a confirmar
    QVERIFY(!p.pronta);
    QCOMPARE(p.noDesenho, texto);
}

void TstAvaliacao::perimetro_data()
{
    QTest::addColumn<QString>("camada");
    QTest::addColumn<bool>("fechada");
    QTest::addColumn<QString>("texto");
    const QString sem = QStringLiteral("sem polígono numa camada PERÍMETRO / NÚCLEO");
    QTest::newRow("Perímetro do Núcleo") << "Perímetro do Núcleo" << true << "camada Perímetro do Núcleo";
    QTest::newRow("GLEBA") << "GLEBA" << true << "camada GLEBA";
    QTest::newRow("nucleo 2") << "nucleo 2" << true << "camada nucleo 2";
    QTest::newRow("PERÍMETRO maiúsculo") << "PERÍMETRO" << true << "camada PERÍMETRO";
    QTest::newRow("aberta não conta") << "Perímetro do Núcleo" << false << sem;
    QTest::newRow("outra camada") << "Quadras" << true << sem;
}

void TstAvaliacao::perimetro()
{
    QFETCH(QString, camada);
    QFETCH(bool, fechada);
    QFETCH(QString, texto);
    DesenhoMemoria d;
    lote(d, 0, 0, QString(), QStringLiteral("Quadras A"));
    std::vector<QPointF> anel = retangulo(-10, -10, 100, 100);
    if (!fechada)
        anel.pop_back();
    polilinhaCrua(d, anel, camada);
    const bool achou = texto != QStringLiteral("sem polígono numa camada PERÍMETRO / NÚCLEO");
    if (achou)
        lote(d, 50, 50, QString(), QStringLiteral("Gleba 2")); // só a primeira que casa vale
    const Peca p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "perimetro");
    QCOMPARE(p.noDesenho, texto);
    QCOMPARE(p.encontrada, achou);
    QVERIFY(!p.pronta);
}

void TstAvaliacao::urbanistico_data()
{
    QTest::addColumn<int>("lotes");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<bool>("pronta");
    QTest::addColumn<QString>("texto");
    QTest::newRow("lotes sem tabela") << 3 << QString() << false << "3 lotes · quadro de áreas: não";
    QTest::newRow("Quadro de áreas") << 3 << "Quadro de áreas" << true << "3 lotes · quadro de áreas: sim";
    QTest::newRow("QUADRO DE ÁREAS") << 1 << "QUADRO DE ÁREAS" << true << "1 lotes · quadro de áreas: sim";
    QTest::newRow("tabela sem ÁREA") << 2 << "Quadro de lotes" << false << "2 lotes · quadro de áreas: não";
    QTest::newRow("tabela sem lotes") << 0 << "Quadro de áreas" << false << "0 lotes · quadro de áreas: sim";
}

void TstAvaliacao::urbanistico()
{
    QFETCH(int, lotes);
    QFETCH(QString, tabela);
    QFETCH(bool, pronta);
    QFETCH(QString, texto);
    DesenhoMemoria d;
    for (int i = 0; i < lotes; ++i)
        lote(d, 20.0 * i, 0, QStringLiteral("L-%1").arg(i + 1));
    lote(d, 0, 50, QStringLiteral("L-9"), QStringLiteral("Outra"));
    if (!tabela.isEmpty())
        d.tabelas.push_back({tabela, {}, {}, 1.0, {}, false});
    const Peca p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "urbanistico");
    QCOMPARE(p.encontrada, pronta);
    QVERIFY(!p.pronta);
    QCOMPARE(p.noDesenho, texto);
}

void TstAvaliacao::cadastroContaSoOcupados()
{
    DesenhoMemoria d;
    for (int i = 1; i <= 5; ++i)
        lote(d, 20.0 * i, 0, QStringLiteral("Q-A L-%1").arg(i));
    Cadastro c;
    c[QStringLiteral("Q-A L-01")].situacao = QStringLiteral("Lote vago");
    c[QStringLiteral("Q-A L-02")] = completo(QStringLiteral("Ana"));
    c[QStringLiteral("Q-A L-03")] = completo(QStringLiteral("Bia"));
    c[QStringLiteral("Q-A L-04")] = completo(QStringLiteral("Caio"));
    c[QStringLiteral("Q-A L-99")] = completo(QStringLiteral("Fora do desenho"));
    d.gravarDadosModulo(QString::fromUtf8(kDadosCadastro), paraJson(c));
    Peca p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "cadastro");
    // A ficha de Q-A L-99 não tem lote: fica guardada e é contada à parte.
    QCOMPARE(p.noDesenho, QStringLiteral("3 de 4 cadastros completos · 1 ficha(s) sem lote no desenho"));
    QVERIFY(!p.pronta);

    c[QStringLiteral("Q-A L-05")] = completo(QStringLiteral("Davi"));
    d.gravarDadosModulo(QString::fromUtf8(kDadosCadastro), paraJson(c));
    p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "cadastro");
    QCOMPARE(p.noDesenho, QStringLiteral("4 de 4 cadastros completos · 1 ficha(s) sem lote no desenho"));
    QVERIFY(p.pronta);

    // O mesmo CPF em duas fichas: as duas deixam de estar completas.
    c[QStringLiteral("Q-A L-05")].cpf = c[QStringLiteral("Q-A L-02")].cpf;
    d.gravarDadosModulo(QString::fromUtf8(kDadosCadastro), paraJson(c));
    p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "cadastro");
    QCOMPARE(p.noDesenho, QStringLiteral("2 de 4 cadastros completos · 1 ficha(s) sem lote no desenho"));
    QVERIFY(!p.pronta);
    c[QStringLiteral("Q-A L-05")] = completo(QStringLiteral("Davi"));

    // Dois lotes com o mesmo rótulo: a peça não fica pronta e diz por quê.
    lote(d, 200, 0, QStringLiteral("Q-A L-5"));
    d.gravarDadosModulo(QString::fromUtf8(kDadosCadastro), paraJson(c));
    p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "cadastro");
    QCOMPARE(p.noDesenho,
             QStringLiteral("3 de 5 cadastros completos · 1 rótulo(s) repetido(s) · 1 ficha(s) sem lote no desenho"));
    QVERIFY(!p.pronta);

    // Cadastro com tipos errados: vale como fichas vazias, sem quebrar.
    d.gravarDadosModulo(QString::fromUtf8(kDadosCadastro),
                        QJsonDocument::fromJson(R"({"lotes": {"Q-A L-02": 7, "Q-A L-03": {"renda": 1200}}})").object());
    p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "cadastro");
    QCOMPARE(p.noDesenho, QStringLiteral("0 de 6 cadastros completos · 1 rótulo(s) repetido(s)"));
}

void TstAvaliacao::todosVagos()
{
    DesenhoMemoria d;
    Cadastro c;
    for (int i = 1; i <= 2; ++i) {
        lote(d, 20.0 * i, 0, QStringLiteral("L-%1").arg(i));
        c[QStringLiteral("L-%1").arg(i, 2, 10, QLatin1Char('0'))].situacao = QStringLiteral("Lote vago");
    }
    d.gravarDadosModulo(QString::fromUtf8(kDadosCadastro), paraJson(c));
    const Peca p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "cadastro");
    QCOMPARE(p.noDesenho, QStringLiteral("0 de 0 cadastros completos"));
    QVERIFY(!p.pronta);
}

void TstAvaliacao::ambiental_data()
{
    QTest::addColumn<QString>("camada");
    QTest::addColumn<QString>("texto");
    const QString ha = QStringLiteral("há APP no desenho — estudo necessário");
    QTest::newRow("APP") << "APP" << ha;
    QTest::newRow("faixa app") << "faixa app" << ha;
    QTest::newRow("APPROVED") << "APPROVED" << "sem APP no desenho";
}

void TstAvaliacao::ambiental()
{
    QFETCH(QString, camada);
    QFETCH(QString, texto);
    DesenhoMemoria d;
    d.criarCamada(camada, Qt::green); // camada vazia também conta
    const Peca p = pecaDe(avaliarPecas(d, QStringLiteral("LOTES")), "ambiental");
    QCOMPARE(p.noDesenho, texto);
    QVERIFY(!p.pronta);
}

void TstAvaliacao::marcasGuardadas_data()
{
    QTest::addColumn<QByteArray>("marcas");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("pronta");
    QTest::newRow("termo marcado") << QByteArray(R"({"termo": true})") << "termo" << true;
    QTest::newRow("termo desmarcado") << QByteArray(R"({"termo": false})") << "termo" << false;
    QTest::newRow("marca que não é booleana") << QByteArray(R"({"termo": "sim"})") << "termo" << false;
    QTest::newRow("levantamento confirmado à mão") << QByteArray(R"({"levantamento": true})") << "levantamento"
                                                   << true;
    QTest::newRow("marca do cadastro ignorada") << QByteArray(R"({"cadastro": true})") << "cadastro" << false;
    QTest::newRow("ambiental pela marca") << QByteArray(R"({"ambiental": true})") << "ambiental" << true;
    QTest::newRow("sem marca") << QByteArray("{}") << "risco" << false;
}

void TstAvaliacao::marcasGuardadas()
{
    QFETCH(QByteArray, marcas);
    QFETCH(QString, chave);
    QFETCH(bool, pronta);
    DesenhoMemoria d;
    d.gravarDadosModulo(QString::fromUtf8(kDadosPecas), QJsonDocument::fromJson(marcas).object());
    const QList<Peca> lista = avaliarPecas(d, QStringLiteral("LOTES"));
    QCOMPARE(pecaDe(lista, chave).pronta, pronta);
    int prontas = 0;
    for (const Peca& p : lista)
        prontas += p.pronta ? 1 : 0;
    QCOMPARE(prontas, pronta ? 1 : 0);
}

QTEST_GUILESS_MAIN(TstAvaliacao)
#include "tst_avaliacao.moc"
