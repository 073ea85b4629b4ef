// DXF da bancada, pela dxflib.
//
// Leitura: antes da dxflib, lemos os pares (código, valor) nós mesmos. Assim
// recusamos com uma frase clara o que não é DXF ou chegou cortado, sabemos a
// página de código e a transparência das hachuras, e só entregamos à dxflib as
// tabelas de camadas e as entidades que a bancada desenha (LWPOLYLINE, POLYLINE,
// LINE, ARC, CIRCLE, TEXT, MTEXT, POINT, HATCH), com as contagens de vértices
// conferidas: a dxflib reserva memória pela contagem declarada e trava com
// linhas longas. Os textos chegam em bytes e são decodificados pela página
// declarada. Os bojos (42) das polilinhas ficam; ARC e CIRCLE viram polilinhas
// com bojos, e o que não se desenha (raio zero, número não finito) fica de fora.
//
// Gravação: R2000 (AC1015) em ANSI_1252, cor da camada e da entidade em ACI e
// em 24 bits (420), transparência da hachura (440), nome e descrição do ponto
// cotado em XDATA da aplicação ZUNDA_BANCADA, bojos no 42 da LWPOLYLINE.
#include "hospedeiro/arquivo.h"
#include "hospedeiro/pintura.h"
#include "loteamento/geometria.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QTransform>

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>
#include <istream>
#include <string_view>

namespace {

constexpr char kAppXdata[] = "ZUNDA_BANCADA";
constexpr char kPaginaGravada[] = "ANSI_1252";
constexpr char kEstiloTexto[] = "Standard";
constexpr char kCamadaZero[] = "0";
// Tabelas (quadro de áreas) vão explodidas em linhas e textos nesta camada.
constexpr char kCamadaTabelas[] = "TABELAS";
// A dxflib guarda cada linha num buffer de 1024 bytes.
constexpr qsizetype kMaiorValor = 1000;
// Texto do MTEXT em pedaços deste tamanho (3, 3, ..., 1); strings de XDATA até ele.
constexpr qsizetype kPedacoMtext = 250;
// Transparência "por valor" no código 440; o byte baixo é o alfa.
constexpr int kTransparenciaPorValor = 0x02000000;
constexpr int kPorCamada = 256;

bool umDe(const char* lista, char c) { return c != 0 && std::strchr(lista, c) != nullptr; }

// ---------------------------------------------------------------- cores ACI

QColor corAci(int indice)
{
    static const QRgb primeiras[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                       0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    static const QRgb cinzas[6] = {0x333333, 0x505050, 0x696969, 0x828282, 0xBEBEBE, 0xFFFFFF};
    if (indice >= 1 && indice <= 9)
        return QColor(primeiras[indice]);
    if (indice >= 250 && indice <= 255)
        return QColor(cinzas[indice - 250]);
    if (indice < 10 || indice > 249)
        return {};
    // De 10 a 249: 24 matizes de 15°, cada uma em 5 brilhos, cheia e pálida.
    static const int brilhos[5] = {255, 165, 127, 76, 38};
    const int k = (indice - 10) % 10;
    const double matiz = ((indice - 10) / 10) * 15.0 / 360.0;
    return QColor::fromHsvF(static_cast<float>(matiz), k % 2 ? 0.5f : 1.0f, static_cast<float>(brilhos[k / 2] / 255.0));
}

int aciMaisProxima(const QColor& cor)
{
    int melhor = 7;
    int menor = std::numeric_limits<int>::max();
    for (int i = 1; i < 256; ++i) {
        const QColor c = corAci(i);
        const int dr = c.red() - cor.red();
        const int dg = c.green() - cor.green();
        const int db = c.blue() - cor.blue();
        const int d = dr * dr + dg * dg + db * db;
        if (d < menor) {
            menor = d;
            melhor = i;
        }
    }
    return melhor;
}

// Cor do DXF: 24 bits vence o índice; 0 (do bloco) e 256 (da camada) = sem cor própria.
QColor corDoDxf(int aci, int cor24)
{
    if (cor24 >= 0)
        return QColor(QRgb(cor24 & 0xFFFFFF));
    return aci == 0 || aci == kPorCamada ? QColor() : corAci(std::abs(aci));
}

// ---------------------------------------------------------- página de código

// 0x80..0x9F do Windows-1252; o resto coincide com o Latin-1.
const char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString deCp1252(const std::string& bytes)
{
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes)
        s += b >= 0x80 && b <= 0x9F ? QChar(kCp1252[b - 0x80]) : QChar(b);
    return s;
}

// Fora da página vai como \U+XXXX, que os programas de CAD entendem; fora
// do plano básico (acima de U+FFFF), como o par substituto do UTF-16 em dois
// escapes, porque \U+ leva quatro dígitos.
QByteArray paraCp1252(const QString& texto)
{
    QByteArray saida;
    for (char32_t c : texto.toUcs4()) {
        if (c > 0xFFFF) {
            const char16_t par[2] = {QChar::highSurrogate(c), QChar::lowSurrogate(c)};
            for (char16_t u : par)
                saida += "\\U+" + QByteArray::number(static_cast<uint>(u), 16).toUpper();
            continue;
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            saida += static_cast<char>(c);
            continue;
        }
        const char16_t* achado = std::find(std::begin(kCp1252), std::end(kCp1252), c);
        if (c <= 0xFFFF && achado != std::end(kCp1252))
            saida += static_cast<char>(0x80 + (achado - std::begin(kCp1252)));
        else
            saida += "\\U+" + QByteArray::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, '0');
    }
    return saida;
}

// "ANSI_1251" → "windows-1251", para o decodificador do Qt.
QByteArray nomeDaPagina(const QString& declarada)
{
    const QString p = declarada.trimmed().toUpper();
    static const QHash<QString, QByteArray> especiais{{QStringLiteral("ANSI_932"), "Shift_JIS"},
                                                      {QStringLiteral("ANSI_936"), "GBK"},
                                                      {QStringLiteral("ANSI_949"), "EUC-KR"},
                                                      {QStringLiteral("ANSI_950"), "Big5"}};
    if (especiais.contains(p))
        return especiais.value(p);
    if (p.startsWith(QLatin1String("ANSI_")))
        return "windows-" + p.mid(5).toLatin1();
    if (p.startsWith(QLatin1String("DOS")))
        return "IBM" + p.mid(3).toLatin1();
    return p.toLatin1();
}

// \U+XXXX dentro do texto, em qualquer página.
QString desfazerEscapesUnicode(const QString& s)
{
    if (!s.contains(QLatin1String("\\U+"), Qt::CaseInsensitive))
        return s;
    QString saida;
    for (qsizetype i = 0; i < s.size(); ++i) {
        bool ok = false;
        if (s.at(i) == QLatin1Char('\\') && i + 6 < s.size()
            && s.mid(i + 1, 2).compare(QLatin1String("U+"), Qt::CaseInsensitive) == 0) {
            const uint cod = s.mid(i + 3, 4).toUInt(&ok, 16);
            if (ok) {
                // Unidade UTF-16: dois escapes seguidos refazem o par substituto.
                saida += QChar(static_cast<char16_t>(cod));
                i += 6;
                continue;
            }
        }
        saida += s.at(i);
    }
    return saida;
}

struct Decodificador {
    bool utf8 = false;
    QByteArray pagina; // vazio = Windows-1252 nosso

    QString operator()(const std::string& bytes) const
    {
        QString s;
        if (utf8) {
            s = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        } else if (!pagina.isEmpty()) {
            QStringDecoder d(pagina.constData());
            s = d.isValid() ? d.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())))
                            : deCp1252(bytes);
        } else {
            s = deCp1252(bytes);
        }
        return desfazerEscapesUnicode(s);
    }
};

Decodificador escolherDecodificador(const QString& versao, const QString& paginaDeclarada, bool textoEmUtf8Valido)
{
    Decodificador d;
    // Do AutoCAD 2007 (AC1021) em diante o DXF é sempre UTF-8.
    if (versao.size() == 6 && versao.mid(2).toInt() >= 1021) {
        d.utf8 = true;
        return d;
    }
    const QByteArray nome = nomeDaPagina(paginaDeclarada);
    if (nome.isEmpty()) {
        // Sem página declarada: UTF-8 se os bytes forem UTF-8, senão Windows-1252.
        d.utf8 = textoEmUtf8Valido;
        return d;
    }
    if (nome == "UTF-8" || nome == "UTF8")
        d.utf8 = true;
    else if (nome != "windows-1252")
        d.pagina = nome;
    return d;
}

