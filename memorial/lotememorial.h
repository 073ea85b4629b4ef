// Memoriais descritivos dos lotes: leitura de rótulos e nomes de rua, geração
// dos memoriais a partir da geometria, texto corrido e os documentos Word e Excel.
#pragma once

#include "loteamento/avanco.h"
#include "memorial/referencia.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace LoteMemorial {

// Rótulos e nomes de rua -----------------------------------------------------

// Lê número do lote ("05", "3A", "123") e código da quadra (maiúsculo, pode
// ficar vazio) de um rótulo como "Lote 5 Qd B", "Q-N L-02" ou "Lote nº 5".
// Sem palavra de lote ("B-07") não é rótulo. Falso quando não há número de
// lote; as saídas ficam então intactas.
bool lerRotulo(const QString& rotulo, QString* quadra = nullptr, QString* lote = nullptr);

// Vários rótulos dentro de um lote, lidos na ordem do desenho: o primeiro vale
// até aparecer um com quadra, e entre os com quadra vale o último. Verdadeiro
// quando o rótulo lido agora (com a quadra que lerRotulo deu) toma o lugar.
bool rotuloSubstitui(bool loteJaTemRotulo, const QString& quadraDoNovo);

// Verdadeiro para "Rua das Flores", "Av. Brasil", "Praça da Matriz"...
bool pareceNomeDeRua(const QString& texto);

// Texto que pode dar nome a uma área ou a um polígono que não é lote
// ("QUADRA B", "QD N", "GLEBA", "ÁREA VERDE 01"): tem uma palavra de três
// letras ou mais, ou é nome de quadra; não é medida ("A = 1.234,56 m²",
// "12,50"), nem rótulo de lote, nem tem a palavra lote ("LOTE ??"). Letras
// soltas (o "N" do norte) não nomeiam.
bool podeNomearPoligono(const QString& texto);

// O código da quadra de um nome de quadra sem lote: "QUADRA B" → "B",
// "Qd. 12" → "12"; vazio para os outros textos e para os rótulos de lote.
QString quadraDoNome(const QString& texto);
// O código da quadra que o texto cita, seja rótulo de lote ("Q-N L-02" → "N")
// ou nome de quadra ("QUADRA B" → "B"); vazio quando não cita nenhuma.
QString quadraNoTexto(const QString& texto);

// Título de um polígono que não é lote: o nome em maiúsculas, "QUADRA B".
QString tituloDoPoligono(const QString& nome);

// Geração ---------------------------------------------------------------------

// O que o polígono é: dá o título e a frase de abertura do memorial.
enum class Especie {
    Lote,
    Quadra,
    Gleba,
    AreaVerde,
    Institucional,
    Preservacao,
    SistemaViario,
    Outra, // polígono de outra camada: "terreno urbano ... denominado"
};

struct LoteEntrada {
    std::vector<QPointF> pontos; // como desenhado; o primeiro pode se repetir no fim
    QString rotulo;              // texto achado dentro do lote; vazio quando não há
    // Só confronta: entra como vizinho dos outros mas não recebe memorial
    // (lote fora da seleção, que continua do lado dos selecionados).
    bool soConfrontante = false;
    // Bojo do DXF de cada lado, paralelo a pontos; vazio = todos retos.
    std::vector<double> bojos = {};
    // Polígono de uma camada que não é de lotes (a gleba, uma quadra): o nome
    // que o titula e com que os vizinhos o chamam ("Quadra B", "Polígono 1");
    // o rótulo então não é lido. Vazio num lote.
    QString nome = {};
    Especie especie = Especie::Lote; // fora dos lotes, a da camada
};

struct AreaVizinha {
    std::vector<QPointF> pontos;
    QString nome;        // confrontante, por exemplo "Área Verde"
    bool viaria = false; // espaço de rua: conta como testada e recebe nomes de rua
    std::vector<double> bojos = {}; // como em LoteEntrada
};

struct NomeRua {
    QString texto;   // "Rua das Flores"
    QPointF posicao; // ponto de inserção do texto
};

// Confrontante quando do outro lado da divisa nada é achado.
inline constexpr char kConfrontantePadrao[] = "terceiros";

