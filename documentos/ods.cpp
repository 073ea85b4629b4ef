// Planilha OpenDocument (ODF 1.2) só com células de texto. Os membros já saem
// na ordem final, com "mimetype" primeiro e armazenado, como o ODF exige.
#include "odswriter.h"
#include "textoxml.h"
#include "zip_p.h"

namespace OdsWriter {

static QString declaracao()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

static QString nsOffice()
{
    return QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
}

// Strips forbidden characters first and then escapes, so the inserted entities are never scanned
// for removal; for example a<b"c becomes a&lt;b&quot;c.
static QString xmlEscape(const QString& texto)
{
    QString s = TextoXml::semProibidos(texto);
    // The `&` must be replaced first, otherwise the `&` of every later entity would become
    // &amp;lt; and similar.
    s.replace(u'&', QLatin1String("&amp;"));
    s.replace(u'<', QLatin1String("&lt;"));
    s.replace(u'>', QLatin1String("&gt;"));
    s.replace(u'"', QLatin1String("&quot;"));
    s.replace(u'\'', QLatin1String("&apos;"));
    return s;
}

// META-INF/manifest.xml
static QString manifesto()
{
    // The root entry "/" carries the same media type that the mimetype member stores.
    QString xml = declaracao()
        + QStringLiteral("<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                         "manifest:version=\"1.2\">\n"
                         "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
                         "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n");
    // Lists the three XML parts; the mimetype member itself is not listed.
    for (const char* parte : {"content.xml", "meta.xml", "styles.xml"})
        xml += QStringLiteral("<manifest:file-entry manifest:full-path=\"%1\" manifest:media-type=\"text/xml\"/>\n")
                   .arg(QLatin1String(parte));
    return xml + QStringLiteral("</manifest:manifest>\n");
}

// <table:table-row><table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell>...
static QString linha(const QStringList& celulas)
{
    QString xml = QStringLiteral("<table:table-row>");
    for (const QString& texto : celulas) {
        // An empty text still emits a bare cell, so later cells keep their columns; for example
        // {"a", "", "c"} puts "c" in the third column.
        if (texto.isEmpty())
            xml += QStringLiteral("<table:table-cell/>");
        else
            xml += QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>") + xmlEscape(texto)
                + QStringLiteral("</text:p></table:table-cell>");
    }
    return xml + QStringLiteral("</table:table-row>\n");
}

// content.xml
static QString conteudo(const QList<Sheet>& sheets)
{
    QString xml = declaracao()
        + QStringLiteral("<office:document-content xmlns:office=\"%1\" "
                         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">\n")
              .arg(nsOffice())
        + QStringLiteral("<office:body><office:spreadsheet>\n");
    for (const Sheet& sheet : sheets) {
        // The name goes inside a double-quoted attribute, which is why quotes are escaped too.
        xml += QStringLiteral("<table:table table:name=\"%1\">\n").arg(xmlEscape(sheet.name));
        for (const QStringList& celulas : sheet.rows)
            xml += linha(celulas);
        xml += QStringLiteral("</table:table>\n");
    }
    return xml + QStringLiteral("</office:spreadsheet></office:body></office:document-content>\n");
}

// meta.xml e styles.xml: a raiz com um filho vazio.
static QString documentoVazio(const char* raiz, const char* filho)
{
    // For example ("document-meta", "meta") gives <office:document-meta
    // ...><office:meta/></office:document-meta>.
    return declaracao()
        + QStringLiteral("<office:%1 xmlns:office=\"%2\" office:version=\"1.2\"><office:%3/></office:%1>\n")
              .arg(QLatin1String(raiz), nsOffice(), QLatin1String(filho));
}

bool writeSpreadsheet(const QString& path, const QList<Sheet>& sheets, QString* error)
{
    // List order is archive order. The mimetype bytes carry no XML declaration or newline, and
    // writeEntries stores every member uncompressed.
    QList<ZipEntry> membros = {
        {QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet")},
        {QStringLiteral("META-INF/manifest.xml"), manifesto().toUtf8()},
        {QStringLiteral("content.xml"), conteudo(sheets).toUtf8()},
        {QStringLiteral("meta.xml"), documentoVazio("document-meta", "meta").toUtf8()},
        {QStringLiteral("styles.xml"), documentoVazio("document-styles", "styles").toUtf8()},
    };
    // writeEntries checks the ZIP limits before opening the file and fills each entry's offset and
    // CRC; it returns false with `error` set on failure.
    return writeEntries(path, membros, error);
}

} // namespace OdsWriter
