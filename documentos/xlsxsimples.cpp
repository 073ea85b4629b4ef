// Pasta de trabalho SpreadsheetML mínima, montada como texto: textos em linha
// (sem tabela de textos compartilhados), cinco estilos fixos e nada mais.
#include "xlsxsimples.h"

#include "odswriter.h"
#include "textoxml_p.h"

#include <QDate>

#include <cmath>

namespace XlsxSimples {

// Índices dos estilos de célula (cellXfs) de styles.xml.
enum Estilo { EstiloTexto = 0, EstiloCabecalho = 1, EstiloDecimal = 2, EstiloData = 3, EstiloInteiro = 4 };

static const char* declaracao()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
}

static const char* nsPrincipal()
{
    return "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
}

static const char* nsRelacoes()
{
    return "http://schemas.openxmlformats.org/package/2006/relationships";
}

static QString tipoRelacao(const char* tipo)
{
    return QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/")
        + QLatin1String(tipo);
}

// Letras da coluna (1 = A, 27 = AA, 703 = AAA): base 26 bijetiva.
static QString letrasColuna(int coluna)
{
    QString letras;
    while (coluna > 0) {
        const int resto = (coluna - 1) % 26;
        letras.prepend(QChar(u'A' + resto));
        coluna = (coluna - 1) / 26;
    }
    return letras;
}

// <c r="A2" s="2"><v>2.500000</v></c>
static QString celulaNumero(int coluna, int linha, int estilo, double valor)
{
    return QStringLiteral("<c r=\"%1%2\" s=\"%3\"><v>%4</v></c>")
        .arg(letrasColuna(coluna), QString::number(linha), QString::number(estilo),
             QString::number(valor, 'f', 6));
}

// <c r="A1" t="inlineStr" s="1"><is><t xml:space="preserve">...</t></is></c>
static QString celulaTexto(int coluna, int linha, int estilo, const QString& texto)
{
    return QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\" s=\"%3\"><is><t xml:space=\"preserve\">%4</t></is></c>")
        .arg(letrasColuna(coluna), QString::number(linha), QString::number(estilo),
             TextoXml::escapado(texto));
}

// Célula de dados conforme o tipo do valor; vazio quando não há célula.
static QString celulaValor(int coluna, int linha, const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate: {
        const QDate data = valor.toDate();
        if (!data.isValid())
            return {};
        return celulaNumero(coluna, linha, EstiloData, double(QDate(1899, 12, 30).daysTo(data)));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Infinito ou NaN sairia como texto num <v> e corromperia a pasta.
        const double v = valor.toDouble();
        return std::isfinite(v) ? celulaNumero(coluna, linha, EstiloDecimal, v) : QString();
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return celulaNumero(coluna, linha, EstiloInteiro, valor.toDouble());
    default: {
        const QString texto = valor.toString();
        return texto.isEmpty() ? QString() : celulaTexto(coluna, linha, EstiloTexto, texto);
    }
    }
}

static QString linhasDaAba(const Aba& aba)
{
    QString xml = QStringLiteral("<row r=\"1\">");
    for (int i = 0; i < aba.cabecalho.size(); ++i)
        xml += celulaTexto(i + 1, 1, EstiloCabecalho, aba.cabecalho.at(i));
    xml += QStringLiteral("</row>");
    for (int k = 0; k < aba.linhas.size(); ++k) {
        const int r = k + 2;
        xml += QStringLiteral("<row r=\"%1\">").arg(r);
        const QVariantList& linha = aba.linhas.at(k);
        for (int j = 0; j < linha.size(); ++j)
            xml += celulaValor(j + 1, r, linha.at(j));
        xml += QStringLiteral("</row>");
    }
    return xml;
}

// <worksheet>: colunas A a AD com 18 caracteres e as linhas.
static QByteArray planilha(const Aba& aba)
{
    return (QLatin1String(declaracao()) + QStringLiteral("<worksheet xmlns=\"") + QLatin1String(nsPrincipal())
            + QStringLiteral("\"><cols><col min=\"1\" max=\"30\" width=\"18\" customWidth=\"1\"/></cols><sheetData>")
            + linhasDaAba(aba) + QStringLiteral("</sheetData></worksheet>"))
        .toUtf8();
}

