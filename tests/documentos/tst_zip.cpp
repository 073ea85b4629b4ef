// Pacote ZIP armazenado: o que gravamos, byte a byte e pelos olhos do zipfile
// do Python e do unzip; os limites do formato e as falhas de gravação.
#include "consumidor.h"
#include "comum/consumidores.h"

#include <documentos/crc32.h>
#include <documentos/zip.h>
#include <documentos/zip_p.h>
#include <documentos/docxsimples.h>
#include <documentos/odswriter.h>
#include <documentos/xlsxsimples.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using Membros = QList<QPair<QString, QByteArray>>;

namespace {

// Reads a little-endian 16-bit field, low byte first, as ZIP headers store it; for example, bytes
// 0x14 0x00 give 20.
quint32 le16(const QByteArray& d, qsizetype p)
{
    return uchar(d[p]) | (uchar(d[p + 1]) << 8);
}

// Builds a 32-bit value from two 16-bit halves, low half first; for example, bytes 01 02 03 04
// give 0x04030201.
quint32 le32(const QByteArray& d, qsizetype p)
{
    return le16(d, p) | (le16(d, p + 2) << 16);
}

// Computes the reference CRC-32 with zlib, starting from 0, so the archive's stored CRCs and the
// writer's own crc32 can be checked against it.
quint32 crcZlib(const QByteArray& d)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(d.constData()), uInt(d.size())));
}

// Holds the MS-DOS time and date words that ZIP headers store.
struct Carimbo
{
    quint32 hora;
    quint32 data;
};

// Packs the time as hour<<11 | minute<<5 | second/2, and the date as (year-1980)<<9 | month<<5 |
// day. For example, 14:30:17 gives 28672 + 960 + 8 = 29640. The odd second is lost.
Carimbo carimboDos(const QDateTime& t)
{
    return {quint32((t.time().hour() << 11) | (t.time().minute() << 5) | (t.time().second() / 2)),
            quint32(((t.date().year() - 1980) << 9) | (t.date().month() << 5) | t.date().day())};
}

} // namespace

// QtTest fixture: each private slot runs as one test against the ZIP writer, and all of them share
// one temporary directory.
class TstZip : public QObject
{
    Q_OBJECT

private slots:
    void pacoteVazio();
    void cabecalhosByteAByte();
    void mimetypePrimeiro();
    void zipfileEUnzipLeem();
    void crcIgualAoZlib();
    void pastaInexistente();
    void alemDoLimiteDeMembros();
    void falhaNaoApagaODocumentoAnterior();
    void discoCheioEmDocumentoPequeno_data();
    void discoCheioEmDocumentoPequeno();

private:
    // Every test writes under its own file name here, so one test's files never collide with
    // another's. QTemporaryDir removes the directory when the fixture is destroyed.
    QTemporaryDir dir;
};

