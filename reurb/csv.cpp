// CSV da equipe de campo: a planilha que vai (uma linha por lote, ";" e os
// títulos das colunas da ficha) e a que volta, de qualquer planilha, com ";"
// ou ",", colunas reconhecidas pelo título e lotes achados por chave folgada.
#include "reurb/ocupante_p.h"

#include <QHash>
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
    "areaConstruida", "obs"};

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

// Células de uma linha; aspas abertas e não fechadas vão até o fim da linha.
static QList<QString> dividirLinha(QStringView linha, QChar sep)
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
static QList<QString> registros(const QList<QString>& linhas, QChar sep)
{
    QList<QString> saida;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString registro = linhas[i];
        FimDaLinha fim = fimDaLinha(registro, sep, false);
        qsizetype ultima = i;
        while (fim == FimDaLinha::Aberto && ultima + 1 < linhas.size())
            fim = fimDaLinha(linhas[++ultima], sep, true);
        if (fim == FimDaLinha::Fechado && ultima > i) {
            for (qsizetype j = i + 1; j <= ultima; ++j)
                registro += kFimLinha + linhas[j];
            i = ultima;
        }
        if (!registro.isEmpty())
            saida.append(registro);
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

int importarCsv(const QString& texto, Cadastro* cadastro, QList<QString>* naoAchados, const QList<QString>& chaves)
{
    // A marca de ordem de bytes de uma planilha não faz parte do título "Lote".
    QStringView semMarca(texto);
    if (semMarca.startsWith(QChar(0xFEFF)))
        semMarca = semMarca.mid(1);
    static const QRegularExpression quebra(QStringLiteral("\r?\n"));
    const QList<QString> fisicas = semMarca.toString().split(quebra);
    const auto primeira = std::find_if(fisicas.begin(), fisicas.end(), [](const QString& l) { return !l.isEmpty(); });
    if (primeira == fisicas.end())
        return 0;
    // "," só quando o cabeçalho tem mais vírgulas que pontos e vírgulas.
    const QChar sep = primeira->count(u',') > primeira->count(kSeparador) ? QChar(u',') : kSeparador;
    const QList<QString> linhas = registros(fisicas, sep);
    if (linhas.size() < 2)
        return 0;
    const QList<QString> cabecalho = dividirLinha(linhas.first(), sep);
    int colunaLote = -1;
    const QList<int> campos = mapearColunas(cabecalho, &colunaLote);
    if (colunaLote < 0)
        return 0;

    QHash<QString, QString> indice;
    for (const QString& chave : chaves)
        indice.insert(chaveNormal(chave), chave);

    int aplicadas = 0;
    for (qsizetype l = 1; l < linhas.size(); ++l) {
        const QList<QString> celulas = dividirLinha(linhas[l], sep);
        const QString chave = colunaLote < celulas.size() ? celulas[colunaLote].trimmed() : QString();
        if (chave.isEmpty())
            continue;
        const auto lote = indice.constFind(chaveNormal(chave));
        if (lote == indice.constEnd()) {
            if (naoAchados)
                naoAchados->append(chave);
            continue;
        }
        Ocupante& ocupante = (*cadastro)[*lote];
        const qsizetype n = std::min(celulas.size(), cabecalho.size());
        for (qsizetype i = 0; i < n; ++i) {
            // Célula vazia nunca apaga o que o cadastro já tem.
            if (campos[i] >= 0 && !celulas[i].trimmed().isEmpty())
                definirCampo(ocupante, campos[i], celulas[i]);
        }
        ++aplicadas;
    }
    return aplicadas;
}

} // namespace Reurb