// ------------------------------------------------------ textos do DXF

// Caractere de controle num valor do DXF vai como ^ e a letra (^J = quebra
// de linha), e o próprio ^ como "^ ": uma quebra crua partiria o par.
QString comCircunflexos(const QString& s)
{
    QString saida;
    for (QChar c : s) {
        if (c == QLatin1Char('^'))
            saida += QLatin1String("^ ");
        else if (c.unicode() < 0x20)
            saida += QLatin1Char('^') + QChar(c.unicode() + 0x40);
        else
            saida += c;
    }
    return saida;
}

QString desfazerCircunflexos(const QString& s)
{
    if (!s.contains(QLatin1Char('^')))
        return s;
    QString saida;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t seguinte = i + 1 < s.size() ? s.at(i + 1).unicode() : 0;
        if (c == QLatin1Char('^') && (seguinte == u' ' || (seguinte >= 0x40 && seguinte <= 0x5F))) {
            saida += seguinte == u' ' ? QLatin1Char('^') : QChar(seguinte - 0x40);
            ++i;
        } else {
            saida += c;
        }
    }
    return saida;
}

// Códigos %% dos textos: grau, mais-ou-menos, diâmetro, sublinhado...
QString desfazerPorcentos(const QString& s)
{
    if (!s.contains(QLatin1String("%%")))
        return s;
    QString saida;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) != QLatin1Char('%') || i + 2 >= s.size() || s.at(i + 1) != QLatin1Char('%')) {
            saida += s.at(i);
            continue;
        }
        const QChar c = s.at(i + 2).toLower();
        if (c == QLatin1Char('d'))
            saida += QChar(0x00B0);
        else if (c == QLatin1Char('p'))
            saida += QChar(0x00B1);
        else if (c == QLatin1Char('c'))
            saida += QChar(0x00D8);
        else if (c == QLatin1Char('%'))
            saida += QLatin1Char('%');
        else if (c != QLatin1Char('u') && c != QLatin1Char('o'))
            saida += QStringLiteral("%%") + s.at(i + 2);
        i += 2;
    }
    return saida;
}

// O MTEXT traz códigos de formatação: \P (e \N, \X) é quebra de linha,
// {\fArial|b1;...} troca a fonte, \S1^2; empilha, ^J e ^I são controles.
// Fica só o texto.
QString textoDoMtext(const QString& s)
{
    QString saida;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        // ^J quebra a linha, ^I é tabulação, "^ " é o próprio circunflexo.
        const QChar seguinte = i + 1 < s.size() ? s.at(i + 1) : QChar();
        if (c == QLatin1Char('^') && umDe("JMI ", seguinte.toLatin1())) {
            saida += seguinte == QLatin1Char('J') ? QLatin1Char('\n')
                : seguinte == QLatin1Char(' ')    ? QLatin1Char('^')
                                                  : QLatin1Char(' ');
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\') || i + 1 >= s.size()) {
            saida += c;
            continue;
        }
        const QChar cod = s.at(++i);
        const char a = cod.toLatin1();
        if (a == 'P' || a == 'N' || a == 'X') {
            saida += QLatin1Char('\n');
        } else if (a == '~') {
            saida += QLatin1Char(' ');
        } else if (umDe("LlOoKk", a)) {
            // liga/desliga sublinhado, sobrelinha, riscado
        } else if (umDe("fFHhCcTQWAp", a)) {
            const qsizetype fim = s.indexOf(QLatin1Char(';'), i);
            i = fim < 0 ? s.size() : fim;
        } else if (a == 'S') {
            const qsizetype fim = s.indexOf(QLatin1Char(';'), i);
            QString pilha = s.mid(i + 1, (fim < 0 ? s.size() : fim) - i - 1);
            pilha.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
            saida += pilha;
            i = fim < 0 ? s.size() : fim;
        } else {
            saida += cod; // \\, \{, \}
        }
    }
    return saida;
}

QByteArray paraMtext(const QString& texto)
{
    QString s = texto;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('{'), QLatin1String("\\{"))
        .replace(QLatin1Char('}'), QLatin1String("\\}"))
        .replace(QLatin1Char('\n'), QLatin1String("\\P"));
    return paraCp1252(s);
}

// ------------------------------------------------- pares lidos por nós
//
// Uma passada só sobre os bytes: os pares são vistas dentro deles (nenhuma
// cópia por par), juntados um objeto por vez; o objeto que a bancada quer vai
// direto para o texto da dxflib. Num DXF de uma cidade são dezenas de milhões
// de pares: guardar cada um num std::string custava mais que a dxflib toda.

struct Par {
    int codigo = 0;
    std::string_view valor;
};

struct PreLeitura {
    QString versao;
    QString pagina;
    bool utf8Valido = true;
    // Alfa (0..255) de cada HATCH (blocos e entidades), na ordem do arquivo.
    std::vector<int> alfasDasHachuras;
};

// Espaço como o QChar::isSpace do Latin-1 (o que QString::trimmed tira).
bool espaco(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 0x09 && u <= 0x0D) || u == 0x85 || u == 0xA0;
}

std::string_view aparado(std::string_view s)
{
    while (!s.empty() && espaco(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && espaco(s.back()))
        s.remove_suffix(1);
    return s;
}

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Código de grupo: inteiro decimal, com sinal opcional, entre espaços.
bool lerCodigo(std::string_view linha, int& codigo)
{
    std::string_view s = aparado(linha);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), codigo);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

void anotarCabecalho(const std::vector<Par>& objeto, PreLeitura& previa)
{
    for (size_t i = 0; i + 1 < objeto.size(); ++i) {
        if (objeto[i].codigo != 9)
            continue;
        const std::string_view nome = aparado(objeto[i].valor);
        if (nome == "$ACADVER")
            previa.versao = latin1(aparado(objeto[i + 1].valor));
        else if (nome == "$DWGCODEPAGE")
            previa.pagina = latin1(aparado(objeto[i + 1].valor));
    }
}

int alfaDoObjeto(const std::vector<Par>& objeto)
{
    for (const Par& par : objeto) {
        if (par.codigo != 440)
            continue;
        int v = 0;
        if (lerCodigo(par.valor, v) && (v & kTransparenciaPorValor))
            return v & 0xFF;
    }
    return 255;
}

void escreverPar(std::string& saida, int codigo, std::string_view valor)
{
    char numero[16];
    const auto r = std::to_chars(numero, numero + sizeof numero, codigo);
    saida.append(numero, r.ptr);
    saida += '\n';
    saida += valor;
    saida += '\n';
}

// LWPOLYLINE: a contagem (90) passa a ser a dos vértices (10) presentes, e
// coordenada ou bojo (42) antes do primeiro vértice sai: a dxflib os gravaria
// antes do começo da sua lista.
void escreverLwpolyline(const std::vector<Par>& objeto, std::string& saida)
{
    int vertices = 0;
    for (const Par& par : objeto)
        vertices += par.codigo == 10 ? 1 : 0;
    escreverPar(saida, 0, objeto.front().valor);
    escreverPar(saida, 90, std::to_string(vertices));
    bool dentroDoVertice = false;
    for (size_t i = 1; i < objeto.size(); ++i) {
        const int c = objeto[i].codigo;
        dentroDoVertice = dentroDoVertice || c == 10;
        const bool doVertice = c == 10 || c == 20 || c == 30 || c == 42;
        if (c != 90 && (dentroDoVertice || !doVertice))
            escreverPar(saida, c, objeto[i].valor);
    }
}

bool umDosTipos(std::string_view tipo, std::initializer_list<std::string_view> tipos)
{
    return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
}

// O texto que vai para a dxflib: cabeçalho, camadas, os blocos e as entidades
// que a bancada desenha; objetos e outras tabelas ficam de fora.
class Filtro {
public:
    Filtro(PreLeitura& p, std::string& s) : previa(p), saida(s)
    {
        // A dxflib só lê o ângulo do MTEXT em graus quando o arquivo diz vir de
        // uma versão recente dela; de qualquer outro programa, tomaria radianos.
        saida += "999\ndxflib " DL_VERSION "\n";
    }

