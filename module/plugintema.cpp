#include "module/plugintema.h"

#include "module/configuracoes.h"

#include <QGuiApplication>
#include <QPalette>
#include <QVariant>

#include <cmath>

namespace PluginTema {

namespace {

QString escolher(const char* escuroValor, const char* claroValor)
{
    return QString::fromLatin1(escuro() ? escuroValor : claroValor);
}

// Mesmo matiz (0 quando indefinido), saturação limitada e luminosidade fixa.
QColor ajustarNoEscuro(const QColor& cor, double saturacaoMaxima, double luminosidade)
{
    if (!escuro())
        return cor;
    float h = 0, s = 0, l = 0, a = 0;
    cor.getHslF(&h, &s, &l, &a);
    if (h < 0)
        h = 0;
    return QColor::fromHslF(h, std::min<float>(s, saturacaoMaxima), luminosidade, a);
}

} // namespace

bool escuro()
{
    if (const QCoreApplication* app = QCoreApplication::instance()) {
        const QVariant propriedade = app->property("zundacadEscuro");
        if (propriedade.isValid())
            return propriedade.toBool();
    }
    return Configuracoes::ler(Configuracoes::kTemaHospedeiro) != QLatin1String("classic");
}

QString nota() { return escolher("#9aa4ae", "#4f5a63"); }
QString alerta() { return escolher("#ffb84d", "#a65300"); }
QString erro() { return escolher("#ff6b6b", "#c62828"); }

QString estiloAviso()
{
    return escolher(
        "QLabel{background:#2e2a1c;border:1px solid #7a6526;border-radius:5px;padding:6px 9px;color:#f1e3b5;}",
        "QLabel{background:#fffbe6;border:1px solid #d9b84a;border-radius:5px;padding:6px 9px;color:#3e2f00;}");
}

QString estiloSecao()
{
    return escolher("QLabel{background:#2a3138;color:#e3e8ec;font-weight:bold;padding:5px 8px;border-radius:3px;}",
                    "QLabel{background:#e3e6e8;color:#37474f;font-weight:bold;padding:5px 8px;border-radius:3px;}");
}

QString estiloTabela()
{
    return escolher("QTableWidget{gridline-color:#2f353c;background:#1b1f24;color:#e3e8ec;}"
                    "QTableWidget::item:selected{background:#0e639c;color:#ffffff;}",
                    "QTableWidget{gridline-color:#e0e0e0;background:#ffffff;color:#212121;}"
                    "QTableWidget::item:selected{background:#d6e9fb;color:#212121;}");
}

// Desativado, mas ainda legível: a categoria do combo é lida mesmo assim.
QString estiloComboDesativado()
{
    return escolher("QComboBox:disabled{color:#8f989f;background:#202328;}",
                    "QComboBox:disabled{color:#666666;background:#e6e6e6;}");
}

QString estiloRolagemTransparente()
{
    return QStringLiteral("QScrollArea{background:transparent;border:none;}"
                          "QScrollArea > QWidget > QWidget{background:transparent;}");
}

QString estiloPainel(const QString& nomeObjeto)
{
    return escolher("#%1{background:#1d2126;border:1px solid #343a41;border-radius:6px;}",
                    "#%1{background:#e2e2e2;border:1px solid #a3a3a3;border-radius:6px;}")
        .arg(nomeObjeto);
}

QColor fundoSuave(const QColor& cor) { return ajustarNoEscuro(cor, 0.45, 0.20); }
QColor textoForte(const QColor& cor) { return ajustarNoEscuro(cor, 0.75, 0.74); }

namespace {

double luminancia(const QColor& cor)
{
    auto canal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = cor.toRgb();
    return 0.2126 * canal(rgb.redF()) + 0.7152 * canal(rgb.greenF()) + 0.0722 * canal(rgb.blueF());
}

} // namespace

double contraste(const QColor& a, const QColor& b)
{
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor fundoDialogo()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Window);
    return QColor(QString::fromLatin1(escuro() ? "#1d2126" : "#efefef"));
}

QColor legivel(const QColor& cor, const QColor& fundo)
{
    // Sobre fundo claro escurece; sobre escuro clareia; a passos de 2 %.
    const bool fundoClaro = luminancia(fundo) > 0.18;
    float h = 0, s = 0, l = 0, a = 0;
    cor.toHsl().getHslF(&h, &s, &l, &a);
    QColor ajustada = cor;
    for (int passo = 0; passo <= 50 && contraste(ajustada, fundo) < kContrasteMinimo; ++passo) {
        l = std::clamp(l + (fundoClaro ? -0.02f : 0.02f), 0.0f, 1.0f);
        ajustada = QColor::fromHslF(h, s, l, a);
    }
    // Em 8 bits por canal, como as cores escritas em "#rrggbb".
    return QColor::fromRgba(ajustada.rgba());
}

QColor legivel(const QColor& cor) { return legivel(cor, fundoDialogo()); }

} // namespace PluginTema