struct Opcoes {
    QString padrao = QString::fromUtf8(kConfrontantePadrao);
    double distanciaMaxima = 40.0;                // alcance do nome de rua, ao longo da normal
};

struct Trecho {
    double comprimento = 0; // ao centímetro, soma das peças das arestas; num arco, o desenvolvimento
    QString confrontante;   // "lote 05", "lote 05 da quadra B", rua, área ou o padrão
    double raio = 0;        // raio do arco em que o trecho corre; 0 = reto
    // O lote do outro lado, como índice na lista que gerar devolve; -1 quando
    // não é lote ou o lote não tem memorial (só confronta).
    int vizinho = -1;
};

struct Lado {
    QString nome; // "frente", "lado direito", "fundos" ou "lado esquerdo"
    double comprimento = 0; // ao centímetro: a soma dos trechos e das distâncias das suas arestas
    std::vector<Trecho> trechos; // na ordem de quem caminha olhando da rua
};

// Elementos do arco de um lado; raio 0 = lado reto.
struct Curva {
    double raio = 0;
    double desenvolvimento = 0;
    double corda = 0;
    double anguloCentral = 0; // graus, sem sinal
};

struct Vertice {
    QString nome; // "V1", "V2", ...
    double e = 0;
    double n = 0;
    double azimute = 0;   // graus em [0, 360) da corda até o vértice seguinte
    double distancia = 0; // lado que sai daqui, ao centímetro (num arco, o desenvolvimento)
    Curva curva = {};     // o lado que sai daqui, quando é um arco
    // Latitude e longitude do vértice, quando a zona do desenho foi escolhida
    // e pedidas (preencherGeograficas).
    std::optional<Geografica> geografica = {};
    // O lado do memorial a que pertence a aresta que sai daqui ("frente"...;
    // vazio numa aresta de comprimento nulo) e os confrontantes dela, do
    // vértice ao seguinte, em centímetros que somam a distância.
    QString lado = {};
    std::vector<Trecho> trechos = {};
};

struct Memorial {
    QString quadra;
    QString lote;
    QString titulo; // "LOTE 01 — QUADRA A", "LOTE SEM NÚMERO" ou, fora dos lotes, "QUADRA B"
    QString nome;   // o de LoteEntrada::nome: vazio num lote
    Especie especie = Especie::Lote;
    double area = 0;      // exata; impressa com duas casas
    double perimetro = 0; // ao centímetro: a soma das distâncias da tabela
    std::vector<Lado> lados;         // frente, lado direito, fundos, lado esquerdo (os não vazios)
    std::vector<Vertice> vertices;   // V1 = início da frente, sentido horário
    // A frase de localização ("situado na quadra A, com frente para a Rua
    // das Flores, distante 24,00 m da esquina com a Rua Projetada 2"); vazia
    // quando não se achou.
    QString localizacao = {};
};

// "LOTE 01 — QUADRA A", "LOTE 01" ou "LOTE SEM NÚMERO".
QString tituloDoLote(const QString& quadra, const QString& lote);

// O título de um polígono pela espécie: "PERÍMETRO DA GLEBA" (ou "PERÍMETRO
// DA GLEBA SANTA RITA" com o nome "Gleba Santa Rita"); nas outras, o nome.
QString tituloDaEspecie(Especie especie, const QString& nome);

// Um memorial por lote com ao menos três vértices que não seja só confrontante,
// ordenado por quadra e lote.
// aoAvancar recebe os lotes sondados e montados; quando ele pede para parar,
// a lista volta vazia.
std::vector<Memorial> gerar(const std::vector<LoteEntrada>& lotes, const std::vector<AreaVizinha>& areas,
                            const std::vector<NomeRua>& ruas, const Opcoes& opcoes,
                            const Loteamento::AoAvancar& aoAvancar = {});

// Texto --------------------------------------------------------------------------

// Condição do imóvel que o texto traz quando ninguém escreveu outra; a da REURB.
inline constexpr char kCondicaoPadrao[] = "sem benfeitorias";
inline constexpr char kCondicaoReurb[] = "com benfeitorias";

