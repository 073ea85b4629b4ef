// Leitores independentes do que gravamos: o Python do sistema (zipfile,
// openpyxl, python-docx), o unzip e o LibreOffice sem interface. Rodam só na
// configuração normal; na dos sanitizadores o código deles não é o nosso e só
// alongaria a rodada. Lá o preset de testes define MORVANE_SEM_CONSUMIDORES e
// deixa de fora os testes com o rótulo "consumidor" (tests/CMakeLists.txt).
#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

namespace Consumidores {

// Verdadeiro quando a rodada pediu para pular os leitores independentes.
bool pulados();

// Converte os arquivos para PDF em `pastaSaida` numa só partida do LibreOffice
// sem interface. Usa o perfil aquecido que o CTest prepara uma vez por rodada
// (MORVANE_PERFIL_LIBREOFFICE) ou, fora dele, um perfil temporário novo; a
// saída do programa (ou o motivo da falha) vai para `saida`.
bool converterParaPdf(const QStringList& arquivos, const QString& pastaSaida, QString* saida);
// O mesmo para outro formato do --convert-to ("docx", "odt"...).
bool converter(const QStringList& arquivos, const QString& formato, const QString& pastaSaida, QString* saida);

} // namespace Consumidores

// Termina a função de teste como pulada quando os leitores independentes estão
// desligados: o que veio antes (gravar, conferir os bytes) já rodou.
#define MORVANE_SO_COM_CONSUMIDORES()                                                                                  \
    do {                                                                                                               \
        if (Consumidores::pulados())                                                                                   \
            QSKIP("leitor independente: só na configuração normal");                                                   \
    } while (false)
