// Interno do DOCX: as partes que o pacote simples e o modelo do Word da
// firma (modeloword.cpp) montam igual.
#pragma once

#include <QString>

namespace DocxSimples {

// Id das relações do cabeçalho e do rodapé em word/_rels/document.xml.rels
// (rId1 são os estilos); no modelo, outros ids quando estes já existem.
inline constexpr char idCabecalho[] = "rId2";
inline constexpr char idRodape[] = "rId3";
inline constexpr char prefixoRelacao[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline constexpr char tipoCabecalho[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
inline constexpr char tipoRodape[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
inline constexpr char tipoEstilos[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline constexpr char tipoDocumento[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr char nsPrincipal[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// "<?xml ... standalone="yes"?>" e CR LF.
QString declaracao();
// word/styles.xml do pacote simples.
QString parteEstilos(int entrelinha);
// word/header1.xml com o texto; word/footer1.xml com "Página X de Y".
QString parteCabecalho(const QString& texto);
QString parteRodapeNumerado();
// <w:pgSz> e <w:pgMar> de uma página A4, retrato ou paisagem.
QString paginaA4(bool paisagem);

// Uma parte de cabeçalho ou rodapé a ligar ao documento: o Id da relação e
// o nome relativo a word/; Id vazio, nenhuma.
struct Ligacao
{
    QString id;
    QString alvo;
};

// As referências de cabeçalho e rodapé que abrem o <w:sectPr>, e as
// relações em word/_rels/document.xml.rels, das ligações não vazias.
QString referenciasDeMargem(const Ligacao& cabecalho, const Ligacao& rodape);
QString relacoesDeMargem(const Ligacao& cabecalho, const Ligacao& rodape);
// <Relationship Id=".." Type=".../relationships/tipo" Target=".."/>
QString relacao(const QString& id, const QString& tipo, const QString& alvo);
// <Override PartName="/nome" ContentType=".."/>
QString substituicaoDeTipo(const QString& nome, const QString& tipo);

} // namespace DocxSimples
