# Cria com o python-docx o documento de que o LibreOffice faz um modelo de
# papel timbrado: cabeçalho com texto e um logotipo PNG, rodapé (se pedido),
# margens próprias e um corpo que não pode sobrar no documento final.
# Uso: modelo_criar.py saida.docx texto_do_cabecalho texto_do_rodape (vazio: sem rodapé)
import json
import struct
import sys
import tempfile
import zlib

import docx
from docx.shared import Cm, Twips


def png(largura, altura):
    # Um PNG RGB de faixas coloridas, sem biblioteca de imagens.
    linhas = b"".join(b"\x00" + b"".join(bytes((x * 4 % 256, 90, y * 8 % 256)) for x in range(largura))
                      for y in range(altura))

    def bloco(tipo, dados):
        return (struct.pack(">I", len(dados)) + tipo + dados
                + struct.pack(">I", zlib.crc32(tipo + dados) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + bloco(b"IHDR", struct.pack(">IIBBBBB", largura, altura, 8, 2, 0, 0, 0))
            + bloco(b"IDAT", zlib.compress(linhas)) + bloco(b"IEND", b""))


saida, texto_cabecalho, texto_rodape = sys.argv[1], sys.argv[2], sys.argv[3]
d = docx.Document()
s = d.sections[0]
s.left_margin = Twips(2000)
s.top_margin = Twips(2200)
s.header_distance = Twips(600)
cab = s.header.paragraphs[0]
with tempfile.NamedTemporaryFile(suffix=".png") as f:
    f.write(png(60, 30))
    f.flush()
    cab.add_run().add_picture(f.name, width=Cm(3))
cab.add_run(" " + texto_cabecalho)
if texto_rodape:
    s.footer.paragraphs[0].text = texto_rodape
d.add_paragraph("CORPO DO MODELO QUE NÃO PODE SOBRAR")
d.save(saida)
print(json.dumps({"criado": saida}))
