// Barra com Cancelar para o trabalho longo que roda na linha da interface.
#pragma once

#include "loteamento/avanco.h"

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace MorvaneFerramentas {

// A barra ("morvaneProgresso") só aparece quando o trabalho passa de meio
// segundo, para o trabalho curto não piscar janela. Os eventos são atendidos
// entre um passo e outro, no máximo a cada 50 ms, para o Cancelar ser ouvido
// sem pesar no trabalho. Some quando o objeto sai de escopo.
class Progresso {
public:
    Progresso(QWidget* pai, const QString& rotulo);
    ~Progresso();
    Progresso(const Progresso&) = delete;
    Progresso& operator=(const Progresso&) = delete;

    // A função para o núcleo; falsa depois do Cancelar.
    Loteamento::AoAvancar aoAvancar();
    bool cancelado() const;

private:
    QPointer<QProgressDialog> dialogo;
};

} // namespace MorvaneFerramentas
