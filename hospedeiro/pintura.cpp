#include "hospedeiro/pintura.h"

#include "hospedeiro/tracopixel.h"
#include "loteamento/geometria.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Largura média de um caractere em alturas de texto: estima a tabela sem fonte.
constexpr double kLarguraCaractere = 0.75;
// Largura de "P00 (000.00)", o rótulo de um ponto cotado, em pixels.
constexpr double kMargemRotulosPx = 80.0;
// Rótulo "L-01" da prévia da divisão, em pixels, quando o lote tem espaço.
constexpr double kRotuloPreviaPx = 11.0;
// Abaixo disto o texto vira ruído na tela.
constexpr double kMenorTextoPx = 2.0;
// Flecha das cordas que traçam um arco na tela: menos que um pixel, o arco
// parece liso em qualquer zoom (a geometria limita as cordas por arco).
constexpr double kFlechaPx = 0.25;

double flechaNaTela(const Enquadramento& e) { return kFlechaPx / e.escala; }

// Algum trecho em arco? Só monta o Contorno (que copia os vetores) quando
// há bojo: a cidade tem centenas de milhares de polilinhas retas.
bool temArcos(const ZundaPolilinhaCurva& pl)
{
    return std::any_of(pl.bojos.begin(), pl.bojos.end(), [](double b) { return b != 0; })
        && Loteamento::temArcos({pl.pontos, pl.bojos});
}

QFont fonteBase()
{
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(100);
    return f;
}

QPolygonF paraTela(const std::vector<QPointF>& pts, const Enquadramento& e)
{
    QPolygonF poli;
    poli.reserve(static_cast<qsizetype>(pts.size()));
    for (QPointF p : pts)
        poli << e.paraTela(p);
    return poli;
}

// Medidas da fonte base, tomadas uma vez.
struct MedidasFonte {
    QFont fonte = fonteBase();
    double capHeight = 1;
    double ascent = 1;
    double descent = 0;
    MedidasFonte()
    {
        const QFontMetricsF fm(fonte);
        capHeight = fm.capHeight();
        ascent = fm.ascent();
        descent = fm.descent();
    }
};

const MedidasFonte& medidas()
{
    static const MedidasFonte m;
    return m;
}

// Linha longa vai em trechos medidos um a um: a repintura desenha só os que
// aparecem, em vez de passar megabytes de texto ao QPainter a cada quadro.
constexpr qsizetype kTrechoTexto = 256;

struct Trecho {
    qsizetype inicio = 0;
    qsizetype tamanho = 0;
    double x = 0;
};

// O texto disposto em linhas e trechos, em unidades da fonte base. As quebras
// de linha são achadas de uma vez; cada linha é medida na primeira pintura em
// que aparece (uma nota de 5 MB à esquerda não mede as linhas que ninguém
// viu), e a largura de todas só quando a justificação precisa dela.
struct Leiaute {
    std::vector<qsizetype> inicios; // de cada linha, e o fim do texto + 1
    std::vector<std::vector<Trecho>> trechos;
    std::vector<double> larguras; // negativa = linha ainda não medida
    double largura = -1;
    size_t linhas() const { return inicios.size() - 1; }
};

Leiaute disporTexto(const QString& texto)
{
    Leiaute l;
    qsizetype inicio = 0;
    for (;;) {
        l.inicios.push_back(inicio);
        const qsizetype fim = texto.indexOf(QLatin1Char('\n'), inicio);
        if (fim < 0)
            break;
        inicio = fim + 1;
    }
    l.inicios.push_back(texto.size() + 1);
    l.trechos.resize(l.linhas());
    l.larguras.assign(l.linhas(), -1.0);
    return l;
}

const std::vector<Trecho>& medirLinha(const QString& texto, Leiaute& l, size_t i)
{
    if (l.larguras[i] >= 0)
        return l.trechos[i];
    const QFontMetricsF fm(medidas().fonte);
    const qsizetype fim = l.inicios[i + 1] - 1;
    double x = 0;
    for (qsizetype k = l.inicios[i]; k < fim;) {
        qsizetype n = std::min(kTrechoTexto, fim - k);
        if (k + n < fim && texto.at(k + n - 1).isHighSurrogate())
            ++n; // o par substituto fica inteiro
        l.trechos[i].push_back({k, n, x});
        x += fm.horizontalAdvance(QString::fromRawData(texto.constData() + k, n));
        k += n;
    }
    l.larguras[i] = x;
    return l.trechos[i];
}

