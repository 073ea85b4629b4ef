// O desenho no disco: cada falha de gravação diz o porquê e deixa o arquivo
// antigo inteiro; nomes que não são UTF-8 abrem e salvam com os seus bytes;
// links físicos, dono e permissões sobrevivem a Salvar.
#include "hospedeiro/arquivo.h"
#include "hospedeiro/arquivosistema.h"
#include "bytesdodisco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const char kExemplo[] = MORVANE_EXEMPLOS "/loteamento-exemplo.json";
const QByteArray kAntigo("{\"formato\": \"zunda-bancada-desenho\", \"versao\": 1}\n");

// Como root o sistema deixa gravar em tudo e trocar qualquer dono: enquanto
// este objeto vive, a linha de execução perde essas capacidades e vale o que
// vale para um usuário comum. Fora do root não faz nada.
class SemCapacidades {
public:
    explicit SemCapacidades(std::initializer_list<int> capacidades)
    {
        cabecalho.version = _LINUX_CAPABILITY_VERSION_3;
        ativo = ::geteuid() == 0 && ::syscall(SYS_capget, &cabecalho, antes) == 0;
        if (!ativo)
            return;
        __user_cap_data_struct depois[2];
        std::memcpy(depois, antes, sizeof depois);
        for (int c : capacidades)
            depois[c / 32].effective &= ~(1u << (c % 32));
        ativo = ::syscall(SYS_capset, &cabecalho, depois) == 0;
    }
    ~SemCapacidades()
    {
        if (ativo)
            ::syscall(SYS_capset, &cabecalho, antes);
    }

private:
    __user_cap_header_struct cabecalho{};
    __user_cap_data_struct antes[2]{};
    bool ativo = false;
};

using BytesDoDisco::nomesEm;

// O QTemporaryDir não apaga nomes que não são UTF-8: saem aqui, pelos bytes.
void esvaziar(const QString& pasta)
{
    for (const QByteArray& nome : nomesEm(pasta))
        ::unlink((QFile::encodeName(pasta) + '/' + nome).constData());
}

enum class Falha { PastaQueNaoExiste, PastaSemPermissao, SomenteLeitura, AlemDoLimite, EhPasta, DiscoCheio };

} // namespace

Q_DECLARE_METATYPE(Falha)

class TstArquivoSistema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void falhaDizPorqueEOAntigoFica_data();
    void falhaDizPorqueEOAntigoFica();
    void nomeEmBytesIdaEVolta_data();
    void nomeEmBytesIdaEVolta();
    void nomeQueNaoEUtf8AbreESalvaNoMesmo();
    void nomeAmbiguoNaoEAdivinhado();
    void linkFisicoDonoEPermissoesFicam_data();
    void linkFisicoDonoEPermissoesFicam();
    void linkSimbolicoFicaEOAlvoRecebe();
    void arquivoNovoComAsPermissoesDaUmask_data();
    void arquivoNovoComAsPermissoesDaUmask();

private:
    DesenhoMemoria exemplo;
};

void TstArquivoSistema::initTestCase()
{
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(QString::fromUtf8(kExemplo), exemplo, &erro), qPrintable(erro));
}

void TstArquivoSistema::falhaDizPorqueEOAntigoFica_data()
{
    QTest::addColumn<Falha>("falha");
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<QString>("motivo"); // %1 é a pasta temporária
    QTest::newRow("pasta que não existe") << Falha::PastaQueNaoExiste << QStringLiteral("nao/existe/lote.json")
                                          << QStringLiteral("a pasta %1/nao/existe não existe.");
    QTest::newRow("pasta sem permissão") << Falha::PastaSemPermissao << QStringLiteral("fechada/lote.json")
                                         << QStringLiteral("sem permissão para gravar na pasta %1/fechada.");
    QTest::newRow("arquivo somente leitura") << Falha::SomenteLeitura << QStringLiteral("lote.json")
                                             << QStringLiteral("o arquivo é somente leitura.");
    QTest::newRow("além do tamanho que o sistema deixa") << Falha::AlemDoLimite << QStringLiteral("lote.json")
                                                         << QStringLiteral("o arquivo passaria do tamanho máximo que o sistema permite.");
    QTest::newRow("o nome é de uma pasta") << Falha::EhPasta << QStringLiteral("lote.json")
                                           << QStringLiteral("%1/lote.json é uma pasta.");
    QTest::newRow("disco cheio") << Falha::DiscoCheio << QStringLiteral("/dev/full") << QStringLiteral("o disco está cheio.");
}

