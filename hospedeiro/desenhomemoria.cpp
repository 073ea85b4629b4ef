#include "hospedeiro/desenhomemoria.h"

#include "loteamento/geometria.h"

#include <QSet>

#include <algorithm>
#include <limits>

void DesenhoMemoria::adicionarPoligono(const std::vector<QPointF>& pts, const QString& camada,
                                       const std::vector<double>& bojos)
{
    garantirCamada(camada);
    ZundaPolilinhaCurva pl;
    pl.pontos = pts;
    pl.camada = camada;
    pl.bojos = bojos;
    polilinhas.push_back(pl);
}

void DesenhoMemoria::adicionarTexto(const QString& texto, QPointF posicao, const QString& camada)
{
    if (!camada.isEmpty())
        garantirCamada(camada);
    ZundaTexto t;
    t.texto = texto;
    t.posicao = posicao;
    t.camada = camada;
    listaTextos.push_back(t);
}

const CamadaDesenho* ListaCamadas::procurar(const QString& nome) const
{
    if (sujo) {
        indice.clear();
        indice.reserve(static_cast<qsizetype>(itens.size()));
        // De trás para a frente: com nomes repetidos fica a primeira.
        for (size_t i = itens.size(); i-- > 0;)
            indice.insert(itens[i].nome, i);
        sujo = false;
    }
    const auto it = indice.constFind(nome);
    return it == indice.cend() ? nullptr : &itens[it.value()];
}

void ListaCamadas::push_back(CamadaDesenho c)
{
    if (!sujo && !indice.contains(c.nome))
        indice.insert(c.nome, itens.size());
    itens.push_back(std::move(c));
    ++mudancas;
}

const CamadaDesenho* DesenhoMemoria::camada(const QString& nome) const { return listaCamadas.procurar(nome); }

bool DesenhoMemoria::clicar(QPointF clique)
{
    if (!escolhendo())
        return false;
    // A mais próxima do clique pelo contorno: é assim que se clica na frente.
    int melhor = -1;
    double melhorDist = std::numeric_limits<double>::max();
    for (int i = 0; i < quantidadePolilinhas(); ++i) {
        const double d = Loteamento::distanciaAPolilinha(Loteamento::Contorno{polilinha(i), bojosDaPolilinha(i)}, clique);
        if (d < melhorDist) {
            melhorDist = d;
            melhor = i;
        }
    }
    if (melhor < 0)
        return cancelarEscolha();
    return escolher(polilinha(melhor), clique, bojosDaPolilinha(melhor));
}

bool DesenhoMemoria::escolher(const std::vector<QPointF>& vertices, QPointF clique, const std::vector<double>& bojos)
{
    if (!escolhendo())
        return false;
    auto callback = std::move(aoEscolher);
    auto callbackCurvo = std::move(aoEscolherCurvo);
    aoEscolher = nullptr;
    aoEscolherCurvo = nullptr;
    aoCancelar = nullptr;
    avisarMudanca();
    if (callbackCurvo)
        callbackCurvo(vertices, bojos, clique);
    else
        callback(vertices, clique);
    return true;
}

bool DesenhoMemoria::cancelarEscolha()
{
    if (!aoCancelar)
        return false;
    auto callback = std::move(aoCancelar);
    aoEscolher = nullptr;
    aoEscolherCurvo = nullptr;
    aoCancelar = nullptr;
    avisarMudanca();
    callback();
    return true;
}

std::vector<ZundaPontoCotado> DesenhoMemoria::pontosCotados() const { return pontos; }

int DesenhoMemoria::quantidadePolilinhas() const { return static_cast<int>(polilinhas.size()); }

std::vector<QPointF> DesenhoMemoria::polilinha(int i) const
{
    if (i < 0 || i >= quantidadePolilinhas())
        return {};
    const ZundaPolilinha& pl = polilinhas[static_cast<size_t>(i)];
    std::vector<QPointF> pts = pl.pontos;
    // Fechada: o primeiro vértice volta no fim, como o hospedeiro entrega.
    if (pl.fechada && pts.size() > 1 && pts.front() != pts.back())
        pts.push_back(pts.front());
    return pts;
}

std::vector<double> DesenhoMemoria::bojosDaPolilinha(int i) const
{
    if (i < 0 || i >= quantidadePolilinhas())
        return {};
    const ZundaPolilinhaCurva& pl = polilinhas[static_cast<size_t>(i)];
    bool algum = false;
    for (double b : pl.bojos)
        algum = algum || b != 0;
    if (!algum)
        return {};
    // Paralelo a polilinha(i): o vértice repetido no fim ganha um bojo que não conta.
    std::vector<double> bojos = pl.bojos;
    bojos.resize(polilinha(i).size(), 0.0);
    // O do último vértice não descreve trecho nenhum (aberta ou fechada).
    if (!bojos.empty())
        bojos.back() = 0.0;
    return bojos;
}