double larguraDoTexto(const QString& texto, Leiaute& l)
{
    if (l.largura < 0) {
        l.largura = 0;
        for (size_t i = 0; i < l.linhas(); ++i) {
            medirLinha(texto, l, i);
            l.largura = std::max(l.largura, l.larguras[i]);
        }
    }
    return l.largura;
}

// Disposto uma vez por texto. A chave é o ponteiro dos dados do QString: a
// entrada guarda uma cópia dele, e enquanto ela vive o buffer não é solto nem
// muda (quem altera o texto desanexa a própria cópia), então o mesmo ponteiro
// com o mesmo tamanho é o mesmo texto.
Leiaute& leiauteDe(const QString& texto)
{
    struct Entrada {
        QString texto;
        Leiaute leiaute;
    };
    static QHash<const QChar*, Entrada> cache;
    static qint64 caracteres = 0;
    constexpr qint64 kMaisCaracteres = 64 * 1024 * 1024;
    constexpr qsizetype kMaisEntradas = 1 << 20;
    const auto it = cache.find(texto.constData());
    if (it != cache.end() && it->texto.size() == texto.size())
        return it->leiaute;
    if (caracteres > kMaisCaracteres || cache.size() > kMaisEntradas) {
        cache.clear();
        caracteres = 0;
    }
    caracteres += texto.size();
    Entrada& e = cache[texto.constData()];
    e.texto = texto;
    e.leiaute = disporTexto(texto);
    return e.leiaute;
}

// Um texto ocupa no máximo isto em volta da âncora, em alturas: cada
// caractere alarga menos de duas alturas de maiúscula e cada linha desce 1,6.
// Corta o que está longe da tela sem dispor o texto.
double alcanceEmAlturas(const QString& texto) { return 2.0 * double(texto.size()) + 4.0; }

// Altura do texto = altura das maiúsculas, como nos programas de CAD.
// Justificação como no DXF: H 0 esquerda, 1 centro, 2 direita; V 0 linha de base,
// 1 embaixo, 2 meio, 3 em cima. Só as linhas e os trechos que caem na tela
// (o recorte do pintor, ou a janela dele) são desenhados.
void pintarTexto(QPainter& p, const QString& texto, QPointF ancora, double alturaPx, double rotacao, int alH,
                 int alV, const QColor& cor)
{
    if (alturaPx < kMenorTextoPx || texto.isEmpty())
        return;
    const QRectF tela = p.hasClipping() ? p.clipBoundingRect() : QRectF(p.viewport());
    const double alcance = alturaPx * alcanceEmAlturas(texto);
    if (!tela.adjusted(-alcance, -alcance, alcance, alcance).contains(ancora))
        return;
    const MedidasFonte& m = medidas();
    Leiaute& l = leiauteDe(texto);
    const double escala = alturaPx / m.capHeight;
    // Alinhado à esquerda, a largura do bloco não importa: nada de medir tudo.
    const bool precisaLargura = alH == 1 || alH == 2 || alH == 4;
    const double largura = precisaLargura ? larguraDoTexto(texto, l) : 0;
    const double entreLinhas = m.capHeight * 1.6;
    const double alturaBloco = m.capHeight + entreLinhas * static_cast<double>(l.linhas() - 1);
    double dx = 0;
    if (alH == 1 || alH == 4)
        dx = -largura / 2;
    else if (alH == 2)
        dx = -largura;
    double dy = 0; // linha de base da primeira linha
    if (alV == 1)
        dy = -(alturaBloco - m.capHeight) - m.descent;
    else if (alV == 2 || alH == 4)
        dy = m.capHeight - alturaBloco / 2;
    else if (alV == 3)
        dy = m.capHeight;
    else
        dy = -(alturaBloco - m.capHeight);
    p.save();
    p.translate(ancora);
    p.rotate(-rotacao);
    p.scale(escala, escala);
    const QRectF visivel = p.transform().inverted().mapRect(tela);
    // Linhas cuja faixa [base − ascent, base + descent] toca a área visível.
    const double primeira = std::floor((visivel.top() - m.descent - dy) / entreLinhas);
    const double ultima = std::ceil((visivel.bottom() + m.ascent - dy) / entreLinhas);
    const size_t de = size_t(std::clamp(primeira, 0.0, double(l.linhas())));
    const size_t ate = size_t(std::clamp(ultima + 1, 0.0, double(l.linhas())));
    p.setFont(m.fonte);
    p.setPen(cor);
    for (size_t i = de; i < ate; ++i) {
        const double base = dy + entreLinhas * static_cast<double>(i);
        const std::vector<Trecho>& trechos = medirLinha(texto, l, i);
        for (size_t k = 0; k < trechos.size(); ++k) {
            const Trecho& t = trechos[k];
            const double fimTrecho = k + 1 < trechos.size() ? trechos[k + 1].x : l.larguras[i];
            if (dx + fimTrecho < visivel.left() - m.ascent || dx + t.x > visivel.right() + m.ascent)
                continue;
            p.drawText(QPointF(dx + t.x, base), QString::fromRawData(texto.constData() + t.inicio, t.tamanho));
        }
    }
    p.restore();
}

