// DXF da bancada: o que gravamos volta igual, um DXF feito à mão em
// Windows-1252 é lido por inteiro, e arquivo ruim vira frase, não queda.
#include "exemplos/cidade.h"
#include "hospedeiro/arquivo.h"
#include "loteamento/geometria.h"
#include "memorial/lotememorial.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <cmath>
#include <memory>

namespace {

const char kFixture[] = MORVANE_DADOS_TESTE "/hospedeiro/dxf_r2000_ansi1252_todas_as_entidades.dxf";
const char kFixtureArcos[] = MORVANE_DADOS_TESTE "/hospedeiro/dxf_bojos_arc_circle_e_arco_espelhado.dxf";
const char kExemplo[] = MORVANE_EXEMPLOS "/loteamento-exemplo.json";
const char kExemploCurvas[] = MORVANE_EXEMPLOS "/loteamento-curvas.json";
constexpr double kPi = 3.14159265358979323846;

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Um DXF mínimo em volta das entidades dadas (pares "código\nvalor\n").
QByteArray dxfCom(const QByteArray& cabecalho, const QByteArray& entidades)
{
    return "0\nSECTION\n2\nHEADER\n" + cabecalho + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entidades
        + "0\nENDSEC\n0\nEOF\n";
}

// O mesmo, com a seção BLOCKS antes das entidades.
QByteArray dxfComBlocos(const QByteArray& blocos, const QByteArray& entidades)
{
    return "0\nSECTION\n2\nBLOCKS\n" + blocos + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entidades
        + "0\nENDSEC\n0\nEOF\n";
}

QByteArray bloco(const QByteArray& nome, const QByteArray& conteudo)
{
    return "0\nBLOCK\n8\n0\n2\n" + nome + "\n70\n0\n10\n0\n20\n0\n" + conteudo + "0\nENDBLK\n8\n0\n";
}

QByteArray insercao(const QByteArray& nome, int copias = 1)
{
    QByteArray s;
    for (int i = 0; i < copias; ++i)
        s += "0\nINSERT\n8\n0\n2\n" + nome + "\n10\n" + QByteArray::number(i) + "\n20\n0\n";
    return s;
}

// Blocos em cadeia: B0 insere `largura` vezes B1, que insere B2... até B(n-1),
// que tem uma linha.
QByteArray cadeiaDeBlocos(int niveis, int largura)
{
    QByteArray s;
    for (int i = 0; i < niveis; ++i) {
        const QByteArray nome = "B" + QByteArray::number(i);
        s += bloco(nome, i + 1 < niveis ? insercao("B" + QByteArray::number(i + 1), largura)
                                        : QByteArray("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"));
    }
    return dxfComBlocos(s, insercao("B0"));
}

// Um DXF gravado pela própria dxflib (DL_Dxf e DL_WriterA): o bloco LOTE tem
// um quadrado de 20 m na camada 0 com um lado em arco e insere o bloco MARCO
// (um círculo) no canto; a inserção leva o atributo com o número do lote.
QByteArray dxfDaDxflib(const QString& caminho, double escalaX, double escalaY)
{
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(caminho.toLocal8Bit().constData(), DL_Codes::AC1015));
        dxf.writeHeader(*dw);
        dw->sectionEnd();
        dw->sectionTables();
        dxf.writeVPort(*dw);
        dw->tableLayers(3);
        for (const char* nome : {"0", "LOTES", "NUMEROS"})
            dxf.writeLayer(*dw, DL_LayerData(nome, 0), DL_Attributes("", 7, -1, -1, "CONTINUOUS"));
        dw->tableEnd();
        dxf.writeBlockRecord(*dw);
        dxf.writeBlockRecord(*dw, "LOTE");
        dxf.writeBlockRecord(*dw, "MARCO");
        dw->tableEnd();
        dw->sectionEnd();

        dw->sectionBlocks();
        const DL_Attributes doBloco("0", 0, -1, -1, "BYBLOCK");
        dxf.writeBlock(*dw, DL_BlockData("LOTE", 0, 10.0, 10.0, 0.0));
        dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), doBloco);
        dxf.writeVertex(*dw, DL_VertexData(10, 10, 0, 0));
        dxf.writeVertex(*dw, DL_VertexData(30, 10, 0, 0.25));
        dxf.writeVertex(*dw, DL_VertexData(30, 30, 0, 0));
        dxf.writeVertex(*dw, DL_VertexData(10, 30, 0, 0));
        dxf.writePolylineEnd(*dw);
        dxf.writeInsert(*dw, DL_InsertData("MARCO", 10, 10, 0, 1, 1, 1, 0, 1, 1, 0, 0), doBloco);
        dxf.writeEndBlock(*dw, "LOTE");
        dxf.writeBlock(*dw, DL_BlockData("MARCO", 0, 0.0, 0.0, 0.0));
        dxf.writeCircle(*dw, DL_CircleData(0, 0, 0, 1), doBloco);
        dxf.writeEndBlock(*dw, "MARCO");
        dw->sectionEnd();

        dw->sectionEntities();
        dxf.writeInsert(*dw, DL_InsertData("LOTE", 100, 200, 0, escalaX, escalaY, 1, 90, 1, 1, 0, 0),
                        DL_Attributes("LOTES", 256, -1, -1, "BYLAYER"));
        dxf.writeAttribute(*dw,
                           DL_AttributeData(105, 210, 0, 105, 210, 0, 2.5, 1, 0, 0, 0, "NUMERO", "L-07", "Standard", 0),
                           DL_Attributes("NUMEROS", 256, -1, -1, "BYLAYER"));
        dw->dxfString(0, "SEQEND");
        dw->dxfString(8, "LOTES");
        dxf.writeMText(*dw,
                       DL_MTextData(50, 60, 0, 1, 0, 0, 3, 40, 1, 1, 1, 1.0,
                                    "{\\fArial|b1|i0;Quadra}\\P\\H1.5x;A\\~\\LB\\l^Jx^ 2\\S1#2;", "Standard", 0),
                       DL_Attributes("NUMEROS", 256, -1, -1, "BYLAYER"));
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
    }
    return lerArquivo(caminho);
}

