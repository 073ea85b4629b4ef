"""Lê uma pasta de trabalho com o openpyxl e a descreve em JSON na saída.

Cada aba: nome, dimensão e as linhas; cada célula é null (ausente), o texto
ou {"n": número, "fmt": formato do número}. A linha 1 diz também quais
células estão em negrito.
"""
import json
import sys

import openpyxl


def celula(c):
    if c.value is None:
        return None
    if isinstance(c.value, (int, float)) and not isinstance(c.value, bool):
        return {"n": c.value, "fmt": c.number_format}
    return str(c.value)


def aba(ws):
    linhas = [[celula(c) for c in linha] for linha in ws.iter_rows()]
    negrito = [bool(c.font and c.font.b) for c in ws[1]] if ws.max_row >= 1 else []
    return {"nome": ws.title, "colunas": ws.max_column, "linhas": linhas, "negritoLinha1": negrito}


def main():
    livro = openpyxl.load_workbook(sys.argv[1])
    json.dump({"abas": [aba(ws) for ws in livro.worksheets]}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
