// Planilha do cadastro lida de volta pelo openpyxl.
#include "leitores.h"
#include "comum/consumidores.h"

#include "reurb/ocupante_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace Reurb;

static const Config kConfigPadrao{kSalarioPadrao, kLimitePadrao};

static Cadastro cadastroDe(const QByteArray& jsonLotes)
{
    return deJson(QJsonDocument::fromJson("{\"lotes\": " + jsonLotes + "}").object());
}

static QJsonArray arranjo(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).array();
}

class TstPlanilha : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cabecalho();
    void linhas_data();
    void linhas();
    void modalidadeSegueAConfiguracao();
    void cadastroVazioUmaLinhaPorLote();
    void pastaInexistente();

private:
    // Grava a planilha e devolve a única aba como o openpyxl a vê (nada, com os
    // leitores independentes desligados: quem chama para ali).
    QJsonObject gravarELer(const std::vector<LoteInfo>& lotes, const Cadastro& cadastro, const Config& config);
    QTemporaryDir m_dir;
    int m_arquivos = 0;
};

QJsonObject TstPlanilha::gravarELer(const std::vector<LoteInfo>& lotes, const Cadastro& cadastro, const Config& config)
{
    const QString caminho = m_dir.filePath(QStringLiteral("cadastro%1.xlsx").arg(++m_arquivos));
    QString erro;
    if (!escreverXlsx(caminho, lotes, cadastro, config, &erro)) {
        qWarning() << erro;
        return {};
    }
    if (Consumidores::pulados())
        return {};
    const QJsonObject livro = lerComPython(QStringLiteral("ler_xlsx.py"), caminho, &erro);
    if (!erro.isEmpty())
        qWarning() << erro;
    const QJsonArray abas = livro.value(QStringLiteral("abas")).toArray();
    return abas.size() == 1 ? abas.first().toObject() : QJsonObject();
}

void TstPlanilha::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TstPlanilha::cabecalho()
{
    const QJsonObject aba = gravarELer({}, {}, kConfigPadrao);
    MORVANE_SO_COM_CONSUMIDORES();
    QCOMPARE(aba.value(QStringLiteral("nome")).toString(), QStringLiteral("Cadastro de ocupantes"));
    QCOMPARE(aba.value(QStringLiteral("colunas")).toInt(), 35);
    const QJsonArray linhas = aba.value(QStringLiteral("linhas")).toArray();
    QCOMPARE(linhas.size(), 1);
    QCOMPARE(linhas.first().toArray(), arranjo(R"j(["Quadra", "Lote", "Identificação", "Área do lote (m²)",
        "Ocupante (titular)", "CPF", "RG", "Estado civil", "Cônjuge / companheiro(a)", "CPF do cônjuge", "Profissão",
        "Telefone", "Renda familiar (R$)", "Moradores", "Endereço (logradouro)", "Número", "Ocupa desde (ano)", "Uso",
        "Padrão construtivo", "Documento da posse", "Situação da visita", "Área construída (m²)", "Observações",
        "Pessoa (física ou jurídica)", "CNPJ", "Nacionalidade", "Data de nascimento", "Filiação", "Regime de bens",
        "Data do casamento ou da união", "Direito real outorgado", "Declara não ter outro imóvel",
        "Declara não ter recebido legitimação", "Modalidade", "Pendências"])j"));
    const QJsonArray negrito = aba.value(QStringLiteral("negritoLinha1")).toArray();
    QCOMPARE(negrito.size(), 35);
    QVERIFY(std::all_of(negrito.begin(), negrito.end(), [](const QJsonValue& b) { return b.toBool(); }));
}