QColor corDosPontos() { return QColor(0x80, 0xde, 0xea); }

void pintarPonto(QPainter& p, const ZundaPontoCotado& pt, const Enquadramento& e)
{
    const QPointF t = e.paraTela(pt.posicao);
    p.setPen(QPen(corDosPontos(), 1.2));
    p.drawLine(t + QPointF(-4, -4), t + QPointF(4, 4));
    p.drawLine(t + QPointF(-4, 4), t + QPointF(4, -4));
    QString rotulo = pt.nome;
    if (pt.cota != 0)
        rotulo += QStringLiteral(" (%1)").arg(pt.cota, 0, 'f', 2);
    pintarTexto(p, rotulo.trimmed(), t + QPointF(6, -6), 8, 0, 0, 0, corDosPontos());
}

void pintarPolilinha(QPainter& p, const ZundaPolilinhaCurva& pl, const QColor& cor, const Enquadramento& e)
{
    // Sem arcos, os vértices como sempre; com arcos, o traçado em cordas finas.
    const bool comArcos = temArcos(pl);
    QPolygonF poli = paraTela(comArcos ? PinturaDesenho::tracado(pl, flechaNaTela(e)) : pl.pontos, e);
    p.setPen(QPen(cor, 1.2));
    p.setBrush(Qt::NoBrush);
    if (pl.fechada)
        p.drawPolygon(poli);
    else
        p.drawPolyline(poli);
}

// Nível de detalhe: o que na tela é menor que isto (em pixels, o lado maior
// da caixa) não aparece; até kPontoPx vira um ponto; até kMiudoPx vai em traço de um pixel sem
// suavização (direto nos pixels quando a imagem deixa: na extensão de uma
// cidade são os lotes todos) e até kPequenoPx em traço suavizado de um pixel
// (a caneta cosmética fina, que o QPainter traça sem montar o contorno do
// traço), juntados por cor num só drawLines.
constexpr double kMenorPx = 1.0;
constexpr double kPontoPx = 2.0;
constexpr double kMiudoPx = 8.0;
constexpr double kPequenoPx = 48.0;
// Folga do corte pela tela: a espessura da caneta e a suavização.
constexpr double kFolgaCortePx = 3.0;
// Com mais pontos cotados que isto à vista, só as marcas: os nomes se
// amontoariam e custariam um texto cada.
constexpr int kMaisRotulosDePontos = 400;

// Caixa na tela dos vértices; com arcos, alargada pelo quanto um arco pode
// sair da corda: |bojo| × corda / 2 (a flecha; acima de meia volta, o raio
// que passa das pontas também fica abaixo disso).
QRectF caixaNaTela(const std::vector<QPointF>& pts, const std::vector<double>& bojos, const Enquadramento& e)
{
    if (pts.empty())
        return {};
    double x0 = pts.front().x(), x1 = x0, y0 = pts.front().y(), y1 = y0;
    for (QPointF q : pts) {
        x0 = std::min(x0, q.x());
        x1 = std::max(x1, q.x());
        y0 = std::min(y0, q.y());
        y1 = std::max(y1, q.y());
    }
    double folga = 0;
    for (size_t i = 0; i < bojos.size() && i < pts.size(); ++i)
        if (bojos[i] != 0 && std::isfinite(bojos[i])) {
            const QPointF corda = pts[(i + 1) % pts.size()] - pts[i];
            folga = std::max(folga, std::hypot(corda.x(), corda.y()) * std::fabs(bojos[i]) / 2);
        }
    const QPointF a = e.paraTela(QPointF(x0 - folga, y1 + folga));
    const QPointF b = e.paraTela(QPointF(x1 + folga, y0 - folga));
    return QRectF(a, b);
}

