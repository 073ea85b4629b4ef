// JSON da bancada com arcos: os bojos vão e voltam exatos, um desenho sem
// arcos sai sem a chave "bojos" (os arquivos de antes abrem e gravam iguais)
// e bojos ruins recusam o arquivo com a polilinha nomeada.
#include "hospedeiro/arquivo.h"
#include "loteamento/geometria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>

namespace {

const char kExemplo[] = MORVANE_EXEMPLOS "/loteamento-exemplo.json";
const char kExemploCurvas[] = MORVANE_EXEMPLOS "/loteamento-curvas.json";

// Desenho mínimo com as polilinhas dadas (texto JSON de cada uma).
QByteArray desenhoCom(const QByteArray& polilinhas)
{
    return "{\"formato\": \"zunda-bancada-desenho\", \"versao\": 1, \"polilinhas\": [" + polilinhas + "]}";
}

// As polilinhas do arquivo como estão escritas, para comparar com o lido.
QJsonArray polilinhasDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("polilinhas")).toArray();
}

} // namespace

class TstArquivoJson : public QObject {
    Q_OBJECT

private slots:
    void desenhoSemArcosAbreEGravaComoAntes();
    void bojosVaoEVoltam();
    void exemploComCurvasTemAreasDeVerdade();
    void bojosRuins_data();
    void bojosRuins();
    void formatoMaisNovoNaoPerdeNada();
    void camadasAchadasPeloIndice();
};

// O exemplo de ruas retas: nenhuma polilinha ganha bojos, a gravação não
// escreve a chave, e gravar o que se leu dá os mesmos bytes.
void TstArquivoJson::desenhoSemArcosAbreEGravaComoAntes()
{
    DesenhoMemoria d;
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(QString::fromUtf8(kExemplo), d, &erro), qPrintable(erro));
    const QJsonArray escritas = polilinhasDoArquivo(QString::fromUtf8(kExemplo));
    QCOMPARE(d.polilinhas.size(), size_t(escritas.size()));
    for (size_t i = 0; i < d.polilinhas.size(); ++i) {
        QVERIFY(d.polilinhas[i].bojos.empty());
        QVERIFY(d.bojosDaPolilinha(int(i)).empty());
        QCOMPARE(d.polilinhas[i].pontos.size(),
                 size_t(escritas.at(qsizetype(i)).toObject().value(QStringLiteral("pontos")).toArray().size()));
    }
    const QByteArray gravado = ArquivoDesenho::paraJson(d);
    QVERIFY(!gravado.contains("bojos"));

    // Bojos todos zero na memória também saem sem a chave.
    for (ZundaPolilinhaCurva& p : d.polilinhas)
        p.bojos.assign(p.pontos.size(), 0.0);
    QCOMPARE(ArquivoDesenho::paraJson(d), gravado);

    DesenhoLido lido;
    QVERIFY2(ArquivoDesenho::deJson(gravado, lido, &erro), qPrintable(erro));
    DesenhoMemoria outra;
    ArquivoDesenho::aplicar(std::move(lido), outra);
    QCOMPARE(ArquivoDesenho::paraJson(outra), gravado);
}

// Fechada sem o primeiro repetido, fechada com ele, aberta; bojos extremos.
void TstArquivoJson::bojosVaoEVoltam()
{
    DesenhoMemoria d;
    d.adicionarPoligono({{712000.125, 7395000.5}, {712030, 7395000.5}, {712030, 7395030}}, QStringLiteral("LOTES"),
                        {1.0 / 3, -Loteamento::kBojoMaximo, std::sqrt(2.0) - 1});
    d.adicionarPoligono({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, QStringLiteral("LOTES"), {0, 1e-300, 0, -0.25, 0});
    ZundaPolilinhaCurva aberta;
    aberta.camada = QStringLiteral("RUAS");
    aberta.fechada = false;
    aberta.pontos = {{0, 0}, {5, 5}};
    aberta.bojos = {Loteamento::kBojoMaximo, 0};
    d.polilinhas.push_back(aberta);
    d.adicionarPoligono({{0, 0}, {1, 0}, {1, 1}, {0, 0}}, QStringLiteral("RETA"));

    DesenhoLido lido;
    QString erro;
    const QByteArray gravado = ArquivoDesenho::paraJson(d);
    QVERIFY2(ArquivoDesenho::deJson(gravado, lido, &erro), qPrintable(erro));
    QCOMPARE(lido.conteudo.polilinhas.size(), d.polilinhas.size());
    for (size_t i = 0; i < d.polilinhas.size(); ++i) {
        QCOMPARE(lido.conteudo.polilinhas[i].pontos, d.polilinhas[i].pontos);
        QCOMPARE(lido.conteudo.polilinhas[i].bojos, d.polilinhas[i].bojos);
        QCOMPARE(lido.conteudo.polilinhas[i].fechada, d.polilinhas[i].fechada);
    }
    // Só a polilinha reta fica sem a chave.
    QCOMPARE(gravado.count("\"bojos\""), qsizetype(3));
}

// O exemplo com curvas abre com os arcos, e as áreas de verdade fecham: vias,
// quadras e área verde somam a gleba; o lote de esquina perde só o que está
// fora do arco de raio 9 (81 − 81π/4 m²).
void TstArquivoJson::exemploComCurvasTemAreasDeVerdade()
{
    DesenhoMemoria d;
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(QString::fromUtf8(kExemploCurvas), d, &erro), qPrintable(erro));
    QMap<QString, double> porCamada;
    int comArcos = 0;
    for (int i = 0; i < d.quantidadePolilinhas(); ++i) {
        const Loteamento::Contorno c{d.polilinha(i), d.bojosDaPolilinha(i)};
        QVERIFY(Loteamento::poligonoFechado(c.pontos));
        porCamada[d.camadaDaPolilinha(i)] += Loteamento::area(c);
        comArcos += Loteamento::temArcos(c) ? 1 : 0;
    }
    QVERIFY(comArcos >= 8);
    const double partes = porCamada.value(QStringLiteral("SISTEMA VIÁRIO")) + porCamada.value(QStringLiteral("QUADRAS"))
        + porCamada.value(QStringLiteral("ÁREA VERDE"));
    QVERIFY2(std::abs(partes - porCamada.value(QStringLiteral("PERÍMETRO DA GLEBA"))) < 1e-6,
             qPrintable(QString::number(partes, 'f', 9)));
    const double pi = 3.14159265358979323846;
    QVERIFY(std::abs(porCamada.value(QStringLiteral("LOTES")) - (18 * 300 - 2 * (81 - 81 * pi / 4))) < 1e-6);
}

