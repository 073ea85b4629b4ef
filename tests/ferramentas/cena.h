// Um desenho em memória aberto num hospedeiro gravador, e os atalhos para
// achar os widgets dos diálogos pelo nome, como os testes os usam.
#pragma once

#include "hospedeiro/desenhomemoria.h"
#include "hospedeiro/hostgravador.h"

#include <QDialog>
#include <QLineF>
#include <QPointer>
#include <QStringList>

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
