// Leitura de ZIP: o que gravamos volta igual, pacotes DEFLATE do zipfile do
// Python, extração achatada e sem fuga da pasta, e pacotes quebrados.
#include "consumidor.h"
#include "fluxodeflate.h"

#include <documentos/zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using Membros = QList<QPair<QString, QByteArray>>;

namespace {

// Overwrites two bytes in place, low byte first; this is the inverse of reading a 16-bit field.
void poe16(QByteArray& d, qsizetype p, quint32 v)
{
    d[p] = char(v & 0xFF);
    d[p + 1] = char((v >> 8) & 0xFF);
}

// Writes the low 16 bits at p and the high 16 bits at p + 2.
void poe32(QByteArray& d, qsizetype p, quint32 v)
{
    poe16(d, p, v & 0xFFFF);
    poe16(d, p + 2, v >> 16);
}

// Pacote de um membro "a.txt" gravado por nós, para adulterar campo a campo:
// cabeçalho local em 0, dados em 35, diretório central em 35 + dados.
QByteArray umMembro(const QByteArray& dados)
{
    // The temporary folder disappears at return, so the file is read into memory before that.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("a.zip"));
    OdsWriter::writeZip(caminho, {{QStringLiteral("a.txt"), dados}});
    return Consumidor::lerArquivo(caminho);
}

// O mesmo pacote com o membro em DEFLATE (método 8).
QByteArray umMembroDeflate(const QByteArray& dados, const QByteArray& fluxo)
{
    // Writes the stream as a stored member, then patches the method to 8 in the local header (+8)
    // and the central entry (+10). It also sets the uncompressed size (local +22, central +24) to
    // the size of `dados`.
    QByteArray zip = umMembro(fluxo);
    // For example, an 8-byte stream puts the central entry at 35 + 8 = 43.
    const qsizetype central = 35 + fluxo.size();
    poe16(zip, 8, 8);
    poe16(zip, central + 10, 8);
    poe32(zip, 22, quint32(dados.size()));
    poe32(zip, central + 24, quint32(dados.size()));
    return zip;
}

// Grava um ZIP pelo zipfile do Python: (nome, dados, método, nível).
struct MembroPython
{
    QString nome;
    QByteArray dados;
    // ZIP method number; these tests use 0 for stored and 8 for deflate.
    int metodo;
    // Compression level passed to the script; stored members use 0.
    int nivel;
};

// Encodes each member as a JSON array [name, base64 data, method, level] for zip_criar.py, then
// returns the file the script wrote.
QByteArray zipDoPython(const QList<MembroPython>& membros, const QString& caminho)
{
    QJsonArray lista;
    for (const MembroPython& m : membros)
        lista.append(QJsonArray{m.nome, QString::fromLatin1(m.dados.toBase64()), m.metodo, m.nivel});
    QString erro;
    Consumidor::python(QStringLiteral("zip_criar.py"), {caminho}, QJsonDocument(lista).toJson(), &erro);
    // A script failure is only logged; callers detect it by the empty result.
    if (!erro.isEmpty())
        qWarning() << erro;
    return Consumidor::lerArquivo(caminho);
}

// `n` membros "m000", "m001"... com o mesmo fluxo DEFLATE, que descomprime
// em `tamanho` bytes: um pacote pequeno que pede muita memória.
QByteArray variosDeflate(int n, const QByteArray& fluxo, quint32 tamanho)
{
    // Names are zero-padded to three digits, so every name is 4 bytes long ("m000").
    QList<QPair<QString, QByteArray>> membros;
    for (int i = 0; i < n; ++i)
        membros.append({QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0')), fluxo});
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("varios.zip"));
    // Writes every stream as stored, so the fixed offsets below are known in advance.
    OdsWriter::writeZip(caminho, membros);
    QByteArray zip = Consumidor::lerArquivo(caminho);
    // Each local entry takes 30 bytes of header, 4 bytes of name and the stream; each central
    // entry takes 46 bytes plus the name.
    const qsizetype local = 30 + 4 + fluxo.size();
    const qsizetype central = 46 + 4;
    // Patches the method and the uncompressed size in entry i. For example, with n = 2 and a
    // 1000-byte stream, the local headers are at 0 and 1034, and the central entries are at 2068
    // and 2118.
    for (int i = 0; i < n; ++i) {
        poe16(zip, i * local + 8, 8);
        poe32(zip, i * local + 22, tamanho);
        poe16(zip, n * local + i * central + 10, 8);
        poe32(zip, n * local + i * central + 24, tamanho);
    }
    return zip;
}

// "a.txt" (dez bytes) e "b.txt", gravados por nós: a.txt em 0, b.txt em 45,
// os centrais em 90 e 90 + 51.
QByteArray doisMembros()
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("dois.zip"));
    OdsWriter::writeZip(caminho, {{QStringLiteral("a.txt"), "0123456789"}, {QStringLiteral("b.txt"), "0123456789"}});
    return Consumidor::lerArquivo(caminho);
}