// Zero members still give a valid archive: only the 22-byte end record, with its signature
// followed by zero counts, size, offset and comment length.
void TstZip::pacoteVazio()
{
    const QString caminho = dir.filePath(QStringLiteral("vazio.zip"));
    QVERIFY(OdsWriter::writeZip(caminho, {}));
    QCOMPARE(Consumidor::lerArquivo(caminho), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
}

void TstZip::cabecalhosByteAByte()
{
    // The three members cover plain text, an empty member (size 0 and CRC 0), and a name with a
    // slash whose data holds NUL and 0xFF.
    const Membros membros = {{QStringLiteral("a.xml"), QByteArray("<a/>")},
                             {QStringLiteral("vazio"), QByteArray()},
                             {QStringLiteral("pasta/b.bin"), QByteArray("\x00\x01\x02\xFF", 4)}};
    const QString caminho = dir.filePath(QStringLiteral("tres.zip"));
    // The stamps from before and after the write bound the stored DOS stamp. The write may cross a
    // two-second step, so either one is accepted.
    const QDateTime antes = QDateTime::currentDateTime();
    // The preset text shows that a successful write leaves the error string untouched.
    QString erro = QStringLiteral("intocado");
    QVERIFY(OdsWriter::writeZip(caminho, membros, &erro));
    const QDateTime depois = QDateTime::currentDateTime();
    QCOMPARE(erro, QStringLiteral("intocado"));
    const QByteArray zip = Consumidor::lerArquivo(caminho);

    const Carimbo c1 = carimboDos(antes), c2 = carimboDos(depois);
    qsizetype pos = 0;
    QList<qsizetype> locais;
    // Local headers run back to back from offset 0: signature, version 20, flags 0, method 0
    // (stored), time, date, CRC, then two equal sizes, because stored data is not compressed.
    for (const auto& [nome, dados] : membros) {
        locais.append(pos);
        QCOMPARE(zip.mid(pos, 4), QByteArray("PK\x03\x04"));
        QCOMPARE(le16(zip, pos + 4), 20u);
        QCOMPARE(le16(zip, pos + 6), 0u);
        QCOMPARE(le16(zip, pos + 8), 0u);
        const Carimbo c{le16(zip, pos + 10), le16(zip, pos + 12)};
        QVERIFY((c.hora == c1.hora && c.data == c1.data) || (c.hora == c2.hora && c.data == c2.data));
        QCOMPARE(le32(zip, pos + 14), crcZlib(dados));
        QCOMPARE(le32(zip, pos + 18), quint32(dados.size()));
        QCOMPARE(le32(zip, pos + 22), quint32(dados.size()));
        // Compares the UTF-16 length with the byte count of the name, which holds only because
        // these names are ASCII.
        QCOMPARE(le16(zip, pos + 26), quint32(nome.size()));
        QCOMPARE(le16(zip, pos + 28), 0u);
        QCOMPARE(zip.mid(pos + 30, nome.size()), nome.toUtf8());
        QCOMPARE(zip.mid(pos + 30 + nome.size(), dados.size()), dados);
        // Moves past the 30-byte fixed header, the name and the data; for the first member, 30 + 5
        // + 4 = 39.
        pos += 30 + nome.size() + dados.size();
    }
    QCOMPARE(le32(zip, 14 + locais[1]), 0u); // dados vazios: CRC 0

    // The central directory starts right after the last member's data.
    const qsizetype inicioCentral = pos;
    // Each central entry repeats the local fields after two version words of 20, and adds the
    // offset of its local header at +42.
    for (int i = 0; i < membros.size(); ++i) {
        const auto& [nome, dados] = membros[i];
        QCOMPARE(zip.mid(pos, 4), QByteArray("PK\x01\x02"));
        QCOMPARE(le16(zip, pos + 4), 20u);
        QCOMPARE(le16(zip, pos + 6), 20u);
        QCOMPARE(le16(zip, pos + 8), 0u);
        QCOMPARE(le16(zip, pos + 10), 0u);
        // Mesmo carimbo do cabeçalho local.
        QCOMPARE(le32(zip, pos + 12), le32(zip, locais[i] + 10));
        QCOMPARE(le32(zip, pos + 16), crcZlib(dados));
        QCOMPARE(le32(zip, pos + 20), quint32(dados.size()));
        QCOMPARE(le32(zip, pos + 24), quint32(dados.size()));
        QCOMPARE(le16(zip, pos + 28), quint32(nome.size()));
        // Checks that the extra length, comment length, disk number, internal attributes and
        // external attributes are all zero.
        QCOMPARE(zip.mid(pos + 30, 12), QByteArray(12, '\0'));
        QCOMPARE(le32(zip, pos + 42), quint32(locais[i]));
        QCOMPARE(zip.mid(pos + 46, nome.size()), nome.toUtf8());
        pos += 46 + nome.size();
    }
    // Todos os membros com o mesmo carimbo.
    QCOMPARE(le32(zip, locais[0] + 10), le32(zip, locais[2] + 10));

    // The 22-byte end record closes the file, with no archive comment after it.
    QCOMPARE(zip.size(), pos + 22);
    QCOMPARE(zip.mid(pos, 4), QByteArray("PK\x05\x06"));
    QCOMPARE(le32(zip, pos + 4), 0u);
    // Entries on this disk and total entries are both 3. The central size at +12 and the central
    // offset at +16 follow.
    QCOMPARE(le16(zip, pos + 8), 3u);
    QCOMPARE(le16(zip, pos + 10), 3u);
    QCOMPARE(le32(zip, pos + 12), quint32(pos - inicioCentral));
    QCOMPARE(le32(zip, pos + 16), quint32(inicioCentral));
    QCOMPARE(le16(zip, pos + 20), 0u);
}

// Only the exact lowercase "mimetype" must be moved to the front, and the rest keep their given
// order. The comparison is case-sensitive, so "MimeType" stays where it was.
void TstZip::mimetypePrimeiro()
{
    const Membros membros = {{QStringLiteral("[Content_Types].xml"), "1"},
                             {QStringLiteral("MimeType"), "2"},
                             {QStringLiteral("mimetype"), "3"},
                             {QStringLiteral("c.xml"), "4"}};
    const QString caminho = dir.filePath(QStringLiteral("ordem.zip"));
    QVERIFY(OdsWriter::writeZip(caminho, membros));
    MORVANE_SO_COM_CONSUMIDORES();
    // The member order is read back by a Python script through the zipfile module.
    const QJsonObject lido = Consumidor::python(QStringLiteral("zip_ler.py"), {caminho});
    QCOMPARE(lido.value(QLatin1String("nomes")).toArray(),
             QJsonArray({"mimetype", "[Content_Types].xml", "MimeType", "c.xml"}));
}

void TstZip::zipfileEUnzipLeem()
{
    Membros membros;
    // Seed 1 keeps the 20 members reproducible. Each member has 0 to 4999 random bytes, and one
    // empty member is added last.
    QRandomGenerator g(1);
    for (int i = 0; i < 20; ++i) {
        QByteArray dados(int(g.bounded(5000)), Qt::Uninitialized);
        for (char& c : dados)
            c = char(g.generate());
        membros.append({QStringLiteral("parte/%1.bin").arg(i), dados});
    }
    membros.append({QStringLiteral("vazio.txt"), QByteArray()});
    const QString caminho = dir.filePath(QStringLiteral("vinte.zip"));
    const QDateTime antes = QDateTime::currentDateTime();
    QVERIFY(OdsWriter::writeZip(caminho, membros));
    MORVANE_SO_COM_CONSUMIDORES();

    QString erro;
    const QJsonObject lido = Consumidor::python(QStringLiteral("zip_ler.py"), {caminho}, {}, &erro);
    QVERIFY2(!lido.isEmpty(), qPrintable(erro));
    QVERIFY(lido.value(QLatin1String("testzip")).isNull());
    const QJsonArray nomes = lido.value(QLatin1String("nomes")).toArray();
    const QJsonArray dados = lido.value(QLatin1String("dados")).toArray();
    QCOMPARE(nomes.size(), membros.size());
    for (int i = 0; i < membros.size(); ++i) {
        QCOMPARE(nomes[i].toString(), membros[i].first);
        QCOMPARE(QByteArray::fromBase64(dados[i].toString().toLatin1()), membros[i].second);
        // Each member must come back with method 0, meaning stored.
        QCOMPARE(lido.value(QLatin1String("metodos")).toArray()[i].toInt(), 0);
    }
    // A data que o zipfile lê é a da gravação, com os segundos pares.
    const QJsonArray data = lido.value(QLatin1String("datas")).toArray()[0].toArray();
    const QDateTime lidoEm(QDate(data[0].toInt(), data[1].toInt(), data[2].toInt()),
                           QTime(data[3].toInt(), data[4].toInt(), data[5].toInt()));
    // DOS time keeps seconds divided by two, so the seconds that come back are always even.
    QCOMPARE(data[5].toInt() % 2, 0);
    // Allows 3 seconds for the two-second truncation plus the time the write took.
    QVERIFY(qAbs(lidoEm.secsTo(antes)) <= 3);

    QString saida;
    // Runs `unzip` in test mode: it must exit with 0 and report no errors.
    QCOMPARE(Consumidor::unzipTeste(caminho, &saida), 0);
    QVERIFY2(saida.contains(QLatin1String("No errors detected")), qPrintable(saida));
}

void TstZip::crcIgualAoZlib()
{
    // Seed 2 fills 100000 random bytes. Start offsets 0 to 3 with every length from 0 to 300
    // exercise misaligned starts and the leftover tail.
    QRandomGenerator g(2);
    QByteArray dados(100000, Qt::Uninitialized);
    for (char& c : dados)
        c = char(g.generate());
    // Todos os tamanhos até 300 e vários alinhamentos: blocos de 64 e 16 bytes e as sobras.
    for (int inicio = 0; inicio < 4; ++inicio)
        for (int n = 0; n <= 300; ++n)
            QCOMPARE(OdsWriter::crc32(dados.constData() + inicio, n), crcZlib(dados.mid(inicio, n)));
    // Larger lengths include the whole buffer and one byte short of it.
    for (int n : {1000, 99999, 100000})
        QCOMPARE(OdsWriter::crc32(dados.constData(), n), crcZlib(dados.left(n)));
    // Em pedaços, continuando de onde parou.
    const quint32 parcial = OdsWriter::crc32(dados.constData(), 12345);
    // Passing the earlier CRC as the third argument continues the checksum, so two pieces give the
    // CRC of the whole buffer.
    QCOMPARE(OdsWriter::crc32(dados.constData() + 12345, dados.size() - 12345, parcial), crcZlib(dados));
    // 0xCBF43926 is the standard CRC-32 check value for "123456789".
    QCOMPARE(OdsWriter::crc32("123456789", 9), 0xCBF43926u);
}

void TstZip::pastaInexistente()
{
    // The parent folders do not exist, and the writer must fail rather than create them.
    const QString caminho = dir.filePath(QStringLiteral("nao/existe/x.zip"));
    QString erro;
    QVERIFY(!OdsWriter::writeZip(caminho, {{QStringLiteral("a"), "b"}}, &erro));
    const QString prefixo = QStringLiteral("Não foi possível criar o arquivo: ");
    // The message must carry the fixed prefix followed by some detail.
    QVERIFY2(erro.startsWith(prefixo) && erro.size() > prefixo.size(), qPrintable(erro));
    QVERIFY(!QFile::exists(caminho));
    QVERIFY(!OdsWriter::writeZip(caminho, {})); // sem ponteiro de erro
}

// Mais de 65.535 membros não cabem na contagem de 16 bits do registro final.
void TstZip::alemDoLimiteDeMembros()
{
    Membros membros;
    // 65536 empty members named "0" to "65535" go one past the 16-bit count.
    for (int i = 0; i < 65536; ++i)
        membros.append({QString::number(i), QByteArray()});
    const QString caminho = dir.filePath(QStringLiteral("muitos.zip"));
    QString erro;
    QVERIFY(!OdsWriter::writeZip(caminho, membros, &erro));
    QCOMPARE(erro, OdsWriter::mensagemLimiteZip());
    // A refused archive leaves no file at all.
    QVERIFY(!QFile::exists(caminho));

    // 65535 members is exactly the largest count that fits, so this write must succeed.
    membros.removeLast();
    QVERIFY(OdsWriter::writeZip(caminho, membros, &erro));
    const QByteArray zip = Consumidor::lerArquivo(caminho);
    // The end record begins 22 bytes before the end of the file, and its total-entries word is at
    // +10.
    QCOMPARE(le16(zip, zip.size() - 22 + 10), 65535u);
    QCOMPARE(OdsWriter::zipEntryNames(zip).size(), 65535);
}

// O documento que estava lá continua inteiro quando a gravação nova falha no
// meio (aqui, pelo limite de tamanho de arquivo do processo) ou é recusada.
void TstZip::falhaNaoApagaODocumentoAnterior()
{
    const QString caminho = dir.filePath(QStringLiteral("anterior.zip"));
    QVERIFY(OdsWriter::writeZip(caminho, {{QStringLiteral("a.txt"), "antes"}}));
    const QByteArray antes = Consumidor::lerArquivo(caminho);

    // 100000 bytes cannot fit under the 4096-byte file-size limit set below.
    const Membros grande = {{QStringLiteral("b.bin"), QByteArray(100000, 'b')}};
    QString erro;
    {
        // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of killing
        // the test process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original;
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit pequeno = original;
        pequeno.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &pequeno);
        const bool gravou = OdsWriter::writeZip(caminho, grande, &erro);
        // Restores the limit before QVERIFY. A failed check returns early and would otherwise
        // leave the limit in force for later tests.
        setrlimit(RLIMIT_FSIZE, &original);
        QVERIFY(!gravou);
    }
    QCOMPARE(erro, QStringLiteral("Falha ao gravar o conteúdo do arquivo: o arquivo passaria do tamanho máximo que o "
                                  "sistema permite."));
    QCOMPARE(Consumidor::lerArquivo(caminho), antes);

    Membros demais;
    // 70000 members are over the count limit, so this write is refused before anything replaces
    // the old file.
    for (int i = 0; i < 70000; ++i)
        demais.append({QString::number(i), "x"});
    QVERIFY(!OdsWriter::writeZip(caminho, demais));
    QCOMPARE(Consumidor::lerArquivo(caminho), antes);
    // Nenhum temporário esquecido ao lado.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("anterior*")}, QDir::Files),
             QStringList{QStringLiteral("anterior.zip")});
}

