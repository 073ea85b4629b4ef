// Itens do registro de imóveis guardados no desenho (nos dados do módulo
// "projeto", campos próprios que a configuração global não semeia: são de um
// imóvel só) e a troca, lado a lado, do nome de um confrontante pelo nome com
// a matrícula dele, guardada na chave de dados do módulo kDadosConfrontantes.
#pragma once

#include "memorial/lotememorial.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <vector>

namespace LoteMemorial {

// Campos do objeto "projeto" do desenho com os itens que só valem para ele.
inline constexpr char kCampoZona[] = "mem/zonaUtm"; // "23S"
inline constexpr char kCampoProprietario[] = "mem/proprietario";
inline constexpr char kCampoDocumento[] = "mem/documentoProprietario";
inline constexpr char kCampoMatricula[] = "mem/matricula";
inline constexpr char kCampoCartorio[] = "mem/cartorio";
inline constexpr char kCampoDesignacao[] = "mem/designacaoCadastral";
inline constexpr char kCampoArt[] = "mem/art";
inline constexpr char kCampoCondicao[] = "mem/condicao";

// Lê do objeto "projeto" os itens acima para o cabeçalho; um campo ausente
// deixa o valor que o cabeçalho já tinha (a condição "sem benfeitorias").
void lerItensDoRegistro(const QJsonObject& projeto, Cabecalho& cabecalho);
// Grava no objeto "projeto" os itens acima do cabeçalho.
void gravarItensDoRegistro(QJsonObject& projeto, const Cabecalho& cabecalho);

// Chave dos dados do módulo com as trocas de confrontante.
inline constexpr char kDadosConfrontantes[] = "memorialConfrontantes";

// No memorial de título `memorial`, no lado `lado`, o confrontante `original`
// passa a se chamar `novo` ("lote 02, matrícula nº 4.567").
struct TrocaDeConfrontante {
    QString memorial;
    QString lado;
    QString original;
    QString novo;
};

std::vector<TrocaDeConfrontante> trocasDeJson(const QJsonObject& dados);
QJsonObject trocasParaJson(const std::vector<TrocaDeConfrontante>& trocas);

// A troca guardada para aquele confrontante, ou nenhuma (novo vazio).
QString trocaDe(const std::vector<TrocaDeConfrontante>& trocas, const QString& memorial, const QString& lado,
                const QString& original);
// Põe, tira (novo vazio) ou muda a troca daquele confrontante.
void definirTroca(std::vector<TrocaDeConfrontante>& trocas, const TrocaDeConfrontante& troca);

// Aplica as trocas nos lados e nas arestas dos memoriais (texto, vértice a
// vértice e planilha usam os mesmos nomes).
void aplicarTrocas(std::vector<Memorial>& memoriais, const std::vector<TrocaDeConfrontante>& trocas);

} // namespace LoteMemorial