QStringList arquivosEm(const QString& pasta)
{
    // Lists hidden files and folders as well, so nothing stray escapes the check. Sorting makes
    // the comparison independent of the order the folder listing returns.
    QStringList nomes = QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    nomes.sort();
    return nomes;
}

} // namespace

class TstZipLeitura : public QObject
{
    Q_OBJECT

private slots:
    void voltaOQueGravamos();
    void pacoteDoPythonComDeflate();
    void pacoteErrado_data();
    void pacoteErrado();
    void contagemZero();
    void nomesParamNoPrimeiroErro();
    void truncadoByteAByte();
    void bytesTrocadosNuncaQuebram();
    void extraiAchatadoSemSairDaPasta();
    void extraiSemNulNoNome();
    void extraiComFiltro();
    void extraiErros();
    void sobrepostos_data();
    void sobrepostos();
    void tetoNaMemoria_data();
    void tetoNaMemoria();
    void nomesRepetidos_data();
    void nomesRepetidos();
    void extraiSemSeguirLink_data();
    void extraiSemSeguirLink();

private:
    // Shared temporary directory for every test; each test uses its own file names.
    QTemporaryDir dir;
};

// A round trip with a non-ASCII name and non-ASCII content and an empty member. Both the read and
// the name list keep the archive order.
void TstZipLeitura::voltaOQueGravamos()
{
    const Membros membros = {{QStringLiteral("mimetype"), "application/x"},
                             {QStringLiteral("pasta/é.xml"), "<x>ação</x>"},
                             {QStringLiteral("vazio"), QByteArray()}};
    const QString caminho = dir.filePath(QStringLiteral("ida.zip"));
    QVERIFY(OdsWriter::writeZip(caminho, membros));
    const QByteArray zip = Consumidor::lerArquivo(caminho);
    QString erro;
    QCOMPARE(OdsWriter::readZip(zip, &erro), membros);
    QVERIFY(erro.isEmpty());
    QCOMPARE(OdsWriter::zipEntryNames(zip),
             (QStringList{QStringLiteral("mimetype"), QStringLiteral("pasta/é.xml"), QStringLiteral("vazio")}));
}

