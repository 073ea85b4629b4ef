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

// Chaves das configurações da REURB e os seus padrões (salário mínimo de 2026).
inline constexpr char kChaveSalario[] = "MORVANE/reurb/salario";
inline constexpr char kChaveLimite[] = "MORVANE/reurb/limite";
inline constexpr double kSalarioPadrao = 1621.0;
inline constexpr double kLimitePadrao = 5.0;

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

// Relatórios do Word
bool listagemCrf(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
                 const Config& config, const Cabecalho& cabecalho, QString* erro = nullptr);
bool fichas(const QString& caminho, const std::vector<LoteInfo>& lotes, const Cadastro& cadastro,
            const Config& config, const Cabecalho& cabecalho, QString* erro = nullptr);
bool relatorioPecas(const QString& caminho, const QList<Peca>& pecas, const Cabecalho& cabecalho,
                    QString* erro = nullptr);

} // namespace Reurb