// Visibilidade e cor de cada camada, achadas pelo ponteiro dos dados do nome:
// as entidades lidas de um arquivo dividem o mesmo QString por camada, e a
// repintura da cidade não calcula o hash do nome a cada uma das centenas de
// milhares de entidades.
struct EstiloCamada {
    bool visivel = true;
    QColor cor;
};

class EstilosDasCamadas {
public:
    explicit EstilosDasCamadas(const DesenhoMemoria& desenho) : d(desenho) {}
    const EstiloCamada& operator()(const QString& camada)
    {
        const auto it = porDados.constFind(camada.constData());
        if (it != porDados.cend() && it->nome.size() == camada.size() && it->nome == camada)
            return it->estilo;
        // Nomes que não se dividem (uma cópia por entidade): sem guardar.
        Entrada& e = porDados.size() < kMaisNomes ? porDados[camada.constData()] : avulsa;
        e.nome = camada;
        e.estilo.visivel = d.camadaVisivel(camada);
        e.estilo.cor = PinturaDesenho::corDaEntidade(d, camada, QColor());
        return e.estilo;
    }

private:
    struct Entrada {
        QString nome;
        EstiloCamada estilo;
    };
    static constexpr qsizetype kMaisNomes = 4096;
    const DesenhoMemoria& d;
    QHash<const QChar*, Entrada> porDados;
    Entrada avulsa;
};

// Traços finos juntados por cor, em lotes de tamanho fixo: um drawLines por
// lote cheio, sem o vetor de milhões de linhas (que realocado custava mais
// que o próprio desenho). O que cabe num pixel vai como ponto. Sem
// suavização, numa imagem que deixa, cada traço vai direto nos pixels.
class TracosFinos {
public:
    TracosFinos(QPainter& p, bool suave)
        : pintor(p), suavizar(suave), direto(suave ? TracoPixel::Alvo() : TracoPixel::alvoDoPintor(p))
    {
    }
    ~TracosFinos() { esvaziar(); }

    void incluir(const std::vector<QPointF>& pts, bool fechada, const QColor& cor, const Enquadramento& e)
    {
        const QRgb rgba = cor.rgba();
        Lote* l = vaiDireto(cor) ? nullptr : &loteDaCor(rgba);
        auto traco = [&](QPointF a, QPointF b) {
            if (l)
                l->linhas.append(QLineF(a, b));
            else
                TracoPixel::linha(direto, a, b, rgba);
        };
        QPointF anterior = e.paraTela(pts.front());
        const QPointF primeiro = anterior;
        for (size_t i = 1; i < pts.size(); ++i) {
            const QPointF atual = e.paraTela(pts[i]);
            traco(anterior, atual);
            anterior = atual;
        }
        if (fechada && pts.size() > 2)
            traco(anterior, primeiro);
        if (l && l->linhas.size() >= kLote)
            pintar(*l);
    }
    void incluirLinha(QLineF naTela, const QColor& cor)
    {
        Lote& l = loteDaCor(cor.rgba());
        l.linhas.append(naTela);
        if (l.linhas.size() >= kLote)
            pintar(l);
    }
    void incluirPonto(QPointF naTela, const QColor& cor)
    {
        if (vaiDireto(cor)) {
            TracoPixel::ponto(direto, naTela, cor.rgba());
            return;
        }
        Lote& l = loteDaCor(cor.rgba());
        l.pontos.append(naTela);
        if (l.pontos.size() >= kLote)
            pintar(l);
    }
    void esvaziar()
    {
        for (Lote& l : lotes)
            pintar(l);
    }

private:
    static constexpr qsizetype kLote = 8192;
    struct Lote {
        QRgb cor = 0;
        QList<QLineF> linhas;
        QList<QPointF> pontos;
    };

