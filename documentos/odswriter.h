// Planilha OpenDocument só com células de texto. O pacote ZIP por baixo dela
// e o dos documentos do Office estão em zip.h.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace OdsWriter {

// Uma tabela da planilha ODS: linhas de textos a partir da primeira coluna.
struct Sheet
{
    QString name;
    QList<QStringList> rows;
};

// Grava uma planilha OpenDocument (ODF 1.2) só com células de texto.
bool writeSpreadsheet(const QString& path, const QList<Sheet>& sheets, QString* error = nullptr);

} // namespace OdsWriter