    void objeto(const std::vector<Par>& o)
    {
        const Par& abre = o.front();
        const std::string_view tipo = abre.codigo == 0 ? aparado(abre.valor) : std::string_view();
        if (tipo == "SECTION") {
            secao = {};
            // O primeiro 2 é o nome; no cabeçalho há outros ($DIMSTYLE...).
            for (const Par& par : o)
                if (par.codigo == 2) {
                    secao = aparado(par.valor);
                    break;
                }
            if (secao == "HEADER")
                anotarCabecalho(o, previa);
        }
        const bool estrutura = umDosTipos(tipo, {"SECTION", "ENDSEC", "TABLE", "ENDTAB", "EOF"});
        const bool entidade = umDosTipos(tipo, {"LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "LINE", "ARC", "CIRCLE",
                                                "TEXT", "MTEXT", "POINT", "HATCH", "INSERT", "ATTRIB", "BLOCK", "ENDBLK"});
        const bool manter = estrutura || (secao == "TABLES" && tipo == "LAYER")
            || ((secao == "ENTITIES" || secao == "BLOCKS") && entidade);
        if (!manter)
            return;
        if (tipo == "LWPOLYLINE") {
            escreverLwpolyline(o, saida);
            return;
        }
        if (tipo == "HATCH")
            previa.alfasDasHachuras.push_back(alfaDoObjeto(o));
        for (const Par& par : o)
            escreverPar(saida, par.codigo, par.valor);
    }

private:
    PreLeitura& previa;
    std::string& saida;
    std::string_view secao;
};

// Lê os pares conferindo a forma do DXF e entrega ao filtro objeto a objeto
// (do par de código 0 até antes do próximo).
bool filtrarPares(const QByteArray& bytes, PreLeitura& previa, std::string& saida, QString* erro)
{
    if (bytes.startsWith("AutoCAD Binary DXF")) {
        *erro = QStringLiteral("É um DXF binário; exporte o desenho como DXF ASCII (texto).");
        return false;
    }
    const char* dados = bytes.constData();
    qsizetype pos = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Linhas em branco depois do EOF não contam.
    qsizetype limite = bytes.size();
    while (limite > pos && umDe(" \t\r\n", bytes.at(limite - 1)))
        --limite;
    auto proximaLinha = [&](std::string_view& linha) {
        if (pos >= limite)
            return false;
        const void* achado = std::memchr(dados + pos, '\n', size_t(limite - pos));
        const qsizetype fim = achado ? static_cast<const char*>(achado) - dados : limite;
        qsizetype ate = fim;
        if (ate > pos && dados[ate - 1] == '\r')
            --ate;
        linha = std::string_view(dados + pos, size_t(ate - pos));
        pos = fim + 1;
        return true;
    };
    saida.reserve(size_t(bytes.size()) + 64);
    Filtro filtro(previa, saida);
    std::vector<Par> objeto;
    bool primeiroVisto = false;
    bool comecoCerto = true;
    Par ultimo;
    std::string_view linhaCodigo;
    std::string_view valor;
    qsizetype numeroLinha = 1;
    while (proximaLinha(linhaCodigo)) {
        int c = 0;
        if (!lerCodigo(linhaCodigo, c) || c < 0) {
            *erro = QStringLiteral("Não é um DXF: a linha %1 deveria trazer um código de grupo (número) e traz \"%2\".")
                        .arg(numeroLinha)
                        .arg(latin1(aparado(linhaCodigo)).left(40));
            return false;
        }
        if (!proximaLinha(valor)) {
            *erro = QStringLiteral("O DXF termina no meio de um grupo (linha %1): o arquivo foi cortado?").arg(numeroLinha);
            return false;
        }
        numeroLinha += 2;
        valor = valor.substr(0, size_t(kMaiorValor));
        if (previa.utf8Valido && !QUtf8StringView(valor.data(), qsizetype(valor.size())).isValidUtf8())
            previa.utf8Valido = false;
        // Comentários (999) podem vir antes do começo. Sem a seção no começo
        // o arquivo é recusado no fim: um par malformado adiante diz mais.
        if (!primeiroVisto && c != 999) {
            primeiroVisto = true;
            comecoCerto = c == 0 && aparado(valor) == "SECTION";
        }
        if (!comecoCerto) {
            ultimo = {c, valor};
            continue;
        }
        if (c == 0 && !objeto.empty()) {
            filtro.objeto(objeto);
            objeto.clear();
        }
        objeto.push_back({c, valor});
        ultimo = objeto.back();
    }
    if (!primeiroVisto || !comecoCerto) {
        *erro = QStringLiteral("Não é um DXF: o arquivo não começa com uma seção (0 / SECTION).");
        return false;
    }
    if (ultimo.codigo != 0 || aparado(ultimo.valor) != "EOF") {
        *erro = QStringLiteral("O DXF está incompleto: falta o fim do arquivo (0 / EOF). O arquivo foi cortado?");
        return false;
    }
    if (!objeto.empty())
        filtro.objeto(objeto);
    return true;
}

// A dxflib lê de um istream; este lê direto do texto filtrado, sem a cópia
// que o istringstream faria. A dxflib volta ao começo antes de ler (seekg).
class FluxoDeMemoria : public std::streambuf {
public:
    FluxoDeMemoria(char* inicio, size_t tamanho) { setg(inicio, inicio, inicio + tamanho); }

protected:
    pos_type seekoff(off_type desloc, std::ios_base::seekdir de, std::ios_base::openmode) override
    {
        char* base = de == std::ios_base::beg ? eback() : de == std::ios_base::cur ? gptr() : egptr();
        char* alvo = base + desloc;
        if (alvo < eback() || alvo > egptr())
            return pos_type(off_type(-1));
        setg(eback(), alvo, egptr());
        return pos_type(off_type(alvo - eback()));
    }
    pos_type seekpos(pos_type p, std::ios_base::openmode modo) override
    {
        return seekoff(off_type(p), std::ios_base::beg, modo);
    }
};

// ------------------------------------------------------- arcos e círculos