using Gravador = std::function<bool(const QString&, QString*)>;

// Documentos menores que o buffer do Qt (16 KiB): com o disco cheio depois
// dos primeiros bytes, cada gravador do Office diz que falhou e deixa o
// documento anterior como estava.
void TstZip::discoCheioEmDocumentoPequeno_data()
{
    QTest::addColumn<Gravador>("gravar");
    QTest::addColumn<int>("limite"); // bytes que cabem no disco
    // Each row writes a small document through one writer. The limit is chosen below that
    // document's full size.
    QTest::newRow("pacote ZIP") << Gravador([](const QString& c, QString* e) {
        return OdsWriter::writeZip(c, {{QStringLiteral("a.txt"), QByteArray(3000, 'a')}}, e);
    }) << 1000;
    QTest::newRow("planilha ODS") << Gravador([](const QString& c, QString* e) {
        return OdsWriter::writeSpreadsheet(c, {{QStringLiteral("Aba"), {{QStringLiteral("x")}}}}, e);
    }) << 200;
    QTest::newRow("documento do Word") << Gravador([](const QString& c, QString* e) {
        return DocxSimples::escrever(c, DocxSimples::par(QStringLiteral("Olá"), QStringLiteral("left"), false, 22, 0),
                                     false, e);
    }) << 200;
    // An empty Word body with a 2500-byte limit. The check below still requires the full document
    // to be larger than the limit.
    QTest::newRow("Word: falta só o fim") << Gravador([](const QString& c, QString* e) {
        return DocxSimples::escrever(c, QString(), false, e);
    }) << 2500;
    QTest::newRow("planilha do Excel") << Gravador([](const QString& c, QString* e) {
        return XlsxSimples::escrever(c, {{QStringLiteral("Aba"), {QStringLiteral("A")}, {{1.5}}}}, e);
    }) << 200;
}

