"""Lê um documento com o python-docx e o descreve em JSON na saída.

O corpo vem na ordem do documento: parágrafos ({"p": texto, "jc", "negrito",
"tam" em meios pontos, "depois" em twips}), quebras de página ({"quebra": true})
e tabelas ({"larguras": twips da grade, "cabecalho": linhas marcadas como
cabeçalho, "linhas": textos das células, com quebras de linha como "\n"}).
"""
import json
import sys

import docx
from docx.enum.section import WD_ORIENT
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.oxml.ns import qn
from docx.table import Table
from docx.text.paragraph import Paragraph

ALINHAMENTOS = {
    None: None,
    WD_ALIGN_PARAGRAPH.LEFT: "left",
    WD_ALIGN_PARAGRAPH.CENTER: "center",
    WD_ALIGN_PARAGRAPH.RIGHT: "right",
    WD_ALIGN_PARAGRAPH.JUSTIFY: "both",
}


def unico(valores):
    valores = set(valores)
    return valores.pop() if len(valores) == 1 else sorted(valores, key=str)


def paragrafo(p):
    if p._p.xpath('./w:r/w:br[@w:type="page"]'):
        return {"quebra": True}
    fmt = p.paragraph_format
    runs = p.runs
    return {
        "p": p.text,
        "jc": ALINHAMENTOS[fmt.alignment],
        "negrito": unico(bool(r.bold) for r in runs),
        "tam": unico(int(r.font.size.pt * 2) if r.font.size else None for r in runs),
        "depois": None if fmt.space_after is None else round(fmt.space_after.pt * 20),
    }


def tabela(t):
    linhas = [[c.text for c in linha.cells] for linha in t.rows]
    cabecalho = [bool(linha._tr.xpath("./w:trPr/w:tblHeader")) for linha in t.rows]
    larguras = [int(g.get(qn("w:w"))) for g in t._tbl.xpath("./w:tblGrid/w:gridCol")]
    tamanhos = {int(r.font.size.pt * 2) for linha in t.rows for c in linha.cells
                for p in c.paragraphs for r in p.runs if r.font.size}
    return {"larguras": larguras, "cabecalho": cabecalho, "linhas": linhas, "tam": sorted(tamanhos)}


def main():
    doc = docx.Document(sys.argv[1])
    corpo = []
    for el in doc.element.body.iterchildren():
        if el.tag == qn("w:p"):
            corpo.append(paragrafo(Paragraph(el, doc)))
        elif el.tag == qn("w:tbl"):
            corpo.append(tabela(Table(el, doc)))
    secoes = [{
        "paisagem": s.orientation == WD_ORIENT.LANDSCAPE,
        "largura": s.page_width.twips,
        "altura": s.page_height.twips,
    } for s in doc.sections]
    json.dump({"secoes": secoes, "corpo": corpo}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
