// Geração dos memoriais: lados, confrontantes, frente, vértices e ordem.
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"
#include "loteamento/loteamento.h"
#include "loteesquina.h"
#include "referencia.h"
#include "sintetico.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPolygonF>
#include <QHash>
#include <QTest>

#include <cmath>

using namespace LoteMemorial;

struct Cenario {
    std::vector<LoteEntrada> lotes;
    std::vector<AreaVizinha> areas;
    std::vector<NomeRua> ruas;
    Opcoes opcoes;
};
Q_DECLARE_METATYPE(Cenario)

using Pontos = std::vector<QPointF>;

static Pontos retangulo(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Lados em uma linha: "frente 10,00: Rua A 10,00 | lado direito ...".
static QString resumo(const Memorial& m)
{
    QStringList lados;
    for (const Lado& l : m.lados) {
        QStringList trechos;
        for (const Trecho& t : l.trechos)
            trechos << QStringLiteral("%1 %2").arg(t.confrontante, QString::number(t.comprimento, 'f', 2));
        lados << QStringLiteral("%1 %2: %3").arg(l.nome, QString::number(l.comprimento, 'f', 2), trechos.join(", "));
    }
    return lados.join(QStringLiteral(" | "));
}

static QString resumoVertices(const Memorial& m)
{
    QStringList r;
    for (const Vertice& v : m.vertices)
        r << QStringLiteral("%1 (%2, %3) %4 %5")
                 .arg(v.nome, QString::number(v.e, 'f', 3), QString::number(v.n, 'f', 3),
                      formatarAzimute(v.azimute), QString::number(v.distancia, 'f', 2));
    return r.join(QStringLiteral(" | "));
}

static QStringList titulos(const std::vector<Memorial>& ms)
{
    QStringList r;
    for (const Memorial& m : ms)
        r << m.titulo;
    return r;
}

// Primeira diferença entre duas listas de memoriais, ou vazio quando iguais (bit a bit).
static QString diferenca(const std::vector<Memorial>& a, const std::vector<Memorial>& b)
{
    if (a.size() != b.size())
        return QStringLiteral("quantidade %1 x %2").arg(a.size()).arg(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const Memorial& x = a[i];
        const Memorial& y = b[i];
        const QString onde = QStringLiteral("memorial %1 (%2): ").arg(i).arg(x.titulo);
        if (x.quadra != y.quadra || x.lote != y.lote || x.titulo != y.titulo)
            return onde + QStringLiteral("identificação");
        if (x.area != y.area || x.perimetro != y.perimetro)
            return onde + QStringLiteral("área ou perímetro");
        if (x.lados.size() != y.lados.size())
            return onde + QStringLiteral("número de lados");
        for (size_t k = 0; k < x.lados.size(); ++k) {
            const Lado& p = x.lados[k];
            const Lado& q = y.lados[k];
            if (p.nome != q.nome || p.comprimento != q.comprimento || p.trechos.size() != q.trechos.size())
                return onde + QStringLiteral("lado ") + p.nome;
            for (size_t t = 0; t < p.trechos.size(); ++t)
                if (p.trechos[t].confrontante != q.trechos[t].confrontante
                    || p.trechos[t].comprimento != q.trechos[t].comprimento)
                    return onde + QStringLiteral("trecho de ") + p.nome + ": " + p.trechos[t].confrontante + " x "
                           + q.trechos[t].confrontante;
        }
        if (x.vertices.size() != y.vertices.size())
            return onde + QStringLiteral("número de vértices");
        for (size_t k = 0; k < x.vertices.size(); ++k) {
            const Vertice& p = x.vertices[k];
            const Vertice& q = y.vertices[k];
            if (p.nome != q.nome || p.e != q.e || p.n != q.n || p.azimute != q.azimute || p.distancia != q.distancia)
                return onde + QStringLiteral("vértice ") + p.nome;
        }
    }
    return {};
}

// Centímetros do número como o documento o imprime ("1.234,56" → 123456).
static long long impresso(double valor)
{
    return m2(valor).remove(QLatin1Char('.')).remove(QLatin1Char(',')).toLongLong();
}

// Os números impressos fecham: trechos com o lado, lados com o perímetro e
// as distâncias da tabela com o mesmo perímetro.
static QString naoFecha(const Memorial& m)
{
    long long lados = 0;
    for (const Lado& l : m.lados) {
        long long trechos = 0;
        for (const Trecho& t : l.trechos)
            trechos += impresso(t.comprimento);
        if (trechos != impresso(l.comprimento))
            return QStringLiteral("trechos impressos de %1 somam %2").arg(l.nome).arg(trechos);
        lados += impresso(l.comprimento);
    }
    long long distancias = 0;
    // Os confrontantes de cada aresta (os do texto vértice a vértice) somam
    // a distância dela, e por lado somam o lado.
    QHash<QString, long long> porLado;
    for (const Vertice& v : m.vertices) {
        distancias += impresso(v.distancia);
        long long trechos = 0;
        for (const Trecho& t : v.trechos)
            trechos += impresso(t.comprimento);
        if (trechos != impresso(v.distancia))
            return QStringLiteral("confrontantes da aresta de %1 somam %2").arg(v.nome).arg(trechos);
        porLado[v.lado] += trechos;
    }
    for (const Lado& l : m.lados)
        if (porLado.value(l.nome) != impresso(l.comprimento))
            return QStringLiteral("arestas de %1 somam %2").arg(l.nome).arg(porLado.value(l.nome));
    if (lados != impresso(m.perimetro) || distancias != impresso(m.perimetro))
        return QStringLiteral("lados %1, distâncias %2, perímetro %3").arg(lados).arg(distancias).arg(impresso(m.perimetro));
    return {};
}

// Propriedades que todo memorial cumpre: trechos somam o lado, lados somam o perímetro.
static QString violacao(const std::vector<Memorial>& ms)
{
    for (const Memorial& m : ms) {
        double soma = 0;
        for (const Lado& l : m.lados) {
            double trechos = 0;
            for (const Trecho& t : l.trechos)
                trechos += t.comprimento;
            if (std::abs(trechos - l.comprimento) > 1e-9 * (1 + l.comprimento))
                return m.titulo + QStringLiteral(": trechos de ") + l.nome;
            soma += l.comprimento;
        }
        if (std::abs(soma - m.perimetro) > 1e-9 * (1 + m.perimetro))
            return m.titulo + QStringLiteral(": lados x perímetro");
        double arestas = 0;
        for (const Vertice& v : m.vertices)
            arestas += v.distancia;
        if (std::abs(arestas - m.perimetro) > 1e-9 * (1 + m.perimetro) || m.area < 0)
            return m.titulo + QStringLiteral(": vértices x perímetro");
        if (const QString f = naoFecha(m); !f.isEmpty())
            return m.titulo + QStringLiteral(": ") + f;
    }
    return {};
}

// O exemplo: dois lotes da quadra A sobre a rua ao sul.
static Cenario exemplo(Pontos lote1)
{
    Cenario c;
    c.lotes = {{lote1, QStringLiteral("Lote 1 Quadra A")},
               {retangulo(10, 0, 20, 20), QStringLiteral("Lote 2 Quadra A")}};
    c.areas = {{retangulo(-50, -10, 60, 0), QStringLiteral("Sistema Viário"), true}};
    c.ruas = {{QStringLiteral("Rua das Flores"), QPointF(5, -5)}};
    return c;
}

// Leitura do desenho de teste, fazendo a triagem que a ferramenta faz.
static Cenario cenarioDoDesenho(const QString& caminho, QString* erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = f.errorString();
        return {};
    }
    const QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
    auto ponto = [](const QJsonValue& v) { return QPointF(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble()); };

    Cenario c;
    QList<QPair<QString, QPointF>> rotulos;
    for (const QJsonValue& v : raiz.value("textos").toArray()) {
        const QString texto = v.toObject().value("texto").toString();
        const QPointF pos = ponto(v.toObject().value("posicao"));
        if (pareceNomeDeRua(texto))
            c.ruas.push_back({texto.simplified(), pos});
        else if (lerRotulo(texto))
            rotulos.append({texto, pos});
    }
    const QMap<QString, QPair<QString, bool>> areas = {
        {QStringLiteral("SISTEMA VIÁRIO"), {QStringLiteral("Sistema Viário"), true}},
        {QStringLiteral("ÁREA VERDE"), {QStringLiteral("Área Verde"), false}},
        {QStringLiteral("ÁREA INSTITUCIONAL"), {QStringLiteral("Área Institucional"), false}},
        {QStringLiteral("APP"), {QStringLiteral("APP"), false}}};
    for (const QJsonValue& v : raiz.value("polilinhas").toArray()) {
        const QJsonObject o = v.toObject();
        Pontos pts;
        for (const QJsonValue& p : o.value("pontos").toArray())
            pts.push_back(ponto(p));
        if (pts.size() <= 3 || QLineF(pts.front(), pts.back()).length() > 0.01)
            continue;
        const QString camada = o.value("camada").toString();
        if (camada == QLatin1String("LOTES")) {
            // Vale o último rótulo com quadra, ou o primeiro achado.
            LoteEntrada l{pts, {}};
            const QPolygonF pol(QList<QPointF>(pts.begin(), pts.end()));
            for (const auto& r : rotulos) {
                QString quadra;
                if (pol.containsPoint(r.second, Qt::OddEvenFill)
                    && (l.rotulo.isEmpty() || (lerRotulo(r.first, &quadra) && !quadra.isEmpty())))
                    l.rotulo = r.first;
            }
            c.lotes.push_back(l);
        } else if (areas.contains(camada)) {
            c.areas.push_back({pts, areas[camada].first, areas[camada].second});
        }
    }
    return c;
}

