# Sementes dos leitores de desenho da bancada (rodar com /usr/bin/python3 nesta pasta):
# JSON próprio, DXF (blocos, atributos, hachura com arco) e GeoJSON, bons e ruins.
import json
import os


def gravar(pasta, nome, dados):
    os.makedirs(pasta, exist_ok=True)
    with open(os.path.join(pasta, nome), "wb") as f:
        f.write(dados if isinstance(dados, bytes) else dados.encode("utf-8"))


def pares(*itens):
    return "".join("%s\n%s\n" % (c, v) for c, v in itens)


def dxf(blocos, entidades):
    return (pares((0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1015"), (0, "ENDSEC"))
            + pares((0, "SECTION"), (2, "BLOCKS")) + blocos + pares((0, "ENDSEC"))
            + pares((0, "SECTION"), (2, "ENTITIES")) + entidades + pares((0, "ENDSEC"), (0, "EOF")))


def bloco(nome, conteudo, base=(0, 0)):
    return (pares((0, "BLOCK"), (8, "0"), (2, nome), (70, 0), (10, base[0]), (20, base[1])) + conteudo
            + pares((0, "ENDBLK"), (8, "0")))


def insercao(nome, x=0, y=0, escala=1, giro=0, camada="0", atributos=""):
    s = pares((0, "INSERT"), (8, camada), (66, 1 if atributos else 0), (2, nome), (10, x), (20, y),
              (41, escala), (42, escala), (50, giro))
    return s + atributos + (pares((0, "SEQEND"), (8, camada)) if atributos else "")


quadrado = pares((0, "LWPOLYLINE"), (8, "0"), (90, 4), (70, 1), (10, 0), (20, 0), (42, 0.4), (10, 20), (20, 0),
                 (10, 20), (20, 20), (10, 0), (20, 20))
atributo = pares((0, "ATTRIB"), (8, "NUMEROS"), (10, 5), (20, 5), (40, 2), (1, "L-07"), (2, "NUMERO"), (70, 0))
gravar("dxf", "blocos_aninhados_e_atributo",
       dxf(bloco("LOTE", quadrado + insercao("MARCO", 0, 0)) + bloco("MARCO", pares(
           (0, "CIRCLE"), (8, "0"), (10, 0), (20, 0), (40, 1))),
           insercao("LOTE", 100, 200, 2, 90, "LOTES", atributo)
           + pares((0, "MTEXT"), (8, "T"), (10, 1), (20, 1), (40, 2), (1, "{\\fArial|b1;Q-A}\\PL-01"))))
gravar("dxf", "bloco_que_insere_a_si_mesmo", dxf(bloco("A", insercao("A")), insercao("A")))
gravar("dxf", "hachura_arco_angulo_enorme", dxf("", pares(
    (0, "HATCH"), (8, "APP"), (10, 0), (20, 0), (30, 0), (2, "SOLID"), (70, 1), (71, 0), (91, 1), (92, 0), (93, 2),
    (72, 2), (10, 0), (20, 0), (40, 5), (50, "1e300"), (51, 90), (73, 1),
    (72, 1), (10, 0), (20, 5), (11, 5), (21, 0), (75, 0), (76, 1), (98, 0))))

desenho = {"formato": "zunda-bancada-desenho", "versao": 2, "futuro": {"x": 1},
           "camadas": [{"nome": "LOTES", "cor": "#ffb84d", "visivel": True, "novo": 1}],
           "polilinhas": [{"camada": "LOTES", "fechada": True, "pontos": [[0, 0], [10, 0], [10, 10]],
                           "bojos": [0, 0.4, 0], "id": "a"}],
           "textos": [{"texto": "Q-A L-01", "posicao": [5, 5], "altura": 2, "camada": "LOTES"}],
           "pontos": [{"nome": "P1", "posicao": [0, 0], "cota": 612.4}],
           "hachuras": [{"camada": "LOTES", "cor": "#8c43a047", "contorno": [[0, 0], [10, 0], [10, 10]]}],
           "tabelas": [{"titulo": "QUADRO", "cabecalho": ["a"], "linhas": [["1"]], "alturaTexto": 2, "posicao": [0, 0]}],
           "dadosModulo": {"projeto": {"loteamento": "Jardim"}, "nota": "x"}}
gravar("desenhojson", "formato_mais_novo", json.dumps(desenho, ensure_ascii=False))
gravar("desenhojson", "bojo_ruim", json.dumps({"formato": "zunda-bancada-desenho", "versao": 1, "polilinhas": [
    {"camada": "L", "pontos": [[0, 0], [1, 0]], "bojos": [2000, 0]}]}))
gravar("desenhojson", "outro_json", b'{"type": "FeatureCollection", "features": []}')


def anel(x, y, l):
    return [[x, y], [x + l, y], [x + l, y + l], [x, y + l], [x, y]]


crs = {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::31983"}}
gravar("geojson", "multipolygon_com_furo_e_rotulo", json.dumps({"type": "FeatureCollection", "crs": crs, "features": [
    {"type": "Feature", "properties": {"camada": "QUADRAS", "rotulo": "Q-A"},
     "geometry": {"type": "MultiPolygon", "coordinates": [[anel(350000, 7400000, 100), anel(350040, 7400040, 20)],
                                                          [anel(350200, 7400000, 10)]]}},
    {"type": "Feature", "properties": None,
     "geometry": {"type": "LineString", "coordinates": [[350000, 7399990], [350100, 7399990]]}},
    {"type": "Feature", "properties": {"texto": "Rua A"},
     "geometry": {"type": "GeometryCollection", "geometries": [{"type": "Point", "coordinates": [350050, 7399995]}]}}]}))
gravar("geojson", "graus", json.dumps({"type": "FeatureCollection", "features": [
    {"type": "Feature", "properties": {}, "geometry": {"type": "Polygon", "coordinates": [anel(-46.6, -23.5, 0.01)]}}]}))
gravar("geojson", "sem_propriedades", json.dumps({"type": "Feature", "geometry": {
    "type": "Polygon", "coordinates": [anel(712000, 7395000, 30)]}}))
