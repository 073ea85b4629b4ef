// Texto para gente no Brasil: o locale pt-BR do módulo, os números e a data
// escritos com ele, e a dobra que tira caixa, acentos e espaços sobrando antes
// de um padrão comparar o que alguém digitou. Fica na base do núcleo porque
// loteamento, memoriais, REURB e ferramentas escrevem e comparam do mesmo jeito.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace TextoBr {

// Português do Brasil, criado no primeiro uso e só lido depois.
const QLocale& br();

// "1.234,56": casas fixas, vírgula decimal, ponto nos milhares.
QString numero(double valor, int casas = 2);

// Número digitado por gente ou lido de uma planilha, com a regra única do
// módulo: o último separador que aparece uma vez só e não forma grupo de
// milhar é o decimal; "1500.50", "1500,50", "1.500,50" e "1,500.50" valem
// 1500,5; um "." sozinho seguido de exatamente três algarismos é milhar
// ("1.500" = 1500), uma "," sozinha é sempre decimal ("1,500" = 1,5).
// Texto em volta do número ("R$ ", " m²") é aceito; o que continua
// ambíguo ou mal escrito ("1.2.3", "1,50.000", "12a5") é recusado: devolve
// false e diz o motivo em erro (se não nulo). Texto vazio também é recusado.
bool lerNumero(const QString& texto, double* valor, QString* erro = nullptr);

// "14 de dezembro de 2026".
QString dataPorExtenso(const QDate& data);

// "Itapeva/SP, 14 de dezembro de 2026"; com o município vazio, só a data.
// O município chega já aparado.
QString localEData(const QString& municipio, const QDate& data);

// O que a dobra tira depois de decompor o texto (forma D).
enum class Marcas {
    // Só U+0300–U+036F, os acentos e a cedilha: categorias de camada,
    // rótulos de lote, nomes de rua.
    Diacriticas,
    // Toda marca não espaçante (categoria Mn), também as de fora desse bloco:
    // a ficha do ocupante e os cabeçalhos do CSV do campo.
    NaoEspacantes,
};

// Minúsculas, forma D sem as marcas e espaços simplificados (pontas aparadas,
// cada sequência vira um espaço): "  Praça   São  João " → "praca sao joao".
// A ordem importa: a caixa baixa vem antes da decomposição.
QString dobrar(const QString& texto, Marcas marcas = Marcas::Diacriticas);

} // namespace TextoBr