void TstZipLeitura::pacoteDoPythonComDeflate()
{
    // The members cover levels 1, 6 and 9, an empty deflated member, a stored member, and
    // 3,000,000 zeros that compress very well.
    const QByteArray xml = FluxoDeflate::xmlDePlanilha(200000);
    const QByteArray bin = FluxoDeflate::binarioMisto(300000, 4);
    const QList<MembroPython> membros = {{QStringLiteral("xl/sheet1.xml"), xml, 8, 6},
                                         {QStringLiteral("rapido.bin"), bin, 8, 1},
                                         {QStringLiteral("maximo.bin"), bin, 8, 9},
                                         {QStringLiteral("vazio.txt"), QByteArray(), 8, 6},
                                         {QStringLiteral("armazenado.txt"), "abc", 0, 0},
                                         {QStringLiteral("zeros"), QByteArray(3000000, '\0'), 8, 9}};
    const QByteArray zip = zipDoPython(membros, dir.filePath(QStringLiteral("python.zip")));
    QVERIFY(!zip.isEmpty());
    QString erro;
    const Membros lidos = OdsWriter::readZip(zip, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(lidos.size(), membros.size());
    for (int i = 0; i < membros.size(); ++i) {
        QCOMPARE(lidos[i].first, membros[i].nome);
        QVERIFY(lidos[i].second == membros[i].dados);
    }

    const QString destino = dir.filePath(QStringLiteral("python"));
    QVERIFY(QDir().mkpath(destino));
    QStringList gravados;
    // An empty filter extracts every member. `gravados` receives full paths in archive order.
    QVERIFY(OdsWriter::extractZipToDir(zip, destino, {}, &gravados, &erro));
    QCOMPARE(gravados.size(), membros.size());
    for (int i = 0; i < membros.size(); ++i) {
        // Extraction flattens the name to its last segment; for example, "xl/sheet1.xml" becomes
        // destino + "/sheet1.xml".
        const QString esperado = destino + u'/' + membros[i].nome.section(u'/', -1);
        QCOMPARE(gravados[i], esperado);
        QVERIFY(Consumidor::lerArquivo(esperado) == membros[i].dados);
    }
}

void TstZipLeitura::pacoteErrado_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QString>("mensagem");

    const QString semCentral = QStringLiteral("arquivo .ods/.zip inválido (sem diretório central)");
    // "conteudo" has 8 bytes, so the data spans 35 to 42. The central entry takes 46 + 5 = 51
    // bytes, the end record starts at 94, and the file has 116 bytes.
    const QByteArray bom = umMembro("conteudo"); // central em 43, fim em 94
    QTest::addRow("vazio") << QByteArray() << semCentral;
    // 21 bytes, one short of the 22-byte end record.
    QTest::addRow("menor que o registro final") << QByteArray("PK\x05\x06", 4) + QByteArray(17, '\0') << semCentral;
    // Lowercasing every "PK" removes all signatures from the random bytes.
    QTest::addRow("sem registro final") << FluxoDeflate::aleatorio(5000, 1).replace("PK", "pk") << semCentral;
    // With 65536 trailing bytes, the end record lies beyond the search window that the largest
    // comment (65535) allows.
    QTest::addRow("registro final antes do maior comentário")
        << bom + QByteArray(65536, 'c') << semCentral;
    // An empty message means the read must succeed.
    QTest::addRow("registro final no limite do maior comentário")
        << bom + QByteArray(65535, 'c') << QString();
    {
        QByteArray z = bom;
        // The method is set to 12 in both the local header (+8) and the central entry (+10), so
        // both agree.
        poe16(z, 8, 12);
        poe16(z, 43 + 10, 12);
        QTest::addRow("método 12") << z << QStringLiteral("método de compressão não suportado em a.txt");
    }
    {
        QByteArray z = bom;
        z[43 + 2] = 9;
        QTest::addRow("assinatura do central") << z << QStringLiteral("diretório central corrompido");
    }
    {
        QByteArray z = bom;
        // The total count at end +10 claims 2 entries, but there is only one central entry.
        poe16(z, 94 + 10, 2);
        QTest::addRow("contagem mentirosa") << z << QStringLiteral("diretório central corrompido");
    }
    {
        QByteArray z = bom;
        poe32(z, 94 + 16, 0xFFFFFFF0u);
        QTest::addRow("central além do fim") << z << QStringLiteral("diretório central corrompido");
    }
    {
        QByteArray z = bom;
        // The name length 0xFFFF at central +28 runs past the end of the file.
        poe16(z, 43 + 28, 0xFFFF);
        QTest::addRow("nome além do fim") << z << QStringLiteral("diretório central corrompido");
    }
    {
        QByteArray z = bom;
        z[3] = 0;
        QTest::addRow("assinatura do local") << z << QStringLiteral("entrada do zip corrompida: a.txt");
    }
    {
        QByteArray z = bom;
        // A local header at 90 would need 30 bytes, and 90 + 30 passes the 116-byte file.
        poe32(z, 43 + 42, 90);
        QTest::addRow("local além do fim") << z << QStringLiteral("entrada do zip corrompida: a.txt");
    }
    {
        QByteArray z = bom;
        // A compressed size of 82 ends the data at 35 + 82 = 117, one byte past the file.
        poe32(z, 43 + 20, 116 - 35 + 1); // o pacote tem 116 bytes
        QTest::addRow("dados um byte além do fim") << z << QStringLiteral("entrada do zip truncada: a.txt");
    }
    {
        QByteArray z = bom;
        poe32(z, 43 + 20, 0xFFFFFFFFu);
        QTest::addRow("tamanho de 4 GiB") << z << QStringLiteral("entrada do zip truncada: a.txt");
    }
    {
        QByteArray z = bom;
        // A local extra length of 0xFFFF at +28 pushes the start of the data past the end.
        poe16(z, 28, 0xFFFF);
        QTest::addRow("extra local além do fim") << z << QStringLiteral("entrada do zip truncada: a.txt");
    }
    QTest::addRow("deflate inválido")
        << umMembroDeflate("conteudo", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF")
        << QStringLiteral("falha ao descomprimir: a.txt");
    {
        // 268435457 zeros is one byte more than 2^28 (256 MiB). The header declares a size of 1,
        // yet decompression must stop with an error.
        const QByteArray bomba = FluxoDeflate::comprimir(QByteArray(268435457, '\0'), 9);
        QTest::addRow("expande além de 256 MiB")
            << umMembroDeflate(QByteArray(1, '\0'), bomba) << QStringLiteral("falha ao descomprimir: a.txt");
    }
    // The declared uncompressed size is 0, and the row expects no error despite the two invalid
    // stream bytes.
    QTest::addRow("deflate sem tamanho descomprimido")
        << umMembroDeflate(QByteArray(), "\xFF\xFF") << QString();
}

void TstZipLeitura::pacoteErrado()
{
    QFETCH(QByteArray, zip);
    QFETCH(QString, mensagem);
    QString erro;
    const Membros lidos = OdsWriter::readZip(zip, &erro);
    // The error must match the message exactly, and the list is empty exactly when a message is
    // expected.
    QCOMPARE(erro, mensagem);
    QCOMPARE(lidos.isEmpty(), !mensagem.isEmpty());
    // Passing no error pointer must give the same result.
    QVERIFY(OdsWriter::readZip(zip).isEmpty() == !mensagem.isEmpty()); // sem ponteiro de erro
}

void TstZipLeitura::contagemZero()
{
    QString erro;
    // An end record alone, with a count of zero, reads as an empty list without an error, and
    // extraction reports success.
    QVERIFY(OdsWriter::readZip(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), &erro).isEmpty());
    QVERIFY(erro.isEmpty());
    QVERIFY(OdsWriter::extractZipToDir(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), dir.path()));
}

