// O modelo do Word da firma, lido com o nosso leitor de ZIP e DEFLATE (o
// Word e o LibreOffice comprimem os pacotes) e regravado com o nosso
// gravador. Do word/document.xml do modelo só o conteúdo do corpo muda: o
// texto antes do fim de <w:body> e depois de </w:body> volta byte a byte, e
// a última seção (página, margens, cabeçalhos e rodapés) volta também,
// com as referências que acrescentamos. As outras partes passam como estão,
// menos as três que ligam partes novas: [Content_Types].xml, as relações do
// documento e, se falta o estilo padrão, word/styles.xml.
#include "modeloword.h"

#include "docxsimples_p.h"
#include "zip.h"
#include "zip_p.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <utility>

namespace ModeloWord {

namespace {

const QString& nomeDocumento()
{
    static const QString nome = QStringLiteral("word/document.xml");
    return nome;
}

const QString& nomeTipos()
{
    static const QString nome = QStringLiteral("[Content_Types].xml");
    return nome;
}

const QString& nomeRelacoes()
{
    static const QString nome = QStringLiteral("word/_rels/document.xml.rels");
    return nome;
}

const QString& nomeEstilos()
{
    static const QString nome = QStringLiteral("word/styles.xml");
    return nome;
}

// Partes que acrescentamos ao modelo: nomes e Id que o Word e o LibreOffice
// não usam, para não colidir com os do modelo.
const DocxSimples::Ligacao& nossoCabecalho()
{
    static const DocxSimples::Ligacao l{QStringLiteral("rIdMorvaneCabecalho"), QStringLiteral("morvaneCabecalho.xml")};
    return l;
}

const DocxSimples::Ligacao& nossoRodape()
{
    static const DocxSimples::Ligacao l{QStringLiteral("rIdMorvaneRodape"), QStringLiteral("morvaneRodape.xml")};
    return l;
}

const QString& idNossosEstilos()
{
    static const QString id = QStringLiteral("rIdMorvaneEstilos");
    return id;
}

// A mensagem inteira para o usuário, com o nome do arquivo e o motivo.
QString mensagem(const QString& caminho, const QString& motivo)
{
    return QStringLiteral("O modelo do Word \"%1\" não foi usado: %2. O documento foi gravado sem o modelo.")
        .arg(QFileInfo(caminho).fileName(), motivo);
}

bool falhar(QString* erro, const QString& caminho, const QString& motivo)
{
    if (erro)
        *erro = mensagem(caminho, motivo);
    return false;
}

const QByteArray* parte(const QList<QPair<QString, QByteArray>>& partes, const QString& nome)
{
    for (const auto& p : partes)
        if (p.first == nome)
            return &p.second;
    return nullptr;
}

// O tipo de conteúdo de word/document.xml em [Content_Types].xml; vazio se não há.
QString tipoDoDocumento(const QByteArray& tipos)
{
    QXmlStreamReader r(tipos);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Override"
            && r.attributes().value(QLatin1String("PartName")).compare(u"/word/document.xml", Qt::CaseInsensitive) == 0)
            return r.attributes().value(QLatin1String("ContentType")).toString();
    }
    return {};
}

// O motivo de um tipo de parte principal que não recebe o nosso corpo; vazio se serve.
QString motivoDoTipo(const QString& tipo)
{
    if (tipo == QLatin1String(DocxSimples::tipoDocumento)
        || tipo == QLatin1String("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"))
        return {};
    if (tipo.contains(QLatin1String("macroEnabled"), Qt::CaseInsensitive))
        return QStringLiteral("é um documento com macros (.docm ou .dotm); salve-o como documento do Word (.docx)");
    return QStringLiteral("não é um documento do Word: a parte principal é do tipo \"%1\"").arg(tipo);
}

// Onde cortar word/document.xml: o fim da marca <w:body>, o começo de
// </w:body> e o último filho do corpo quando é <w:sectPr>. Deslocamentos em
// caracteres do texto; -1 quando não há.
struct Corte
{
    qint64 inicioCorpo = -1;
    qint64 fimCorpo = -1;
    qint64 inicioSecao = -1;
    qint64 fimSecao = -1;
    bool corpoFechado = false; // <w:body/>
    bool prefixoW = false;     // a raiz liga o prefixo w ao espaço de nomes do Word
    QString espacoDoCorpo;
    QString erroXml;
};

