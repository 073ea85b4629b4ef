// Estado das peças do art. 35 lido do desenho: pontos cotados, perímetro,
// lotes e quadro de áreas, APP e o cadastro; as demais, das marcas guardadas.
#include "loteamento/loteamento.h"
#include "ferramentas/lotes_p.h"

#include <QJsonValue>
#include <QRegularExpression>

namespace Reurb {

namespace {

// Pontos cotados bastantes para o levantamento planialtimétrico.
constexpr int kMinimoPontosCotados = 3;

struct Leitura {
    QJsonObject marcas;
    int pontosComCota = 0;
    QString camadaPerimetro;
    int lotes = 0;
    bool quadroDeAreas = false;
    bool app = false;
    int cadastrosCompletos = 0;
    int cadastrosTotal = 0;
};

int contarPontosComCota(const ZundaDesenho& desenho)
{
    int n = 0;
    for (const ZundaPontoCotado& p : desenho.pontosCotados())
        if (p.cota != 0.0) // NaN também conta: não é "sem cota"
            ++n;
    return n;
}

QString camadaDoPerimetro(const ZundaDesenho& desenho)
{
    static const QRegularExpression re(QStringLiteral("per[ií]metro|n[uú]cleo|gleba"),
                                       QRegularExpression::CaseInsensitiveOption);
    const int total = desenho.quantidadePolilinhas();
    for (int i = 0; i < total; ++i) {
        if (!Loteamento::poligonoFechado(desenho.polilinha(i)))
            continue;
        const QString camada = desenho.camadaDaPolilinha(i);
        if (re.match(camada).hasMatch())
            return camada;
    }
    return QString();
}

bool temQuadroDeAreas(const ZundaDesenho& desenho)
{
    for (const QString& titulo : desenho.titulosDeTabelas()) {
        const QString t = titulo.toUpper();
        if (t.contains(QStringLiteral("QUADRO")) && t.contains(QStringLiteral("ÁREA")))
            return true;
    }
    return false;
}

bool temApp(const ZundaDesenho& desenho)
{
    static const QRegularExpression re(QStringLiteral("\\bAPP\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& camada : desenho.camadas())
        if (re.match(camada).hasMatch())
            return true;
    return false;
}

Leitura lerDesenho(const ZundaDesenho& desenho, const QString& camadaLotes)
{
    Leitura l;
    l.marcas = desenho.lerDadosModulo(QString::fromUtf8(kDadosPecas));
    l.pontosComCota = contarPontosComCota(desenho);
    l.camadaPerimetro = camadaDoPerimetro(desenho);
    const std::vector<ReurbLote> lotes = reurbLotes(desenho, camadaLotes);
    l.lotes = int(lotes.size());
    l.quadroDeAreas = temQuadroDeAreas(desenho);
    l.app = temApp(desenho);

    // Lote vago não entra na conta; lote sem ficha entra e não está completo.
    const Cadastro cadastro = deJson(desenho.lerDadosModulo(QString::fromUtf8(kDadosCadastro)));
    for (const ReurbLote& lote : lotes) {
        const auto it = cadastro.find(lote.chave);
        const Ocupante ficha = it != cadastro.end() ? it->second : Ocupante();
        if (ficha.situacao.startsWith(QLatin1String("Lote vago")))
            continue;
        ++l.cadastrosTotal;
        if (!vazio(ficha) && pendencias(ficha).isEmpty())
            ++l.cadastrosCompletos;
    }
    return l;
}

void preencher(Peca& peca, const Leitura& l)
{
    const QString& chave = peca.chave;
    if (chave == QLatin1String("levantamento")) {
        peca.pronta = l.pontosComCota >= kMinimoPontosCotados;
        peca.noDesenho = l.pontosComCota == 0 ? QStringLiteral("nenhum ponto com cota")
                                              : QStringLiteral("%1 pontos com cota").arg(l.pontosComCota);
    } else if (chave == QLatin1String("perimetro")) {
        peca.pronta = !l.camadaPerimetro.isEmpty();
        peca.noDesenho = peca.pronta ? QStringLiteral("camada %1").arg(l.camadaPerimetro)
                                     : QStringLiteral("sem polígono numa camada PERÍMETRO / NÚCLEO");
    } else if (chave == QLatin1String("urbanistico")) {
        peca.pronta = l.lotes > 0 && l.quadroDeAreas;
        peca.noDesenho = QStringLiteral("%1 lotes · quadro de áreas: %2")
                             .arg(l.lotes)
                             .arg(l.quadroDeAreas ? QStringLiteral("sim") : QStringLiteral("não"));
    } else if (chave == QLatin1String("cadastro")) {
        peca.pronta = l.cadastrosTotal > 0 && l.cadastrosCompletos == l.cadastrosTotal;
        peca.noDesenho = QStringLiteral("%1 de %2 cadastros completos").arg(l.cadastrosCompletos).arg(l.cadastrosTotal);
    } else if (chave == QLatin1String("ambiental")) {
        peca.pronta = l.marcas.value(chave).toBool();
        peca.noDesenho = l.app ? QStringLiteral("há APP no desenho — estudo necessário")
                               : QStringLiteral("sem APP no desenho");
    } else {
        // Marca que não é booleana vale "não marcada".
        peca.pronta = l.marcas.value(chave).toBool();
    }
}

} // namespace

QList<Peca> avaliarPecas(const ZundaDesenho& desenho, const QString& camadaLotes)
{
    QList<Peca> lista = pecas();
    const Leitura leitura = lerDesenho(desenho, camadaLotes);
    for (Peca& p : lista)
        preencher(p, leitura);
    return lista;
}

} // namespace Reurb