void TstZipLeitura::nomesParamNoPrimeiroErro()
{
    const QString caminho = dir.filePath(QStringLiteral("nomes.zip"));
    QVERIFY(OdsWriter::writeZip(caminho, {{"um", "1"}, {"dois", "22"}, {"tres", "333"}}));
    QByteArray zip = Consumidor::lerArquivo(caminho);
    // Finds the second central entry by searching after the first signature, then breaks its
    // fourth byte.
    const qsizetype segundo = zip.indexOf("PK\x01\x02", zip.indexOf("PK\x01\x02") + 1);
    zip[segundo + 3] = 'x';
    // The name list stops at the first bad entry and keeps the names before it. readZip rejects
    // the whole archive.
    QCOMPARE(OdsWriter::zipEntryNames(zip), QStringList{QStringLiteral("um")});
    QString erro;
    QVERIFY(OdsWriter::readZip(zip, &erro).isEmpty());
    QCOMPARE(erro, QStringLiteral("diretório central corrompido"));
}

void TstZipLeitura::truncadoByteAByte()
{
    const QByteArray zip = zipDoPython({{"a.xml", FluxoDeflate::xmlDePlanilha(5000), 8, 6}, {"b", "bbb", 0, 0}},
                                       dir.filePath(QStringLiteral("curto.zip")));
    QVERIFY(!zip.isEmpty());
    const QString destino = dir.filePath(QStringLiteral("curto"));
    QVERIFY(QDir().mkpath(destino));
    // Every prefix shorter than the full file, including the empty one, must fail in all three
    // functions. The full file then reads both members.
    for (qsizetype n = 0; n < zip.size(); ++n) {
        const QByteArray parte = zip.left(n);
        QString erro;
        QVERIFY(OdsWriter::readZip(parte, &erro).isEmpty());
        QVERIFY(!erro.isEmpty());
        QVERIFY(OdsWriter::zipEntryNames(parte).isEmpty());
        QVERIFY(!OdsWriter::extractZipToDir(parte, destino));
    }
    QCOMPARE(OdsWriter::readZip(zip).size(), 2);
}

// Um byte trocado em qualquer lugar: ou lê, ou diz por quê; nunca os dois.
void TstZipLeitura::bytesTrocadosNuncaQuebram()
{
    const QByteArray zip = zipDoPython({{"a.xml", FluxoDeflate::xmlDePlanilha(3000), 8, 6},
                                        {"pasta/b.bin", FluxoDeflate::binarioMisto(2000, 1), 8, 1},
                                        {"c", "ccc", 0, 0}},
                                       dir.filePath(QStringLiteral("trocas.zip")));
    QVERIFY(!zip.isEmpty());
    const QString destino = dir.filePath(QStringLiteral("trocas"));
    QVERIFY(QDir().mkpath(destino));
    QRandomGenerator g(5);
    // 2000 rounds, each replacing one random byte. The new byte may equal the old one, and that
    // archive must still read.
    for (int rodada = 0; rodada < 2000; ++rodada) {
        QByteArray z = zip;
        z[g.bounded(int(z.size()))] = char(g.generate());
        QString erro;
        const Membros lidos = OdsWriter::readZip(z, &erro);
        // A result is never both content and an error.
        QVERIFY(lidos.isEmpty() || erro.isEmpty());
        if (erro.isEmpty()) {
            QStringList nomes;
            for (const auto& m : lidos)
                nomes.append(m.first);
            // When a read succeeds, the name list must agree with it.
            QCOMPARE(OdsWriter::zipEntryNames(z), nomes);
        }
        QString erroExtrair;
        // A failed extraction always explains itself.
        if (!OdsWriter::extractZipToDir(z, destino, {}, nullptr, &erroExtrair))
            QVERIFY(!erroExtrair.isEmpty());
    }
}

