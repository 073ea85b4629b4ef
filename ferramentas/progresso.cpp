#include "ferramentas/progresso.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <memory>

namespace MorvaneFerramentas {

namespace {
constexpr int kAntesDeMostrarMs = 500;
constexpr qint64 kEntreEventosMs = 50;
constexpr int kEscala = 1000; // QProgressDialog conta em int; a barra vai em milésimos
} // namespace

Progresso::Progresso(QWidget* pai, const QString& rotulo)
    : dialogo(new QProgressDialog(rotulo, QStringLiteral("Cancelar"), 0, kEscala, pai))
{
    dialogo->setObjectName(QStringLiteral("morvaneProgresso"));
    dialogo->setWindowTitle(rotulo);
    dialogo->setWindowModality(Qt::WindowModal);
    dialogo->setMinimumDuration(kAntesDeMostrarMs);
    dialogo->setAutoClose(false);
    dialogo->setAutoReset(false);
    dialogo->setValue(0);
}

Progresso::~Progresso()
{
    delete dialogo.data();
}

Loteamento::AoAvancar Progresso::aoAvancar()
{
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    auto ultimo = std::make_shared<qint64>(-kEntreEventosMs);
    QPointer<QProgressDialog> d = dialogo;
    return [d, relogio, ultimo](qint64 feito, qint64 total) {
        if (!d)
            return false;
        const qint64 agora = relogio->elapsed();
        if (agora - *ultimo >= kEntreEventosMs) {
            *ultimo = agora;
            const int valor = total > 0 ? int(qBound<qint64>(0, feito * kEscala / total, qint64(kEscala))) : 0;
            d->setValue(valor); // mostra depois do prazo e atende os eventos
            QApplication::processEvents();
        }
        return d && !d->wasCanceled();
    };
}

bool Progresso::cancelado() const
{
    return !dialogo || dialogo->wasCanceled();
}

} // namespace MorvaneFerramentas
