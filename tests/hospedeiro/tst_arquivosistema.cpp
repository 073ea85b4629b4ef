// O desenho no disco: cada falha de gravação diz o porquê e deixa o arquivo
// antigo inteiro; nomes que não são UTF-8 abrem e salvam com os seus bytes;
// links físicos, dono e permissões sobrevivem a Salvar.
#include "hospedeiro/arquivo.h"
#include "hospedeiro/arquivosistema.h"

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

QByteArray lerBytes(const QByteArray& nome)
{
    QByteArray bytes;
    const int fd = ::open(nome.constData(), O_RDONLY);
    char bloco[65536];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, bloco, sizeof bloco)) > 0;)
        bytes.append(bloco, n);
    if (fd >= 0)
        ::close(fd);
    return bytes;
}

bool gravarBytes(const QByteArray& nome, const QByteArray& bytes)
{
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Os nomes da pasta em bytes, ocultos também: nenhum temporário pode sobrar.
QList<QByteArray> nomesEm(const QString& pasta)
{
    QList<QByteArray> nomes;
    if (DIR* d = ::opendir(QFile::encodeName(pasta).constData())) {
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                nomes << QByteArray(e->d_name);
        ::closedir(d);
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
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
        QVERIFY(gravarBytes(nome, kAntigo));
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
        QCOMPARE(lerBytes(nome), kAntigo);
}

QTEST_MAIN(TstArquivoSistema)
#include "tst_arquivosistema.moc"
