// A localização do lote que o registro pede (Lei 6.015/73, art. 225): a
// quadra, a rua da frente e a distância, ao longo dela, da frente do lote à
// esquina mais próxima, com o nome da rua transversal. Sai do polígono da
// quadra (a camada de quadras) e dos nomes de rua escritos no desenho.
//
// A esquina é o encontro dos alinhamentos das duas ruas: num canto vivo, o
// vértice da quadra; num canto chanfrado ou em curva, o ponto onde os dois
// alinhamentos retos se cruzariam. Só conta como esquina o primeiro canto
// da quadra em cada sentido da rua da frente, e só quando do outro lado dele
// há uma rua com nome.
#pragma once

#include "loteamento/geometria.h"
#include "memorial/lotememorial.h"

#include <QString>

#include <vector>

namespace LoteMemorial {

struct Localizacao {
    QString frase;  // "situado na quadra A, com frente para a Rua das Flores, distante 24,00 m da esquina com ..."
    QString motivo; // por que não saiu, quando frase fica vazia
};

// A localização de um lote (um memorial de polígono que não é lote não tem).
Localizacao localizar(const Memorial& memorial, const std::vector<Loteamento::Contorno>& quadras,
                      const std::vector<NomeRua>& ruas);

// Põe a frase em cada lote que a tem; devolve, paralelo aos memoriais, o
// motivo dos lotes que ficaram sem ela (vazio nos outros). aoAvancar recebe
// os lotes vistos; parado por ele, devolve a lista vazia (os lotes já vistos
// ficam com a frase).
std::vector<QString> localizarTodos(std::vector<Memorial>& memoriais, const std::vector<Loteamento::Contorno>& quadras,
                                    const std::vector<NomeRua>& ruas, const Loteamento::AoAvancar& aoAvancar = {});

} // namespace LoteMemorial
