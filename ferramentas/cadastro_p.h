// Estado e passos do diálogo do Cadastro de Ocupantes, divididos entre o
// formulário (cadastro.cpp) e as ações sobre arquivos e desenho
// (cadastroacoes.cpp).
#pragma once

#include "module/zundahost.h"
#include "ferramentas/reurbdesenho.h"

#include <memory>

class CaixaNumero;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QSplitter;
class QTableWidget;

namespace CadastroOcupantes {

inline constexpr char kTitulo[] = "Cadastro de Ocupantes";

// Os campos de "Ficha do lote".
struct Ficha {
    QLineEdit* titular = nullptr;
    QLineEdit* cpf = nullptr;
    QLabel* seloCpf = nullptr;
    QLineEdit* rg = nullptr;
    QComboBox* estadoCivil = nullptr;
    QLineEdit* conjuge = nullptr;
    QLineEdit* cpfConjuge = nullptr;
    QLabel* seloCpfConjuge = nullptr;
    QLineEdit* profissao = nullptr;
    QLineEdit* telefone = nullptr;
    CaixaNumero* renda = nullptr;
    QSpinBox* moradores = nullptr;
    QLineEdit* endereco = nullptr;
    QLineEdit* numero = nullptr;
    QSpinBox* desde = nullptr;
    QComboBox* uso = nullptr;
    QComboBox* padrao = nullptr;
    CaixaNumero* areaConstruida = nullptr;
    QComboBox* documento = nullptr;
    QComboBox* situacao = nullptr;
    QPlainTextEdit* obs = nullptr;
    // Qualificação do beneficiário para a CRF.
    QComboBox* pessoa = nullptr;
    QLineEdit* cnpj = nullptr;
    QLabel* seloCnpj = nullptr;
    QLineEdit* nacionalidade = nullptr;
    QLineEdit* nascimento = nullptr;
    QLineEdit* filiacao = nullptr;
    QComboBox* regimeBens = nullptr;
    QLineEdit* dataCasamento = nullptr;
    QComboBox* direitoReal = nullptr;
    QComboBox* declaraSemImovel = nullptr;
    QComboBox* declaraSemLegitimacao = nullptr;
};

// Dividido por todos os tratadores do diálogo; vive enquanto as conexões vivem.
struct Estado {
    ZundaHost* host = nullptr;
    ZundaDesenho* desenho = nullptr;
    std::vector<Reurb::ReurbLote> lotes;
    Reurb::Cadastro cadastro;
    // CPF repetido e rótulo repetido, refeita a cada mudança do cadastro.
    Reurb::Conferencia conferencia;
    // As chaves dos lotes de todas as camadas: o que não está aqui é ficha sem lote.
    QList<QString> chavesDoDesenho;
    // Verdadeiro enquanto o programa preenche a ficha ou a tabela.
    bool carregando = false;

    QDialog* dialogo = nullptr;
    QComboBox* camada = nullptr;
    QLineEdit* busca = nullptr;
    CaixaNumero* limite = nullptr;
    CaixaNumero* salario = nullptr;
    QTableWidget* tabela = nullptr;
    QSplitter* divisor = nullptr;
    QGroupBox* grupoFicha = nullptr;
    QLabel* pendencias = nullptr;
    QLabel* pendenciasCrf = nullptr; // a qualificação que a listagem para a CRF ainda pede
    QLabel* resumo = nullptr;
    QLabel* semLote = nullptr;
    QComboBox* tema = nullptr;
    Ficha ficha;
};
using EstadoPtr = std::shared_ptr<Estado>;

// Formulário e tabela (cadastro.cpp).
QString chaveAtual(const Estado& e);
Reurb::Config configDaTela(const Estado& e);
// Com aoAvancar (a abertura), pode parar no meio: false, e a tabela fica pela metade.
bool preencherTabela(Estado& e, const Loteamento::AoAvancar& aoAvancar = {});
// Só as linhas que a busca mostra, com a conferência como está.
bool mostrarLinhas(Estado& e, const Loteamento::AoAvancar& aoAvancar = {});
void carregarFicha(Estado& e);
void gravarNoDesenho(const Estado& e);
// Refaz a conferência e a linha das fichas sem lote; true quando os avisos mudaram.
bool reconferir(Estado& e);

// Ações (cadastroacoes.cpp).
void salvarLimites(const Estado& e);
void apagarDadosPessoais(Estado& e);
void importarCampo(Estado& e);
void exportarCampo(const Estado& e);
void exportarExcel(const Estado& e);
void colorirMapa(const Estado& e);

} // namespace CadastroOcupantes
