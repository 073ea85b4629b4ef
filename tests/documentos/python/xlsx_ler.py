# Abre uma pasta XLSX com o openpyxl e imprime, em JSON, as abas e, por
# célula, valor, tipo, formato de número e negrito.
import datetime
import json
import sys

import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
abas = []
for ws in wb.worksheets:
    celulas = {}
    for linha in ws.iter_rows():
        for c in linha:
            if c.value is None:
                continue
            valor = c.value
            if isinstance(valor, (datetime.date, datetime.datetime)):
                valor = valor.isoformat()
            celulas[c.coordinate] = {"valor": valor, "tipo": c.data_type,
                                     "formato": c.number_format, "negrito": bool(c.font.b)}
    abas.append({"nome": ws.title, "celulas": celulas,
                 "largura": ws.column_dimensions["A"].width})
print(json.dumps({"abas": abas}))