    bool vaiDireto(const QColor& cor) const { return direto.valido() && TracoPixel::corDireta(cor.rgba()); }

    Lote& loteDaCor(QRgb cor)
    {
        for (Lote& l : lotes)
            if (l.cor == cor)
                return l;
        Lote& novo = lotes.emplace_back();
        novo.cor = cor;
        novo.linhas.reserve(kLote + 64);
        return novo;
    }

    void pintar(Lote& l)
    {
        if (l.linhas.isEmpty() && l.pontos.isEmpty())
            return;
        pintor.save();
        pintor.setRenderHint(QPainter::Antialiasing, suavizar);
        pintor.setPen(QPen(QColor::fromRgba(l.cor), 0));
        if (!l.linhas.isEmpty())
            pintor.drawLines(l.linhas);
        if (!l.pontos.isEmpty())
            pintor.drawPoints(l.pontos.constData(), int(l.pontos.size()));
        pintor.restore();
        l.linhas.resize(0);
        l.pontos.resize(0);
    }

    QPainter& pintor;
    bool suavizar;
    TracoPixel::Alvo direto;
    std::vector<Lote> lotes;
};

void pintarSelecao(QPainter& p, const DesenhoMemoria& d, const Enquadramento& e)
{
    QPen caneta(QColor(QLatin1String(PinturaDesenho::kCorSelecao)), 2.5, Qt::DashLine);
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    for (int i : d.selecionados)
        if (i >= 0 && i < d.quantidadePolilinhas())
            p.drawPolyline(paraTela(PinturaDesenho::tracado(d.polilinhas[static_cast<size_t>(i)], flechaNaTela(e)), e));
}

// Seta do começo ao fim da frente: é o sentido da numeração.
void pintarSeta(QPainter& p, QPointF de, QPointF ate)
{
    const QLineF linha(de, ate);
    if (linha.length() < 1)
        return;
    p.drawLine(linha);
    const double ang = std::atan2(de.y() - ate.y(), de.x() - ate.x());
    const double ponta = std::min(16.0, linha.length() / 3);
    QPolygonF cabeca;
    cabeca << ate << ate + QPointF(std::cos(ang + 0.4), std::sin(ang + 0.4)) * ponta
           << ate + QPointF(std::cos(ang - 0.4), std::sin(ang - 0.4)) * ponta;
    p.setBrush(p.pen().color());
    p.drawPolygon(cabeca);
}

double alturaDaTabela(const TabelaDesenho& t) { return t.alturaTexto > 0 ? t.alturaTexto : 1.0; }

// Largura do texto em alturas de maiúscula, pela fonte com que a tela o
// desenha; sem aplicação gráfica (exportação em lote), por uma média folgada.
double larguraEmAlturas(const QString& texto)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return double(texto.size()) * kLarguraCaractere;
    static const QFont fonte = fonteBase();
    const QFontMetricsF fm(fonte);
    return fm.horizontalAdvance(texto) / fm.capHeight();
}

// Largura de cada coluna pelo texto mais longo; o título pode alargar a
// tabela, e a sobra vai para a primeira coluna.
std::vector<double> largurasColunas(const TabelaDesenho& t)
{
    const double h = alturaDaTabela(t);
    std::vector<double> larguras(static_cast<size_t>(std::max<qsizetype>(1, t.cabecalho.size())), 2 * h);
    auto medir = [&](const QStringList& linha) {
        for (qsizetype i = 0; i < linha.size() && static_cast<size_t>(i) < larguras.size(); ++i)
            larguras[static_cast<size_t>(i)] =
                std::max(larguras[static_cast<size_t>(i)], (larguraEmAlturas(linha.at(i)) + 2) * h);
    };
    medir(t.cabecalho);
    for (const QStringList& l : t.linhas)
        medir(l);
    double soma = 0;
    for (double l : larguras)
        soma += l;
    larguras.front() += std::max(0.0, (larguraEmAlturas(t.titulo) + 2) * h - soma);
    return larguras;
}