std::vector<QPointF> semRepetirOInicio(std::vector<QPointF> pts)
{
    if (pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    return pts;
}

// O lido num desenho: polilinha(i) e bojosDaPolilinha(i) como o módulo os vê.
std::unique_ptr<DesenhoMemoria> desenhoDe(DesenhoLido lido)
{
    auto d = std::make_unique<DesenhoMemoria>();
    ArquivoDesenho::aplicar(std::move(lido), *d);
    return d;
}

Loteamento::Contorno contornoDe(const DesenhoMemoria& d, int i) { return {d.polilinha(i), d.bojosDaPolilinha(i)}; }

// Soma dos trechos de um vértice ao seguinte (a fechada já repete o primeiro).
double comprimentoDaPolilinha(const Loteamento::Contorno& c)
{
    double soma = 0;
    for (size_t i = 0; i + 1 < c.pontos.size(); ++i)
        soma += Loteamento::comprimento(Loteamento::Lado{c.pontos[i], c.pontos[i + 1], Loteamento::bojoDe(c.bojos, i)});
    return soma;
}

// Bojos que o DXF tem de guardar: o mínimo que ainda é arco, o máximo, dízimas.
void acrescentarBojosDificeis(DesenhoMemoria& d)
{
    const QString camada = QStringLiteral("BOJOS");
    d.adicionarPoligono({{332500.125, 7394200.5}, {332530.125, 7394200.5}, {332530.125, 7394230.5}, {332500.125, 7394230.5}},
                        camada, {1.0 / 3, -1e-11, 999.999, std::sqrt(2.0) - 1});
    ZundaPolilinhaCurva aberta;
    aberta.camada = camada;
    aberta.fechada = false;
    aberta.pontos = {{0, 0}, {1e-3, 0}, {5, 5}};
    aberta.bojos = {-0.999999999999, 1e-300, 0};
    d.polilinhas.push_back(aberta);
}

const CamadaDesenho* camadaLida(const DesenhoLido& l, const QString& nome)
{
    for (const CamadaDesenho& c : l.conteudo.listaCamadas)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

// Desenho com o que o exemplo não tem: camada apagada, texto de várias
// linhas, caractere fora do Windows-1252 e hachura sem cor própria.
void acrescentarCasosDificeis(DesenhoMemoria& d)
{
    d.listaCamadas.push_back({QStringLiteral("APAGADA"), QColor(QStringLiteral("#123456")), false});
    ZundaTexto t;
    t.texto = QStringLiteral("Linha 1 {chave} \\barra\nÁrea Ω — 2");
    t.posicao = QPointF(332500.125, 7394200.5);
    t.altura = 2.5;
    t.rotacao = 33.75;
    t.camada = QStringLiteral("APAGADA");
    t.alinhamentoH = 1;
    t.alinhamentoV = 2;
    d.listaTextos.push_back(t);
    ZundaHachura h;
    h.camada = QStringLiteral("APAGADA");
    h.contorno = {{0, 0}, {4, 0}, {4, 3}, {0, 0}};
    d.hachuras.push_back(h);
    ZundaPolilinha aberta;
    aberta.camada = QStringLiteral("APAGADA");
    aberta.fechada = false;
    aberta.pontos = {{1.0 / 3, 2.0 / 3}, {1e-7, 123456789.123}};
    d.polilinhas.push_back(aberta);
}

} // namespace

class TstArquivoDxf : public QObject {
    Q_OBJECT

private slots:
    void exemploVaiEVoltaIgual();
    void bytesGravadosEmAnsi1252();
    void tabelaVaiComoLinhasETextos();
    void leDxfFeitoAMao();
    void paginaDeCodigo_data();
    void paginaDeCodigo();
    void entradaRuim_data();
    void entradaRuim();
    void cortadoEmQualquerPonto();
    void bytesTrocadosNaoDerrubam();
    void lwpolylineComContagemErradaEBojoAntesDoVertice();
    void leArcosFeitosAMao_data();
    void leArcosFeitosAMao();
    void bojosVaoEVoltamPeloDxf();
    void arcoRuimNaoDerruba_data();
    void arcoRuimNaoDerruba();
    void blocosDaDxflibExplodidos();
    void escalaDesigualDesfazOArco();
    void blocoRuim_data();
    void blocoRuim();
    void hachuraComAnguloEnorme_data();
    void hachuraComAnguloEnorme();
    void gravaOQueODxfLevaEAvisaOResto();
    void semPerdasSemAviso();
    void cidadeGeradaIgualPorJsonEDxf_data();
    void cidadeGeradaIgualPorJsonEDxf();
};

void TstArquivoDxf::exemploVaiEVoltaIgual()
{
    DesenhoMemoria original;
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(QString::fromUtf8(kExemplo), original, &erro), qPrintable(erro));
    acrescentarCasosDificeis(original);

    const QByteArray dxf = ArquivoDesenho::paraDxf(original, &erro);
    QVERIFY(!dxf.isEmpty());
    DesenhoLido lido;
    QVERIFY2(ArquivoDesenho::deDxf(dxf, lido, &erro), qPrintable(erro));
    const ConteudoDesenho& c = lido.conteudo;

    for (const CamadaDesenho& k : original.listaCamadas) {
        const CamadaDesenho* l = camadaLida(lido, k.nome);
        QVERIFY2(l, qPrintable(k.nome));
        QCOMPARE(l->cor.rgb(), k.cor.rgb());
        QCOMPARE(l->visivel, k.visivel);
    }

    QCOMPARE(c.polilinhas.size(), original.polilinhas.size());
    for (size_t i = 0; i < c.polilinhas.size(); ++i) {
        const ZundaPolilinhaCurva& a = original.polilinhas[i];
        const ZundaPolilinhaCurva& b = c.polilinhas[i];
        QCOMPARE(b.camada, a.camada);
        QCOMPARE(b.fechada, a.fechada);
        QCOMPARE(b.cor.isValid(), a.cor.isValid());
        QCOMPARE(b.cor.rgb(), a.cor.rgb());
        // Coordenadas UTM exatas: o número gravado é o mais curto que volta ao mesmo double.
        QCOMPARE(semRepetirOInicio(b.pontos), semRepetirOInicio(a.pontos));
        QCOMPARE(b.bojos, a.bojos); // sem arcos: vazios dos dois lados
    }

    QCOMPARE(c.listaTextos.size(), original.listaTextos.size());
    for (size_t i = 0; i < c.listaTextos.size(); ++i) {
        const ZundaTexto& a = original.listaTextos[i];
        const ZundaTexto& b = c.listaTextos[i];
        QCOMPARE(b.texto, a.texto);
        QCOMPARE(b.posicao, a.posicao);
        QCOMPARE(b.altura, a.altura);
        QVERIFY(std::abs(b.rotacao - a.rotacao) < 1e-9);
        QCOMPARE(b.camada, a.camada);
        QCOMPARE(b.cor.isValid(), a.cor.isValid());
        QCOMPARE(b.cor.rgb(), a.cor.rgb());
        QCOMPARE(b.alinhamentoH, a.alinhamentoH);
        QCOMPARE(b.alinhamentoV, a.alinhamentoV);
    }

    QCOMPARE(c.pontos.size(), original.pontos.size());
    QVERIFY(original.pontos.size() >= 10);
    for (size_t i = 0; i < c.pontos.size(); ++i) {
        QCOMPARE(c.pontos[i].posicao, original.pontos[i].posicao);
        QCOMPARE(c.pontos[i].cota, original.pontos[i].cota);
        QCOMPARE(c.pontos[i].nome, original.pontos[i].nome);
        QCOMPARE(c.pontos[i].descricao, original.pontos[i].descricao);
    }

    QCOMPARE(c.hachuras.size(), original.hachuras.size());
    for (size_t i = 0; i < c.hachuras.size(); ++i) {
        QCOMPARE(c.hachuras[i].camada, original.hachuras[i].camada);
        QCOMPARE(semRepetirOInicio(c.hachuras[i].contorno), semRepetirOInicio(original.hachuras[i].contorno));
        QCOMPARE(c.hachuras[i].cor.isValid(), original.hachuras[i].cor.isValid());
        if (original.hachuras[i].cor.isValid())
            QCOMPARE(c.hachuras[i].cor.rgba(), original.hachuras[i].cor.rgba());
    }
}

