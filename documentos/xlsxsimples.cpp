// Pasta de trabalho SpreadsheetML mínima, montada como texto: textos em linha
// (sem tabela de textos compartilhados), cinco estilos fixos e nada mais.
#include "xlsxsimples.h"

#include "textoxml.h"
#include "zip_p.h"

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
static void anexarLetrasColuna(QString& xml, int coluna)
{
    char16_t letras[8];
    char16_t* fim = letras + 8;
    char16_t* p = fim;
    while (coluna > 0 && p > letras) {
        *--p = char16_t(u'A' + (coluna - 1) % 26);
        coluna = (coluna - 1) / 26;
    }
    xml.append(QStringView(p, fim - p));
}

// <c r="A2"
static void anexarReferencia(QString& xml, int coluna, int linha)
{
    xml.append(u"<c r=\"");
    anexarLetrasColuna(xml, coluna);
    xml.append(QString::number(linha));
    xml.append(u"\"");
}

// <c r="A2" s="2"><v>2.500000</v></c>
static void anexarCelulaNumero(QString& xml, int coluna, int linha, int estilo, double valor)
{
    anexarReferencia(xml, coluna, linha);
    xml.append(u" s=\"");
    xml.append(QString::number(estilo));
    xml.append(u"\"><v>");
    xml.append(QString::number(valor, 'f', 6));
    xml.append(u"</v></c>");
}

// <c r="A1" t="inlineStr" s="1"><is><t xml:space="preserve">...</t></is></c>
static void anexarCelulaTexto(QString& xml, int coluna, int linha, int estilo, const QString& texto)
{
    anexarReferencia(xml, coluna, linha);
    xml.append(u" t=\"inlineStr\" s=\"");
    xml.append(QString::number(estilo));
    xml.append(u"\"><is><t xml:space=\"preserve\">");
    TextoXml::anexarEscapado(xml, texto);
    xml.append(u"</t></is></c>");
}

// Célula de dados conforme o tipo do valor; nada quando não há célula.
static void anexarCelulaValor(QString& xml, int coluna, int linha, const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return;
    switch (valor.typeId()) {
    case QMetaType::QDate: {
        const QDate data = valor.toDate();
        if (data.isValid())
            anexarCelulaNumero(xml, coluna, linha, EstiloData, double(QDate(1899, 12, 30).daysTo(data)));
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Infinito ou NaN sairia como texto num <v> e corromperia a pasta.
        const double v = valor.toDouble();
        if (std::isfinite(v))
            anexarCelulaNumero(xml, coluna, linha, EstiloDecimal, v);
        return;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        anexarCelulaNumero(xml, coluna, linha, EstiloInteiro, valor.toDouble());
        return;
    default: {
        const QString texto = valor.toString();
        if (!texto.isEmpty())
            anexarCelulaTexto(xml, coluna, linha, EstiloTexto, texto);
        return;
    }
    }
}

// Trechos da aba de até uns 64 mil caracteres: o texto não cresce com a planilha.
static constexpr qsizetype trechoDaAba = 64 * 1024;

// <worksheet>: colunas A a AD com 18 caracteres e as linhas, direto para o pacote.
static void gravarPlanilha(OdsWriter::GravadorZip& zip, const Aba& aba)
{
    QString xml = QLatin1String(declaracao()) + QStringLiteral("<worksheet xmlns=\"") + QLatin1String(nsPrincipal())
        + QStringLiteral("\"><cols><col min=\"1\" max=\"30\" width=\"18\" customWidth=\"1\"/></cols><sheetData>");
    xml.reserve(trechoDaAba + 16 * 1024);
    xml.append(u"<row r=\"1\">");
    for (int i = 0; i < aba.cabecalho.size(); ++i)
        anexarCelulaTexto(xml, i + 1, 1, EstiloCabecalho, aba.cabecalho.at(i));
    xml.append(u"</row>");
    for (int k = 0; k < aba.linhas.size(); ++k) {
        const int r = k + 2;
        xml.append(u"<row r=\"");
        xml.append(QString::number(r));
        xml.append(u"\">");
        const QVariantList& linha = aba.linhas.at(k);
        for (int j = 0; j < linha.size(); ++j)
            anexarCelulaValor(xml, j + 1, r, linha.at(j));
        xml.append(u"</row>");
        if (xml.size() >= trechoDaAba) {
            zip.escreverTexto(xml);
            xml.resize(0);
        }
    }
    xml.append(u"</sheetData></worksheet>");
    zip.escreverTexto(xml);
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
    OdsWriter::GravadorZip zip(caminho);
    if (!zip.abrir(erro))
        return false;
    zip.membro(QStringLiteral("[Content_Types].xml"), tiposConteudo(int(abas.size())));
    zip.membro(QStringLiteral("_rels/.rels"), relacoesPacote());
    zip.membro(QStringLiteral("xl/workbook.xml"), pastaTrabalho(abas));
    zip.membro(QStringLiteral("xl/_rels/workbook.xml.rels"), relacoesPasta(int(abas.size())));
    zip.membro(QStringLiteral("xl/styles.xml"), estilos());
    for (int n = 1; n <= abas.size(); ++n) {
        zip.abrirMembro(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n));
        gravarPlanilha(zip, abas.at(n - 1));
        zip.fecharMembro();
    }
    return zip.concluir(erro);
}

} // namespace XlsxSimples
