// Dados de um trabalho (loteamento, município, responsável, última quadra,
// sistema de referência, itens do registro, zonas): ficam nos dados do
// módulo do desenho, para que um desenho novo não herde os nomes do anterior.
// A configuração global só semeia o que o desenho ainda não tem.
#pragma once

#include "module/configuracoes.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class ZundaDesenho;

namespace Projeto {

// Chave dos dados do módulo onde tudo isto fica.
inline constexpr char kDados[] = "projeto";
// Lotes que Dividir Quadra aplicou fora da regra (lote, quadra, motivos, pontos).
inline constexpr char kLotesForaDaRegra[] = "lotesForaDaRegra";

// Campo no desenho de uma chave global: o nome sem o prefixo "MORVANE/".
QString campo(const Configuracoes::ChaveTexto& chave);

QJsonObject lerDados(const ZundaDesenho& desenho);
// Grava só se mudou: ler e gravar de volta não marca o desenho como alterado.
void gravarDados(ZundaDesenho& desenho, const QJsonObject& dados);

// O valor do desenho; sem ele, o da configuração global.
QString texto(const QJsonObject& dados, const Configuracoes::ChaveTexto& chave);
// Põe no desenho (em dados) e semeia a configuração global do próximo desenho.
void definir(QJsonObject& dados, const Configuracoes::ChaveTexto& chave, const QString& valor);

// Uma leitura ou uma gravação só.
QString ler(const ZundaDesenho& desenho, const Configuracoes::ChaveTexto& chave);
void gravar(ZundaDesenho& desenho, const Configuracoes::ChaveTexto& chave, const QString& valor);

} // namespace Projeto