// Conferido sem a dxflib: pares código/valor, página declarada e bytes do Windows-1252.
void TstArquivoDxf::bytesGravadosEmAnsi1252()
{
    DesenhoMemoria d;
    d.listaCamadas.push_back({QStringLiteral("ÁREA VERDE"), QColor(0, 255, 0), true});
    d.adicionarTexto(QStringLiteral("APP — Córrego"), QPointF(1, 2), QStringLiteral("ÁREA VERDE"));
    d.adicionarPoligono({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, QStringLiteral("ÁREA VERDE"));
    QString erro;
    const QByteArray dxf = ArquivoDesenho::paraDxf(d, &erro);

    const QList<QByteArray> linhas = dxf.split('\n');
    QVERIFY(linhas.size() % 2 == 1 && linhas.last().isEmpty());
    QList<QPair<int, QByteArray>> pares;
    for (qsizetype i = 0; i + 1 < linhas.size(); i += 2) {
        bool ok = false;
        pares.append({linhas.at(i).trimmed().toInt(&ok), linhas.at(i + 1)});
        QVERIFY2(ok, linhas.at(i).constData());
    }
    auto variavel = [&](const QByteArray& nome) {
        for (qsizetype i = 0; i + 1 < pares.size(); ++i)
            if (pares.at(i).first == 9 && pares.at(i).second == nome)
                return pares.at(i + 1).second;
        return QByteArray();
    };
    QCOMPARE(variavel("$ACADVER"), QByteArray("AC1015"));
    QCOMPARE(variavel("$DWGCODEPAGE"), QByteArray("ANSI_1252"));
    QCOMPARE(pares.last(), qMakePair(0, QByteArray("EOF")));
    QVERIFY(pares.contains(qMakePair(2, QByteArray("\xC1REA VERDE"))));
    QVERIFY(pares.contains(qMakePair(1, QByteArray("APP \x97 C\xF3rrego"))));
    QVERIFY(pares.contains(qMakePair(0, QByteArray("LWPOLYLINE"))));
    QVERIFY(!dxf.contains("\xC3\x81")); // nada de UTF-8
}

void TstArquivoDxf::tabelaVaiComoLinhasETextos()
{
    DesenhoMemoria d;
    TabelaDesenho t;
    t.titulo = QStringLiteral("QUADRO DE ÁREAS");
    t.cabecalho = {QStringLiteral("Categoria"), QStringLiteral("Área (m²)")};
    t.linhas = {{QStringLiteral("Lotes"), QStringLiteral("9.600,00")}, {QStringLiteral("APP"), QStringLiteral("9.000,00")}};
    t.alturaTexto = 2;
    t.posicao = QPointF(712310, 7395200);
    t.posicionada = true;
    d.tabelas.push_back(t);
    TabelaDesenho semLugar = t;
    semLugar.titulo = QStringLiteral("ESPERANDO O CLIQUE");
    semLugar.posicionada = false;
    d.tabelas.push_back(semLugar);

    QString erro;
    DesenhoLido lido;
    QVERIFY2(ArquivoDesenho::deDxf(ArquivoDesenho::paraDxf(d, &erro), lido, &erro), qPrintable(erro));
    const ConteudoDesenho& c = lido.conteudo;
    QVERIFY(camadaLida(lido, QStringLiteral("TABELAS")));
    // Contorno (4), uma linha por fileira (3) e um divisor de coluna por fileira (3).
    QCOMPARE(c.polilinhas.size(), size_t(10));
    for (const ZundaPolilinha& p : c.polilinhas) {
        QCOMPARE(p.camada, QStringLiteral("TABELAS"));
        QCOMPARE(p.pontos.size(), size_t(2));
    }
    QStringList textos;
    for (const ZundaTexto& z : c.listaTextos)
        textos << z.texto;
    QCOMPARE(textos, (QStringList{QStringLiteral("QUADRO DE ÁREAS"), QStringLiteral("Categoria"), QStringLiteral("Área (m²)"),
                                  QStringLiteral("Lotes"), QStringLiteral("9.600,00"), QStringLiteral("APP"),
                                  QStringLiteral("9.000,00")}));
    QCOMPARE(c.listaTextos[0].posicao.y(), 7395200.0 - 2.0);
}

void TstArquivoDxf::leDxfFeitoAMao()
{
    const QByteArray bytes = lerArquivo(QString::fromUtf8(kFixture));
    QVERIFY(!bytes.isEmpty());
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deDxf(bytes, lido, &erro), qPrintable(erro));
    const ConteudoDesenho& c = lido.conteudo;

    const CamadaDesenho* verde = camadaLida(lido, QStringLiteral("ÁREA VERDE"));
    QVERIFY(verde);
    QCOMPARE(verde->cor, QColor(0, 255, 0));
    QVERIFY(verde->visivel);
    QCOMPARE(camadaLida(lido, QStringLiteral("LOTES - NUMERAÇÃO"))->cor, QColor(QStringLiteral("#ffe0b2")));
    QVERIFY(!camadaLida(lido, QStringLiteral("DESLIGADA"))->visivel);
    QVERIFY(!camadaLida(lido, QStringLiteral("CONGELADA"))->visivel);
    QVERIFY(camadaLida(lido, QStringLiteral("DIVISAS"))); // só citada pelas entidades

    // POLYLINE fechada, LWPOLYLINE aberta, LINE e CIRCLE; bloco e papel de fora.
    QCOMPARE(c.polilinhas.size(), size_t(4));
    QCOMPARE(c.polilinhas[0].camada, QStringLiteral("ÁREA VERDE"));
    QVERIFY(c.polilinhas[0].fechada);
    QCOMPARE(c.polilinhas[0].pontos,
             (std::vector<QPointF>{{332400.5, 7394100.25}, {332460.5, 7394100.25}, {332460.5, 7394140.75}, {332400.5, 7394140.75}}));
    QVERIFY(!c.polilinhas[1].fechada);
    QCOMPARE(c.polilinhas[1].cor, QColor(255, 0, 0));
    QCOMPARE(c.polilinhas[1].pontos, (std::vector<QPointF>{{10, 10}, {20, 10}, {20, 30}}));
    QVERIFY(!c.polilinhas[2].fechada);
    QCOMPARE(c.polilinhas[2].pontos, (std::vector<QPointF>{{1.5, 2.5}, {3.5, 4.5}}));
    QVERIFY(c.polilinhas[3].fechada);
    QCOMPARE(c.polilinhas[3].camada, QStringLiteral("0"));
    QVERIFY(std::abs(Loteamento::area(Loteamento::Contorno{c.polilinhas[3].pontos, c.polilinhas[3].bojos}) - 25 * kPi) < 1e-9);
    for (size_t i = 0; i < 3; ++i)
        QVERIFY(c.polilinhas[i].bojos.empty());

    QCOMPARE(c.listaTextos.size(), size_t(3));
    const ZundaTexto& numero = c.listaTextos[0];
    QCOMPARE(numero.texto, QStringLiteral("Q-A L-01 — 45°"));
    QCOMPARE(numero.posicao, QPointF(105, 201));
    QCOMPARE(numero.altura, 2.5);
    QVERIFY(std::abs(numero.rotacao - 30.0) < 1e-9);
    QCOMPARE(numero.alinhamentoH, 1);
    QCOMPARE(numero.alinhamentoV, 2);
    QCOMPARE(numero.camada, QStringLiteral("LOTES - NUMERAÇÃO"));
    QCOMPARE(c.listaTextos[1].texto, QStringLiteral("Córrego Ω"));
    QCOMPARE(c.listaTextos[1].posicao, QPointF(7, 8));
    const ZundaTexto& mtext = c.listaTextos[2];
    QCOMPARE(mtext.texto, QStringLiteral("ÁREA VERDE\nPraça das Árvores 1/2 ha"));
    QCOMPARE(mtext.posicao, QPointF(50, 60));
    QCOMPARE(mtext.altura, 3.0);
    QVERIFY(std::abs(mtext.rotacao - 90.0) < 1e-9);
    QCOMPARE(mtext.alinhamentoH, 1);
    QCOMPARE(mtext.alinhamentoV, 2);

    QCOMPARE(c.pontos.size(), size_t(2));
    QCOMPARE(c.pontos[0].posicao, QPointF(332401.123, 7394101.456));
    QCOMPARE(c.pontos[0].cota, 612.34);
    QCOMPARE(c.pontos[1].cota, 0.0);

    QCOMPARE(c.hachuras.size(), size_t(1));
    QCOMPARE(c.hachuras[0].contorno, (std::vector<QPointF>{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    QCOMPARE(c.hachuras[0].cor, QColor(0, 255, 0, 140));
}

void TstArquivoDxf::paginaDeCodigo_data()
{
    QTest::addColumn<QByteArray>("cabecalho");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("precisaIcu");

    QTest::newRow("ANSI_1252 declarada") << QByteArray("9\n$DWGCODEPAGE\n3\nANSI_1252\n") << QByteArray("Pra\xE7\x61 \x96 \x80")
                                         << QStringLiteral("Praça – €") << false;
    QTest::newRow("ANSI_1251 declarada") << QByteArray("9\n$DWGCODEPAGE\n3\nANSI_1251\n") << QByteArray("\xCF\xF0\xE8")
                                         << QStringLiteral("При") << true;
    QTest::newRow("AC1021 é sempre UTF-8") << QByteArray("9\n$ACADVER\n1\nAC1021\n9\n$DWGCODEPAGE\n3\nANSI_1252\n")
                                           << QByteArray("Pra\xC3\xA7\x61") << QStringLiteral("Praça") << false;
    QTest::newRow("sem página, bytes UTF-8") << QByteArray() << QByteArray("Pra\xC3\xA7\x61") << QStringLiteral("Praça") << false;
    QTest::newRow("sem página, bytes Latin") << QByteArray() << QByteArray("Pra\xE7\x61") << QStringLiteral("Praça") << false;
    QTest::newRow("escape \\U+ em qualquer página") << QByteArray() << QByteArray("\\U+00C1rea \\U+03a9")
                                                    << QStringLiteral("Área Ω") << false;
}

void TstArquivoDxf::paginaDeCodigo()
{
    QFETCH(QByteArray, cabecalho);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, esperado);
    QFETCH(bool, precisaIcu);
    if (precisaIcu && !QStringDecoder("windows-1251").isValid())
        QSKIP("Qt sem ICU: só o Windows-1252 é decodificado");
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deDxf(dxfCom(cabecalho, "0\nTEXT\n8\n0\n10\n1\n20\n2\n40\n1\n1\n" + bytes + "\n"), lido, &erro),
             qPrintable(erro));
    QCOMPARE(lido.conteudo.listaTextos.size(), size_t(1));
    QCOMPARE(lido.conteudo.listaTextos[0].texto, esperado);
}

void TstArquivoDxf::entradaRuim_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("vazio") << QByteArray("\n\n") << QStringLiteral("O arquivo está vazio.");
    QTest::newRow("texto qualquer") << QByteArray("Relatório de campo\nponto 1\n")
                                    << QStringLiteral("Não é um DXF: a linha 1 deveria trazer um código de grupo");
    QTest::newRow("JSON com extensão dxf") << QByteArray("{\"formato\": \"zunda-bancada-desenho\"}\n")
                                           << QStringLiteral("Não é um DXF: a linha 1");
    QTest::newRow("DXF binário") << QByteArray("AutoCAD Binary DXF\r\n\x1a\x00", 22) << QStringLiteral("É um DXF binário");
    QTest::newRow("não começa com SECTION") << QByteArray("0\nLINE\n0\nEOF\n")
                                            << QStringLiteral("Não é um DXF: o arquivo não começa com uma seção");
    QTest::newRow("termina no meio do grupo") << QByteArray("0\nSECTION\n2\nENTITIES\n0\n")
                                              << QStringLiteral("O DXF termina no meio de um grupo");
    QTest::newRow("sem EOF") << QByteArray("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n")
                             << QStringLiteral("O DXF está incompleto: falta o fim do arquivo (0 / EOF).");
    // A contagem absurda faria a dxflib reservar gigabytes.
    QTest::newRow("LWPOLYLINE sem vértices e contagem absurda")
        << dxfCom({}, "0\nLWPOLYLINE\n8\nLOTES\n90\n1000000000\n70\n1\n")
        << QStringLiteral("A polilinha 1 (camada LOTES) não tem vértices.");
    QTest::newRow("POLYLINE sem VERTEX") << dxfCom({}, "0\nPOLYLINE\n8\nQUADRAS\n66\n1\n70\n1\n0\nSEQEND\n")
                                         << QStringLiteral("A polilinha 1 (camada QUADRAS) não tem vértices.");
    QTest::newRow("HATCH sem contorno") << dxfCom({}, "0\nHATCH\n8\nAPP\n2\nSOLID\n70\n1\n91\n0\n")
                                        << QStringLiteral("A hachura 1 (camada APP) não tem contorno.");
    QTest::newRow("linha longa demais") << dxfCom({}, "0\nTEXT\n8\n0\n10\n1\n20\n1\n1\n" + QByteArray(5000, 'x') + "\n0\nLWPOLYLINE\n8\nL\n")
                                        << QStringLiteral("A polilinha 1 (camada L) não tem vértices.");
}

