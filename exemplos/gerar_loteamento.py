#!/usr/bin/python3
"""Gera os desenhos de exemplo da bancada, em UTM (fuso 23S).

loteamento-exemplo.json: gleba de 300 x 200 m, faixa de APP ao sul (córrego),
três ruas leste-oeste, duas ruas norte-sul, seis quadras (A e B já divididas em
lotes, C a F prontas para dividir), área verde e área institucional ao norte,
pontos levantados com cota e alguns ocupantes cadastrados.

loteamento-curvas.json: quadras com esquinas em arco de concordância (raio 9 m)
nos cruzamentos, uma avenida em curva (frente de quadra em arco, divisa norte
da gleba em arco) e lotes de esquina com o arco. Os arcos vão como "bojos".

Rode de novo depois de mudar um desenho.
"""
import json
import math
import os

E0, N0 = 712_000.0, 7_395_000.0


def pt(x, y):
    return [round(E0 + x, 3), round(N0 + y, 3)]


def ptx(x, y):
    """Ponto calculado (sobre um arco): sem arredondar, para as pontas coincidirem."""
    return [E0 + x, N0 + y]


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

def exemplo():
    """O loteamento de ruas retas, com cadastro: todas as ferramentas de uma vez."""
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
    return desenho


# --- Desenho com arcos --------------------------------------------------------

# Bojo do DXF de um arco de ângulo central dado (radianos, positivo anti-horário).
def bojo(angulo):
    return math.tan(angulo / 4)


R_ESQUINA = 9.0                 # arco de concordância nos cruzamentos
Q = bojo(math.pi / 2)           # esquina de 90° de uma quadra (convexa, anti-horária)


def poligono_curvo(camada, vertices, **extra):
    """vertices = [(x, y, bojo do trecho que sai do vértice)], anti-horário."""
    return {"camada": camada, "fechada": True, "pontos": [ptx(x, y) for x, y, _ in vertices],
            "bojos": [b for _, _, b in vertices], **extra}


def retangulo_arredondado(x0, y0, x1, y1, cantos):
    """Retângulo com os cantos dados ("SO", "SE", "NE", "NO") em arco de raio R_ESQUINA."""
    r = R_ESQUINA
    # Cada canto: o vértice, ou a entrada (com o bojo) e a saída do arco.
    por_canto = {
        "SO": [(x0, y0, 0.0)] if "SO" not in cantos else [(x0, y0 + r, Q), (x0 + r, y0, 0.0)],
        "SE": [(x1, y0, 0.0)] if "SE" not in cantos else [(x1 - r, y0, Q), (x1, y0 + r, 0.0)],
        "NE": [(x1, y1, 0.0)] if "NE" not in cantos else [(x1, y1 - r, Q), (x1 - r, y1, 0.0)],
        "NO": [(x0, y1, 0.0)] if "NO" not in cantos else [(x0 + r, y1, Q), (x0, y1 - r, 0.0)],
    }
    return por_canto["SO"] + por_canto["SE"] + por_canto["NE"] + por_canto["NO"]


def area_curva(vertices):
    """Área do polígono com arcos: o das cordas mais os segmentos circulares."""
    soma = 0.0
    for i, (x, y, b) in enumerate(vertices):
        x2, y2, _ = vertices[(i + 1) % len(vertices)]
        soma += x * y2 - x2 * y
        if b:
            corda = math.hypot(x2 - x, y2 - y)
            theta = 4 * math.atan(b)
            raio = corda * (1 + b * b) / (4 * abs(b))
            soma += raio * raio * (theta - math.sin(theta))  # dobro do segmento, com sinal
    return abs(soma) / 2


def m2(area):
    return f"{area:,.2f} m²".replace(",", "X").replace(".", ",").replace("X", ".")


