#pragma once

#include "module/zundahost.h"

#include <QObject>

class MorvaneModule : public QObject, public ZundaModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZUNDA_MODULE_IID FILE "morvane.json")
    Q_INTERFACES(ZundaModule)

public:
    int apiVersion() const override;
    int product() const override;
    QString name() const override;
    QString version() const override;
    void install(ZundaHost* host) override;
};