QString DesenhoMemoria::camadaDaPolilinha(int i) const
{
    if (i < 0 || i >= quantidadePolilinhas())
        return {};
    return polilinhas[static_cast<size_t>(i)].camada;
}

QStringList DesenhoMemoria::camadas() const
{
    QStringList nomes;
    for (const CamadaDesenho& c : listaCamadas)
        nomes << c.nome;
    return nomes;
}

bool DesenhoMemoria::camadaVisivel(const QString& nome) const
{
    const CamadaDesenho* c = camada(nome);
    return c ? c->visivel : true;
}

QJsonObject DesenhoMemoria::lerDadosModulo(const QString& chave) const { return dadosModulo.value(chave); }

namespace {

// Caminho da única folha que difere entre os dois objetos (um membro que
// falta conta como objeto vazio); vazio quando muda mais de uma coisa.
QString folhaAlterada(QString caminho, QJsonObject antes, QJsonObject depois)
{
    for (;;) {
        QString diferente;
        QSet<QString> chaves;
        for (const QJsonObject* o : {&antes, &depois})
            for (auto it = o->begin(); it != o->end(); ++it)
                chaves.insert(it.key());
        for (const QString& k : std::as_const(chaves)) {
            if (antes.value(k) == depois.value(k))
                continue;
            if (!diferente.isEmpty())
                return QString();
            diferente = k;
        }
        if (diferente.isEmpty())
            return QString();
        caminho += QLatin1Char('/') + diferente;
        const QJsonValue a = antes.value(diferente);
        const QJsonValue d = depois.value(diferente);
        const bool objetoOuNada = (a.isObject() || a.isUndefined()) && (d.isObject() || d.isUndefined());
        if (!objetoOuNada)
            return caminho;
        antes = a.toObject();
        depois = d.toObject();
    }
}

} // namespace

void DesenhoMemoria::gravarDadosModulo(const QString& chave, const QJsonObject& dados)
{
    const auto atual = dadosModulo.constFind(chave);
    if (atual != dadosModulo.constEnd() && *atual == dados)
        return;
    antesDeAlterar(folhaAlterada(chave, dadosModulo.value(chave), dados));
    dadosModulo[chave] = dados;
    avisarMudanca();
}

void DesenhoMemoria::limparCamada(const QString& nome)
{
    antesDeAlterar();
    auto naCamada = [&nome](const auto& e) { return e.camada == nome; };
    polilinhas.erase(std::remove_if(polilinhas.begin(), polilinhas.end(), naCamada), polilinhas.end());
    listaTextos.erase(std::remove_if(listaTextos.begin(), listaTextos.end(), naCamada), listaTextos.end());
    hachuras.erase(std::remove_if(hachuras.begin(), hachuras.end(), naCamada), hachuras.end());
    avisarMudanca();
}

void DesenhoMemoria::criarCamada(const QString& nome, const QColor& cor)
{
    if (camada(nome))
        return;
    antesDeAlterar();
    listaCamadas.push_back({nome, cor, true});
    avisarMudanca();
}

void DesenhoMemoria::adicionarPolilinhas(const std::vector<ZundaPolilinha>& novas)
{
    antesDeAlterar();
    for (const ZundaPolilinha& p : novas) {
        garantirCamada(p.camada);
        polilinhas.push_back(p);
    }
    avisarMudanca();
}

void DesenhoMemoria::adicionarPolilinhasCurvas(const std::vector<ZundaPolilinhaCurva>& novas)
{
    antesDeAlterar();
    for (const ZundaPolilinhaCurva& p : novas) {
        garantirCamada(p.camada);
        polilinhas.push_back(p);
    }
    avisarMudanca();
}

void DesenhoMemoria::adicionarTextos(const std::vector<ZundaTexto>& novos)
{
    antesDeAlterar();
    for (const ZundaTexto& t : novos) {
        garantirCamada(t.camada);
        listaTextos.push_back(t);
    }
    avisarMudanca();
}

void DesenhoMemoria::adicionarHachuras(const std::vector<ZundaHachura>& novas)
{
    antesDeAlterar();
    for (const ZundaHachura& h : novas) {
        garantirCamada(h.camada);
        hachuras.push_back(h);
    }
    avisarMudanca();
}

