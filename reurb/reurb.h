// Cadastro da REURB: ficha do ocupante, CSV do campo, planilha do cadastro,
// lista das peças do art. 35 e os três relatórios do Word.
#pragma once

#include <QColor>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include "loteamento/avanco.h"

#include <map>
#include <vector>

namespace Reurb {

// Chaves dos dados do módulo guardados dentro do desenho.
inline constexpr char kDadosCadastro[] = "reurbCadastro";
inline constexpr char kDadosPecas[] = "reurbPecas";

// A situação da visita de um lote sem ocupante, como situacoes() a oferece.
inline constexpr char kLoteVago[] = "Lote vago";

// Cores de situação, as mesmas na ficha, no mapa e nas peças.
inline constexpr char kCorOk[] = "#43a047";       // completo, válido, pronto, REURB-S
inline constexpr char kCorPendente[] = "#fb8c00"; // com pendência
inline constexpr char kCorErro[] = "#e53935";     // CPF inválido
inline constexpr char kCorNeutra[] = "#9e9e9e";   // não cadastrado, sem renda
inline constexpr char kCorReurbE[] = "#1e88e5";

// Ficha de quem ocupa um lote; zero nos números quer dizer "não informado".
struct Ocupante {
    QString titular;
    QString cpf;
    QString rg;
    QString estadoCivil;
    QString conjuge;
    QString cpfConjuge;
    QString profissao;
    QString telefone;
    double renda = 0.0;
    qint32 moradores = 0;
    QString endereco;
    QString numero;
    qint32 ocupaDesde = 0;
    QString uso;
    QString padrao;
    QString documento;
    QString situacao;
    double areaConstruida = 0.0;
    QString obs;
    // Qualificação do beneficiário que a CRF declara (art. 41 da Lei
    // 13.465/2017); fichas antigas abrem com estes campos vazios.
    QString pessoa;        // "Física" (ou vazio) / "Jurídica"
    QString cnpj;          // da pessoa jurídica, no lugar do CPF
    QString nacionalidade;
    QString nascimento;    // "dd/mm/aaaa"
    QString filiacao;
    QString regimeBens;
    QString dataCasamento; // "dd/mm/aaaa", do casamento ou da união
    QString direitoReal;   // legitimação fundiária, de posse, CDRU...
    QString declaraSemImovel;      // "Sim"/"Não": não tem outro imóvel urbano ou rural
    QString declaraSemLegitimacao; // "Sim"/"Não": não recebeu legitimação antes
};

// Chave do lote (ex.: "Q-A L-01") → ficha; lote sem entrada vale ficha vazia.
using Cadastro = std::map<QString, Ocupante>;

// Os padrões da configuração: o salário mínimo de 2026 e o limite de cinco
// salários; a tabela das configurações das ferramentas parte destes.
inline constexpr double kSalarioPadrao = 1621.0;
inline constexpr double kLimitePadrao = 5.0;

// Salário mínimo em reais e limite da REURB-S em salários mínimos.
struct Config {
    double salario = 0.0;
    double limite = 0.0;
};

enum Modalidade { Indefinida = 0, ReurbS = 1, ReurbE = 2 };

// Estado da ficha como a tabela e o mapa do cadastro o mostram.
struct SituacaoLote {
    QString texto;
    QColor cor;
};

// Lote como a planilha e os relatórios o recebem.
struct LoteInfo {
    QString chave;
    QString quadra;
    QString lote;
    double area = 0.0;
};

// Peça do projeto (art. 35 da Lei 13.465/2017) e o seu estado.
struct Peca {
    QString chave;
    QString titulo;
    QString comoFazer;
    bool automatica = false; // sem caixa: o estado vem só do desenho (o cadastro)
    bool pronta = false;
    QString noDesenho;
    // O desenho mostra algo da peça, mas só a pessoa pode confirmar que ela
    // está pronta: "encontrado no desenho — confira" até ser marcada.
    bool encontrada = false;
};

// Dados do cabeçalho e da assinatura dos relatórios.
struct Cabecalho {
    QString nucleo;
    QString municipio;
    QString responsavel;
    QString registro; // uma ou mais linhas
    QString localData;
    QString modeloWord; // .docx de papel timbrado da firma; vazio, nenhum
};

// Ficha do ocupante
bool cpfValido(const QString& texto);
QString formatarCpf(const QString& texto);
bool cnpjValido(const QString& texto);
QString formatarCnpj(const QString& texto);
// A ficha é de pessoa jurídica: tem CNPJ no lugar do CPF e não tem estado civil.
bool pessoaJuridica(const Ocupante& ocupante);
// Um campo pela chave (a do JSON), com as regras de cada um: CPF e CNPJ
// formatados, números pela regra única, datas em "dd/mm/aaaa".
void definirTexto(Ocupante& ocupante, const char* chave, const QString& texto);
// "dd/mm/aaaa" ou "aaaa-mm-dd"; false para data que não existe.
bool lerData(const QString& texto, QDate* data);
bool casado(const QString& estadoCivil);
bool vazio(const Ocupante& ocupante);
Modalidade modalidade(const Ocupante& ocupante, const Config& config);
QString nomeModalidade(Modalidade m);
QList<QString> pendencias(const Ocupante& ocupante);
// O que ainda falta da qualificação que a CRF declara de cada beneficiário
// (art. 41, VI, da Lei 13.465/2017): nacionalidade, nascimento, filiação,
// profissão, RG, regime e data do casamento, o direito real outorgado e, na
// legitimação fundiária da REURB-S, as duas declarações do art. 23, § 1º.
// A ficha sem isso ainda está completa para o cadastro, não para a CRF.
QList<QString> pendenciasParaCrf(const Ocupante& ocupante, const Config& config);
// Casado no civil (não em união estável): a CRF pede o regime e a data.
bool casadoNoCivil(const QString& estadoCivil);
// Legitimação fundiária, em qualquer escrita: as declarações do art. 23, § 1º, valem para ela.
bool legitimacaoFundiaria(const QString& direitoReal);
SituacaoLote situacaoDoLote(const Ocupante& ocupante);

// "Lote vago" tem duas leituras, e quem usa cada uma vê a diferença; por isso
// são duas funções com nomes diferentes, não uma com opção escondida.
// loteVago: a situação começa com "Lote vago" exatamente como situacoes() a
// escreve (caixa e acento contam). Decide "lote vago" na tabela e no mapa do
// cadastro, os vagos do resumo e quem fica fora do total das peças.
bool loteVago(const Ocupante& ocupante);
// loteVagoEmQualquerEscrita: começa com "lote vago" depois de normal() (sem
// caixa nem acento). Decide que a ficha não tem pendências e que o lote sai
// da listagem para a CRF. Assim "lote vago" digitado à mão não tem pendência,
// não entra na CRF e mesmo assim aparece "completo" na tabela.
bool loteVagoEmQualquerEscrita(const Ocupante& ocupante);

struct Conferencia;

// Os lotes do cadastro contados como o resumo da ferramenta os mostra; cada
// lote cai em uma das quatro primeiras contas, e a modalidade conta à parte.
struct ContagemCadastro {
    int completos = 0;
    int comPendencia = 0;
    int naoCadastrados = 0; // ficha vazia ou sem ficha
    int vagos = 0;          // loteVago()
    int reurbS = 0;
    int reurbE = 0;