Corte cortar(const QString& xml)
{
    const QLatin1String principal(DocxSimples::nsPrincipal);
    Corte c;
    QXmlStreamReader r(xml);
    int profundidade = 0;
    qint64 inicioFilho = -1;
    bool filhoEhSecao = false;
    while (!r.atEnd()) {
        const qint64 antes = r.characterOffset();
        const QXmlStreamReader::TokenType t = r.readNext();
        const bool noCorpo = c.inicioCorpo >= 0 && c.fimCorpo < 0;
        if (t == QXmlStreamReader::StartElement) {
            ++profundidade;
            if (profundidade == 1)
                for (const QXmlStreamNamespaceDeclaration& d : r.namespaceDeclarations())
                    c.prefixoW = c.prefixoW || (d.prefix() == u"w" && d.namespaceUri() == principal);
            if (profundidade == 2 && c.inicioCorpo < 0 && r.name() == u"body") {
                c.inicioCorpo = r.characterOffset();
                c.espacoDoCorpo = r.namespaceUri().toString();
            } else if (profundidade == 3 && noCorpo) {
                inicioFilho = antes;
                filhoEhSecao = r.name() == u"sectPr" && r.namespaceUri() == principal;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (profundidade == 3 && noCorpo) {
                c.inicioSecao = filhoEhSecao ? inicioFilho : -1;
                c.fimSecao = filhoEhSecao ? r.characterOffset() : -1;
            } else if (profundidade == 2 && noCorpo) {
                c.fimCorpo = antes;
                c.corpoFechado = antes == c.inicioCorpo;
            }
            --profundidade;
        }
    }
    if (r.hasError())
        c.erroXml = QStringLiteral("%1, linha %2").arg(r.errorString()).arg(r.lineNumber());
    return c;
}

// Os cortes caem em marcas: se não, o texto não é o que o leitor de XML leu.
bool corteConfere(const QString& xml, const Corte& c)
{
    const bool corpo = xml.at(c.inicioCorpo - 1) == u'>' && (c.corpoFechado || xml.at(c.fimCorpo) == u'<');
    const bool secao = c.inicioSecao < 0 || (xml.at(c.inicioSecao) == u'<' && xml.at(c.fimSecao - 1) == u'>');
    return corpo && secao;
}

// Divide word/document.xml no modelo; o motivo, se não dá.
QString dividirDocumento(const QByteArray& bytes, Modelo* m)
{
    QString xml = QString::fromUtf8(bytes);
    if (xml.startsWith(QChar(0xFEFF)))
        xml.remove(0, 1);
    const Corte c = cortar(xml);
    if (!c.erroXml.isEmpty())
        return QStringLiteral("está danificado (word/document.xml: %1)").arg(c.erroXml);
    if (c.inicioCorpo < 0 || c.fimCorpo < 0)
        return QStringLiteral("não tem o corpo do documento (w:body)");
    if (c.espacoDoCorpo != QLatin1String(DocxSimples::nsPrincipal) || !c.prefixoW)
        return QStringLiteral("está num formato do Word que não sabemos preencher (Strict Open XML); "
                              "salve-o como documento do Word (.docx) comum");
    if (!corteConfere(xml, c))
        return QStringLiteral("está danificado (word/document.xml)");
    if (c.corpoFechado) { // <w:body/>: abre e fecha o corpo para o nosso conteúdo
        m->antesDoCorpo = xml.left(c.inicioCorpo - 2) + u'>';
        m->depoisDoCorpo = QStringLiteral("</w:body>") + xml.mid(c.inicioCorpo);
    } else {
        m->antesDoCorpo = xml.left(c.inicioCorpo);
        m->depoisDoCorpo = xml.mid(c.fimCorpo);
    }
    if (c.inicioSecao >= 0)
        m->secao = xml.mid(c.inicioSecao, c.fimSecao - c.inicioSecao);
    m->temCabecalho = m->secao.contains(QLatin1String("headerReference"));
    m->temRodape = m->secao.contains(QLatin1String("footerReference"));
    return {};
}

// O motivo de um pacote que não se lê como ZIP.
QString motivoDoZip(const QByteArray& bytes, const QString& erroZip)
{
    if (OdsWriter::zipEntryNames(bytes).isEmpty())
        return QStringLiteral("não é um documento do Word (.docx), ou está incompleto");
    return QStringLiteral("está danificado (%1)").arg(erroZip);
}

// Paisagem num modelo retrato: a página gira (w:w e w:h trocados); as
// margens ficam como o modelo as tem.
QString girarSeRetrato(const QString& secao)
{
    static const QRegularExpression pgSz(QStringLiteral("<w:pgSz\\b[^>]*/>"));
    static const QRegularExpression largura(QStringLiteral("\\bw:w=\"(\\d+)\""));
    static const QRegularExpression altura(QStringLiteral("\\bw:h=\"(\\d+)\""));
    const QRegularExpressionMatch m = pgSz.match(secao);
    if (!m.hasMatch())
        return secao;
    const QString marca = m.captured(0);
    const int w = largura.match(marca).captured(1).toInt();
    const int h = altura.match(marca).captured(1).toInt();
    if (w <= 0 || h <= 0 || w >= h)
        return secao;
    QString r = secao;
    return r.replace(m.capturedStart(0), m.capturedLength(0),
                     QStringLiteral("<w:pgSz w:w=\"%1\" w:h=\"%2\" w:orient=\"landscape\"/>").arg(h).arg(w));
}

// A seção final: a do modelo (ou a nossa A4, se ele não tem) com as
// referências acrescentadas logo depois da marca de início, onde o esquema
// as quer.
QString secaoFinal(const Modelo& m, bool paisagem, const QString& referencias)
{
    if (m.secao.isEmpty())
        return QStringLiteral("<w:sectPr>") + referencias + DocxSimples::paginaA4(paisagem)
            + QStringLiteral("</w:sectPr>");
    const QString secao = paisagem ? girarSeRetrato(m.secao) : m.secao;
    const qsizetype fimMarca = secao.indexOf(u'>');
    if (referencias.isEmpty())
        return secao;
    if (secao.at(fimMarca - 1) == u'/') // <w:sectPr/>
        return secao.left(fimMarca - 1) + u'>' + referencias + QStringLiteral("</w:sectPr>");
    return secao.left(fimMarca + 1) + referencias + secao.mid(fimMarca + 1);
}

// Texto inserido antes da última marca de fechamento dada.
QByteArray inserirAntes(const QByteArray& xml, const char* fechamento, const QString& texto)
{
    const qsizetype pos = xml.lastIndexOf(fechamento);
    if (pos < 0 || texto.isEmpty())
        return xml;
    QByteArray r = xml;
    return r.insert(pos, texto.toUtf8());
}

// Há estilo de parágrafo padrão? Sem ele, os nossos parágrafos (que não
// nomeiam estilo) ficariam sem base.
bool temParagrafoPadrao(const QByteArray& estilos, bool* normalOcupado)
{
    QXmlStreamReader r(estilos);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != u"style")
            continue;
        const QXmlStreamAttributes a = r.attributes();
        const QLatin1String w(DocxSimples::nsPrincipal);
        *normalOcupado = *normalOcupado || a.value(w, QLatin1String("styleId")) == u"Normal";
        const QStringView padrao = a.value(w, QLatin1String("default"));
        if (a.value(w, QLatin1String("type")) == u"paragraph" && (padrao == u"1" || padrao == u"true" || padrao == u"on"))
            return true;
    }
    return false;
}

