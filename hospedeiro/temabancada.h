// Aparência da bancada, clara ou escura: a paleta dos diálogos e o aviso ao
// plug-in (propriedade "zundacadEscuro" da aplicação), para que as cores dele
// sejam as do fundo em que aparecem.
#pragma once

#include <QPalette>

class QApplication;

namespace TemaBancada {

QPalette paleta(bool escuro);
void aplicar(QApplication& app, bool escuro);
// A escolha lembrada ("Aparencia/tema" do hospedeiro; sem ela, claro).
bool escuroLembrado();
void lembrar(bool escuro);

} // namespace TemaBancada
