// A página de uma planta, em vetor: o cabeçalho, o lote na escala com as
// medidas, os vértices e os confrontantes, o norte e a escala gráfica; embaixo,
// à esquerda, as medidas e confrontações e a tabela de vértices do memorial,
// à direita o croqui de situação e o carimbo com a assinatura.
//
// As medidas da folha ficam em milímetros a partir do canto de cima da página
// (y para baixo); Pagina::mm converte para as unidades do pintor. O lote vai
// com o norte para cima: x = E, y = −N.
#include "plantas/plantas.h"

#include "memorial/lotememorial_p.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QStringList>

#include <cmath>

namespace Plantas {

namespace {

// Regiões da folha, em milímetros.
constexpr double kMargem = 10;
constexpr double kLarguraUtil = kLarguraPagina - 2 * kMargem;
constexpr double kAlturaCabecalho = 14;
constexpr double kTopoQuadro = kMargem + kAlturaCabecalho + 2;
constexpr double kAlturaQuadro = 150;
// Em volta do lote, dentro do quadro: nomes de vértice, medidas e confrontantes.
constexpr double kFolgaRotulos = 14;
constexpr double kTopoInferior = kTopoQuadro + kAlturaQuadro + 2;
constexpr double kLarguraColunaEsquerda = 100;
constexpr double kEntreColunas = 2;
constexpr double kAlturaCroqui = 42;

// Texto, em pontos tipográficos.
constexpr double kCorpoTitulo = 12;
constexpr double kCorpoSubtitulo = 8;
constexpr double kCorpoVertice = 6.5;
constexpr double kCorpoMedida = 6.5;
constexpr double kCorpoConfrontante = 6.5;
constexpr double kCorpoRua = 8.5;
constexpr double kCorpoArea = 8;
constexpr double kCorpoTabela = 6;
constexpr double kCorpoTabelaMinimo = 3.5;
constexpr double kCorpoRotuloCarimbo = 4.5;
constexpr double kCorpoValorCarimbo = 7;
constexpr double kCorpoNota = 5.5;

// Traços, em milímetros.
constexpr double kTracoLote = 0.5;
constexpr double kTracoFino = 0.15;
constexpr double kTracoMoldura = 0.3;

// Distâncias dos rótulos ao contorno, no papel.
constexpr double kAfastamentoVertice = 2.8;
constexpr double kAfastamentoMedida = 2.2;
constexpr double kAfastamentoConfrontante = 3.2;
constexpr double kAfastamentoRua = 8;

constexpr double kAlturaLinhaTabela = 3.4;
// Confrontante que corre menos que isto no papel não ganha rótulo no desenho
// (fica nas medidas e confrontações): seria só um borrão na esquina.
constexpr double kMenorCorrida = 5;
// Menor passo da escala gráfica no papel.
constexpr double kMenorPasso = 8;
constexpr double kAlturaLinhaNota = 2.6;

// A fonte embutida no PDF: a Liberation Sans (métricas da Arial) quando há,
// senão a Arial ou a sem serifa do sistema.
QFont fonte(double pontos, bool negrito = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

QString metros(double valor)
{
    return LoteMemorial::m2(valor) + QStringLiteral(" m");
}

// O pintor com a conversão de milímetros.
struct Pagina {
    QPainter& p;
    double k; // unidades do pintor por milímetro

    QPointF mm(QPointF v) const { return v * k; }
    QRectF mm(const QRectF& r) const { return {r.topLeft() * k, r.size() * k}; }
    double mm(double v) const { return v * k; }

    void caneta(double largura, const QColor& cor = Qt::black)
    {
        p.setPen(QPen(cor, mm(largura), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    }

    void texto(const QRectF& r, int alinhamento, const QString& t, const QFont& f)
    {
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(mm(r), alinhamento, t);
    }

    // Largura de um texto numa fonte, em milímetros.
    double largura(const QString& t, const QFont& f) const
    {
        return QFontMetricsF(f, p.device()).horizontalAdvance(t) / k;
    }

    // Texto centrado no ponto, girado para correr na direção dada (em
    // milímetros, y para baixo) e sempre de pé, lido da esquerda.
    void textoAoLongo(QPointF centro, QPointF direcao, const QString& t, const QFont& f)
    {
        double graus = std::atan2(direcao.y(), direcao.x()) * 180 / Loteamento::kPi;
        if (graus > 90.5)
            graus -= 180;
        else if (graus < -89.5)
            graus += 180;
        p.save();
        p.translate(mm(centro));
        p.rotate(graus);
        p.setFont(f);
        p.setPen(Qt::black);
        const double meia = mm(largura(t, f) / 2 + 1);
        p.drawText(QRectF(-meia, -mm(5), 2 * meia, mm(10)), Qt::AlignCenter, t);
        p.restore();
    }
};

// O lote no quadro: metros de UTM para milímetros da folha.
struct Escala {
    QPointF centroLote; // metros
    QPointF centroQuadro; // milímetros
    double mmPorMetro = 1;

    QPointF folha(QPointF utm) const
    {
        const QPointF d = (utm - centroLote) * mmPorMetro;
        return {centroQuadro.x() + d.x(), centroQuadro.y() - d.y()};
    }
    // Uma direção do terreno na folha (o y vira).
    static QPointF direcao(QPointF utm) { return {utm.x(), -utm.y()}; }
};

QPointF unitario(QPointF v)
{
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF();
}

// Normal para fora do lote, que gira no sentido horário: a esquerda de quem anda.
QPointF paraFora(QPointF direcaoUtm)
{
    return {-direcaoUtm.y(), direcaoUtm.x()};
}

QRectF retanguloDoQuadro()
{
    return {kMargem, kTopoQuadro, kLarguraUtil, kAlturaQuadro};
}

// Cabeçalho ---------------------------------------------------------------------

void cabecalhoDaFolha(Pagina& pg, const Folha& folha, const LoteMemorial::Cabecalho& c)
{
    const QRectF r(kMargem, kMargem, kLarguraUtil, kAlturaCabecalho);
    pg.texto(QRectF(r.left(), r.top(), r.width(), 7), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("PLANTA DO LOTE"),
             fonte(kCorpoTitulo, true));
    pg.texto(QRectF(r.left(), r.top(), r.width(), 7), Qt::AlignRight | Qt::AlignVCenter, folha.memorial.titulo,
             fonte(kCorpoTitulo, true));
    QStringList partes;
    for (const QString& s : {c.loteamento.trimmed(), c.municipio.trimmed()})
        if (!s.isEmpty())
            partes << s;
    pg.texto(QRectF(r.left(), r.top() + 7, r.width(), 6), Qt::AlignLeft | Qt::AlignVCenter,
             partes.join(QStringLiteral(" — ")), fonte(kCorpoSubtitulo));
    pg.caneta(kTracoMoldura);
    pg.p.drawLine(pg.mm(QPointF(r.left(), r.bottom())), pg.mm(QPointF(r.right(), r.bottom())));
}

// O lote ----------------------------------------------------------------------------

QPainterPath caminhoDoLote(const Loteamento::Contorno& c, const Escala& e, double k)
{
    QPainterPath caminho;
    const std::size_t n = c.pontos.size();
    if (n == 0)
        return caminho;
    caminho.moveTo(e.folha(c.pontos.front()) * k);
    for (std::size_t i = 0; i < n; ++i) {
        const Loteamento::Lado lado = Loteamento::lado(c, i);
        if (!Loteamento::curvo(lado)) {
            caminho.lineTo(e.folha(lado.b) * k);
            continue;
        }
        // Ângulos do terreno (anti-horário, norte para cima) são os do
        // arcTo na folha com o y virado.
        const Loteamento::Arco a = Loteamento::arco(lado);
        const double r = a.raio * e.mmPorMetro * k;
        const QPointF centro = e.folha(a.centro) * k;
        caminho.arcTo(QRectF(centro.x() - r, centro.y() - r, 2 * r, 2 * r), a.anguloInicial * 180 / Loteamento::kPi,
                      a.anguloCentral * 180 / Loteamento::kPi);
    }
    caminho.closeSubpath();
    return caminho;
}

// O nome de cada vértice por fora, na bissetriz das normais dos dois lados.
void nomesDosVertices(Pagina& pg, const Folha& f, const Escala& e)
{
    const std::size_t n = f.contorno.pontos.size();
    const QFont fv = fonte(kCorpoVertice, true);
    for (std::size_t k = 0; k < n; ++k) {
        const Loteamento::Lado sai = Loteamento::lado(f.contorno, k);
        const Loteamento::Lado chega = Loteamento::lado(f.contorno, (k + n - 1) % n);
        const QPointF nSai = paraFora(Loteamento::direcaoNoLado(sai, 0));
        const QPointF nChega = paraFora(Loteamento::direcaoNoLado(chega, Loteamento::comprimento(chega)));
        QPointF fora = unitario(Escala::direcao(nSai + nChega));
        if (fora.isNull())
            fora = Escala::direcao(nSai);
        const QPointF v = e.folha(f.contorno.pontos[k]);
        pg.p.setPen(Qt::NoPen);
        pg.p.setBrush(Qt::black);
        pg.p.drawEllipse(pg.mm(v), pg.mm(0.45), pg.mm(0.45));
        pg.p.setBrush(Qt::NoBrush);
        pg.texto(QRectF(v + fora * kAfastamentoVertice - QPointF(6, 2.5), QSizeF(12, 5)), Qt::AlignCenter,
                 f.memorial.vertices[k].nome, fv);
    }
}

// A medida de cada lado por dentro, no meio dele: a distância, ou o raio e o
// desenvolvimento num arco.
void medidasDosLados(Pagina& pg, const Folha& f, const Escala& e)
{
    const QFont fm = fonte(kCorpoMedida);
    for (std::size_t k = 0; k < f.contorno.pontos.size(); ++k) {
        const LoteMemorial::Vertice& v = f.memorial.vertices[k];
        if (v.distancia <= 0)
            continue;
        const Loteamento::Lado lado = Loteamento::lado(f.contorno, k);
        const double meio = Loteamento::comprimento(lado) / 2;
        const QPointF dir = Escala::direcao(Loteamento::direcaoNoLado(lado, meio));
        const QPointF dentro = -Escala::direcao(paraFora(Loteamento::direcaoNoLado(lado, meio)));
        const QPointF p = e.folha(Loteamento::pontoNoLado(lado, meio));
        if (v.curva.raio > 0) {
            pg.textoAoLongo(p + dentro * kAfastamentoMedida, dir,
                            QStringLiteral("R = %1").arg(metros(v.curva.raio)), fm);
            pg.textoAoLongo(p + dentro * (kAfastamentoMedida + 2.6), dir,
                            QStringLiteral("D = %1").arg(metros(v.curva.desenvolvimento)), fm);
        } else {
            pg.textoAoLongo(p + dentro * kAfastamentoMedida, dir, metros(v.distancia), fm);
        }
    }
}

// Um confrontante que corre ao longo do contorno: trechos seguidos com o
// mesmo nome, de um lado ou de vários, num rótulo só.
struct Corrida {
    QString nome;
    QString lado;        // do memorial: "frente", ...
    double inicio = 0;   // metros ao longo do contorno, a partir de V1
    long long cm = 0;    // comprimento, a soma dos centímetros dos trechos
    bool parcial = false; // o lado do memorial tem mais de um confrontante
};

std::vector<Corrida> corridas(const Folha& f)
{
    const LoteMemorial::Memorial& m = f.memorial;
    auto ladoComVarios = [&m](const QString& nome) {
        for (const LoteMemorial::Lado& l : m.lados)
            if (l.nome == nome)
                return l.trechos.size() > 1;
        return false;
    };
    std::vector<Corrida> r;
    double posicao = 0;
    for (std::size_t k = 0; k < m.vertices.size(); ++k) {
        const LoteMemorial::Vertice& v = m.vertices[k];
        const double comprimento = Loteamento::comprimento(Loteamento::lado(f.contorno, k));
        // As peças do vértice somam a distância; na folha elas se repartem
        // pelo comprimento desenhado do lado.
        const double escala = v.distancia > 0 ? comprimento / v.distancia : 0;
        double s = posicao;
        for (const LoteMemorial::Trecho& t : v.trechos) {
            const long long cm = LoteMemorial::centimetros(t.comprimento);
            if (!r.empty() && r.back().nome == t.confrontante && r.back().lado == v.lado)
                r.back().cm += cm;
            else
                r.push_back({t.confrontante, v.lado, s, cm, ladoComVarios(v.lado)});
            s += t.comprimento * escala;
        }
        posicao += comprimento;
    }
    // O contorno fecha em V1: a frente que começa antes de V1 (um arco de
    // esquina no último vértice) e continua depois dele é um rótulo só.
    if (r.size() > 1 && r.back().nome == r.front().nome && r.back().lado == r.front().lado) {
        r.front().inicio = r.back().inicio;
        r.front().cm += r.back().cm;
        r.pop_back();
    }
    return r;
}

// O lado e a posição nele a `s` metros de V1, ao longo do contorno (depois
// da volta inteira, de novo a partir de V1).
std::pair<Loteamento::Lado, double> noContorno(const Loteamento::Contorno& c, double s)
{
    double perimetro = 0;
    for (std::size_t k = 0; k < c.pontos.size(); ++k)
        perimetro += Loteamento::comprimento(Loteamento::lado(c, k));
    if (perimetro > 0 && s > perimetro)
        s = std::fmod(s, perimetro);
    Loteamento::Lado ultimo;
    for (std::size_t k = 0; k < c.pontos.size(); ++k) {
        ultimo = Loteamento::lado(c, k);
        const double l = Loteamento::comprimento(ultimo);
        if (s <= l)
            return {ultimo, s};
        s -= l;
    }
    return {ultimo, Loteamento::comprimento(ultimo)};
}

// Os confrontantes por fora de cada lado; o da frente, a rua, maior e mais
// afastado. Num lado com vários, cada vizinho leva o comprimento do seu
// pedaço, como na planilha do memorial: "lote 04 (7,00 m)".
void confrontantes(Pagina& pg, const Folha& f, const Escala& e)
{
    const QFont normal = fonte(kCorpoConfrontante);
    const QFont rua = fonte(kCorpoRua, true);
    for (const Corrida& c : corridas(f)) {
        if (c.cm / 100.0 * e.mmPorMetro < kMenorCorrida)
            continue;
        const auto [lado, s] = noContorno(f.contorno, c.inicio + c.cm / 200.0);
        const QPointF dir = Escala::direcao(Loteamento::direcaoNoLado(lado, s));
        const QPointF fora = Escala::direcao(paraFora(Loteamento::direcaoNoLado(lado, s)));
        const QPointF p = e.folha(Loteamento::pontoNoLado(lado, s));
        const bool frente = c.lado == QLatin1String(LoteMemorial::kFrente) && LoteMemorial::pareceNomeDeRua(c.nome);
        QString texto = c.nome;
        if (c.parcial && !frente)
            texto += QStringLiteral(" (%1)").arg(metros(c.cm / 100.0));
        pg.textoAoLongo(p + fora * (frente ? kAfastamentoRua : kAfastamentoConfrontante), dir, texto,
                        frente ? rua : normal);
    }
}

// A área e o número no meio do lote.
void areaDentro(Pagina& pg, const Folha& f, const Escala& e)
{
    const QPointF c = e.folha(Loteamento::centroide(f.cordas));
    const QString lote = f.memorial.lote.isEmpty() ? f.memorial.titulo : QStringLiteral("LOTE ") + f.memorial.lote;
    pg.texto(QRectF(c.x() - 30, c.y() - 5, 60, 4.5), Qt::AlignCenter, lote, fonte(kCorpoArea, true));
    pg.texto(QRectF(c.x() - 30, c.y() + 0.5, 60, 4.5), Qt::AlignCenter,
             QStringLiteral("Área = %1 m²").arg(LoteMemorial::m2(f.memorial.area)), fonte(kCorpoArea));
}

// O norte no canto de cima, à direita do quadro.
void norte(Pagina& pg, const QRectF& quadro)
{
    const QPointF base(quadro.right() - 10, quadro.top() + 18);
    QPainterPath seta;
    seta.moveTo(pg.mm(base + QPointF(0, -11)));
    seta.lineTo(pg.mm(base + QPointF(3, 0)));
    seta.lineTo(pg.mm(base));
    seta.closeSubpath();
    QPainterPath outra;
    outra.moveTo(pg.mm(base + QPointF(0, -11)));
    outra.lineTo(pg.mm(base + QPointF(-3, 0)));
    outra.lineTo(pg.mm(base));
    outra.closeSubpath();
    pg.caneta(kTracoFino);
    pg.p.setBrush(Qt::black);
    pg.p.drawPath(seta);
    pg.p.setBrush(Qt::white);
    pg.p.drawPath(outra);
    pg.p.setBrush(Qt::NoBrush);
    pg.texto(QRectF(base.x() - 5, base.y() - 17, 10, 5), Qt::AlignCenter, QStringLiteral("N"), fonte(kCorpoRua, true));
}

// Passo da escala gráfica: o primeiro de 1, 2, 5, 10, 20, 50... metros que
// dá ao menos kMenorPasso no papel.
double passoDaEscala(double mmPorMetro)
{
    for (double decada = 1; decada < 1e9; decada *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (m * decada * mmPorMetro >= kMenorPasso)
                return m * decada;
    return 1e9;
}

// Quatro passos alternando preto e branco, com os metros em cima.
void escalaGrafica(Pagina& pg, const QRectF& quadro, int denominador)
{
    const double mmPorMetro = 1000.0 / denominador;
    const double passo = passoDaEscala(mmPorMetro);
    const double largura = passo * mmPorMetro;
    const QPointF origem(quadro.left() + 6, quadro.bottom() - 9);
    pg.caneta(kTracoFino);
    const QFont fn = fonte(kCorpoNota);
    for (int i = 0; i < 4; ++i) {
        pg.p.setBrush(i % 2 == 0 ? Qt::black : Qt::white);
        pg.p.drawRect(pg.mm(QRectF(origem.x() + i * largura, origem.y(), largura, 1.5)));
    }
    pg.p.setBrush(Qt::NoBrush);
    for (int i = 0; i <= 4; ++i)
        pg.texto(QRectF(origem.x() + i * largura - 8, origem.y() - 4, 16, 3.5), Qt::AlignCenter,
                 LoteMemorial::numeroBr(i * passo, 0) + (i == 4 ? QStringLiteral(" m") : QString()), fn);
    pg.texto(QRectF(origem.x(), origem.y() + 2, 60, 4), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("ESCALA 1:%1").arg(denominador), fonte(kCorpoSubtitulo, true));
}

void desenhoDoLote(Pagina& pg, const Folha& f)
{
    const QRectF quadro = retanguloDoQuadro();
    pg.caneta(kTracoMoldura);
    pg.p.drawRect(pg.mm(quadro));
    if (f.contorno.pontos.size() < 3)
        return;
    double x0 = f.contorno.pontos.front().x(), x1 = x0, y0 = f.contorno.pontos.front().y(), y1 = y0;
    for (std::size_t i = 0; i < f.contorno.pontos.size(); ++i)
        for (const QPointF& p : Loteamento::pontosDoLado(Loteamento::lado(f.contorno, i), 0.05)) {
            x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
        }
    Escala e;
    e.centroLote = QPointF((x0 + x1) / 2, (y0 + y1) / 2);
    e.centroQuadro = quadro.center();
    e.mmPorMetro = 1000.0 / f.escala;

    pg.p.save();
    pg.p.setClipRect(pg.mm(quadro));
    pg.caneta(kTracoLote);
    pg.p.setBrush(QColor(245, 245, 245));
    pg.p.drawPath(caminhoDoLote(f.contorno, e, pg.k));
    pg.p.setBrush(Qt::NoBrush);
    nomesDosVertices(pg, f, e);
    medidasDosLados(pg, f, e);
    confrontantes(pg, f, e);
    areaDentro(pg, f, e);
    pg.p.restore();
    norte(pg, quadro);
    escalaGrafica(pg, quadro, f.escala);
}

// Coluna da esquerda: medidas e confrontações, a legenda e a tabela --------------------

// "Frente: 17,14 m — Rua A"; com vários confrontantes, cada um com o seu
// comprimento, como a planilha do memorial os escreve.
QString linhaDoLado(const LoteMemorial::Lado& lado)
{
    QStringList nomes;
    if (lado.trechos.size() == 1)
        nomes << lado.trechos.front().confrontante;
    else
        for (const LoteMemorial::Trecho& t : lado.trechos)
            nomes << QStringLiteral("%1 (%2)").arg(t.confrontante, metros(t.comprimento));
    QString nome = lado.nome;
    if (!nome.isEmpty())
        nome[0] = nome[0].toUpper();
    return QStringLiteral("%1: %2 — %3").arg(nome, metros(lado.comprimento), nomes.join(QStringLiteral("; ")));
}

// Texto com quebra automática numa largura; devolve a altura usada (mm).
double paragrafo(Pagina& pg, const QRectF& r, const QString& t, const QFont& f)
{
    pg.p.setFont(f);
    const QRectF usado =
        pg.p.boundingRect(pg.mm(r), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
    pg.texto(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t, f);
    return usado.height() / pg.k;
}

void colunaDaTabela(Pagina& pg, const Folha& f, const LoteMemorial::Cabecalho& c)
{
    const LoteMemorial::Memorial& m = f.memorial;
    const QRectF coluna(kMargem, kTopoInferior, kLarguraColunaEsquerda, kAlturaPagina - kMargem - kTopoInferior);
    double y = coluna.top();
    pg.texto(QRectF(coluna.left(), y, coluna.width(), 4), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("MEDIDAS E CONFRONTAÇÕES"), fonte(kCorpoSubtitulo, true));
    y += 4.5;
    const QFont fn = fonte(kCorpoNota + 0.5);
    for (const LoteMemorial::Lado& lado : m.lados)
        y += paragrafo(pg, QRectF(coluna.left(), y, coluna.width(), 20), linhaDoLado(lado), fn) + 0.4;
    y += 0.8;
    pg.texto(QRectF(coluna.left(), y, coluna.width(), 3.5), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Área: %1 m²    Perímetro: %2").arg(LoteMemorial::m2(m.area), metros(m.perimetro)),
             fonte(kCorpoNota + 0.5, true));
    y += 4.5;
    y += paragrafo(pg, QRectF(coluna.left(), y, coluna.width(), 12), LoteMemorial::legendaDaTabela(c.zona, false),
                   fonte(kCorpoNota - 0.5)) + 1;

    // Uma linha por lado e mais uma por arco; se não cabem, a letra diminui.
    int linhas = 1;
    for (const LoteMemorial::Vertice& v : m.vertices)
        linhas += v.curva.raio > 0 ? 2 : 1;
    const double disponivel = coluna.bottom() - y;
    const double fator = std::min(1.0, disponivel / (linhas * kAlturaLinhaTabela));
    const double altura = kAlturaLinhaTabela * fator;
    const double corpo = std::max(kCorpoTabelaMinimo, kCorpoTabela * fator);
    const double larguras[] = {14, 24, 24, 20, 18};
    const QStringList cabecalho = {QStringLiteral("Vértice"), QStringLiteral("E (m)"), QStringLiteral("N (m)"),
                                   QStringLiteral("Azimute"), QStringLiteral("Distância (m)")};
    auto linha = [&](const QStringList& celulas, bool negrito) {
        double x = coluna.left();
        pg.caneta(kTracoFino);
        for (int i = 0; i < celulas.size(); ++i) {
            const QRectF r(x, y, celulas.size() == 1 ? coluna.width() : larguras[i], altura);
            pg.p.drawRect(pg.mm(r));
            pg.texto(r, Qt::AlignCenter, celulas[i], fonte(corpo, negrito));
            pg.caneta(kTracoFino);
            x += r.width();
        }
        y += altura;
    };
    linha(cabecalho, true);
    for (std::size_t k = 0; k < m.vertices.size(); ++k) {
        const LoteMemorial::Vertice& v = m.vertices[k];
        const LoteMemorial::Vertice& proximo = m.vertices[(k + 1) % m.vertices.size()];
        linha({v.nome + QChar(0x2013) + proximo.nome, LoteMemorial::numeroBr(v.e, 3), LoteMemorial::numeroBr(v.n, 3),
               LoteMemorial::formatarAzimute(v.azimute), LoteMemorial::m2(v.distancia)},
              false);
        if (v.curva.raio > 0)
            linha({LoteMemorial::linhaDaCurva(v.curva)}, false);
    }
}

// Croqui de situação ---------------------------------------------------------------------

// A janela do croqui: a quadra do lote (os lotes com a mesma quadra) com uma
// folga em volta, no formato do retângulo.
QRectF janelaDoCroqui(const Folha& f, const Situacao& s, const QRectF& lote, QSizeF formato)
{
    QRectF janela = lote;
    if (!f.memorial.quadra.isEmpty())
        for (std::size_t i = 0; i < s.lotes.size(); ++i)
            if (s.quadras[i] == f.memorial.quadra)
                janela = janela.united(s.caixasLotes[i]);
    const double lado = std::max({janela.width(), janela.height(), 1.0}) * 1.6;
    const double razao = formato.width() / formato.height();
    QSizeF tamanho(lado, lado);
    if (razao > 1)
        tamanho.setWidth(lado * razao);
    else
        tamanho.setHeight(lado / razao);
    return QRectF(janela.center() - QPointF(tamanho.width() / 2, tamanho.height() / 2), tamanho);
}

void croqui(Pagina& pg, const Folha& f, const Situacao& s, const QRectF& r)
{
    pg.caneta(kTracoMoldura);
    pg.p.drawRect(pg.mm(r));
    pg.texto(QRectF(r.left() + 1.5, r.top() + 0.5, r.width() - 3, 3.5), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("SITUAÇÃO (sem escala)"), fonte(kCorpoNota, true));
    const QRectF area(r.left() + 1, r.top() + 4.5, r.width() - 2, r.height() - 5.5);
    const QRectF lote = QPolygonF(QList<QPointF>(f.cordas.begin(), f.cordas.end())).boundingRect();
    const QRectF janela = janelaDoCroqui(f, s, lote, area.size());
    Escala e;
    e.centroLote = janela.center();
    e.centroQuadro = area.center();
    e.mmPorMetro = area.width() / janela.width();
    auto poligono = [&](const std::vector<QPointF>& pontos) {
        QPolygonF q;
        q.reserve(qsizetype(pontos.size()));
        for (const QPointF& p : pontos)
            q << e.folha(p) * pg.k;
        return q;
    };
    pg.p.save();
    pg.p.setClipRect(pg.mm(area));
    pg.caneta(kTracoFino, QColor(150, 150, 150));
    for (std::size_t i = 0; i < s.areas.size(); ++i) {
        if (!s.caixasAreas[i].intersects(janela))
            continue;
        pg.p.setBrush(s.viarias[i] ? QColor(235, 235, 235) : QColor(225, 240, 225));
        pg.p.drawPolygon(poligono(s.areas[i].pontos));
    }
    pg.p.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < s.lotes.size(); ++i) {
        if (!s.caixasLotes[i].intersects(janela))
            continue;
        const bool daQuadra = !f.memorial.quadra.isEmpty() && s.quadras[i] == f.memorial.quadra;
        pg.caneta(daQuadra ? kTracoFino * 2 : kTracoFino, daQuadra ? QColor(60, 60, 60) : QColor(160, 160, 160));
        pg.p.drawPolygon(poligono(s.lotes[i].pontos));
    }
    pg.caneta(kTracoFino);
    pg.p.setBrush(Qt::black);
    pg.p.drawPolygon(poligono(f.cordas));
    pg.p.setBrush(Qt::NoBrush);
    pg.p.restore();
}

// Carimbo ---------------------------------------------------------------------------------

// Uma célula: o rótulo miúdo em cima, o valor embaixo.
void celula(Pagina& pg, const QRectF& r, const QString& rotulo, const QString& valor)
{
    pg.caneta(kTracoFino);
    pg.p.drawRect(pg.mm(r));
    pg.texto(QRectF(r.left() + 1, r.top() + 0.3, r.width() - 2, 2.6), Qt::AlignLeft | Qt::AlignVCenter, rotulo,
             fonte(kCorpoRotuloCarimbo));
    pg.texto(QRectF(r.left() + 1, r.top() + 2.8, r.width() - 2, r.height() - 3), Qt::AlignLeft | Qt::AlignVCenter,
             valor, fonte(kCorpoValorCarimbo));
}

QString comDocumento(const QString& nome, const QString& documento)
{
    const QString n = nome.trimmed();
    const QString d = documento.trimmed();
    if (d.isEmpty())
        return n;
    return n.isEmpty() ? d : QStringLiteral("%1 — %2").arg(n, d);
}

void carimbo(Pagina& pg, const Folha& f, const LoteMemorial::Cabecalho& c, const QRectF& r)
{
    const LoteMemorial::Memorial& m = f.memorial;
    constexpr double h = 7;
    const double w = r.width();
    double y = r.top();
    celula(pg, QRectF(r.left(), y, w * 0.6, h), QStringLiteral("Loteamento"), c.loteamento.trimmed());
    celula(pg, QRectF(r.left() + w * 0.6, y, w * 0.4, h), QStringLiteral("Município"), c.municipio.trimmed());
    y += h;
    celula(pg, QRectF(r.left(), y, w / 3, h), QStringLiteral("Quadra"), m.quadra);
    celula(pg, QRectF(r.left() + w / 3, y, w / 3, h), QStringLiteral("Lote"), m.lote);
    celula(pg, QRectF(r.left() + 2 * w / 3, y, w / 3, h), QStringLiteral("Escala"),
           QStringLiteral("1:%1").arg(f.escala));
    y += h;
    celula(pg, QRectF(r.left(), y, w / 2, h), QStringLiteral("Área"),
           QStringLiteral("%1 m²").arg(LoteMemorial::m2(m.area)));
    celula(pg, QRectF(r.left() + w / 2, y, w / 2, h), QStringLiteral("Perímetro"), metros(m.perimetro));
    y += h;
    // O meridiano central vai na legenda da tabela, com o texto do memorial.
    const QString sistema = c.zona.definida() ? LoteMemorial::nomeDoSistema(c.zona)
                                              : QStringLiteral("SIRGAS 2000 / UTM — zona não informada");
    celula(pg, QRectF(r.left(), y, w, h), QStringLiteral("Sistema de referência"), sistema);
    y += h;
    celula(pg, QRectF(r.left(), y, w, h), QStringLiteral("Proprietário"),
           comDocumento(c.proprietario, c.documentoProprietario));
    y += h;
    celula(pg, QRectF(r.left(), y, w, h), QStringLiteral("Local e data"), c.localData.trimmed());
    y += h;
    // Assinatura do responsável técnico.
    const QRectF assinatura(r.left(), y, w, r.bottom() - y);
    pg.caneta(kTracoFino);
    pg.p.drawRect(pg.mm(assinatura));
    const double linhaY = y + 7;
    pg.p.drawLine(pg.mm(QPointF(r.left() + 10, linhaY)), pg.mm(QPointF(r.right() - 10, linhaY)));
    QStringList abaixo;
    const QString profissional = comDocumento(c.tituloProfissional, c.conselho);
    for (const QString& s : {profissional, c.art.trimmed()})
        if (!s.isEmpty())
            abaixo << s;
    const QString nome = c.responsavel.trimmed().isEmpty() ? QStringLiteral("Responsável técnico") : c.responsavel.trimmed();
    pg.texto(QRectF(r.left(), linhaY + 0.5, w, 3.2), Qt::AlignCenter, nome, fonte(kCorpoValorCarimbo - 0.5, true));
    double yy = linhaY + 3.7;
    for (const QString& s : abaixo) {
        pg.texto(QRectF(r.left(), yy, w, 2.9), Qt::AlignCenter, s, fonte(kCorpoNota));
        yy += 2.9;
    }
}

} // namespace

QRectF quadroDoDesenho()
{
    return retanguloDoQuadro();
}

QSizeF areaUtilDoDesenho()
{
    const QRectF q = retanguloDoQuadro();
    return {q.width() - 2 * kFolgaRotulos, q.height() - 2 * kFolgaRotulos};
}

void desenharFolha(QPainter& pintor, double pontosPorMm, const Folha& folha, const Situacao& situacao,
                   const LoteMemorial::Cabecalho& cabecalho)
{
    Pagina pg{pintor, pontosPorMm};
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    cabecalhoDaFolha(pg, folha, cabecalho);
    desenhoDoLote(pg, folha);
    colunaDaTabela(pg, folha, cabecalho);
    const double x = kMargem + kLarguraColunaEsquerda + kEntreColunas;
    const double largura = kLarguraPagina - kMargem - x;
    croqui(pg, folha, situacao, QRectF(x, kTopoInferior, largura, kAlturaCroqui));
    const double topoCarimbo = kTopoInferior + kAlturaCroqui + kEntreColunas;
    carimbo(pg, folha, cabecalho, QRectF(x, topoCarimbo, largura, kAlturaPagina - kMargem - topoCarimbo));
    pintor.restore();
}

} // namespace Plantas
