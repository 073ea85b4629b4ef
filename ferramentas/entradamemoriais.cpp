// O que os Memoriais dos Lotes (e as Plantas dos Lotes, sobre os mesmos
// memoriais) leem do desenho: os lotes da camada escolhida com o rótulo de
// cada um, as áreas vizinhas com o nome escrito dentro, os nomes de rua e as
// quadras desenhadas. Uma leitura só, para as duas ferramentas acharem os
// mesmos lotes e os mesmos confrontantes.
#include "ferramentas/entradamemoriais.h"

#include "ferramentas/comum.h"
#include "loteamento/loteamento.h"
#include "memorial/lotememorial.h"
#include "module/projeto.h"

#include <QHash>

#include <algorithm>

namespace {

using Entradas = MorvaneFerramentas::EntradasDosMemoriais;

// Polígono fechado fora da camada dos lotes, com a categoria da sua camada.
struct AreaCandidata {
    Loteamento::Contorno contorno;
    Loteamento::Categoria categoria = Loteamento::Nenhuma;
};

// Um polígono sem categoria que tem lote dentro é moldura, quadra ou gleba
// desenhada noutra camada, não vizinho de ninguém.
bool temLoteDentro(const Loteamento::Contorno& area, const Loteamento::Grade& centros,
                   const std::vector<QPointF>& centroides)
{
    std::vector<int> perto;
    Loteamento::candidatosNaCaixa(centros, Loteamento::caixaDeBusca(area), perto);
    for (int i : perto)
        if (Loteamento::contem(area, centroides[std::size_t(i)]))
            return true;
    return false;
}

// As áreas vizinhas, cada uma com o nome escrito dentro dela; o texto que
// nomeia uma área não nomeia rua.
void lerAreas(Entradas& e, std::vector<AreaCandidata>& candidatas,
              const std::vector<MorvaneFerramentas::RotuloDeLote>& nomes)
{
    std::vector<Loteamento::Contorno> contornos;
    for (const AreaCandidata& a : candidatas)
        contornos.push_back(a.contorno);
    const QStringList nomesDentro = MorvaneFerramentas::nomesDasAreas(contornos, nomes);
    std::vector<QPointF> centroides;
    std::vector<Loteamento::Caixa> caixas;
    for (const LoteMemorial::LoteEntrada& l : e.lotes) {
        centroides.push_back(Loteamento::centroide(l.pontos));
        caixas.push_back(Loteamento::caixaDoPonto(centroides.back()));
    }
    const Loteamento::Grade centros = Loteamento::montarGrade(std::move(caixas));
    QStringList usados;
    for (std::size_t i = 0; i < candidatas.size(); ++i) {
        AreaCandidata& c = candidatas[i];
        const bool semCategoria = c.categoria == Loteamento::Nenhuma || c.categoria == Loteamento::Outras;
        if (semCategoria && temLoteDentro(c.contorno, centros, centroides))
            continue;
        LoteMemorial::AreaVizinha area;
        if (!MorvaneFerramentas::areaDaCategoria(c.categoria, nomesDentro[qsizetype(i)], area))
            continue;
        if (!area.viaria && area.nome == nomesDentro[qsizetype(i)])
            usados << area.nome;
        area.pontos = std::move(c.contorno.pontos);
        area.bojos = std::move(c.contorno.bojos);
        e.areas.push_back(std::move(area));
    }
    e.ruas.erase(std::remove_if(e.ruas.begin(), e.ruas.end(),
                                [&](const LoteMemorial::NomeRua& r) { return usados.contains(r.texto); }),
                 e.ruas.end());
}

// Camada escolhida que não é de lotes (a gleba, as quadras): cada polígono
// dela leva o nome do texto que é seu, ou um nome neutro, e nunca o rótulo de
// um lote que caia dentro dele.
void nomearPoligonos(Entradas& e, const std::vector<MorvaneFerramentas::PoligonoNomeavel>& nomeaveis,
                     const std::vector<int>& nomeavelDoLote, const std::vector<MorvaneFerramentas::TextoDeNome>& textos,
                     const std::vector<MorvaneFerramentas::RotuloDeLote>& rotulos, LoteMemorial::Especie especie)
{
    const QStringList nomes = MorvaneFerramentas::nomesDosPoligonos(nomeaveis, textos, rotulos);
    for (std::size_t i = 0; i < e.lotes.size(); ++i) {
        const QString& nome = nomes[qsizetype(nomeavelDoLote[i])];
        e.lotes[i].nome = nome.isEmpty() ? MorvaneFerramentas::nomeSemTexto(especie, int(i) + 1) : nome;
        e.lotes[i].especie = especie;
    }
}

// Os textos do desenho: nomes de rua (direto nas entradas), rótulos de lote,
// nomes que podem nomear uma área ("Praça da Matriz" também) e, fora da
// camada de lotes, os que podem nomear o próprio polígono escolhido.
struct TextosLidos {
    std::vector<MorvaneFerramentas::RotuloDeLote> rotulos;
    std::vector<MorvaneFerramentas::RotuloDeLote> nomes;
    std::vector<MorvaneFerramentas::TextoDeNome> textosDeNome;
};

TextosLidos lerTextos(const ZundaDesenho& desenho, bool deLotes, Entradas& e)
{
    TextosLidos lidos;
    for (const ZundaTexto& t : MorvaneFerramentas::textosDoDesenho(desenho)) {
        const bool rua = LoteMemorial::pareceNomeDeRua(t.texto);
        if (rua)
            e.ruas.push_back({t.texto.simplified(), t.posicao});
        else if (LoteMemorial::lerRotulo(t.texto))
            lidos.rotulos.push_back({t.texto, t.posicao});
        if (MorvaneFerramentas::pareceNomeDeArea(t.texto)) {
            lidos.nomes.push_back({t.texto.simplified(), t.posicao});
            if (!deLotes)
                lidos.textosDeNome.push_back(
                    {t.texto.simplified(), t.posicao, rua, LoteMemorial::quadraDoNome(t.texto)});
        }
    }
    return lidos;
}

// O rótulo de cada lote (o que cai dentro dele) e quantos ficaram sem número.
void rotularLotes(Entradas& e, const std::vector<MorvaneFerramentas::RotuloDeLote>& rotulos)
{
    std::vector<Loteamento::Contorno> contornos;
    contornos.reserve(e.lotes.size());
    for (const LoteMemorial::LoteEntrada& l : e.lotes)
        contornos.push_back({l.pontos, l.bojos});
    const QStringList rotulosDosLotes = MorvaneFerramentas::rotulosDosLotes(contornos, rotulos);
    for (std::size_t i = 0; i < e.lotes.size(); ++i) {
        LoteMemorial::LoteEntrada& l = e.lotes[i];
        l.rotulo = rotulosDosLotes[qsizetype(i)];
        if (!l.soConfrontante && l.rotulo.isEmpty())
            ++e.semNumero;
    }
}

} // namespace

