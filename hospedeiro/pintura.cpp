#include "hospedeiro/pintura.h"

#include "loteamento/geometria.h"

#include <QFontMetricsF>
#include <QGuiApplication>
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

// Altura do texto = altura das maiúsculas, como nos programas de CAD.
// Justificação como no DXF: H 0 esquerda, 1 centro, 2 direita; V 0 linha de base,
// 1 embaixo, 2 meio, 3 em cima.
void pintarTexto(QPainter& p, const QString& texto, QPointF ancora, double alturaPx, double rotacao, int alH,
                 int alV, const QColor& cor)
{
    if (alturaPx < kMenorTextoPx || texto.isEmpty())
        return;
    static const QFont fonte = fonteBase();
    const QFontMetricsF fm(fonte);
    const double escala = alturaPx / fm.capHeight();
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    double largura = 0;
    for (const QString& l : linhas)
        largura = std::max(largura, fm.horizontalAdvance(l));
    const double entreLinhas = fm.capHeight() * 1.6;
    const double alturaBloco = fm.capHeight() + entreLinhas * static_cast<double>(linhas.size() - 1);
    double dx = 0;
    if (alH == 1 || alH == 4)
        dx = -largura / 2;
    else if (alH == 2)
        dx = -largura;
    double dy = 0; // linha de base da primeira linha
    if (alV == 1)
        dy = -(alturaBloco - fm.capHeight()) - fm.descent();
    else if (alV == 2 || alH == 4)
        dy = fm.capHeight() - alturaBloco / 2;
    else if (alV == 3)
        dy = fm.capHeight();
    else
        dy = -(alturaBloco - fm.capHeight());
    p.save();
    p.translate(ancora);
    p.rotate(-rotacao);
    p.scale(escala, escala);
    p.setFont(fonte);
    p.setPen(cor);
    for (qsizetype i = 0; i < linhas.size(); ++i)
        p.drawText(QPointF(dx, dy + entreLinhas * static_cast<double>(i)), linhas.at(i));
    p.restore();
}

void pintarPonto(QPainter& p, const ZundaPontoCotado& pt, const Enquadramento& e)
{
    const QPointF t = e.paraTela(pt.posicao);
    p.setPen(QPen(QColor(0x80, 0xde, 0xea), 1.2));
    p.drawLine(t + QPointF(-4, -4), t + QPointF(4, 4));
    p.drawLine(t + QPointF(-4, 4), t + QPointF(4, -4));
    QString rotulo = pt.nome;
    if (pt.cota != 0)
        rotulo += QStringLiteral(" (%1)").arg(pt.cota, 0, 'f', 2);
    pintarTexto(p, rotulo.trimmed(), t + QPointF(6, -6), 8, 0, 0, 0, QColor(0x80, 0xde, 0xea));
}

void pintarPolilinha(QPainter& p, const ZundaPolilinhaCurva& pl, const QColor& cor, const Enquadramento& e)
{
    // Sem arcos, os vértices como sempre; com arcos, o traçado em cordas finas.
    const bool comArcos = Loteamento::temArcos({pl.pontos, pl.bojos});
    QPolygonF poli = paraTela(comArcos ? PinturaDesenho::tracado(pl, flechaNaTela(e)) : pl.pontos, e);
    p.setPen(QPen(cor, 1.2));
    p.setBrush(Qt::NoBrush);
    if (pl.fechada)
        p.drawPolygon(poli);
    else
        p.drawPolyline(poli);
}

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

QPointF Enquadramento::paraTela(QPointF p) const
{
    return {tela.width() / 2 + (p.x() - centro.x()) * escala, tela.height() / 2 - (p.y() - centro.y()) * escala};
}

QPointF Enquadramento::paraMundo(QPointF t) const
{
    return {centro.x() + (t.x() - tela.width() / 2) / escala, centro.y() - (t.y() - tela.height() / 2) / escala};
}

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
    for (const ZundaPolilinhaCurva& p : d.polilinhas)
        for (QPointF v : tracado(p, Loteamento::kFlechaDesenho))
            caixa.incluir(v);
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

void pintarDesenho(QPainter& p, const DesenhoMemoria& d, const Enquadramento& e)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const ZundaHachura& h : d.hachuras) {
        if (!d.camadaVisivel(h.camada))
            continue;
        p.setBrush(corDaEntidade(d, h.camada, h.cor));
        p.setPen(Qt::NoPen);
        p.drawPolygon(paraTela(h.contorno, e));
    }
    for (const ZundaPolilinhaCurva& pl : d.polilinhas)
        if (d.camadaVisivel(pl.camada))
            pintarPolilinha(p, pl, corDaEntidade(d, pl.camada, pl.cor), e);
    for (const ZundaTexto& t : d.listaTextos)
        if (d.camadaVisivel(t.camada))
            pintarTexto(p, t.texto, e.paraTela(t.posicao), t.altura * e.escala, t.rotacao, t.alinhamentoH,
                        t.alinhamentoV, corDaEntidade(d, t.camada, t.cor));
    for (const ZundaPontoCotado& pt : d.pontos)
        pintarPonto(p, pt, e);
    for (const TabelaDesenho& t : d.tabelas)
        if (t.posicionada)
            pintarTabela(p, t, t.posicao, QColor(Qt::white), e);
    pintarSelecao(p, d, e);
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
