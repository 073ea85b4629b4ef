// Fragmentos WordprocessingML montados como texto e o pacote DOCX de cinco
// partes que os embrulha. O corpo não é validado: quem chama junta fragmentos.
#include "docxsimples.h"

#include "textoxml_p.h"
#include "zip_p.h"

namespace DocxSimples {

// Largura de coluna da grade quando o chamador não dá nenhuma.
static constexpr int larguraPadraoGrade = 1500;

static QString declaracao()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
}

// <w:r><w:rPr><w:b/><w:sz w:val="22"/></w:rPr><w:t xml:space="preserve">...</w:t></w:r>
static QString trecho(const QString& texto, bool negrito, int tamanho)
{
    return QStringLiteral("<w:r><w:rPr>%1<w:sz w:val=\"%2\"/></w:rPr><w:t xml:space=\"preserve\">%3</w:t></w:r>")
        .arg(negrito ? QStringLiteral("<w:b/>") : QString(), QString::number(tamanho),
             TextoXml::escapado(texto));
}

// Uma linha do texto por trecho, separadas por quebras manuais.
static QString trechos(const QString& texto, bool negrito, int tamanho)
{
    QString xml;
    const QStringList pedacos = texto.split(u'\n');
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        if (i > 0)
            xml += QStringLiteral("<w:r><w:br/></w:r>");
        xml += trecho(pedacos.at(i), negrito, tamanho);
    }
    return xml;
}

QString par(const QString& texto, const QString& alinhamento, bool negrito, int tamanho, int espacoDepois)
{
    return QStringLiteral("<w:p><w:pPr><w:spacing w:after=\"%1\"/><w:jc w:val=\"%2\"/></w:pPr>%3</w:p>")
        .arg(QString::number(espacoDepois), alinhamento, trechos(texto, negrito, tamanho));
}

QString quebraPagina()
{
    return QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
}

// <w:tbl><w:tblPr>...</w:tblPr><w:tblGrid>: 100 % da largura, bordas de 0,5 pt.
static QString inicioTabela()
{
    return QStringLiteral(
        "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/><w:tblBorders>"
        "<w:top w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
        "<w:left w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
        "<w:bottom w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
        "<w:right w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
        "<w:insideH w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
        "<w:insideV w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
        "</w:tblBorders><w:tblCellMar><w:left w:w=\"70\" w:type=\"dxa\"/><w:right w:w=\"70\" w:type=\"dxa\"/>"
        "</w:tblCellMar></w:tblPr><w:tblGrid>");
}

// <w:tcW>: a largura dada para a coluna, ou automática.
static QString larguraCelula(const QList<int>& larguras, qsizetype coluna)
{
    if (coluna < larguras.size())
        return QStringLiteral("<w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(larguras.at(coluna));
    return QStringLiteral("<w:tcW w:w=\"0\" w:type=\"auto\"/>");
}

// <w:tc>: célula sem espaço depois do parágrafo.
static QString celula(const QString& largura, const QString& sombra, const QString& conteudo)
{
    return QStringLiteral("<w:tc><w:tcPr>%1%2</w:tcPr><w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr>%3</w:p></w:tc>")
        .arg(largura, sombra, conteudo);
}

QString tabela(const QStringList& cabecalho, const QList<QStringList>& linhas, const QList<int>& larguras,
               int tamanho)
{
    const qsizetype colunas = qMax(cabecalho.size(), linhas.isEmpty() ? 0 : linhas.first().size());
    QString xml = inicioTabela();
    for (qsizetype i = 0; i < colunas; ++i)
        xml += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(i < larguras.size() ? larguras.at(i) : larguraPadraoGrade);
    xml += QStringLiteral("</w:tblGrid>");
    if (!cabecalho.isEmpty()) {
        // O cabeçalho se repete no alto de cada página.
        xml += QStringLiteral("<w:tr><w:trPr><w:tblHeader/></w:trPr>");
        const QString sombra = QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"E7ECEF\"/>");
        for (qsizetype j = 0; j < cabecalho.size(); ++j)
            xml += celula(larguraCelula(larguras, j), sombra, trechos(cabecalho.at(j), true, tamanho));
        xml += QStringLiteral("</w:tr>");
    }
    for (const QStringList& linha : linhas) {
        // Uma linha nunca se parte entre páginas.
        xml += QStringLiteral("<w:tr><w:trPr><w:cantSplit/></w:trPr>");
        for (qsizetype i = 0; i < colunas; ++i)
            xml += celula(larguraCelula(larguras, i), QString(), trechos(linha.value(i), false, tamanho));
        xml += QStringLiteral("</w:tr>");
    }
    xml += QStringLiteral("</w:tbl>");
    // Parágrafo de 6 pt: duas tabelas seguidas não se colam.
    return xml + par(QString(), QStringLiteral("left"), false, 12, 80);
}

