// Fragmentos WordprocessingML montados como texto, um escritor por elemento, e
// o pacote DOCX de cinco partes que os embrulha. O corpo não é validado: quem
// chama junta fragmentos.
#include "docxsimples.h"
#include "docxsimples_p.h"

#include "modeloword.h"

#include "textoxml.h"
#include "zip_p.h"

namespace DocxSimples {

// Largura de coluna da grade quando o chamador não dá nenhuma.
static constexpr int larguraPadraoGrade = 1500;

QString declaracao()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
}

// Inteiro em decimal, sem passar por um QString temporário.
static void anexarNumero(QString& xml, int valor)
{
    char16_t digitos[12];
    char16_t* fim = digitos + 12;
    char16_t* p = fim;
    unsigned v = valor < 0 ? 0u - unsigned(valor) : unsigned(valor);
    do {
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (valor < 0)
        *--p = u'-';
    xml.append(QStringView(p, fim - p));
}

// <w:r><w:rPr><w:b/><w:sz w:val="22"/></w:rPr><w:t xml:space="preserve">...</w:t></w:r>
static void anexarTrecho(QString& xml, QStringView texto, bool negrito, int tamanho)
{
    xml.append(u"<w:r><w:rPr>");
    if (negrito)
        xml.append(u"<w:b/>");
    xml.append(u"<w:sz w:val=\"");
    anexarNumero(xml, tamanho);
    xml.append(u"\"/></w:rPr><w:t xml:space=\"preserve\">");
    TextoXml::anexarEscapado(xml, texto);
    xml.append(u"</w:t></w:r>");
}

// Uma linha do texto por trecho, separadas por quebras manuais.
static void anexarTrechos(QString& xml, QStringView texto, bool negrito, int tamanho)
{
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fim = texto.indexOf(u'\n', inicio);
        if (fim < 0)
            break;
        anexarTrecho(xml, texto.sliced(inicio, fim - inicio), negrito, tamanho);
        xml.append(u"<w:r><w:br/></w:r>");
        inicio = fim + 1;
    }
    anexarTrecho(xml, texto.sliced(inicio), negrito, tamanho);
}

// Os trechos de um texto conforme as quebras pedidas.
static void anexarTexto(QString& xml, QStringView texto, bool negrito, int tamanho, Quebras quebras)
{
    if (quebras == Quebras::Manuais)
        anexarTrechos(xml, texto, negrito, tamanho);
    else
        anexarTrecho(xml, texto, negrito, tamanho);
}

// <w:jc w:val="center"/>
static void anexarAlinhamento(QString& xml, QStringView alinhamento)
{
    xml.append(u"<w:jc w:val=\"");
    xml.append(alinhamento);
    xml.append(u"\"/>");
}

// <w:pPr><w:keepNext/><w:pageBreakBefore/><w:spacing w:after="120"/><w:jc w:val="center"/></w:pPr>,
// na ordem que o esquema pede; sem paginação, só o espaço e o alinhamento.
static void anexarPropriedadesPar(QString& xml, int espacoDepois, QStringView alinhamento,
                                  Paginacao paginacao = {})
{
    xml.append(u"<w:pPr>");
    if (paginacao.comOSeguinte)
        xml.append(u"<w:keepNext/>");
    if (paginacao.novaPagina)
        xml.append(u"<w:pageBreakBefore/>");
    xml.append(u"<w:spacing w:after=\"");
    anexarNumero(xml, espacoDepois);
    xml.append(u"\"/>");
    anexarAlinhamento(xml, alinhamento);
    xml.append(u"</w:pPr>");
}

// <w:p><w:pPr>...</w:pPr>...</w:p>
void anexarPar(QString& xml, QStringView texto, QStringView alinhamento, bool negrito, int tamanho,
               int espacoDepois, Quebras quebras, Paginacao paginacao)
{
    xml.append(u"<w:p>");
    anexarPropriedadesPar(xml, espacoDepois, alinhamento, paginacao);
    anexarTexto(xml, texto, negrito, tamanho, quebras);
    xml.append(u"</w:p>");
}

QString par(const QString& texto, const QString& alinhamento, bool negrito, int tamanho, int espacoDepois)
{
    QString xml;
    anexarPar(xml, texto, alinhamento, negrito, tamanho, espacoDepois);
    return xml;
}

QString quebraPagina()
{
    return QStringLiteral("<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>");
}