void TstArquivoDxf::entradaRuim()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensagem);
    DesenhoLido lido;
    lido.conteudo.listaCamadas.push_back({QStringLiteral("ANTES"), QColor(Qt::red), true});
    QString erro;
    QVERIFY(!ArquivoDesenho::deDxf(bytes, lido, &erro));
    QVERIFY2(erro.startsWith(mensagem), qPrintable(erro));
    // Falhou: o que já havia fica como estava.
    QCOMPARE(lido.conteudo.listaCamadas.size(), size_t(1));
}

// Cortado em qualquer ponto antes do EOF: sempre uma frase, nunca uma queda.
void TstArquivoDxf::cortadoEmQualquerPonto()
{
    DesenhoMemoria d;
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(QString::fromUtf8(kExemplo), d, &erro), qPrintable(erro));
    const QByteArray dxf = ArquivoDesenho::paraDxf(d, &erro);
    const qsizetype fimUtil = dxf.lastIndexOf("EOF");
    QVERIFY(fimUtil > 0);
    for (qsizetype corte = 1; corte < fimUtil; corte += fimUtil / 97 + 1) {
        DesenhoLido lido;
        QString motivo;
        QVERIFY2(!ArquivoDesenho::deDxf(dxf.left(corte), lido, &motivo), qPrintable(QString::number(corte)));
        QVERIFY(!motivo.isEmpty());
        QVERIFY(lido.conteudo.polilinhas.empty());
    }
}