void TstArquivoSistema::falhaDizPorqueEOAntigoFica()
{
    QFETCH(Falha, falha);
    QFETCH(QString, relativo);
    QFETCH(QString, motivo);
    QTemporaryDir pasta;
    const QString caminho = QDir::isAbsolutePath(relativo) ? relativo : pasta.filePath(relativo);
    const QByteArray nome = QFile::encodeName(caminho);
    const QString pastaDoArquivo = QFileInfo(caminho).absolutePath();
    if (falha == Falha::DiscoCheio && !QFile::exists(caminho))
        QSKIP("sem /dev/full neste sistema");
    if (falha == Falha::EhPasta)
        QVERIFY(QDir().mkpath(caminho));
    else if (falha != Falha::PastaQueNaoExiste && falha != Falha::DiscoCheio) {
        QVERIFY(QDir().mkpath(pastaDoArquivo));
        QVERIFY(BytesDoDisco::gravar(nome, kAntigo));
    }
    if (falha == Falha::SomenteLeitura)
        QCOMPARE(::chmod(nome.constData(), 0444), 0);
    if (falha == Falha::PastaSemPermissao)
        QCOMPARE(::chmod(QFile::encodeName(pastaDoArquivo).constData(), 0555), 0);
    const QList<QByteArray> antes = nomesEm(pastaDoArquivo);

    QString erro;
    bool salvou = false;
    {
        const SemCapacidades comoUsuario({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});
        rlimit original{};
        auto sinalAntigo = std::signal(SIGXFSZ, SIG_IGN);
        if (falha == Falha::AlemDoLimite) {
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &original), 0);
            rlimit limite = original;
            limite.rlim_cur = 4096;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        }
        salvou = ArquivoDesenho::salvar(caminho, exemplo, &erro);
        if (falha == Falha::AlemDoLimite)
            setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, sinalAntigo);
    }
    ::chmod(QFile::encodeName(pastaDoArquivo).constData(), 0755);

    QVERIFY(!salvou);
    QCOMPARE(erro, QStringLiteral("Não foi possível salvar %1: %2")
                       .arg(QFileInfo(caminho).fileName(), motivo.contains(QLatin1String("%1")) ? motivo.arg(pasta.path()) : motivo));
    // Nada mudou na pasta: o antigo inteiro, nenhum temporário.
    QCOMPARE(nomesEm(pastaDoArquivo), antes);
    if (antes.contains(QFile::encodeName(QFileInfo(caminho).fileName())) && falha != Falha::EhPasta
        && falha != Falha::DiscoCheio)
        QCOMPARE(BytesDoDisco::ler(nome), kAntigo);
}

void TstArquivoSistema::nomeEmBytesIdaEVolta_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("byte E9 sozinho") << QByteArray("lote\xE9.json") << QStringLiteral("lote\uFFFD.json");
    QTest::newRow("UTF-8 válido") << QByteArray("lot\xC3\xA9.json") << QStringLiteral("lot\u00E9.json");
    QTest::newRow("fora do plano básico") << QByteArray("casa\xF0\x9F\x8F\xA0") << QStringLiteral("casa\U0001F3E0");
    QTest::newRow("sequência cortada") << QByteArray("a\xE9\x80.json") << QStringLiteral("a\uFFFD\uFFFD.json");
    QTest::newRow("forma longa") << QByteArray("\xC0\xAF") << QStringLiteral("\uFFFD\uFFFD");
    QTest::newRow("substituto do CESU-8") << QByteArray("\xED\xA0\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
    QTest::newRow("além do Unicode") << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD");
}

// Todo nome de bytes volta aos mesmos bytes; o UTF-8 válido é o texto de
// sempre, e só os bytes estranhos aparecem como U+FFFD.
void TstArquivoSistema::nomeEmBytesIdaEVolta()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mostrado);
    const QString nome = ArquivoSistema::nomeDoSistema(bytes);
    QCOMPARE(ArquivoSistema::nomeParaOSistema(nome), bytes);
    QCOMPARE(ArquivoSistema::paraMostrar(nome), mostrado);
    if (!mostrado.contains(QChar::ReplacementCharacter))
        QCOMPARE(nome, QString::fromUtf8(bytes));
}

