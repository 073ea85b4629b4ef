// Estado das peças do art. 35 lido do desenho: pontos cotados, perímetro,
// lotes e quadro de áreas, APP e o cadastro; as demais, das marcas guardadas.
// Aqui só se lê e se conta; quem decide cada peça é Reurb::pecasAvaliadas.
#include "ferramentas/comum.h"
#include "ferramentas/reurbdesenho.h"

#include "loteamento/loteamento.h"

#include <algorithm>

namespace Reurb {

namespace {

int contarPontosComCota(const ZundaDesenho& desenho)
{
    int n = 0;
    for (const ZundaPontoCotado& p : desenho.pontosCotados())
        if (temCota(p.cota))
            ++n;
    return n;
}

// A primeira camada, na ordem do desenho, com polígono fechado e nome de perímetro.
QString camadaDoPerimetro(const ZundaDesenho& desenho)
{
    const int total = desenho.quantidadePolilinhas();
    for (int i = 0; i < total; ++i) {
        if (!Loteamento::poligonoFechado(MorvaneFerramentas::contornoDaPolilinha(desenho, i)))
            continue;
        const QString camada = desenho.camadaDaPolilinha(i);
        if (camadaDePerimetro(camada))
            return camada;
    }
    return QString();
}

bool temQuadroDeAreas(const ZundaDesenho& desenho)
{
    const QStringList titulos = desenho.titulosDeTabelas();
    return std::any_of(titulos.begin(), titulos.end(), tituloDeQuadroDeAreas);
}

bool temApp(const ZundaDesenho& desenho)
{
    const QStringList camadas = desenho.camadas();
    return std::any_of(camadas.begin(), camadas.end(), camadaDeApp);
}

LeituraDasPecas lerDesenho(const ZundaDesenho& desenho, const QString& camadaLotes)
{
    LeituraDasPecas l;
    l.marcas = desenho.lerDadosModulo(QString::fromUtf8(kDadosPecas));
    l.pontosComCota = contarPontosComCota(desenho);
    l.camadaPerimetro = camadaDoPerimetro(desenho);
    const std::vector<ReurbLote> lotes = reurbLotes(desenho, camadaLotes);
    l.lotes = int(lotes.size());
    l.quadroDeAreas = temQuadroDeAreas(desenho);
    l.app = temApp(desenho);

    // Lote vago não entra na conta; lote sem ficha entra e não está completo.
    // CPF repetido e rótulo repetido também deixam a ficha incompleta.
    const Cadastro cadastro = lerCadastro(desenho, lotes);
    const QList<QString> chaves = chavesDosLotes(lotes);
    const Conferencia conferencia = conferir(chaves, cadastro);
    const ContagemCadastro contagem = contarCadastro(chaves, cadastro, Config(), &conferencia);
    l.cadastrosTotal = contagem.ocupados();
    l.cadastrosCompletos = contagem.completos;
    l.chavesRepetidas = int(conferencia.chavesRepetidas.size());
    const QStringList camadas =
        MorvaneFerramentas::camadasDePoligonos(desenho, MorvaneFerramentas::FiltroCamadas::SemMapa);
    l.fichasSemLote = int(fichasSemLote(cadastro, chavesDoDesenho(desenho, camadas, camadaLotes, lotes)).size());
    return l;
}

} // namespace

QList<Peca> avaliarPecas(const ZundaDesenho& desenho, const QString& camadaLotes)
{
    return pecasAvaliadas(lerDesenho(desenho, camadaLotes));
}

} // namespace Reurb