bool finito(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Ponto do círculo no ângulo dado (radianos); espelhado em x quando a normal
// da entidade é −Z (arco espelhado no programa de CAD: o sistema do objeto
// tem o x ao contrário do desenho).
QPointF pontoDoCirculo(QPointF centro, double raio, double angulo, bool espelhado)
{
    const QPointF p(centro.x() + raio * std::cos(angulo), centro.y() + raio * std::sin(angulo));
    return espelhado ? QPointF(-p.x(), p.y()) : p;
}

// Pontos e bojos de n trechos iguais do arco, de angulo0 varrendo `varrido`
// radianos no sentido anti-horário do objeto. Vazia quando não se desenha:
// raio zero ou não finito, ponto ou corda fora do double.
ZundaPolilinhaCurva polilinhaDoCirculo(QPointF centro, double raio, double angulo0, double varrido, int trechos,
                                       bool espelhado)
{
    ZundaPolilinhaCurva p;
    if (!(raio > 0) || !std::isfinite(raio) || !finito(centro) || !std::isfinite(angulo0) || !(varrido > 0))
        return p;
    const double bojo = Loteamento::bojoDoAngulo(varrido / trechos) * (espelhado ? -1 : 1);
    for (int k = 0; k <= trechos; ++k) {
        const QPointF v = pontoDoCirculo(centro, raio, angulo0 + varrido * k / trechos, espelhado);
        // A corda também tem de caber no double (raio perto do maior double).
        if (!finito(v) || (k > 0 && !finito(v - p.pontos.back())))
            return {};
        p.pontos.push_back(v);
        p.bojos.push_back(k < trechos ? bojo : 0.0);
    }
    return p;
}

// ARC: de angulo1 a angulo2 (graus) no sentido anti-horário. Ângulos enormes
// voltam a uma volta antes da conta; acima de 180° o arco vai em dois trechos,
// para o bojo não passar de 1 (tan 45°). Ângulos iguais: arco nulo, fora.
ZundaPolilinhaCurva polilinhaDoArco(const DL_ArcData& a, bool espelhado)
{
    const double inicio = std::fmod(a.angle1, 360.0);
    double varrido = std::fmod(a.angle2, 360.0) - inicio;
    if (varrido < 0)
        varrido += 360.0;
    const int trechos = varrido > 180.0 ? 2 : 1;
    ZundaPolilinhaCurva p = polilinhaDoCirculo(QPointF(a.cx, a.cy), a.radius, inicio * M_PI / 180.0,
                                               varrido * M_PI / 180.0, trechos, espelhado);
    p.fechada = false;
    return p;
}

// CIRCLE: fechado em quatro quartos. Com dois meios (dois vértices e o
// primeiro repetido) a polilinha teria só três vértices, e a regra do polígono
// fechado (mais de três) deixaria o círculo de fora das áreas.
ZundaPolilinhaCurva polilinhaDoCirculoInteiro(const DL_CircleData& c, bool espelhado)
{
    ZundaPolilinhaCurva p = polilinhaDoCirculo(QPointF(c.cx, c.cy), c.radius, 0.0, 2 * M_PI, 4, espelhado);
    if (!p.pontos.empty()) {
        p.pontos.pop_back(); // fechada pela flag, como a LWPOLYLINE
        p.bojos.pop_back();
    }
    p.fechada = true;
    return p;
}

// ------------------------------------------------------------ blocos

// Contra blocos patológicos: aninhamento, arranjos (MINSERT) e o total que os
// blocos acrescentam ao desenho (inserções de inserções crescem em potência).
constexpr int kProfundidadeBlocos = 16;
constexpr qint64 kMaiorArranjo = 10000;
constexpr qint64 kMaiorExplosao = 500000;

// Uma inserção (INSERT) guardada, com a camada e a cor que o conteúdo do
// bloco na camada 0 herda.
struct Insercao {
    DL_InsertData dados{"", 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0};
    QString bloco;
    QString camada;
    QColor cor;
    bool espelhado = false;
};

struct Bloco {
    QPointF base;
    ConteudoDesenho conteudo;
    std::vector<Insercao> insercoes;
};

bool insercaoValida(const DL_InsertData& d)
{
    for (double v : {d.ipx, d.ipy, d.sx, d.sy, d.angle, d.colSp, d.rowSp})
        if (!std::isfinite(v))
            return false;
    return d.sx != 0 && d.sy != 0;
}

// Do sistema do bloco ao de quem insere: tira o ponto base, escala, desloca
// a cópia do arranjo, gira e leva ao ponto de inserção.
QTransform transformacaoDe(const Insercao& ins, QPointF base, int coluna, int linha)
{
    const DL_InsertData& d = ins.dados;
    QTransform giro;
    giro.rotate(std::fmod(d.angle, 360.0));
    QTransform t = QTransform::fromTranslate(-base.x(), -base.y()) * QTransform::fromScale(d.sx, d.sy)
        * QTransform::fromTranslate(coluna * d.colSp, linha * d.rowSp) * giro
        * QTransform::fromTranslate(d.ipx, d.ipy);
    return ins.espelhado ? t * QTransform::fromScale(-1, 1) : t;
}

// Sem deformar círculos (escala igual nos dois eixos, com ou sem espelho):
// os arcos continuam arcos.
bool semelhanca(const QTransform& t)
{
    const double ex = std::hypot(t.m11(), t.m12());
    const double ey = std::hypot(t.m21(), t.m22());
    const double tolerancia = 1e-9 * std::max(ex, ey);
    return std::fabs(ex - ey) <= tolerancia && std::fabs(t.m11() * t.m21() + t.m12() * t.m22()) <= tolerancia * ex;
}

// Vazia quando algum ponto sai do double.
ZundaPolilinhaCurva polilinhaTransformada(const ZundaPolilinhaCurva& p, const QTransform& t)
{
    ZundaPolilinhaCurva saida = p;
    saida.pontos.clear();
    saida.bojos.clear();
    const bool arcosFicam = semelhanca(t);
    // Espelhar troca o sentido de todo arco.
    const double sinal = t.determinant() < 0 ? -1.0 : 1.0;
    const size_t n = p.pontos.size();
    for (size_t i = 0; i < n; ++i) {
        const double bojo = Loteamento::bojoDe(p.bojos, i);
        const bool temSeguinte = i + 1 < n || p.fechada;
        if (bojo == 0 || arcosFicam || !temSeguinte) {
            saida.pontos.push_back(t.map(p.pontos[i]));
            saida.bojos.push_back(arcosFicam ? bojo * sinal : 0.0);
            continue;
        }
        // Escalas diferentes fazem do arco uma elipse, que a polilinha não
        // tem: vai em cordas, com flecha de um milésimo da corda.
        const Loteamento::Lado lado = Loteamento::lado(p.pontos, p.bojos, i);
        const double flecha = std::max(1e-9, QLineF(lado.a, lado.b).length() * 1e-3);
        for (QPointF q : Loteamento::pontosDoLado(lado, flecha)) {
            saida.pontos.push_back(t.map(q));
            saida.bojos.push_back(0.0);
        }
    }
    for (QPointF q : saida.pontos)
        if (!std::isfinite(q.x()) || !std::isfinite(q.y()))
            return {};
    if (std::all_of(saida.bojos.begin(), saida.bojos.end(), [](double b) { return b == 0; }))
        saida.bojos.clear();
    return saida;
}

// O texto leva a posição, a direção e a altura pela transformação.
ZundaTexto textoTransformado(ZundaTexto z, const QTransform& t)
{
    const double rad = z.rotacao * M_PI / 180.0;
    const QPointF origem = t.map(z.posicao);
    const QPointF direcao = t.map(z.posicao + QPointF(std::cos(rad), std::sin(rad))) - origem;
    const QPointF cima = t.map(z.posicao + QPointF(-std::sin(rad), std::cos(rad))) - origem;
    z.posicao = origem;
    z.rotacao = std::atan2(direcao.y(), direcao.x()) * 180.0 / M_PI;
    z.altura *= std::hypot(cima.x(), cima.y());
    return z;
}

// O que no bloco está na camada 0 vai para a camada da inserção, e sem cor
// própria leva a dela (a "cor do bloco").
template <typename Entidade> void herdar(Entidade& e, const QString& camada, const QColor& cor)
{
    if (e.camada != QLatin1String(kCamadaZero))
        return;
    e.camada = camada;
    if (!e.cor.isValid())
        e.cor = cor;
}

// ------------------------------------------------ o que a dxflib entrega

enum class Aberta { Nada, Polilinha, Ignorada, Hachura };

class LeitorDxf : public DL_CreationAdapter {
public:
    LeitorDxf(const Decodificador& d, const std::vector<int>& alfas) : decodificar(d), alfasDasHachuras(alfas) {}

    ConteudoDesenho conteudo;
    QString erro;

    void addLayer(const DL_LayerData& dados) override
    {
        const DL_Attributes a = getAttributes();
        const bool apagada = dados.off || a.getColor() < 0 || (dados.flags & 1);
        QColor cor = corDoDxf(a.getColor() == 0 ? 7 : a.getColor(), a.getColor24());
        conteudo.listaCamadas.push_back({decodificar(dados.name), cor.isValid() ? cor : QColor(Qt::white), !apagada});
    }

    void addPolyline(const DL_PolylineData& dados) override
    {
        fecharAberta();
        // Malhas 3D (16) e faces (64) não são contornos.
        if (noPapel() || (dados.flags & (16 | 64))) {
            aberta = Aberta::Ignorada;
            return;
        }
        aberta = Aberta::Polilinha;
        polilinha = ZundaPolilinhaCurva();
        polilinha.camada = camadaAtual();
        polilinha.cor = corAtual();
        polilinha.fechada = dados.flags & 1;
    }

    // O bojo que não vale como arco (não finito, enorme) fica reto. Vértice
    // sem coordenada sai, e o arco que ia do anterior até ele também.
    void addVertex(const DL_VertexData& v) override
    {
        if (aberta != Aberta::Polilinha)
            return;
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            if (!polilinha.bojos.empty())
                polilinha.bojos.back() = 0;
            return;
        }
        polilinha.pontos.emplace_back(v.x, v.y);
        polilinha.bojos.push_back(Loteamento::bojoUtil(v.bulge));
    }

    void addArc(const DL_ArcData& a) override
    {
        fecharAberta();
        if (!noPapel())
            guardarCurva(polilinhaDoArco(a, espelhado()));
    }

    void addCircle(const DL_CircleData& c) override
    {
        fecharAberta();
        if (!noPapel())
            guardarCurva(polilinhaDoCirculoInteiro(c, espelhado()));
    }

    void addLine(const DL_LineData& l) override
    {
        fecharAberta();
        if (noPapel())
            return;
        ZundaPolilinha p;
        p.camada = camadaAtual();
        p.cor = corAtual();
        p.fechada = false;
        for (QPointF v : {QPointF(l.x1, l.y1), QPointF(l.x2, l.y2)})
            if (std::isfinite(v.x()) && std::isfinite(v.y()))
                p.pontos.push_back(v);
        guardarPolilinha(std::move(p));
    }

    void addText(const DL_TextData& t) override
    {
        fecharAberta();
        if (!noPapel())
            guardarTexto(textoDe(t));
    }

    // O valor do atributo (o número do lote, muitas vezes) vira texto na
    // camada do próprio ATTRIB, onde o programa de CAD o mostra.
    void addAttribute(const DL_AttributeData& a) override
    {
        fecharAberta();
        if (!noPapel())
            guardarTexto(textoDe(a));
    }

    void addBlock(const DL_BlockData& b) override
    {
        fecharAberta();
        // Nome repetido: vale a primeira definição; a outra é lida e descartada.
        auto [it, novo] = blocos.try_emplace(decodificar(b.name));
        blocoAberto = novo ? &it->second : &descartado;
        *blocoAberto = Bloco();
        if (std::isfinite(b.bpx) && std::isfinite(b.bpy))
            blocoAberto->base = QPointF(b.bpx, b.bpy);
    }

    void endBlock() override
    {
        fecharAberta();
        blocoAberto = nullptr;
    }

    // Inserção no modelo explode na hora (o bloco já veio na seção BLOCKS),
    // na ordem do desenho; a de dentro de um bloco fica com ele.
    void addInsert(const DL_InsertData& d) override
    {
        fecharAberta();
        if (noPapel() || !insercaoValida(d))
            return;
        Insercao ins;
        ins.dados = d;
        ins.bloco = decodificar(d.name);
        ins.camada = camadaAtual();
        ins.cor = corAtual();
        ins.espelhado = espelhado();
        if (blocoAberto)
            blocoAberto->insercoes.push_back(std::move(ins));
        else if (blocos.count(ins.bloco))
            explodirNoModelo(ins);
        else
            pendentes.push_back(std::move(ins));
    }

    ZundaTexto textoDe(const DL_TextData& t)
    {
        ZundaTexto z = textoBase(t.height, t.angle);
        z.texto = desfazerPorcentos(decodificar(t.text));
        z.alinhamentoH = t.hJustification;
        z.alinhamentoV = t.vJustification;
        // Justificado, o texto se prende ao segundo ponto (11, 21).
        const bool justificado = (t.hJustification != 0 || t.vJustification != 0) && std::isfinite(t.apx)
            && std::isfinite(t.apy);
        z.posicao = justificado ? QPointF(t.apx, t.apy) : QPointF(t.ipx, t.ipy);
        return z;
    }

    void addMTextChunk(const std::string& pedaco) override { pedacos += pedaco; }

    void addMText(const DL_MTextData& m) override
    {
        fecharAberta();
        const std::string inteiro = pedacos + m.text;
        pedacos.clear();
        if (noPapel())
            return;
        ZundaTexto z = textoBase(m.height, m.angle);
        z.texto = desfazerPorcentos(textoDoMtext(decodificar(inteiro)));
        z.posicao = QPointF(m.ipx, m.ipy);
        // Ponto de fixação 1..9: linhas de cima, meio e baixo; colunas esquerda, centro, direita.
        const int fixacao = std::clamp(m.attachmentPoint, 1, 9) - 1;
        z.alinhamentoH = fixacao % 3;
        z.alinhamentoV = 3 - fixacao / 3;
        guardarTexto(std::move(z));
    }

    void addPoint(const DL_PointData& p) override
    {
        fecharAberta();
        if (noPapel() || !std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        ZundaPontoCotado z;
        z.posicao = QPointF(p.x, p.y);
        z.cota = std::isfinite(p.z) ? p.z : 0.0;
        if (xdataNossa) {
            z.nome = xdata.value(0);
            z.descricao = xdata.value(1);
        }
        destino().pontos.push_back(std::move(z));
    }

    void addHatch(const DL_HatchData&) override
    {
        fecharAberta();
        alfaDaHachura = indiceHachura < alfasDasHachuras.size() ? alfasDasHachuras[indiceHachura] : 255;
        ++indiceHachura;
        aberta = noPapel() ? Aberta::Ignorada : Aberta::Hachura;
        hachura = ZundaHachura();
        hachura.camada = camadaAtual();
        hachura.cor = corAtual();
        lacos.clear();
    }

    void addHatchLoop(const DL_HatchLoopData&) override
    {
        if (aberta == Aberta::Hachura)
            lacos.emplace_back();
    }

    void addHatchEdge(const DL_HatchEdgeData& e) override
    {
        if (aberta != Aberta::Hachura || lacos.empty())
            return;
        std::vector<QPointF>& laco = lacos.back();
        auto incluir = [&laco](double x, double y) {
            if (std::isfinite(x) && std::isfinite(y) && (laco.empty() || laco.back() != QPointF(x, y)))
                laco.emplace_back(x, y);
        };
        if (e.type == 0) {
            for (const std::vector<double>& v : e.vertices)
                if (v.size() >= 2)
                    incluir(v[0], v[1]);
        } else if (e.type == 1) {
            incluir(e.x1, e.y1);
            incluir(e.x2, e.y2);
        } else if (e.type == 2) {
            // Arco em 16 segmentos: basta para o preenchimento. No sentido
            // horário os ângulos vêm medidos ao contrário. Ângulos voltam a
            // uma volta pelo resto da divisão: somar 2π a um ângulo enorme não
            // o muda, e o laço que esperava alcançá-lo não acabaria.
            if (!std::isfinite(e.angle1) || !std::isfinite(e.angle2))
                return;
            const double inicio = std::fmod(e.ccw ? e.angle1 : -e.angle1, 2 * M_PI);
            double varrido = std::fmod(e.angle2 - e.angle1, 2 * M_PI);
            if (varrido < 0 || (varrido == 0 && e.angle2 != e.angle1))
                varrido += 2 * M_PI;
            const double fim = inicio + (e.ccw ? varrido : -varrido);
            for (int k = 0; k <= 16; ++k) {
                const double a = inicio + (fim - inicio) * k / 16.0;
                incluir(e.cx + e.radius * std::cos(a), e.cy + e.radius * std::sin(a));
            }
        }
    }

    void addXDataApp(const std::string& app) override
    {
        xdataNossa = app == kAppXdata;
        xdata.clear();
    }

    void addXDataString(int, const std::string& valor) override
    {
        if (xdataNossa)
            xdata << desfazerCircunflexos(decodificar(valor));
    }

    void endEntity() override { fecharAberta(); }

    // A dxflib chama isto a cada código 0, depois de entregar o objeto anterior.
    void endSection() override
    {
        xdataNossa = false;
        xdata.clear();
        pedacos.clear();
    }

    // Inserções de blocos definidos depois delas (fora de ordem) explodem no fim.
    void terminar()
    {
        fecharAberta();
        blocoAberto = nullptr;
        for (const Insercao& ins : pendentes)
            explodirNoModelo(ins);
        pendentes.clear();
    }

private:
    // Dentro de BLOCK..ENDBLK as entidades são do bloco, não do modelo.
    ConteudoDesenho& destino() { return blocoAberto ? blocoAberto->conteudo : conteudo; }

    void explodirNoModelo(const Insercao& ins)
    {
        QStringList cadeia;
        explodir(ins, QTransform(), cadeia);
    }

    // Desenha no modelo o bloco da inserção e, por ela, os que ele insere.
    // `cadeia`: os blocos abertos acima, para achar o que insere a si mesmo.
    void explodir(const Insercao& ins, const QTransform& pai, QStringList& cadeia)
    {
        const auto it = blocos.find(ins.bloco);
        if (!erro.isEmpty() || it == blocos.end())
            return; // bloco que não existe não desenha nada
        if (cadeia.contains(ins.bloco)) {
            falhar(QStringLiteral("O bloco \"%1\" insere a si mesmo (%2); o DXF não pode ser aberto.")
                       .arg(ins.bloco, (cadeia + QStringList{ins.bloco}).join(QStringLiteral(" › "))));
            return;
        }
        if (cadeia.size() >= kProfundidadeBlocos) {
            falhar(QStringLiteral("Os blocos do DXF estão aninhados em mais de %1 níveis (%2).")
                       .arg(kProfundidadeBlocos)
                       .arg(cadeia.join(QStringLiteral(" › "))));
            return;
        }
        const Bloco& b = it->second;
        const int colunas = std::max(1, ins.dados.cols);
        const int linhas = std::max(1, ins.dados.rows);
        if (qint64(colunas) * linhas > kMaiorArranjo) {
            falhar(QStringLiteral("A inserção do bloco \"%1\" pede %2 × %3 cópias; o limite é %4.")
                       .arg(ins.bloco)
                       .arg(colunas)
                       .arg(linhas)
                       .arg(kMaiorArranjo));
            return;
        }
        cadeia.push_back(ins.bloco);
        for (int c = 0; c < colunas && erro.isEmpty(); ++c)
            for (int l = 0; l < linhas && erro.isEmpty(); ++l) {
                const QTransform t = transformacaoDe(ins, b.base, c, l) * pai;
                copiarBloco(b.conteudo, ins, t);
                for (Insercao filha : b.insercoes) {
                    herdar(filha, ins.camada, ins.cor);
                    explodir(filha, t, cadeia);
                }
            }
        cadeia.pop_back();
    }

    // Falso (com o erro) quando os blocos já acrescentaram demais.
    bool contarExplodidas(qint64 n)
    {
        explodidas += n + 1;
        if (explodidas <= kMaiorExplosao)
            return true;
        falhar(QStringLiteral("Os blocos do DXF, inseridos, passam de %1 entidades; o desenho não foi aberto.")
                   .arg(kMaiorExplosao));
        return false;
    }

    void copiarBloco(const ConteudoDesenho& b, const Insercao& ins, const QTransform& t)
    {
        const auto n = qint64(b.polilinhas.size() + b.listaTextos.size() + b.hachuras.size() + b.pontos.size());
        if (!contarExplodidas(n))
            return;
        for (const ZundaPolilinhaCurva& p : b.polilinhas) {
            ZundaPolilinhaCurva nova = polilinhaTransformada(p, t);
            herdar(nova, ins.camada, ins.cor);
            if (!nova.pontos.empty())
                conteudo.polilinhas.push_back(std::move(nova));
        }
        for (const ZundaTexto& z : b.listaTextos) {
            ZundaTexto novo = textoTransformado(z, t);
            herdar(novo, ins.camada, ins.cor);
            if (std::isfinite(novo.posicao.x()) && std::isfinite(novo.posicao.y()) && std::isfinite(novo.altura))
                conteudo.listaTextos.push_back(std::move(novo));
        }
        for (const ZundaHachura& h : b.hachuras) {
            ZundaHachura nova = h;
            herdar(nova, ins.camada, ins.cor);
            for (QPointF& q : nova.contorno)
                q = t.map(q);
            if (std::all_of(nova.contorno.begin(), nova.contorno.end(), finito))
                conteudo.hachuras.push_back(std::move(nova));
        }
        for (ZundaPontoCotado p : b.pontos) {
            p.posicao = t.map(p.posicao);
            conteudo.pontos.push_back(std::move(p));
        }
    }

    // Os atributos direto do membro (getAttributes() copia os textos todos).
    bool noPapel() const { return attributes.isInPaperSpace(); }
    bool espelhado() { return getExtrusion()->getDirection()[2] < 0; }
    // Cada nome de camada decodificado uma vez, e o mesmo QString para todas
    // as entidades dela.
    QString camadaAtual()
    {
        const std::string nome = attributes.getLayer();
        const auto it = camadasDecodificadas.find(nome);
        if (it != camadasDecodificadas.end())
            return it->second;
        return camadasDecodificadas.emplace(nome, decodificar(nome)).first->second;
    }
    QColor corAtual() const { return corDoDxf(attributes.getColor(), attributes.getColor24()); }

    ZundaTexto textoBase(double altura, double anguloRad)
    {
        ZundaTexto z;
        z.camada = camadaAtual();
        z.cor = corAtual();
        z.altura = std::isfinite(altura) && altura > 0 ? altura : 1.0;
        z.rotacao = std::isfinite(anguloRad) ? anguloRad * 180.0 / M_PI : 0.0;
        return z;
    }

    void guardarTexto(ZundaTexto z)
    {
        if (!std::isfinite(z.posicao.x()) || !std::isfinite(z.posicao.y())) {
            falhar(QStringLiteral("O texto \"%1\" (camada %2) não tem posição válida.").arg(z.texto.left(40), z.camada));
            return;
        }
        destino().listaTextos.push_back(std::move(z));
    }

    void guardarPolilinha(ZundaPolilinhaCurva p)
    {
        if (p.pontos.empty()) {
            falhar(QStringLiteral("A polilinha %1 (camada %2) não tem vértices.")
                       .arg(destino().polilinhas.size() + 1)
                       .arg(p.camada));
            return;
        }
        // Toda reta: sem bojos, como as polilinhas que nunca tiveram arco.
        if (std::all_of(p.bojos.begin(), p.bojos.end(), [](double b) { return b == 0; }))
            p.bojos.clear();
        destino().polilinhas.push_back(std::move(p));
    }

    // Arco ou círculo que não se desenha (vazio) fica de fora, sem recusar o arquivo.
    void guardarCurva(ZundaPolilinhaCurva p)
    {
        if (p.pontos.empty())
            return;
        p.camada = camadaAtual();
        p.cor = corAtual();
        guardarPolilinha(std::move(p));
    }

    // Com ilhas, fica o laço de maior área: é o contorno de fora.
    void guardarHachura()
    {
        const std::vector<QPointF>* melhor = nullptr;
        double maior = -1;
        for (const std::vector<QPointF>& l : lacos) {
            const double a = Loteamento::area(l);
            if (!l.empty() && a > maior) {
                maior = a;
                melhor = &l;
            }
        }
        if (!melhor) {
            falhar(QStringLiteral("A hachura %1 (camada %2) não tem contorno.")
                       .arg(destino().hachuras.size() + 1)
                       .arg(hachura.camada));
            return;
        }
        hachura.contorno = *melhor;
        // Sem cor própria e transparente: a cor da camada com o alfa.
        if (alfaDaHachura < 255) {
            if (!hachura.cor.isValid()) {
                const CamadaDesenho* c = conteudo.listaCamadas.procurar(hachura.camada);
                hachura.cor = c ? c->cor : QColor(Qt::white);
            }
            hachura.cor.setAlpha(alfaDaHachura);
        }
        destino().hachuras.push_back(std::move(hachura));
    }

    void fecharAberta()
    {
        const Aberta era = aberta;
        aberta = Aberta::Nada;
        if (era == Aberta::Polilinha)
            guardarPolilinha(std::move(polilinha));
        else if (era == Aberta::Hachura)
            guardarHachura();
    }

    void falhar(const QString& texto)
    {
        if (erro.isEmpty())
            erro = texto;
    }

    const Decodificador& decodificar;
    const std::vector<int>& alfasDasHachuras;
    size_t indiceHachura = 0;
    int alfaDaHachura = 255;
    std::map<QString, Bloco> blocos;
    Bloco* blocoAberto = nullptr;
    Bloco descartado;
    std::vector<Insercao> pendentes;
    qint64 explodidas = 0;
    Aberta aberta = Aberta::Nada;
    ZundaPolilinhaCurva polilinha;
    ZundaHachura hachura;
    std::vector<std::vector<QPointF>> lacos;
    std::string pedacos;
    std::unordered_map<std::string, QString> camadasDecodificadas;
    bool xdataNossa = false;
    QStringList xdata;
};

// -------------------------------------------------------------- gravação

// Escreve na memória em vez do arquivo que a dxflib abriria, com números
// sem depender do locale (ponto decimal sempre) e o mais curtos possível.
class EscritorMemoria : public DL_WriterA {
public:
    EscritorMemoria() : DL_WriterA("/dev/null", DL_Codes::AC1015) {}

    QByteArray bytes;

    void dxfReal(int gc, double value) const override
    {
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, std::isfinite(value) ? value : 0.0, std::chars_format::fixed);
        escrever(gc, r.ec == std::errc() ? QByteArray(buf, static_cast<qsizetype>(r.ptr - buf)) : QByteArray("0"));
    }
    void dxfInt(int gc, int value) const override { escrever(gc, QByteArray::number(value)); }
    void dxfHex(int gc, int value) const override
    {
        escrever(gc, QByteArray::number(static_cast<uint>(value), 16).toUpper());
    }
    void dxfString(int gc, const char* value) const override { escrever(gc, QByteArray(value)); }
    void dxfString(int gc, const std::string& value) const override
    {
        escrever(gc, QByteArray(value.data(), static_cast<qsizetype>(value.size())));
    }

private:
    void escrever(int gc, const QByteArray& valor) const
    {
        // Código alinhado à direita em três colunas, como os programas de CAD gravam.
        auto* eu = const_cast<EscritorMemoria*>(this);
        eu->bytes += QByteArray::number(gc).rightJustified(3, ' ') + '\n' + valor + '\n';
    }
};