    // Os que precisam de ficha: todos menos os vagos.
    int ocupados() const { return completos + comPendencia + naoCadastrados; }
};
// chaves: as dos lotes, na ordem deles; lote sem entrada vale ficha vazia.
// Com a conferência, repetidos contam como pendência.
ContagemCadastro contarCadastro(const QList<QString>& chaves, const Cadastro& cadastro, const Config& config,
                                const Conferencia* conferencia = nullptr);

// O que só se vê olhando o cadastro inteiro: lotes do desenho com a mesma
// chave e CPF ou CNPJ de uma pessoa em mais de uma ficha (titular ou cônjuge).
struct Conferencia {
    QList<QString> chavesRepetidas;               // em ordem, sem repetir
    std::map<QString, QList<QString>> avisos;     // chave → "CPF repetido em Q-A L-02"...
    std::map<QString, QList<QString>> cpfRepetido;        // chave → outros lotes com o CPF do titular
    std::map<QString, QList<QString>> cpfConjugeRepetido; // chave → outros lotes com o CPF do cônjuge
};
// chaves: as dos lotes do desenho, na ordem deles; os CPFs são comparados em
// todas as fichas do cadastro, também as de lotes de outras camadas.
Conferencia conferir(const QList<QString>& chaves, const Cadastro& cadastro);
// As pendências da ficha (pendencias) e as que a conferência achou para o lote.
QList<QString> pendenciasDoLote(const QString& chave, const Ocupante& ocupante, const Conferencia& conferencia);
// Como situacaoDoLote, com o que a conferência achou ("confira: ...", em vermelho).
SituacaoLote situacaoConferida(const QString& chave, const Ocupante& ocupante, const Conferencia& conferencia);
// Fichas não vazias cuja chave não é de lote nenhum do desenho: guardadas, nunca apagadas.
QList<QString> fichasSemLote(const Cadastro& cadastro, const QList<QString>& chavesDoDesenho);
// Move as fichas guardadas com a chave antiga de lote sem rótulo ("L-SN01",
// dada pela ordem do desenho) para a chave nova do mesmo lote, quando a nova
// ainda não tem ficha. Devolve quantas mudaram.
int migrarChavesAntigas(Cadastro& cadastro, const QList<QPair<QString, QString>>& antigaENova);

QList<QString> documentos();
QList<QString> situacoes();
QList<QString> estadosCivis();
QList<QString> usos();
QList<QString> padroes();
QList<QString> tiposDePessoa();
QList<QString> regimesDeBens();
QList<QString> direitosReais();
QList<QString> simNao();

QJsonObject paraJson(const Cadastro& cadastro);
Cadastro deJson(const QJsonObject& objeto);

// CSV do campo
QString csv(const Cadastro& cadastro, const QList<QString>& chaves);

// Grava o CSV (UTF-8 com a marca de ordem de bytes) num arquivo temporário ao
// lado do destino e só no fim o põe no lugar, como os documentos do Office:
// numa falha o arquivo anterior fica intacto, e erro diz o que houve.
bool gravarCsv(const QString& caminho, const QString& texto, QString* erro = nullptr);

// Prévia da importação: o que cada linha do arquivo faria ao cadastro.
struct MudancaCampo {
    QString coluna; // o título da coluna da ficha ("Renda familiar (R$)")
    QString antes;  // texto do campo, vazio se não havia
    QString depois;
};
enum class TipoLinhaCsv { Novo, Alterado, Igual, LoteDesconhecido, Recusada };
struct LinhaCsv {
    int linha = 0;  // no arquivo, contando do cabeçalho = 1
    QString chave;  // a do desenho (a do arquivo quando desconhecida)
    TipoLinhaCsv tipo = TipoLinhaCsv::Igual;
    QList<MudancaCampo> mudancas;
    QString motivo; // da recusa: aspas sem par, colunas, número, data, sem chave
};
struct PreviaCsv {
    bool temColunaDoLote = false; // false: sem coluna do lote ou sem linhas de dados
    bool cancelada = false;       // parada pelo aoAvancar: o resto não vale
    QList<LinhaCsv> linhas;
    Cadastro resultado;           // o cadastro com as linhas aceitas aplicadas
    // Contas de lotes (não de linhas), comparando o cadastro antes e depois.
    int novos = 0;
    int alterados = 0;
    int iguais = 0;
    int desconhecidos = 0; // linhas
    int recusadas = 0;     // linhas
    int mudancas() const { return novos + alterados; }
};
// aoAvancar conta as linhas do arquivo já vistas.
PreviaCsv previaCsv(const QString& texto, const Cadastro& cadastro, const QList<QString>& chaves,
                    const Loteamento::AoAvancar& aoAvancar = {});
int importarCsv(const QString& texto, Cadastro* cadastro, QList<QString>* naoAchados,
                const QList<QString>& chaves);

// Planilha do cadastro
// aoAvancar conta as linhas montadas; parado por ele, nada é gravado e erro
// diz "Gravação cancelada.".
bool escreverXlsx(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
                  const Config& config, QString* erro = nullptr, const Loteamento::AoAvancar& aoAvancar = {});

// Peças do projeto, na ordem do art. 35, nenhuma pronta.
QList<Peca> pecas();

// O que o desenho mostra para as peças, já lido e contado.
struct LeituraDasPecas {
    QJsonObject marcas;        // "reurbPecas": chave da peça → marcada à mão
    int pontosComCota = 0;
    QString camadaPerimetro;   // vazia: nenhum polígono de perímetro
    int lotes = 0;
    bool quadroDeAreas = false;
    bool app = false;
    int cadastrosCompletos = 0;
    int cadastrosTotal = 0;    // os lotes menos os vagos
    int chavesRepetidas = 0;   // lotes diferentes com a mesma chave
    int fichasSemLote = 0;     // fichas cujo lote não está no desenho
};
// As peças com pronta e noDesenho decididos pela leitura.
QList<Peca> pecasAvaliadas(const LeituraDasPecas& leitura);
// Os nomes e valores do desenho que contam para as peças.
bool temCota(double cota); // NaN conta como cota
bool camadaDePerimetro(const QString& camada);
bool camadaDeApp(const QString& camada);
bool tituloDeQuadroDeAreas(const QString& titulo);

// Relatórios do Word
bool listagemCrf(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
                 const Config& config, const Cabecalho& cabecalho, QString* erro = nullptr);
bool fichas(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
            const Config& config, const Cabecalho& cabecalho, QString* erro = nullptr);
bool relatorioPecas(const QString& caminho, const QList<Peca>& pecas, const Cabecalho& cabecalho,
                    QString* erro = nullptr);

} // namespace Reurb
