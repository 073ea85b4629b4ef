"""Lê um .docx (python-docx) ou .xlsx (openpyxl) e imprime em JSON o que um
leitor de verdade enxerga: os membros do ZIP na ordem, o texto de cada parte
e uma linha por bloco (parágrafo, tabela, quebra, célula), para o teste
comparar com o esperado. Uma página nova é "QUEBRA", venha de um parágrafo só
com a quebra ou da propriedade "quebra antes" do parágrafo que a começa; um
parágrafo ou linha de tabela preso ao seguinte leva "junto" no formato."""
import json
import sys
import zipfile

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def numero(valor):
    return "%g" % valor


# "JUSTIFY (3)" vira "justify".
def nome_do_enum(valor):
    return str(valor).split(" ")[0].lower() if valor is not None else "nenhum"


def formato_do_paragrafo(p):
    alinhamento = p.alignment
    alinhamento = nome_do_enum(alinhamento)
    negritos = {bool(r.bold) for r in p.runs}
    tamanhos = {numero(r.font.size.pt) for r in p.runs if r.font.size is not None}
    depois = p.paragraph_format.space_after
    return "%s %s %s %s%s" % (
        alinhamento,
        "B" if negritos == {True} else ("N" if negritos <= {False} else "misto"),
        "/".join(sorted(tamanhos)) or "-",
        numero(depois.twips) if depois is not None else "-",
        " junto" if p.paragraph_format.keep_with_next else "",
    )


# "repete" no cabeçalho que se repete a cada página, "inteira" na linha que não se parte.
def marcas_da_linha(tr):
    marcas = []
    if tr.find(W + "trPr/" + W + "tblHeader") is not None:
        marcas.append("repete")
    if tr.find(W + "trPr/" + W + "cantSplit") is not None:
        marcas.append("inteira")
    return "".join(" " + m for m in marcas)


def linhas_docx(caminho):
    import docx
    from docx.table import Table
    from docx.text.paragraph import Paragraph

    doc = docx.Document(caminho)
    linhas = []
    for elemento in doc.element.body.iterchildren():
        if elemento.tag == W + "p":
            p = Paragraph(elemento, doc)
            if elemento.findall(".//" + W + "br[@" + W + "type='page']"):
                linhas.append("QUEBRA")
            else:
                if p.paragraph_format.page_break_before:
                    linhas.append("QUEBRA")
                linhas.append("P %s: %s" % (formato_do_paragrafo(p), p.text))
        elif elemento.tag == W + "tbl":
            t = Table(elemento, doc)
            grade = [c.get(W + "w") for c in elemento.findall(W + "tblGrid/" + W + "gridCol")]
            linhas.append("TABELA %s %s" % (nome_do_enum(t.alignment), ",".join(grade)))
            for linha in t.rows:
                formatos = {formato_do_paragrafo(c.paragraphs[0]) for c in linha.cells}
                larguras = ",".join(numero(c.width.twips) for c in linha.cells)
                linhas.append("L %s %s%s: %s" % (" ; ".join(sorted(formatos)), larguras, marcas_da_linha(linha._tr),
                                                 " | ".join(c.text for c in linha.cells)))
        elif elemento.tag == W + "sectPr":
            s = doc.sections[0]
            linhas.append("SECAO %s x %s, margens %s %s %s %s" % tuple(
                numero(v.twips) for v in (s.page_width, s.page_height, s.top_margin, s.right_margin,
                                          s.bottom_margin, s.left_margin)))
    return linhas


def linhas_xlsx(caminho):
    import openpyxl
    from openpyxl.utils import get_column_letter

    wb = openpyxl.load_workbook(caminho)
    linhas = ["ABAS " + ",".join(wb.sheetnames)]
    for indice, ws in enumerate(wb.worksheets):
        # As abas depois da primeira vêm anunciadas pelo nome.
        if indice > 0:
            linhas.append("ABA " + ws.title)
        linhas.append("CONGELADO %s" % ws.freeze_panes)
        linhas.append("LARGURAS " + " ".join(
            "%s:%s=%s" % (get_column_letter(d.min), get_column_letter(d.max), numero(d.width))
            for _, d in sorted(ws.column_dimensions.items()) if d.customWidth))
        for linha in ws.iter_rows():
            for c in linha:
                if c.value is None:
                    continue
                if c.data_type == "n":
                    valor = "%.4f" % c.value
                else:
                    valor = c.value
                linhas.append("%s %s %s %s: %s" % (c.coordinate, c.data_type, "B" if c.font.b else "N",
                                                   c.number_format, valor))
    return linhas


def main():
    caminho = sys.argv[1]
    with zipfile.ZipFile(caminho) as z:
        if z.testzip() is not None:
            raise SystemExit("CRC ruim")
        membros = z.namelist()
        partes = {nome: z.read(nome).decode("utf-8") for nome in membros}
    linhas = linhas_docx(caminho) if caminho.endswith(".docx") else linhas_xlsx(caminho)
    json.dump({"membros": membros, "partes": partes, "linhas": linhas}, sys.stdout, ensure_ascii=False)


main()
