// As onze peças que o art. 35 da Lei 13.465/2017 pede ao projeto de REURB.
// As automáticas são julgadas pelo que o desenho mostra (a leitura chega já
// contada, sem o desenho); as outras são documentos feitos fora dele, que o
// usuário marca à mão.
#include "reurb/reurb.h"

#include <QJsonValue>
#include <QRegularExpression>

namespace Reurb {

// Pontos cotados bastantes para o levantamento planialtimétrico.
static constexpr int kMinimoPontosCotados = 3;

QList<Peca> pecas()
{
    auto peca = [](const char* chave, const char* titulo, const char* comoFazer, bool automatica) {
        return Peca{QString::fromUtf8(chave), QString::fromUtf8(titulo), QString::fromUtf8(comoFazer), automatica,
                    false, QString(), false};
    };
    return {
        peca("levantamento", "Levantamento planialtimétrico e cadastral georreferenciado (art. 35, I)",
             "pontos cotados do levantamento de campo trazidos para o desenho (qualquer CAD importa) — confira e "
             "marque", false),
        peca("perimetro",
             "Planta do perímetro do núcleo, com as matrículas ou transcrições atingidas (art. 35, II)",
             "polígono fechado numa camada PERÍMETRO / NÚCLEO / GLEBA, com as matrículas em texto — confira e marque",
             false),
        peca("desconformidades",
             "Estudo preliminar das desconformidades e da situação jurídica, urbanística e ambiental (art. 35, III)",
             "documento à parte — marque quando estiver pronto", false),
        peca("urbanistico",
             "Projeto urbanístico: lotes, quadras, sistema viário e áreas públicas (art. 35, IV e art. 36)",
             "Dividir Quadra em Lotes e Quadro de Áreas (este módulo) — confira e marque", false),
        peca("memoriais", "Memoriais descritivos dos lotes e do perímetro (art. 35, V)",
             "Memoriais dos Lotes (este módulo) — marque quando gerar", false),
        peca("solucoes",
             "Proposta de soluções para questões ambientais, urbanísticas e de reassentamento (art. 35, VI)",
             "documento à parte", false),
        peca("risco", "Estudo técnico para situação de risco, quando for o caso (art. 35, VII)",
             "documento à parte (se não houver risco, marque e anote)", false),
        peca("ambiental",
             "Estudo técnico ambiental, se houver APP ou área de proteção (art. 35, VIII; arts. 64 e 65 da Lei 12.651/2012)",
             "documento à parte; uma camada APP no desenho indica que é necessário (sem APP, marque e anote)",
             false),
        peca("cronograma", "Cronograma físico de serviços e obras de infraestrutura essencial (art. 35, IX)",
             "documento à parte", false),
        peca("termo", "Termo de compromisso dos responsáveis pelas obras e serviços (art. 35, X)",
             "documento à parte", false),
        peca("cadastro", "Cadastro dos ocupantes e listagem para a CRF (art. 41, VI)",
             "Cadastro de Ocupantes (este módulo)", true),
    };
}

bool temCota(double cota)
{
    return cota != 0.0; // NaN também conta: não é "sem cota"
}

bool camadaDePerimetro(const QString& camada)
{
    static const QRegularExpression re(QStringLiteral("per[ií]metro|n[uú]cleo|gleba"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(camada).hasMatch();
}

bool camadaDeApp(const QString& camada)
{
    static const QRegularExpression re(QStringLiteral("\\bAPP\\b"), QRegularExpression::CaseInsensitiveOption);
    return re.match(camada).hasMatch();
}

bool tituloDeQuadroDeAreas(const QString& titulo)
{
    const QString t = titulo.toUpper();
    return t.contains(QStringLiteral("QUADRO")) && t.contains(QStringLiteral("ÁREA"));
}

static void preencher(Peca& peca, const LeituraDasPecas& l)
{
    const QString& chave = peca.chave;
    // Marca que não é booleana vale "não marcada"; só o cadastro não tem caixa.
    peca.pronta = !peca.automatica && l.marcas.value(chave).toBool();
    if (chave == QLatin1String("levantamento")) {
        peca.encontrada = l.pontosComCota >= kMinimoPontosCotados;
        peca.noDesenho = l.pontosComCota == 0 ? QStringLiteral("nenhum ponto com cota")
                                              : QStringLiteral("%1 pontos com cota").arg(l.pontosComCota);
    } else if (chave == QLatin1String("perimetro")) {
        peca.encontrada = !l.camadaPerimetro.isEmpty();
        peca.noDesenho = peca.encontrada ? QStringLiteral("camada %1").arg(l.camadaPerimetro)
                                     : QStringLiteral("sem polígono numa camada PERÍMETRO / NÚCLEO");
    } else if (chave == QLatin1String("urbanistico")) {
        peca.encontrada = l.lotes > 0 && l.quadroDeAreas;
        peca.noDesenho = QStringLiteral("%1 lotes · quadro de áreas: %2")
                             .arg(l.lotes)
                             .arg(l.quadroDeAreas ? QStringLiteral("sim") : QStringLiteral("não"));
    } else if (chave == QLatin1String("cadastro")) {
        peca.pronta = l.cadastrosTotal > 0 && l.cadastrosCompletos == l.cadastrosTotal && l.chavesRepetidas == 0;
        peca.noDesenho = QStringLiteral("%1 de %2 cadastros completos").arg(l.cadastrosCompletos).arg(l.cadastrosTotal);
        if (l.chavesRepetidas > 0)
            peca.noDesenho += QStringLiteral(" · %1 rótulo(s) repetido(s)").arg(l.chavesRepetidas);
        if (l.fichasSemLote > 0)
            peca.noDesenho += QStringLiteral(" · %1 ficha(s) sem lote no desenho").arg(l.fichasSemLote);
    } else if (chave == QLatin1String("ambiental")) {
        peca.noDesenho = l.app ? QStringLiteral("há APP no desenho — estudo necessário")
                               : QStringLiteral("sem APP no desenho");
    }
}

QList<Peca> pecasAvaliadas(const LeituraDasPecas& leitura)
{
    QList<Peca> lista = pecas();
    for (Peca& p : lista)
        preencher(p, leitura);
    return lista;
}

} // namespace Reurb
