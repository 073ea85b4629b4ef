#include "hospedeiro/temabancada.h"

#include <QApplication>
#include <QSettings>
#include <QVariant>

namespace TemaBancada {

namespace {

// A chave e os valores que o ZundaCAD grava e o plug-in lê.
constexpr char kChaveTema[] = "Aparencia/tema";
constexpr char kTemaClaro[] = "classic";
constexpr char kTemaEscuro[] = "dark";
constexpr char kPropriedadeEscuro[] = "zundacadEscuro";

QSettings configuracoesDoHospedeiro()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZundaCAD"), QStringLiteral("ZundaCAD"));
}

} // namespace

QPalette paleta(bool escuro)
{
    if (!escuro)
        return QPalette(QColor(0xef, 0xef, 0xef));
    QPalette p(QColor(0x3a, 0x3f, 0x45), QColor(0x25, 0x29, 0x2e));
    p.setColor(QPalette::WindowText, QColor(0xe3, 0xe8, 0xec));
    p.setColor(QPalette::Text, QColor(0xe3, 0xe8, 0xec));
    p.setColor(QPalette::ButtonText, QColor(0xe3, 0xe8, 0xec));
    p.setColor(QPalette::Base, QColor(0x1b, 0x1f, 0x24));
    p.setColor(QPalette::AlternateBase, QColor(0x22, 0x26, 0x2b));
    p.setColor(QPalette::Highlight, QColor(0x0e, 0x63, 0x9c));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x2a, 0x31, 0x38));
    p.setColor(QPalette::ToolTipText, QColor(0xe3, 0xe8, 0xec));
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0xa4, 0xae));
    p.setColor(QPalette::Link, QColor(0x6c, 0xb6, 0xff));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8f, 0x98, 0x9f));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8f, 0x98, 0x9f));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8f, 0x98, 0x9f));
    return p;
}

void aplicar(QApplication& app, bool escuro)
{
    QApplication::setPalette(paleta(escuro));
    app.setProperty(kPropriedadeEscuro, escuro);
}

bool escuroLembrado()
{
    return configuracoesDoHospedeiro().value(QString::fromLatin1(kChaveTema), QString::fromLatin1(kTemaClaro)).toString()
        != QLatin1String(kTemaClaro);
}

void lembrar(bool escuro)
{
    QSettings s = configuracoesDoHospedeiro();
    s.setValue(QString::fromLatin1(kChaveTema), QString::fromLatin1(escuro ? kTemaEscuro : kTemaClaro));
}

} // namespace TemaBancada
