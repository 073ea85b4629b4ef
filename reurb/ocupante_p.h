// Partes internas da ficha do ocupante, usadas pelo CSV, pela planilha e pelos testes.
#pragma once

#include "reurb/reurb.h"

namespace Reurb {

// Um campo da ficha: chave (a mesma do JSON), título da coluna e o padrão
// que reconhece a coluna num cabeçalho já passado por normal().
struct Campo {
    const char* campo;
    const char* nomeColuna;
    const char* padraoColuna;
};

inline constexpr int kTotalCampos = 29;

// Ordem das colunas do CSV e da planilha; todo laço sobre os campos segue esta tabela.
inline constexpr Campo kCampos[kTotalCampos] = {
    {"titular", "Ocupante (titular)", "^(ocupante|titular|nome|beneficiario)"},
    {"cpf", "CPF", "^cpf$|^cpf do (titular|ocupante)|^cpf titular"},
    {"rg", "RG", "^rg|identidade"},
    {"estadoCivil", "Estado civil", "estado civil"},
    {"conjuge", "Cônjuge / companheiro(a)", "^(conjuge|companheir|esposa|esposo)(?!.*cpf)"},
    {"cpfConjuge", "CPF do cônjuge", "cpf.*(conjuge|companheir)|(conjuge|companheir).*cpf"},
    {"profissao", "Profissão", "profiss"},
    {"telefone", "Telefone", "telefone|celular|fone"},
    {"renda", "Renda familiar (R$)", "renda"},
    {"moradores", "Moradores", "morador|pessoas|familia"},
    {"endereco", "Endereço (logradouro)", "endereco|logradouro|rua"},
    {"numero", "Número", "^(numero|n[o°º]|num)\\.?$"},
    {"ocupaDesde", "Ocupa desde (ano)", "desde|ano.*ocup|tempo"},
    {"uso", "Uso", "^uso"},
    {"padrao", "Padrão construtivo", "padrao|construcao"},
    {"documento", "Documento da posse", "documento|posse"},
    {"situacao", "Situação da visita", "situacao|visita"},
    {"areaConstruida", "Área construída (m²)", "area constru"},
    {"obs", "Observações", "obs"},
    // Depois das dezenove de sempre, para que um CSV antigo continue igual.
    {"pessoa", "Pessoa (física ou jurídica)", "^pessoa|tipo de pessoa"},
    {"cnpj", "CNPJ", "cnpj"},
    {"nacionalidade", "Nacionalidade", "nacionalidade"},
    {"nascimento", "Data de nascimento", "nascimento"},
    {"filiacao", "Filiação", "filiacao"},
    {"regimeBens", "Regime de bens", "regime"},
    {"dataCasamento", "Data do casamento ou da união", "data d[oa] (casamento|uniao)"},
    {"direitoReal", "Direito real outorgado", "direito real|outorga"},
    {"declaraSemImovel", "Declara não ter outro imóvel", "outro imovel"},
    {"declaraSemLegitimacao", "Declara não ter recebido legitimação", "legitimacao"},
};

// Posição da chave em kCampos, ou -1.
int indiceCampo(const QString& chave);

// Texto de um campo ("1.621,00", "4", "" para zero) e o campo a partir de um texto.
QString get(const Ocupante& ocupante, const QString& chave);
void set(Ocupante& ocupante, const QString& chave, const QString& texto);
QString textoCampo(const Ocupante& ocupante, int indice);
void definirCampo(Ocupante& ocupante, int indice, const QString& texto);

// TextoBr::lerNumero com 0 no que ele recusa: "R$ 1.621,00" → 1621, "2.500" → 2500.
double numero(const QString& texto);

// Formas de comparação: TextoBr::dobrar sem toda marca não espaçante;
// chaveNormal fica só com a–z e 0–9.
QString normal(const QString& texto);
QString chaveNormal(const QString& texto);

} // namespace Reurb