std::string cp(const QString& s)
{
    const QByteArray b = paraCp1252(s);
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

DL_Attributes atributos(const QString& camada, const QColor& cor)
{
    if (!cor.isValid())
        return DL_Attributes(cp(camada), kPorCamada, -1, -1, "BYLAYER");
    return DL_Attributes(cp(camada), aciMaisProxima(cor), static_cast<int>(cor.rgb() & 0xFFFFFF), -1, "BYLAYER");
}

void escreverCabecalho(DL_Dxf& dxf, EscritorMemoria& dw)
{
    dxf.writeHeader(dw);
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, kPaginaGravada);
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 6); // metros
    dw.sectionEnd();
}

std::vector<CamadaDesenho> camadasParaGravar(const DesenhoMemoria& d)
{
    std::vector<CamadaDesenho> camadas = d.listaCamadas;
    const bool temZero = std::any_of(camadas.begin(), camadas.end(),
                                     [](const CamadaDesenho& c) { return c.nome == QLatin1String(kCamadaZero); });
    if (!temZero)
        camadas.insert(camadas.begin(), {QString::fromLatin1(kCamadaZero), QColor(Qt::white), true});
    const bool temTabela = std::any_of(d.tabelas.begin(), d.tabelas.end(), [](const TabelaDesenho& t) { return t.posicionada; });
    if (temTabela && !d.camada(QString::fromLatin1(kCamadaTabelas)))
        camadas.push_back({QString::fromLatin1(kCamadaTabelas), QColor(Qt::white), true});
    return camadas;
}

