// Dados do trabalho no desenho: a configuração global só semeia um desenho
// novo, e o que um desenho guarda não passa para outro.
#include "comum/configuracaoisolada.h"
#include "hospedeiro/desenhomemoria.h"
#include "module/projeto.h"

#include <QtTest>

using Configuracoes::kLoteamento;
using Configuracoes::kMunicipio;

class TstProjeto : public QObject {
    Q_OBJECT

private slots:
    void init() { TesteComum::limparConfiguracoes(); }

    void campoSemPrefixo() { QCOMPARE(Projeto::campo(kLoteamento), QStringLiteral("mem/loteamento")); }

    void desenhoNovoSemeadoPeloUltimo()
    {
        DesenhoMemoria primeiro;
        Projeto::gravar(primeiro, kLoteamento, QStringLiteral("Jardim das Flores"));
        QCOMPARE(Projeto::ler(primeiro, kLoteamento), QStringLiteral("Jardim das Flores"));

        DesenhoMemoria novo;
        QCOMPARE(Projeto::ler(novo, kLoteamento), QStringLiteral("Jardim das Flores"));
        QVERIFY(!novo.dadosModulo.contains(QString::fromUtf8(Projeto::kDados)));
    }

    void desenhoGuardaOSeu()
    {
        DesenhoMemoria antigo;
        Projeto::gravar(antigo, kMunicipio, QStringLiteral("Itapeva/SP"));
        DesenhoMemoria outro;
        Projeto::gravar(outro, kMunicipio, QStringLiteral("Sorocaba/SP"));
        // O antigo continua com o seu, embora a semente global tenha mudado.
        QCOMPARE(Projeto::ler(antigo, kMunicipio), QStringLiteral("Itapeva/SP"));
        QCOMPARE(Projeto::ler(outro, kMunicipio), QStringLiteral("Sorocaba/SP"));
        // Vazio gravado é um valor: não volta à semente.
        Projeto::gravar(outro, kMunicipio, QString());
        QCOMPARE(Projeto::ler(outro, kMunicipio), QString());
    }

    void gravarIgualNaoAltera()
    {
        DesenhoMemoria desenho;
        QJsonObject dados = Projeto::lerDados(desenho);
        Projeto::gravarDados(desenho, dados);
        QVERIFY(!desenho.dadosModulo.contains(QString::fromUtf8(Projeto::kDados)));
        Projeto::definir(dados, kLoteamento, QStringLiteral("Vila Nova"));
        Projeto::gravarDados(desenho, dados);
        QCOMPARE(desenho.dadosModulo.value(QString::fromUtf8(Projeto::kDados)).value(QStringLiteral("mem/loteamento")),
                 QJsonValue(QStringLiteral("Vila Nova")));
    }
};

QTEST_GUILESS_MAIN(TstProjeto)
#include "tst_projeto.moc"
