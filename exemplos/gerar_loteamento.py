#!/usr/bin/python3
"""Gera loteamento-exemplo.json: um loteamento em UTM (fuso 23S) para a bancada.

Gleba de 300 x 200 m: faixa de APP ao sul (córrego), três ruas leste-oeste,
duas ruas norte-sul, seis quadras (A e B já divididas em lotes, C a F prontas
para dividir), área verde e área institucional ao norte, pontos levantados com
cota e alguns ocupantes cadastrados. Rode de novo depois de mudar o desenho.
"""
import json
import os

E0, N0 = 712_000.0, 7_395_000.0


def pt(x, y):
    return [round(E0 + x, 3), round(N0 + y, 3)]


def retangulo(x0, y0, x1, y1):
    return [pt(x0, y0), pt(x1, y0), pt(x1, y1), pt(x0, y1)]


def poligono(camada, x0, y0, x1, y1):
    return {"camada": camada, "fechada": True, "pontos": retangulo(x0, y0, x1, y1)}


def texto(t, x, y, camada, altura=2.0, rotacao=0.0, h=1, v=2):
    return {"texto": t, "posicao": pt(x, y), "altura": altura, "rotacao": rotacao,
            "camada": camada, "alinhamentoH": h, "alinhamentoV": v}


def digitos_cpf(base):
    """Completa nove dígitos com os dois verificadores."""
    d = [int(c) for c in base]
    for n in (10, 11):
        s = sum(v * (n - i) for i, v in enumerate(d))
        r = s * 10 % 11
        d.append(0 if r == 10 else r)
    s = "".join(map(str, d))
    return f"{s[:3]}.{s[3:6]}.{s[6:9]}-{s[9:]}"


GLEBA = "PERÍMETRO DA GLEBA"
QUADRAS = "QUADRAS"
LOTES = "LOTES"
NUMEROS = "LOTES - NUMERAÇÃO"
VIARIO = "SISTEMA VIÁRIO"
RUAS = "NOMES DE RUAS"
VERDE = "ÁREA VERDE"
INSTITUCIONAL = "ÁREA INSTITUCIONAL"
APP = "APP"

camadas = [
    {"nome": GLEBA, "cor": "#ff5252", "visivel": True},
    {"nome": VIARIO, "cor": "#9e9e9e", "visivel": True},
    {"nome": QUADRAS, "cor": "#ffffff", "visivel": True},
    {"nome": LOTES, "cor": "#ffb84d", "visivel": True},
    {"nome": NUMEROS, "cor": "#ffe0b2", "visivel": True},
    {"nome": RUAS, "cor": "#b0bec5", "visivel": True},
    {"nome": VERDE, "cor": "#66bb6a", "visivel": True},
    {"nome": INSTITUCIONAL, "cor": "#ba68c8", "visivel": True},
    {"nome": APP, "cor": "#4fc3f7", "visivel": True},
]

polilinhas = [poligono(GLEBA, 0, 0, 300, 200)]
textos = []
hachuras = []

# Ruas: três faixas leste-oeste de 12 m e dois trechos norte-sul entre as quadras.
for y0 in (30, 92, 154):
    polilinhas.append(poligono(VIARIO, 0, y0, 300, y0 + 12))
for x0 in (96, 204):
    for y0, y1 in ((42, 92), (104, 154)):
        polilinhas.append(poligono(VIARIO, x0, y0, x0 + 12, y1))
textos += [
    texto("Rua das Flores", 50, 36, RUAS, 3),
    texto("Rua dos Ipês", 160, 98, RUAS, 3),
    texto("Rua Projetada 1", 250, 160, RUAS, 3),
    texto("Avenida Brasil", 102, 130, RUAS, 3, 90),
    texto("Rua Projetada 2", 210, 70, RUAS, 3, 90),
]

# Áreas públicas.
polilinhas.append(poligono(APP, 0, 0, 300, 30))
polilinhas.append(poligono(VERDE, 0, 166, 150, 200))
polilinhas.append(poligono(INSTITUCIONAL, 150, 166, 300, 200))
hachuras.append({"camada": APP, "cor": "#504fc3f7", "contorno": retangulo(0, 0, 300, 30)})
hachuras.append({"camada": VERDE, "cor": "#5066bb6a", "contorno": retangulo(0, 166, 150, 200)})
textos += [
    texto("APP — Córrego do Pinhal (30 m)", 150, 15, APP, 3),
    texto("ÁREA VERDE", 75, 183, VERDE, 3),
    texto("ÁREA INSTITUCIONAL", 225, 183, INSTITUCIONAL, 3),
]

# Quadras: A, B, C na primeira fileira; D, E, F na segunda.
colunas = [(0, 96), (108, 204), (216, 300)]
fileiras = [(42, 92), (104, 154)]
quadras = {}
for (y0, y1), nomes in zip(fileiras, ("ABC", "DEF")):
    for (x0, x1), nome in zip(colunas, nomes):
        quadras[nome] = (x0, y0, x1, y1)
        polilinhas.append(poligono(QUADRAS, x0, y0, x1, y1))
        if nome not in "AB":
            textos.append(texto(f"QUADRA {nome}", (x0 + x1) / 2, (y0 + y1) / 2, QUADRAS, 3))