// Bytes trocados ao acaso (semente fixa) no DXF feito à mão: abre ou recusa
// com frase, mas volta sempre. Valores trocados por números enormes ou
// negativos cobrem as contagens que a dxflib usa para reservar memória.
void TstArquivoDxf::bytesTrocadosNaoDerrubam()
{
    const QByteArray original = lerArquivo(QString::fromUtf8(kFixture));
    QVERIFY(!original.isEmpty());
    QRandomGenerator sorteio(20261216);
    static const QByteArray trocas[] = {"-1", "999999999", "0", "42", "10", "nan", "1e999", "", "\\P{", "%%"};
    for (int rodada = 0; rodada < 400; ++rodada) {
        QList<QByteArray> linhas = original.split('\n');
        for (int k = 0; k < 3; ++k) {
            const qsizetype i = sorteio.bounded(linhas.size());
            linhas[i] = trocas[sorteio.bounded(int(std::size(trocas)))] + (linhas[i].endsWith('\r') ? "\r" : "");
        }
        DesenhoLido lido;
        QString erro;
        if (!ArquivoDesenho::deDxf(linhas.join('\n'), lido, &erro))
            QVERIFY2(!erro.isEmpty(), qPrintable(QString::number(rodada)));
    }
}

// A contagem declarada (2) não bate com os vértices (3), e o bojo vem antes
// do primeiro vértice: valem os vértices que estão no arquivo.
void TstArquivoDxf::lwpolylineComContagemErradaEBojoAntesDoVertice()
{
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deDxf(dxfCom({}, "0\nLWPOLYLINE\n8\nL\n90\n2\n42\n0.5\n20\n9\n10\n1\n20\n2\n10\n3\n20\n4\n"
                                                "10\n5\n20\n6\n"),
                                      lido, &erro),
             qPrintable(erro));
    QCOMPARE(lido.conteudo.polilinhas.size(), size_t(1));
    QCOMPARE(lido.conteudo.polilinhas[0].pontos, (std::vector<QPointF>{{1, 2}, {3, 4}, {5, 6}}));
}

// Cada entidade do DXF de arcos feito à mão: vértices, bojos e as medidas de
// verdade (comprimento pelos arcos, área com os segmentos circulares).
void TstArquivoDxf::leArcosFeitosAMao_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("fechada");
    QTest::addColumn<std::vector<QPointF>>("pontos");
    QTest::addColumn<std::vector<double>>("bojos");
    QTest::addColumn<double>("comprimento");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("tolerancia");

    const double q = std::tan(kPi / 8); // bojo de 90°
    const double c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
    QTest::newRow("LWPOLYLINE: lote 12 × 25 com esquina de raio 9")
        << 0 << true << std::vector<QPointF>{{0, 0}, {3, 0}, {12, 9}, {12, 25}, {0, 25}}
        << std::vector<double>{0, 0.41421356237309503, 0, 0, 0} << 56 + 4.5 * kPi << 300 - 81 + 81 * kPi / 4 << 1e-9;
    QTest::newRow("POLYLINE: meio círculo horário") << 1 << false << std::vector<QPointF>{{0, 30}, {10, 30}}
                                                    << std::vector<double>{-1, 0} << 5 * kPi << 0.0 << 1e-12;
    QTest::newRow("ARC de 90°") << 2 << false << std::vector<QPointF>{{60, 50}, {50, 60}} << std::vector<double>{q, 0}
                                << 5 * kPi << 0.0 << 1e-9;
    QTest::newRow("ARC de 270° em dois trechos")
        << 3 << false
        << std::vector<QPointF>{{80 + 5 * c30, 50 + 5 * s30},
                                {80 + 5 * std::cos(165 * kPi / 180), 50 + 5 * std::sin(165 * kPi / 180)},
                                {80 + 5 * s30, 50 - 5 * c30}}
        << std::vector<double>{std::tan(135 * kPi / 720), std::tan(135 * kPi / 720), 0} << 7.5 * kPi << 0.0 << 1e-9;
    QTest::newRow("ARC espelhado (normal −Z) vira horário") << 4 << false << std::vector<QPointF>{{-25, 0}, {-20, 5}}
                                                            << std::vector<double>{-q, 0} << 2.5 * kPi << 0.0 << 1e-9;
    QTest::newRow("CIRCLE em quatro quartos") << 5 << true
                                              << std::vector<QPointF>{{104, 100}, {100, 104}, {96, 100}, {100, 96}}
                                              << std::vector<double>{q, q, q, q} << 8 * kPi << 16 * kPi << 1e-9;
}

void TstArquivoDxf::leArcosFeitosAMao()
{
    QFETCH(int, indice);
    QFETCH(bool, fechada);
    QFETCH(std::vector<QPointF>, pontos);
    QFETCH(std::vector<double>, bojos);
    QFETCH(double, comprimento);
    QFETCH(double, area);
    QFETCH(double, tolerancia);
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deDxf(lerArquivo(QString::fromUtf8(kFixtureArcos)), lido, &erro), qPrintable(erro));
    QCOMPARE(lido.conteudo.polilinhas.size(), size_t(6));
    const std::unique_ptr<DesenhoMemoria> d = desenhoDe(std::move(lido));
    const ZundaPolilinhaCurva& p = d->polilinhas[size_t(indice)];
    QCOMPARE(p.fechada, fechada);
    QCOMPARE(p.pontos.size(), pontos.size());
    for (size_t i = 0; i < pontos.size(); ++i) {
        QVERIFY2(QLineF(p.pontos[i], pontos[i]).length() < tolerancia, qPrintable(QString::number(i)));
        QVERIFY2(std::abs(Loteamento::bojoDe(p.bojos, i) - bojos[i]) < 1e-15, qPrintable(QString::number(i)));
    }
    const Loteamento::Contorno c = contornoDe(*d, indice);
    QVERIFY2(std::abs(comprimentoDaPolilinha(c) - comprimento) < tolerancia, qPrintable(QString::number(comprimentoDaPolilinha(c))));
    // O fechado é um polígono para o módulo (mais de três vértices com o repetido).
    QCOMPARE(Loteamento::poligonoFechado(c.pontos), fechada);
    if (fechada)
        QVERIFY2(std::abs(Loteamento::area(c) - area) < tolerancia, qPrintable(QString::number(Loteamento::area(c), 'g', 17)));
}

