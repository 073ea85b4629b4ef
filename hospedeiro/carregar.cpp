// Carrega o plug-in num hospedeiro gravador e lista o menu e os comandos que
// ele instalou. Uso: zunda-carregar [caminho-do-plugin]
#include "hospedeiro/hostgravador.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPluginLoader>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString caminho = args.size() > 1 ? args.at(1) : QStringLiteral(MORVANE_PLUGIN_PADRAO);
    QTextStream saida(stdout);
    QTextStream erro(stderr);

    QPluginLoader carregador(caminho);
    if (carregador.metaData().value(QLatin1String("IID")).toString() != QLatin1String(ZUNDA_MODULE_IID)) {
        erro << "Não é um módulo do ZundaCAD: " << caminho << "\n" << carregador.errorString() << "\n";
        return 1;
    }
    auto* modulo = qobject_cast<ZundaModule*>(carregador.instance());
    if (!modulo) {
        erro << "Não foi possível carregar " << caminho << ": " << carregador.errorString() << "\n";
        return 1;
    }

    HostGravador host;
    modulo->install(&host);
    saida << modulo->name() << " " << modulo->version() << "\n";
    for (QMenu* menu : host.janela.findChildren<QMenu*>()) {
        saida << "Menu " << menu->title() << ":\n";
        for (QAction* acao : menu->actions())
            saida << "  " << (acao->isSeparator() ? QStringLiteral("----") : acao->text()) << "\n";
    }
    for (const ComandoGravado& c : host.comandos)
        saida << "Comando " << c.nomes.join(QLatin1Char('/')) << ": " << c.titulo << "\n";
    saida << host.ultimaMensagem() << "\n";
    return 0;
}
