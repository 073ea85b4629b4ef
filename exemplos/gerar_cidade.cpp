// gerar-cidade LOTES ARQUIVO...: grava a cidade gerada em cada arquivo (.json
// no formato da bancada, .dxf como a bancada exporta).
#include "exemplos/cidade.h"
#include "hospedeiro/arquivo.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // A largura das tabelas e o DXF usam as fontes: aplicação gráfica, sem tela.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int lotes = args.size() > 2 ? args.at(1).toInt(&ok) : 0;
    if (!ok || lotes < 1) {
        std::fprintf(stderr, "uso: gerar-cidade LOTES ARQUIVO.json|ARQUIVO.dxf...\n");
        return 2;
    }
    DesenhoMemoria d;
    Cidade::Parametros p;
    p.lotes = lotes;
    Cidade::gerar(d, p);
    for (const QString& caminho : args.mid(2)) {
        QString erro;
        if (!ArquivoDesenho::salvar(caminho, d, &erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", qPrintable(caminho));
    }
    return 0;
}
