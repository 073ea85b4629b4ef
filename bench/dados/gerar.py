#!/usr/bin/python3
"""Gera as entradas do bench_documentos: membros DEFLATE de documentos que o
LibreOffice grava, na compressão dele.

Monta um memorial descritivo (HTML -> DOCX) e um cadastro de ocupantes (CSV ->
XLSX e ODS) com conteúdo variado e reproduzível, converte com o LibreOffice sem
interface e copia o fluxo DEFLATE cru de alguns membros para <membro>.deflate
nesta pasta. Uso (de qualquer pasta):

    /usr/bin/python3 bench/dados/gerar.py
"""

import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
from datetime import date, timedelta

AQUI = os.path.dirname(os.path.abspath(__file__))

# (documento, membro no pacote, arquivo gravado aqui)
MEMBROS = [
    ("memorial.docx", "word/document.xml", "docx_document.xml.deflate"),
    ("memorial.docx", "word/styles.xml", "docx_styles.xml.deflate"),
    ("cadastro.xlsx", "xl/worksheets/sheet1.xml", "xlsx_sheet1.xml.deflate"),
    ("cadastro.xlsx", "xl/sharedStrings.xml", "xlsx_sharedStrings.xml.deflate"),
    ("cadastro.ods", "content.xml", "ods_content.xml.deflate"),
    ("cadastro.ods", "styles.xml", "ods_styles.xml.deflate"),
]

NOMES = ["Maria", "José", "Ana", "João", "Antônio", "Francisca", "Carlos", "Paulo", "Adriana", "Lucas",
         "Juliana", "Marcos", "Patrícia", "Raimundo", "Sebastião", "Luzia", "Rita", "Pedro", "Cícero", "Edna"]
SOBRENOMES = ["Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima",
              "Gomes", "Costa", "Ribeiro", "Martins", "Carvalho", "Araújo", "Melo", "Barbosa", "Nascimento"]
RUAS = ["Rua das Acácias", "Rua Projetada A", "Avenida Brasil", "Travessa São Jorge", "Rua Sete de Setembro",
        "Rua Ipê Amarelo", "Alameda dos Buritis", "Rua Padre Cícero", "Viela 3", "Estrada Municipal VIC-040"]
SITUACOES = ["Cadastrado", "Vistoriado", "Pendente de documentos", "Notificado", "Titulado"]


def nome(g):
    return "%s %s %s" % (g.choice(NOMES), g.choice(SOBRENOMES), g.choice(SOBRENOMES))


def cpf(g):
    d = [g.randrange(10) for _ in range(9)]
    for n in (10, 11):
        s = sum(v * (n - i) for i, v in enumerate(d)) % 11
        d.append(0 if s < 2 else 11 - s)
    t = "".join(map(str, d))
    return "%s.%s.%s-%s" % (t[0:3], t[3:6], t[6:9], t[9:11])


def decimal(v, casas=2):
    return ("%.*f" % (casas, v)).replace(".", ",")


def angulo(g):
    return "%d°%02d'%02d\"" % (g.randrange(360), g.randrange(60), g.randrange(60))


def memorial_html(g, lotes):
    """Um memorial por lote: perímetro vértice a vértice e a tabela de coordenadas."""
    partes = ["<html><head><meta charset=\"utf-8\"><title>Memorial descritivo</title></head><body>",
              "<h1>Memorial descritivo do loteamento Jardim Boa Vista</h1>",
              "<p>Município de Vitória da Conquista, Estado da Bahia. Sistema de coordenadas UTM, "
              "fuso 24 Sul, datum SIRGAS 2000. Áreas em metros quadrados e distâncias em metros.</p>"]
    vertice = 1
    for lote in range(1, lotes + 1):
        quadra = (lote - 1) // 24 + 1
        n = g.randrange(4, 9)
        area = g.uniform(125, 900)
        partes.append("<h2>Quadra %d, lote %d</h2>" % (quadra, lote % 24 + 1))
        partes.append("<p>Imóvel urbano situado na %s, com área de %s m² e perímetro de %s m, ocupado por %s, "
                      "CPF %s.</p>" % (g.choice(RUAS), decimal(area), decimal(g.uniform(45, 140)), nome(g), cpf(g)))
        norte, leste = g.uniform(8356000, 8362000), g.uniform(318000, 324000)
        pontos = []
        texto = ["Inicia-se a descrição deste perímetro no vértice V-%04d, de coordenadas N %s m e E %s m" %
                 (vertice, decimal(norte, 3), decimal(leste, 3))]
        for i in range(n):
            dist = g.uniform(2, 40)
            pontos.append((vertice, norte, leste, dist))
            vertice += 1
            norte += g.uniform(-30, 30)
            leste += g.uniform(-30, 30)
            texto.append("; deste, segue confrontando com %s, com azimute de %s e distância de %s m, até o "
                         "vértice V-%04d, de coordenadas N %s m e E %s m" %
                         (g.choice(RUAS + ["o lote %d" % g.randrange(1, 25)]), angulo(g), decimal(dist),
                          vertice, decimal(norte, 3), decimal(leste, 3)))
        texto.append("; ponto inicial da descrição deste perímetro.")
        partes.append("<p>" + "".join(texto) + "</p>")
        partes.append("<table border=\"1\"><tr><th>Vértice</th><th>Norte (m)</th><th>Este (m)</th>"
                      "<th>Distância (m)</th></tr>")
        for v, no, le, d in pontos:
            partes.append("<tr><td>V-%04d</td><td>%s</td><td>%s</td><td>%s</td></tr>" %
                          (v, decimal(no, 3), decimal(le, 3), decimal(d)))
        partes.append("</table>")
    partes.append("</body></html>")
    return "\n".join(partes)


