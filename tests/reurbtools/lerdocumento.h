// Lê de volta o que escrevemos com leitores independentes (python-docx).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace LerDocumento {

// Parágrafos e linhas de tabela na ordem do corpo; células separadas por " | "
// (uma quebra de linha dentro da célula fica no texto).
// Vazio (e a mensagem em erro) quando o python-docx não abre o arquivo.
inline QStringList textoDocx(const QString& caminho, QString* erro = nullptr)
{
    static const char* script = R"(
import sys, docx
from docx.table import Table
from docx.text.paragraph import Paragraph
d = docx.Document(sys.argv[1])
out = []
for el in d.element.body.iterchildren():
    tag = el.tag.split('}')[-1]
    if tag == 'p':
        out.append(Paragraph(el, d).text)
    elif tag == 'tbl':
        for row in Table(el, d).rows:
            out.append(' | '.join(c.text for c in row.cells))
sys.stdout.buffer.write('\x1e'.join(out).encode('utf-8'))
)";
    QProcess p;
    p.start(QStringLiteral(MORVANE_PYTHON), {QStringLiteral("-c"), QString::fromUtf8(script), caminho});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (erro)
            *erro = QString::fromUtf8(p.readAllStandardError());
        p.kill();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(QChar(0x1e));
}

} // namespace LerDocumento