void TstArquivoJson::bojosRuins_data()
{
    QTest::addColumn<QByteArray>("polilinhas");
    QTest::addColumn<QString>("mensagem");

    const QByteArray boa = "{\"camada\": \"L\", \"pontos\": [[0, 0], [1, 0], [1, 1]]}, ";
    auto com = [&boa](const QByteArray& bojos) {
        return boa + "{\"camada\": \"L\", \"pontos\": [[0, 0], [1, 0], [1, 1]], \"bojos\": " + bojos + "}";
    };
    QTest::newRow("bojos a menos") << com("[0, 0.5]") << QStringLiteral("A polilinha 2 tem 2 bojos para 3 pontos.");
    QTest::newRow("bojos a mais") << com("[0, 0.5, 0, 0]") << QStringLiteral("A polilinha 2 tem 4 bojos para 3 pontos.");
    QTest::newRow("bojos vazio") << com("[]") << QStringLiteral("A polilinha 2 tem 0 bojos para 3 pontos.");
    QTest::newRow("bojo em texto") << com("[0, \"0.5\", 0]")
                                   << QStringLiteral("A polilinha 2 tem um bojo que não é número (o 2º).");
    QTest::newRow("bojo NaN em texto") << com("[\"NaN\", 0, 0]")
                                       << QStringLiteral("A polilinha 2 tem um bojo que não é número (o 1º).");
    QTest::newRow("bojo nulo") << com("[0, 0, null]") << QStringLiteral("A polilinha 2 tem um bojo que não é número (o 3º).");
    QTest::newRow("bojo lista") << com("[[1], 0, 0]") << QStringLiteral("A polilinha 2 tem um bojo que não é número (o 1º).");
    QTest::newRow("bojo enorme") << com("[0, 1e300, 0]")
                                 << QStringLiteral("A polilinha 2 tem um bojo fora do limite de 1000 (o 2º).");
    QTest::newRow("bojo pouco acima do máximo") << com("[-1000.0000001, 0, 0]")
                                                << QStringLiteral("A polilinha 2 tem um bojo fora do limite de 1000 (o 1º).");
    // O leitor de JSON do Qt já recusa o número que não cabe no double.
    QTest::newRow("bojo 1e999") << com("[1e999, 0, 0]") << QStringLiteral("Não é um desenho JSON válido: illegal number");
    QTest::newRow("bojos não é lista") << com("0.5") << QStringLiteral("A polilinha 2 tem \"bojos\" que não é uma lista de números.");
    QTest::newRow("bojos nulo") << com("null") << QStringLiteral("A polilinha 2 tem \"bojos\" que não é uma lista de números.");
}

void TstArquivoJson::bojosRuins()
{
    QFETCH(QByteArray, polilinhas);
    QFETCH(QString, mensagem);
    DesenhoLido lido;
    lido.conteudo.listaCamadas.push_back({QStringLiteral("ANTES"), QColor(Qt::red), true});
    QString erro;
    QVERIFY(!ArquivoDesenho::deJson(desenhoCom(polilinhas), lido, &erro));
    QVERIFY2(erro.startsWith(mensagem), qPrintable(erro));
    // Recusado: o que havia fica como estava.
    QCOMPARE(lido.conteudo.listaCamadas.size(), size_t(1));
    QVERIFY(lido.conteudo.polilinhas.empty());
}

