// zunda-bancada: o hospedeiro substituto que uma pessoa usa.
//   zunda-bancada [desenho.json|desenho.dxf] [--modulo CAMINHO]
//                 [--comando NOME]... [--clique E,N] [--captura ARQUIVO.png]
//   zunda-bancada --help | --version      (sem tela)
// Com --captura a janela é desenhada fora da tela, salva em PNG e o programa
// sai; os erros vão para a saída de erro.
#include "hospedeiro/arquivosistema.h"
#include "hospedeiro/carregarmodulo.h"
#include "hospedeiro/hostbancada.h"
#include "hospedeiro/janelabancada.h"
#include "hospedeiro/temabancada.h"
#include "hospedeiro/vistadesenho.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTextStream>

#include <cstring>

namespace {

bool temOpcao(int argc, char** argv, const char* opcao)
{
    const std::size_t n = std::strlen(opcao);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], opcao) == 0 || (std::strncmp(argv[i], opcao, n) == 0 && argv[i][n] == '='))
            return true;
    return false;
}

bool pedeCaptura(int argc, char** argv) { return temOpcao(argc, argv, "--captura"); }

// Ajuda e versão só escrevem no terminal: não precisam de tela.
bool pedeSoTexto(int argc, char** argv)
{
    for (const char* opcao : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
        if (temOpcao(argc, argv, opcao))
            return true;
    return false;
}

bool lerPonto(const QString& texto, QPointF& ponto)
{
    const QStringList partes = texto.split(QLatin1Char(','));
    bool okX = false;
    bool okY = false;
    if (partes.size() == 2)
        ponto = QPointF(partes.at(0).toDouble(&okX), partes.at(1).toDouble(&okY));
    return okX && okY;
}

// Sem tela, a plataforma do Qt avisa do que não faz (raise, dicas de tamanho):
// na saída de erro ficam só os erros de verdade.
void filtrarAvisosSemTela(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg
        && (texto.startsWith(QLatin1String("This plugin does not support"))
            || texto.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))))
        return;
    QTextStream(stderr) << qFormatLogMessage(tipo, contexto, texto) << "\n";
}

// O Qt decodifica os argumentos como UTF-8 e um byte que não é UTF-8 vira
// U+FFFD: o nome do desenho volta aos bytes que vieram na linha de comando.
QString comOsBytesDoArgumento(const QString& argumento, int argc, char** argv)
{
    if (!argumento.contains(QChar::ReplacementCharacter))
        return argumento;
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == argumento)
            return ArquivoSistema::nomeDoSistema(QByteArray(argv[i]));
    return argumento;
}

void processarEventos()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    // Sem tela: a captura desenha fora da tela em qualquer máquina.
    if (pedeCaptura(argc, argv) || pedeSoTexto(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(filtrarAvisosSemTela);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zunda-bancada"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSAO));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    HostBancada::traduzirCaixasDoQt(app);
    TemaBancada::aplicar(app, TemaBancada::escuroLembrado());

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Bancada do ZundaCAD: abre um desenho e carrega o módulo."));
    opcoes.addHelpOption();
    opcoes.addVersionOption();
    opcoes.addPositionalArgument(QStringLiteral("desenho"), QStringLiteral("Desenho a abrir (.json ou .dxf)."));
    // "--plugin" não serve: o próprio Qt consome -plugin da linha de comando.
    const QCommandLineOption plugin(QStringLiteral("modulo"), QStringLiteral("Plug-in do módulo a carregar."),
                                    QStringLiteral("caminho"), CarregarModulo::caminhoPadrao());
    const QCommandLineOption captura(QStringLiteral("captura"),
                                     QStringLiteral("Salva a janela em PNG, sem tela, e sai."), QStringLiteral("arquivo"));
    const QCommandLineOption comando(QStringLiteral("comando"), QStringLiteral("Comando a rodar ao abrir (repetível)."),
                                     QStringLiteral("nome"));
    const QCommandLineOption clique(QStringLiteral("clique"),
                                    QStringLiteral("Clique no desenho depois dos comandos (E,N)."), QStringLiteral("E,N"));
    opcoes.addOptions({plugin, captura, comando, clique});
    opcoes.process(app);

    const bool capturando = opcoes.isSet(captura);
    JanelaBancada janela;
    janela.host().semCaixas = capturando;
    int saida = 0;

    QString erro;
    if (!janela.carregarPlugin(opcoes.value(plugin), &erro)) {
        janela.mostrarErro(QStringLiteral("Plug-in"), erro);
        saida = 1;
    }
    janela.show();
    if (!opcoes.positionalArguments().isEmpty()
        && !janela.abrirDesenho(comOsBytesDoArgumento(opcoes.positionalArguments().constFirst(), argc, argv), &erro)) {
        janela.mostrarErro(QStringLiteral("Abrir desenho"), erro);
        saida = 1;
    }
    if (opcoes.positionalArguments().isEmpty() && !capturando)
        janela.oferecerCopia(QString());
    processarEventos();
    janela.vista()->zoomExtensao();
    for (const QString& c : opcoes.values(comando)) {
        if (!janela.executarLinha(c))
            QTextStream(stderr) << "Comando desconhecido: " << c << "\n";
        processarEventos();
    }
    QPointF ponto;
    if (opcoes.isSet(clique) && lerPonto(opcoes.value(clique), ponto)) {
        janela.vista()->clicarNoDesenho(ponto);
        processarEventos();
    }
    if (!capturando)
        return app.exec();

    janela.vista()->posicionarTabelasPendentes();
    processarEventos();
    const QString arquivo = opcoes.value(captura);
    if (!janela.capturar().save(arquivo, "PNG")) {
        QTextStream(stderr) << "Não foi possível gravar a captura em " << arquivo << "\n";
        return 1;
    }
    return saida;
}