void TstPlanilha::linhas_data()
{
    // Cada linha: o lote, a ficha guardada (JSON; vazio = sem ficha) e as 25
    // células lidas (null = célula ausente; {"n", "fmt"} = número) das colunas
    // de sempre; as dez da qualificação, vazias nestas fichas, entram antes
    // das duas últimas.
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("quadra");
    QTest::addColumn<QString>("lote");
    QTest::addColumn<double>("area");
    QTest::addColumn<QByteArray>("ficha");
    QTest::addColumn<QByteArray>("celulas");
    QTest::newRow("ficha completa, números como números")
        << "Q-A L-01" << "A" << "01" << 250.5
        << QByteArray(R"j({"titular": "Ana <Souza> & filhos", "cpf": "12345678909", "rg": "12.345", "estadoCivil": "Casado(a)",
            "conjuge": "Rui", "cpfConjuge": "52998224725", "profissao": "Costureira", "telefone": "(15) 3522-0000",
            "renda": "1200", "moradores": "4", "endereco": "Rua A", "numero": "12-A", "ocupaDesde": "1998",
            "uso": "Residencial", "padrao": "Alvenaria", "documento": "Recibo", "situacao": "Cadastrado",
            "areaConstruida": "85,5", "obs": "muro; portão"})j")
        << QByteArray(R"j(["A", "01", "Q-A L-01", {"n": 250.5, "fmt": "#,##0.0000"}, "Ana <Souza> & filhos",
            "123.456.789-09", "12.345", "Casado(a)", "Rui", "529.982.247-25", "Costureira", "(15) 3522-0000",
            {"n": 1200, "fmt": "#,##0.0000"}, {"n": 4, "fmt": "0"}, "Rua A", "12-A", {"n": 1998, "fmt": "0"},
            "Residencial", "Alvenaria", "Recibo", "Cadastrado", {"n": 85.5, "fmt": "#,##0.0000"}, "muro; portão",
            "REURB-S", null])j");
    QTest::newRow("sem ficha: só o lote, área zero escrita")
        << "L-SN01" << "" << "SN01" << 0.0 << QByteArray()
        << QByteArray(R"j([null, "SN01", "L-SN01", {"n": 0, "fmt": "#,##0.0000"}, null, null, null, null, null, null,
            null, null, null, null, null, null, null, null, null, null, null, null, null, "—",
            "nome do ocupante, CPF, estado civil, renda familiar, uso"])j");
    QTest::newRow("renda zero fica ausente, não zero")
        << "Q-A L-02" << "A" << "02" << 125.0
        << QByteArray(R"j({"titular": "Bia", "cpf": "123.456.789-00", "estadoCivil": "Solteiro(a)", "renda": "0",
            "moradores": "0", "uso": "Comercial"})j")
        << QByteArray(R"j(["A", "02", "Q-A L-02", {"n": 125, "fmt": "#,##0.0000"}, "Bia", "123.456.789-00", null,
            "Solteiro(a)", null, null, null, null, null, null, null, null, null, "Comercial", null, null, null, null,
            null, "—", "CPF inválido, renda familiar"])j");
    QTest::newRow("lote vago sem pendências")
        << "Q-B L-01" << "B" << "01" << 300.25 << QByteArray(R"j({"situacao": "Lote vago"})j")
        << QByteArray(R"j(["B", "01", "Q-B L-01", {"n": 300.25, "fmt": "#,##0.0000"}, null, null, null, null, null,
            null, null, null, null, null, null, null, null, null, null, null, "Lote vago", null, null, "—", null])j");
    QTest::newRow("acima do limite é REURB-E")
        << "Q-B L-02" << "B" << "02" << 180.0
        << QByteArray(R"j({"titular": "Caio", "cpf": "529.982.247-25", "estadoCivil": "União estável",
            "renda": "8.105,01", "uso": "Misto"})j")
        << QByteArray(R"j(["B", "02", "Q-B L-02", {"n": 180, "fmt": "#,##0.0000"}, "Caio", "529.982.247-25", null,
            "União estável", null, null, null, null, {"n": 8105.01, "fmt": "#,##0.0000"}, null, null, null, null,
            "Misto", null, null, null, null, null, "REURB-E", "cônjuge, CPF do cônjuge"])j");
}