// <w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>
QString estiloPadrao(bool normalOcupado)
{
    return QStringLiteral("<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"%1\"><w:name w:val=\"%1\"/>"
                          "</w:style>")
        .arg(normalOcupado ? QStringLiteral("MorvaneNormal") : QStringLiteral("Normal"));
}

// O que muda no pacote além de word/document.xml.
struct Acrescimos
{
    DocxSimples::Ligacao cabecalho;
    DocxSimples::Ligacao rodape;
    bool estilos = false; // o modelo não tem word/styles.xml
};

Acrescimos acrescimos(const Modelo& m, const DocxSimples::FormatoDocumento& formato)
{
    Acrescimos a;
    if (!m.temCabecalho && !formato.cabecalho.trimmed().isEmpty())
        a.cabecalho = nossoCabecalho();
    if (!m.temRodape && formato.numerarPaginas)
        a.rodape = nossoRodape();
    a.estilos = !parte(m.partes, nomeEstilos());
    return a;
}

QByteArray tiposComAcrescimos(const QByteArray& tipos, const Acrescimos& a)
{
    using namespace DocxSimples;
    QString novos;
    if (!a.cabecalho.id.isEmpty())
        novos += substituicaoDeTipo(QStringLiteral("word/") + a.cabecalho.alvo, QLatin1String(tipoCabecalho));
    if (!a.rodape.id.isEmpty())
        novos += substituicaoDeTipo(QStringLiteral("word/") + a.rodape.alvo, QLatin1String(tipoRodape));
    if (a.estilos)
        novos += substituicaoDeTipo(nomeEstilos(), QLatin1String(tipoEstilos));
    // Um modelo .dotx vira documento: o Word não abre um .docx com o tipo de modelo.
    QByteArray r = tipos;
    r.replace("wordprocessingml.template.main+xml", "wordprocessingml.document.main+xml");
    return inserirAntes(r, "</Types>", novos);
}