def cadastro_csv(g, linhas):
    """Cadastro de ocupantes: textos, números, CPFs e datas variados."""
    saida = ["Quadra;Lote;Titular;CPF;Nascimento;Área (m²);Testada (m);Moradores;Renda (R$);Endereço;Situação"]
    inicio = date(1940, 1, 1)
    for i in range(linhas):
        saida.append(";".join([
            str(i // 30 + 1), str(i % 30 + 1), nome(g), cpf(g),
            (inicio + timedelta(days=g.randrange(28000))).strftime("%d/%m/%Y"),
            decimal(g.uniform(90, 1200)), decimal(g.uniform(5, 30)), str(g.randrange(1, 12)),
            decimal(g.lognormvariate(7.5, 0.6)),
            "%s, %d" % (g.choice(RUAS), g.randrange(1, 2000)), g.choice(SITUACOES)]))
    return "\n".join(saida) + "\n"


def converter(pasta, origem, formato, filtro_entrada):
    perfil = "file://" + os.path.join(pasta, "perfil")
    subprocess.run(["soffice", "-env:UserInstallation=" + perfil, "--headless", "--infilter=" + filtro_entrada,
                    "--convert-to", formato, "--outdir", pasta, os.path.join(pasta, origem)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def fluxo_cru(caminho, membro):
    """Os bytes comprimidos do membro, como estão no pacote (método 8)."""
    with zipfile.ZipFile(caminho) as z:
        info = z.getinfo(membro)
    if info.compress_type != zipfile.ZIP_DEFLATED:
        sys.exit("%s em %s não está comprimido" % (membro, caminho))
    with open(caminho, "rb") as f:
        f.seek(info.header_offset)
        cab = f.read(30)
        nome_len, extra_len = struct.unpack("<HH", cab[26:30])
        f.seek(info.header_offset + 30 + nome_len + extra_len)
        return f.read(info.compress_size), info.file_size


def main():
    g = random.Random(2024)
    pasta = tempfile.mkdtemp(prefix="bench_documentos_")
    try:
        with open(os.path.join(pasta, "memorial.html"), "w", encoding="utf-8") as f:
            f.write(memorial_html(g, 400))
        with open(os.path.join(pasta, "cadastro.csv"), "w", encoding="utf-8") as f:
            f.write(cadastro_csv(g, 8000))
        converter(pasta, "memorial.html", "docx:MS Word 2007 XML", "HTML (StarWriter)")
        # Separador ";", aspas ", UTF-8 (76), a partir da linha 1, números e datas reconhecidos em pt-BR.
        csv = "Text - txt - csv (StarCalc):59,34,76,1,,1046,false,true"
        converter(pasta, "cadastro.csv", "xlsx:Calc MS Excel 2007 XML", csv)
        converter(pasta, "cadastro.csv", "ods", csv)
        for documento, membro, destino in MEMBROS:
            bruto, tamanho = fluxo_cru(os.path.join(pasta, documento), membro)
            with open(os.path.join(AQUI, destino), "wb") as f:
                f.write(bruto)
            print("%-32s %9d -> %9d bytes" % (destino, len(bruto), tamanho))
    finally:
        shutil.rmtree(pasta)


if __name__ == "__main__":
    main()