// O memorial de título dado; "qual" escolhe entre títulos repetidos (0 = o primeiro).
static const Memorial* pelo(const std::vector<Memorial>& ms, const QString& titulo, int qual = 0)
{
    for (const Memorial& m : ms)
        if (m.titulo == titulo && qual-- == 0)
            return &m;
    return nullptr;
}

class TstGeracao : public QObject {
    Q_OBJECT
private slots:
    void exemplo_data();
    void exemplo();
    void vizinhoDeOutraQuadra_data();
    void vizinhoDeOutraQuadra();
    void frente_data();
    void frente();
    void ordem();
    void soConfrontante();
    void entradaRuim_data();
    void entradaRuim();
    void desenhoUtm_data();
    void desenhoUtm();
    void desenhoUtmOrdemEVertices();
    void mesmoResultadoDaReferencia_data();
    void mesmoResultadoDaReferencia();
    void curvas_data();
    void curvas();
    void cantos_data();
    void cantos();
    void divisaoPorQuantidade();
};

void TstGeracao::exemplo_data()
{
    QTest::addColumn<Pontos>("lote1");
    QTest::newRow("anti-horário") << Pontos{{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    QTest::newRow("horário") << Pontos{{0, 0}, {0, 20}, {10, 20}, {10, 0}};
    QTest::newRow("fechado") << Pontos{{0, 0}, {10, 0}, {10, 20}, {0, 20}, {0, 0}};
    QTest::newRow("horário e fechado duas vezes") << Pontos{{0, 0}, {0, 20}, {10, 20}, {10, 0}, {0, 0}, {0, 0}};
    QTest::newRow("começando em outro vértice") << Pontos{{10, 20}, {0, 20}, {0, 0}, {10, 0}};
}

void TstGeracao::exemplo()
{
    QFETCH(Pontos, lote1);
    const Cenario c = ::exemplo(lote1);
    const std::vector<Memorial> ms = gerar(c.lotes, c.areas, c.ruas, c.opcoes);
    QCOMPARE(ms.size(), size_t(2));
    const Memorial& m = ms[0];
    QCOMPARE(m.titulo, QStringLiteral("LOTE 01 — QUADRA A"));
    QCOMPARE(m.quadra, QStringLiteral("A"));
    QCOMPARE(m.lote, QStringLiteral("01"));
    QCOMPARE(m.area, 200.0);
    QCOMPARE(m.perimetro, 60.0);
    QCOMPARE(resumo(m), QStringLiteral("frente 10.00: Rua das Flores 10.00 | lado direito 20.00: lote 02 20.00 | "
                                       "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00"));
    QCOMPARE(resumoVertices(m), QStringLiteral("V1 (10.000, 0.000) 270°00'00\" 10.00 | V2 (0.000, 0.000) 0°00'00\" 20.00 | "
                                               "V3 (0.000, 20.000) 90°00'00\" 10.00 | V4 (10.000, 20.000) 180°00'00\" 20.00"));
    QCOMPARE(m.vertices[0].azimute, 270.0);
    QCOMPARE(resumo(ms[1]), QStringLiteral("frente 10.00: Rua das Flores 10.00 | lado direito 20.00: terceiros 20.00 | "
                                           "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: lote 01 20.00"));

    Cabecalho cab;
    cab.loteamento = QStringLiteral("Loteamento Jardim das Flores");
    cab.municipio = QStringLiteral("Itapeva/SP");
    QCOMPARE(textoCorrido(m, cab),
             QStringLiteral("Um terreno urbano, sem benfeitorias, constituído pelo lote 01 da quadra A do Loteamento "
                            "Jardim das Flores, no município de Itapeva/SP, com as seguintes medidas e confrontações: "
                            "mede 10,00 m de frente para a Rua das Flores; 20,00 m do lado direito de quem da rua olha "
                            "para o imóvel, confrontando com o lote 02; 10,00 m nos fundos, confrontando com terceiros; "
                            "e 20,00 m do lado esquerdo, confrontando com terceiros; encerrando a área de 200,00 m² e o "
                            "perímetro de 60,00 m."));
}

void TstGeracao::vizinhoDeOutraQuadra_data()
{
    QTest::addColumn<QString>("rotulo1");
    QTest::addColumn<QString>("rotulo2");
    QTest::addColumn<QString>("direitaDo1");
    QTest::addColumn<QString>("esquerdaDo2");
    QTest::addColumn<QString>("tituloDo2");
    QTest::newRow("mesma quadra") << "Lote 1 Quadra A" << "Lote 2 Quadra A" << "lote 02" << "lote 01"
                                  << "LOTE 02 — QUADRA A";
    QTest::newRow("quadras diferentes") << "Lote 1 Quadra A" << "Lote 2 Quadra B" << "lote 02 da quadra B"
                                        << "lote 01 da quadra A" << "LOTE 02 — QUADRA B";
    QTest::newRow("só o vizinho tem quadra") << "Lote 1" << "Lote 2 Quadra B" << "lote 02 da quadra B" << "lote 01"
                                             << "LOTE 02 — QUADRA B";
    QTest::newRow("vizinho sem rótulo") << "Lote 1 Quadra A" << "" << "lote sem número" << "lote 01 da quadra A"
                                        << "LOTE SEM NÚMERO";
    QTest::newRow("rótulo ilegível") << "Lote 1 Quadra A" << "LOTE ??" << "lote sem número" << "lote 01 da quadra A"
                                     << "LOTE SEM NÚMERO";
    // Sem número de lote a quadra nem é procurada.
    QTest::newRow("rótulo só com a quadra") << "Lote 1 Quadra A" << "Quadra A" << "lote sem número"
                                            << "lote 01 da quadra A" << "LOTE SEM NÚMERO";
}

void TstGeracao::vizinhoDeOutraQuadra()
{
    QFETCH(QString, rotulo1);
    QFETCH(QString, rotulo2);
    QFETCH(QString, direitaDo1);
    QFETCH(QString, esquerdaDo2);
    QFETCH(QString, tituloDo2);
    Cenario c = ::exemplo(retangulo(0, 0, 10, 20));
    c.lotes[0].rotulo = rotulo1;
    c.lotes[1].rotulo = rotulo2;
    const std::vector<Memorial> ms = gerar(c.lotes, c.areas, c.ruas, c.opcoes);
    const Memorial* m1 = pelo(ms, rotulo1.contains('A') ? "LOTE 01 — QUADRA A" : "LOTE 01");
    const Memorial* m2 = &ms[0] == m1 ? &ms[1] : &ms[0];
    QVERIFY(m1);
    QCOMPARE(m1->lados[1].trechos[0].confrontante, direitaDo1);
    QCOMPARE(m2->lados[3].trechos[0].confrontante, esquerdaDo2);
    QCOMPARE(m2->titulo, tituloDo2);
    QCOMPARE(m2->quadra.isEmpty(), tituloDo2 == QStringLiteral("LOTE SEM NÚMERO"));
}

// Nome de rua fora de polígono viário: só a até 15 m da linha da sonda.
static void nomesAoLado(const LoteEntrada& lote1)
{
    Cenario c;
    c.lotes = {lote1};
    c.ruas = {{QStringLiteral("Rua A"), QPointF(5, -5)}, {QStringLiteral("Rua C"), QPointF(30, 45)}};
    QTest::newRow("nome de outra rua 25 a 45 m ao lado não vale")
        << c << "frente 10.00: Rua A 10.00 | lado direito 20.00: terceiros 20.00 | "
                "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";
    // O leste dá para um terreno vazio; a Rua C começa depois da Rua B, ao
    // norte, e o nome dela fica 40 a 60 m ao lado da linha das sondas.
    Cenario cruzando = c;
    cruzando.areas = {{retangulo(-50, -12, 60, 0), QStringLiteral("Sistema Viário"), true},
                      {retangulo(-50, 32, 60, 44), QStringLiteral("Sistema Viário"), true},
                      {retangulo(20, 44, 32, 120), QStringLiteral("Sistema Viário"), true}};
    cruzando.ruas = {{QStringLiteral("Rua A"), QPointF(5, -6)}, {QStringLiteral("Rua B"), QPointF(-30, 38)},
                     {QStringLiteral("Rua C"), QPointF(26, 60)}};
    cruzando.lotes.push_back({retangulo(0, 20, 10, 32), QStringLiteral("Lote 2")});
    QTest::newRow("nome dentro de uma rua depois de outra rua não vale")
        << cruzando << "frente 10.00: Rua A 10.00 | lado direito 20.00: terceiros 20.00 | "
                       "fundos 10.00: lote 02 10.00 | lado esquerdo 20.00: terceiros 20.00";
    c.ruas[1].posicao = QPointF(22, 10);
    QTest::newRow("nome a até 15 m da linha da sonda vale")
        << c << "frente 10.00: Rua A 10.00 | lado direito 20.00: Rua C 20.00 | "
                "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";

    // Passeio sem nome entre o lote e a rua: o nome vem da rua além dele.
    const AreaVizinha passeio{retangulo(-50, -3, 60, 0), QStringLiteral("Sistema Viário"), true};
    const QString frenteRuaA = QStringLiteral("frente 10.00: Rua A 10.00 | lado direito 20.00: terceiros 20.00 | "
                                              "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00");
    c = {};
    c.lotes = {lote1};
    c.areas = {passeio, {retangulo(-50, -15, 60, -3), QStringLiteral("Sistema Viário"), true}};
    c.ruas = {{QStringLiteral("Rua A"), QPointF(45, -9)}};
    QTest::newRow("passeio: o nome dentro da rua além dele") << c << frenteRuaA;
    c.areas.pop_back();
    c.ruas = {{QStringLiteral("Rua A"), QPointF(5, -9)}};
    QTest::newRow("passeio sem rua desenhada: o nome à frente") << c << frenteRuaA;
    c.lotes.push_back({retangulo(0, -20, 10, -3), QStringLiteral("Lote 13")});
    c.areas.push_back({retangulo(-50, -32, 60, -20), QStringLiteral("Sistema Viário"), true});
    c.ruas = {{QStringLiteral("Rua A"), QPointF(5, -26)}};
    QTest::newRow("passeio com lote além: o nome da rua depois do lote não vale")
        << c << "frente 10.00: Sistema Viário 10.00 | lado direito 20.00: terceiros 20.00 | "
                "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";
}

void TstGeracao::frente_data()
{
    QTest::addColumn<Cenario>("cenario");
    QTest::addColumn<QString>("lados");

    const LoteEntrada lote1{retangulo(0, 0, 10, 20), QStringLiteral("Lote 1")};
    const QString semRua = QStringLiteral("frente 20.00: terceiros 20.00 | lado direito 10.00: terceiros 10.00 | "
                                          "fundos 20.00: terceiros 20.00 | lado esquerdo 10.00: terceiros 10.00");
    Cenario c;
    c.lotes = {lote1};
    c.areas = {{retangulo(-50, -10, 60, 0), QStringLiteral("Sistema Viário"), true}};
    QTest::newRow("rua sem nome fica Sistema Viário e é frente")
        << c << "frente 10.00: Sistema Viário 10.00 | lado direito 20.00: terceiros 20.00 | "
                "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";

    c = {};
    c.lotes = {lote1};
    c.ruas = {{QStringLiteral("Rua A"), QPointF(5, -5)}};
    QTest::newRow("nome à frente, sem área, faz testada")
        << c << "frente 10.00: Rua A 10.00 | lado direito 20.00: terceiros 20.00 | "
                "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";

    // Sem testada, a frente é a aresta mais longa; entre iguais, a primeira no sentido horário (a leste).
    c.ruas = {{QStringLiteral("Rua A"), QPointF(5, 5)}};
    QTest::newRow("nome atrás do lado não vale") << c << semRua;
    c.ruas = {{QStringLiteral("Rua A"), QPointF(5, -40.2)}};
    QTest::newRow("nome além de 40 m não vale") << c << semRua;
    c.opcoes.distanciaMaxima = 50;
    QTest::newRow("alcance maior acha o nome")
        << c << "frente 10.00: Rua A 10.00 | lado direito 20.00: terceiros 20.00 | "
                "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";

    c = {};
    c.lotes = {lote1};
    c.ruas = {{QStringLiteral("Rua A"), QPointF(5, -5)}, {QStringLiteral("Rua B"), QPointF(5, -5)}};
    QTest::newRow("empate fica com o primeiro texto")
        << c << "frente 10.00: Rua A 10.00 | lado direito 20.00: terceiros 20.00 | "
                "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";
    std::swap(c.ruas[0], c.ruas[1]);
    QTest::newRow("empate, ordem trocada")
        << c << "frente 10.00: Rua B 10.00 | lado direito 20.00: terceiros 20.00 | "
                "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";

    // Esquina: sul (20 m) e oeste (10 m) dão para ruas.
    c = {};
    c.lotes = {{retangulo(0, 0, 20, 10), QStringLiteral("Lote 1")}};
    c.ruas = {{QStringLiteral("Rua Sul"), QPointF(10, -5)}, {QStringLiteral("Rua Oeste"), QPointF(-5, 5)}};
    QTest::newRow("esquina sem vizinho: a candidata mais curta")
        << c << "frente 10.00: Rua Oeste 10.00 | lado direito 20.00: Rua Sul 20.00 | "
                "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";
    c.lotes.push_back({retangulo(20, 0, 30, 10), QStringLiteral("Lote 2")});
    QTest::newRow("esquina segue a frente do vizinho")
        << c << "frente 20.00: Rua Sul 20.00 | lado direito 10.00: lote 02 10.00 | "
                "fundos 20.00: terceiros 20.00 | lado esquerdo 10.00: Rua Oeste 10.00";

    // Lado leste: embaixo o lote 2 (h metros), em cima a rua.
    for (double h : {5.0, 4.0}) {
        c = {};
        c.lotes = {{retangulo(0, 0, 20, 10), QStringLiteral("Lote 1")}, {retangulo(20, 0, 30, h), QStringLiteral("Lote 2")}};
        c.areas = {{retangulo(20, h, 40, 30), QStringLiteral("Sistema Viário"), true}};
        if (h == 5.0)
            QTest::newRow("metade rua, metade vizinho: não é candidata")
                << c << "frente 20.00: terceiros 20.00 | lado direito 10.00: terceiros 10.00 | "
                        "fundos 20.00: terceiros 20.00 | lado esquerdo 10.00: lote 02 5.00, Sistema Viário 5.00";
        else
            QTest::newRow("mais da metade rua: é a frente")
                << c << "frente 10.00: lote 02 4.00, Sistema Viário 6.00 | lado direito 20.00: terceiros 20.00 | "
                        "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";
    }

    // Frente em dois segmentos com uma leve dobra.
    c = {};
    c.lotes = {{Pontos{{0, 0}, {5, -0.5}, {10, 0}, {10, 20}, {0, 20}}, QStringLiteral("Lote 1")}};
    c.ruas = {{QStringLiteral("Rua A"), QPointF(5, -6)}};
    // Cada segmento sai ao centímetro (5,02 m) e a frente é a soma dos dois.
    const QString dobra = QString::number(2 * std::round(100 * std::hypot(5.0, 0.5)) / 100, 'f', 2);
    QTest::newRow("frente em dois segmentos")
        << c << QStringLiteral("frente %1: Rua A %1 | lado direito 20.00: terceiros 20.00 | "
                               "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00")
                    .arg(dobra);

    // Sistema viário num polígono só, com o nome de cada rua escrito nela.
    c = {};
    c.lotes = {{retangulo(0, 0, 20, 10), QStringLiteral("Lote 1")}, {retangulo(20, 0, 30, 10), QStringLiteral("Lote 2")}};
    c.areas = {{Pontos{{-12, -12}, {42, -12}, {42, 0}, {0, 0}, {0, 30}, {-12, 30}}, QStringLiteral("Sistema Viário"), true}};
    c.ruas = {{QStringLiteral("Rua Oeste"), QPointF(-6, 5)}, {QStringLiteral("Rua Sul"), QPointF(30, -6)}};
    QTest::newRow("polígono viário único: o nome à frente da sonda")
        << c << "frente 20.00: Rua Sul 20.00 | lado direito 10.00: lote 02 10.00 | "
                "fundos 20.00: terceiros 20.00 | lado esquerdo 10.00: Rua Oeste 10.00";

    nomesAoLado(lote1);
}

void TstGeracao::frente()
{
    QFETCH(Cenario, cenario);
    QFETCH(QString, lados);
    const std::vector<Memorial> ms = gerar(cenario.lotes, cenario.areas, cenario.ruas, cenario.opcoes);
    QVERIFY(!ms.empty());
    QCOMPARE(ms[0].titulo, QStringLiteral("LOTE 01"));
    QCOMPARE(resumo(ms[0]), lados);
    QCOMPARE(diferenca(ms, ReferenciaMemorial::gerar(cenario.lotes, cenario.areas, cenario.ruas, cenario.opcoes)),
             QString());
}

void TstGeracao::ordem()
{
    // Quadra vazia primeiro, depois as mais curtas; dentro da quadra, 01 < 02 < 10 < 100.
    const char* rotulos[] = {"Lote 100 Qd A", "Lote 2 Qd AB", "Lote 1 Qd 10", "Lote 10 Qd A", "Lote 2 Qd B",
                             "Lote 9 Qd A", "Lote 1 Qd 2", "Lote 1 Qd 1", "Lote 3", "sem rótulo", "Lote 1 Qd A"};
    std::vector<LoteEntrada> lotes;
    double x = 0;
    for (const char* r : rotulos) {
        lotes.push_back({retangulo(x, 0, x + 10, 10), QString::fromUtf8(r)});
        x += 100;
    }
    const QStringList esperado = {"LOTE SEM NÚMERO", "LOTE 03", "LOTE 01 — QUADRA 1", "LOTE 01 — QUADRA 2",
                                  "LOTE 01 — QUADRA A", "LOTE 09 — QUADRA A", "LOTE 10 — QUADRA A",
                                  "LOTE 100 — QUADRA A", "LOTE 02 — QUADRA B", "LOTE 01 — QUADRA 10",
                                  "LOTE 02 — QUADRA AB"};
    QCOMPARE(titulos(gerar(lotes, {}, {}, Opcoes())), esperado);
}

void TstGeracao::soConfrontante()
{
    // O lote 02 fica fora da seleção: não recebe memorial, mas o 01 continua
    // confrontando com ele.
    Cenario c = ::exemplo(Pontos{{0, 0}, {10, 0}, {10, 20}, {0, 20}});
    const std::vector<Memorial> todos = gerar(c.lotes, c.areas, c.ruas, c.opcoes);
    c.lotes[1].soConfrontante = true;
    const std::vector<Memorial> ms = gerar(c.lotes, c.areas, c.ruas, c.opcoes);
    QCOMPARE(ms.size(), size_t(1));
    QCOMPARE(ms[0].titulo, QStringLiteral("LOTE 01 — QUADRA A"));
    QCOMPARE(resumo(ms[0]), resumo(todos[0]));
    QVERIFY(resumo(ms[0]).contains(QStringLiteral("lado direito 20.00: lote 02 20.00")));
}

void TstGeracao::entradaRuim_data()
{
    QTest::addColumn<Cenario>("cenario");
    QTest::addColumn<int>("memoriais");
    QTest::addColumn<QString>("primeiro");

    Cenario c;
    QTest::newRow("nada") << c << 0 << "";
    c.lotes = {{Pontos{{0, 0}, {5, 0}}, "Lote 1"}, {Pontos{}, "Lote 2"}, {Pontos{{0, 0}, {5, 0}, {0, 0}}, "Lote 3"}};
    c.areas = {{Pontos{{0, 0}, {1, 1}}, "Área Verde", false}, {Pontos{}, "", true}};
    QTest::newRow("menos de três vértices") << c << 0 << "";

    c = {};
    c.lotes = {{Pontos{{0, 0}, {10, 0}, {10, 0}, {10, 20}, {0, 20}, {0, 20}}, "Lote 1"}};
    QTest::newRow("vértices repetidos no meio")
        << c << 1 << "frente 20.00: terceiros 20.00 | lado direito 10.00: terceiros 10.00 | fundos 20.00: terceiros 20.00 | "
                     "lado esquerdo 10.00: terceiros 10.00";

    c = {};
    c.lotes = {{Pontos{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, "Lote 1"}};
    QTest::newRow("contorno que se cruza") << c << 1 << "";

    c = ::exemplo(retangulo(0, 0, 10, 20));
    c.lotes.push_back(c.lotes[0]);
    QTest::newRow("dois lotes iguais") << c << 3 << "";

    c = ::exemplo(retangulo(0, 0, 10, 20));
    c.ruas = {{QString(), QPointF(5, -5)}, {QString(), QPointF(5, -1)}};
    QTest::newRow("nomes de rua vazios não nomeiam")
        << c << 2 << "frente 10.00: Sistema Viário 10.00 | lado direito 20.00: lote 02 20.00 | "
                     "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";

    c = ::exemplo(retangulo(0, 0, 10, 20));
    c.areas.insert(c.areas.begin(), {retangulo(-50, -10, 60, 0), QString(), false});
    QTest::newRow("área de nome vazio passa a vez")
        << c << 2 << "frente 10.00: Rua das Flores 10.00 | lado direito 20.00: lote 02 20.00 | "
                     "fundos 10.00: terceiros 10.00 | lado esquerdo 20.00: terceiros 20.00";

    c = {};
    c.lotes = {{retangulo(0, 0, 10, 20), "Lote 1"}};
    c.areas = {{retangulo(-50, -10, 60, 0), QString(), true}};
    c.opcoes.padrao = QStringLiteral("confrontante desconhecido");
    QTest::newRow("viária sem nome algum cai no padrão")
        << c << 1 << "frente 20.00: confrontante desconhecido 20.00 | lado direito 10.00: confrontante desconhecido 10.00 | "
                     "fundos 20.00: confrontante desconhecido 20.00 | lado esquerdo 10.00: confrontante desconhecido 10.00";
}

void TstGeracao::entradaRuim()
{
    QFETCH(Cenario, cenario);
    QFETCH(int, memoriais);
    QFETCH(QString, primeiro);
    const std::vector<Memorial> ms = gerar(cenario.lotes, cenario.areas, cenario.ruas, cenario.opcoes);
    QCOMPARE(int(ms.size()), memoriais);
    if (!primeiro.isEmpty())
        QCOMPARE(resumo(ms[0]), primeiro);
    QCOMPARE(violacao(ms), QString());
    QCOMPARE(diferenca(ms, ReferenciaMemorial::gerar(cenario.lotes, cenario.areas, cenario.ruas, cenario.opcoes)),
             QString());
}

void TstGeracao::desenhoUtm_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("qual");
    QTest::addColumn<QString>("lados");
    QTest::addColumn<double>("area");

    QTest::newRow("esquina com a Rua das Flores")
        << "LOTE 01 — QUADRA A" << 0
        << "frente 12.00: Avenida Brasil 12.00 | lado direito 40.00: lote 02 40.00 | fundos 12.00: APP 12.00 | "
           "lado esquerdo 40.00: Rua das Flores 40.00"
        << 480.0;
    QTest::newRow("dois rótulos, vale o com quadra")
        << "LOTE 03 — QUADRA A" << 0
        << "frente 12.00: Avenida Brasil 12.00 | lado direito 40.00: lote 04 40.00 | fundos 12.00: APP 12.00 | "
           "lado esquerdo 40.00: lote 02 40.00"
        << 480.0;
    QTest::newRow("esquina com a Rua Sete")
        << "LOTE 05 — QUADRA A" << 0
        << "frente 12.00: Avenida Brasil 12.00 | lado direito 40.00: Rua Sete 40.00 | fundos 12.00: APP 12.00 | "
           "lado esquerdo 40.00: lote 04 40.00"
        << 480.0;
    QTest::newRow("sem rótulo, vizinhos com quadra")
        << "LOTE SEM NÚMERO" << 0
        << "frente 12.00: Avenida Brasil 12.00 | lado direito 40.00: lote 03 da quadra B 40.00 | "
           "fundos 12.00: APP 12.00 | lado esquerdo 40.00: lote 01 da quadra B 40.00"
        << 480.0;
    QTest::newRow("ao lado da institucional")
        << "LOTE 03 — QUADRA B" << 0
        << "frente 12.00: Avenida Brasil 12.00 | lado direito 40.00: Área Institucional 40.00 | "
           "fundos 12.00: APP 12.00 | lado esquerdo 40.00: lote sem número 40.00"
        << 480.0;
    QTest::newRow("esquina sem vizinho decidido")
        << "LOTE 01 — QUADRA C" << 0
        << "frente 20.00: Avenida Brasil 20.00 | lado direito 25.00: lote 02 25.00 | fundos 20.00: Área Verde 20.00 | "
           "lado esquerdo 25.00: Rua Ipê 25.00"
        << 500.0;
    QTest::newRow("esquina que segue o vizinho")
        << "LOTE 02 — QUADRA C" << 0
        << "frente 20.00: Avenida Brasil 20.00 | lado direito 25.00: Rua Dez 25.00 | fundos 20.00: Área Verde 20.00 | "
           "lado esquerdo 25.00: lote 01 25.00"
        << 500.0;
    QTest::newRow("sem texto algum, esquina com a Rua Ipê")
        << "LOTE SEM NÚMERO" << 1
        << "frente 12.00: Avenida Brasil 12.00 | lado direito 40.00: Rua Ipê 40.00 | fundos 12.00: APP 12.00 | "
           "lado esquerdo 40.00: Área Institucional 40.00"
        << 480.0;
}

void TstGeracao::desenhoUtm()
{
    QFETCH(QString, titulo);
    QFETCH(int, qual);
    QFETCH(QString, lados);
    QFETCH(double, area);
    QString erro;
    const Cenario c = cenarioDoDesenho(QFINDTESTDATA("../data/memorial_loteamento_utm.json"), &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    const std::vector<Memorial> ms = gerar(c.lotes, c.areas, c.ruas, c.opcoes);
    const Memorial* m = pelo(ms, titulo, qual);
    QVERIFY(m);
    QCOMPARE(resumo(*m), lados);
    QCOMPARE(QString::number(m->area, 'f', 2), QString::number(area, 'f', 2));
}

void TstGeracao::desenhoUtmOrdemEVertices()
{
    QString erro;
    const Cenario c = cenarioDoDesenho(QFINDTESTDATA("../data/memorial_loteamento_utm.json"), &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    const std::vector<Memorial> ms = gerar(c.lotes, c.areas, c.ruas, c.opcoes);
    QCOMPARE(titulos(ms), QStringList({"LOTE SEM NÚMERO", "LOTE SEM NÚMERO", "LOTE 01 — QUADRA A", "LOTE 02 — QUADRA A",
                                       "LOTE 03 — QUADRA A", "LOTE 04 — QUADRA A", "LOTE 05 — QUADRA A",
                                       "LOTE 01 — QUADRA B", "LOTE 03 — QUADRA B", "LOTE 01 — QUADRA C",
                                       "LOTE 02 — QUADRA C"}));
    QCOMPARE(violacao(ms), QString());

    // O desenho está girado 17,5° (leste do desenho = azimute 72°30'); V1 é o canto
    // sudeste do lote, início da frente, e os vértices seguem no sentido horário.
    const Memorial& a1 = ms[2];
    const double g = 17.5 * M_PI / 180;
    auto utm = [&](double x, double y) {
        return QStringLiteral("(%1, %2)")
            .arg(QString::number(332417.350 + x * std::cos(g) - y * std::sin(g), 'f', 3),
                 QString::number(7394126.820 + x * std::sin(g) + y * std::cos(g), 'f', 3));
    };
    QCOMPARE(resumoVertices(a1), QStringLiteral("V1 %1 252°30'00\" 12.00 | V2 %2 342°30'00\" 40.00 | "
                                                "V3 %3 72°30'00\" 12.00 | V4 %4 162°30'00\" 40.00")
                                     .arg(utm(12, 0), utm(0, 0), utm(0, 40), utm(12, 40)));
    QCOMPARE(diferenca(ms, ReferenciaMemorial::gerar(c.lotes, c.areas, c.ruas, c.opcoes)), QString());

    QCOMPARE(textoCorrido(a1, Cabecalho()),
             QStringLiteral("Um terreno urbano, sem benfeitorias, constituído pelo lote 01 da quadra A, com as seguintes "
                            "medidas e confrontações: mede 12,00 m de frente para a Avenida Brasil; 40,00 m do lado "
                            "direito de quem da rua olha para o imóvel, confrontando com o lote 02; 12,00 m nos fundos, "
                            "confrontando com a APP; e 40,00 m do lado esquerdo, confrontando com a Rua das Flores; "
                            "encerrando a área de 480,00 m² e o perímetro de 104,00 m."));
}

void TstGeracao::mesmoResultadoDaReferencia_data()
{
    QTest::addColumn<int>("lotes");
    QTest::newRow("20 lotes") << 20;
    QTest::newRow("500 lotes") << 500;
}

void TstGeracao::mesmoResultadoDaReferencia()
{
    QFETCH(int, lotes);
    const LoteamentoSintetico s = loteamentoSintetico(lotes);
    QCOMPARE(int(s.lotes.size()), lotes);
    const std::vector<Memorial> ms = gerar(s.lotes, s.areas, s.ruas, Opcoes());
    QCOMPARE(int(ms.size()), lotes);
    QCOMPARE(violacao(ms), QString());
    QCOMPARE(diferenca(ms, ReferenciaMemorial::gerar(s.lotes, s.areas, s.ruas, Opcoes())), QString());
}

// Arcos ------------------------------------------------------------------------

const QPointF kUtm(331250.5, 7345678.123);

static LoteEntrada comArcos(const Loteamento::Contorno& c, const QString& rotulo)
{
    return {c.pontos, rotulo, false, c.bojos};
}

static Loteamento::Contorno deslocado(Loteamento::Contorno c, QPointF origem)
{
    for (QPointF& p : c.pontos)
        p += origem;
    return c;
}

// Esquina arredondada: o lote 01 com o canto sudeste em R = 9 entre a Rua A
// (ao sul, cuja divisa acompanha o arco) e a Rua B (a leste); o lote 02 a oeste.
static Cenario esquinaArredondada(bool invertido)
{
    Loteamento::Contorno lote = LoteEsquina::comArco(kUtm);
    if (invertido)
        lote = Loteamento::invertido(lote);
    const double b = Loteamento::bojoDoAngulo(LoteEsquina::kPi / 2);
    const Loteamento::Contorno ruaA =
        deslocado({{{-30, -10}, {22, -10}, {22, 9}, {12, 9}, {3, 0}, {-30, 0}}, {0, 0, 0, -b, 0, 0}}, kUtm);
    Cenario c;
    c.lotes = {comArcos(lote, QStringLiteral("Lote 1 Quadra A")),
               {Pontos{kUtm + QPointF(-12, 0), kUtm, kUtm + QPointF(0, 25), kUtm + QPointF(-12, 25)},
                QStringLiteral("Lote 2 Quadra A")}};
    c.areas = {{ruaA.pontos, QStringLiteral("Sistema Viário"), true, ruaA.bojos},
               {Pontos{kUtm + QPointF(12, 9), kUtm + QPointF(22, 9), kUtm + QPointF(22, 40), kUtm + QPointF(12, 40)},
                QStringLiteral("Sistema Viário"), true}};
    c.ruas = {{QStringLiteral("Rua A"), kUtm + QPointF(0, -5)}, {QStringLiteral("Rua B"), kUtm + QPointF(17, 25)}};
    return c;
}

// Rua curva: a frente do lote é um arco côncavo de R = 30 m (centro ao sul,
// do outro lado da rua), e o nome da rua fica no meio dela.
static Cenario ruaCurva(bool invertido)
{
    // A divisa da frente vai de (10, 0) a (0, 0) pelo arco que sobe para o norte.
    const double angulo = 2 * std::asin(5.0 / 30);
    const double b = Loteamento::bojoDoAngulo(angulo);
    Loteamento::Contorno lote{{{0, 0}, {0, 20}, {10, 20}, {10, 0}}, {0, 0, 0, b}};
    if (invertido)
        lote = Loteamento::invertido(lote);
    Cenario c;
    c.lotes = {comArcos(deslocado(lote, kUtm), QStringLiteral("Lote 7"))};
    c.ruas = {{QStringLiteral("Avenida Beira Rio"), kUtm + QPointF(5, -5)}};
    return c;
}

// Dois lotes cuja divisa é um arco (R = 30 m): cada um confronta com o outro ao longo dela.
static Cenario divisaEmArco(bool invertido)
{
    const double angulo = 2 * std::asin(10.0 / 30);
    const double b = Loteamento::bojoDoAngulo(angulo);
    Loteamento::Contorno sul{{{0, 0}, {20, 0}, {20, 10}, {0, 10}}, {0, 0, b, 0}};
    Loteamento::Contorno norte{{{0, 10}, {20, 10}, {20, 30}, {0, 30}}, {b, 0, 0, 0}};
    // Ao contrário: a divisa do lote norte vai de (0, 10) a (20, 10) com o mesmo arco.
    norte.bojos[0] = -b;
    if (invertido) {
        sul = Loteamento::invertido(sul);
        norte = Loteamento::invertido(norte);
    }
    Cenario c;
    c.lotes = {comArcos(deslocado(sul, kUtm), QStringLiteral("Lote 1")),
               comArcos(deslocado(norte, kUtm), QStringLiteral("Lote 2"))};
    c.ruas = {{QStringLiteral("Rua Sul"), kUtm + QPointF(10, -5)}};
    return c;
}

void TstGeracao::curvas_data()
{
    QTest::addColumn<Cenario>("cenario");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("vertices");

    const QString abertura = QStringLiteral("Um terreno urbano, sem benfeitorias, constituído pelo %1, com as seguintes "
                                            "medidas e confrontações: ");
    const QString esquina = abertura.arg("lote 01 da quadra A") + QStringLiteral(
        "mede 17,14 m de frente, sendo 3,00 m confrontando com a Rua A e em curva de raio 9,00 m e desenvolvimento de "
        "14,14 m com a Rua A; 16,00 m do lado direito de quem da rua olha para o imóvel, confrontando com a Rua B; "
        "12,00 m nos fundos, confrontando com terceiros; e 25,00 m do lado esquerdo, confrontando com o lote 02; "
        "encerrando a área de 282,62 m² e o perímetro de 70,14 m.");
    const QString verticesEsquina = QStringLiteral(
        "V1 270°00'00\" 3.00 | V2 0°00'00\" 25.00 | V3 90°00'00\" 12.00 | V4 180°00'00\" 16.00 | "
        "V5 225°00'00\" 14.14 Curva: R = 9,00 m; D = 14,14 m; C = 12,73 m; AC = 90°00'00\"");
    const QString curva = abertura.arg("lote 07") + QStringLiteral(
        "mede em curva de raio 30,00 m e desenvolvimento de 10,05 m de frente para a Avenida Beira Rio; 20,00 m do lado "
        "direito de quem da rua olha para o imóvel, confrontando com terceiros; 10,00 m nos fundos, confrontando com "
        "terceiros; e 20,00 m do lado esquerdo, confrontando com terceiros; encerrando a área de 197,20 m² e o "
        "perímetro de 60,05 m.");
    const QString verticesCurva = QStringLiteral(
        "V1 270°00'00\" 10.05 Curva: R = 30,00 m; D = 10,05 m; C = 10,00 m; AC = 19°11'17\" | V2 0°00'00\" 20.00 | "
        "V3 90°00'00\" 10.00 | V4 180°00'00\" 20.00");
    const QString divisa = abertura.arg("lote 01") + QStringLiteral(
        "mede 20,00 m de frente para a Rua Sul; 10,00 m do lado direito de quem da rua olha para o imóvel, confrontando "
        "com terceiros; em curva de raio 30,00 m e desenvolvimento de 20,39 m nos fundos, confrontando com o lote 02; e "
        "10,00 m do lado esquerdo, confrontando com terceiros; encerrando a área de 223,01 m² e o perímetro de 60,39 m.");
    const QString verticesDivisa = QStringLiteral(
        "V1 270°00'00\" 20.00 | V2 0°00'00\" 10.00 | V3 90°00'00\" 20.39 Curva: R = 30,00 m; D = 20,39 m; C = 20,00 m; "
        "AC = 38°56'33\" | V4 180°00'00\" 10.00");

    // Desenhado ao contrário, cada bojo troca de sinal e o memorial é o mesmo.
    for (bool invertido : {false, true}) {
        const QString sentido = invertido ? QStringLiteral(", desenhado ao contrário") : QString();
        QTest::newRow(qPrintable("esquina arredondada R = 9" + sentido))
            << esquinaArredondada(invertido) << "LOTE 01 — QUADRA A" << esquina << verticesEsquina;
        QTest::newRow(qPrintable("frente em arco, nome da rua curva" + sentido))
            << ruaCurva(invertido) << "LOTE 07" << curva << verticesCurva;
        QTest::newRow(qPrintable("divisa em arco entre dois lotes" + sentido))
            << divisaEmArco(invertido) << "LOTE 01" << divisa << verticesDivisa;
    }
}

void TstGeracao::curvas()
{
    QFETCH(Cenario, cenario);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    QFETCH(QString, vertices);
    const std::vector<Memorial> ms = gerar(cenario.lotes, cenario.areas, cenario.ruas, cenario.opcoes);
    QCOMPARE(violacao(ms), QString());
    const Memorial* m = pelo(ms, titulo);
    QVERIFY(m);
    QStringList linhas;
    for (const Vertice& v : m->vertices)
        linhas << QStringLiteral("%1 %2 %3%4").arg(v.nome, formatarAzimute(v.azimute), QString::number(v.distancia, 'f', 2),
                                                 v.curva.raio > 0 ? QStringLiteral(" ") + linhaDaCurva(v.curva) : QString());
    QCOMPARE(textoCorrido(*m, Cabecalho()), texto);
    QCOMPARE(linhas.join(QStringLiteral(" | ")), vertices);
}

// Cantos --------------------------------------------------------------------------

// Lote de esquina de (0, 0) a (0, 25) com o canto sudeste em várias formas;
// o sistema viário num polígono só abraça o sul e o leste dele, com "Rua A"
// e "Rua B" escritos; o lote 02 a oeste.
static Cenario esquina(const Pontos& lote1)
{
    Cenario c;
    c.lotes = {{lote1, QStringLiteral("Lote 1")}, {retangulo(-12, 0, 0, 25), QStringLiteral("Lote 2")}};
    Pontos rua = {{-30, -12}, {60, -12}, {60, 25}};
    for (auto p = lote1.rbegin(); p != lote1.rend(); ++p)
        if (*p != QPointF(0, 25))
            rua.push_back(*p);
    rua.push_back({-30, 0});
    c.areas = {{rua, QStringLiteral("Sistema Viário"), true}};
    c.ruas = {{QStringLiteral("Rua A"), QPointF(10, -6)}, {QStringLiteral("Rua B"), QPointF(40, 12)}};
    return c;
}

// Quadra em trapézio: a linha dos fundos cai de (0, 30) a (40, 20) e a
// fileira de trás é dividida por linhas verticais, oblíquas aos fundos.
static Cenario trapezio()
{
    Cenario c;
    c.lotes = {{Pontos{{0, 0}, {20, 0}, {20, 25}, {0, 30}}, QStringLiteral("Lote 1 Quadra A")},
               {Pontos{{20, 0}, {40, 0}, {40, 20}, {20, 25}}, QStringLiteral("Lote 2 Quadra A")},
               {Pontos{{0, 30}, {13, 26.75}, {13, 45}, {0, 45}}, QStringLiteral("Lote 1 Quadra B")},
               {Pontos{{13, 26.75}, {27, 23.25}, {27, 45}, {13, 45}}, QStringLiteral("Lote 2 Quadra B")},
               {Pontos{{27, 23.25}, {40, 20}, {40, 45}, {27, 45}}, QStringLiteral("Lote 3 Quadra B")}};
    c.areas = {{retangulo(-30, -12, 70, 0), QStringLiteral("Sistema Viário"), true}};
    c.ruas = {{QStringLiteral("Rua A"), QPointF(20, -6)}};
    return c;
}

// Os trechos do texto e as distâncias da tabela saem das mesmas peças das
// arestas: em qualquer forma de canto somam o mesmo ao centímetro.
void TstGeracao::cantos_data()
{
    QTest::addColumn<Cenario>("cenario");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("lados");
    QTest::addColumn<QString>("distancias");

    const QString fundos20 = QStringLiteral("fundos 20.00: terceiros 20.00 | lado esquerdo 25.00: lote 02 25.00");
    QTest::newRow("canto reto") << esquina({{0, 0}, {20, 0}, {20, 25}, {0, 25}}) << "LOTE 01"
                                << "frente 20.00: Rua A 20.00 | lado direito 25.00: Rua B 25.00 | " + fundos20
                                << "20,00 25,00 20,00 25,00";
    QTest::newRow("canto agudo") << esquina({{0, 0}, {20, 0}, {12, 25}, {0, 25}}) << "LOTE 01"
                                 << "frente 20.00: Rua A 20.00 | lado direito 26.25: Rua B 26.25 | "
                                    "fundos 12.00: terceiros 12.00 | lado esquerdo 25.00: lote 02 25.00"
                                 << "20,00 25,00 12,00 26,25";
    QTest::newRow("canto obtuso") << esquina({{0, 0}, {20, 0}, {26, 25}, {0, 25}}) << "LOTE 01"
                                  << "frente 20.00: Rua A 20.00 | lado direito 25.71: Rua B 25.71 | "
                                     "fundos 26.00: terceiros 26.00 | lado esquerdo 25.00: lote 02 25.00"
                                  << "20,00 25,00 26,00 25,71";
    // O chanfro entra na frente (a normal dele está a 45° da dela) e sai
    // inteiro, com os 4,24 m da tabela.
    QTest::newRow("chanfro") << esquina({{0, 0}, {17, 0}, {20, 3}, {20, 25}, {0, 25}}) << "LOTE 01"
                             << "frente 21.24: Rua A 17.00, Rua B 4.24 | lado direito 22.00: Rua B 22.00 | " + fundos20
                             << "17,00 25,00 20,00 22,00 4,24";
    // A divisa vertical em x = 13 corta os fundos (20,62 m) em 13 × 1,0308 e
    // 7 × 1,0308: medida na sonda, a 0,15 m, erraria 3,75 cm.
    // As duas ruas desenhadas à parte, divididas no meio do chanfro: a divisa
    // cai ali exata e as metades (2,12 m) fecham com os 4,24 m da tabela.
    Cenario duasRuas = esquina({{0, 0}, {17, 0}, {20, 3}, {20, 25}, {0, 25}});
    duasRuas.areas = {{Pontos{{-30, -12}, {32, -12}, {18.5, 1.5}, {17, 0}, {0, 0}, {-30, 0}},
                       QStringLiteral("Sistema Viário"), true},
                      {Pontos{{32, -12}, {60, -12}, {60, 25}, {20, 25}, {20, 3}, {18.5, 1.5}},
                       QStringLiteral("Sistema Viário"), true}};
    QTest::newRow("chanfro entre duas ruas desenhadas à parte")
        << duasRuas << "LOTE 01"
        << "frente 21.24: Rua A 19.12, Rua B 2.12 | lado direito 22.00: Rua B 22.00 | " + fundos20
        << "17,00 25,00 20,00 22,00 4,24";
    QTest::newRow("quadra em trapézio, divisas oblíquas nos fundos")
        << trapezio() << "LOTE 01 — QUADRA A"
        << "frente 20.00: Rua A 20.00 | lado direito 25.00: lote 02 25.00 | "
           "fundos 20.62: lote 02 da quadra B 7.22, lote 01 da quadra B 13.40 | lado esquerdo 30.00: terceiros 30.00"
        << "20,00 30,00 20,62 25,00";
}

void TstGeracao::cantos()
{
    QFETCH(Cenario, cenario);
    QFETCH(QString, titulo);
    QFETCH(QString, lados);
    QFETCH(QString, distancias);
    const std::vector<Memorial> ms = gerar(cenario.lotes, cenario.areas, cenario.ruas, cenario.opcoes);
    QCOMPARE(violacao(ms), QString());
    const Memorial* m = pelo(ms, titulo);
    QVERIFY(m);
    QStringList d;
    for (const Vertice& v : m->vertices)
        d << m2(v.distancia);
    QCOMPARE(resumo(*m), lados);
    QCOMPARE(d.join(QStringLiteral(" ")), distancias);
    QCOMPARE(diferenca(ms, ReferenciaMemorial::gerar(cenario.lotes, cenario.areas, cenario.ruas, cenario.opcoes)),
             QString());
}

// Sete lotes numa quadra de 96,00 m, frentes em centímetros inteiros (seis de
// 13,71 m e o último com a sobra, 13,74 m): cada um fecha os seus números, e
// o lote de trás, cujos fundos dão para os sete, soma os 96,00 m da tabela.
void TstGeracao::divisaoPorQuantidade()
{
    Loteamento::Parametros p;
    p.modo = Loteamento::ModoDivisao::Quantidade;
    p.quantidade = 7;
    const Loteamento::Resultado divisao = Loteamento::dividirQuadra(retangulo(0, 0, 96, 50), p);
    QVERIFY2(divisao.ok, qPrintable(divisao.erro));
    QCOMPARE(int(divisao.lotes.size()), 7);
    Cenario c;
    for (size_t k = 0; k < divisao.lotes.size(); ++k)
        c.lotes.push_back({divisao.lotes[k].pontos, QStringLiteral("Lote %1 Quadra A").arg(k + 1)});
    c.lotes.push_back({retangulo(0, 50, 96, 80), QStringLiteral("Lote 1 Quadra B")});
    c.areas = {{retangulo(-20, -12, 116, 0), QStringLiteral("Sistema Viário"), true},
               {retangulo(-20, 80, 116, 92), QStringLiteral("Sistema Viário"), true}};
    c.ruas = {{QStringLiteral("Rua A"), QPointF(48, -6)}, {QStringLiteral("Rua B"), QPointF(48, 86)}};
    const std::vector<Memorial> ms = gerar(c.lotes, c.areas, c.ruas, c.opcoes);
    QCOMPARE(violacao(ms), QString());
    const Memorial* b = pelo(ms, QStringLiteral("LOTE 01 — QUADRA B"));
    QVERIFY(b);
    QCOMPARE(resumo(*b), QStringLiteral("frente 96.00: Rua B 96.00 | lado direito 30.00: terceiros 30.00 | fundos 96.00: "
                                        "lote 01 da quadra A 13.71, lote 02 da quadra A 13.71, lote 03 da quadra A 13.71, "
                                        "lote 04 da quadra A 13.71, lote 05 da quadra A 13.71, lote 06 da quadra A 13.71, "
                                        "lote 07 da quadra A 13.74 | lado esquerdo 30.00: terceiros 30.00"));
    QCOMPARE(diferenca(ms, ReferenciaMemorial::gerar(c.lotes, c.areas, c.ruas, c.opcoes)), QString());
}

QTEST_GUILESS_MAIN(TstGeracao)
#include "tst_geracao.moc"
