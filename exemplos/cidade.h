// Cidade gerada: a base cadastral de um município inteiro (dezenas de
// milhares de lotes), para medir a bancada com desenhos do tamanho real. O
// mesmo gerador serve ao comando gerar-cidade, aos benchmarks e aos testes.
#pragma once

#include "hospedeiro/desenhomemoria.h"

namespace Cidade {

// Camadas da cidade.
inline constexpr char kCamadaLotes[] = "LOTES";
inline constexpr char kCamadaRotulos[] = "LOTES - NUMERAÇÃO";
inline constexpr char kCamadaQuadras[] = "QUADRAS";
inline constexpr char kCamadaEdificacoes[] = "EDIFICAÇÕES";
inline constexpr char kCamadaCotas[] = "COTAS";
inline constexpr char kCamadaRuas[] = "SISTEMA VIÁRIO";
inline constexpr char kCamadaNomesRuas[] = "NOMES DE RUAS";
inline constexpr char kCamadaNotas[] = "NOTAS";

// Quadras de 2 × 10 lotes de 12 × 30 m, as de esquina com o canto em arco.
inline constexpr int kLotesPorQuadra = 20;

struct Parametros {
    int lotes = 100000;
    // Tamanho do texto de notas (um MTEXT no DXF); negativo = 50 bytes por lote.
    qint64 bytesNota = -1;
};

// Troca o conteúdo do desenho pela cidade (sem desfazer). Tudo é
// determinístico: os mesmos parâmetros dão o mesmo desenho.
void gerar(DesenhoMemoria& desenho, const Parametros& parametros);

// Quantas quadras têm os lotes pedidos (a última pode vir incompleta).
int quadras(int lotes);

} // namespace Cidade
