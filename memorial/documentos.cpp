// Os memoriais em Word (um por grupo de páginas, pronto para assinar) e em
// Excel (um lote por linha), montados com os gravadores de documentos.
//
// Paginação do Word: cada memorial depois do primeiro começa com
// <w:pageBreakBefore/> no seu primeiro parágrafo, e não com um parágrafo só
// com a quebra: esse parágrafo vazio, caindo no alto de uma página, deixava
// uma página em branco. O fecho (o parágrafo antes da assinatura, local e
// data, a linha, o nome e o registro) vai preso ao seguinte (<w:keepNext/>),
// para a assinatura nunca ficar sozinha numa página. A tabela de vértices
// sai em duas, coladas (Word e LibreOffice as mostram como uma): o corpo, que
// passa de página à vontade com o cabeçalho repetido, e as últimas linhas,
// todas presas ao fecho. O LibreOffice só leva uma tabela junto com o que vem
// depois quando todas as células dela estão presas, e então a leva inteira:
// uma tabela única presa, do tamanho de uma página, deixava a assinatura
// sozinha na página seguinte.
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"
#include "memorial/conferencia.h"

#include "documentos/docxsimples.h"
#include "documentos/xlsxsimples.h"

#include <QStringList>

#include <algorithm>

namespace LoteMemorial {

// Word ---------------------------------------------------------------------------

// Um parágrafo num trecho só: as quebras de linha de um nome ficam no texto.
static void paragrafo(QString& xml, const QString& texto, QStringView alinhamento, bool negrito, int tamanho,
                      int espacoDepois, DocxSimples::Paginacao paginacao = {})
{
    DocxSimples::anexarPar(xml, texto, alinhamento, negrito, tamanho, espacoDepois, DocxSimples::Quebras::NoTexto,
                           paginacao);
}

static constexpr DocxSimples::Paginacao kPresoAoSeguinte{true, false};

// Tabela de vértices: centralizada, da largura das colunas, texto de 9 pt
// centrado nas células e cabeçalho só em negrito.
// Com latitude e longitude, sete colunas na mesma largura de 9300.
static DocxSimples::FormatoTabela formatoTabelaDeVertices(bool geograficas)
{
    DocxSimples::FormatoTabela f;
    f.larguras = geograficas ? QList<int>{800, 1400, 1500, 1450, 1500, 1350, 1300} : QList<int>{1100, 2200, 2400, 1900, 1700};
    f.tamanho = 18;
    f.colunas = f.larguras.size();
    f.larguraTotal = false;
    f.alinhamento = QStringLiteral("center");
    f.margemCelula = 0;
    // Tabela longa que passa de página: o cabeçalho se repete e nenhuma linha se parte.
    f.linhasPresas = true;
    f.fundoCabecalho.clear();
    f.alinhamentoCelulas = QStringLiteral("center");
    f.quebras = DocxSimples::Quebras::NoTexto;
    return f;
}

// As últimas linhas da tabela, que descem de página com a assinatura.
static constexpr size_t kLinhasPresasAoFecho = 2;

// Linha da curva logo abaixo da linha do vértice que começa o arco, numa
// célula só da largura da tabela, como os cartórios leem; inteira e presa
// como as outras linhas:
// <w:tr><w:trPr><w:cantSplit/></w:trPr><w:tc><w:tcPr><w:tcW w:w="9300" w:type="dxa"/><w:gridSpan w:val="5"/>
// </w:tcPr><w:p><w:pPr><w:keepNext/>...Curva: R = 9,00 m; D = 14,14 m; C = 12,73 m; AC = 90°00'00"</w:t>...</w:tr>
static void linhaDeCurva(QString& xml, const Curva& curva, const DocxSimples::FormatoTabela& formato)
{
    int largura = 0;
    for (int l : formato.larguras)
        largura += l;
    xml += QStringLiteral("<w:tr>%1<w:tc><w:tcPr><w:tcW w:w=\"%2\" w:type=\"dxa\"/><w:gridSpan w:val=\"%3\"/>"
                          "</w:tcPr><w:p><w:pPr>%4<w:spacing w:after=\"0\"/><w:jc w:val=\"%5\"/></w:pPr><w:r><w:rPr>"
                          "<w:sz w:val=\"%6\"/></w:rPr><w:t xml:space=\"preserve\">%7</w:t></w:r></w:p></w:tc></w:tr>")
               .arg(formato.linhasPresas ? QStringLiteral("<w:trPr><w:cantSplit/></w:trPr>") : QString(),
                    QString::number(largura), QString::number(formato.larguras.size()),
                    formato.presaAoSeguinte ? QStringLiteral("<w:keepNext/>") : QString(), formato.alinhamentoCelulas,
                    QString::number(formato.tamanho), linhaDaCurva(curva).toHtmlEscaped());
}

// Uma linha por segmento, do vértice ao seguinte (o último volta ao
// primeiro); um segmento em arco ganha a linha da curva.
static void linhasDeVertices(QString& xml, const std::vector<Vertice>& vertices, size_t de, size_t ate,
                             const DocxSimples::FormatoTabela& formato)
{
    for (size_t k = de; k < ate; ++k) {
        const Vertice& v = vertices[k];
        const Vertice& proximo = vertices[(k + 1) % vertices.size()];
        QStringList celulas = {v.nome + QChar(0x2013) + proximo.nome, numeroBr(v.e, 3), numeroBr(v.n, 3)};
        if (v.geografica)
            celulas << formatarGrausMinutosSegundos(v.geografica->latitude)
                    << formatarGrausMinutosSegundos(v.geografica->longitude);
        celulas << formatarAzimute(v.azimute) << m2(v.distancia);
        DocxSimples::anexarLinha(xml, celulas, formato);
        if (v.curva.raio > 0)
            linhaDeCurva(xml, v.curva, formato);
    }
}

// O corpo (cabeçalho e as linhas até as últimas) e, colada nele, a cauda com
// as últimas linhas presas ao fecho.
static bool temGeograficas(const std::vector<Vertice>& vertices)
{
    return !vertices.empty() && vertices.front().geografica.has_value();
}

static void tabelaDeVertices(QString& xml, const std::vector<Vertice>& vertices)
{
    const bool geograficas = temGeograficas(vertices);
    const DocxSimples::FormatoTabela corpo = formatoTabelaDeVertices(geograficas);
    DocxSimples::FormatoTabela cauda = corpo;
    cauda.presaAoSeguinte = true;
    const size_t inicioDaCauda = vertices.size() - std::min(vertices.size(), kLinhasPresasAoFecho);
    QStringList cabecalho = {QStringLiteral("Vértice"), QStringLiteral("E (m)"), QStringLiteral("N (m)")};
    if (geograficas)
        cabecalho << QStringLiteral("Latitude") << QStringLiteral("Longitude");
    cabecalho << QStringLiteral("Azimute") << QStringLiteral("Distância (m)");
    DocxSimples::anexarInicioTabela(xml, cabecalho, corpo);
    linhasDeVertices(xml, vertices, 0, inicioDaCauda, corpo);
    DocxSimples::anexarFechoTabela(xml);
    DocxSimples::anexarInicioTabela(xml, {}, cauda);
    linhasDeVertices(xml, vertices, inicioDaCauda, vertices.size(), cauda);
    DocxSimples::anexarFechoTabela(xml);
}

static QString linhaDeInformacao(const Cabecalho& cabecalho)
{
    QStringList partes;
    for (const QString& s : {cabecalho.loteamento.trimmed(), cabecalho.municipio.trimmed()})
        if (!s.isEmpty())
            partes << s;
    return partes.join(QStringLiteral(" — "));
}

// Um parágrafo do fecho: a assinatura inteira na página da última linha.
struct LinhaDoFecho {
    QString texto;
    QStringView alinhamento;
    bool negrito;
    int tamanho;
    int espacoDepois;
};

// Local e data, a linha, o nome e o registro; todos presos ao seguinte menos
// o último, que fecha o memorial (preso, levaria o memorial seguinte junto).
static void assinatura(QString& xml, const Cabecalho& cabecalho)
{
    std::vector<LinhaDoFecho> linhas;
    const QString localData = cabecalho.localData.trimmed();
    if (!localData.isEmpty())
        linhas.push_back({localData, u"right", false, 22, 600});
    linhas.push_back({QString(41, QLatin1Char('_')), u"center", false, 22, 0});
    const QString responsavel = cabecalho.responsavel.trimmed();
    if (!responsavel.isEmpty())
        linhas.push_back({responsavel, u"center", true, 22, 0});
    for (const QString& item : {cabecalho.tituloProfissional, cabecalho.conselho, cabecalho.art})
        if (!item.trimmed().isEmpty())
            linhas.push_back({item.trimmed(), u"center", false, 20, 0});
    for (const QString& linha : cabecalho.registro.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        linhas.push_back({linha.trimmed(), u"center", false, 20, 0});
    // O proprietário (ou loteador) assina abaixo do profissional.
    const QString dono = cabecalho.proprietario.trimmed();
    if (!dono.isEmpty()) {
        linhas.back().espacoDepois = 600;
        linhas.push_back({QString(41, QLatin1Char('_')), u"center", false, 22, 0});
        linhas.push_back({dono, u"center", true, 22, 0});
        const QString documento = cabecalho.documentoProprietario.trimmed();
        linhas.push_back({documento.isEmpty() ? QStringLiteral("Proprietário")
                                              : QStringLiteral("Proprietário — %1").arg(documento),
                          u"center", false, 20, 0});
    }
    for (size_t i = 0; i < linhas.size(); ++i) {
        const LinhaDoFecho& l = linhas[i];
        paragrafo(xml, l.texto, l.alinhamento, l.negrito, l.tamanho, l.espacoDepois,
                  i + 1 < linhas.size() ? kPresoAoSeguinte : DocxSimples::Paginacao{});
    }
}

static QString tituloDoDocumento()
{
    return QStringLiteral("MEMORIAL DESCRITIVO");
}

static void corpoDoMemorial(QString& xml, const Memorial& m, const Cabecalho& cabecalho, bool primeiro)
{
    paragrafo(xml, tituloDoDocumento(), u"center", true, 28, 80, {false, !primeiro});
    paragrafo(xml, m.titulo, u"center", true, 24, 80);
    const QString informacao = linhaDeInformacao(cabecalho);
    if (!informacao.isEmpty())
        paragrafo(xml, informacao, u"center", false, 22, 240);
    paragrafo(xml, QStringLiteral("Área: %1 m²    Perímetro: %2 m").arg(m2(m.area), m2(m.perimetro)), u"left", true,
              22, 160);
    // Sem a tabela, o texto é o que vem antes da assinatura e vai preso a ela.
    const bool comTabela = cabecalho.tabela && !m.vertices.empty();
    paragrafo(xml, textoCorrido(m, cabecalho), u"both", false, 22, 240,
              comTabela ? DocxSimples::Paginacao{} : kPresoAoSeguinte);
    if (comTabela) {
        paragrafo(xml, legendaDaTabela(cabecalho.zona, temGeograficas(m.vertices)), u"left", false, 20, 80,
                  kPresoAoSeguinte);
        tabelaDeVertices(xml, m.vertices);
        paragrafo(xml, QString(), u"left", false, 22, 120, kPresoAoSeguinte);
    }
    assinatura(xml, cabecalho);
}

// A4 retrato com as margens de sempre; entrelinha 1,25, mais folgada que a
// dos relatórios; o loteamento e o título no alto de cada página e
// "Página X de Y" no pé.
static DocxSimples::FormatoDocumento formatoDoWord(const Cabecalho& cabecalho)
{
    DocxSimples::FormatoDocumento f{false, 300};
    f.cabecalho = DocxSimples::linhaDeCabecalho({cabecalho.loteamento, tituloDoDocumento()});
    f.numerarPaginas = true;
    f.modelo = cabecalho.modeloWord;
    return f;
}

bool escreverDocx(const QString& caminho, const std::vector<Memorial>& memoriais, const Cabecalho& cabecalho,
                  QString* erro, const Loteamento::AoAvancar& aoAvancar)
{
    // O texto inteiro antes do arquivo: parar no meio não deixa documento pela metade.
    QString corpo;
    for (size_t i = 0; i < memoriais.size(); ++i) {
        if (!Loteamento::avancar(aoAvancar, qint64(i), qint64(memoriais.size()))) {
            if (erro)
                *erro = QString::fromUtf8(kCanceladoNaoGravou);
            return false;
        }
        corpoDoMemorial(corpo, memoriais[i], cabecalho, i == 0);
    }
    return DocxSimples::escrever(caminho, corpo, formatoDoWord(cabecalho), erro);
}

// Excel --------------------------------------------------------------------------

// Estilos da pasta: 0 normal, 1 o cabeçalho em negrito, 2 o formato numérico
// 4 do padrão ("#,##0.00"); os valores vão com quatro casas e ponto decimal.
// Com a conferência, 3 mostra o erro de fechamento ao milímetro.
enum Estilo { kEstiloNormal = 0, kEstiloNegrito = 1, kEstiloNumero = 2, kEstiloMilimetro = 3 };

// A barra da planilha: montar as abas (cada uma percorre os memoriais) é a
// primeira metade; gravar as linhas de todas elas, a segunda. Depois de um
// "pare", não pergunta mais.
struct AvancoDaPlanilha {
    const Loteamento::AoAvancar& aoAvancar;
    qint64 metade = 0; // memoriais × abas
    qint64 montados = 0;
    bool parou = false;

    bool avisar(qint64 feito)
    {
        parou = parou || !Loteamento::avancar(aoAvancar, feito, 2 * metade);
        return !parou;
    }
    // Mais um memorial numa aba; falso para parar de montar.
    bool montou() { return avisar(std::min(++montados, metade)); }
    bool gravou(qint64 linhas, qint64 total) { return avisar(metade + (total > 0 ? linhas * metade / total : metade)); }
};

static XlsxSimples::FormatoPasta formatoDaPasta(bool comConferencia)
{
    XlsxSimples::FormatoPasta f;
    f.estilos = {{0, false}, {0, true}, {4, false}};
    if (comConferencia) {
        f.formatosNumero = {{164, QStringLiteral("#,##0.000")}};
        f.estilos << XlsxSimples::EstiloCelula{164, false};
    }
    f.casasDecimais = 4;
    f.estilosAntesDasAbas = false;
    return f;
}

static XlsxSimples::Celula celulaTexto(const QString& texto, int estilo)
{
    return {XlsxSimples::Celula::Texto, texto, 0, estilo};
}

static XlsxSimples::Celula celulaNumero(double valor, int estilo = kEstiloNumero)
{
    return {XlsxSimples::Celula::Numero, QString(), valor, estilo};
}

// A linha de títulos em negrito de uma aba.
template <size_t N>
static QList<XlsxSimples::Celula> linhaDeCabecalho(const char* const (&titulos)[N])
{
    QList<XlsxSimples::Celula> r;
    for (const char* titulo : titulos)
        r << celulaTexto(QString::fromUtf8(titulo), kEstiloNegrito);
    return r;
}

// "lote 04 (7,00 m); Rua B (3,00 m)"; um trecho só vai sem medida.
static QString textoDosConfrontantes(const Lado& lado)
{
    if (lado.trechos.size() == 1)
        return lado.trechos.front().confrontante;
    QStringList partes;
    for (const Trecho& t : lado.trechos)
        partes << QStringLiteral("%1 (%2 m)").arg(t.confrontante, m2(t.comprimento));
    return partes.join(QStringLiteral("; "));
}

static const Lado* ladoChamado(const Memorial& m, QStringView nome)
{
    const Lado* r = nullptr;
    for (const Lado& lado : m.lados)
        if (lado.nome == nome)
            r = &lado;
    return r;
}

// Quadra, lote, área, perímetro e, por lado, a medida e os confrontantes; um
// lado que o lote não tem deixa as suas duas colunas sem célula.
static QList<XlsxSimples::Celula> linhaDoLote(const Memorial& m)
{
    static const QStringList nomes = [] {
        QStringList r;
        for (const char* lado : kLados)
            r << QString::fromUtf8(lado);
        return r;
    }();
    QList<XlsxSimples::Celula> r = {celulaTexto(m.quadra, kEstiloNormal), celulaTexto(m.lote, kEstiloNormal),
                                    celulaNumero(m.area), celulaNumero(m.perimetro)};
    for (int i = 0; i < 4; ++i) {
        if (const Lado* lado = ladoChamado(m, nomes.at(i))) {
            r.resize(4 + 2 * i);
            r << celulaNumero(lado->comprimento) << celulaTexto(textoDosConfrontantes(*lado), kEstiloNormal);
        }
    }
    return r;
}

// Aba "Lotes": cabeçalho congelado, larguras fixas, um lote por linha e o TOTAL.
static XlsxSimples::AbaDeCelulas abaDosLotes(const std::vector<Memorial>& memoriais, AvancoDaPlanilha& avanco)
{
    static const char* const colunas[] = {"Quadra",        "Lote",         "Área (m²)",        "Perímetro (m)",
                                          "Frente (m)",    "Frente para",  "Lado direito (m)", "Confrontante",
                                          "Fundos (m)",    "Confrontante", "Lado esquerdo (m)", "Confrontante"};
    XlsxSimples::AbaDeCelulas aba;
    aba.nome = QStringLiteral("Lotes");
    aba.larguras = {{1, 2, 9}, {3, 5, 14}, {6, 6, 28}, {7, 7, 16}, {8, 8, 28},
                    {9, 9, 12}, {10, 10, 28}, {11, 11, 17}, {12, 12, 28}};
    aba.congelarPrimeiraLinha = true;
    aba.linhas << linhaDeCabecalho(colunas);
    aba.linhas.reserve(qsizetype(memoriais.size()) + 2);
    double total = 0;
    for (const Memorial& m : memoriais) {
        if (!avanco.montou())
            return aba;
        aba.linhas << linhaDoLote(m);
        total += m.area;
    }
    aba.linhas << QList<XlsxSimples::Celula>{{}, celulaTexto(QStringLiteral("TOTAL"), kEstiloNegrito),
                                             celulaNumero(total)};
    return aba;
}

// Aba "Curvas": uma linha por lado em arco, com os dados da linha da curva
// do Word; só existe quando algum lote tem curva.
static XlsxSimples::AbaDeCelulas abaDasCurvas(const std::vector<Memorial>& memoriais, AvancoDaPlanilha& avanco)
{
    static const char* const colunas[] = {"Quadra",    "Lote",           "Segmento",      "Raio (m)",
                                          "Desenvolvimento (m)", "Corda (m)", "Ângulo central"};
    XlsxSimples::AbaDeCelulas aba;
    aba.nome = QStringLiteral("Curvas");
    aba.larguras = {{1, 2, 9}, {3, 3, 12}, {4, 6, 20}, {7, 7, 16}};
    aba.congelarPrimeiraLinha = true;
    aba.linhas << linhaDeCabecalho(colunas);
    for (const Memorial& m : memoriais) {
        if (!avanco.montou())
            return aba;
        for (size_t k = 0; k < m.vertices.size(); ++k) {
            const Vertice& v = m.vertices[k];
            if (v.curva.raio <= 0)
                continue;
            const Vertice& proximo = m.vertices[(k + 1) % m.vertices.size()];
            aba.linhas << QList<XlsxSimples::Celula>{celulaTexto(m.quadra, kEstiloNormal),
                                                     celulaTexto(m.lote, kEstiloNormal),
                                                     celulaTexto(v.nome + QChar(0x2013) + proximo.nome, kEstiloNormal),
                                                     celulaNumero(v.curva.raio),
                                                     celulaNumero(v.curva.desenvolvimento),
                                                     celulaNumero(v.curva.corda),
                                                     celulaTexto(formatarAzimute(v.curva.anguloCentral), kEstiloNormal)};
        }
    }
    return aba;
}

// Aba "Vértices": as colunas da tabela do Word com latitude e longitude, um
// vértice por linha; só existe quando os vértices as têm.
static XlsxSimples::AbaDeCelulas abaDosVertices(const std::vector<Memorial>& memoriais, AvancoDaPlanilha& avanco)
{
    static const char* const colunas[] = {"Quadra",   "Lote",      "Segmento", "E (m)",        "N (m)",
                                          "Latitude", "Longitude", "Azimute",  "Distância (m)"};
    XlsxSimples::AbaDeCelulas aba;
    aba.nome = QStringLiteral("Vértices");
    aba.larguras = {{1, 2, 9}, {3, 3, 12}, {4, 5, 16}, {6, 7, 18}, {8, 8, 14}, {9, 9, 14}};
    aba.congelarPrimeiraLinha = true;
    aba.linhas << linhaDeCabecalho(colunas);
    for (const Memorial& m : memoriais) {
        if (!avanco.montou())
            return aba;
        for (size_t k = 0; k < m.vertices.size(); ++k) {
            const Vertice& v = m.vertices[k];
            if (!v.geografica)
                continue;
            const Vertice& proximo = m.vertices[(k + 1) % m.vertices.size()];
            aba.linhas << QList<XlsxSimples::Celula>{
                celulaTexto(m.quadra.isEmpty() && !m.nome.isEmpty() ? m.titulo : m.quadra, kEstiloNormal),
                celulaTexto(m.lote, kEstiloNormal),
                celulaTexto(v.nome + QChar(0x2013) + proximo.nome, kEstiloNormal),
                celulaNumero(v.e),
                celulaNumero(v.n),
                celulaTexto(formatarGrausMinutosSegundos(v.geografica->latitude), kEstiloNormal),
                celulaTexto(formatarGrausMinutosSegundos(v.geografica->longitude), kEstiloNormal),
                celulaTexto(formatarAzimute(v.azimute), kEstiloNormal),
                celulaNumero(v.distancia)};
        }
    }
    return aba;
}

static bool temGeograficas(const std::vector<Memorial>& memoriais)
{
    for (const Memorial& m : memoriais)
        if (temGeograficas(m.vertices))
            return true;
    return false;
}

static bool temCurva(const std::vector<Memorial>& memoriais)
{
    for (const Memorial& m : memoriais)
        for (const Vertice& v : m.vertices)
            if (v.curva.raio > 0)
                return true;
    return false;
}

// Aba "Conferência": uma divergência por linha (ou "Nenhuma divergência"),
// depois de uma linha em branco o fechamento de cada lote.
static XlsxSimples::AbaDeCelulas abaDaConferencia(const std::vector<Memorial>& memoriais,
                                                  const Conferencia& conferencia, AvancoDaPlanilha& avanco)
{
    XlsxSimples::AbaDeCelulas aba;
    aba.nome = QStringLiteral("Conferência");
    aba.larguras = {{1, 1, 24}, {2, 2, 16}, {3, 3, 24}, {4, 4, 100}};
    aba.congelarPrimeiraLinha = true;
    static const char* const divergencias[] = {"Lote", "Lado", "Verificação", "Divergência"};
    static const char* const fechamentos[] = {"Lote", "Perímetro (m)", "Erro de fechamento (m)", "Precisão"};
    aba.linhas << linhaDeCabecalho(divergencias);
    for (const Divergencia& d : conferencia.divergencias)
        aba.linhas << QList<XlsxSimples::Celula>{celulaTexto(d.lote, kEstiloNormal), celulaTexto(d.lado, kEstiloNormal),
                                                 celulaTexto(nomeDaVerificacao(d.verificacao), kEstiloNormal),
                                                 celulaTexto(d.texto, kEstiloNormal)};
    if (conferencia.divergencias.empty())
        aba.linhas << QList<XlsxSimples::Celula>{{}, {}, {}, celulaTexto(QStringLiteral("Nenhuma divergência"),
                                                                          kEstiloNormal)};
    aba.linhas << QList<XlsxSimples::Celula>{};
    aba.linhas << linhaDeCabecalho(fechamentos);
    for (size_t i = 0; i < memoriais.size() && i < conferencia.fechamentos.size(); ++i) {
        if (!avanco.montou())
            return aba;
        const Fechamento& f = conferencia.fechamentos[i];
        aba.linhas << QList<XlsxSimples::Celula>{celulaTexto(memoriais[i].titulo, kEstiloNormal),
                                                 celulaNumero(f.perimetro), celulaNumero(f.erro, kEstiloMilimetro),
                                                 celulaTexto(f.precisao(), kEstiloNormal)};
    }
    return aba;
}

static bool gravarPlanilha(const QString& caminho, const std::vector<Memorial>& memoriais,
                           const Conferencia* conferencia, QString* erro, const Loteamento::AoAvancar& aoAvancar)
{
    static const XlsxSimples::FormatoPasta semConferencia = formatoDaPasta(false);
    static const XlsxSimples::FormatoPasta comConferencia = formatoDaPasta(true);
    const bool curvas = temCurva(memoriais);
    const bool geograficas = temGeograficas(memoriais);
    const qint64 abasQueMontam = 1 + (conferencia ? 1 : 0) + (curvas ? 1 : 0) + (geograficas ? 1 : 0);
    AvancoDaPlanilha avanco{aoAvancar, abasQueMontam * qint64(memoriais.size())};
    auto parou = [&] {
        if (erro)
            *erro = QString::fromUtf8(kCanceladoNaoGravou);
        return false;
    };
    QList<XlsxSimples::AbaDeCelulas> abas = {abaDosLotes(memoriais, avanco)};
    if (conferencia && !avanco.parou)
        abas << abaDaConferencia(memoriais, *conferencia, avanco);
    if (curvas && !avanco.parou)
        abas << abaDasCurvas(memoriais, avanco);
    if (geograficas && !avanco.parou)
        abas << abaDosVertices(memoriais, avanco);
    if (avanco.parou)
        return parou();
    const bool gravou =
        XlsxSimples::escreverCelulas(caminho, abas, conferencia ? comConferencia : semConferencia, erro,
                                     [&avanco](qint64 linhas, qint64 total) { return avanco.gravou(linhas, total); });
    return avanco.parou ? parou() : gravou;
}

bool escreverXlsx(const QString& caminho, const std::vector<Memorial>& memoriais, QString* erro,
                  const Loteamento::AoAvancar& aoAvancar)
{
    return gravarPlanilha(caminho, memoriais, nullptr, erro, aoAvancar);
}

bool escreverXlsx(const QString& caminho, const std::vector<Memorial>& memoriais, const Conferencia& conferencia,
                  QString* erro, const Loteamento::AoAvancar& aoAvancar)
{
    return gravarPlanilha(caminho, memoriais, &conferencia, erro, aoAvancar);
}

} // namespace LoteMemorial