namespace MorvaneFerramentas {

EntradasDosMemoriais lerEntradasDosMemoriais(const ZundaDesenho& desenhoLido, const QString& camadaLotes,
                                             bool soSelecionados, bool reconhecerCurvas)
{
    const ZundaDesenho* desenho = &desenhoLido;
    const std::vector<int> selecao = desenho->selecao();

    // A categoria sai das configurações: uma leitura por camada.
    QHash<QString, Loteamento::Categoria> categorias;
    auto categoriaDe = [&categorias](const QString& camada) {
        if (!categorias.contains(camada))
            categorias.insert(camada, Loteamento::Categoria(MorvaneFerramentas::categoriaDaCamada(camada)));
        return categorias.value(camada);
    };
    QHash<QString, bool> camadasDeQuadras;
    auto deQuadras = [&camadasDeQuadras](const QString& camada) {
        if (!camadasDeQuadras.contains(camada))
            camadasDeQuadras.insert(camada, Loteamento::camadaDeQuadras(camada));
        return camadasDeQuadras.value(camada);
    };
    const bool deLotes = categoriaDe(camadaLotes) == Loteamento::Lotes;

    Entradas e;
    const TextosLidos textos = lerTextos(*desenho, deLotes, e);
    std::vector<MorvaneFerramentas::PoligonoNomeavel> nomeaveis;
    std::vector<int> nomeavelDoLote;

    std::vector<AreaCandidata> candidatas;
    for (int i = 0; i < desenho->quantidadePolilinhas(); ++i) {
        Loteamento::Contorno contorno = MorvaneFerramentas::contornoDaPolilinha(*desenho, i);
        if (!Loteamento::poligonoFechado(contorno))
            continue;
        std::vector<QPointF>& pontos = contorno.pontos;
        const QString camada = desenho->camadaDaPolilinha(i);
        if (!deLotes && categoriaDe(camada) != Loteamento::Lotes) {
            if (camada == camadaLotes)
                nomeavelDoLote.push_back(int(nomeaveis.size()));
            nomeaveis.push_back({contorno, categoriaDe(camada) == Loteamento::SistemaViario});
        }
        if (camada != camadaLotes && deQuadras(camada))
            e.quadras.push_back(contorno);
        if (camada == camadaLotes) {
            // Os não selecionados continuam como vizinhos: sem eles o lado do
            // selecionado sairia "confrontando com terceiros".
            const bool soConfrontante =
                soSelecionados && std::find(selecao.begin(), selecao.end(), i) == selecao.end();
            e.lotes.push_back({std::move(pontos), QString(), soConfrontante, std::move(contorno.bojos)});
            continue;
        }
        candidatas.push_back({std::move(contorno), categoriaDe(camada)});
    }
    lerAreas(e, candidatas, textos.nomes);

    if (deLotes)
        rotularLotes(e, textos.rotulos);
    else
        nomearPoligonos(e, nomeaveis, nomeavelDoLote, textos.textosDeNome, textos.rotulos,
                        MorvaneFerramentas::especieDaCamada(categoriaDe(camadaLotes), deQuadras(camadaLotes)));
    // Depois dos rótulos: eles caem dentro do lote como foi desenhado.
    if (reconhecerCurvas)
        e.curvas = MorvaneFerramentas::reconhecerCurvas(e.lotes, e.areas);
    return e;
}

// O título e o conselho do profissional; um desenho sem eles parte do antigo
// "Título e registro" (a primeira linha é o título, as outras o conselho).
QStringList tituloEConselho(const QJsonObject& projeto)
{
    const QString titulo = Projeto::texto(projeto, Configuracoes::kTituloProfissional);
    const QString conselho = Projeto::texto(projeto, Configuracoes::kConselho);
    if (!titulo.isEmpty() || !conselho.isEmpty())
        return {titulo, conselho};
    QStringList linhas = Projeto::texto(projeto, Configuracoes::kRegistro).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : linhas)
        l = l.trimmed();
    const QString primeira = linhas.isEmpty() ? QString() : linhas.takeFirst();
    return {primeira, linhas.join(QLatin1Char(' '))};
}

} // namespace MorvaneFerramentas
