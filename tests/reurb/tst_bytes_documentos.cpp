// Os documentos gravados não mudam nem um byte: os três relatórios, a planilha
// do cadastro e os gravadores por baixo deles, de um cadastro pequeno e fixo,
// conferidos pelo SHA-256. Só o carimbo de hora do ZIP é zerado antes.
#include "comum/pacotezip.h"
#include "documentos/docxsimples.h"
#include "documentos/odswriter.h"
#include "documentos/zip.h"
#include "documentos/xlsxsimples.h"
#include "reurb/reurb.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace Reurb;

using Gravador = std::function<bool(const QString&)>;
Q_DECLARE_METATYPE(Gravador)

static const Config kConfigPadrao{kSalarioPadrao, kLimitePadrao};

static Cabecalho cabecalhoFixo()
{
    return {QStringLiteral("Núcleo Vila Esperança"), QStringLiteral("Itapeva/SP"), QStringLiteral("Fulano de Tal"),
            QStringLiteral("Engenheiro Agrimensor\nCREA-SP 000000"), QStringLiteral("Itapeva/SP, 14 de dezembro de 2026")};
}

// Ficha completa com aspas e &, casado sem cônjuge, lote vago, lote sem ficha.
static std::vector<LoteInfo> lotesFixos()
{
    return {{"Q-A L-01", "A", "01", 250.5}, {"Q-A L-02", "A", "02", 125.0}, {"Q-B L-01", "B", "01", 300.0},
            {"L-SN01", "", "SN01", 1234.567}};
}

// Muitos lotes: o corpo passa por vários trechos até o arquivo.
static std::vector<LoteInfo> lotesRepetidos(int vezes)
{
    std::vector<LoteInfo> lotes;
    for (int i = 0; i < vezes; ++i)
        for (const LoteInfo& l : lotesFixos())
            lotes.push_back({i == 0 ? l.chave : QStringLiteral("%1 #%2").arg(l.chave).arg(i), l.quadra, l.lote,
                             l.area + i});
    return lotes;
}

static Cadastro cadastroFixo()
{
    return deJson(QJsonDocument::fromJson(R"j({"lotes": {
        "Q-A L-01": {"titular": "Ana \u0022Aninha\u0022 Souza & filhos", "cpf": "12345678909", "rg": "12.345.678-9",
                     "estadoCivil": "Casado(a)", "conjuge": "Maria <Souza>", "cpfConjuge": "52998224725",
                     "profissao": "Costureira", "telefone": "(15) 3522-0000", "renda": "1000", "moradores": "4",
                     "endereco": "Rua das Flores", "numero": "12-A", "ocupaDesde": "1998", "uso": "Residencial",
                     "padrao": "Alvenaria", "documento": "Recibo", "situacao": "Cadastrado",
                     "areaConstruida": "85,5", "obs": "muro nos fundos\nportão de ferro"},
        "Q-A L-02": {"titular": "João Lima", "cpf": "123.456.789-09", "estadoCivil": "Casado(a)",
                     "renda": "9000", "uso": "Comercial"},
        "Q-B L-01": {"situacao": "Lote vago", "obs": "terreno baldio"}}})j").object());
}

// Corpo longo com acentos, pares substitutos, substitutos soltos e controles
// espalhados: cobre os pedaços em que o texto é convertido.
static QString corpoMisturado()
{
    QString texto;
    for (int i = 0; i < 40000; ++i) {
        texto += QChar(u'a' + i % 26);
        if (i % 7 == 3)
            texto += QString::fromUtf8("\xF0\x9F\x8F\xA0"); // U+1F3E0
        if (i % 11 == 5)
            texto += QStringLiteral("ção");
        if (i % 997 == 1)
            texto += QChar(0xD800);
        if (i % 1009 == 2)
            texto += QChar(0xDC00);
        if (i % 389 == 0)
            texto += QChar(0x0001);
        if (i % 401 == 0)
            texto += QChar(0xFFFE);
    }
    return DocxSimples::par(texto, QStringLiteral("both"), false, 22, 0);
}

class TstBytesDocumentos : public QObject
{
    Q_OBJECT

private slots:
    void mesmosBytes_data();
    void mesmosBytes();
};

