# Gera o corpus semente dos alvos de fuzzing (rodar com /usr/bin/python3 nesta pasta).
# Fluxos DEFLATE pelo zlib do Python e pacotes ZIP pelo zipfile, válidos e quebrados.
import io
import os
import warnings
import zipfile
import zlib

XML = (b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n<worksheet><sheetData>'
       + b"".join(b'<row r="%d"><c r="A%d" t="inlineStr" s="0"><is><t>Q1-L%d &amp; lote</t></is></c>'
                  b'<c r="B%d" s="2"><v>%d.250000</v></c></row>' % (i, i, i, i, i * 37) for i in range(1, 60))
       + b"</sheetData></worksheet>")


def cru(dados, nivel=6, estrategia=zlib.Z_DEFAULT_STRATEGY):
    c = zlib.compressobj(nivel, zlib.DEFLATED, -15, 9, estrategia)
    return c.compress(dados) + c.flush()


def gravar(pasta, nome, dados):
    os.makedirs(pasta, exist_ok=True)
    with open(os.path.join(pasta, nome), "wb") as f:
        f.write(dados)


fluxos = {
    "nivel0": cru(XML, 0),
    "nivel1": cru(XML, 1),
    "nivel6": cru(XML, 6),
    "nivel9": cru(XML + bytes(range(256)) * 4, 9),
    "fixo": cru(XML, 6, zlib.Z_FIXED),
    "so_huffman": cru(XML, 6, zlib.Z_HUFFMAN_ONLY),
    "rle": cru(b"a" * 500 + b"b" * 300, 6, zlib.Z_RLE),
    "vazio": cru(b""),
    "tipo3": b"\x07\x00",
    "truncado": cru(XML)[:-5],
}
for nome, fluxo in fluxos.items():
    gravar("rawdeflate", nome, b"\x10\x00" + fluxo)
    gravar("rawdeflatetosink", nome, fluxo)
# Passa de 4 MiB: entrega um pedaço inteiro e o resto.
gravar("rawdeflatetosink", "zeros_5mib", cru(bytes(5 * 1024 * 1024), 9))


def pacote(membros, comentario=b""):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w") as z:
        z.comment = comentario
        for nome, dados, metodo in membros:
            info = zipfile.ZipInfo(nome, date_time=(2024, 5, 6, 7, 8, 10))
            info.compress_type = metodo
            z.writestr(info, dados)
    return b.getvalue()


S, D = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED
pacotes = {
    "armazenado": pacote([("mimetype", b"application/vnd.oasis.opendocument.spreadsheet", S),
                          ("content.xml", XML, S)]),
    "deflate": pacote([("xl/worksheets/sheet1.xml", XML, D), ("vazio", b"", D), ("b.txt", b"bbb", S)]),
    "pastas_e_fuga": pacote([("docs/", b"", S), ("docs/a.txt", b"A", D), ("../../fora.txt", b"F", S),
                             ("..\\..\\fora2.txt", b"F2", S), ("x/..", b"P", S), (".", b"P", S)]),
    "comentario": pacote([("a", b"a", S)], b"comentario " * 20),
    "vazio": pacote([]),
}
quebrado = bytearray(pacotes["deflate"])
quebrado[8] = 12  # método 12 no cabeçalho local e no central
quebrado[quebrado.index(b"PK\x01\x02") + 10] = 12
pacotes["metodo12"] = bytes(quebrado)
pacotes["truncado"] = pacotes["deflate"][:-30]


def sobrepostos(pacote_bom, vezes):
    # O diretório central repetido `vezes` vezes: todos os nomes apontam
    # para o mesmo cabeçalho local (o arquivo pequeno que pede muita memória).
    central = pacote_bom.index(b"PK\x01\x02")
    fim = pacote_bom.index(b"PK\x05\x06")
    cabecalho = pacote_bom[central:fim]
    registro = bytearray(pacote_bom[fim:])
    registro[8:10] = registro[10:12] = vezes.to_bytes(2, "little")
    registro[12:16] = (len(cabecalho) * vezes).to_bytes(4, "little")
    return pacote_bom[:central] + cabecalho * vezes + bytes(registro)


pacotes["sobrepostos"] = sobrepostos(pacote([("a.txt", bytes(1 << 20), D)]), 300)
# Os dados do primeiro membro crescem sobre o cabeçalho local do segundo.
cobre = bytearray(pacote([("a.txt", b"0123456789", S), ("b.txt", b"0123456789", S)]))
for pos in (18, 22, cobre.index(b"PK\x01\x02") + 20, cobre.index(b"PK\x01\x02") + 24):
    cobre[pos:pos + 4] = (11).to_bytes(4, "little")
pacotes["dados_sobre_o_vizinho"] = bytes(cobre)
# O mesmo nome duas vezes, só com a caixa trocada, e o mesmo arquivo em pastas diferentes.
with warnings.catch_warnings():
    warnings.simplefilter("ignore")  # o zipfile avisa do nome repetido, e grava
    pacotes["nomes_repetidos"] = pacote([("word/document.xml", XML, D), ("Word/Document.XML", b"B", S),
                                         ("word/document.xml", b"C", S), ("a/x.txt", b"1", S), ("b/x.txt", b"2", S)])
for nome, dados in pacotes.items():
    for alvo in ("readzip", "zipentrynames", "extractziptodir"):
        gravar(alvo, nome, dados)
