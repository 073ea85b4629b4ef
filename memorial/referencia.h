// Sistema de referência das coordenadas de um desenho: SIRGAS 2000 com a
// projeção UTM numa das zonas que o Brasil ocupa. Um par UTM cabe em
// qualquer zona, por isso a zona nunca é adivinhada: sem ela escolhida, a
// legenda diz que falta. Com ela, as coordenadas geodésicas (latitude e
// longitude) saem pelo PROJ, a biblioteca de todo SIG.
#pragma once

#include <QPointF>
#include <QString>

#include <vector>

namespace LoteMemorial {

struct Memorial;

// Zona UTM; número 0 = não escolhida.
struct ZonaUtm {
    int numero = 0;
    bool sul = true;
    bool definida() const { return numero > 0; }
    bool operator==(const ZonaUtm& o) const { return numero == o.numero && sul == o.sul; }
};

// As zonas do SIRGAS 2000 em território brasileiro: 18S a 25S e, ao norte do
// equador, 18N a 22N; na ordem em que o formulário as oferece.
std::vector<ZonaUtm> zonasDoBrasil();

// "23S"; vazio para a zona não escolhida.
QString codigoDaZona(ZonaUtm zona);
// O inverso de codigoDaZona; uma zona fora do Brasil ou um texto qualquer dão a não escolhida.
ZonaUtm lerCodigoDaZona(const QString& codigo);

// "SIRGAS 2000 / UTM zona 23S".
QString nomeDoSistema(ZonaUtm zona);

// Meridiano central em graus (negativo a oeste): zona 23 → −45.
int meridianoCentral(ZonaUtm zona);

// O código EPSG do sistema projetado: 31983 para a zona 23S.
int codigoEpsg(ZonaUtm zona);

// A legenda da tabela de vértices: datum, projeção, zona, meridiano central,
// azimutes de quadrícula, áreas e distâncias no plano UTM; sem zona, diz que
// ela falta. Com `geograficas`, diz também de onde vêm latitude e longitude.
QString legendaDaTabela(ZonaUtm zona, bool geograficas);

// Latitude e longitude geodésicas em SIRGAS 2000, em graus (sul e oeste negativos).
struct Geografica {
    double latitude = 0;
    double longitude = 0;
};

// Converte pares UTM (x = E, y = N) da zona para geodésicas pelo PROJ.
// Falso, com a mensagem em *erro, quando a zona não foi escolhida ou o PROJ
// não converte; a saída então fica vazia.
bool paraGeograficas(ZonaUtm zona, const std::vector<QPointF>& utm, std::vector<Geografica>& saida,
                     QString* erro = nullptr);

// Põe a latitude e a longitude em cada vértice dos memoriais; falso (e os
// vértices sem elas) como em paraGeograficas.
bool preencherGeograficas(std::vector<Memorial>& memoriais, ZonaUtm zona, QString* erro = nullptr);

// Graus, minutos e segundos com três casas nos segundos, o sinal na frente:
// -23.5475 → "-23°32'51,000\"".
QString formatarGrausMinutosSegundos(double graus);

} // namespace LoteMemorial
