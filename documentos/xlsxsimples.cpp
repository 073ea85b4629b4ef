// Pasta de trabalho SpreadsheetML mínima, montada como texto: textos em linha
// (sem tabela de textos compartilhados), números e os estilos que a pasta
// declara. As abas vão aos trechos direto para o pacote.
#include "xlsxsimples.h"

#include "textoxml.h"
#include "zip_p.h"

#include <QDate>

#include <cmath>
#include <functional>

namespace XlsxSimples {

// Índices dos estilos de célula das abas de valores (a ordem de formatoDasAbas).
enum Estilo { EstiloTexto = 0, EstiloCabecalho = 1, EstiloDecimal = 2, EstiloData = 3, EstiloInteiro = 4 };

// Os cinco estilos fixos das abas de valores e os seus números de seis casas.
static const FormatoPasta& formatoDasAbas()
{
    static const FormatoPasta formato{{{164, QStringLiteral("#,##0.0000")}},
                                      {{0, false}, {0, true}, {164, false}, {14, false}, {1, false}},
                                      6,
                                      true};
    return formato;
}

// Colunas A a AD com 18 caracteres nas abas de valores.
static const QList<LarguraColunas>& largurasDasAbas()
{
    static const QList<LarguraColunas> larguras = {{1, 30, 18}};
    return larguras;
}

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
static void anexarCelulaNumero(QString& xml, int coluna, int linha, int estilo, double valor, int casas)
{
    anexarReferencia(xml, coluna, linha);
    xml.append(u" s=\"");
    xml.append(QString::number(estilo));
    xml.append(u"\"><v>");
    xml.append(QString::number(valor, 'f', casas));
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
static void anexarCelulaValor(QString& xml, int coluna, int linha, const QVariant& valor, int casas)
{
    if (!valor.isValid() || valor.isNull())
        return;
    switch (valor.typeId()) {
    case QMetaType::QDate: {
        const QDate data = valor.toDate();
        if (data.isValid())
            anexarCelulaNumero(xml, coluna, linha, EstiloData, double(QDate(1899, 12, 30).daysTo(data)), casas);
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Infinito ou NaN sairia como texto num <v> e corromperia a pasta.
        const double v = valor.toDouble();
        if (std::isfinite(v))
            anexarCelulaNumero(xml, coluna, linha, EstiloDecimal, v, casas);
        return;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        anexarCelulaNumero(xml, coluna, linha, EstiloInteiro, valor.toDouble(), casas);
        return;
    default: {
        const QString texto = valor.toString();
        if (!texto.isEmpty())
            anexarCelulaTexto(xml, coluna, linha, EstiloTexto, texto);
        return;
    }
    }
}

// Célula de formato próprio: o número vai como veio, quem chama responde por ele.
static void anexarCelula(QString& xml, int coluna, int linha, const Celula& celula, int casas)
{
    switch (celula.tipo) {
    case Celula::Vazia:
        return;
    case Celula::Texto:
        anexarCelulaTexto(xml, coluna, linha, celula.estilo, celula.texto);
        return;
    case Celula::Numero:
        anexarCelulaNumero(xml, coluna, linha, celula.estilo, celula.numero, casas);
        return;
    }
}

// <row r="2">
static void anexarInicioLinha(QString& xml, int linha)
{
    xml.append(u"<row r=\"");
    xml.append(QString::number(linha));
    xml.append(u"\">");
}

// <sheetViews>: a linha 1 congelada, a rolagem começa em A2.
static void anexarPrimeiraLinhaCongelada(QString& xml)
{
    xml.append(u"<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
               u"activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews>");
}

// <cols><col min="1" max="30" width="18" customWidth="1"/></cols>; sem larguras, nada.
static void anexarLarguras(QString& xml, const QList<LarguraColunas>& larguras)
{
    if (larguras.isEmpty())
        return;
    xml.append(u"<cols>");
    for (const LarguraColunas& l : larguras)
        xml.append(QStringLiteral("<col min=\"%1\" max=\"%2\" width=\"%3\" customWidth=\"1\"/>")
                       .arg(QString::number(l.primeira), QString::number(l.ultima), QString::number(l.largura)));
    xml.append(u"</cols>");
}

// Início da aba, até <sheetData>.
static QString inicioAba(const QList<LarguraColunas>& larguras, bool congelarPrimeiraLinha)
{
    QString xml = QLatin1String(declaracao()) + QStringLiteral("<worksheet xmlns=\"") + QLatin1String(nsPrincipal())
        + QStringLiteral("\">");
    if (congelarPrimeiraLinha)
        anexarPrimeiraLinhaCongelada(xml);
    anexarLarguras(xml, larguras);
    xml.append(u"<sheetData>");
    return xml;
}

// Trechos da aba de até uns 64 mil caracteres: o texto não cresce com a planilha.
static constexpr qsizetype trechoDaAba = 64 * 1024;

// Manda o texto acumulado ao pacote quando passa de um trecho.
static void despejarSeCheio(OdsWriter::GravadorZip& zip, QString& xml)
{
    if (xml.size() < trechoDaAba)
        return;
    zip.escreverTexto(xml);
    xml.resize(0);
}

// </sheetData></worksheet> e o resto do texto para o pacote.
static void fecharAba(OdsWriter::GravadorZip& zip, QString& xml)
{
    xml.append(u"</sheetData></worksheet>");
    zip.escreverTexto(xml);
}

// Aba de valores: cabeçalho em negrito na linha 1 e os dados a partir da 2.
static void gravarAba(OdsWriter::GravadorZip& zip, const Aba& aba, int casas)
{
    QString xml = inicioAba(largurasDasAbas(), false);
    xml.reserve(trechoDaAba + 16 * 1024);
    anexarInicioLinha(xml, 1);
    for (int i = 0; i < aba.cabecalho.size(); ++i)
        anexarCelulaTexto(xml, i + 1, 1, EstiloCabecalho, aba.cabecalho.at(i));
    xml.append(u"</row>");
    for (int k = 0; k < aba.linhas.size(); ++k) {
        const int r = k + 2;
        anexarInicioLinha(xml, r);
        const QVariantList& linha = aba.linhas.at(k);
        for (int j = 0; j < linha.size(); ++j)
            anexarCelulaValor(xml, j + 1, r, linha.at(j), casas);
        xml.append(u"</row>");
        despejarSeCheio(zip, xml);
    }
    fecharAba(zip, xml);
}

// Aba de células: cada linha da lista a partir da linha 1. `avisar` recebe
// cada linha gravada; falso para no meio.
static bool gravarAbaDeCelulas(OdsWriter::GravadorZip& zip, const AbaDeCelulas& aba, int casas,
                               const std::function<bool()>& avisar)
{
    QString xml = inicioAba(aba.larguras, aba.congelarPrimeiraLinha);
    xml.reserve(trechoDaAba + 16 * 1024);
    for (int k = 0; k < aba.linhas.size(); ++k) {
        const int r = k + 1;
        anexarInicioLinha(xml, r);
        const QList<Celula>& linha = aba.linhas.at(k);
        for (int j = 0; j < linha.size(); ++j)
            anexarCelula(xml, j + 1, r, linha.at(j), casas);
        xml.append(u"</row>");
        despejarSeCheio(zip, xml);
        if (!avisar())
            return false;
    }
    fecharAba(zip, xml);
    return true;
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

// Número da relação da aba n (1, 2, ...) e o dos estilos, conforme a ordem das partes.
static int idRelacaoAba(int n, const FormatoPasta& formato)
{
    return formato.estilosAntesDasAbas ? n + 1 : n;
}

static int idRelacaoEstilos(int abas, const FormatoPasta& formato)
{
    return formato.estilosAntesDasAbas ? 1 : abas + 1;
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
static QByteArray pastaTrabalho(const QStringList& nomes, const FormatoPasta& formato)
{
    QString xml = QLatin1String(declaracao()) + QStringLiteral("<workbook xmlns=\"") + QLatin1String(nsPrincipal())
        + QStringLiteral("\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>");
    for (int n = 1; n <= nomes.size(); ++n)
        xml += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%3\"/>")
                   .arg(TextoXml::escapado(nomeLimpo(nomes.at(n - 1))), QString::number(n),
                        QString::number(idRelacaoAba(n, formato)));
    xml += QStringLiteral("</sheets></workbook>");
    return xml.toUtf8();
}

// xl/_rels/workbook.xml.rels: as abas e, por último, os estilos.
static QByteArray relacoesPasta(int abas, const FormatoPasta& formato)
{
    QString xml = QLatin1String(declaracao()) + QStringLiteral("<Relationships xmlns=\"") + QLatin1String(nsRelacoes())
        + QStringLiteral("\">");
    for (int n = 1; n <= abas; ++n)
        xml += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2\" Target=\"worksheets/sheet%3.xml\"/>")
                   .arg(QString::number(idRelacaoAba(n, formato)), tipoRelacao("worksheet"), QString::number(n));
    xml += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2\" Target=\"styles.xml\"/></Relationships>")
               .arg(QString::number(idRelacaoEstilos(abas, formato)), tipoRelacao("styles"));
    return xml.toUtf8();
}

// <numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0.0000"/></numFmts>; sem formatos, nada.
static void anexarFormatosNumero(QString& xml, const QList<FormatoNumero>& formatos)
{
    if (formatos.isEmpty())
        return;
    xml += QStringLiteral("<numFmts count=\"%1\">").arg(formatos.size());
    for (const FormatoNumero& f : formatos)
        xml += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>")
                   .arg(QString::number(f.id), TextoXml::escapado(f.codigo));
    xml += QStringLiteral("</numFmts>");
}

// <fonts>: Calibri 11 normal (0) e em negrito (1).
static void anexarFontes(QString& xml)
{
    xml.append(u"<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
               u"<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>");
}

// <fills>, <borders> e <cellStyleXfs>: os mínimos que o Excel exige.
static void anexarFundosBordasEstiloBase(QString& xml)
{
    xml.append(u"<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
               u"<fill><patternFill patternType=\"gray125\"/></fill></fills>"
               u"<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
               u"<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>");
}

// <xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
static void anexarEstiloCelula(QString& xml, const EstiloCelula& estilo)
{
    xml += QStringLiteral("<xf numFmtId=\"%1\" fontId=\"%2\" fillId=\"0\" borderId=\"0\" xfId=\"0\"")
               .arg(QString::number(estilo.formatoNumero), QString::number(estilo.negrito ? 1 : 0));
    if (estilo.formatoNumero != 0)
        xml.append(u" applyNumberFormat=\"1\"");
    if (estilo.negrito)
        xml.append(u" applyFont=\"1\"");
    xml.append(u"/>");
}

// xl/styles.xml: os estilos de célula na ordem dada.
static QByteArray estilos(const FormatoPasta& formato)
{
    QString xml = QLatin1String(declaracao()) + QStringLiteral("<styleSheet xmlns=\"") + QLatin1String(nsPrincipal())
        + QStringLiteral("\">");
    anexarFormatosNumero(xml, formato.formatosNumero);
    anexarFontes(xml);
    anexarFundosBordasEstiloBase(xml);
    xml += QStringLiteral("<cellXfs count=\"%1\">").arg(formato.estilos.size());
    for (const EstiloCelula& e : formato.estilos)
        anexarEstiloCelula(xml, e);
    xml += QStringLiteral("</cellXfs></styleSheet>");
    return xml.toUtf8();
}

// O pacote: as partes fixas, os estilos antes ou depois das abas, e cada aba
// gravada por `gravarAbaN` (n a partir de 1).
// Quando `gravarAbaN` devolve false, para sem concluir: o temporário some e o
// arquivo anterior fica.
static bool gravarPacote(const QString& caminho, const QStringList& nomes, const FormatoPasta& formato,
                         const std::function<bool(OdsWriter::GravadorZip&, int)>& gravarAbaN, QString* erro)
{
    OdsWriter::GravadorZip zip(caminho);
    if (!zip.abrir(erro))
        return false;
    const int abas = int(nomes.size());
    zip.membro(QStringLiteral("[Content_Types].xml"), tiposConteudo(abas));
    zip.membro(QStringLiteral("_rels/.rels"), relacoesPacote());
    zip.membro(QStringLiteral("xl/workbook.xml"), pastaTrabalho(nomes, formato));
    zip.membro(QStringLiteral("xl/_rels/workbook.xml.rels"), relacoesPasta(abas, formato));
    if (formato.estilosAntesDasAbas)
        zip.membro(QStringLiteral("xl/styles.xml"), estilos(formato));
    for (int n = 1; n <= abas; ++n) {
        zip.abrirMembro(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n));
        if (!gravarAbaN(zip, n))
            return false;
        zip.fecharMembro();
    }
    if (!formato.estilosAntesDasAbas)
        zip.membro(QStringLiteral("xl/styles.xml"), estilos(formato));
    return zip.concluir(erro);
}

bool escrever(const QString& caminho, const QList<Aba>& abas, QString* erro)
{
    QStringList nomes;
    for (const Aba& aba : abas)
        nomes.append(aba.nome);
    const FormatoPasta& formato = formatoDasAbas();
    return gravarPacote(
        caminho, nomes, formato,
        [&](OdsWriter::GravadorZip& zip, int n) {
            gravarAba(zip, abas.at(n - 1), formato.casasDecimais);
            return true;
        },
        erro);
}

bool escreverCelulas(const QString& caminho, const QList<AbaDeCelulas>& abas, const FormatoPasta& formato,
                     QString* erro, const Loteamento::AoAvancar& aoAvancar)
{
    QStringList nomes;
    qint64 total = 0;
    for (const AbaDeCelulas& aba : abas) {
        nomes.append(aba.nome);
        total += aba.linhas.size();
    }
    qint64 feito = 0;
    const std::function<bool()> avisar = [&] { return Loteamento::avancar(aoAvancar, ++feito, total); };
    return gravarPacote(
        caminho, nomes, formato,
        [&](OdsWriter::GravadorZip& zip, int n) {
            return gravarAbaDeCelulas(zip, abas.at(n - 1), formato.casasDecimais, avisar);
        },
        erro);
}

} // namespace XlsxSimples