void TstZipLeitura::extraiAchatadoSemSairDaPasta()
{
    // The names mix folder entries, "/" and "\" separators, parent steps, a drive letter, an
    // absolute path, and names ending in "." or "..".
    const QList<MembroPython> membros = {{"docs/", "", 0, 0},
                                         {"docs/a.txt", "A", 8, 6},
                                         {"b.txt", "B", 0, 0},
                                         {"../../fora.txt", "F", 0, 0},
                                         {"..\\..\\fora2.txt", "F2", 8, 6},
                                         {"c:\\pasta\\d.txt", "D", 0, 0},
                                         {"x/..", "P", 0, 0},
                                         {"x\\..", "P", 0, 0},
                                         {".", "P", 0, 0},
                                         {"x\\", "", 0, 0},
                                         {"/abs/e.txt", "E", 0, 0}};
    const QByteArray zip = zipDoPython(membros, dir.filePath(QStringLiteral("fuga.zip")));
    QVERIFY(!zip.isEmpty());
    QTemporaryDir pai;
    const QString destino = pai.filePath(QStringLiteral("destino"));
    QVERIFY(QDir().mkpath(destino));
    QStringList gravados;
    QString erro;
    QVERIFY2(OdsWriter::extractZipToDir(zip, destino, {}, &gravados, &erro), qPrintable(erro));
    // Folder entries and names whose last segment is "." or ".." are skipped. Every other name
    // keeps only its last segment after either slash kind; for example, "c:\pasta\d.txt" becomes
    // "d.txt".
    const QStringList esperados = {"a.txt", "b.txt", "fora.txt", "fora2.txt", "d.txt", "e.txt"};
    QStringList caminhos;
    for (const QString& nome : esperados)
        caminhos.append(destino + u'/' + nome);
    QCOMPARE(gravados, caminhos);
    QCOMPARE(arquivosEm(destino), (QStringList{"a.txt", "b.txt", "d.txt", "e.txt", "fora.txt", "fora2.txt"}));
    // The parent folder holds only the destination, so nothing was written outside it.
    QCOMPARE(arquivosEm(pai.path()), QStringList{QStringLiteral("destino")});
    QCOMPARE(Consumidor::lerArquivo(destino + QStringLiteral("/a.txt")), QByteArray("A"));
    QCOMPARE(Consumidor::lerArquivo(destino + QStringLiteral("/fora2.txt")), QByteArray("F2"));
}

// O zipfile do Python corta nomes no NUL; este pacote sai do nosso gravador.
void TstZipLeitura::extraiSemNulNoNome()
{
    const QString caminho = dir.filePath(QStringLiteral("nul.zip"));
    // Two names carry an embedded NUL; the Python zipfile module cannot write such names.
    QVERIFY(OdsWriter::writeZip(caminho, {{QStringLiteral("ok.txt"), "1"}, {QString::fromUtf16(u"nu\0l.txt", 8), "2"},
                                          {QString::fromUtf16(u"pasta/\0", 7), "3"}}));
    const QString destino = dir.filePath(QStringLiteral("nul"));
    QVERIFY(QDir().mkpath(destino));
    QStringList gravados;
    QVERIFY(OdsWriter::extractZipToDir(Consumidor::lerArquivo(caminho), destino, {}, &gravados));
    // Members with a NUL in the name are skipped without failing, and only ok.txt is written.
    QCOMPARE(gravados, QStringList{destino + QStringLiteral("/ok.txt")});
    QCOMPARE(arquivosEm(destino), QStringList{QStringLiteral("ok.txt")});
}

void TstZipLeitura::extraiComFiltro()
{
    const QByteArray zip = zipDoPython({{"a.xml", "A", 8, 6}, {"b.txt", "B", 0, 0}, {"sub/c.xml", "C", 0, 0}},
                                       dir.filePath(QStringLiteral("filtro.zip")));
    const QString destino = dir.filePath(QStringLiteral("filtro"));
    QVERIFY(QDir().mkpath(destino));
    QStringList vistos;
    QStringList gravados;
    // The filter is called with the full stored name of each member, in order. Only members it
    // accepts are written, and they are still flattened.
    QVERIFY(OdsWriter::extractZipToDir(
        zip, destino,
        [&](const QString& nome) {
            vistos.append(nome);
            return nome.endsWith(QLatin1String(".xml"));
        },
        &gravados));
    QCOMPARE(vistos, (QStringList{"a.xml", "b.txt", "sub/c.xml"}));
    QCOMPARE(gravados, (QStringList{destino + "/a.xml", destino + "/c.xml"}));
    QCOMPARE(arquivosEm(destino), (QStringList{"a.xml", "c.xml"}));
}