// Gravar e ler de volta guarda cada bojo (o número mais curto que volta ao
// mesmo double), e com ele a área de verdade.
void TstArquivoDxf::bojosVaoEVoltamPeloDxf()
{
    DesenhoMemoria original;
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(QString::fromUtf8(kExemploCurvas), original, &erro), qPrintable(erro));
    acrescentarBojosDificeis(original);
    DesenhoLido lido;
    QVERIFY2(ArquivoDesenho::deDxf(ArquivoDesenho::paraDxf(original, &erro), lido, &erro), qPrintable(erro));
    const std::unique_ptr<DesenhoMemoria> volta = desenhoDe(std::move(lido));

    QCOMPARE(volta->polilinhas.size(), original.polilinhas.size());
    int comArcos = 0;
    for (int i = 0; i < original.quantidadePolilinhas(); ++i) {
        const Loteamento::Contorno a = contornoDe(original, i);
        const Loteamento::Contorno b = contornoDe(*volta, i);
        QCOMPARE(b.pontos, a.pontos);
        QCOMPARE(b.bojos.size(), a.bojos.size());
        for (size_t k = 0; k < a.bojos.size(); ++k)
            QVERIFY2(std::abs(b.bojos[k] - a.bojos[k]) <= 1e-12, qPrintable(QStringLiteral("%1/%2").arg(i).arg(k)));
        QCOMPARE(Loteamento::area(b), Loteamento::area(a));
        comArcos += Loteamento::temArcos(a) ? 1 : 0;
    }
    QVERIFY(comArcos >= 10);
}

// Arco que não se desenha sai do desenho e bojo que não é arco vira reta: o
// arquivo abre, sem queda e sem número não finito no desenho.
void TstArquivoDxf::arcoRuimNaoDerruba_data()
{
    QTest::addColumn<QByteArray>("entidades");
    QTest::addColumn<int>("polilinhas");
    QTest::addColumn<bool>("comArco");

    const QByteArray lw = "0\nLWPOLYLINE\n8\nL\n90\n3\n70\n0\n10\n0\n20\n0\n42\n";
    const QByteArray resto = "\n10\n10\n20\n0\n10\n10\n20\n10\n";
    QTest::newRow("bojo nan vira reta") << lw + "nan" + resto << 1 << false;
    QTest::newRow("bojo 1e999 vira reta") << lw + "1e999" + resto << 1 << false;
    QTest::newRow("bojo acima do máximo vira reta") << lw + "1000.5" + resto << 1 << false;
    QTest::newRow("bojo no máximo é arco") << lw + "1000" + resto << 1 << true;
    const QByteArray arco = "0\nARC\n8\nR\n10\n5\n20\n5\n";
    QTest::newRow("ARC de raio zero sai") << arco + "40\n0\n50\n0\n51\n90\n" << 0 << false;
    QTest::newRow("ARC de raio negativo sai") << arco + "40\n-3\n50\n0\n51\n90\n" << 0 << false;
    QTest::newRow("ARC de raio que não é número sai") << arco + "40\nabc\n50\n0\n51\n90\n" << 0 << false;
    QTest::newRow("ARC de raio 1e308 sai") << arco + "40\n1e308\n50\n0\n51\n180\n" << 0 << false;
    QTest::newRow("ARC de ângulos iguais sai") << arco + "40\n2\n50\n45\n51\n45\n" << 0 << false;
    QTest::newRow("ARC de ângulos enormes fica numa volta") << arco + "40\n2\n50\n1.234e300\n51\n-7.77e299\n" << 1 << true;
    QTest::newRow("ARC quase de volta inteira") << arco + "40\n2\n50\n0\n51\n359.9999999\n" << 1 << true;
    QTest::newRow("CIRCLE de raio zero sai") << QByteArray("0\nCIRCLE\n8\nR\n10\n1\n20\n1\n40\n0\n") << 0 << false;
    QTest::newRow("CIRCLE sem raio sai") << QByteArray("0\nCIRCLE\n8\nR\n10\n1\n20\n1\n") << 0 << false;
    QTest::newRow("ARC no papel sai") << QByteArray("0\nARC\n67\n1\n8\nR\n10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n") << 0
                                      << false;
}

void TstArquivoDxf::arcoRuimNaoDerruba()
{
    QFETCH(QByteArray, entidades);
    QFETCH(int, polilinhas);
    QFETCH(bool, comArco);
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deDxf(dxfCom({}, entidades), lido, &erro), qPrintable(erro));
    QCOMPARE(int(lido.conteudo.polilinhas.size()), polilinhas);
    for (const ZundaPolilinhaCurva& p : lido.conteudo.polilinhas) {
        for (QPointF v : p.pontos)
            QVERIFY(std::isfinite(v.x()) && std::isfinite(v.y()));
        for (double b : p.bojos)
            QVERIFY(std::isfinite(b) && std::abs(b) <= Loteamento::kBojoMaximo);
        const Loteamento::Contorno c{p.pontos, p.bojos};
        QCOMPARE(Loteamento::temArcos(c), comArco);
        QVERIFY(std::isfinite(comprimentoDaPolilinha(c)));
    }
}