void TstZip::discoCheioEmDocumentoPequeno()
{
    QFETCH(Gravador, gravar);
    QFETCH(int, limite);
    const QString caminho = dir.filePath(QStringLiteral("pequeno.zip"));
    // Writes a known earlier document that the failing write must leave byte for byte.
    QVERIFY(OdsWriter::writeZip(caminho, {{QStringLiteral("a.txt"), "antes"}}));
    const QByteArray antes = Consumidor::lerArquivo(caminho);
    // Sem limite o documento cabe, maior que o limite e menor que o buffer.
    const QString livre = dir.filePath(QStringLiteral("livre.zip"));
    // Writes to a different file with no limit, to measure the document's real size.
    QVERIFY(gravar(livre, nullptr));
    const qint64 tamanho = QFileInfo(livre).size();
    // The size must exceed the limit, so the write fails, and must stay under 16 KiB.
    QVERIFY2(tamanho > limite && tamanho < 16 * 1024, qPrintable(QString::number(tamanho)));

    QString erro;
    // Starts at true, so only a real false from the writer passes the check below.
    bool gravou = true;
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original;
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit pequeno = original;
        pequeno.rlim_cur = rlim_t(limite);
        setrlimit(RLIMIT_FSIZE, &pequeno);
        // The limit is restored right after the call, before any QVERIFY can return early.
        gravou = gravar(caminho, &erro);
        setrlimit(RLIMIT_FSIZE, &original);
    }
    QVERIFY(!gravou);
    QCOMPARE(erro, QStringLiteral("Falha ao gravar o conteúdo do arquivo: o arquivo passaria do tamanho máximo que o "
                                  "sistema permite."));
    QCOMPARE(Consumidor::lerArquivo(caminho), antes);
    // No leftover temporary file may sit next to the target.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("pequeno*")}, QDir::Files),
             QStringList{QStringLiteral("pequeno.zip")});
}

// Builds main with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstZip)
#include "tst_zip.moc"
