// Cadastro da REURB: ficha do ocupante, CSV do campo, planilha do cadastro,
// lista das peças do art. 35 e os três relatórios do Word.
#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>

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
    bool automatica = false;
    bool pronta = false;
    QString noDesenho;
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
bool casado(const QString& estadoCivil);
bool vazio(const Ocupante& ocupante);
Modalidade modalidade(const Ocupante& ocupante, const Config& config);
QString nomeModalidade(Modalidade m);
QList<QString> pendencias(const Ocupante& ocupante);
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
ContagemCadastro contarCadastro(const QList<QString>& chaves, const Cadastro& cadastro, const Config& config);

QList<QString> documentos();
QList<QString> situacoes();
QList<QString> estadosCivis();
QList<QString> usos();
QList<QString> padroes();

QJsonObject paraJson(const Cadastro& cadastro);
Cadastro deJson(const QJsonObject& objeto);

// CSV do campo
QString csv(const Cadastro& cadastro, const QList<QString>& chaves);
int importarCsv(const QString& texto, Cadastro* cadastro, QList<QString>* naoAchados,
                const QList<QString>& chaves);

// Planilha do cadastro
bool escreverXlsx(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
                  const Config& config, QString* erro = nullptr);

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