// Inserção com escala 2 e giro de 90° em (100, 200), base do bloco (10, 10):
// o vértice (30, 10) do bloco vai a (100, 240). O que está na camada 0 do
// bloco vai para a camada da inserção; o atributo fica na dele.
void TstArquivoDxf::blocosDaDxflibExplodidos()
{
    QTemporaryDir pasta;
    const QByteArray bytes = dxfDaDxflib(pasta.filePath(QStringLiteral("blocos.dxf")), 2, 2);
    QVERIFY(bytes.contains("INSERT"));
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deDxf(bytes, lido, &erro), qPrintable(erro));
    const ConteudoDesenho& c = lido.conteudo;
    QCOMPARE(c.polilinhas.size(), size_t(2));

    const ZundaPolilinhaCurva& lote = c.polilinhas[0];
    QCOMPARE(lote.camada, QStringLiteral("LOTES"));
    QVERIFY(lote.fechada);
    const std::vector<QPointF> esperados{{100, 200}, {100, 240}, {60, 240}, {60, 200}};
    QCOMPARE(lote.pontos.size(), esperados.size());
    for (size_t i = 0; i < esperados.size(); ++i)
        QVERIFY2(QLineF(lote.pontos[i], esperados[i]).length() < 1e-9, qPrintable(QString::number(i)));
    // O arco continua arco, do mesmo lado (giro e escala não espelham).
    QCOMPARE(Loteamento::bojoDe(lote.bojos, 1), 0.25);

    // O marco aninhado: círculo de raio 1 × 2 no ponto base do lote.
    const ZundaPolilinhaCurva& marco = c.polilinhas[1];
    QCOMPARE(marco.camada, QStringLiteral("LOTES"));
    QVERIFY(marco.fechada);
    QCOMPARE(marco.bojos, std::vector<double>(4, Loteamento::bojoDoAngulo(kPi / 2)));
    for (QPointF v : marco.pontos)
        QVERIFY(std::abs(QLineF(v, QPointF(100, 200)).length() - 2) < 1e-9);

    QCOMPARE(c.listaTextos.size(), size_t(2));
    QCOMPARE(c.listaTextos[0].texto, QStringLiteral("L-07"));
    QCOMPARE(c.listaTextos[0].camada, QStringLiteral("NUMEROS"));
    QCOMPARE(c.listaTextos[0].posicao, QPointF(105, 210));
    // Os códigos de formatação do MTEXT saem; fica o texto, com a quebra.
    QCOMPARE(c.listaTextos[1].texto, QStringLiteral("Quadra\nA B\nx^21/2"));
}

// Escala só em x deforma o arco em elipse: vai em cordas, sem bojo, e os
// vértices continuam no lugar.
void TstArquivoDxf::escalaDesigualDesfazOArco()
{
    QTemporaryDir pasta;
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deDxf(dxfDaDxflib(pasta.filePath(QStringLiteral("b.dxf")), 1, 3), lido, &erro),
             qPrintable(erro));
    const ZundaPolilinhaCurva& lote = lido.conteudo.polilinhas.at(0);
    QVERIFY(lote.bojos.empty());
    QVERIFY(lote.pontos.size() > 5);
    // (30, 10) → (20, 0) → escala (20, 0) → giro (0, 20) → (100, 220).
    QVERIFY(std::any_of(lote.pontos.begin(), lote.pontos.end(),
                        [](QPointF v) { return QLineF(v, QPointF(100, 220)).length() < 1e-9; }));
    QVERIFY(std::any_of(lote.pontos.begin(), lote.pontos.end(),
                        [](QPointF v) { return QLineF(v, QPointF(40, 220)).length() < 1e-9; }));
}

void TstArquivoDxf::blocoRuim_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("bloco que insere a si mesmo")
        << dxfComBlocos(bloco("A", insercao("A")), insercao("A"))
        << QStringLiteral("O bloco \"A\" insere a si mesmo (A › A); o DXF não pode ser aberto.");
    QTest::newRow("dois blocos que se inserem") << dxfComBlocos(bloco("A", insercao("B")) + bloco("B", insercao("A")), insercao("A"))
                                                << QStringLiteral("O bloco \"A\" insere a si mesmo (A › B › A)");
    QTest::newRow("aninhados fundo demais") << cadeiaDeBlocos(40, 1)
                                            << QStringLiteral("Os blocos do DXF estão aninhados em mais de 16 níveis");
    QTest::newRow("inserções que se multiplicam") << cadeiaDeBlocos(8, 20)
                                                  << QStringLiteral("Os blocos do DXF, inseridos, passam de 500000 entidades");
    QTest::newRow("arranjo enorme")
        << dxfComBlocos(bloco("A", "0\nPOINT\n8\n0\n10\n0\n20\n0\n"),
                        "0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n0\n70\n100000\n71\n100000\n44\n1\n45\n1\n")
        << QStringLiteral("A inserção do bloco \"A\" pede 100000 × 100000 cópias");
}

void TstArquivoDxf::blocoRuim()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensagem);
    DesenhoLido lido;
    QString erro;
    QVERIFY(!ArquivoDesenho::deDxf(bytes, lido, &erro));
    QVERIFY2(erro.startsWith(mensagem), qPrintable(erro));
}

// Aresta em arco da hachura com ângulo de início enorme (graus no arquivo):
// a leitura termina, e o contorno fica finito.
void TstArquivoDxf::hachuraComAnguloEnorme_data()
{
    QTest::addColumn<QByteArray>("angulos");
    QTest::newRow("início enorme") << QByteArray("50\n1e300\n51\n90\n");
    QTest::newRow("fim enorme e negativo") << QByteArray("50\n0\n51\n-1e300\n");
    QTest::newRow("os dois enormes") << QByteArray("50\n1.7e308\n51\n-1.7e308\n");
    QTest::newRow("não finito") << QByteArray("50\n1e999\n51\n90\n");
}

void TstArquivoDxf::hachuraComAnguloEnorme()
{
    QFETCH(QByteArray, angulos);
    const QByteArray hachura = "0\nHATCH\n8\nAPP\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n0\n93\n3\n"
                               "72\n2\n10\n0\n20\n0\n40\n5\n" + angulos + "73\n1\n"
                               "72\n1\n10\n0\n20\n5\n11\n0\n21\n0\n"
                               "72\n1\n10\n0\n20\n0\n11\n5\n21\n0\n"
                               "75\n0\n76\n1\n98\n0\n";
    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deDxf(dxfCom({}, hachura), lido, &erro), qPrintable(erro));
    QCOMPARE(lido.conteudo.hachuras.size(), size_t(1));
    for (QPointF v : lido.conteudo.hachuras[0].contorno)
        QVERIFY(std::isfinite(v.x()) && std::isfinite(v.y()) && QLineF(v, QPointF()).length() <= 5 + 1e-9);
}