void TstZipLeitura::extraiErros()
{
    const QByteArray bom = umMembro("conteudo");
    QString erro;
    const QString inexistente = dir.filePath(QStringLiteral("nao/existe"));
    // A missing destination folder is not created. The error names the file that could not be
    // written.
    QVERIFY(!OdsWriter::extractZipToDir(bom, inexistente, {}, nullptr, &erro));
    QCOMPARE(erro, QStringLiteral("não foi possível gravar ") + inexistente + QStringLiteral("/a.txt"));

    QVERIFY(!OdsWriter::extractZipToDir("lixo", dir.path(), {}, nullptr, &erro));
    // Extraction words this error differently from readZip, saying ".zip" instead of ".ods/.zip".
    QCOMPARE(erro, QStringLiteral("arquivo .zip inválido (sem diretório central)"));

    QByteArray metodo = bom;
    poe16(metodo, 8, 12);
    poe16(metodo, 43 + 10, 12);
    const QString destino = dir.filePath(QStringLiteral("erros"));
    QVERIFY(QDir().mkpath(destino));
    QVERIFY(!OdsWriter::extractZipToDir(metodo, destino, {}, nullptr, &erro));
    QCOMPARE(erro, QStringLiteral("método de compressão não suportado em a.txt"));
    QVERIFY(arquivosEm(destino).isEmpty());

    // A member whose stream fails leaves no half-written file behind.
    QVERIFY(!OdsWriter::extractZipToDir(umMembroDeflate("conteudo", "\xFF\xFF\xFF"), destino, {}, nullptr, &erro));
    QCOMPARE(erro, QStringLiteral("falha ao descomprimir: a.txt"));
    QVERIFY(arquivosEm(destino).isEmpty()); // sem arquivo pela metade

    // O que foi gravado antes do membro que falha fica.
    const QString caminho = dir.filePath(QStringLiteral("dois.zip"));
    QVERIFY(OdsWriter::writeZip(caminho, {{QStringLiteral("bom.txt"), "bom"}, {QStringLiteral("ruim.txt"), "\xFF\xFF"}}));
    QByteArray dois = Consumidor::lerArquivo(caminho);
    const qsizetype segundoCentral = dois.indexOf("PK\x01\x02", dois.indexOf("PK\x01\x02") + 1);
    // The search starts at 1 to skip the first local header at 0. Both the local header and the
    // central entry of the second member get method 8, so the bytes "\xFF\xFF" are inflated and
    // fail.
    poe16(dois, dois.indexOf("PK\x03\x04", 1) + 8, 8);
    poe16(dois, segundoCentral + 10, 8);
    QStringList gravados;
    QVERIFY(!OdsWriter::extractZipToDir(dois, destino, {}, &gravados, &erro));
    QCOMPARE(erro, QStringLiteral("falha ao descomprimir: ruim.txt"));
    QCOMPARE(gravados, QStringList{destino + QStringLiteral("/bom.txt")});
    QCOMPARE(arquivosEm(destino), QStringList{QStringLiteral("bom.txt")});

    QByteArray central = bom;
    // Breaks the first byte of the only central signature.
    central[43] = 'X';
    QVERIFY(!OdsWriter::extractZipToDir(central, destino, {}, nullptr, &erro));
    QCOMPARE(erro, QStringLiteral("diretório central corrompido"));
}

void TstZipLeitura::sobrepostos_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QString>("mensagem");
    const QString ab = QStringLiteral("entradas do zip sobrepostas: a.txt e b.txt");
    const QByteArray bom = doisMembros();
    QTest::addRow("lado a lado") << bom << QString();
    {
        QByteArray z = bom;
        // Points b.txt's central entry (90 + 51, offset field at +42) at local offset 0, the
        // header of a.txt.
        poe32(z, 90 + 51 + 42, 0);
        QTest::addRow("dois nomes para o mesmo cabeçalho local") << z << ab;
    }
    {
        // Os dados de a.txt passam a cobrir o cabeçalho local de b.txt.
        QByteArray z = bom;
        // Sizes of 11 in a.txt's local header (+18, +22) and central entry (+20, +24) stretch its
        // data from 35 through 45. Byte 45 is the first byte of b.txt's header.
        poe32(z, 18, 11);
        poe32(z, 22, 11);
        poe32(z, 90 + 20, 11);
        poe32(z, 90 + 24, 11);
        QTest::addRow("dados de um sobre o cabeçalho do outro") << z << ab;
    }
    {
        // Mil nomes para um membro só de 1 MiB de zeros: cada um o leria inteiro.
        QByteArray z = variosDeflate(1, FluxoDeflate::comprimir(QByteArray(1 << 20, '\0'), 9), 1 << 20);
        const qsizetype central = z.indexOf("PK\x01\x02");
        // The central entry is 50 bytes long: 46 fixed bytes plus the 4-byte name.
        const QByteArray cabecalho = z.mid(central, 50);
        QByteArray centrais;
        for (int i = 0; i < 1000; ++i)
            centrais += cabecalho;
        QByteArray fim = z.mid(central + 50);
        // Sets both entry counts (+8, +10) and the central size (+12) to match the 1000 copies.
        // The central offset stays valid because the local data is unchanged.
        poe16(fim, 8, 1000);
        poe16(fim, 10, 1000);
        poe32(fim, 12, quint32(centrais.size()));
        z = z.left(central) + centrais + fim;
        QTest::addRow("mil nomes para os mesmos bytes") << z << QStringLiteral("entradas do zip sobrepostas: m000 e m000");
    }
}

