// Detalhes de teclado que os dois diálogos da REURB dividem.
#pragma once

#include <QList>

class QPushButton;
class QString;
class QWidget;

namespace ReurbDialogo {

// Botão que o Enter de um campo nunca aperta: a equipe digita campo após
// campo, e o Enter só termina a edição.
// nomeObjeto nulo: botão sem nome de objeto.
QPushButton* botao(const QString& texto, const char* nomeObjeto = nullptr);
// Pergunta de sim ou não cuja resposta padrão (Enter, Esc) é "Não": para o que
// não se desfaz, como apagar os dados pessoais. Objeto "reurbConfirmacao".
bool confirmar(QWidget* pai, const QString& titulo, const QString& texto);
// Tab na ordem da lista (a do formulário, de cima para baixo).
void ordemDeTab(const QList<QWidget*>& widgets);

} // namespace ReurbDialogo
