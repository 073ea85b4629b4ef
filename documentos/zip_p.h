// Interno do pacote ZIP: a rotina que grava os membros já na ordem final
// (a planilha ODS a usa direto) e o gravador aos pedaços (DOCX e XLSX).
#pragma once

#include "documentos/gravacao.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

namespace OdsWriter {

// Um membro sendo gravado; crc e localHeaderOffset são preenchidos na gravação.
struct ZipEntry
{
    QString name;
    QByteArray data;
    quint32 crc = 0;
    quint32 localHeaderOffset = 0;
};

// Grava os membros exatamente na ordem dada.
bool writeEntries(const QString& path, QList<ZipEntry>& entries, QString* error);

// Grava um pacote em sequência, direto no arquivo temporário ao lado do
// destino: um membro grande é entregue em pedaços e nunca existe inteiro na
// memória. Uma falha em qualquer passo fica guardada e aparece em concluir(),
// que só então põe o arquivo no lugar do anterior.
class GravadorZip
{
public:
    struct Carimbo
    {
        quint16 hora = 0;
        quint16 data = 0;
    };

    explicit GravadorZip(const QString& caminho);
    bool abrir(QString* erro);
    // Membro de bytes já prontos; devolve o seu CRC.
    quint32 membro(const QString& nome, const QByteArray& dados);
    // Membro entregue em pedaços: abrirMembro, escrever..., fecharMembro.
    void abrirMembro(const QString& nome);
    void escrever(const char* dados, qint64 tamanho);
    // Texto em UTF-8, sem os caracteres que o XML proíbe, convertido aos pedaços.
    void escreverTexto(QStringView texto);
    void fecharMembro();
    bool concluir(QString* erro);
    qint64 posicaoAtual() const { return posicao; }

private:
    struct Membro
    {
        QByteArray nome;
        qint64 inicio = 0;
        quint32 crc = 0;
        qint64 tamanho = 0;
    };

    void gravar(const char* dados, qint64 tamanho);
    void poeComum(char*& p, const Membro& m) const;
    void gravarLocal(const Membro& m);
    void gravarCentral(const Membro& m);
    void gravarFim(qint64 inicioCentral);
    bool cabeNoZip() const;

    Gravacao::Destino destino;
    std::unique_ptr<char[]> utf8; // pedaço da conversão de escreverTexto
    Carimbo dos;
    QList<Membro> membros;
    qint64 posicao = 0;
    bool falhou = false;
};

// Mensagem para pacotes além do que o ZIP sem ZIP64 registra.
QString mensagemLimiteZip();

} // namespace OdsWriter