// Um desenho de uma versão futura: membros novos na raiz, numa camada, numa
// polilinha e nos dados do módulo. Abre com o aviso; salvo, nada se perde; a
// polilinha alterada aqui volta só com o que esta versão conhece.
void TstArquivoJson::formatoMaisNovoNaoPerdeNada()
{
    const QByteArray futuro = R"({"formato": "zunda-bancada-desenho", "versao": 3,
        "cotas": [{"de": [0, 0], "ate": [10, 0], "texto": "10,00"}],
        "camadas": [{"nome": "LOTES", "cor": "#ffb84d", "visivel": true, "espessura": 0.35}],
        "polilinhas": [{"camada": "LOTES", "fechada": true, "pontos": [[0, 0], [10, 0], [10, 10]], "id": "a1"},
                       {"camada": "LOTES", "fechada": true, "pontos": [[20, 0], [30, 0], [30, 10]], "id": "a2"}],
        "dadosModulo": {"projeto": {"loteamento": "Jardim"}, "assinatura": "xyz"}})";
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deJson(futuro, lido, &erro), qPrintable(erro));
    QCOMPARE(lido.aviso,
             QStringLiteral("O desenho foi gravado num formato mais novo (versão 3; esta bancada conhece até a 1). O que ela "
                            "não conhece fica guardado e volta ao arquivo ao salvar; uma entidade alterada aqui volta só "
                            "com o que esta versão conhece."));
    DesenhoMemoria d;
    ArquivoDesenho::aplicar(std::move(lido), d);
    d.polilinhas[1].pontos[0] = QPointF(21, 0);

    const QJsonObject raiz = QJsonDocument::fromJson(ArquivoDesenho::paraJson(d)).object();
    QCOMPARE(raiz.value(QStringLiteral("versao")).toInt(), 3);
    QCOMPARE(raiz.value(QStringLiteral("cotas")).toArray().at(0).toObject().value(QStringLiteral("texto")).toString(),
             QStringLiteral("10,00"));
    QCOMPARE(raiz.value(QStringLiteral("camadas")).toArray().at(0).toObject().value(QStringLiteral("espessura")).toDouble(),
             0.35);
    const QJsonArray polilinhas = raiz.value(QStringLiteral("polilinhas")).toArray();
    QCOMPARE(polilinhas.at(0).toObject().value(QStringLiteral("id")).toString(), QStringLiteral("a1"));
    QVERIFY(!polilinhas.at(1).toObject().contains(QStringLiteral("id")));
    const QJsonObject dados = raiz.value(QStringLiteral("dadosModulo")).toObject();
    QCOMPARE(dados.value(QStringLiteral("assinatura")).toString(), QStringLiteral("xyz"));
    QCOMPARE(dados.value(QStringLiteral("projeto")).toObject().value(QStringLiteral("loteamento")).toString(),
             QStringLiteral("Jardim"));

    // Salvo de novo (já na versão do arquivo), continua tudo lá.
    DesenhoLido relido;
    QVERIFY2(ArquivoDesenho::deJson(ArquivoDesenho::paraJson(d), relido, &erro), qPrintable(erro));
    DesenhoMemoria outra;
    ArquivoDesenho::aplicar(std::move(relido), outra);
    QCOMPARE(ArquivoDesenho::paraJson(outra), ArquivoDesenho::paraJson(d));
}

// O índice das camadas acompanha o que muda a lista: acréscimo, troca de
// nome por acesso direto, troca da lista inteira.
void TstArquivoJson::camadasAchadasPeloIndice()
{
    DesenhoMemoria d;
    for (int i = 0; i < 1000; ++i)
        d.adicionarPoligono({{0, 0}, {1, 0}, {1, 1}}, QStringLiteral("C%1").arg(i));
    QCOMPARE(d.listaCamadas.size(), size_t(1000));
    QCOMPARE(d.camada(QStringLiteral("C999")), &d.listaCamadas[999]);
    d.listaCamadas[5].nome = QStringLiteral("NOVO");
    QVERIFY(!d.camada(QStringLiteral("C5")));
    QCOMPARE(d.camada(QStringLiteral("NOVO"))->nome, QStringLiteral("NOVO"));
    d.listaCamadas.push_back({QStringLiteral("C7"), QColor(Qt::red), true}); // repetida: vale a primeira
    QCOMPARE(d.camada(QStringLiteral("C7")), &d.listaCamadas[7]);
    d.listaCamadas = std::vector<CamadaDesenho>{{QStringLiteral("C5"), QColor(Qt::blue), false}};
    QVERIFY(!d.camadaVisivel(QStringLiteral("C5")));
    QVERIFY(!d.camada(QStringLiteral("NOVO")));
}

QTEST_GUILESS_MAIN(TstArquivoJson)
#include "tst_arquivojson.moc"
