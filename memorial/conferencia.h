// Conferência dos memoriais: o que um cartório recusaria, achado antes da
// entrega. Roda a cada geração sobre os memoriais prontos (os valores como o
// texto e as tabelas os imprimem) e diz, lote a lote e lado a lado, o que não
// bate: divisas comuns, áreas das quadras e do quadro, fechamento dos rumos,
// lados sem confrontante desenhado e rótulos.
#pragma once

#include "loteamento/geometria.h"
#include "memorial/lotememorial.h"

#include <QString>

#include <vector>

namespace LoteMemorial {

// O que cada divergência confere, na ordem em que saem.
enum class Verificacao {
    Divisa,             // divisa comum entre dois lotes
    Quadra,             // soma dos lotes contra a quadra desenhada
    QuadroDeAreas,      // soma dos lotes contra o quadro de áreas
    Fechamento,         // rumos impressos percorridos de volta
    ConfrontantePadrao, // lado que ficou com o confrontante padrão
    Rotulo,             // lote sem rótulo ou com chave repetida
    Localizacao,        // lote sem a frase de localização (quadra, rua, esquina)
    ForaDaRegra,        // lote aplicado fora da regra da zona, na REURB
};

// "Divisa comum", "Área da quadra", ...: a coluna "Verificação" da planilha.
QString nomeDaVerificacao(Verificacao verificacao);

struct Divergencia {
    QString lote; // título do lote, a quadra ("QUADRA A") ou "Quadro de Áreas"
    QString lado; // "frente", "lado direito", um segmento "V2–V3"...; vazio quando é do lote todo
    Verificacao verificacao = Verificacao::Divisa;
    QString texto; // o que está errado
};

// "LOTE 01 — QUADRA A, lado direito: ..." numa linha.
QString textoDaDivergencia(const Divergencia& divergencia);

// Os rumos da tabela de vértices como impressos (azimute ao segundo,
// distância ao centímetro; num arco, a corda impressa na linha da curva),
// percorridos a partir de V1.
struct Fechamento {
    double perimetro = 0;  // soma das distâncias impressas
    double erro = 0;       // metros entre a partida e a chegada
    double tolerancia = 0; // o erro que o arredondamento do impresso explica
    int segmento = -1;     // o vértice cujo rumo impresso foge das coordenadas; -1 quando nenhum foge

    // "1:12.345"; com erro abaixo do milímetro, "melhor que 1:..." no milímetro.
    QString precisao() const;
};

Fechamento fechamento(const Memorial& memorial);

// O que a conferência precisa além dos memoriais.
struct DadosDaConferencia {
    QString padrao = QString::fromUtf8(kConfrontantePadrao); // o de Opcoes::padrao
    // Polígonos da camada de quadras; vazio, as quadras não são conferidas.
    std::vector<Loteamento::Contorno> quadras;
    // A linha "Lotes" do quadro de áreas com as categorias lembradas.
    bool comQuadro = false;
    double areaDosLotesNoQuadro = 0;
    int lotesNoQuadro = 0;
    // Paralelo aos memoriais: por que o lote ficou sem a frase de localização
    // (localizarTodos); vazio, a localização não é conferida.
    std::vector<QString> semLocalizacao = {};
    // Lotes que Dividir Quadra aplicou fora da regra (modo REURB), já com o
    // lote e o motivo: entram na conferência como estão.
    std::vector<Divergencia> foraDaRegra = {};
};

struct Conferencia {
    std::vector<Divergencia> divergencias; // na ordem de Verificacao, lote a lote
    std::vector<Fechamento> fechamentos;   // um por memorial, na ordem deles
};

// Os memoriais como gerar os devolve (Trecho::vizinho indexa esta lista).
Conferencia conferir(const std::vector<Memorial>& memoriais, const DadosDaConferencia& dados);

// A planilha de escreverXlsx com a aba "Conferência" logo depois de "Lotes":
// as divergências (ou "Nenhuma divergência") e o fechamento de cada lote.
// aoAvancar como na outra.
bool escreverXlsx(const QString& caminho, const std::vector<Memorial>& memoriais, const Conferencia& conferencia,
                  QString* erro = nullptr, const Loteamento::AoAvancar& aoAvancar = {});

} // namespace LoteMemorial