void TstPlanilha::linhas()
{
    QFETCH(QString, chave);
    QFETCH(QString, quadra);
    QFETCH(QString, lote);
    QFETCH(double, area);
    QFETCH(QByteArray, ficha);
    QFETCH(QByteArray, celulas);
    const Cadastro cadastro = ficha.isEmpty() ? Cadastro() : cadastroDe("{\"" + chave.toUtf8() + "\": " + ficha + "}");
    const QJsonObject aba = gravarELer({{chave, quadra, lote, area}}, cadastro, kConfigPadrao);
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonArray linhas = aba.value(QStringLiteral("linhas")).toArray();
    QCOMPARE(linhas.size(), 2);
    QJsonArray esperado = arranjo(celulas);
    QCOMPARE(esperado.size(), 25);
    for (int i = 0; i < 10; ++i)
        esperado.insert(23, QJsonValue(QJsonValue::Null));
    QCOMPARE(linhas.at(1).toArray(), esperado);
}

void TstPlanilha::modalidadeSegueAConfiguracao()
{
    // A mesma renda muda de modalidade com o salário e o limite dados.
    const Cadastro cadastro = cadastroDe(R"j({"L-01": {"renda": "3000"}, "L-02": {"renda": "3000,01"}})j");
    const std::vector<LoteInfo> lotes = {{"L-01", "", "01", 1.0}, {"L-02", "", "02", 1.0}};
    const auto modalidades = [&](const Config& config) {
        QList<QString> lista;
        for (const QJsonValue& linha : gravarELer(lotes, cadastro, config).value(QStringLiteral("linhas")).toArray())
            lista.append(linha.toArray().at(33).toString());
        return lista;
    };
    MORVANE_SO_COM_CONSUMIDORES();
    QCOMPARE(modalidades({1000.0, 3.0}), (QList<QString>{"Modalidade", "REURB-S", "REURB-E"}));
    QCOMPARE(modalidades({0.0, 3.0}), (QList<QString>{"Modalidade", "—", "—"}));
}

void TstPlanilha::cadastroVazioUmaLinhaPorLote()
{
    // Fichas de lotes fora da lista não entram; a ordem é a da lista.
    std::vector<LoteInfo> lotes;
    for (int i = 30; i >= 1; --i)
        lotes.push_back({QStringLiteral("Q-1 L-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("1"),
                         QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), double(i)});
    const Cadastro cadastro = cadastroDe(R"j({"Q-9 L-01": {"titular": "Fora"}})j");
    const QJsonArray linhas = gravarELer(lotes, cadastro, kConfigPadrao).value(QStringLiteral("linhas")).toArray();
    MORVANE_SO_COM_CONSUMIDORES();
    QCOMPARE(linhas.size(), 31);
    for (int r = 1; r <= 30; ++r) {
        const QJsonArray linha = linhas.at(r).toArray();
        QCOMPARE(linha.at(2).toString(), lotes[r - 1].chave);
        QCOMPARE(linha.at(3).toObject().value(QStringLiteral("n")).toDouble(), lotes[r - 1].area);
        QCOMPARE(linha.at(4), QJsonValue(QJsonValue::Null));
        QCOMPARE(linha.at(34).toString(), QStringLiteral("nome do ocupante, CPF, estado civil, renda familiar, uso"));
    }
}

void TstPlanilha::pastaInexistente()
{
    QString erro;
    QVERIFY(!escreverXlsx(m_dir.filePath(QStringLiteral("nao/existe/cadastro.xlsx")), {{"L-01", "", "01", 1.0}}, {},
                          kConfigPadrao, &erro));
    QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível criar o arquivo: ")), qPrintable(erro));
}

QTEST_GUILESS_MAIN(TstPlanilha)
#include "tst_planilha.moc"
