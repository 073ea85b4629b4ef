// A linha "Modelo do Word" dos formulários que gravam documentos do Word: o
// .docx de papel timbrado da firma, um só para todos os desenhos (guardado
// nas configurações, não no desenho), escolhido pelo seletor de arquivos do
// hospedeiro.
#pragma once

#include <QString>

class QWidget;
class ZundaHost;

namespace MorvaneFerramentas {

// O campo do caminho ("morvaneModeloWord"; vazio: documento simples) e o
// botão "Escolher…" ("morvaneEscolherModeloWord"). Cada mudança é gravada.
QWidget* linhaModeloWord(ZundaHost* host);

// O modelo escolhido; vazio quando não há.
QString modeloWordEscolhido();

// Depois de gravar um documento: se o modelo escolhido não serviu, avisa
// por quê (o documento já saiu sem ele, como diz a mensagem).
void avisarSeModeloNaoServiu(ZundaHost* host, QWidget* pai, const QString& tituloFerramenta);

} // namespace MorvaneFerramentas