// O nome com o byte E9 sozinho, numa pasta com o byte E7 sozinho, como o
// seletor do Qt o dá (com U+FFFD): abre, e Salvar grava nos mesmos bytes, sem
// criar outro nome.
void TstArquivoSistema::nomeQueNaoEUtf8AbreESalvaNoMesmo()
{
    QTemporaryDir pasta;
    const QByteArray obra = QFile::encodeName(pasta.path()) + "/obra\xE7";
    QCOMPARE(::mkdir(obra.constData(), 0755), 0);
    const QByteArray bytes = obra + "/lote\xE9.json";
    QVERIFY(BytesDoDisco::gravar(bytes, ArquivoDesenho::paraJson(exemplo)));
    const QString doQt = QFile::decodeName(bytes);
    QVERIFY(!QFile::exists(doQt)); // o nome do Qt não é o do disco

    const QString caminho = ArquivoSistema::caminhoReal(doQt);
    QCOMPARE(ArquivoSistema::nomeParaOSistema(caminho), bytes);
    DesenhoMemoria d;
    QString erro;
    QVERIFY2(ArquivoDesenho::abrir(caminho, d, &erro), qPrintable(erro));
    QCOMPARE(d.polilinhas.size(), exemplo.polilinhas.size());
    d.gravarDadosModulo(QStringLiteral("reurbPecas"), {{QStringLiteral("listagem"), true}});
    QVERIFY2(ArquivoDesenho::salvar(caminho, d, &erro), qPrintable(erro));
    QCOMPARE(nomesEm(pasta.path()), QList<QByteArray>{"obra\xE7"});
    QCOMPARE(nomesEm(obra), QList<QByteArray>{"lote\xE9.json"});
    QVERIFY(BytesDoDisco::ler(bytes).contains("\"listagem\": true"));
    QCOMPARE(ArquivoSistema::situacao(caminho).tamanho, BytesDoDisco::ler(bytes).size());
    ::unlink(bytes.constData());
    ::rmdir(obra.constData());
}

// Dois nomes que o Qt mostra iguais: nenhum é escolhido por palpite.
void TstArquivoSistema::nomeAmbiguoNaoEAdivinhado()
{
    QTemporaryDir pasta;
    const QByteArray base = QFile::encodeName(pasta.path());
    QVERIFY(BytesDoDisco::gravar(base + "/a\xE9.json", kAntigo));
    QVERIFY(BytesDoDisco::gravar(base + "/a\xE8.json", kAntigo));
    const QString doQt = QFile::decodeName(base + "/a\xE9.json");
    QCOMPARE(ArquivoSistema::caminhoReal(doQt), doQt);
    DesenhoMemoria d;
    QString erro;
    QVERIFY(!ArquivoDesenho::abrir(ArquivoSistema::caminhoReal(doQt), d, &erro));
    QCOMPARE(erro, QStringLiteral("Não foi possível abrir a\uFFFD.json: O arquivo não existe."));
    esvaziar(pasta.path());
}

void TstArquivoSistema::linkFisicoDonoEPermissoesFicam_data()
{
    QTest::addColumn<bool>("outroLink");
    QTest::addColumn<bool>("outroDono");
    QTest::addColumn<bool>("podeTrocarDono");
    QTest::addColumn<bool>("comAcl");
    QTest::newRow("um nome só") << false << false << true << false;
    QTest::newRow("com um segundo link físico") << true << false << true << false;
    QTest::newRow("de outro dono, que o root repõe") << false << true << true << false;
    QTest::newRow("de outro dono, sem poder repor") << false << true << false << false;
    QTest::newRow("com ACL para outro usuário") << false << false << true << true;
}

