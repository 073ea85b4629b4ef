#include "hospedeiro/vistadesenho.h"

#include "hospedeiro/escolha.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QPolygonF>
#include <QWheelEvent>

#include <cmath>

namespace {

// Em pixels: quanto o clique pode errar a linha, e o que conta como empate.
constexpr double kToleranciaPx = 8;
constexpr double kFolgaPx = 3;
// Arrasto menor que isto é clique, não janela.
constexpr int kArrastoMinimo = 4;

} // namespace

MarcaDesenho MarcaDesenho::de(const DesenhoMemoria& d)
{
    MarcaDesenho m;
    m.desenho = &d;
    m.revisao = d.revisao();
    m.camadas = d.listaCamadas.geracao();
    m.dados[0] = d.polilinhas.data();
    m.tamanhos[0] = d.polilinhas.size();
    m.dados[1] = d.listaTextos.data();
    m.tamanhos[1] = d.listaTextos.size();
    m.dados[2] = d.hachuras.data();
    m.tamanhos[2] = d.hachuras.size();
    m.dados[3] = d.pontos.data();
    m.tamanhos[3] = d.pontos.size();
    return m;
}

bool MarcaDesenho::operator==(const MarcaDesenho& o) const
{
    return desenho == o.desenho && revisao == o.revisao && camadas == o.camadas
        && std::equal(std::begin(dados), std::end(dados), std::begin(o.dados))
        && std::equal(std::begin(tamanhos), std::end(tamanhos), std::begin(o.tamanhos));
}

VistaDesenho::VistaDesenho(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("vistaDesenho"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 240);
    setAutoFillBackground(false);
}

void VistaDesenho::definirDesenho(DesenhoMemoria* d)
{
    desenho = d;
    estatico = QImage();
    zoomExtensao();
}

void VistaDesenho::zoomExtensao()
{
    enq.tela = size();
    const QRectF caixa = desenho ? PinturaDesenho::extensao(*desenho) : QRectF();
    if (caixa.isNull()) {
        enq.centro = QPointF();
        enq.escala = 1;
    } else {
        enq.enquadrar(caixa);
    }
    enquadrado = true;
    update();
}

TabelaDesenho* VistaDesenho::tabelaPendente() const
{
    if (!desenho)
        return nullptr;
    for (TabelaDesenho& t : desenho->tabelas)
        if (!t.posicionada)
            return &t;
    return nullptr;
}

void VistaDesenho::clicarNoDesenho(QPointF ponto, bool somarSelecao)
{
    if (!desenho)
        return;
    if (desenho->escolhendo()) {
        escolherNoClique(ponto);
    } else if (TabelaDesenho* t = tabelaPendente()) {
        t->posicao = ponto;
        t->posicionada = true;
        emit mensagem(QStringLiteral("Tabela \"%1\" posicionada.").arg(t->titulo));
    } else {
        selecionarNoClique(ponto, somarSelecao);
    }
    update();
}

void VistaDesenho::escolherNoClique(QPointF ponto)
{
    const double folga = kFolgaPx / enq.escala;
    int i = EscolhaDesenho::polilinhaNoClique(*desenho, ponto, -1, folga, true);
    // Sem polígono fechado, entrega a linha mais próxima: a ferramenta diz o que houve.
    if (i < 0)
        i = EscolhaDesenho::polilinhaNoClique(*desenho, ponto, -1, folga, false);
    if (i < 0) {
        caixaDaEscolha = QRectF();
        desenho->cancelarEscolha();
        return;
    }
    const ZundaPolilinhaCurva& escolhida = desenho->polilinhas[std::size_t(i)];
    const std::vector<QPointF> contorno = PinturaDesenho::tracado(escolhida, 1.0 / enq.escala);
    caixaDaEscolha = contorno.empty() ? QRectF() : QPolygonF(QList<QPointF>(contorno.begin(), contorno.end())).boundingRect();
    desenho->escolher(desenho->polilinha(i), ponto, desenho->bojosDaPolilinha(i));
}

QRect VistaDesenho::areaDaEscolha() const
{
    if (caixaDaEscolha.isNull())
        return QRect();
    return QRectF(enq.paraTela(caixaDaEscolha.topLeft()), enq.paraTela(caixaDaEscolha.bottomRight()))
        .normalized()
        .toAlignedRect();
}

