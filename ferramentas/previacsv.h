// Prévia da importação do CSV do campo: uma linha por linha do arquivo (lote
// novo, campos que mudam com o antes e o depois, sem mudança, lote que o
// desenho não tem, linha recusada com o motivo) e as contas das mudanças.
// Nada entra no cadastro antes de "Aplicar".
#pragma once

#include "reurb/reurb.h"

#include <functional>

class QDialog;
class QWidget;

namespace PreviaImportacao {

// "2 lote(s) novo(s) · 1 alterado(s) · 3 sem mudança · 1 não achado(s) no desenho · 2 linha(s) recusada(s)".
QString resumo(const Reurb::PreviaCsv& previa);
// O texto da coluna "O que muda" de uma linha da prévia.
QString descricao(const Reurb::LinhaCsv& linha);

// Diálogo modal à janela (não bloqueia a chamada): aplicar chama aoAplicar e fecha.
QDialog* criarDialogo(QWidget* pai, const QString& arquivo, const Reurb::PreviaCsv& previa,
                      std::function<void()> aoAplicar);

} // namespace PreviaImportacao
