# Abre um DOCX com o python-docx e imprime, em JSON, parágrafos (texto,
# alinhamento, negrito e tamanho de cada trecho), tabelas, seções (com o
# texto do cabeçalho e do rodapé e as imagens de cada um) e os estilos.
import json
import sys

import docx


def nome(valor):
    # "CENTER (1)" no python-docx 0.8; o membro do enum nas versões novas.
    return None if valor is None else getattr(valor, "name", str(valor).split(" ")[0])


def trechos(p):
    return [{"texto": r.text, "negrito": bool(r.bold),
             "tamanho": r.font.size.pt if r.font.size else None} for r in p.runs]


def margem(m):
    # Texto e imagens (o tipo de conteúdo de cada uma) de um cabeçalho ou rodapé.
    if m.is_linked_to_previous:
        return {"texto": None, "imagens": []}
    imagens = [r.target_part.content_type for r in m.part.rels.values()
               if r.reltype.endswith("/image")]
    return {"texto": "\n".join(p.text for p in m.paragraphs), "imagens": imagens}


d = docx.Document(sys.argv[1])
print(json.dumps({
    "paragrafos": [{"texto": p.text,
                    "alinhamento": nome(p.alignment),
                    "trechos": trechos(p)} for p in d.paragraphs],
    "tabelas": [{"celulas": [[c.text for c in linha.cells] for linha in t.rows],
                 "negrito": [[all(r.bold for par in c.paragraphs for r in par.runs) for c in linha.cells]
                             for linha in t.rows]} for t in d.tables],
    "secoes": [{"orientacao": nome(s.orientation), "largura": s.page_width.twips,
                "altura": s.page_height.twips, "margemEsquerda": s.left_margin.twips,
                "margemSuperior": s.top_margin.twips,
                "cabecalho": margem(s.header), "rodape": margem(s.footer)} for s in d.sections],
    "estilos": sorted(s.style_id for s in d.styles),
    "fonte": d.styles["Normal"].font.name,
}))
