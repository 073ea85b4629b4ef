// Os memoriais em Word (um por grupo de páginas, pronto para assinar) e em
// Excel (um lote por linha). As partes OOXML são montadas aqui como texto,
// no formato exato que Word, Excel e LibreOffice abrem, e o pacote ZIP fica
// com o gravador de documentos.
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"

#include "documentos/odswriter.h"
#include "documentos/textoxml.h"

#include <QStringList>

#include <array>

namespace LoteMemorial {

// Cabeçalho de toda parte XML: declaração e CRLF, sem espaço entre elementos.
static const char* const kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

static const char* const kNsTipos = "http://schemas.openxmlformats.org/package/2006/content-types";
static const char* const kNsRelacoesPacote = "http://schemas.openxmlformats.org/package/2006/relationships";
static const char* const kNsWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
static const char* const kNsPlanilha = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
static const char* const kNsRelacoes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
static const char* const kRelDocumento =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
static const char* const kRelEstilos = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
static const char* const kRelPlanilha =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";

// Negrito do run: <w:b/> ou nada.
static QLatin1String marcaNegrito(bool negrito)
{
    return negrito ? QLatin1String("<w:b/>") : QLatin1String("");
}

using Partes = QList<QPair<QString, QByteArray>>;

// Escape HTML; os caracteres que o XML 1.0 proíbe saem antes, senão Word e
// Excel recusam o arquivo inteiro por causa de um nome.
static QString xml(const QString& texto)
{
    return TextoXml::escapado(texto);
}

static QByteArray parte(const QString& corpo)
{
    return (QLatin1String(kDeclaracao) + corpo).toUtf8();
}

static QString relacao(const QString& id, const char* tipo, const QString& alvo)
{
    return QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"/>").arg(id, QLatin1String(tipo), alvo);
}

static QString relacoes(const QString& itens)
{
    return QStringLiteral("<Relationships xmlns=\"%1\">").arg(QLatin1String(kNsRelacoesPacote)) + itens
           + QStringLiteral("</Relationships>");
}

// [Content_Types].xml: os dois Default comuns e os Override do pacote.
static QString tiposDeConteudo(const QList<QPair<QString, QString>>& sobrepostos)
{
    QString r = QStringLiteral("<Types xmlns=\"%1\">").arg(QLatin1String(kNsTipos))
                + QStringLiteral("<Default Extension=\"rels\" "
                                 "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>");
    for (const auto& s : sobrepostos)
        r += QStringLiteral("<Override PartName=\"%1\" ContentType=\"%2\"/>").arg(s.first, s.second);
    return r + QStringLiteral("</Types>");
}

// Word ---------------------------------------------------------------------------

// <w:p> com alinhamento, negrito, tamanho (meios pontos) e espaço depois (twips).
static QString paragrafo(const QString& texto, const QString& alinhamento, bool negrito, int tamanho,
                         int espacoDepois)
{
    return QStringLiteral("<w:p><w:pPr><w:spacing w:after=\"%4\"/><w:jc w:val=\"%1\"/></w:pPr><w:r><w:rPr>%2"
                          "<w:sz w:val=\"%3\"/></w:rPr><w:t xml:space=\"preserve\">%5</w:t></w:r></w:p>")
        .arg(alinhamento, marcaNegrito(negrito), QString::number(tamanho),
             QString::number(espacoDepois), xml(texto));
}

// <w:tc> de 9 pt sem espaço depois.
static QString celula(const QString& texto, bool negrito, int largura, const QString& alinhamento)
{
    return QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/></w:tcPr><w:p><w:pPr><w:spacing "
                          "w:after=\"0\"/><w:jc w:val=\"%2\"/></w:pPr><w:r><w:rPr>%3<w:sz w:val=\"18\"/></w:rPr>"
                          "<w:t xml:space=\"preserve\">%4</w:t></w:r></w:p></w:tc>")
        .arg(QString::number(largura), alinhamento, marcaNegrito(negrito),
             xml(texto));
}

static QString quebraDePagina()
{
    return QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
}

static const std::array<int, 5> kLargurasTabela = {1100, 2200, 2400, 1900, 1700};