// Texto de 1.500 bytes, caractere fora do plano básico, nome de ponto com
// quebra de linha e ^ voltam iguais; a camada com quebra de linha muda de
// nome (sem colidir com a que já existe) e o aviso diz como.
void TstArquivoDxf::gravaOQueODxfLevaEAvisaOResto()
{
    DesenhoMemoria d;
    const QString comQuebra = QStringLiteral("LOTES\nQUADRA A");
    d.adicionarPoligono({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, comQuebra);
    d.adicionarPoligono({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, QStringLiteral("LOTES QUADRA A"));
    QString longo;
    while (longo.toUtf8().size() < 1500)
        longo += QStringLiteral("Memorial descritivo ção ");
    const QString foraDoPlano = QStringLiteral("Lote \U0001F3E0 casa \U00020BB7");
    d.adicionarTexto(longo, {1, 1}, QStringLiteral("TEXTOS"));
    d.adicionarTexto(foraDoPlano, {2, 2}, QStringLiteral("TEXTOS"));
    ZundaPontoCotado p;
    p.nome = QStringLiteral("P1\nmarco ^ de concreto");
    p.descricao = QStringLiteral("divisa");
    d.pontos.push_back(p);
    d.dadosModulo.insert(QStringLiteral("reurbCadastro"), QJsonObject{{QStringLiteral("x"), 1}});

    QString aviso;
    const QByteArray dxf = ArquivoDesenho::paraDxf(d, &aviso);
    QVERIFY(!dxf.contains("LOTES\nQUADRA"));
    QCOMPARE(aviso,
             QStringLiteral("O DXF não guarda tudo deste desenho:\n"
                            "- a camada \"LOTES\u21B5QUADRA A\" foi gravada como \"LOTES QUADRA A (2)\" (nome de camada "
                            "no DXF não tem quebra de linha);\n"
                            "- os dados do módulo (reurbCadastro) não vão para o DXF; salve em JSON para guardá-los."));

    DesenhoLido lido;
    QString erro;
    QVERIFY2(ArquivoDesenho::deDxf(dxf, lido, &erro), qPrintable(erro));
    const ConteudoDesenho& c = lido.conteudo;
    QCOMPARE(c.polilinhas.at(0).camada, QStringLiteral("LOTES QUADRA A (2)"));
    QCOMPARE(c.polilinhas.at(1).camada, QStringLiteral("LOTES QUADRA A"));
    QVERIFY(c.listaCamadas.procurar(QStringLiteral("LOTES QUADRA A (2)")));
    QCOMPARE(c.listaTextos.at(0).texto, longo);
    QCOMPARE(c.listaTextos.at(1).texto, foraDoPlano);
    QCOMPARE(c.pontos.at(0).nome, p.nome);
    QCOMPARE(c.pontos.at(0).descricao, p.descricao);
    // Nenhuma linha do arquivo passa do que um programa de CAD lê.
    for (const QByteArray& linha : dxf.split('\n'))
        QVERIFY2(linha.size() <= 256, linha.left(60).constData());
}

void TstArquivoDxf::semPerdasSemAviso()
{
    DesenhoMemoria d;
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(QString::fromUtf8(kExemploCurvas), d, &erro), qPrintable(erro));
    d.dadosModulo.clear();
    QString aviso = QStringLiteral("antes");
    QVERIFY(!ArquivoDesenho::paraDxf(d, &aviso).isEmpty());
    QCOMPARE(aviso, QString());
}

// A cidade gerada, gravada nos dois formatos e aberta de volta pelo caminho
// de abrir: um lote e um rótulo legível por lote gerado, e o mesmo conteúdo
// (entidade por entidade, arcos das esquinas inclusive) pelo JSON e pelo DXF.
void TstArquivoDxf::cidadeGeradaIgualPorJsonEDxf_data()
{
    QTest::addColumn<int>("lotes");
    QTest::newRow("um lote") << 1;
    QTest::newRow("uma quadra inteira") << Cidade::kLotesPorQuadra;
    QTest::newRow("última quadra incompleta") << 2 * Cidade::kLotesPorQuadra + 5;
    QTest::newRow("trezentos lotes") << 300;
}

void TstArquivoDxf::cidadeGeradaIgualPorJsonEDxf()
{
    QFETCH(int, lotes);
    DesenhoMemoria gerada;
    Cidade::Parametros p;
    p.lotes = lotes;
    p.bytesNota = 2000;
    Cidade::gerar(gerada, p);
    QTemporaryDir pasta;
    const QString json = pasta.filePath(QStringLiteral("cidade.json"));
    const QString dxf = pasta.filePath(QStringLiteral("cidade.dxf"));
    QString erro;
    QVERIFY2(ArquivoDesenho::salvar(json, gerada, &erro), qPrintable(erro));
    QVERIFY2(ArquivoDesenho::salvar(dxf, gerada, &erro), qPrintable(erro));
    DesenhoMemoria a;
    DesenhoMemoria b;
    QVERIFY2(ArquivoDesenho::abrir(json, a, &erro), qPrintable(erro));
    QVERIFY2(ArquivoDesenho::abrir(dxf, b, &erro), qPrintable(erro));

    const QString camadaLotes = QString::fromUtf8(Cidade::kCamadaLotes);
    const QString camadaRotulos = QString::fromUtf8(Cidade::kCamadaRotulos);
    for (const DesenhoMemoria* d : {&a, &b}) {
        const auto naCamadaLotes = std::count_if(d->polilinhas.begin(), d->polilinhas.end(),
                                                 [&](const ZundaPolilinhaCurva& pl) { return pl.camada == camadaLotes; });
        QCOMPARE(int(naCamadaLotes), lotes);
        QSet<QString> rotulos;
        for (const ZundaTexto& t : d->listaTextos) {
            if (t.camada != camadaRotulos)
                continue;
            QString quadra, lote;
            QVERIFY2(LoteMemorial::lerRotulo(t.texto, &quadra, &lote), qPrintable(t.texto));
            rotulos.insert(quadra + QLatin1Char('/') + lote);
        }
        QCOMPARE(int(rotulos.size()), lotes);
        QCOMPARE(int(d->pontos.size()), Cidade::quadras(lotes));
    }

    QCOMPARE(b.polilinhas.size(), a.polilinhas.size());
    int comArco = 0;
    for (size_t i = 0; i < a.polilinhas.size(); ++i) {
        QCOMPARE(b.polilinhas[i].camada, a.polilinhas[i].camada);
        QCOMPARE(b.polilinhas[i].fechada, a.polilinhas[i].fechada);
        QCOMPARE(semRepetirOInicio(b.polilinhas[i].pontos), semRepetirOInicio(a.polilinhas[i].pontos));
        QCOMPARE(b.polilinhas[i].bojos, a.polilinhas[i].bojos);
        comArco += a.polilinhas[i].bojos.empty() ? 0 : 1;
    }
    QVERIFY(comArco > 0);
    QCOMPARE(b.listaTextos.size(), a.listaTextos.size());
    for (size_t i = 0; i < a.listaTextos.size(); ++i) {
        const ZundaTexto& x = a.listaTextos[i];
        const ZundaTexto& y = b.listaTextos[i];
        QCOMPARE(y.texto, x.texto);
        QCOMPARE(y.posicao, x.posicao);
        QCOMPARE(y.altura, x.altura);
        QVERIFY(std::abs(y.rotacao - x.rotacao) < 1e-9);
        QCOMPARE(y.camada, x.camada);
        QCOMPARE(y.alinhamentoH, x.alinhamentoH);
        QCOMPARE(y.alinhamentoV, x.alinhamentoV);
    }
    QCOMPARE(b.pontos.size(), a.pontos.size());
    for (size_t i = 0; i < a.pontos.size(); ++i) {
        QCOMPARE(b.pontos[i].posicao, a.pontos[i].posicao);
        QCOMPARE(b.pontos[i].cota, a.pontos[i].cota);
        QCOMPARE(b.pontos[i].nome, a.pontos[i].nome);
    }
}

QTEST_GUILESS_MAIN(TstArquivoDxf)
#include "tst_arquivodxf.moc"
