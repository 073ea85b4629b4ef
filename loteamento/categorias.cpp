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
    return QString();
}

Categoria categoriaPelaCamada(const QString& camada)
{
    struct Padrao {
        QRegularExpression expressao;
        Categoria categoria;
    };
    // A ordem decide os conflitos: "Perímetro dos lotes" é gleba, "Sistema de lazer" é viário.
    static const std::array<Padrao, 6> padroes{{
        {QRegularExpression(QStringLiteral("perimetro|gleba|imovel|poligonal")), Gleba},
        {QRegularExpression(QStringLiteral("\\blote")), Lotes},
        {QRegularExpression(QStringLiteral("viari|\\bruas?\\b|estrada|avenida|calcada|sistema")), SistemaViario},
        {QRegularExpression(QStringLiteral("verde|lazer|praca")), AreaVerde},
        {QRegularExpression(QStringLiteral("institucional|equipamento|comunitari")), Institucional},
        {QRegularExpression(QStringLiteral("\\bapp\\b")), Preservacao},
    }};
    const QString nome = TextoBr::dobrar(camada);
    for (const Padrao& padrao : padroes) {
        if (padrao.expressao.match(nome).hasMatch())
            return padrao.categoria;
    }
    return Nenhuma;
}

} // namespace Loteamento
