// Armazém das escolhas lembradas pelas ferramentas (chaves "MORVANE/...").
#pragma once

#include <QSettings>

// Aberto de novo a cada uso: nada fica guardado entre leituras.
QSettings morvaneSettings();