void escreverTabelas(DL_Dxf& dxf, EscritorMemoria& dw, const DesenhoMemoria& d)
{
    dw.sectionTables();
    dxf.writeVPort(dw);

    dw.tableLinetypes(3);
    for (const char* nome : {"BYBLOCK", "BYLAYER", "CONTINUOUS"})
        dxf.writeLinetype(dw, DL_LinetypeData(nome, "", 0, 0, 0.0));
    dw.tableEnd();

    const std::vector<CamadaDesenho> camadas = camadasParaGravar(d);
    dw.tableLayers(static_cast<int>(camadas.size()));
    for (const CamadaDesenho& c : camadas) {
        const QColor cor = c.cor.isValid() ? c.cor : QColor(Qt::white);
        dxf.writeLayer(dw, DL_LayerData(cp(c.nome), 0, !c.visivel),
                       DL_Attributes("", aciMaisProxima(cor), static_cast<int>(cor.rgb() & 0xFFFFFF), -1, "CONTINUOUS"));
    }
    dw.tableEnd();

    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData(kEstiloTexto, 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();

    dxf.writeView(dw);
    dxf.writeUcs(dw);

    dw.tableAppid(2);
    dxf.writeAppid(dw, "ACAD");
    dxf.writeAppid(dw, kAppXdata);
    dw.tableEnd();

    dxf.writeDimStyle(dw, 2.5, 0.625, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
}

void escreverBlocos(DL_Dxf& dxf, EscritorMemoria& dw)
{
    dw.sectionBlocks();
    for (const char* nome : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DL_BlockData(nome, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, nome);
    }
    dw.sectionEnd();
}

void escreverPolilinha(DL_Dxf& dxf, EscritorMemoria& dw, const ZundaPolilinhaCurva& p)
{
    std::vector<QPointF> pts = p.pontos;
    // Fechada pela flag: o vértice repetido no fim sobraria (e o bojo dele não conta).
    if (p.fechada && pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(pts.size()), 0, 0, p.fechada ? 1 : 0),
                      atributos(p.camada, p.cor));
    for (size_t i = 0; i < pts.size(); ++i) {
        dw.dxfReal(10, pts[i].x());
        dw.dxfReal(20, pts[i].y());
        // A dxflib calaria um bojo abaixo de 1e-10; aqui vai todo bojo que é arco.
        const double bojo = Loteamento::bojoDe(p.bojos, i);
        if (bojo != 0)
            dw.dxfReal(42, bojo);
    }
    dxf.writePolylineEnd(dw);
}

void escreverTexto(DL_Dxf& dxf, EscritorMemoria& dw, const ZundaTexto& t)
{
    const double angulo = t.rotacao * M_PI / 180.0;
    // Uma linha curta vai em TEXT; mais linhas ou mais que um pedaço, em MTEXT.
    if (!t.texto.contains(QLatin1Char('\n')) && paraCp1252(t.texto).size() <= kPedacoMtext) {
        dxf.writeText(dw,
                      DL_TextData(t.posicao.x(), t.posicao.y(), 0.0, t.posicao.x(), t.posicao.y(), 0.0, t.altura, 1.0, 0,
                                  t.alinhamentoH, t.alinhamentoV, cp(t.texto), kEstiloTexto, angulo),
                      atributos(t.camada, t.cor));
        return;
    }
    // Várias linhas: MTEXT, em pedaços de 250 bytes (3) e o resto (1).
    dw.entity("MTEXT");
    dw.dxfString(100, "AcDbEntity");
    dw.entityAttributes(atributos(t.camada, t.cor));
    dw.dxfString(100, "AcDbMText");
    dw.coord(10, t.posicao.x(), t.posicao.y());
    dw.dxfReal(40, t.altura);
    const int coluna = std::clamp(t.alinhamentoH, 0, 2);
    const int linha = t.alinhamentoV >= 3 ? 0 : t.alinhamentoV == 2 ? 1 : 2;
    dw.dxfInt(71, 1 + coluna + 3 * linha);
    dw.dxfInt(72, 1);
    QByteArray texto = paraMtext(t.texto);
    while (texto.size() > kPedacoMtext) {
        dw.dxfString(3, texto.left(kPedacoMtext).toStdString());
        texto.remove(0, kPedacoMtext);
    }
    dw.dxfString(1, texto.toStdString());
    dw.dxfString(7, kEstiloTexto);
    dw.dxfReal(50, t.rotacao);
}

void escreverPonto(DL_Dxf& dxf, EscritorMemoria& dw, const ZundaPontoCotado& p)
{
    dxf.writePoint(dw, DL_PointData(p.posicao.x(), p.posicao.y(), p.cota), atributos(QString::fromLatin1(kCamadaZero), {}));
    if (p.nome.isEmpty() && p.descricao.isEmpty())
        return;
    dw.dxfString(1001, kAppXdata);
    dw.dxfString(1000, cp(comCircunflexos(p.nome)).substr(0, static_cast<size_t>(kPedacoMtext)));
    dw.dxfString(1000, cp(comCircunflexos(p.descricao)).substr(0, static_cast<size_t>(kPedacoMtext)));
}

// HATCH sólido com um laço de arestas retas; 440 leva a transparência.
void escreverHachura(DL_Dxf& dxf, EscritorMemoria& dw, const ZundaHachura& h)
{
    std::vector<QPointF> pts = h.contorno;
    if (pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    if (pts.size() < 3)
        return;
    dw.entity("HATCH");
    dw.dxfString(100, "AcDbEntity");
    dw.entityAttributes(atributos(h.camada, h.cor.isValid() ? QColor(h.cor.rgb()) : QColor()));
    if (h.cor.isValid() && h.cor.alpha() < 255)
        dw.dxfInt(440, kTransparenciaPorValor | h.cor.alpha());
    dw.dxfString(100, "AcDbHatch");
    dw.coord(10, 0.0, 0.0);
    dw.coord(210, 0.0, 0.0, 1.0);
    dw.dxfString(2, "SOLID");
    dw.dxfInt(70, 1);
    dw.dxfInt(71, 0);
    dw.dxfInt(91, 1);
    const DL_HatchLoopData laco(static_cast<int>(pts.size()));
    dxf.writeHatchLoop1(dw, laco);
    for (size_t i = 0; i < pts.size(); ++i) {
        const QPointF a = pts[i];
        const QPointF b = pts[(i + 1) % pts.size()];
        dxf.writeHatchEdge(dw, DL_HatchEdgeData(a.x(), a.y(), b.x(), b.y()));
    }
    dxf.writeHatchLoop2(dw, laco);
    dxf.writeHatch2(dw, DL_HatchData(1, true, 1.0, 0.0, "SOLID"), DL_Attributes());
}

// O DXF não tem a tabela da bancada: vai como as linhas e os textos que a desenham.
void escreverTabela(DL_Dxf& dxf, EscritorMemoria& dw, const TabelaDesenho& t)
{
    const QString camada = QString::fromLatin1(kCamadaTabelas);
    const GradeTabela g = PinturaDesenho::gradeDaTabela(t, t.posicao);
    for (const QLineF& l : g.linhas)
        dxf.writeLine(dw, DL_LineData(l.x1(), l.y1(), 0.0, l.x2(), l.y2(), 0.0), atributos(camada, {}));
    for (ZundaTexto z : g.textos) {
        if (z.texto.isEmpty())
            continue;
        z.camada = camada;
        escreverTexto(dxf, dw, z);
    }
}

void escreverEntidades(DL_Dxf& dxf, EscritorMemoria& dw, const DesenhoMemoria& d)
{
    dw.sectionEntities();
    // Hachuras primeiro: ficam por baixo das linhas nos programas de CAD.
    for (const ZundaHachura& h : d.hachuras)
        escreverHachura(dxf, dw, h);
    for (const ZundaPolilinhaCurva& p : d.polilinhas)
        if (!p.pontos.empty())
            escreverPolilinha(dxf, dw, p);
    for (const ZundaTexto& t : d.listaTextos)
        escreverTexto(dxf, dw, t);
    for (const ZundaPontoCotado& p : d.pontos)
        escreverPonto(dxf, dw, p);
    // Tabela ainda sem lugar (esperando o clique) fica só no JSON.
    for (const TabelaDesenho& t : d.tabelas)
        if (t.posicionada)
            escreverTabela(dxf, dw, t);
    dw.sectionEnd();
}

// Como o aviso mostra um nome com quebra de linha.
QString legivel(QString s)
{
    for (QChar& c : s)
        if (c.unicode() < 0x20)
            c = c == QLatin1Char('\n') || c == QLatin1Char('\r') ? QChar(0x21B5) : QChar(0x00B7);
    return s;
}

// Nome de camada não leva caractere de controle no DXF (nem os programas de
// CAD o aceitam): vai com espaço no lugar, e outro sufixo se já há esse nome.
QHash<QString, QString> nomesDeCamadaParaDxf(const DesenhoMemoria& d, QStringList& avisos)
{
    QSet<QString> usados;
    auto todas = [&d](const auto& fazer) {
        for (const CamadaDesenho& c : d.listaCamadas)
            fazer(c.nome);
        for (const ZundaPolilinhaCurva& p : d.polilinhas)
            fazer(p.camada);
        for (const ZundaTexto& t : d.listaTextos)
            fazer(t.camada);
        for (const ZundaHachura& h : d.hachuras)
            fazer(h.camada);
    };
    auto temControle = [](const QString& s) {
        return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    };
    todas([&](const QString& nome) {
        if (!temControle(nome))
            usados.insert(nome);
    });
    QHash<QString, QString> trocas;
    todas([&](const QString& nome) {
        if (!temControle(nome) || trocas.contains(nome))
            return;
        QString novo = nome;
        for (QChar& c : novo)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = QLatin1Char(' ');
        novo = novo.simplified();
        const QString base = novo;
        for (int n = 2; usados.contains(novo); ++n)
            novo = QStringLiteral("%1 (%2)").arg(base).arg(n);
        usados.insert(novo);
        trocas.insert(nome, novo);
        avisos << QStringLiteral("a camada \"%1\" foi gravada como \"%2\" (nome de camada no DXF não tem quebra de linha)")
                      .arg(legivel(nome), novo);
    });
    return trocas;
}

// Cópia do desenho com as camadas renomeadas.
void renomearCamadas(DesenhoMemoria& d, const QHash<QString, QString>& trocas)
{
    auto trocar = [&trocas](QString& nome) { nome = trocas.value(nome, nome); };
    for (CamadaDesenho& c : d.listaCamadas)
        trocar(c.nome);
    for (ZundaPolilinhaCurva& p : d.polilinhas)
        trocar(p.camada);
    for (ZundaTexto& t : d.listaTextos)
        trocar(t.camada);
    for (ZundaHachura& h : d.hachuras)
        trocar(h.camada);
}

// O que o DXF não leva: nomes e descrições longos de pontos, dados do
// módulo, tabela ainda sem lugar.
void avisarPerdas(const DesenhoMemoria& d, QStringList& avisos)
{
    for (const ZundaPontoCotado& p : d.pontos)
        for (const QString& s : {p.nome, p.descricao})
            if (paraCp1252(comCircunflexos(s)).size() > kPedacoMtext)
                avisos << QStringLiteral("o nome ou a descrição do ponto \"%1\" foi cortado em %2 bytes")
                              .arg(legivel(p.nome.left(40)))
                              .arg(kPedacoMtext);
    if (!d.dadosModulo.isEmpty())
        avisos << QStringLiteral("os dados do módulo (%1) não vão para o DXF; salve em JSON para guardá-los")
                      .arg(d.dadosModulo.keys().join(QStringLiteral(", ")));
    if (!d.desconhecidoDoArquivo.isEmpty())
        avisos << QStringLiteral("o que o JSON de formato mais novo trazia e esta bancada não conhece não vai para o DXF");
    for (const TabelaDesenho& t : d.tabelas)
        if (!t.posicionada)
            avisos << QStringLiteral("a tabela \"%1\" ainda sem lugar no desenho não foi gravada").arg(t.titulo);
}

} // namespace

namespace ArquivoDesenho {

bool deDxf(const QByteArray& bytes, DesenhoLido& lido, QString* erro)
{
    QString semErro;
    QString& msg = erro ? *erro : semErro;
    if (bytes.trimmed().isEmpty()) {
        msg = QStringLiteral("O arquivo está vazio.");
        return false;
    }
    PreLeitura previa;
    std::string texto;
    if (!filtrarPares(bytes, previa, texto, &msg))
        return false;
    FluxoDeMemoria memoria(texto.data(), texto.size());
    std::istream fluxo(&memoria);
    const Decodificador decodificar = escolherDecodificador(previa.versao, previa.pagina, previa.utf8Valido);
    LeitorDxf leitor(decodificar, previa.alfasDasHachuras);
    DL_Dxf dxf;
    dxf.in(fluxo, &leitor);
    leitor.terminar();
    if (!leitor.erro.isEmpty()) {
        msg = leitor.erro;
        return false;
    }
    DesenhoLido novo;
    novo.conteudo = std::move(leitor.conteudo);
    completarCamadas(novo.conteudo);
    lido = std::move(novo);
    return true;
}

QByteArray paraDxf(const DesenhoMemoria& original, QString* aviso)
{
    QStringList avisos;
    const QHash<QString, QString> trocas = nomesDeCamadaParaDxf(original, avisos);
    DesenhoMemoria copia;
    if (!trocas.isEmpty()) {
        copia.listaCamadas = original.listaCamadas;
        copia.polilinhas = original.polilinhas;
        copia.listaTextos = original.listaTextos;
        copia.pontos = original.pontos;
        copia.hachuras = original.hachuras;
        copia.tabelas = original.tabelas;
        renomearCamadas(copia, trocas);
    }
    const DesenhoMemoria& d = trocas.isEmpty() ? original : copia;
    avisarPerdas(original, avisos);
    if (aviso)
        *aviso = avisos.isEmpty() ? QString()
                                  : QStringLiteral("O DXF não guarda tudo deste desenho:\n- %1.")
                                        .arg(avisos.join(QStringLiteral(";\n- ")));
    DL_Dxf dxf;
    EscritorMemoria dw;
    escreverCabecalho(dxf, dw);
    escreverTabelas(dxf, dw, d);
    escreverBlocos(dxf, dw);
    escreverEntidades(dxf, dw, d);
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
    return dw.bytes;
}

} // namespace ArquivoDesenho