// <w:sectPr>: A4, retrato ou paisagem.
static QString secao(bool paisagem)
{
    if (paisagem)
        return QStringLiteral(
            "<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"
            "<w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"709\" "
            "w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>");
    return QStringLiteral(
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
        "<w:pgMar w:top=\"1418\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1418\" w:header=\"709\" "
        "w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>");
}

// [Content_Types].xml
static QString tiposConteudo()
{
    return declaracao()
        + QStringLiteral(
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/word/document.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
            "<Override PartName=\"/word/styles.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>");
}

// <Relationships> com uma única relação rId1.
static QString relacoes(const char* tipo, const char* alvo)
{
    return declaracao()
        + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/%1\" Target=\"%2\"/></Relationships>")
              .arg(QLatin1String(tipo), QLatin1String(alvo));
}

// Início de word/document.xml, até <w:body>.
static QString inicioDocumento()
{
    return declaracao()
        + QStringLiteral("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>");
}

// Fim de word/document.xml: a seção e o fechamento.
static QString fimDocumento(bool paisagem)
{
    return secao(paisagem) + QStringLiteral("</w:body></w:document>");
}

// word/styles.xml: Arial 11 pt, pt-BR, 8 pt depois, entrelinha 1,15.
static QString estilos()
{
    return declaracao()
        + QStringLiteral(
            "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
            "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>"
            "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"pt-BR\"/></w:rPr></w:rPrDefault>"
            "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"276\" w:lineRule=\"auto\"/></w:pPr>"
            "</w:pPrDefault></w:docDefaults>"
            "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
            "</w:styles>");
}

bool escrever(const QString& caminho, const QString& corpo, bool paisagem, QString* erro)
{
    OdsWriter::GravadorZip zip(caminho);
    if (!zip.abrir(erro))
        return false;
    zip.membro(QStringLiteral("[Content_Types].xml"), tiposConteudo().toUtf8());
    zip.membro(QStringLiteral("_rels/.rels"), relacoes("officeDocument", "word/document.xml").toUtf8());
    // O corpo vai convertido em pedaços direto para o arquivo; perde só os
    // caracteres que nenhum XML bem formado tem.
    zip.abrirMembro(QStringLiteral("word/document.xml"));
    const auto escreverNoZip = [&zip](const char* dados, qint64 tamanho) { zip.escrever(dados, tamanho); };
    const QByteArray inicio = inicioDocumento().toUtf8();
    zip.escrever(inicio.constData(), inicio.size());
    TextoXml::utf8SemProibidos(corpo, escreverNoZip);
    const QByteArray fim = fimDocumento(paisagem).toUtf8();
    zip.escrever(fim.constData(), fim.size());
    zip.fecharMembro();
    zip.membro(QStringLiteral("word/_rels/document.xml.rels"), relacoes("styles", "styles.xml").toUtf8());
    zip.membro(QStringLiteral("word/styles.xml"), estilos().toUtf8());
    return zip.concluir(erro);
}

} // namespace DocxSimples