// O Excel não aceita \ / ? * [ ] : no nome da aba nem mais de 31 caracteres.
static QString nomeLimpo(const QString& nome)
{
    QString limpo = nome;
    for (QChar& c : limpo)
        if (QStringView(u"\\/?*[]:").contains(c))
            c = u' ';
    return limpo.left(31);
}

// [Content_Types].xml
static QByteArray tiposConteudo(int abas)
{
    QString xml = QLatin1String(declaracao())
        + QStringLiteral("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>");
    for (int n = 1; n <= abas; ++n)
        xml += QStringLiteral("<Override PartName=\"/xl/worksheets/sheet%1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>")
                   .arg(n);
    xml += QStringLiteral("<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>");
    return xml.toUtf8();
}

// _rels/.rels
static QByteArray relacoesPacote()
{
    return (QLatin1String(declaracao()) + QStringLiteral("<Relationships xmlns=\"") + QLatin1String(nsRelacoes())
            + QStringLiteral("\"><Relationship Id=\"rId1\" Type=\"") + tipoRelacao("officeDocument")
            + QStringLiteral("\" Target=\"xl/workbook.xml\"/></Relationships>"))
        .toUtf8();
}

// xl/workbook.xml
static QByteArray pastaTrabalho(const QList<Aba>& abas)
{
    QString xml = QLatin1String(declaracao()) + QStringLiteral("<workbook xmlns=\"") + QLatin1String(nsPrincipal())
        + QStringLiteral("\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>");
    for (int n = 1; n <= abas.size(); ++n)
        xml += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%3\"/>")
                   .arg(TextoXml::escapado(nomeLimpo(abas.at(n - 1).nome)), QString::number(n),
                        QString::number(n + 1));
    xml += QStringLiteral("</sheets></workbook>");
    return xml.toUtf8();
}

// xl/_rels/workbook.xml.rels: rId1 é sempre o dos estilos.
static QByteArray relacoesPasta(int abas)
{
    QString xml = QLatin1String(declaracao()) + QStringLiteral("<Relationships xmlns=\"") + QLatin1String(nsRelacoes())
        + QStringLiteral("\">");
    for (int n = 1; n <= abas; ++n)
        xml += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2\" Target=\"worksheets/sheet%3.xml\"/>")
                   .arg(QString::number(n + 1), tipoRelacao("worksheet"), QString::number(n));
    xml += QStringLiteral("<Relationship Id=\"rId1\" Type=\"%1\" Target=\"styles.xml\"/></Relationships>")
               .arg(tipoRelacao("styles"));
    return xml.toUtf8();
}

// xl/styles.xml: os cinco estilos de célula na ordem do enum Estilo.
static QByteArray estilos()
{
    return (QLatin1String(declaracao()) + QStringLiteral("<styleSheet xmlns=\"") + QLatin1String(nsPrincipal())
            + QStringLiteral(
                "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.0000\"/></numFmts>"
                "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
                "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
                "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                "<cellXfs count=\"5\">"
                "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
                "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                "<xf numFmtId=\"1\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                "</cellXfs></styleSheet>"))
        .toUtf8();
}

bool escrever(const QString& caminho, const QList<Aba>& abas, QString* erro)
{
    QList<QPair<QString, QByteArray>> partes = {
        {QStringLiteral("[Content_Types].xml"), tiposConteudo(int(abas.size()))},
        {QStringLiteral("_rels/.rels"), relacoesPacote()},
        {QStringLiteral("xl/workbook.xml"), pastaTrabalho(abas)},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), relacoesPasta(int(abas.size()))},
        {QStringLiteral("xl/styles.xml"), estilos()},
    };
    for (int n = 1; n <= abas.size(); ++n)
        partes.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(n), planilha(abas.at(n - 1))});
    return OdsWriter::writeZip(caminho, partes, erro);
}

} // namespace XlsxSimples