// <w:tbl> com bordas simples, centralizada: cabeçalho e uma linha por segmento.
static QString tabelaDeVertices(const std::vector<Vertice>& vertices)
{
    static const char* const cabecalho[] = {"Vértice", "E (m)", "N (m)", "Azimute", "Distância (m)"};
    const QString centro = QStringLiteral("center");
    QString t = QStringLiteral(
        "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:jc w:val=\"center\"/><w:tblBorders>"
        "<w:top w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/><w:left w:val=\"single\" w:sz=\"4\" "
        "w:color=\"000000\"/><w:bottom w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/><w:right w:val=\"single\" "
        "w:sz=\"4\" w:color=\"000000\"/><w:insideH w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/><w:insideV "
        "w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/></w:tblBorders></w:tblPr><w:tblGrid>");
    for (int largura : kLargurasTabela)
        t += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(largura);
    t += QStringLiteral("</w:tblGrid><w:tr>");
    for (size_t k = 0; k < kLargurasTabela.size(); ++k)
        t += celula(QString::fromUtf8(cabecalho[k]), true, kLargurasTabela[k], centro);
    t += QStringLiteral("</w:tr>");

    for (size_t k = 0; k < vertices.size(); ++k) {
        const Vertice& v = vertices[k];
        const Vertice& proximo = vertices[(k + 1) % vertices.size()];
        const QString valores[] = {v.nome + QChar(0x2013) + proximo.nome, numeroBr(v.e, 3), numeroBr(v.n, 3),
                                   formatarAzimute(v.azimute), m2(v.distancia)};
        t += QStringLiteral("<w:tr>");
        for (size_t c = 0; c < kLargurasTabela.size(); ++c)
            t += celula(valores[c], false, kLargurasTabela[c], centro);
        t += QStringLiteral("</w:tr>");
    }
    return t + QStringLiteral("</w:tbl>");
}

static QString linhaDeInformacao(const Cabecalho& cabecalho)
{
    QStringList partes;
    for (const QString& s : {cabecalho.loteamento.trimmed(), cabecalho.municipio.trimmed()})
        if (!s.isEmpty())
            partes << s;
    return partes.join(QStringLiteral(" — "));
}

static QString assinatura(const Cabecalho& cabecalho)
{
    const QString centro = QStringLiteral("center");
    QString r;
    const QString localData = cabecalho.localData.trimmed();
    if (!localData.isEmpty())
        r += paragrafo(localData, QStringLiteral("right"), false, 22, 600);
    r += paragrafo(QString(41, QLatin1Char('_')), centro, false, 22, 0);
    const QString responsavel = cabecalho.responsavel.trimmed();
    if (!responsavel.isEmpty())
        r += paragrafo(responsavel, centro, true, 22, 0);
    for (const QString& linha : cabecalho.registro.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r += paragrafo(linha.trimmed(), centro, false, 20, 0);
    return r;
}

static QString corpoDoMemorial(const Memorial& m, const Cabecalho& cabecalho)
{
    const QString centro = QStringLiteral("center");
    const QString esquerda = QStringLiteral("left");
    QString r = paragrafo(QStringLiteral("MEMORIAL DESCRITIVO"), centro, true, 28, 80);
    r += paragrafo(m.titulo, centro, true, 24, 80);
    const QString informacao = linhaDeInformacao(cabecalho);
    if (!informacao.isEmpty())
        r += paragrafo(informacao, centro, false, 22, 240);
    r += paragrafo(QStringLiteral("Área: %1 m²    Perímetro: %2 m").arg(m2(m.area), m2(m.perimetro)), esquerda, true,
                   22, 160);
    r += paragrafo(textoCorrido(m, cabecalho), QStringLiteral("both"), false, 22, 240);
    if (cabecalho.tabela && !m.vertices.empty()) {
        r += paragrafo(QStringLiteral("Coordenadas dos vértices (UTM — SIRGAS 2000), azimutes e distâncias:"), esquerda,
                       false, 20, 80);
        r += tabelaDeVertices(m.vertices);
        r += paragrafo(QString(), esquerda, false, 22, 120);
    }
    return r + assinatura(cabecalho);
}

// word/document.xml; A4 retrato, margens de 2,5 cm em cima e à esquerda, 2 cm nas outras.
static QString documentoWord(const std::vector<Memorial>& memoriais, const Cabecalho& cabecalho)
{
    QString r = QStringLiteral("<w:document xmlns:w=\"%1\" xmlns:r=\"%2\"><w:body>")
                    .arg(QLatin1String(kNsWord), QLatin1String(kNsRelacoes));
    for (size_t i = 0; i < memoriais.size(); ++i) {
        r += corpoDoMemorial(memoriais[i], cabecalho);
        if (i + 1 < memoriais.size())
            r += quebraDePagina();
    }
    r += QStringLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1418\" w:right=\"1134\" "
                        "w:bottom=\"1134\" w:left=\"1418\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/>"
                        "</w:sectPr>");
    return r + QStringLiteral("</w:body></w:document>");
}

