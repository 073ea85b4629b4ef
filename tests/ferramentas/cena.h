// Um desenho em memória aberto num hospedeiro gravador, e os atalhos para
// achar os widgets dos diálogos pelo nome, como os testes os usam.
#pragma once

#include "hospedeiro/desenhomemoria.h"
#include "hospedeiro/hostgravador.h"

#include <QApplication>
#include <QDialog>
#include <QLineF>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>

struct Cena {
    DesenhoMemoria desenho;
    HostGravador host;
    Cena() { host.desenho = &desenho; }
};

// Guarda em `saida` o filho com esse nome; anota em `faltam` quando não há.
template <class T>
void achar(QWidget* pai, const char* nome, QPointer<T>& saida, QStringList& faltam)
{
    saida = pai ? pai->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
    if (!saida)
        faltam << QString::fromLatin1(nome);
}

inline bool perto(QPointF a, QPointF b, double tolerancia = 1e-6)
{
    return QLineF(a, b).length() <= tolerancia;
}

inline std::vector<QPointF> retangulo(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Cancelar da barra de progresso ("morvaneProgresso") no primeiro momento em
// que a ferramenta atende os eventos, com o trabalho já começado; *cancelou
// diz se havia barra para cancelar.
inline void cancelarProgressoNoMeio(bool* cancelou)
{
    QTimer::singleShot(0, [cancelou] {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* barra = qobject_cast<QProgressDialog*>(w);
            if (barra && barra->objectName() == QLatin1String("morvaneProgresso")) {
                barra->cancel();
                *cancelou = true;
            }
        }
    });
}

// Cancelar só a barra com esse rótulo, no primeiro momento em que a
// ferramenta atende os eventos com ela aberta; as barras de antes correm até
// o fim. Vigia a cada volta dos eventos enquanto o objeto existir.
class CancelarProgressoComRotulo
{
public:
    explicit CancelarProgressoComRotulo(const QString& rotulo)
    {
        vigia.setInterval(0);
        QObject::connect(&vigia, &QTimer::timeout, &vigia, [this, rotulo] {
            for (QWidget* w : QApplication::allWidgets()) {
                auto* barra = qobject_cast<QProgressDialog*>(w);
                if (barra && barra->objectName() == QLatin1String("morvaneProgresso") && barra->labelText() == rotulo) {
                    barra->cancel();
                    cancelou = true;
                    vigia.stop();
                }
            }
        });
        vigia.start();
    }
    bool cancelou = false;

private:
    QTimer vigia;
};