struct Cabecalho {
    QString loteamento;  // "Loteamento Jardim das Flores"
    QString municipio;   // "Itapeva/SP"
    QString localData;   // "Itapeva/SP, 14 de dezembro de 2026"
    QString responsavel;
    QString registro;    // linhas livres sob o responsável, uma por quebra
    bool tabela = true;  // tabela de coordenadas em cada memorial
    // Itens do registro de imóveis: o dono do imóvel, a matrícula (ou
    // transcrição) da gleba e o cartório, a designação cadastral do
    // município, o título e o conselho do profissional e a ART ou RRT.
    ZonaUtm zona = {};
    QString proprietario = {};
    QString documentoProprietario = {}; // CPF ou CNPJ
    QString matricula = {};             // "matrícula nº 12.345"
    QString cartorio = {};              // "Cartório de Registro de Imóveis de Itapeva/SP"
    QString designacaoCadastral = {};
    QString tituloProfissional = {};    // "Engenheiro Agrimensor"
    QString conselho = {};              // "CREA-SP 000000"
    QString art = {};                   // "ART nº 2620260000000"
    QString condicao = QString::fromUtf8(kCondicaoPadrao);
    bool verticePorVertice = false; // o perímetro descrito de vértice em vértice
    QString modeloWord = {}; // .docx de papel timbrado da firma; vazio, nenhum
};

// Centímetros -------------------------------------------------------------------

// Metros em centímetros inteiros, arredondados ao mais próximo (meio para longe do zero).
long long centimetros(double metros);

// Reparte um total já arredondado (em centímetros) entre as parcelas exatas
// (em metros) pelo maior resto: cada parcela fica no chão dos seus
// centímetros e os que faltam vão para os maiores restos (empate: a primeira).
// A soma do resultado é sempre o total; é a regra única que faz os trechos
// impressos fecharem com o lado e com a distância da tabela.
std::vector<long long> repartirCentimetros(const std::vector<double>& exatos, long long total);

// "45°30'00\"": graus, minutos e segundos arredondados ao segundo.
QString formatarAzimute(double graus);
// Os segundos inteiros que formatarAzimute imprime, em [0, 360°).
long long segundosDoAzimute(double graus);

// Um lado ou trecho em arco no texto corrido: "em curva de raio 9,00 m e
// desenvolvimento de 14,14 m".
QString emCurva(double raio, double desenvolvimento);

// A linha da curva na tabela de vértices:
// "Curva: R = 9,00 m; D = 14,14 m; C = 12,73 m; AC = 90°00'00\"".
QString linhaDaCurva(const Curva& curva);

// O parágrafo "Um terreno urbano, sem benfeitorias, constituído pelo ...".
QString textoCorrido(const Memorial& memorial, const Cabecalho& cabecalho);

// O perímetro de vértice em vértice: "Inicia-se no vértice V1, de
// coordenadas N ... m e E ... m; deste segue confrontando com ..., com
// azimute de ... e distância de ... m até o vértice V2; ... até o vértice
// V1, ponto inicial da descrição deste perímetro".
QString textoPorVertices(const Memorial& memorial);

// Documentos ---------------------------------------------------------------------

// Todos os memoriais num documento Word; falso com a mensagem em *erro.
// Parado por aoAvancar enquanto monta o texto, não grava nada: falso, com
// kCanceladoNaoGravou em *erro.
bool escreverDocx(const QString& caminho, const std::vector<Memorial>& memoriais, const Cabecalho& cabecalho,
                  QString* erro = nullptr, const Loteamento::AoAvancar& aoAvancar = {});
inline constexpr char kCanceladoNaoGravou[] = "cancelado, nada foi gravado.";

// Uma linha por lote numa planilha Excel, com a linha TOTAL no fim. Parado
// por aoAvancar (ao montar as abas ou ao gravá-las), não grava nada e deixa
// como estava a planilha que já havia no caminho: falso, com
// kCanceladoNaoGravou em *erro.
bool escreverXlsx(const QString& caminho, const std::vector<Memorial>& memoriais, QString* erro = nullptr,
                  const Loteamento::AoAvancar& aoAvancar = {});

} // namespace LoteMemorial