// word/styles.xml: Arial 11, pt-BR, 8 pt depois de cada parágrafo, entrelinha 1,25.
static QString estilosWord()
{
    return QStringLiteral("<w:styles xmlns:w=\"%1\">").arg(QLatin1String(kNsWord))
           + QStringLiteral(
               "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>"
               "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"pt-BR\"/></w:rPr></w:rPrDefault>"
               "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"300\" w:lineRule=\"auto\"/></w:pPr>"
               "</w:pPrDefault></w:docDefaults><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
               "<w:name w:val=\"Normal\"/></w:style></w:styles>");
}

bool escreverDocx(const QString& caminho, const std::vector<Memorial>& memoriais, const Cabecalho& cabecalho,
                  QString* erro)
{
    const Partes partes = {
        {QStringLiteral("[Content_Types].xml"),
         parte(tiposDeConteudo(
             {{QStringLiteral("/word/document.xml"),
               QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml")},
              {QStringLiteral("/word/styles.xml"),
               QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml")}}))},
        {QStringLiteral("_rels/.rels"),
         parte(relacoes(relacao(QStringLiteral("rId1"), kRelDocumento, QStringLiteral("word/document.xml"))))},
        {QStringLiteral("word/document.xml"), parte(documentoWord(memoriais, cabecalho))},
        {QStringLiteral("word/_rels/document.xml.rels"),
         parte(relacoes(relacao(QStringLiteral("rId1"), kRelEstilos, QStringLiteral("styles.xml"))))},
        {QStringLiteral("word/styles.xml"), parte(estilosWord())},
    };
    return OdsWriter::writeZip(caminho, partes, erro);
}

// Excel --------------------------------------------------------------------------

enum Estilo { kEstiloNormal = 0, kEstiloNegrito = 1 };

// 0 → "A", 25 → "Z", 26 → "AA".
static QString letrasDaColuna(int coluna)
{
    QString r;
    for (int n = coluna + 1; n > 0; n = (n - 1) / 26)
        r.prepend(QChar(u'A' + (n - 1) % 26));
    return r;
}

// <c t="inlineStr">: texto em linha, sem tabela de textos compartilhados.
static QString celulaTexto(int linha, int coluna, const QString& texto, int estilo)
{
    return QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\" s=\"%3\"><is><t xml:space=\"preserve\">%4</t></is></c>")
        .arg(letrasDaColuna(coluna), QString::number(linha), QString::number(estilo), xml(texto));
}

// <c s="2">: valor com ponto decimal e quatro casas; o estilo 2 põe o milhar na tela.
static QString celulaNumero(int linha, int coluna, double valor)
{
    return QStringLiteral("<c r=\"%1%2\" s=\"2\"><v>%3</v></c>")
        .arg(letrasDaColuna(coluna), QString::number(linha), QString::number(valor, 'f', 4));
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

static const Lado* ladoChamado(const Memorial& m, const QString& nome)
{
    const Lado* r = nullptr;
    for (const Lado& lado : m.lados)
        if (lado.nome == nome)
            r = &lado;
    return r;
}

static QString linhaDoLote(int linha, const Memorial& m)
{
    QString r = QStringLiteral("<row r=\"%1\">").arg(linha);
    r += celulaTexto(linha, 0, m.quadra, kEstiloNormal);
    r += celulaTexto(linha, 1, m.lote, kEstiloNormal);
    r += celulaNumero(linha, 2, m.area);
    r += celulaNumero(linha, 3, m.perimetro);
    for (int i = 0; i < 4; ++i) {
        if (const Lado* lado = ladoChamado(m, QString::fromUtf8(kLados[i]))) {
            r += celulaNumero(linha, 4 + 2 * i, lado->comprimento);
            r += celulaTexto(linha, 5 + 2 * i, textoDosConfrontantes(*lado), kEstiloNormal);
        }
    }
    return r + QStringLiteral("</row>");
}

// xl/worksheets/sheet1.xml: cabeçalho congelado, larguras fixas, um lote por linha e o TOTAL.
static QString planilhaDosLotes(const std::vector<Memorial>& memoriais)
{
    static const char* const colunas[] = {"Quadra",        "Lote",         "Área (m²)",        "Perímetro (m)",
                                          "Frente (m)",    "Frente para",  "Lado direito (m)", "Confrontante",
                                          "Fundos (m)",    "Confrontante", "Lado esquerdo (m)", "Confrontante"};
    QString r = QStringLiteral("<worksheet xmlns=\"%1\">").arg(QLatin1String(kNsPlanilha))
                + QStringLiteral(
                    "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
                    "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews><cols><col min=\"1\" "
                    "max=\"2\" width=\"9\" customWidth=\"1\"/><col min=\"3\" max=\"5\" width=\"14\" customWidth=\"1\"/>"
                    "<col min=\"6\" max=\"6\" width=\"28\" customWidth=\"1\"/><col min=\"7\" max=\"7\" width=\"16\" "
                    "customWidth=\"1\"/><col min=\"8\" max=\"8\" width=\"28\" customWidth=\"1\"/><col min=\"9\" "
                    "max=\"9\" width=\"12\" customWidth=\"1\"/><col min=\"10\" max=\"10\" width=\"28\" "
                    "customWidth=\"1\"/><col min=\"11\" max=\"11\" width=\"17\" customWidth=\"1\"/><col min=\"12\" "
                    "max=\"12\" width=\"28\" customWidth=\"1\"/></cols><sheetData>");
    r += QStringLiteral("<row r=\"1\">");
    for (int c = 0; c < 12; ++c)
        r += celulaTexto(1, c, QString::fromUtf8(colunas[c]), kEstiloNegrito);
    r += QStringLiteral("</row>");

    int linha = 2;
    double total = 0;
    for (const Memorial& m : memoriais) {
        r += linhaDoLote(linha++, m);
        total += m.area;
    }
    r += QStringLiteral("<row r=\"%1\">").arg(linha) + celulaTexto(linha, 1, QStringLiteral("TOTAL"), kEstiloNegrito)
         + celulaNumero(linha, 2, total) + QStringLiteral("</row>");
    return r + QStringLiteral("</sheetData></worksheet>");
}

static QString pastaDeTrabalho()
{
    return QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets><sheet name=\"Lotes\" sheetId=\"1\" "
                          "r:id=\"rId1\"/></sheets></workbook>")
        .arg(QLatin1String(kNsPlanilha), QLatin1String(kNsRelacoes));
}

// xl/styles.xml: estilo 1 é o cabeçalho em negrito, 2 o formato numérico 4 ("#,##0.00").
static QString estilosExcel()
{
    return QStringLiteral("<styleSheet xmlns=\"%1\">").arg(QLatin1String(kNsPlanilha))
           + QStringLiteral(
               "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font><font><b/><sz val=\"11\"/>"
               "<name val=\"Calibri\"/></font></fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/>"
               "</fill><fill><patternFill patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border>"
               "<left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count=\"1\"><xf "
               "numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"3\"><xf "
               "numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/><xf numFmtId=\"0\" fontId=\"1\" "
               "fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/><xf numFmtId=\"4\" fontId=\"0\" fillId=\"0\" "
               "borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>");
}

bool escreverXlsx(const QString& caminho, const std::vector<Memorial>& memoriais, QString* erro)
{
    const Partes partes = {
        {QStringLiteral("[Content_Types].xml"),
         parte(tiposDeConteudo(
             {{QStringLiteral("/xl/workbook.xml"),
               QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml")},
              {QStringLiteral("/xl/worksheets/sheet1.xml"),
               QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml")},
              {QStringLiteral("/xl/styles.xml"),
               QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml")}}))},
        {QStringLiteral("_rels/.rels"),
         parte(relacoes(relacao(QStringLiteral("rId1"), kRelDocumento, QStringLiteral("xl/workbook.xml"))))},
        {QStringLiteral("xl/workbook.xml"), parte(pastaDeTrabalho())},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         parte(relacoes(relacao(QStringLiteral("rId1"), kRelPlanilha, QStringLiteral("worksheets/sheet1.xml"))
                        + relacao(QStringLiteral("rId2"), kRelEstilos, QStringLiteral("styles.xml"))))},
        {QStringLiteral("xl/worksheets/sheet1.xml"), parte(planilhaDosLotes(memoriais))},
        {QStringLiteral("xl/styles.xml"), parte(estilosExcel())},
    };
    return OdsWriter::writeZip(caminho, partes, erro);
}

} // namespace LoteMemorial
