// Armazém das escolhas lembradas pelas ferramentas e a tabela de todas as
// chaves que o módulo lê, cada uma com o seu padrão. Toda leitura passa por
// ler(), com o padrão daqui: um arquivo ou uma chave que falta nunca é erro.
#pragma once

#include "loteamento/loteamento.h"
#include "memorial/lotememorial.h"
#include "reurb/reurb.h"

#include <QSettings>
#include <QString>

// Aberto de novo a cada uso: nada fica guardado entre leituras.
QSettings morvaneSettings();

namespace Configuracoes {

// Uma chave e o valor que vale enquanto ninguém gravou outro.
template <typename T>
struct Chave {
    const char* nome;
    T padrao;
};
using ChaveTexto = Chave<const char*>; // padrão em UTF-8

// Dividir Quadra em Lotes: os padrões são os de Loteamento::Parametros.
inline constexpr Chave<int> kModo{"MORVANE/modo", int(Loteamento::Parametros{}.modo)};
inline constexpr Chave<double> kFrente{"MORVANE/frente", Loteamento::Parametros{}.frente};
inline constexpr Chave<int> kQuantidade{"MORVANE/quantidade", Loteamento::Parametros{}.quantidade};
inline constexpr Chave<double> kArea{"MORVANE/area", Loteamento::Parametros{}.area};
inline constexpr Chave<bool> kDuasFileiras{"MORVANE/duasFileiras", Loteamento::Parametros{}.duasFileiras};
inline constexpr Chave<double> kAreaMinima{"MORVANE/areaMinima", Loteamento::Parametros{}.areaMinima};
inline constexpr Chave<double> kFrenteMinima{"MORVANE/frenteMinima", Loteamento::Parametros{}.frenteMinima};
inline constexpr Chave<bool> kEscreverArea{"MORVANE/escreverArea", true};
inline constexpr ChaveTexto kUltimaQuadra{"MORVANE/ultimaQuadra", ""};
inline constexpr Chave<int> kSobra{"MORVANE/sobra", int(Loteamento::Parametros{}.sobra)};

// Quadro de Áreas: o título, e a categoria de cada camada sob
// kPrefixoCategoria + o nome da camada em minúsculas (-1: nenhuma escolhida;
// os Memoriais só leem).
inline constexpr ChaveTexto kTituloQuadro{"MORVANE/tituloQuadro", "QUADRO DE ÁREAS"};
inline constexpr char kPrefixoCategoria[] = "MORVANE/categoria/";
inline constexpr int kSemCategoria = -1;

// Memoriais dos Lotes; camada, loteamento (o núcleo da REURB), município,
// responsável e registro são os mesmos nas duas ferramentas da REURB.
inline constexpr char kCamadaDosLotes[] = "LOTES"; // onde Dividir Quadra escreve os lotes
inline constexpr ChaveTexto kCamadaLotes{"MORVANE/mem/camada", kCamadaDosLotes};
inline constexpr ChaveTexto kLoteamento{"MORVANE/mem/loteamento", ""};
inline constexpr ChaveTexto kMunicipio{"MORVANE/mem/municipio", ""};
inline constexpr ChaveTexto kResponsavel{"MORVANE/mem/responsavel", ""};
inline constexpr ChaveTexto kRegistro{"MORVANE/mem/registro", ""}; // linhas separadas por \n
inline constexpr ChaveTexto kConfrontantePadrao{"MORVANE/mem/padrao", LoteMemorial::kConfrontantePadrao};
inline constexpr Chave<bool> kTabelaCoordenadas{"MORVANE/mem/tabela", true};
inline constexpr Chave<bool> kExcel{"MORVANE/mem/excel", true};
// Cordas curtas que formam um arco viram o arco (Loteamento::reconhecerCurvas).
inline constexpr Chave<bool> kReconhecerCurvas{"MORVANE/mem/curvas", false};
// Título e conselho do profissional: ficam no desenho e semeiam o próximo.
inline constexpr ChaveTexto kTituloProfissional{"MORVANE/mem/tituloProfissional", ""};
inline constexpr ChaveTexto kConselho{"MORVANE/mem/conselho", ""};
// Latitude e longitude na tabela e na planilha; perímetro vértice a vértice.
inline constexpr Chave<bool> kGeograficas{"MORVANE/mem/geograficas", false};
inline constexpr Chave<bool> kVerticePorVertice{"MORVANE/mem/verticePorVertice", false};

// Modelo do Word da firma (.docx de papel timbrado) dos memoriais e dos
// relatórios da REURB: um só para a firma, não por desenho; vazio, nenhum.
inline constexpr ChaveTexto kModeloWord{"MORVANE/modeloWord", ""};

// Cadastro de Ocupantes: salário mínimo e limite da REURB-S em salários.
inline constexpr Chave<double> kSalario{"MORVANE/reurb/salario", Reurb::kSalarioPadrao};
inline constexpr Chave<double> kLimite{"MORVANE/reurb/limite", Reurb::kLimitePadrao};

// Do hospedeiro, só lida: "classic" é a aparência clara.
inline constexpr ChaveTexto kTemaHospedeiro{"Aparencia/tema", "dark"};

template <typename T>
QString nome(const Chave<T>& chave)
{
    return QString::fromUtf8(chave.nome);
}

int ler(const QSettings& s, const Chave<int>& chave);
double ler(const QSettings& s, const Chave<double>& chave);
bool ler(const QSettings& s, const Chave<bool>& chave);
QString ler(const QSettings& s, const ChaveTexto& chave);

// Uma leitura só, num armazém aberto para ela.
template <typename T>
auto ler(const Chave<T>& chave)
{
    return ler(morvaneSettings(), chave);
}

template <typename T, typename V>
void gravar(QSettings& s, const Chave<T>& chave, const V& valor)
{
    s.setValue(nome(chave), valor);
}

template <typename T, typename V>
void gravar(const Chave<T>& chave, const V& valor)
{
    QSettings s = morvaneSettings();
    gravar(s, chave, valor);
}

// Chave da categoria da camada: sem diferença de caixa, "Lotes" e "LOTES" dividem a mesma.
QString chaveCategoria(const QString& camada);
// A categoria guardada para a camada, ou kSemCategoria.
int categoriaGuardada(const QString& camada);

} // namespace Configuracoes
