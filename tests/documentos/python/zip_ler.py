# Lê um ZIP com o zipfile do Python e imprime, em JSON, o que ele vê:
# nomes na ordem, resultado do testzip (CRC), dados, métodos e datas.
import base64
import json
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as z:
    infos = z.infolist()
    print(json.dumps({
        "nomes": [i.filename for i in infos],
        "testzip": z.testzip(),
        "dados": [base64.b64encode(z.read(i)).decode() for i in infos],
        "metodos": [i.compress_type for i in infos],
        "datas": [list(i.date_time) for i in infos],
    }))
