# Grava um ZIP com o zipfile do Python. Entrada (stdin, JSON): lista de
# [nome, dados em base64, método (0 armazenado, 8 deflate), nível].
import base64
import json
import sys
import zipfile

membros = json.load(sys.stdin)
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for nome, dados, metodo, nivel in membros:
        info = zipfile.ZipInfo(nome, date_time=(2024, 5, 6, 7, 8, 10))
        info.compress_type = zipfile.ZIP_DEFLATED if metodo == 8 else zipfile.ZIP_STORED
        z.writestr(info, base64.b64decode(dados), compresslevel=nivel)