// Membros que dividem bytes: nem lidos, nem extraídos (nada gravado).
void TstZipLeitura::sobrepostos()
{
    QFETCH(QByteArray, zip);
    QFETCH(QString, mensagem);
    QString erro;
    QCOMPARE(OdsWriter::readZip(zip, &erro).isEmpty(), !mensagem.isEmpty());
    QCOMPARE(erro, mensagem);
    QTemporaryDir destino;
    erro.clear();
    // Extraction fails exactly when a message is expected, and with the same text.
    QCOMPARE(OdsWriter::extractZipToDir(zip, destino.path(), {}, nullptr, &erro), mensagem.isEmpty());
    QCOMPARE(erro, mensagem);
    // A rejected archive leaves the destination empty.
    QCOMPARE(arquivosEm(destino.path()).isEmpty(), !mensagem.isEmpty());
}

void TstZipLeitura::tetoNaMemoria_data()
{
    QTest::addColumn<int>("membros");
    QTest::addColumn<QString>("mensagem");
    // The number of 1 MiB members that fit the cap exactly. The message names the first member
    // over it; for example, with a 256 MiB cap it is m256.
    const int noTeto = int(OdsWriter::maximoLidoNaMemoria >> 20);
    QTest::addRow("exatamente no teto") << noTeto << QString();
    QTest::addRow("um membro além do teto")
        << noTeto + 1
        << QStringLiteral("conteúdo do zip passa de 256 MiB na memória em m%1").arg(noTeto, 3, 10, QLatin1Char('0'));
}

// Membros de 1 MiB de zeros, cada um com 1 KiB no pacote: a soma é que pesa.
void TstZipLeitura::tetoNaMemoria()
{
    QFETCH(int, membros);
    QFETCH(QString, mensagem);
    // Static, so the 1 MiB of zeros is compressed only once across both rows.
    static const QByteArray fluxo = FluxoDeflate::comprimir(QByteArray(1 << 20, '\0'), 9);
    const QByteArray zip = variosDeflate(membros, fluxo, 1 << 20);
    QString erro;
    const Membros lidos = OdsWriter::readZip(zip, &erro);
    QCOMPARE(erro, mensagem);
    QCOMPARE(lidos.size(), mensagem.isEmpty() ? membros : 0);
    qint64 soma = 0;
    for (const auto& m : lidos)
        soma += m.second.size();
    // In the row at the cap, the total read equals the cap exactly.
    QCOMPARE(soma, mensagem.isEmpty() ? OdsWriter::maximoLidoNaMemoria : 0);
}

void TstZipLeitura::nomesRepetidos_data()
{
    QTest::addColumn<Membros>("membros");
    QTest::addColumn<QString>("naLeitura");
    QTest::addColumn<QString>("naExtracao");
    const QString doc = QStringLiteral("word/document.xml");
    // Each row lists the members, the expected read error and the expected extraction error; an
    // empty string means success.
    QTest::addRow("nomes diferentes") << Membros{{doc, "A"}, {QStringLiteral("word/styles.xml"), "B"}} << QString() << QString();
    QTest::addRow("o mesmo nome duas vezes")
        << Membros{{doc, "A"}, {QStringLiteral("x.xml"), "X"}, {doc, "B"}}
        << QStringLiteral("entrada do zip repetida: word/document.xml")
        << QStringLiteral("entrada do zip repetida: word/document.xml");
    const QString soCaixa = QStringLiteral("entradas do zip com o mesmo nome, só com maiúsculas e minúsculas trocadas: %1 e %2");
    // Names differing only in case collide on read and on extraction alike.
    QTest::addRow("só maiúsculas trocadas, como o Word as lê")
        << Membros{{doc, "A"}, {QStringLiteral("Word/Document.XML"), "B"}}
        << soCaixa.arg(doc, QStringLiteral("Word/Document.XML")) << soCaixa.arg(doc, QStringLiteral("Word/Document.XML"));
    // The case comparison also covers accented capitals.
    QTest::addRow("acentos em maiúscula") << Membros{{QStringLiteral("Ação.txt"), "A"}, {QStringLiteral("aÇÃO.txt"), "B"}}
                                          << soCaixa.arg(QStringLiteral("Ação.txt"), QStringLiteral("aÇÃO.txt"))
                                          << soCaixa.arg(QStringLiteral("Ação.txt"), QStringLiteral("aÇÃO.txt"));
    // Different folders read fine, but flattening turns them into x.txt and X.txt, which collide
    // on extraction.
    QTest::addRow("pastas diferentes, o mesmo arquivo na extração")
        << Membros{{QStringLiteral("a/x.txt"), "A"}, {QStringLiteral("b/X.txt"), "B"}} << QString()
        << QStringLiteral("entradas do zip iriam para o mesmo arquivo: a/x.txt e b/X.txt");
}