void VistaDesenho::selecionarNoClique(QPointF ponto, bool somar)
{
    int i = EscolhaDesenho::polilinhaNoClique(*desenho, ponto, kToleranciaPx / enq.escala, kFolgaPx / enq.escala, false);
    // Longe de toda linha, o clique por dentro de um lote seleciona o lote.
    if (i < 0)
        i = EscolhaDesenho::poligonoQueContem(*desenho, ponto);
    std::vector<int>& sel = desenho->selecionados;
    if (!somar)
        sel.clear();
    if (i < 0)
        return;
    const auto it = std::find(sel.begin(), sel.end(), i);
    if (it == sel.end())
        sel.push_back(i);
    else if (somar)
        sel.erase(it);
    emit mensagem(QStringLiteral("%1 polilinha(s) selecionada(s).").arg(sel.size()));
}

void VistaDesenho::cancelar()
{
    if (!desenho)
        return;
    if (desenho->escolhendo()) {
        desenho->cancelarEscolha();
    } else if (tabelaPendente()) {
        auto& tabs = desenho->tabelas;
        tabs.erase(std::remove_if(tabs.begin(), tabs.end(), [](const TabelaDesenho& t) { return !t.posicionada; }),
                   tabs.end());
        emit mensagem(QStringLiteral("Tabela cancelada."));
    } else {
        desenho->selecionados.clear();
    }
    update();
}

void VistaDesenho::posicionarTabelasPendentes()
{
    if (!desenho)
        return;
    const QRectF caixa = PinturaDesenho::extensao(*desenho);
    double x = caixa.right();
    for (TabelaDesenho& t : desenho->tabelas) {
        if (t.posicionada)
            continue;
        x += 4 * std::max(t.alturaTexto, 0.5);
        t.posicao = QPointF(x, caixa.bottom());
        t.posicionada = true;
        x += PinturaDesenho::tamanhoTabela(t).width();
    }
    update();
}

// Mesma escala e tela, centro andado um número inteiro de pixels: a imagem
// anterior vai deslocada e só as faixas que entraram na vista são pintadas.
bool VistaDesenho::deslocarEstatico(QImage& nova)
{
    if (enqEstatico.escala != enq.escala || enqEstatico.tela != enq.tela || nova.size() != estatico.size())
        return false;
    const double dpr = nova.devicePixelRatio();
    const QPointF anda = (enq.paraTela(enqEstatico.centro) - enqEstatico.paraTela(enqEstatico.centro)) * dpr;
    const QPoint inteiro = anda.toPoint();
    if (std::fabs(anda.x() - inteiro.x()) > 1e-3 || std::fabs(anda.y() - inteiro.y()) > 1e-3
        || std::abs(inteiro.x()) >= nova.width() || std::abs(inteiro.y()) >= nova.height())
        return false;
    QPainter p(&nova);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(inteiro) / dpr, estatico);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRect todo(QPoint(0, 0), size());
    const QRegion faixas = QRegion(todo) - QRegion(todo.translated((QPointF(inteiro) / dpr).toPoint()));
    for (const QRect& r : faixas) {
        p.save();
        p.setClipRect(r);
        p.fillRect(r, QColor(QLatin1String(PinturaDesenho::kFundo)));
        PinturaDesenho::pintarEstatico(p, *desenho, enq);
        p.restore();
    }
    return true;
}

void VistaDesenho::atualizarEstatico()
{
    const MarcaDesenho marca = MarcaDesenho::de(*desenho);
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    const bool mesmoConteudo = marca == marcaEstatico && estatico.size() == pixels && estatico.devicePixelRatio() == dpr;
    if (mesmoConteudo && enqEstatico.centro == enq.centro && enqEstatico.escala == enq.escala
        && enqEstatico.tela == enq.tela)
        return;
    QImage nova(pixels, QImage::Format_ARGB32_Premultiplied);
    nova.setDevicePixelRatio(dpr);
    if (mesmoConteudo && deslocarEstatico(nova)) {
        ++porFaixas;
    } else {
        nova.fill(QColor(QLatin1String(PinturaDesenho::kFundo)));
        QPainter p(&nova);
        PinturaDesenho::pintarEstatico(p, *desenho, enq);
        ++inteiras;
    }
    estatico = std::move(nova);
    marcaEstatico = marca;
    enqEstatico = enq;
}