void TstBytesDocumentos::mesmosBytes_data()
{
    QTest::addColumn<Gravador>("gravar");
    QTest::addColumn<QByteArray>("sha256");

    const auto lotes = lotesFixos();
    const auto cadastro = cadastroFixo();
    const auto cab = cabecalhoFixo();
    QTest::newRow("listagem da CRF") << Gravador([=](const QString& c) {
        return listagemCrf(c, lotes, cadastro, kConfigPadrao, cab, nullptr);
    }) 
        << QByteArray("4475c89ee4a96c70b06fbd8676b56b6b68ef952559193f35d1acc064acf9c2c4");
    QTest::newRow("fichas cadastrais") << Gravador([=](const QString& c) {
        return fichas(c, lotes, cadastro, kConfigPadrao, cab, nullptr);
    }) 
        << QByteArray("535242c2c19df9cf9b74ad797d441fd2410ba24dc5940b2f197d69a16792f632");
    QTest::newRow("fichas sem local e data") << Gravador([=](const QString& c) {
        Cabecalho semLocal = cab;
        semLocal.localData.clear();
        semLocal.nucleo.clear();
        return fichas(c, lotes, cadastro, kConfigPadrao, semLocal, nullptr);
    }) 
        << QByteArray("84b60ce08a8d2dbfc198c550518fd60d773c521fd801476cc7213a32285cc457");
    QTest::newRow("fichas de nenhum lote") << Gravador([=](const QString& c) {
        return fichas(c, {}, cadastro, kConfigPadrao, cab, nullptr);
    }) 
        << QByteArray("4d56fed6341b2ec53d94f6040bdd8f03689387f7caa93733e822c99fffba97a5");
    QTest::newRow("fichas de muitos lotes") << Gravador([=](const QString& c) {
        return fichas(c, lotesRepetidos(30), cadastro, kConfigPadrao, cab, nullptr);
    })
        << QByteArray("c12fbbafbe5502dcb230f89b87b541a709193dc7b187c33c9cc214f27425694a");
    QTest::newRow("listagem de muitos lotes") << Gravador([=](const QString& c) {
        return listagemCrf(c, lotesRepetidos(200), cadastro, kConfigPadrao, cab, nullptr);
    })
        << QByteArray("00d74041cd176e4f704c22263934e4e54ce358cc98c81d405136fc347c00f330");
    QTest::newRow("relatório das peças") << Gravador([=](const QString& c) {
        QList<Peca> lista = pecas();
        for (qsizetype i = 0; i < lista.size(); i += 2) {
            lista[i].pronta = true;
            lista[i].noDesenho = QStringLiteral("%1 lote(s) <ok>").arg(i);
        }
        return relatorioPecas(c, lista, cab, nullptr);
    }) 
        << QByteArray("7442897a513f82fde81736de692d03dfc78afd52bf0f4fddc113f9c8fafeca58");
    QTest::newRow("planilha do cadastro") << Gravador([=](const QString& c) {
        return escreverXlsx(c, lotes, cadastro, kConfigPadrao, nullptr);
    }) 
        << QByteArray("b1c06c7f7daafa26fd8f4767bc4993886d9d0694de7cf4b885c15408591eea04");
    QTest::newRow("planilha de muitos lotes") << Gravador([=](const QString& c) {
        return escreverXlsx(c, lotesRepetidos(200), cadastro, kConfigPadrao, nullptr);
    })
        << QByteArray("ee39eede5ca36cd04efcf095d523fc3d93a1bb0268384db1afcaf4a5013bc97a");
    QTest::newRow("planilha com data, NaN e texto misturado") << Gravador([](const QString& c) {
        const QVariantList linha = {QDate(2024, 2, 29), std::nan(""), qint64(1) << 40, corpoMisturado().left(3000),
                                    QString(), QDate()};
        return XlsxSimples::escrever(c, {{QStringLiteral("Datas [1]"), {QStringLiteral("D")}, {linha, linha}}});
    })
        << QByteArray("da85a51dd69cc6c988ae2a8e1543a5f0be829be031de008970d36a0c159c981f");
    QTest::newRow("documento com texto misturado") << Gravador([](const QString& c) {
        return DocxSimples::escrever(c, corpoMisturado(), true, nullptr);
    }) 
        << QByteArray("b4a4c350206bef21e23ce6b74718fc5755eef666b7e209cb6c3287ee7ec79628");
    QTest::newRow("documento vazio") << Gravador([](const QString& c) {
        return DocxSimples::escrever(c, QString(), false, nullptr);
    }) 
        << QByteArray("0b428ad90719cff27b697c9551c542735ff3ed19fb8d46b2e152171afc964bd1");
    QTest::newRow("planilha de duas abas") << Gravador([](const QString& c) {
        return XlsxSimples::escrever(c, {{QStringLiteral("Um"), {QStringLiteral("A"), QStringLiteral("B")},
                                          {{1.5, QStringLiteral("x & y")}, {QVariant(), 42}}},
                                         {QStringLiteral("Dois"), {}, {}}});
    }) 
        << QByteArray("f24f0aae884c814c31abcb7bfe84f578d6fc1fff01c6c6e3041b2131c9f00842");
    QTest::newRow("pacote com mimetype") << Gravador([](const QString& c) {
        return OdsWriter::writeZip(c, {{QStringLiteral("a.xml"), QByteArray("<a/>")},
                                       {QStringLiteral("mimetype"), QByteArray("text/plain")},
                                       {QStringLiteral("vazio"), QByteArray()}});
    }) 
        << QByteArray("1f17d6a9715d5bfa95cfaa60ab3dbba7256a0b4db50102c80c0839bd8a4e8b8e");
    QTest::newRow("planilha ODS") << Gravador([](const QString& c) {
        return OdsWriter::writeSpreadsheet(c, {{QStringLiteral("Aba"), {{QStringLiteral("ç"), QStringLiteral("<>")}}}});
    }) 
        << QByteArray("f33ba94c61a0a5aa7469489339ba7c14d2859e250732c8555069b2db8fb2c481");
}

void TstBytesDocumentos::mesmosBytes()
{
    QFETCH(Gravador, gravar);
    QFETCH(QByteArray, sha256);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString caminho = dir.filePath(QStringLiteral("saida.zip"));
    QVERIFY(gravar(caminho));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(PacoteZip::sha256SemCarimbo(arquivo.readAll()), sha256);
}

QTEST_GUILESS_MAIN(TstBytesDocumentos)
#include "tst_bytes_documentos.moc"
