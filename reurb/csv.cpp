// CSV da equipe de campo: a planilha que vai (uma linha por lote, ";" e os
// títulos das colunas da ficha) e a que volta, de qualquer planilha, com ";"
// ou ",", colunas reconhecidas pelo título e lotes achados por chave folgada.
#include "reurb/ocupante_p.h"

#include "documentos/gravacao.h"
#include "loteamento/textobr.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

namespace Reurb {

static constexpr QChar kSeparador = u';';
static constexpr QChar kAspas = u'"';
static constexpr QChar kFimLinha = u'\n';

// Ordem em que as colunas tentam os campos: os do cônjuge antes do CPF e do
// nome, para "CPF do cônjuge" não virar o CPF do titular.
static constexpr const char* kOrdemDosCampos[kTotalCampos] = {
    "cpfConjuge", "conjuge", "cpf", "titular", "rg", "estadoCivil", "profissao", "telefone", "renda",
    "moradores", "endereco", "numero", "ocupaDesde", "uso", "padrao", "documento", "situacao",
    "areaConstruida", "obs", "pessoa", "cnpj", "nacionalidade", "nascimento", "filiacao", "regimeBens",
    "dataCasamento", "direitoReal", "declaraSemImovel", "declaraSemLegitimacao"};

// Padrões de kCampos compilados uma vez, na ordem da tabela.
static const QList<QRegularExpression>& padroesColuna()
{
    static const QList<QRegularExpression> padroes = [] {
        QList<QRegularExpression> lista;
        for (const Campo& c : kCampos)
            lista.append(QRegularExpression(QString::fromUtf8(c.padraoColuna)));
        return lista;
    }();
    return padroes;
}

static QString celulaCsv(const QString& valor)
{
    QString v = valor;
    v.replace(kAspas, QStringLiteral("\"\""));
    if (v.contains(kSeparador) || v.contains(kAspas) || v.contains(kFimLinha))
        return kAspas + v + kAspas;
    return v;
}

QString csv(const Cadastro& cadastro, const QList<QString>& chaves)
{
    QString texto = QStringLiteral("Lote");
    for (const Campo& c : kCampos)
        texto += kSeparador + QString::fromUtf8(c.nomeColuna);
    texto += kFimLinha;
    const Ocupante semFicha;
    for (const QString& chave : chaves) {
        const auto it = cadastro.find(chave);
        const Ocupante& ocupante = it != cadastro.end() ? it->second : semFicha;
        texto += celulaCsv(chave);
        for (int i = 0; i < kTotalCampos; ++i)
            texto += kSeparador + celulaCsv(textoCampo(ocupante, i));
        texto += kFimLinha;
    }
    return texto;
}

bool gravarCsv(const QString& caminho, const QString& texto, QString* erro)
{
    return Gravacao::gravarArquivo(caminho, QByteArray("\xEF\xBB\xBF") + texto.toUtf8(), erro);
}

// Células de uma linha; aspas abertas e não fechadas vão até o fim da linha
// e marcam *aberta (a linha é recusada).
static QList<QString> dividirLinha(QStringView linha, QChar sep, bool* aberta = nullptr)
{
    QList<QString> celulas;
    QString atual;
    bool dentro = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (dentro) {
            if (c == kAspas && i + 1 < linha.size() && linha[i + 1] == kAspas) {
                atual += kAspas;
                ++i;
            } else if (c == kAspas) {
                dentro = false;
            } else {
                atual += c;
            }
        } else if (c == kAspas) {
            dentro = true;
        } else if (c == sep) {
            celulas.append(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    celulas.append(atual);
    if (aberta)
        *aberta = dentro;
    return celulas;
}

// Como uma linha deixa o registro: fechado; aberto, dentro de uma célula que
// abriu com aspas no seu início; ou incoerente, quando a linha continua uma
// célula aberta e as aspas que a fecham não vêm antes do separador ou do fim
// da linha (aí as aspas abertas eram só aspas sem par, não uma quebra dentro
// da célula). Aspas soltas no meio de uma célula nunca abrem registro.
enum class FimDaLinha { Fechado, Aberto, Incoerente };

static FimDaLinha fimDaLinha(QStringView linha, QChar sep, bool continuacao)
{
    bool dentro = continuacao;
    bool inicioCelula = !continuacao;
    bool abriuNoInicio = continuacao;
    bool conferirFecho = continuacao;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (dentro) {
            if (c == kAspas && i + 1 < linha.size() && linha[i + 1] == kAspas) {
                ++i;
            } else if (c == kAspas) {
                if (conferirFecho && i + 1 < linha.size() && linha[i + 1] != sep)
                    return FimDaLinha::Incoerente;
                dentro = false;
                conferirFecho = false;
            }
            inicioCelula = false;
        } else if (c == kAspas) {
            dentro = true;
            abriuNoInicio = inicioCelula;
            inicioCelula = false;
        } else {
            inicioCelula = c == sep;
        }
    }
    return dentro && abriuNoInicio ? FimDaLinha::Aberto : FimDaLinha::Fechado;
}

// Registros não vazios do arquivo. Uma célula entre aspas com quebra de linha
// (observação de duas linhas, como o próprio csv() e as planilhas gravam)
// continua na linha seguinte, desde que as aspas fechem direito antes do fim
// do arquivo; senão cada linha física é um registro.
struct Registro {
    QString texto;
    int linha = 0; // a primeira linha física, contando de 1
};

static QList<Registro> registros(const QList<QString>& linhas, QChar sep)
{
    QList<Registro> saida;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString registro = linhas[i];
        FimDaLinha fim = fimDaLinha(registro, sep, false);
        qsizetype ultima = i;
        while (fim == FimDaLinha::Aberto && ultima + 1 < linhas.size())
            fim = fimDaLinha(linhas[++ultima], sep, true);
        const int numero = int(i) + 1;
        if (fim == FimDaLinha::Fechado && ultima > i) {
            for (qsizetype j = i + 1; j <= ultima; ++j)
                registro += kFimLinha + linhas[j];
            i = ultima;
        }
        if (!registro.isEmpty())
            saida.append({registro, numero});
    }
    return saida;
}

static bool colunaDoLote(const QString& h)
{
    return h == QLatin1String("lote") || h == QLatin1String("id") || h == QLatin1String("quadra/lote")
        || h == QLatin1String("quadra e lote") || h.startsWith(QLatin1String("lote "))
        || h.startsWith(QLatin1String("identifica"));
}

// Campo de cada coluna do cabeçalho (-1: nenhum) e a coluna do lote (-1: não achada).
static QList<int> mapearColunas(const QList<QString>& cabecalho, int* colunaLote)
{
    const QList<QRegularExpression>& padroes = padroesColuna();
    QList<int> campos(cabecalho.size(), -1);
    QList<bool> usado(kTotalCampos, false);
    *colunaLote = -1;
    for (qsizetype col = 0; col < cabecalho.size(); ++col) {
        const QString h = normal(cabecalho[col]);
        if (*colunaLote < 0 && colunaDoLote(h)) {
            *colunaLote = int(col);
            continue;
        }
        for (const char* chave : kOrdemDosCampos) {
            const int indice = indiceCampo(QString::fromUtf8(chave));
            if (usado[indice] || !padroes[indice].match(h).hasMatch())
                continue;
            campos[col] = indice;
            usado[indice] = true;
            break;
        }
    }
    return campos;
}

// Campos lidos como número e como data: a linha com um deles ilegível é recusada.
static bool campoNumerico(int indice)
{
    const QLatin1String c(kCampos[indice].campo);
    return c == QLatin1String("renda") || c == QLatin1String("areaConstruida") || c == QLatin1String("moradores")
        || c == QLatin1String("ocupaDesde");
}

static bool campoData(int indice)
{
    const QLatin1String c(kCampos[indice].campo);
    return c == QLatin1String("nascimento") || c == QLatin1String("dataCasamento");
}

// Motivo da recusa de uma célula, ou vazio.
static QString celulaRuim(int campo, const QString& celula)
{
    const QString coluna = QString::fromUtf8(kCampos[campo].nomeColuna);
    QString erro;
    if (campoNumerico(campo) && !TextoBr::lerNumero(celula, nullptr, &erro))
        return QStringLiteral("número ruim na coluna %1: %2").arg(coluna, erro);
    if (campoData(campo) && !lerData(celula, nullptr))
        return QStringLiteral("data ruim na coluna %1: «%2» (use dd/mm/aaaa)").arg(coluna, celula.trimmed());
    return QString();
}

static QList<MudancaCampo> mudancas(const Ocupante& antes, const Ocupante& depois)
{
    QList<MudancaCampo> lista;
    for (int i = 0; i < kTotalCampos; ++i) {
        const QString a = textoCampo(antes, i);
        const QString d = textoCampo(depois, i);
        if (a != d)
            lista.append({QString::fromUtf8(kCampos[i].nomeColuna), a, d});
    }
    return lista;
}

static const Ocupante& fichaOuVazia(const Cadastro& cadastro, const QString& chave)
{
    static const Ocupante vazia;
    const auto it = cadastro.find(chave);
    return it != cadastro.end() ? it->second : vazia;
}

PreviaCsv previaCsv(const QString& texto, const Cadastro& cadastro, const QList<QString>& chaves,
                    const Loteamento::AoAvancar& aoAvancar)
{
    PreviaCsv previa;
    previa.resultado = cadastro;
    // A marca de ordem de bytes de uma planilha não faz parte do título "Lote".
    QStringView semMarca(texto);
    if (semMarca.startsWith(QChar(0xFEFF)))
        semMarca = semMarca.mid(1);
    static const QRegularExpression quebra(QStringLiteral("\r?\n"));
    const QList<QString> fisicas = semMarca.toString().split(quebra);
    const auto primeira = std::find_if(fisicas.begin(), fisicas.end(), [](const QString& l) { return !l.isEmpty(); });
    if (primeira == fisicas.end())
        return previa;
    // "," só quando o cabeçalho tem mais vírgulas que pontos e vírgulas.
    const QChar sep = primeira->count(u',') > primeira->count(kSeparador) ? QChar(u',') : kSeparador;
    const QList<Registro> linhas = registros(fisicas, sep);
    if (linhas.size() < 2)
        return previa;
    const QList<QString> cabecalho = dividirLinha(linhas.first().texto, sep);
    int colunaLote = -1;
    const QList<int> campos = mapearColunas(cabecalho, &colunaLote);
    if (colunaLote < 0)
        return previa;
    previa.temColunaDoLote = true;

    QHash<QString, QString> indice;
    for (const QString& chave : chaves)
        indice.insert(chaveNormal(chave), chave);

    QList<QString> tocados; // lotes das linhas aceitas, na ordem em que aparecem
    QSet<QString> jaTocados;
    for (qsizetype l = 1; l < linhas.size(); ++l) {
        if (!Loteamento::avancar(aoAvancar, l, linhas.size())) {
            previa.cancelada = true;
            return previa;
        }
        LinhaCsv linha;
        linha.linha = linhas[l].linha;
        bool aberta = false;
        const QList<QString> celulas = dividirLinha(linhas[l].texto, sep, &aberta);
        const QString chave = colunaLote < celulas.size() ? celulas[colunaLote].trimmed() : QString();
        linha.chave = chave;
        if (aberta)
            linha.motivo = QStringLiteral("aspas sem par");
        else if (celulas.size() != cabecalho.size())
            linha.motivo = QStringLiteral("%1 coluna(s) em vez de %2").arg(celulas.size()).arg(cabecalho.size());
        else if (chave.isEmpty())
            linha.motivo = QStringLiteral("sem a chave do lote");
        if (linha.motivo.isEmpty()) {
            const auto lote = indice.constFind(chaveNormal(chave));
            if (lote == indice.constEnd()) {
                linha.tipo = TipoLinhaCsv::LoteDesconhecido;
                ++previa.desconhecidos;
                previa.linhas.append(linha);
                continue;
            }
            linha.chave = *lote;
            for (qsizetype i = 0; i < celulas.size() && linha.motivo.isEmpty(); ++i)
                if (campos[i] >= 0 && !celulas[i].trimmed().isEmpty())
                    linha.motivo = celulaRuim(campos[i], celulas[i]);
        }
        if (!linha.motivo.isEmpty()) {
            linha.tipo = TipoLinhaCsv::Recusada;
            ++previa.recusadas;
            previa.linhas.append(linha);
            continue;
        }
        const Ocupante antes = fichaOuVazia(previa.resultado, linha.chave);
        Ocupante depois = antes;
        for (qsizetype i = 0; i < celulas.size(); ++i) {
            // Célula vazia nunca apaga o que o cadastro já tem.
            if (campos[i] >= 0 && !celulas[i].trimmed().isEmpty())
                definirCampo(depois, campos[i], celulas[i]);
        }
        linha.mudancas = mudancas(antes, depois);
        linha.tipo = linha.mudancas.isEmpty() ? TipoLinhaCsv::Igual
                     : vazio(antes)            ? TipoLinhaCsv::Novo
                                               : TipoLinhaCsv::Alterado;
        if (!linha.mudancas.isEmpty())
            previa.resultado[linha.chave] = depois;
        if (!jaTocados.contains(linha.chave)) {
            jaTocados.insert(linha.chave);
            tocados.append(linha.chave);
        }
        previa.linhas.append(linha);
    }
    // As contas comparam cada lote antes e depois do arquivo inteiro.
    for (const QString& chave : tocados) {
        const Ocupante& antes = fichaOuVazia(cadastro, chave);
        const Ocupante& depois = fichaOuVazia(previa.resultado, chave);
        if (mudancas(antes, depois).isEmpty())
            ++previa.iguais;
        else if (vazio(antes))
            ++previa.novos;
        else
            ++previa.alterados;
    }
    return previa;
}

int importarCsv(const QString& texto, Cadastro* cadastro, QList<QString>* naoAchados, const QList<QString>& chaves)
{
    PreviaCsv previa = previaCsv(texto, *cadastro, chaves);
    int aplicadas = 0;
    for (const LinhaCsv& l : previa.linhas) {
        if (l.tipo == TipoLinhaCsv::LoteDesconhecido && naoAchados)
            naoAchados->append(l.chave);
        aplicadas += l.tipo == TipoLinhaCsv::Novo || l.tipo == TipoLinhaCsv::Alterado || l.tipo == TipoLinhaCsv::Igual;
    }
    *cadastro = std::move(previa.resultado);
    return aplicadas;
}

} // namespace Reurb