// Depois de salvar, o arquivo é o mesmo (inode) quando a troca perderia algo;
// os dois nomes de um link físico veem o conteúdo novo; dono, grupo e
// permissões ficam como estavam.
void TstArquivoSistema::linkFisicoDonoEPermissoesFicam()
{
    QFETCH(bool, outroLink);
    QFETCH(bool, outroDono);
    QFETCH(bool, podeTrocarDono);
    QFETCH(bool, comAcl);
    if (outroDono && ::geteuid() != 0)
        QSKIP("dar o arquivo a outro dono pede root");
    QTemporaryDir pasta;
    const QByteArray nome = QFile::encodeName(pasta.filePath(QStringLiteral("lote.json")));
    const QByteArray segundo = QFile::encodeName(pasta.filePath(QStringLiteral("copia-do-escritorio.json")));
    QVERIFY(BytesDoDisco::gravar(nome, kAntigo));
    QCOMPARE(::chmod(nome.constData(), 0640), 0);
    if (outroLink)
        QCOMPARE(::link(nome.constData(), segundo.constData()), 0);
    if (outroDono)
        QCOMPARE(::chown(nome.constData(), 65534, 65534), 0);
    // ACL POSIX em bytes (versão 2): dono rw, o usuário 65534 r, grupo r, máscara r, outros nada.
    const QByteArray acl = QByteArray::fromHex("02000000" "01000600ffffffff" "02000400feff0000" "04000400ffffffff"
                                               "10000400ffffffff" "20000000ffffffff");
    if (comAcl && ::setxattr(nome.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0)
        QSKIP("o sistema de arquivos da pasta temporária não guarda ACL");
    struct stat antes {};
    QCOMPARE(::stat(nome.constData(), &antes), 0);

    QString erro;
    bool salvou = false;
    {
        const SemCapacidades semTrocarDono(podeTrocarDono ? std::initializer_list<int>{} : std::initializer_list<int>{CAP_CHOWN});
        salvou = ArquivoDesenho::salvar(QFile::decodeName(nome), exemplo, &erro);
    }
    QVERIFY2(salvou, qPrintable(erro));
    const QByteArray novo = ArquivoDesenho::paraJson(exemplo);
    QCOMPARE(BytesDoDisco::ler(nome), novo);
    if (outroLink)
        QCOMPARE(BytesDoDisco::ler(segundo), novo);
    struct stat depois {};
    QCOMPARE(::stat(nome.constData(), &depois), 0);
    QCOMPARE(depois.st_mode & 07777, antes.st_mode & 07777);
    QCOMPARE(depois.st_uid, antes.st_uid);
    QCOMPARE(depois.st_gid, antes.st_gid);
    QCOMPARE(depois.st_nlink, antes.st_nlink);
    QCOMPARE(::getxattr(nome.constData(), "system.posix_acl_access", nullptr, 0) > 0, comAcl);
    // No lugar só quando a troca perderia o link, o dono ou a ACL.
    QCOMPARE(depois.st_ino == antes.st_ino, outroLink || !podeTrocarDono || comAcl);
    QCOMPARE(nomesEm(pasta.path()).size(), outroLink ? 2 : 1);
}

// Salvar por um link simbólico grava no arquivo para onde ele aponta; o link
// continua link, e nenhum temporário sobra em nenhuma das pastas.
void TstArquivoSistema::linkSimbolicoFicaEOAlvoRecebe()
{
    QTemporaryDir pasta;
    QVERIFY(QDir(pasta.path()).mkpath(QStringLiteral("projetos")));
    const QByteArray alvo = QFile::encodeName(pasta.filePath(QStringLiteral("projetos/lote.json")));
    const QByteArray link = QFile::encodeName(pasta.filePath(QStringLiteral("atalho.json")));
    QVERIFY(BytesDoDisco::gravar(alvo, kAntigo));
    QCOMPARE(::symlink("projetos/lote.json", link.constData()), 0);
    QString erro;
    QVERIFY2(ArquivoDesenho::salvar(QFile::decodeName(link), exemplo, &erro), qPrintable(erro));
    QVERIFY(QFileInfo(QFile::decodeName(link)).isSymLink());
    QCOMPARE(BytesDoDisco::ler(alvo), ArquivoDesenho::paraJson(exemplo));
    QCOMPARE(nomesEm(pasta.path()), (QList<QByteArray>{"atalho.json", "projetos"}));
    QCOMPARE(nomesEm(pasta.filePath(QStringLiteral("projetos"))), QList<QByteArray>{"lote.json"});
}

void TstArquivoSistema::arquivoNovoComAsPermissoesDaUmask_data()
{
    QTest::addColumn<int>("mascara");
    QTest::addColumn<int>("modo");
    QTest::newRow("umask 022") << 022 << 0644;
    QTest::newRow("umask 077") << 077 << 0600;
}

// Um desenho novo sai com as permissões de qualquer arquivo novo do usuário,
// não com as do temporário.
void TstArquivoSistema::arquivoNovoComAsPermissoesDaUmask()
{
    QFETCH(int, mascara);
    QFETCH(int, modo);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("novo.json"));
    const mode_t antiga = ::umask(mode_t(mascara));
    QString erro;
    const bool salvou = ArquivoDesenho::salvar(caminho, exemplo, &erro);
    ::umask(antiga);
    QVERIFY2(salvou, qPrintable(erro));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), modo);
}

QTEST_MAIN(TstArquivoSistema)
#include "tst_arquivosistema.moc"