// QRectF::united ignora retângulos de tamanho zero: a caixa é montada à mão.
struct Caixa {
    bool vazia = true;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void incluir(QPointF p)
    {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return;
        x0 = vazia ? p.x() : std::min(x0, p.x());
        y0 = vazia ? p.y() : std::min(y0, p.y());
        x1 = vazia ? p.x() : std::max(x1, p.x());
        y1 = vazia ? p.y() : std::max(y1, p.y());
        vazia = false;
    }
};

} // namespace

void Enquadramento::enquadrar(const QRectF& caixa)
{
    centro = caixa.center();
    const double w = std::max(caixa.width(), 1e-6);
    const double h = std::max(caixa.height(), 1e-6);
    // Margem em pixels: o rótulo de um ponto cotado sai à direita dele e, na
    // borda da gleba, ficaria cortado.
    const double uteisX = std::max(tela.width() - 2 * kMargemRotulosPx, tela.width() / 2);
    const double uteisY = std::max(tela.height() - kMargemRotulosPx, tela.height() / 2);
    escala = 0.96 * std::min(uteisX / w, uteisY / h);
    if (!std::isfinite(escala) || escala <= 0)
        escala = 1;
}

namespace PinturaDesenho {

QColor corDaEntidade(const DesenhoMemoria& d, const QString& camada, const QColor& cor)
{
    if (cor.isValid())
        return cor;
    const CamadaDesenho* c = d.camada(camada);
    return c && c->cor.isValid() ? c->cor : QColor(Qt::white);
}

QSizeF tamanhoTabela(const TabelaDesenho& t)
{
    double largura = 0;
    for (double l : largurasColunas(t))
        largura += l;
    const double linhas = 2 + static_cast<double>(t.linhas.size());
    return {largura, linhas * 2 * alturaDaTabela(t)};
}

std::vector<QPointF> emCordas(std::vector<QPointF> pontos, std::vector<double> bojos, bool fechada, double flecha)
{
    if (fechada && pontos.size() > 1 && pontos.front() != pontos.back())
        pontos.push_back(pontos.front());
    if (bojos.empty())
        return pontos;
    bojos.resize(pontos.size(), 0.0);
    return Loteamento::poligonal({pontos, bojos}, flecha);
}

std::vector<QPointF> tracado(const ZundaPolilinhaCurva& pl, double flecha)
{
    return emCordas(pl.pontos, pl.bojos, pl.fechada, flecha);
}

QRectF extensao(const DesenhoMemoria& d)
{
    Caixa caixa;
    // O arco pode sair da caixa dos vértices (a barriga de um meio círculo).
    for (const ZundaPolilinhaCurva& p : d.polilinhas) {
        if (!temArcos(p)) {
            for (QPointF v : p.pontos)
                caixa.incluir(v);
            continue;
        }
        for (QPointF v : tracado(p, Loteamento::kFlechaDesenho))
            caixa.incluir(v);
    }
    for (const ZundaHachura& h : d.hachuras)
        for (QPointF v : h.contorno)
            caixa.incluir(v);
    for (const ZundaTexto& t : d.listaTextos)
        caixa.incluir(t.posicao);
    for (const ZundaPontoCotado& p : d.pontos)
        caixa.incluir(p.posicao);
    for (const TabelaDesenho& t : d.tabelas) {
        if (!t.posicionada)
            continue;
        const QSizeF tam = tamanhoTabela(t);
        caixa.incluir(t.posicao);
        caixa.incluir(t.posicao + QPointF(tam.width(), -tam.height()));
    }
    if (caixa.vazia)
        return {};
    // Um ponto só ainda tem extensão: um quadrado de 10 unidades em volta.
    const QRectF r(QPointF(caixa.x0, caixa.y0), QPointF(caixa.x1, caixa.y1));
    return r.width() > 0 || r.height() > 0 ? r : r.adjusted(-5, -5, 5, 5);
}

GradeTabela gradeDaTabela(const TabelaDesenho& t, QPointF canto)
{
    const double h = alturaDaTabela(t);
    const QSizeF tam = tamanhoTabela(t);
    const std::vector<double> larguras = largurasColunas(t);
    const double linhaH = 2 * h;
    GradeTabela g;
    const QPointF cantos[4] = {canto, canto + QPointF(tam.width(), 0), canto + QPointF(tam.width(), -tam.height()),
                               canto + QPointF(0, -tam.height())};
    for (int i = 0; i < 4; ++i)
        g.linhas.emplace_back(cantos[i], cantos[(i + 1) % 4]);
    auto texto = [&](const QString& s, QPointF ancora, int alH) {
        ZundaTexto z;
        z.texto = s;
        z.posicao = canto + ancora;
        z.altura = h;
        z.alinhamentoH = alH;
        z.alinhamentoV = 2;
        g.textos.push_back(z);
    };
    texto(t.titulo, QPointF(tam.width() / 2, -linhaH / 2), 1);
    std::vector<QStringList> todas{t.cabecalho};
    todas.insert(todas.end(), t.linhas.begin(), t.linhas.end());
    for (size_t r = 0; r < todas.size(); ++r) {
        const double topo = -linhaH * static_cast<double>(r + 1);
        g.linhas.emplace_back(canto + QPointF(0, topo), canto + QPointF(tam.width(), topo));
        double x = 0;
        for (size_t c = 0; c < larguras.size(); ++c) {
            if (c > 0)
                g.linhas.emplace_back(canto + QPointF(x, topo), canto + QPointF(x, topo - linhaH));
            // Números à direita, nomes à esquerda, como no quadro impresso.
            const bool direita = c > 0 && r > 0;
            const qsizetype coluna = static_cast<qsizetype>(c);
            texto(coluna < todas[r].size() ? todas[r].at(coluna) : QString(),
                  QPointF(direita ? x + larguras[c] - h : x + h, topo - linhaH / 2), direita ? 2 : 0);
            x += larguras[c];
        }
    }
    return g;
}

void pintarTabela(QPainter& p, const TabelaDesenho& t, QPointF canto, const QColor& cor, const Enquadramento& e)
{
    const GradeTabela g = gradeDaTabela(t, canto);
    p.setPen(QPen(cor, 1));
    p.setBrush(Qt::NoBrush);
    for (const QLineF& l : g.linhas)
        p.drawLine(e.paraTela(l.p1()), e.paraTela(l.p2()));
    for (const ZundaTexto& z : g.textos)
        pintarTexto(p, z.texto, e.paraTela(z.posicao), z.altura * e.escala, 0, z.alinhamentoH, z.alinhamentoV, cor);
}

void pintarEstatico(QPainter& p, const DesenhoMemoria& d, const Enquadramento& e)
{
    const QRectF tela = (p.hasClipping() ? p.clipBoundingRect() : QRectF(p.viewport()))
                            .adjusted(-kFolgaCortePx, -kFolgaCortePx, kFolgaCortePx, kFolgaCortePx);
    auto aparece = [&tela](const QRectF& caixa) {
        return caixa.intersects(tela) && std::max(caixa.width(), caixa.height()) >= kMenorPx;
    };
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const ZundaHachura& h : d.hachuras) {
        if (!d.camadaVisivel(h.camada) || !aparece(caixaNaTela(h.contorno, {}, e)))
            continue;
        p.setBrush(corDaEntidade(d, h.camada, h.cor));
        p.setPen(Qt::NoPen);
        p.drawPolygon(paraTela(h.contorno, e));
    }
    {
        TracosFinos miudos(p, false);
        TracosFinos pequenos(p, true);
        EstilosDasCamadas estilos(d);
        for (const ZundaPolilinhaCurva& pl : d.polilinhas) {
            const QRectF caixa = caixaNaTela(pl.pontos, pl.bojos, e);
            if (!aparece(caixa))
                continue;
            const EstiloCamada& estilo = estilos(pl.camada);
            if (!estilo.visivel)
                continue;
            const double lado = std::max(caixa.width(), caixa.height());
            const QColor cor = pl.cor.isValid() ? pl.cor : estilo.cor;
            if (lado < kPontoPx)
                miudos.incluirPonto(caixa.center(), cor);
            else if (lado < kMiudoPx)
                miudos.incluir(pl.pontos, pl.fechada, cor, e);
            else if (lado < kPequenoPx)
                pequenos.incluir(temArcos(pl) ? PinturaDesenho::tracado(pl, flechaNaTela(e)) : pl.pontos, pl.fechada,
                                 cor, e);
            else
                pintarPolilinha(p, pl, cor, e);
        }
    }
    for (const ZundaTexto& t : d.listaTextos)
        if (t.altura * e.escala >= kMenorTextoPx && d.camadaVisivel(t.camada))
            pintarTexto(p, t.texto, e.paraTela(t.posicao), t.altura * e.escala, t.rotacao, t.alinhamentoH,
                        t.alinhamentoV, corDaEntidade(d, t.camada, t.cor));
    std::vector<const ZundaPontoCotado*> pontos;
    for (const ZundaPontoCotado& pt : d.pontos)
        if (tela.adjusted(-kMargemRotulosPx, -kMargemRotulosPx, 0, 0).contains(e.paraTela(pt.posicao)))
            pontos.push_back(&pt);
    if (pontos.size() <= size_t(kMaisRotulosDePontos)) {
        for (const ZundaPontoCotado* pt : pontos)
            pintarPonto(p, *pt, e);
        return;
    }
    // Muitos à vista: só as marcas, em traço fino juntado.
    TracosFinos marcas(p, true);
    const QColor cor = corDosPontos();
    for (const ZundaPontoCotado* pt : pontos) {
        const QPointF t = e.paraTela(pt->posicao);
        marcas.incluirLinha(QLineF(t + QPointF(-4, -4), t + QPointF(4, 4)), cor);
        marcas.incluirLinha(QLineF(t + QPointF(-4, 4), t + QPointF(4, -4)), cor);
    }
}