void DesenhoMemoria::inserirTabela(const QString& titulo, const QStringList& cabecalho,
                                   const std::vector<QStringList>& linhas, double alturaTexto)
{
    antesDeAlterar();
    // A mesma tabela rodada de novo é atualizada onde está, não duplicada.
    auto mesma = std::find_if(tabelas.begin(), tabelas.end(), [&titulo](const TabelaDesenho& t) { return t.titulo == titulo; });
    TabelaDesenho& t = mesma != tabelas.end() ? *mesma : tabelas.emplace_back();
    t.titulo = titulo;
    t.cabecalho = cabecalho;
    t.linhas = linhas;
    t.alturaTexto = alturaTexto;
    avisarMudanca();
}

std::vector<ZundaTexto> DesenhoMemoria::textos() const { return listaTextos; }

std::vector<int> DesenhoMemoria::selecao() const { return selecionados; }

QStringList DesenhoMemoria::titulosDeTabelas() const
{
    QStringList titulos;
    for (const TabelaDesenho& t : tabelas)
        titulos << t.titulo;
    return titulos;
}

void DesenhoMemoria::mostrarPrevia(const PreviaDivisao& p)
{
    mostrarPreviaCurva(p, {});
}

void DesenhoMemoria::mostrarPreviaCurva(const PreviaDivisao& p, const std::vector<std::vector<double>>& bojosDosLotes)
{
    previa = p;
    bojosDaPrevia = bojosDosLotes;
    ++previasMostradas;
    avisarMudanca();
}

void DesenhoMemoria::limparPrevia()
{
    previa.reset();
    bojosDaPrevia.clear();
    ++previasLimpas;
    avisarMudanca();
}

void DesenhoMemoria::escolherPoligono(std::function<void(std::vector<QPointF>, QPointF)> escolhido,
                                      std::function<void()> cancelado)
{
    aoEscolher = std::move(escolhido);
    aoEscolherCurvo = nullptr;
    aoCancelar = std::move(cancelado);
    avisarMudanca();
}

void DesenhoMemoria::escolherPoligonoCurvo(
    std::function<void(std::vector<QPointF>, std::vector<double>, QPointF)> escolhido, std::function<void()> cancelado)
{
    aoEscolher = nullptr;
    aoEscolherCurvo = std::move(escolhido);
    aoCancelar = std::move(cancelado);
    avisarMudanca();
}

void DesenhoMemoria::garantirCamada(const QString& nome)
{
    if (!nome.isEmpty() && !camada(nome))
        listaCamadas.push_back({nome, QColor(Qt::white), true});
}

ConteudoDesenho DesenhoMemoria::conteudo() const
{
    return {listaCamadas, polilinhas, listaTextos, pontos, hachuras, tabelas, dadosModulo, revisaoAtual};
}

void DesenhoMemoria::restaurar(ConteudoDesenho&& c)
{
    listaCamadas = std::move(c.listaCamadas);
    polilinhas = std::move(c.polilinhas);
    listaTextos = std::move(c.listaTextos);
    pontos = std::move(c.pontos);
    hachuras = std::move(c.hachuras);
    tabelas = std::move(c.tabelas);
    dadosModulo = std::move(c.dadosModulo);
    revisaoAtual = c.revisao;
    // Índices de polilinhas mudaram: a seleção antiga não vale mais.
    selecionados.clear();
    loteAberto = false;
    ultimoCampo.clear();
    avisarMudanca();
}

bool DesenhoMemoria::desfazer()
{
    if (historico.empty())
        return false;
    refeitos.push_back(conteudo());
    ConteudoDesenho anterior = std::move(historico.back());
    historico.pop_back();
    restaurar(std::move(anterior));
    return true;
}

bool DesenhoMemoria::refazer()
{
    if (refeitos.empty())
        return false;
    historico.push_back(conteudo());
    ConteudoDesenho seguinte = std::move(refeitos.back());
    refeitos.pop_back();
    restaurar(std::move(seguinte));
    return true;
}

void DesenhoMemoria::antesDeAlterar(const QString& campo)
{
    const bool mesmoCampo = !campo.isEmpty() && campo == ultimoCampo && !historico.empty();
    const quint64 anterior = revisaoAtual;
    revisaoAtual = ++ultimaRevisao;
    ultimoCampo = campo;
    if (!registrarDesfazer)
        return;
    refeitos.clear();
    if (loteAberto || mesmoCampo)
        return;
    ConteudoDesenho antes = conteudo();
    antes.revisao = anterior;
    historico.push_back(std::move(antes));
    loteAberto = true;
}

void DesenhoMemoria::avisarMudanca()
{
    if (aoMudar)
        aoMudar();
}
