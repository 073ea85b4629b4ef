// Declara a interface do módulo mas não diz quem é (sem nome nem produto nos
// metadados). Ao ser carregada, grava o arquivo de $MORVANE_MARCA_CARREGADO:
// a bancada deve recusá-la lendo só os metadados, sem rodar nada dela.
#include <QFile>
#include <QObject>
#include <QtPlugin>

namespace {

struct Marca {
    Marca()
    {
        const QByteArray caminho = qgetenv("MORVANE_MARCA_CARREGADO");
        if (caminho.isEmpty())
            return;
        QFile f(QString::fromLocal8Bit(caminho));
        if (f.open(QIODevice::WriteOnly))
            f.write("carregado\n");
    }
};
const Marca marca;

} // namespace

class PluginSemIdentidade : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "br.com.zundacad.ZundaCAD.Module/1")
};

#include "pluginsemidentidade.moc"
