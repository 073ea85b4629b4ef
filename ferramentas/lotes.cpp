// Lotes do desenho como as ferramentas da REURB os veem: as polilinhas
// fechadas de uma camada, cada uma com o rótulo escrito dentro dela.
//
// Achar o rótulo de cada lote é testar textos × lotes. Com milhares de cada,
// o teste direto de todos contra todos pesa; por isso os rótulos vão para uma
// grade regular e cada lote só testa os das células que a sua caixa cobre,
// na ordem do desenho, para que a precedência dos rótulos não mude.
#include "ferramentas/lotes_p.h"

#include "ferramentas/comum.h"
#include "loteamento/geometria.h"
#include "loteamento/loteamento.h"
#include "loteamento/textobr.h"
#include "memorial/lotememorial.h"
#include "module/configuracoes.h"

#include <QCollator>

#include <algorithm>

namespace Reurb {

namespace {

// Lote lido do desenho, ainda sem rótulo, com a caixa fora da qual nenhum
// rótulo cai dentro dele.
struct Candidato {
    ReurbLote lote;
    Loteamento::Caixa caixa;
    QPointF centroide; // de área, com os arcos: a chave do lote sem rótulo
};

QPointF centroDoAnel(const std::vector<QPointF>& p)
{
    const size_t n = p.size() - 1; // o último repete o primeiro
    QPointF soma;
    for (size_t k = 0; k < n; ++k)
        soma += p[k];
    return soma / double(n);
}

std::vector<Candidato> poligonosDaCamada(const ZundaDesenho& desenho, const QString& camada)
{
    std::vector<Candidato> candidatos;
    const int total = desenho.quantidadePolilinhas();
    for (int i = 0; i < total; ++i) {
        if (desenho.camadaDaPolilinha(i) != camada)
            continue;
        Loteamento::Contorno contorno = MorvaneFerramentas::contornoDaPolilinha(desenho, i);
        if (!Loteamento::poligonoFechado(contorno))
            continue;
        Candidato c;
        c.lote.area = Loteamento::area(contorno);
        c.lote.centro = centroDoAnel(contorno.pontos);
        c.caixa = Loteamento::caixaDeBusca(contorno);
        c.centroide = Loteamento::centroide(contorno);
        c.lote.pontos = std::move(contorno.pontos);
        c.lote.bojos = std::move(contorno.bojos);
        candidatos.push_back(std::move(c));
    }
    return candidatos;
}

Loteamento::Contorno contornoDoLote(const ReurbLote& lote)
{
    return {lote.pontos, lote.bojos};
}

// A precedência dos rótulos é a dos memoriais (LoteMemorial::rotuloSubstitui).
void aplicarRotulo(ReurbLote& lote, const Rotulo& rotulo)
{
    if (LoteMemorial::rotuloSubstitui(!lote.lote.isEmpty(), rotulo.quadra)) {
        lote.quadra = rotulo.quadra;
        lote.lote = rotulo.lote;
    }
}

void rotularTodosContraTodos(std::vector<Candidato>& candidatos, const std::vector<Rotulo>& rotulos)
{
    for (Candidato& c : candidatos) {
        const Loteamento::Contorno contorno = contornoDoLote(c.lote);
        for (const Rotulo& r : rotulos)
            if (Loteamento::contem(contorno, r.posicao))
                aplicarRotulo(c.lote, r);
    }
}

void rotularPelaGrade(std::vector<Candidato>& candidatos, const std::vector<Rotulo>& rotulos)
{
    std::vector<Loteamento::Caixa> caixas;
    caixas.reserve(rotulos.size());
    for (const Rotulo& r : rotulos)
        caixas.push_back(Loteamento::caixaDoPonto(r.posicao));
    const Loteamento::Grade grade = Loteamento::montarGrade(std::move(caixas));
    std::vector<int> perto;
    for (Candidato& c : candidatos) {
        // Em ordem crescente: a do desenho, de que a precedência depende.
        Loteamento::candidatosNaCaixa(grade, c.caixa, perto);
        if (perto.empty())
            continue;
        const Loteamento::Contorno contorno = contornoDoLote(c.lote);
        for (int i : perto) {
            const Rotulo& r = rotulos[size_t(i)];
            if (Loteamento::contem(contorno, r.posicao))
                aplicarRotulo(c.lote, r);
        }
    }
}

// Sem rótulo: "SN" e a chave da geometria, com a chave antiga ("L-SN01",
// "L-SN02"... na ordem do desenho) ao lado; depois a ordenação pela chave.
std::vector<ReurbLote> numerarEOrdenar(std::vector<Candidato>& candidatos)
{
    std::vector<ReurbLote> lotes;
    lotes.reserve(candidatos.size());
    int semNumero = 0;
    for (Candidato& c : candidatos) {
        ReurbLote& l = c.lote;
        if (l.lote.isEmpty()) {
            l.lote = QStringLiteral("SN");
            l.chave = chaveSemRotulo(c.centroide);
            l.chaveAntiga = QStringLiteral("L-SN%1").arg(++semNumero, 2, 10, QLatin1Char('0'));
        } else {
            l.chave = l.quadra.isEmpty() ? QStringLiteral("L-%1").arg(l.lote)
                                         : QStringLiteral("Q-%1 L-%2").arg(l.quadra, l.lote);
        }
        lotes.push_back(std::move(l));
    }

    // "Q-9" antes de "Q-10": chaves de ordenação numéricas, calculadas uma vez por lote.
    QCollator collator{TextoBr::br()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, size_t>> chaves;
    chaves.reserve(lotes.size());
    for (size_t i = 0; i < lotes.size(); ++i)
        chaves.emplace_back(collator.sortKey(lotes[i].chave), i);
    std::sort(chaves.begin(), chaves.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<ReurbLote> ordenados;
    ordenados.reserve(lotes.size());
    for (const auto& k : chaves)
        ordenados.push_back(std::move(lotes[k.second]));
    return ordenados;
}

using Rotulador = void (*)(std::vector<Candidato>&, const std::vector<Rotulo>&);

std::vector<ReurbLote> lerLotes(const ZundaDesenho& desenho, const QString& camada, Rotulador rotular)
{
    std::vector<Candidato> candidatos = poligonosDaCamada(desenho, camada);
    if (candidatos.empty())
        return {};
    rotular(candidatos, rotulosDoDesenho(desenho));
    return numerarEOrdenar(candidatos);
}

} // namespace


std::vector<Rotulo> rotulosDoDesenho(const ZundaDesenho& desenho)
{
    std::vector<Rotulo> rotulos;
    for (const ZundaTexto& t : MorvaneFerramentas::textosDoDesenho(desenho)) {
        Rotulo r;
        if (LoteMemorial::lerRotulo(t.texto, &r.quadra, &r.lote)) {
            r.posicao = t.posicao;
            rotulos.push_back(std::move(r));
        }
    }
    return rotulos;
}

std::vector<ReurbLote> reurbLotes(const ZundaDesenho& desenho, const QString& camada)
{
    return lerLotes(desenho, camada, rotularPelaGrade);
}

std::vector<ReurbLote> reurbLotesLiteral(const ZundaDesenho& desenho, const QString& camada)
{
    return lerLotes(desenho, camada, rotularTodosContraTodos);
}

std::vector<LoteInfo> loteInfos(const std::vector<ReurbLote>& lotes)
{
    std::vector<LoteInfo> infos;
    infos.reserve(lotes.size());
    for (const ReurbLote& l : lotes)
        infos.push_back({l.chave, l.quadra, l.lote, l.area});
    return infos;
}

QList<QString> chavesDosLotes(const std::vector<ReurbLote>& lotes)
{
    QList<QString> chaves;
    chaves.reserve(qsizetype(lotes.size()));
    for (const ReurbLote& l : lotes)
        chaves << l.chave;
    return chaves;
}

// Metros com duas casas, sem "-0.00".
static QString centimetros(double v)
{
    const qint64 cm = qRound64(v * 100.0);
    return QString::number(double(cm) / 100.0, 'f', 2);
}

QString chaveSemRotulo(const QPointF& centroide)
{
    return QStringLiteral("L-SN E%1 N%2").arg(centimetros(centroide.x()), centimetros(centroide.y()));
}

void migrarChaves(Cadastro& cadastro, const std::vector<ReurbLote>& lotes)
{
    QList<QPair<QString, QString>> pares;
    for (const ReurbLote& l : lotes)
        if (!l.chaveAntiga.isEmpty())
            pares.append({l.chaveAntiga, l.chave});
    migrarChavesAntigas(cadastro, pares);
}

Cadastro lerCadastro(const ZundaDesenho& desenho, const std::vector<ReurbLote>& lotes)
{
    Cadastro cadastro = deJson(desenho.lerDadosModulo(QString::fromUtf8(kDadosCadastro)));
    migrarChaves(cadastro, lotes);
    return cadastro;
}

QList<QString> chavesDoDesenho(const ZundaDesenho& desenho)
{
    return chavesDoDesenho(desenho,
                           MorvaneFerramentas::camadasDePoligonos(desenho, MorvaneFerramentas::FiltroCamadas::SemMapa),
                           QString(), {});
}

QList<QString> chavesDoDesenho(const ZundaDesenho& desenho, const QStringList& camadas, const QString& camadaLida,
                               const std::vector<ReurbLote>& lidos)
{
    QList<QString> chaves;
    for (const QString& camada : camadas)
        chaves += chavesDosLotes(camada == camadaLida ? lidos : reurbLotes(desenho, camada));
    return chaves;
}

Config reurbConfig()
{
    const QSettings s = morvaneSettings();
    return {Configuracoes::ler(s, Configuracoes::kSalario), Configuracoes::ler(s, Configuracoes::kLimite)};
}

} // namespace Reurb
