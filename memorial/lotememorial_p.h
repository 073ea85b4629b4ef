// Rotinas internas dos memoriais, expostas só para os testes e para os
// outros fontes desta pasta.
#pragma once

#include <QString>

namespace LoteMemorial {

// Os lados de um memorial e a ordem em que saem.
inline constexpr char kFrente[] = "frente";
inline constexpr char kLadoDireito[] = "lado direito";
inline constexpr char kFundos[] = "fundos";
inline constexpr char kLadoEsquerdo[] = "lado esquerdo";
inline constexpr const char* kLados[4] = {kFrente, kLadoDireito, kFundos, kLadoEsquerdo};

// Número em pt-BR com casas fixas e milhar: numeroBr(1234.5, 3) = "1.234,500".
QString numeroBr(double valor, int casas);

// Número em pt-BR com duas casas: "1.234,50".
QString m2(double valor);

// Põe "a " ou "o " na frente do nome conforme o começo dele.
QString comArtigo(const QString& nome);
QString confrontandoCom(const QString& nome);

} // namespace LoteMemorial
