// Arquivos de desenho da bancada: o formato JSON próprio e o DXF (dxflib).
// Os leitores montam um DesenhoLido à parte; só um arquivo lido por inteiro
// troca o desenho aberto, e a gravação (ArquivoSistema::gravar) não destrói
// o arquivo antigo numa falha.
#pragma once

#include "hospedeiro/desenhomemoria.h"

#include <QByteArray>

struct DesenhoLido {
    ConteudoDesenho conteudo;
    QMap<QString, QJsonObject> dadosModulo;
    QJsonObject desconhecido; // vai para DesenhoMemoria::desconhecidoDoArquivo
    // Lido, mas com algo a dizer (formato mais novo que o nosso).
    QString aviso;
};

namespace ArquivoDesenho {

inline constexpr char kFormatoJson[] = "zunda-bancada-desenho";
inline constexpr int kVersaoJson = 1;

// JSON próprio (camadas, entidades, tabelas e dados do módulo). Membros que
// esta versão não conhece (de uma versão mais nova) voltam ao arquivo: os da
// raiz sempre, os de um registro quando ele sai igual ao que foi lido.
QByteArray paraJson(const DesenhoMemoria& desenho);
bool deJson(const QByteArray& bytes, DesenhoLido& lido, QString* erro);
// O mesmo, soltando os bytes logo que o documento JSON está montado (abrir).
bool deJson(QByteArray&& bytes, DesenhoLido& lido, QString* erro);

// DXF ASCII: lê R12 ou posterior na página de código declarada, com os
// blocos inseridos explodidos; grava R2000 (AC1015) em ANSI_1252. `aviso`
// recebe o que o DXF não pôde levar (vazio quando foi tudo).
bool deDxf(const QByteArray& bytes, DesenhoLido& lido, QString* erro);
QByteArray paraDxf(const DesenhoMemoria& desenho, QString* aviso = nullptr);

// GeoJSON (RFC 7946, com o "crs" antigo), em coordenadas projetadas (UTM).
// A camada vem da propriedade dada ("camada" se vazia); "rotulo" vira texto
// dentro do polígono. `aviso` recebe o que o GeoJSON não leva.
inline constexpr char kSufixoGeoJson[] = "geojson";
bool deGeoJson(const QByteArray& bytes, DesenhoLido& lido, QString* erro, const QString& propriedadeCamada = QString());
QByteArray paraGeoJson(const DesenhoMemoria& desenho, QString* aviso = nullptr);

// Camada citada por uma entidade e não declarada entra com a cor padrão.
void completarCamadas(ConteudoDesenho& conteudo);

// O JSON da bancada (nem .dxf nem .geojson): guarda tudo, inclusive os dados
// do módulo; os outros são importados e exportados.
bool formatoProprio(const QString& caminho);

// Pela extensão (.dxf, .geojson ou JSON). Falso com a mensagem; o desenho fica intacto.
bool abrir(const QString& caminho, DesenhoMemoria& desenho, QString* erro, QString* aviso = nullptr);
// Salvo com perdas (o DXF não leva tudo): verdadeiro, com o que ficou de fora em `aviso`.
bool salvar(const QString& caminho, const DesenhoMemoria& desenho, QString* erro, QString* aviso = nullptr);

// Troca todo o conteúdo do desenho pelo lido (sem desfazer: é outro arquivo).
void aplicar(DesenhoLido lido, DesenhoMemoria& desenho);

} // namespace ArquivoDesenho
