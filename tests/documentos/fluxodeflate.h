// Fluxos DEFLATE para os testes: o zlib como compressor de referência e um
// escritor de bits para montar blocos (válidos ou não) campo a campo.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>

namespace FluxoDeflate {

// DEFLATE cru (sem cabeçalho zlib) no nível e na estratégia dados.
QByteArray comprimir(const QByteArray& dados, int nivel, int estrategia = 0);

// Decodificação de referência pelo zlib; false se o zlib recusa o fluxo.
bool descomprimirZlib(const QByteArray& fluxo, QByteArray* saida, qint64 maximo);

// Dados de teste reproduzíveis.
QByteArray aleatorio(qint64 tamanho, quint32 semente);
QByteArray xmlDePlanilha(qint64 tamanhoMinimo);
QByteArray binarioMisto(qint64 tamanho, quint32 semente);

// Bits do menos significativo para o mais, como o DEFLATE os lê.
class EscritorBits
{
public:
    void bits(quint32 valor, int n);
    // Códigos de Huffman vão do bit mais significativo para o menos.
    void codigo(quint32 codigo, int n);
    void alinhar();
    void bytes(const QByteArray& b);

    // Cabeçalho de bloco: BFINAL e BTYPE.
    void bloco(bool final, int tipo);
    // Símbolos do código fixo.
    void literalFixo(int simbolo);
    void distanciaFixa(int simbolo);
    // Uma repetição (comprimento 3..258, distância 1..32768) no código fixo.
    void repeticaoFixa(int comprimento, int distancia);
    void fimFixo() { literalFixo(256); }

    QByteArray resultado();

private:
    QByteArray saida;
    quint64 acumulador = 0;
    int n = 0;
};

} // namespace FluxoDeflate