// Um membro nunca apaga outro de mesmo nome: o pacote é recusado com os
// nomes, nada é lido nem gravado. A lista de nomes mostra todos.
void TstZipLeitura::nomesRepetidos()
{
    QFETCH(Membros, membros);
    QFETCH(QString, naLeitura);
    QFETCH(QString, naExtracao);
    const QString caminho = dir.filePath(QStringLiteral("repetidos.zip"));
    // The writer accepts duplicate names.
    QVERIFY(OdsWriter::writeZip(caminho, membros));
    const QByteArray zip = Consumidor::lerArquivo(caminho);
    QStringList nomes;
    for (const auto& m : membros)
        nomes << m.first;
    // The name list shows every member, duplicates included.
    QCOMPARE(OdsWriter::zipEntryNames(zip), nomes);

    QString erro;
    const Membros lidos = OdsWriter::readZip(zip, &erro);
    QCOMPARE(erro, naLeitura);
    QCOMPARE(lidos, naLeitura.isEmpty() ? membros : Membros());

    QTemporaryDir destino;
    erro.clear();
    QStringList gravados;
    QCOMPARE(OdsWriter::extractZipToDir(zip, destino.path(), {}, &gravados, &erro), naExtracao.isEmpty());
    QCOMPARE(erro, naExtracao);
    // A rejected extraction writes nothing, and `gravados` matches what is on disk.
    QCOMPARE(arquivosEm(destino.path()).size(), naExtracao.isEmpty() ? membros.size() : 0);
    QCOMPARE(gravados.size(), arquivosEm(destino.path()).size());
}

// Um link plantado na pasta de destino (ou a própria pasta como link) nunca
// leva os bytes para fora: a extração para com a mensagem e o alvo fica intacto.
void TstZipLeitura::extraiSemSeguirLink_data()
{
    // Selects what is planted before extraction: "link", "pendente", "fisico" or "pasta".
    QTest::addColumn<QString>("plantado");
    QTest::addRow("link para um arquivo de fora") << QStringLiteral("link");
    QTest::addRow("link pendente para fora") << QStringLiteral("pendente");
    QTest::addRow("link físico com um arquivo de fora") << QStringLiteral("fisico");
    QTest::addRow("a pasta de destino é um link") << QStringLiteral("pasta");
}

void TstZipLeitura::extraiSemSeguirLink()
{
#ifndef Q_OS_UNIX
    QSKIP("links simbólicos e físicos só nos sistemas Unix");
#else
    QFETCH(QString, plantado);
    // `raiz` holds `fora`, the outside folder with the target file, and `real`, the normal
    // destination.
    QTemporaryDir raiz;
    const QString fora = raiz.filePath(QStringLiteral("fora"));
    const QString real = raiz.filePath(QStringLiteral("real"));
    QVERIFY(QDir().mkpath(fora) && QDir().mkpath(real));
    const QString alvo = fora + QStringLiteral("/alvo.txt");
    QFile f(alvo);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("intacto") == 7);
    f.close();

    QString destino = real;
    QString mensagem;
    const QString membro = real + QStringLiteral("/a.txt");
    if (plantado == QLatin1String("link")) {
        QVERIFY(QFile::link(alvo, membro));
        mensagem = QStringLiteral("link simbólico no destino, nada gravado através dele: ") + membro;
    } else if (plantado == QLatin1String("pendente")) {
        // A dangling link pointing to a path that does not exist yet outside the destination.
        QVERIFY(QFile::link(fora + QStringLiteral("/novo.txt"), membro));
        mensagem = QStringLiteral("link simbólico no destino, nada gravado através dele: ") + membro;
    } else if (plantado == QLatin1String("fisico")) {
        // A hard link is an ordinary file entry, not a symbolic link, so the expected error is the
        // generic write failure.
        QCOMPARE(::link(QFile::encodeName(alvo).constData(), QFile::encodeName(membro).constData()), 0);
        mensagem = QStringLiteral("não foi possível gravar ") + membro;
    } else {
        // Here the destination folder itself is a symbolic link to `fora`.
        destino = raiz.filePath(QStringLiteral("atalho"));
        QVERIFY(QFile::link(fora, destino));
        mensagem = QStringLiteral("link simbólico no destino, nada gravado através dele: ") + destino;
    }
    // Both the stored path and the deflate path must refuse in the same way.
    for (const QByteArray& zip : {umMembro("de fora"), umMembroDeflate("de fora", FluxoDeflate::comprimir("de fora", 6))}) {
        QString erro;
        QStringList gravados;
        QVERIFY(!OdsWriter::extractZipToDir(zip, destino, {}, &gravados, &erro));
        QCOMPARE(erro, mensagem);
        QVERIFY(gravados.isEmpty());
        QCOMPARE(Consumidor::lerArquivo(alvo), QByteArray("intacto"));
        QCOMPARE(arquivosEm(fora), QStringList{QStringLiteral("alvo.txt")});
    }
    // The planted symbolic link is left in place, neither replaced nor removed.
    if (plantado != QLatin1String("pasta") && plantado != QLatin1String("fisico"))
        QVERIFY(QFileInfo(membro).isSymLink());
#endif
}

// Builds main with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstZipLeitura)
#include "tst_zipleitura.moc"