# Quadras A e B divididas: duas fileiras de 8 lotes de 12 x 25 m, fundo a fundo;
# numeração de oeste para leste na frente sul e de volta na frente norte.
for nome in "AB":
    x0, y0, x1, y1 = quadras[nome]
    meio = (y0 + y1) / 2
    lotes = [(x0 + 12 * i, y0, x0 + 12 * (i + 1), meio) for i in range(8)]
    lotes += [(x0 + 12 * (7 - i), meio, x0 + 12 * (8 - i), y1) for i in range(8)]
    for n, (a, b, c, d) in enumerate(lotes, start=1):
        polilinhas.append({"camada": LOTES, "cor": "#ffb84d", "fechada": True, "pontos": retangulo(a, b, c, d)})
        cx, cy = (a + c) / 2, (b + d) / 2
        textos.append({**texto(f"Q-{nome} L-{n:02d}", cx, cy + 1.2, NUMEROS, 1.6), "cor": "#ffe0b2"})
        textos.append({**texto("300,00 m²", cx, cy - 1.2, NUMEROS, 1.28), "cor": "#ffe0b2"})

# Pontos do levantamento planialtimétrico.
cotas = [
    ("P01", "marco da gleba", 0, 0, 598.42), ("P02", "marco da gleba", 300, 0, 597.86),
    ("P03", "marco da gleba", 300, 200, 612.35), ("P04", "marco da gleba", 0, 200, 613.10),
    ("P05", "margem do córrego", 80, 4, 596.90), ("P06", "margem do córrego", 220, 5, 596.55),
    ("P07", "meio-fio", 4, 33, 600.12), ("P08", "meio-fio", 112, 95, 604.80),
    ("P09", "meio-fio", 285, 157, 608.95), ("P10", "terreno", 40, 120, 606.40),
    ("P11", "terreno", 260, 70, 602.25), ("P12", "terreno", 30, 192, 611.70),
]
pontos = [{"nome": n, "descricao": d, "posicao": pt(x, y), "cota": c} for n, d, x, y, c in cotas]

cadastro = {"v": 1, "lotes": {
    "Q-A L-01": {"titular": "Maria Aparecida dos Santos", "cpf": digitos_cpf("529982247"),
                 "rg": "12.345.678-9", "estadoCivil": "Casado(a)", "conjuge": "José Carlos dos Santos",
                 "cpfConjuge": digitos_cpf("111444777"), "profissao": "Costureira", "telefone": "(15) 99123-4567",
                 "renda": "2.430,00", "moradores": "4", "endereco": "Rua das Flores", "numero": "120",
                 "ocupaDesde": "2004", "uso": "Residencial", "padrao": "Alvenaria",
                 "documento": "Contrato de compra e venda", "situacao": "Cadastrado", "areaConstruida": "86,50"},
    "Q-A L-02": {"titular": "João Batista Ferreira", "cpf": digitos_cpf("390533447"),
                 "estadoCivil": "Solteiro(a)", "renda": "1.621,00", "moradores": "2",
                 "endereco": "Rua das Flores", "numero": "132", "ocupaDesde": "2011", "uso": "Residencial",
                 "padrao": "Madeira", "documento": "Recibo", "situacao": "Cadastrado"},
    "Q-A L-03": {"titular": "Ana Lúcia Prado", "cpf": "123.456.789-00", "estadoCivil": "União estável",
                 "renda": "9.800,00", "moradores": "3", "uso": "Misto", "padrao": "Alvenaria",
                 "situacao": "Cadastrado", "obs": "CPF a conferir com o documento original"},
    "Q-A L-04": {"situacao": "Lote vago", "uso": "Lote vago", "padrao": "Sem construção"},
    "Q-B L-01": {"titular": "Comércio Ipê Ltda. (Sr. Paulo Ramos)", "cpf": digitos_cpf("714602380"),
                 "estadoCivil": "Divorciado(a)", "renda": "12.500,00", "moradores": "1", "uso": "Comercial",
                 "endereco": "Avenida Brasil", "numero": "15", "situacao": "Ausente — voltar"},
}}

desenho = {
    "formato": "zunda-bancada-desenho", "versao": 1,
    "camadas": camadas, "polilinhas": polilinhas, "textos": textos, "pontos": pontos,
    "hachuras": hachuras, "tabelas": [],
    "dadosModulo": {"reurbCadastro": cadastro, "reurbPecas": {"desconformidades": True}},
}

destino = os.path.join(os.path.dirname(os.path.abspath(__file__)), "loteamento-exemplo.json")
with open(destino, "w", encoding="utf-8") as f:
    json.dump(desenho, f, ensure_ascii=False, indent=1)
    f.write("\n")
print(destino)