// <w:tcW>: a largura dada para a coluna, ou automática.
static void anexarLarguraCelula(QString& xml, const QList<int>& larguras, qsizetype coluna)
{
    if (coluna < larguras.size()) {
        xml.append(u"<w:tcW w:w=\"");
        anexarNumero(xml, larguras.at(coluna));
        xml.append(u"\" w:type=\"dxa\"/>");
    } else {
        xml.append(u"<w:tcW w:w=\"0\" w:type=\"auto\"/>");
    }
}

// <w:pPr> do parágrafo da célula: sem espaço depois; sem alinhamento dado,
// o padrão (à esquerda).
static void anexarPropriedadesParCelula(QString& xml, const FormatoTabela& formato)
{
    if (formato.alinhamentoCelulas.isEmpty())
        xml.append(formato.presaAoSeguinte ? QStringView(u"<w:pPr><w:keepNext/><w:spacing w:after=\"0\"/></w:pPr>")
                                           : QStringView(u"<w:pPr><w:spacing w:after=\"0\"/></w:pPr>"));
    else
        anexarPropriedadesPar(xml, 0, formato.alinhamentoCelulas, Paginacao{formato.presaAoSeguinte});
}

// <w:shd w:val="clear" w:color="auto" w:fill="E7ECEF"/>
static void anexarFundo(QString& xml, QStringView cor)
{
    xml.append(u"<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"");
    xml.append(cor);
    xml.append(u"\"/>");
}

// <w:tc>: célula sem espaço depois do parágrafo; o cabeçalho vai em negrito.
static void anexarCelula(QString& xml, const FormatoTabela& formato, qsizetype coluna, QStringView texto,
                         bool cabecalho)
{
    xml.append(u"<w:tc><w:tcPr>");
    anexarLarguraCelula(xml, formato.larguras, coluna);
    if (cabecalho && !formato.fundoCabecalho.isEmpty())
        anexarFundo(xml, formato.fundoCabecalho);
    xml.append(u"</w:tcPr><w:p>");
    anexarPropriedadesParCelula(xml, formato);
    anexarTexto(xml, texto, cabecalho, formato.tamanho, formato.quebras);
    xml.append(u"</w:p></w:tc>");
}

// <w:tblW>: toda a largura (5000 cinquentésimos de por cento) ou automática.
static void anexarLarguraTabela(QString& xml, bool total)
{
    xml.append(total ? QStringView(u"<w:tblW w:w=\"5000\" w:type=\"pct\"/>")
                     : QStringView(u"<w:tblW w:w=\"0\" w:type=\"auto\"/>"));
}

// <w:tblBorders>: linhas simples pretas de 0,5 pt por fora e entre as células.
static void anexarBordasTabela(QString& xml)
{
    xml.append(u"<w:tblBorders>"
               u"<w:top w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
               u"<w:left w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
               u"<w:bottom w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
               u"<w:right w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
               u"<w:insideH w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
               u"<w:insideV w:val=\"single\" w:sz=\"4\" w:color=\"000000\"/>"
               u"</w:tblBorders>");
}

// <w:tblCellMar><w:left w:w="70" w:type="dxa"/><w:right w:w="70" w:type="dxa"/></w:tblCellMar>
static void anexarMargensCelula(QString& xml, int margem)
{
    if (margem <= 0)
        return;
    xml.append(u"<w:tblCellMar><w:left w:w=\"");
    anexarNumero(xml, margem);
    xml.append(u"\" w:type=\"dxa\"/><w:right w:w=\"");
    anexarNumero(xml, margem);
    xml.append(u"\" w:type=\"dxa\"/></w:tblCellMar>");
}

// <w:tblPr>: largura, alinhamento, bordas e margens das células.
static void anexarPropriedadesTabela(QString& xml, const FormatoTabela& formato)
{
    xml.append(u"<w:tblPr>");
    anexarLarguraTabela(xml, formato.larguraTotal);
    if (!formato.alinhamento.isEmpty())
        anexarAlinhamento(xml, formato.alinhamento);
    anexarBordasTabela(xml);
    anexarMargensCelula(xml, formato.margemCelula);
    xml.append(u"</w:tblPr>");
}

// <w:tblGrid><w:gridCol w:w="1500"/>...</w:tblGrid>
static void anexarGrade(QString& xml, const FormatoTabela& formato)
{
    xml.append(u"<w:tblGrid>");
    for (qsizetype i = 0; i < formato.colunas; ++i) {
        xml.append(u"<w:gridCol w:w=\"");
        anexarNumero(xml, i < formato.larguras.size() ? formato.larguras.at(i) : larguraPadraoGrade);
        xml.append(u"\"/>");
    }
    xml.append(u"</w:tblGrid>");
}

// <w:tr>, com <w:trPr> quando as linhas são presas: <w:tblHeader/> repete o
// cabeçalho no alto de cada página, <w:cantSplit/> não deixa a linha se partir.
static void anexarInicioLinha(QString& xml, const FormatoTabela& formato, bool cabecalho)
{
    xml.append(u"<w:tr>");
    if (formato.linhasPresas)
        xml.append(cabecalho ? QStringView(u"<w:trPr><w:tblHeader/></w:trPr>")
                             : QStringView(u"<w:trPr><w:cantSplit/></w:trPr>"));
}

// <w:tbl>, as propriedades, a grade e a linha do cabeçalho (quando há).
void anexarInicioTabela(QString& xml, const QStringList& cabecalho, const FormatoTabela& formato)
{
    xml.append(u"<w:tbl>");
    anexarPropriedadesTabela(xml, formato);
    anexarGrade(xml, formato);
    if (cabecalho.isEmpty())
        return;
    anexarInicioLinha(xml, formato, true);
    for (qsizetype j = 0; j < cabecalho.size(); ++j)
        anexarCelula(xml, formato, j, cabecalho.at(j), true);
    xml.append(u"</w:tr>");
}

// Uma linha do corpo; faltando células, vão vazias.
void anexarLinha(QString& xml, const QStringList& linha, const FormatoTabela& formato)
{
    anexarInicioLinha(xml, formato, false);
    for (qsizetype i = 0; i < formato.colunas; ++i)
        anexarCelula(xml, formato, i, i < linha.size() ? QStringView(linha.at(i)) : QStringView(), false);
    xml.append(u"</w:tr>");
}

void anexarFechoTabela(QString& xml)
{
    xml.append(u"</w:tbl>");
}

void anexarFimTabela(QString& xml)
{
    anexarFechoTabela(xml);
    anexarPar(xml, QStringView(), u"left", false, 12, 80);
}

void anexarTabela(QString& xml, const QStringList& cabecalho, const QList<QStringList>& linhas,
                  const QList<int>& larguras, int tamanho)
{
    const FormatoTabela formato{larguras, tamanho,
                                qMax(cabecalho.size(), linhas.isEmpty() ? 0 : linhas.first().size())};
    anexarInicioTabela(xml, cabecalho, formato);
    for (const QStringList& linha : linhas)
        anexarLinha(xml, linha, formato);
    anexarFimTabela(xml);
}

QString tabela(const QStringList& cabecalho, const QList<QStringList>& linhas, const QList<int>& larguras,
               int tamanho)
{
    QString xml;
    anexarTabela(xml, cabecalho, linhas, larguras, tamanho);
    return xml;
}

QString linhaDeCabecalho(const QStringList& partes)
{
    QStringList r;
    for (const QString& parte : partes)
        if (!parte.trimmed().isEmpty())
            r.append(parte.trimmed());
    return r.join(QStringLiteral(" — "));
}

// <w:pgSz> e <w:pgMar>: A4, retrato ou paisagem.
QString paginaA4(bool paisagem)
{
    if (paisagem)
        return QStringLiteral(
            "<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"
            "<w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"709\" "
            "w:footer=\"709\" w:gutter=\"0\"/>");
    return QStringLiteral(
        "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
        "<w:pgMar w:top=\"1418\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1418\" w:header=\"709\" "
        "w:footer=\"709\" w:gutter=\"0\"/>");
}

// Partes de cabeçalho e rodapé que o formato pede, com os Id das relações.
struct Margens
{
    Ligacao cabecalho;
    Ligacao rodape;
};

static Margens margensDo(const FormatoDocumento& formato)
{
    Margens m;
    if (!formato.cabecalho.trimmed().isEmpty())
        m.cabecalho = {QLatin1String(idCabecalho), QStringLiteral("header1.xml")};
    if (formato.numerarPaginas)
        m.rodape = {QLatin1String(idRodape), QStringLiteral("footer1.xml")};
    return m;
}

// <w:headerReference w:type="default" r:id="rId2"/><w:footerReference w:type="default" r:id="rId3"/>
QString referenciasDeMargem(const Ligacao& cabecalho, const Ligacao& rodape)
{
    QString xml;
    if (!cabecalho.id.isEmpty())
        xml += QStringLiteral("<w:headerReference w:type=\"default\" r:id=\"%1\"/>").arg(cabecalho.id);
    if (!rodape.id.isEmpty())
        xml += QStringLiteral("<w:footerReference w:type=\"default\" r:id=\"%1\"/>").arg(rodape.id);
    return xml;
}

// <w:sectPr>: as referências de cabeçalho e rodapé (primeiro, como o
// esquema pede) e a página A4.
static QString secao(bool paisagem, Margens margens)
{
    return QStringLiteral("<w:sectPr>") + referenciasDeMargem(margens.cabecalho, margens.rodape) + paginaA4(paisagem)
        + QStringLiteral("</w:sectPr>");
}

// <w:r><w:rPr><w:sz w:val="18"/></w:rPr>...</w:r> com um pedaço de campo:
// <w:fldChar .../> ou <w:instrText>.
static void anexarTrechoDeCampo(QString& xml, QStringView conteudo)
{
    xml.append(u"<w:r><w:rPr><w:sz w:val=\"18\"/></w:rPr>");
    xml.append(conteudo);
    xml.append(u"</w:r>");
}

// Campo complexo (PAGE, NUMPAGES): início, instrução, separador, o valor
// provisório "1" e o fim; quem abre o documento calcula o valor.
static void anexarCampo(QString& xml, QStringView instrucao)
{
    anexarTrechoDeCampo(xml, u"<w:fldChar w:fldCharType=\"begin\"/>");
    anexarTrechoDeCampo(xml, QStringLiteral("<w:instrText xml:space=\"preserve\"> %1 </w:instrText>").arg(instrucao));
    anexarTrechoDeCampo(xml, u"<w:fldChar w:fldCharType=\"separate\"/>");
    anexarTrechoDeCampo(xml, u"<w:t>1</w:t>");
    anexarTrechoDeCampo(xml, u"<w:fldChar w:fldCharType=\"end\"/>");
}

static QString raizDeMargem(QStringView elemento)
{
    return declaracao()
        + QStringLiteral("<w:%1 xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">")
              .arg(elemento);
}

// word/header1.xml: <w:hdr><w:p> centrado, 9 pt, com um fio embaixo.
QString parteCabecalho(const QString& texto)
{
    QString xml = raizDeMargem(u"hdr");
    xml.append(u"<w:p><w:pPr><w:pBdr><w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"1\" w:color=\"000000\"/>"
               u"</w:pBdr><w:spacing w:after=\"0\"/><w:jc w:val=\"center\"/></w:pPr>");
    anexarTrechos(xml, texto.trimmed(), false, 18);
    xml.append(u"</w:p></w:hdr>");
    return xml;
}

// word/footer1.xml: "Página X de Y", centrado, 9 pt.
QString parteRodapeNumerado()
{
    QString xml = raizDeMargem(u"ftr");
    xml.append(u"<w:p><w:pPr><w:spacing w:after=\"0\"/><w:jc w:val=\"center\"/></w:pPr>");
    anexarTrecho(xml, u"Página ", false, 18);
    anexarCampo(xml, u"PAGE");
    anexarTrecho(xml, u" de ", false, 18);
    anexarCampo(xml, u"NUMPAGES");
    xml.append(u"</w:p></w:ftr>");
    return xml;
}

// [Content_Types].xml
static QString tiposConteudo(Margens margens)
{
    QString xml = declaracao()
        + QStringLiteral(
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/word/document.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
            "<Override PartName=\"/word/styles.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>");
    if (!margens.cabecalho.id.isEmpty())
        xml += substituicaoDeTipo(QStringLiteral("word/") + margens.cabecalho.alvo, QLatin1String(tipoCabecalho));
    if (!margens.rodape.id.isEmpty())
        xml += substituicaoDeTipo(QStringLiteral("word/") + margens.rodape.alvo, QLatin1String(tipoRodape));
    return xml + QStringLiteral("</Types>");
}

// <Override PartName="/word/header1.xml" ContentType="..."/>
QString substituicaoDeTipo(const QString& nome, const QString& tipo)
{
    return QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>").arg(nome, tipo);
}

// <Relationship Id="rId1" Type=".../relationships/styles" Target="styles.xml"/>
QString relacao(const QString& id, const QString& tipo, const QString& alvo)
{
    return QStringLiteral("<Relationship Id=\"%1\" Type=\"%2%3\" Target=\"%4\"/>")
        .arg(id, QLatin1String(prefixoRelacao), tipo, alvo);
}

static QString relacoes(const QString& itens)
{
    return declaracao()
        + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">")
        + itens + QStringLiteral("</Relationships>");
}

QString relacoesDeMargem(const Ligacao& cabecalho, const Ligacao& rodape)
{
    QString xml;
    if (!cabecalho.id.isEmpty())
        xml += relacao(cabecalho.id, QStringLiteral("header"), cabecalho.alvo);
    if (!rodape.id.isEmpty())
        xml += relacao(rodape.id, QStringLiteral("footer"), rodape.alvo);
    return xml;
}

// Início de word/document.xml, até <w:body>.
static QString inicioDocumento()
{
    return declaracao()
        + QStringLiteral("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>");
}

// Fim de word/document.xml: a seção e o fechamento.
static QString fimDocumento(bool paisagem, Margens margens)
{
    return secao(paisagem, margens) + QStringLiteral("</w:body></w:document>");
}

// word/styles.xml: Arial 11 pt, pt-BR, 8 pt depois e a entrelinha pedida.
QString parteEstilos(int entrelinha)
{
    return declaracao()
        + QStringLiteral(
            "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
            "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>"
            "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"pt-BR\"/></w:rPr></w:rPrDefault>"
            "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\" w:line=\"%1\" w:lineRule=\"auto\"/></w:pPr>"
            "</w:pPrDefault></w:docDefaults>"
            "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
            "</w:styles>")
              .arg(entrelinha);
}

// O pacote simples: as cinco partes de sempre, mais o cabeçalho e o rodapé
// quando o formato os pede.
static bool escreverSimples(const QString& caminho, const std::function<void(const Saida&)>& gerar,
                            const FormatoDocumento& formato, QString* erro)
{
    const Margens margens = margensDo(formato);
    OdsWriter::GravadorZip zip(caminho);
    if (!zip.abrir(erro))
        return false;
    zip.membro(QStringLiteral("[Content_Types].xml"), tiposConteudo(margens).toUtf8());
    zip.membro(QStringLiteral("_rels/.rels"),
               relacoes(relacao(QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("word/document.xml"))).toUtf8());
    // O corpo vai convertido em pedaços direto para o arquivo; perde só os
    // caracteres que nenhum XML bem formado tem.
    zip.abrirMembro(QStringLiteral("word/document.xml"));
    zip.escreverTexto(inicioDocumento());
    gerar([&zip](QStringView texto) { zip.escreverTexto(texto); });
    zip.escreverTexto(fimDocumento(formato.paisagem, margens));
    zip.fecharMembro();
    zip.membro(QStringLiteral("word/_rels/document.xml.rels"),
               relacoes(relacao(QStringLiteral("rId1"), QStringLiteral("styles"), QStringLiteral("styles.xml"))
                        + relacoesDeMargem(margens.cabecalho, margens.rodape))
                   .toUtf8());
    zip.membro(QStringLiteral("word/styles.xml"), parteEstilos(formato.entrelinha).toUtf8());
    if (!margens.cabecalho.id.isEmpty())
        zip.membro(QStringLiteral("word/") + margens.cabecalho.alvo, parteCabecalho(formato.cabecalho).toUtf8());
    if (!margens.rodape.id.isEmpty())
        zip.membro(QStringLiteral("word/") + margens.rodape.alvo, parteRodapeNumerado().toUtf8());
    return zip.concluir(erro);
}

// Com um modelo que se lê, o documento vai dentro dele; senão, o simples
// (quem chama mostra ModeloWord::conferir ao usuário).
bool escreverGerado(const QString& caminho, const std::function<void(const Saida&)>& gerar,
                    const FormatoDocumento& formato, QString* erro)
{
    ModeloWord::Modelo modelo;
    if (!formato.modelo.isEmpty() && ModeloWord::ler(formato.modelo, &modelo))
        return ModeloWord::escrever(caminho, modelo, gerar, formato, erro);
    return escreverSimples(caminho, gerar, formato, erro);
}

bool escreverGerado(const QString& caminho, const std::function<void(const Saida&)>& gerar, bool paisagem,
                    QString* erro)
{
    return escreverGerado(caminho, gerar, FormatoDocumento{paisagem}, erro);
}

bool escrever(const QString& caminho, const QString& corpo, const FormatoDocumento& formato, QString* erro)
{
    return escreverGerado(caminho, [&corpo](const Saida& saida) { saida(corpo); }, formato, erro);
}

bool escrever(const QString& caminho, const QString& corpo, bool paisagem, QString* erro)
{
    return escrever(caminho, corpo, FormatoDocumento{paisagem}, erro);
}

} // namespace DocxSimples