void VistaDesenho::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!desenho) {
        p.fillRect(rect(), QColor(QLatin1String(PinturaDesenho::kFundo)));
        return;
    }
    if (!enquadrado)
        zoomExtensao();
    enq.tela = size();
    atualizarEstatico();
    p.drawImage(QPointF(0, 0), estatico);
    PinturaDesenho::pintarPorCima(p, *desenho, enq);
    if (desenho->previa)
        PinturaDesenho::pintarPrevia(p, *desenho->previa, desenho->bojosDaPrevia, enq);
    if (const TabelaDesenho* t = tabelaPendente())
        PinturaDesenho::pintarTabela(p, *t, enq.paraMundo(cursor), QColor(QStringLiteral("#90caf9")), enq);
    if (emCaixa) {
        p.setPen(QPen(QColor(QLatin1String(PinturaDesenho::kCorSelecao)), 1, Qt::DashLine));
        p.setBrush(QColor(255, 235, 59, 30));
        p.drawRect(QRect(inicioCaixa, fimCaixa).normalized());
    }
}

void VistaDesenho::resizeEvent(QResizeEvent*)
{
    // Mantém o centro; a escala não muda com o tamanho da janela.
    enq.tela = size();
    if (!enquadrado && desenho)
        zoomExtensao();
}

void VistaDesenho::ampliar(QPointF naTela, double passos)
{
    // O ponto sob o cursor fica no lugar.
    const QPointF antes = enq.paraMundo(naTela);
    enq.escala *= std::pow(1.25, passos);
    const QPointF depois = enq.paraMundo(naTela);
    enq.centro += antes - depois;
    update();
}

void VistaDesenho::deslocar(QPoint delta)
{
    enq.centro -= QPointF(delta.x() / enq.escala, -delta.y() / enq.escala);
    update();
}

void VistaDesenho::wheelEvent(QWheelEvent* evento)
{
    const double passos = evento->angleDelta().y() / 120.0;
    if (passos != 0)
        ampliar(evento->position(), passos);
}

void VistaDesenho::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::MiddleButton) {
        arrastando = true;
        ultimoArrasto = evento->pos();
        setCursor(Qt::ClosedHandCursor);
    } else if (evento->button() == Qt::LeftButton) {
        inicioCaixa = fimCaixa = evento->pos();
        emCaixa = false;
    } else if (evento->button() == Qt::RightButton) {
        cancelar();
    }
}

void VistaDesenho::mouseMoveEvent(QMouseEvent* evento)
{
    cursor = evento->pos();
    emit cursorMovido(enq.paraMundo(evento->position()));
    if (arrastando) {
        const QPoint delta = evento->pos() - ultimoArrasto;
        ultimoArrasto = evento->pos();
        deslocar(delta);
    } else if ((evento->buttons() & Qt::LeftButton) && desenho && !desenho->escolhendo() && !tabelaPendente()) {
        fimCaixa = evento->pos();
        emCaixa = (fimCaixa - inicioCaixa).manhattanLength() >= kArrastoMinimo;
    }
    update();
}

void VistaDesenho::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::MiddleButton) {
        arrastando = false;
        unsetCursor();
        return;
    }
    if (evento->button() != Qt::LeftButton || !desenho)
        return;
    const bool somar = evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (emCaixa) {
        emCaixa = false;
        const QRectF caixa(enq.paraMundo(inicioCaixa), enq.paraMundo(fimCaixa));
        std::vector<int>& sel = desenho->selecionados;
        if (!somar)
            sel.clear();
        for (int i : EscolhaDesenho::polilinhasNaCaixa(*desenho, caixa.normalized()))
            if (std::find(sel.begin(), sel.end(), i) == sel.end())
                sel.push_back(i);
        emit mensagem(QStringLiteral("%1 polilinha(s) selecionada(s).").arg(sel.size()));
        update();
        return;
    }
    clicarNoDesenho(enq.paraMundo(evento->position()), somar);
}