void pintarPorCima(QPainter& p, const DesenhoMemoria& d, const Enquadramento& e)
{
    p.setRenderHint(QPainter::Antialiasing);
    for (const TabelaDesenho& t : d.tabelas)
        if (t.posicionada)
            pintarTabela(p, t, t.posicao, QColor(Qt::white), e);
    pintarSelecao(p, d, e);
}

void pintarDesenho(QPainter& p, const DesenhoMemoria& d, const Enquadramento& e)
{
    pintarEstatico(p, d, e);
    pintarPorCima(p, d, e);
}

void pintarPrevia(QPainter& p, const PreviaDivisao& previa, const std::vector<std::vector<double>>& bojosDosLotes,
                  const Enquadramento& e)
{
    // Cada lote já em cordas; os rótulos e o preenchimento usam o mesmo traçado.
    std::vector<QPolygonF> lotes;
    for (size_t i = 0; i < previa.lotes.size(); ++i)
        lotes.push_back(paraTela(i < bojosDosLotes.size()
                                     ? emCordas(previa.lotes[i], bojosDosLotes[i], true, flechaNaTela(e))
                                     : previa.lotes[i],
                                 e));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor normal(QStringLiteral("#4dd0e1"));
    const QColor fora(QStringLiteral("#ff5252"));
    for (size_t i = 0; i < previa.lotes.size(); ++i) {
        const bool ruim = i < previa.foraDaRegra.size() && previa.foraDaRegra[i];
        QColor preenchimento = ruim ? fora : normal;
        preenchimento.setAlpha(ruim ? 90 : 40);
        p.setPen(QPen(ruim ? fora : normal, ruim ? 2 : 1.2, Qt::DashLine));
        p.setBrush(preenchimento);
        p.drawPolygon(lotes[i]);
    }
    for (qsizetype i = 0; i < previa.rotulos.size() && static_cast<size_t>(i) < previa.posicoes.size(); ++i) {
        const size_t k = static_cast<size_t>(i);
        const bool ruim = k < previa.foraDaRegra.size() && previa.foraDaRegra[k];
        // O rótulo cabe no lote: lotes estreitos na tela ganham letra menor.
        double alturaPx = kRotuloPreviaPx;
        if (k < previa.lotes.size()) {
            const QRectF caixa = lotes[k].boundingRect();
            alturaPx = std::min(alturaPx, 0.3 * std::min(caixa.width(), caixa.height()));
        }
        pintarTexto(p, previa.rotulos.at(i), e.paraTela(previa.posicoes[k]), alturaPx, 0, 1, 2,
                    ruim ? fora : QColor(Qt::white));
    }
    QPen azul(QColor(QStringLiteral("#2196f3")), 4);
    azul.setCapStyle(Qt::RoundCap);
    p.setPen(azul);
    pintarSeta(p, e.paraTela(previa.frenteInicio), e.paraTela(previa.frenteFim));
}

} // namespace PinturaDesenho
