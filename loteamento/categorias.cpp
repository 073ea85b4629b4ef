/*
 * Names the quadro categories for display and guesses a category from a drawing layer name. The
 * layer name has its underscores turned into spaces and is folded, then tested against ordered
 * patterns where the first match wins. camadaDeQuadras marks layers that name blocks ("quadra" or
 * "quadras") but fall in no category.
 */
#include "loteamento/loteamento.h"
#include "loteamento/textobr.h"

#include <QRegularExpression>

#include <array>

namespace Loteamento {

QString nomeCategoria(Categoria categoria)
{
    switch (categoria) {
    case Nenhuma: return QStringLiteral("Não entra no quadro");
    case Gleba: return QStringLiteral("Gleba (área total)");
    case Lotes: return QStringLiteral("Lotes");
    case SistemaViario: return QStringLiteral("Sistema viário");
    case AreaVerde: return QStringLiteral("Área verde / lazer");
    case Institucional: return QStringLiteral("Área institucional");
    case Preservacao: return QStringLiteral("APP");
    case Outras: return QStringLiteral("Outras áreas");
    }
    // Reached only for a value outside the listed cases; gives an empty string.
    return QString();
}

// "SIST_VIARIO", "Q_LOTES": o sublinhado dos nomes de camada separa palavras.
static QString nomeDeCamadaDobrado(const QString& camada)
{
    // Underscores become spaces so the \b boundaries in the patterns can split words. The patterns
    // are lowercase and unaccented and are matched against this folded name.
    return TextoBr::dobrar(QString(camada).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

Categoria categoriaPelaCamada(const QString& camada)
{
    struct Padrao {
        QRegularExpression expressao;
        Categoria categoria;
    };
    // A ordem decide os conflitos: "Perímetro dos lotes" é gleba, "Lotes da praça"
    // é lote, "Sistema de lazer" é área verde mas "Sistema" sozinho é viário.
    static const std::array<Padrao, 7> padroes{{
        {QRegularExpression(QStringLiteral("perimetro|gleba|imovel|poligonal")), Gleba},
        {QRegularExpression(QStringLiteral("\\blote")), Lotes},
        {QRegularExpression(QStringLiteral("sistemas? de lazer|espacos? livres?")), AreaVerde},
        {QRegularExpression(QStringLiteral("viari|\\bruas?\\b|estrada|avenida|calcada|passeio|viela|arruamento|"
                                           "faixa de rolamento|canteiro|sistema")),
         SistemaViario},
        {QRegularExpression(QStringLiteral("verde|lazer|praca")), AreaVerde},
        {QRegularExpression(QStringLiteral("institucional|equipamento|comunitari|areas? publicas?")), Institucional},
        {QRegularExpression(QStringLiteral("\\bapp\\b")), Preservacao},
    }};
    const QString nome = nomeDeCamadaDobrado(camada);
    for (const Padrao& padrao : padroes) {
        if (padrao.expressao.match(nome).hasMatch())
            return padrao.categoria;
    }
    // A name matching none of the patterns gives Nenhuma.
    return Nenhuma;
}

bool camadaDeQuadras(const QString& camada)
{
    static const QRegularExpression quadras(QStringLiteral("\\bquadras?\\b"));
    // A name that matches any category is never a block layer, even if it also says "quadra".
    return categoriaPelaCamada(camada) == Nenhuma && quadras.match(nomeDeCamadaDobrado(camada)).hasMatch();
}

} // namespace Loteamento
