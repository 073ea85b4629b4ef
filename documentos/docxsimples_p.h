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

// "<?xml ... standalone="yes"?>" e CR LF.
QString declaracao();
// word/styles.xml do pacote simples.
QString parteEstilos(int entrelinha);
// word/header1.xml com o texto; word/footer1.xml com "Página X de Y".
QString parteCabecalho(const QString& texto);
QString parteRodapeNumerado();
// As referências no <w:sectPr> e as relações das duas partes, com os ids acima.
QString referenciasDeMargem(bool cabecalho, bool rodape);
QString relacoesDeMargem(bool cabecalho, bool rodape);

} // namespace DocxSimples