def curvas():
    """Loteamento com esquinas em arco e uma avenida em curva, sem cadastro."""
    polilinhas, textos, hachuras = [], [], []

    # Avenida Beira-Rio ao norte: arcos concêntricos de raio 458 m (borda sul,
    # frente das quadras) e 470 m (divisa norte da gleba), centro ao sul.
    cx, cy, r_sul, r_norte = 120.0, -318.0, 458.0, 470.0

    def no_circulo(raio, x):
        return x, cy + math.sqrt(raio * raio - (x - cx) ** 2)

    def angulo(x, y):
        return math.atan2(y - cy, x - cx)

    s0, s60, s240 = no_circulo(r_sul, 0), no_circulo(r_sul, 60), no_circulo(r_sul, 240)
    n0, n240 = no_circulo(r_norte, 0), no_circulo(r_norte, 240)
    # Do leste para o oeste o arco é anti-horário (bojo positivo).
    b_sul_60_0 = bojo(angulo(*s0) - angulo(*s60))
    b_sul_240_60 = bojo(angulo(*s60) - angulo(*s240))
    b_norte = bojo(angulo(*n0) - angulo(*n240))

    gleba = [(0, 0, 0.0), (240, 0, 0.0), (*n240, b_norte), (*n0, 0.0)]
    polilinhas.append(poligono_curvo(GLEBA, gleba))

    # Ruas: Palmeiras (sul) e Acácias (meio) retas; Rua do Bosque norte-sul
    # leva as quatro sobras das esquinas arredondadas (arcos côncavos para ela).
    polilinhas.append(poligono(VIARIO, 0, 0, 240, 12))
    polilinhas.append(poligono(VIARIO, 0, 62, 240, 74))
    a, b, y0, y1, r = 108, 120, 12, 62, R_ESQUINA
    bosque = [(a - r, y0, 0.0), (b + r, y0, -Q), (b, y0 + r, 0.0), (b, y1 - r, -Q),
              (b + r, y1, 0.0), (a - r, y1, -Q), (a, y1 - r, 0.0), (a, y0 + r, -Q)]
    polilinhas.append(poligono_curvo(VIARIO, bosque))
    avenida = [(*s0, -b_sul_60_0), (*s60, -b_sul_240_60), (*s240, 0.0), (*n240, b_norte), (*n0, 0.0)]
    polilinhas.append(poligono_curvo(VIARIO, avenida))
    textos += [
        texto("Rua das Palmeiras", 60, 6, RUAS, 3),
        texto("Rua das Acácias", 170, 68, RUAS, 3),
        texto("Rua do Bosque", 114, 37, RUAS, 3, 90),
        texto("Avenida Beira-Rio", 120, 146, RUAS, 3),
    ]

    # Quadras: A e B com as esquinas da Rua do Bosque em arco; C com a frente
    # em arco para a avenida, ao lado da área verde.
    quadra_a = retangulo_arredondado(0, 12, 108, 62, {"SE", "NE"})
    quadra_b = retangulo_arredondado(120, 12, 240, 62, {"SO", "NO"})
    quadra_c = [(60, 74, 0.0), (240, 74, 0.0), (*s240, b_sul_240_60), (*s60, 0.0)]
    verde = [(0, 74, 0.0), (60, 74, 0.0), (*s60, b_sul_60_0), (*s0, 0.0)]
    for q in (quadra_a, quadra_b, quadra_c):
        polilinhas.append(poligono_curvo(QUADRAS, q))
    textos += [texto("QUADRA B", 180, 37, QUADRAS, 3), texto("QUADRA C", 150, 100, QUADRAS, 3)]
    polilinhas.append(poligono_curvo(VERDE, verde))
    # A hachura não tem arcos: o contorno segue o arco em cordas de 1 grau.
    a60, a0 = angulo(*s60), angulo(*s0)
    passos = max(1, math.ceil(math.degrees(a0 - a60)))
    arco = [ptx(cx + r_sul * math.cos(a60 + (a0 - a60) * k / passos), cy + r_sul * math.sin(a60 + (a0 - a60) * k / passos))
            for k in range(passos + 1)]
    hachuras.append({"camada": VERDE, "cor": "#5066bb6a", "contorno": [pt(0, 74), pt(60, 74)] + arco})
    textos.append(texto("ÁREA VERDE", 30, 96, VERDE, 3))

    # Quadra A dividida: 2 x 9 lotes de 12 x 25 m; os de esquina (L-09 e L-10)
    # levam o arco da esquina. Numeração como no outro exemplo.
    lotes = [(12 * i, 12, 12 * (i + 1), 37, {"SE"} if i == 8 else set()) for i in range(9)]
    lotes += [(12 * (8 - i), 37, 12 * (9 - i), 62, {"NE"} if i == 0 else set()) for i in range(9)]
    for n, (x0, ya, x1, yb, cantos) in enumerate(lotes, start=1):
        vertices = retangulo_arredondado(x0, ya, x1, yb, cantos)
        if cantos:
            polilinhas.append(poligono_curvo(LOTES, vertices, cor="#ffb84d"))
        else:
            polilinhas.append({"camada": LOTES, "cor": "#ffb84d", "fechada": True, "pontos": retangulo(x0, ya, x1, yb)})
        mx, my = (x0 + x1) / 2, (ya + yb) / 2
        textos.append({**texto(f"Q-A L-{n:02d}", mx, my + 1.2, NUMEROS, 1.6), "cor": "#ffe0b2"})
        textos.append({**texto(m2(area_curva(vertices)), mx, my - 1.2, NUMEROS, 1.28), "cor": "#ffe0b2"})

    marcos = [("P01", 0, 0), ("P02", 240, 0), ("P03", *n240), ("P04", *n0)]
    pontos = [{"nome": n, "descricao": "marco da gleba", "posicao": ptx(x, y), "cota": 0} for n, x, y in marcos]

    usadas = {GLEBA, VIARIO, QUADRAS, LOTES, NUMEROS, RUAS, VERDE}
    return {
        "formato": "zunda-bancada-desenho", "versao": 1,
        "camadas": [c for c in camadas if c["nome"] in usadas], "polilinhas": polilinhas, "textos": textos,
        "pontos": pontos, "hachuras": hachuras, "tabelas": [], "dadosModulo": {},
    }


def gravar(nome, desenho):
    destino = os.path.join(os.path.dirname(os.path.abspath(__file__)), nome)
    with open(destino, "w", encoding="utf-8") as f:
        json.dump(desenho, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(destino)


if __name__ == "__main__":
    gravar("loteamento-exemplo.json", exemplo())
    gravar("loteamento-curvas.json", curvas())