QByteArray relacoesComAcrescimos(const QByteArray* relacoes, const Acrescimos& a)
{
    QString novas = DocxSimples::relacoesDeMargem(a.cabecalho, a.rodape);
    if (a.estilos)
        novas += DocxSimples::relacao(idNossosEstilos(), QStringLiteral("styles"), QStringLiteral("styles.xml"));
    const QByteArray base = relacoes ? *relacoes
                                     : (DocxSimples::declaracao()
                                        + QStringLiteral("<Relationships xmlns=\"http://schemas.openxmlformats.org/"
                                                         "package/2006/relationships\"></Relationships>"))
                                           .toUtf8();
    return inserirAntes(base, "</Relationships>", novas);
}

QByteArray estilosComPadrao(const QByteArray& estilos)
{
    bool normalOcupado = false;
    if (temParagrafoPadrao(estilos, &normalOcupado))
        return estilos;
    return inserirAntes(estilos, "</w:styles>", estiloPadrao(normalOcupado));
}

} // namespace

bool ler(const QString& caminho, Modelo* modelo, QString* erro)
{
    const QFileInfo info(caminho);
    if (!info.isFile())
        return falhar(erro, caminho, QStringLiteral("o arquivo não existe"));
    if (info.size() > OdsWriter::maximoLidoNaMemoria)
        return falhar(erro, caminho, QStringLiteral("tem mais de %1 MiB").arg(OdsWriter::maximoLidoNaMemoria >> 20));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falhar(erro, caminho, QStringLiteral("não foi possível abri-lo (%1)").arg(arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    Modelo m;
    QString erroZip;
    m.partes = OdsWriter::readZip(bytes, &erroZip);
    if (!erroZip.isEmpty())
        return falhar(erro, caminho, motivoDoZip(bytes, erroZip));
    const QByteArray* documento = parte(m.partes, nomeDocumento());
    if (!documento)
        return falhar(erro, caminho, QStringLiteral("não é um documento do Word: falta a parte word/document.xml"));
    const QByteArray* tipos = parte(m.partes, nomeTipos());
    if (!tipos)
        return falhar(erro, caminho, QStringLiteral("está danificado (falta [Content_Types].xml)"));
    QString motivo = motivoDoTipo(tipoDoDocumento(*tipos));
    if (motivo.isEmpty())
        motivo = dividirDocumento(*documento, &m);
    if (!motivo.isEmpty())
        return falhar(erro, caminho, motivo);
    if (modelo)
        *modelo = std::move(m);
    return true;
}

QString conferir(const QString& caminho)
{
    QString erro;
    ler(caminho, nullptr, &erro);
    return erro;
}

bool escrever(const QString& caminho, const Modelo& modelo, const std::function<void(const DocxSimples::Saida&)>& gerar,
              const DocxSimples::FormatoDocumento& formato, QString* erro)
{
    const Acrescimos a = acrescimos(modelo, formato);
    OdsWriter::GravadorZip zip(caminho);
    if (!zip.abrir(erro))
        return false;
    for (const auto& [nome, dados] : modelo.partes) {
        if (nome == nomeDocumento()) {
            zip.abrirMembro(nome);
            zip.escreverTexto(modelo.antesDoCorpo);
            gerar([&zip](QStringView texto) { zip.escreverTexto(texto); });
            zip.escreverTexto(
                secaoFinal(modelo, formato.paisagem, DocxSimples::referenciasDeMargem(a.cabecalho, a.rodape)));
            zip.escreverTexto(modelo.depoisDoCorpo);
            zip.fecharMembro();
        } else if (nome == nomeTipos()) {
            zip.membro(nome, tiposComAcrescimos(dados, a));
        } else if (nome == nomeRelacoes()) {
            zip.membro(nome, relacoesComAcrescimos(&dados, a));
        } else if (nome == nomeEstilos()) {
            zip.membro(nome, estilosComPadrao(dados));
        } else {
            zip.membro(nome, dados);
        }
    }
    if (!parte(modelo.partes, nomeRelacoes()))
        zip.membro(nomeRelacoes(), relacoesComAcrescimos(nullptr, a));
    if (a.estilos)
        zip.membro(nomeEstilos(), DocxSimples::parteEstilos(formato.entrelinha).toUtf8());
    if (!a.cabecalho.id.isEmpty())
        zip.membro(QStringLiteral("word/") + a.cabecalho.alvo, DocxSimples::parteCabecalho(formato.cabecalho).toUtf8());
    if (!a.rodape.id.isEmpty())
        zip.membro(QStringLiteral("word/") + a.rodape.alvo, DocxSimples::parteRodapeNumerado().toUtf8());
    return zip.concluir(erro);
}

} // namespace ModeloWord
