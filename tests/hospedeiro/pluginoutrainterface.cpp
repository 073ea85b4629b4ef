// Um plug-in do Qt de verdade, mas de outro programa: a bancada deve recusá-lo
// pelo identificador da interface.
#include <QObject>
#include <QtPlugin>

class ExtensaoDeOutroPrograma {
public:
    virtual ~ExtensaoDeOutroPrograma() = default;
};
Q_DECLARE_INTERFACE(ExtensaoDeOutroPrograma, "br.com.outroprograma.Extensao/2")

class PluginOutraInterface : public QObject, public ExtensaoDeOutroPrograma {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "br.com.outroprograma.Extensao/2")
    Q_INTERFACES(ExtensaoDeOutroPrograma)
};

#include "pluginoutrainterface.moc"
