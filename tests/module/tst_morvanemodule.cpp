// O plug-in como o hospedeiro o vê: carregado do arquivo compilado, com os
// metadados, a instância única, o menu, a paleta e os comandos instalados.
#include "comum/configuracaoisolada.h"
#include "hospedeiro/hostgravador.h"
#include "module/configuracoes.h"

#include <QAction>
#include <QApplication>
#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QLibrary>
#include <QMenu>
#include <QMessageBox>
#include <QPluginLoader>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

const QString kPlugin = QStringLiteral(MORVANE_PLUGIN);

struct ItemEsperado {
    QString texto; // vazio = separador
    QString nomeObjeto;
    QString dica;
    QString icone;
};

QList<ItemEsperado> acoesEsperadas()
{
    return {
        {QStringLiteral("Dividir Quadra em Lotes"), QStringLiteral("morvaneDividirQuadra"),
         QStringLiteral("Dividir Quadra em Lotes — clique na quadra em cima da frente (rua); por frente, quantidade ou área, numeração automática · LOTE"),
         QStringLiteral("morvanedividir")},
        {QStringLiteral("Quadro de Áreas..."), QStringLiteral("morvaneQuadroAreas"),
         QStringLiteral("Quadro de Áreas — lotes, sistema viário, área verde, institucional e APP, com % da gleba · QAREAS"),
         QStringLiteral("morvanequadro")},
        {QStringLiteral("Memoriais dos Lotes..."), QStringLiteral("morvaneMemoriais"),
         QStringLiteral("Memoriais dos Lotes — todos de uma vez no Word (+ Excel), com frente, lados, fundos e confrontantes automáticos · MEMLOTES"),
         QStringLiteral("morvanememorial")},
        {QStringLiteral("Plantas dos Lotes..."), QStringLiteral("morvanePlantas"),
         QStringLiteral("Plantas dos Lotes — uma folha A4 em PDF por lote, com medidas, confrontantes e vértices iguais aos do memorial · PLANTAS"),
         QStringLiteral("morvaneplantas")},
        {},
        {QStringLiteral("Cadastro de Ocupantes..."), QStringLiteral("morvaneCadastro"),
         QStringLiteral("Cadastro de Ocupantes — ficha de cada lote (ocupante, CPF, cônjuge, renda, uso...), REURB-S ou REURB-E, pendências, CSV do campo, mapa e Excel · CADASTRO"),
         QStringLiteral("morvanecadastro")},
        {QStringLiteral("Peças da REURB..."), QStringLiteral("morvanePecas"),
         QStringLiteral("Peças da REURB — o que o projeto precisa (art. 35 da Lei 13.465/2017) e o que já está pronto; listagem de ocupantes para a CRF, fichas cadastrais e relatório no Word · PECASREURB"),
         QStringLiteral("morvanepecas")},
    };
}

void conferirAcao(QAction* acao, const ItemEsperado& esperado, const HostGravador& host)
{
    if (esperado.texto.isEmpty()) {
        QVERIFY(acao->isSeparator());
        return;
    }
    QVERIFY(!acao->isSeparator());
    QCOMPARE(acao->text(), esperado.texto);
    QCOMPARE(acao->objectName(), esperado.nomeObjeto);
    QCOMPARE(acao->toolTip(), esperado.dica);
    QCOMPARE(host.iconesDasAcoes.value(acao), esperado.icone);
    QVERIFY(!acao->isIconVisibleInMenu());
}

} // namespace

class TstMorvaneModule : public QObject {
    Q_OBJECT

private:
    ZundaModule* modulo = nullptr;
    QObject* objeto = nullptr;

    // Hospedeiro novo com o módulo instalado.
    std::unique_ptr<HostGravador> instalar()
    {
        auto host = std::make_unique<HostGravador>();
        modulo->install(host.get());
        return host;
    }

private slots:
    void initTestCase()
    {
        QPluginLoader carregador(kPlugin);
        objeto = carregador.instance();
        QVERIFY2(objeto, qPrintable(carregador.errorString()));
        modulo = qobject_cast<ZundaModule*>(objeto);
        QVERIFY(modulo);
    }

    void metadados()
    {
        QPluginLoader carregador(kPlugin);
        const QJsonObject md = carregador.metaData();
        QCOMPARE(md.value(QLatin1String("IID")).toString(), QStringLiteral(ZUNDA_MODULE_IID));
        QVERIFY(QStringLiteral(ZUNDA_MODULE_IID).endsWith(QLatin1String(".ZundaCAD.Module/1")));
        QCOMPARE(md.value(QLatin1String("className")).toString(), QStringLiteral("MorvaneModule"));
        const QJsonObject dados = md.value(QLatin1String("MetaData")).toObject();
        QCOMPARE(dados.size(), 3);
        QCOMPARE(dados.value(QLatin1String("nome")).toString(), QStringLiteral("ZundaCAD Loteamento & Reurb"));
        QCOMPARE(dados.value(QLatin1String("produto")).toString(), QStringLiteral("MORVANE"));
        QCOMPARE(dados.value(QLatin1String("versao")).toString(), QStringLiteral("1.0"));
    }

    // A ordem das chaves vem do bloco bruto (CBOR), que o QJsonObject não preserva.
    void metadadosNaOrdem()
    {
        QLibrary biblioteca(kPlugin);
        using Consulta = QPluginMetaData (*)();
        auto consulta = reinterpret_cast<Consulta>(biblioteca.resolve("qt_plugin_query_metadata_v2"));
        QVERIFY(consulta);
        const QPluginMetaData bloco = consulta();
        const auto* bytes = static_cast<const char*>(bloco.data);
        const qsizetype cabecalho = sizeof(QPluginMetaData::Header);
        const QCborMap raiz = QCborValue::fromCbor(QByteArray(bytes + cabecalho, qsizetype(bloco.size) - cabecalho)).toMap();
        QCborMap dados;
        for (auto it = raiz.begin(); it != raiz.end(); ++it)
            if (it.value().isMap())
                dados = it.value().toMap();
        QStringList chaves;
        for (auto it = dados.begin(); it != dados.end(); ++it)
            chaves << it.key().toString();
        QCOMPARE(chaves, (QStringList{QStringLiteral("nome"), QStringLiteral("produto"), QStringLiteral("versao")}));
    }

    void instanciaUnica()
    {
        QLibrary biblioteca(kPlugin);
        using Instancia = QObject* (*)();
        auto instancia = reinterpret_cast<Instancia>(biblioteca.resolve("qt_plugin_instance"));
        QVERIFY(instancia);
        QObject* primeira = instancia();
        QVERIFY(primeira);
        QCOMPARE(instancia(), primeira);
        QPluginLoader carregador(kPlugin);
        QCOMPARE(carregador.instance(), primeira);
    }

    void identidade()
    {
        QCOMPARE(modulo->apiVersion(), 15);
        QCOMPARE(modulo->product(), kZundaProdutoMorvane);
        QCOMPARE(modulo->name(), QStringLiteral("ZundaCAD Loteamento & Reurb"));
        QCOMPARE(modulo->version(), QStringLiteral("1.0"));
        QCOMPARE(objeto->metaObject()->className(), "MorvaneModule");
    }

    void metacast_data()
    {
        QTest::addColumn<QByteArray>("nome");
        QTest::addColumn<int>("esperado"); // 0 nulo, 1 o objeto, 2 a interface
        QTest::newRow("classe do módulo") << QByteArray("MorvaneModule") << 1;
        QTest::newRow("nome da interface") << QByteArray("ZundaModule") << 2;
        QTest::newRow("identificador da interface") << QByteArray(ZUNDA_MODULE_IID) << 2;
        QTest::newRow("QObject") << QByteArray("QObject") << 1;
        QTest::newRow("desconhecido") << QByteArray("OutraCoisa") << 0;
        QTest::newRow("nulo") << QByteArray() << 0;
    }

    void metacast()
    {
        QFETCH(QByteArray, nome);
        QFETCH(int, esperado);
        void* r = objeto->qt_metacast(nome.isNull() ? nullptr : nome.constData());
        void* alvos[] = {nullptr, objeto, modulo};
        QCOMPARE(r, alvos[esperado]);
    }

    void menuEPaleta()
    {
        auto host = instalar();
        QMenu* menu = host->menuPorTitulo(QStringLiteral("Loteamento && Reurb"));
        QVERIFY(menu);
        auto* paleta = host->janela.findChild<QToolBar*>(QStringLiteral("morvanePalette"));
        QVERIFY(paleta);
        QCOMPARE(paleta->windowTitle(), QStringLiteral("Loteamento & Reurb"));

        QList<ItemEsperado> esperadoMenu = acoesEsperadas();
        esperadoMenu << ItemEsperado{};
        const QList<QAction*> doMenu = menu->actions();
        QCOMPARE(doMenu.size(), esperadoMenu.size() + 1);
        for (int i = 0; i < esperadoMenu.size(); ++i)
            conferirAcao(doMenu[i], esperadoMenu[i], *host);

        QAction* sobre = doMenu.last();
        QCOMPARE(sobre->text(), QStringLiteral("Sobre o ZundaCAD Loteamento && Reurb"));
        QVERIFY(sobre->objectName().isEmpty());
        QCOMPARE(host->iconesDasAcoes.value(sobre), QStringLiteral("infoblock"));
        QVERIFY(!sobre->isIconVisibleInMenu());
        QCOMPARE(sobre->parent(), menu);

        const QList<ItemEsperado> esperadoPaleta = acoesEsperadas();
        const QList<QAction*> daPaleta = paleta->actions();
        QCOMPARE(daPaleta.size(), esperadoPaleta.size());
        for (int i = 0; i < esperadoPaleta.size(); ++i)
            conferirAcao(daPaleta[i], esperadoPaleta[i], *host);
        for (QAction* a : daPaleta)
            if (!a->isSeparator())
                QCOMPARE(a->parent(), menu);
    }

    void iconesEComandos()
    {
        auto host = instalar();
        QCOMPARE(host->ordemIcones,
                 (QStringList{QStringLiteral("morvanedividir"), QStringLiteral("morvanecadastro"),
                              QStringLiteral("morvanepecas"), QStringLiteral("morvanememorial"),
                              QStringLiteral("morvanequadro"), QStringLiteral("morvaneplantas")}));
        QCOMPARE(host->comandos.size(), size_t(6));
        const QList<QStringList> nomes = {
            {QStringLiteral("LOTE"), QStringLiteral("DIVIDIRQUADRA")},
            {QStringLiteral("QAREAS"), QStringLiteral("QUADROAREAS")},
            {QStringLiteral("MEMLOTES"), QStringLiteral("MEMORIAISLOTES")},
            {QStringLiteral("PLANTAS"), QStringLiteral("PLANTASLOTES")},
            {QStringLiteral("CADASTRO"), QStringLiteral("OCUPANTES"), QStringLiteral("CADOCUPANTES")},
            {QStringLiteral("PECASREURB"), QStringLiteral("REURB")}};
        const QStringList titulos = {QStringLiteral("Dividir Quadra em Lotes"), QStringLiteral("Quadro de Áreas"),
                                     QStringLiteral("Memoriais dos Lotes"), QStringLiteral("Plantas dos Lotes"),
                                     QStringLiteral("Cadastro de Ocupantes"),
                                     QStringLiteral("Peças da REURB")};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(host->comandos[size_t(i)].nomes, nomes[i]);
            QCOMPARE(host->comandos[size_t(i)].titulo, titulos[i]);
            // A dica da ação termina com o primeiro nome do comando.
            QVERIFY(acoesEsperadas()[i < 4 ? i : i + 1].dica.endsWith(QStringLiteral(" · ") + nomes[i].first()));
        }
        QCOMPARE(host->comandos[1].descricao,
                 QStringLiteral("Lotes, sistema viário, área verde, institucional e APP com % da gleba; insere a tabela no desenho."));
        QCOMPARE(host->comandos[4].descricao,
                 QStringLiteral("REURB: ficha de cada lote (ocupante, CPF conferido, estado civil e cônjuge, renda familiar, moradores, uso, documento da posse...), modalidade REURB-S ou REURB-E pela renda, pendências, importação/exportação CSV para a equipe de campo, mapa e Excel."));
        QCOMPARE(host->mensagens,
                 QStringList{QStringLiteral("ZundaCAD Loteamento & Reurb — menu Loteamento & Reurb disponível.")});
    }

    // Ação do menu e cada nome digitado chegam à mesma ferramenta, com o mesmo hospedeiro.
    void acaoEComandoMesmaFerramenta_data()
    {
        QTest::addColumn<QString>("nomeAcao");
        QTest::addColumn<QStringList>("comandos");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("dividir") << "morvaneDividirQuadra" << QStringList{"LOTE", "dividirquadra"} << "Dividir Quadra em Lotes";
        QTest::newRow("quadro") << "morvaneQuadroAreas" << QStringList{"QAREAS", "QuadroAreas"} << "Quadro de Áreas";
        QTest::newRow("memoriais") << "morvaneMemoriais" << QStringList{"MEMLOTES", "MEMORIAISLOTES"} << "Memoriais dos Lotes";
        QTest::newRow("plantas") << "morvanePlantas" << QStringList{"PLANTAS", "plantaslotes"} << "Plantas dos Lotes";
        QTest::newRow("cadastro") << "morvaneCadastro" << QStringList{"CADASTRO", "OCUPANTES", "cadocupantes"} << "Cadastro de Ocupantes";
        QTest::newRow("peças") << "morvanePecas" << QStringList{"PECASREURB", "REURB"} << "Peças da REURB";
    }

    void acaoEComandoMesmaFerramenta()
    {
        QFETCH(QString, nomeAcao);
        QFETCH(QStringList, comandos);
        QFETCH(QString, titulo);
        auto host = instalar();
        auto* acao = host->janela.findChild<QAction*>(nomeAcao);
        QVERIFY(acao);
        acao->trigger();
        for (const QString& c : comandos)
            QVERIFY(host->executarComando(c));
        QCOMPARE(host->caixas.size(), comandos.size() + 1);
        for (const CaixaGravada& caixa : host->caixas) {
            QCOMPARE(caixa.tipo, CaixaGravada::Aviso);
            QCOMPARE(caixa.titulo, titulo);
            QCOMPARE(caixa.texto, QStringLiteral("Abra um desenho primeiro."));
            QVERIFY(!caixa.tinhaPai);
        }
        QVERIFY(host->dialogos.isEmpty());
    }

    void sobre()
    {
        auto host = instalar();
        QMenu* menu = host->menuPorTitulo(QStringLiteral("Loteamento && Reurb"));
        QString titulo, texto;
        QWidget* pai = nullptr;
        int botoes = 0;
        QTimer::singleShot(0, this, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa)
                return;
            titulo = caixa->windowTitle();
            texto = caixa->text();
            pai = caixa->parentWidget();
            botoes = int(caixa->standardButtons());
            caixa->accept();
        });
        menu->actions().last()->trigger();
        QCOMPARE(titulo, QStringLiteral("ZundaCAD Loteamento & Reurb"));
        QCOMPARE(texto, QStringLiteral("ZundaCAD Loteamento & Reurb 1.0\n\nJá disponível: Dividir Quadra em Lotes, Quadro de Áreas, Memoriais dos Lotes, Plantas dos Lotes, Cadastro de Ocupantes e Peças da REURB (listagem para a CRF, fichas cadastrais, relatório das peças)."));
        QCOMPARE(pai, &host->janela);
        QCOMPARE(botoes, int(QMessageBox::Ok));
    }

    // As configurações ficam no diretório temporário do teste, nunca no do usuário.
    void configuracoesIsoladas()
    {
        QSettings s = morvaneSettings();
        QCOMPARE(s.format(), QSettings::IniFormat);
        QVERIFY(s.fileName().startsWith(TesteComum::pastaConfiguracoes()));
        QVERIFY(s.fileName().endsWith(QLatin1String("ZundaCAD/ZundaCAD.ini")));
    }

    void configuracoesRuinsDaoPadroes_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("arquivo ausente") << QByteArray();
        QTest::newRow("lixo binário") << QByteArray("\x00\xff\xfe[[[=\n\x01garbage", 17);
        QTest::newRow("grupo sem fim") << QByteArray("[MORVANE\nmodo=");
        QTest::newRow("texto em chave inteira") << QByteArray("[MORVANE]\nquantidade=muitos\nmodo=abc\n");
    }

    void configuracoesRuinsDaoPadroes()
    {
        QFETCH(QByteArray, conteudo);
        const QString arquivo = morvaneSettings().fileName();
        QFile::remove(arquivo);
        if (!conteudo.isEmpty()) {
            QDir().mkpath(QFileInfo(arquivo).path());
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        QSettings s = morvaneSettings();
        QCOMPARE(s.value(QStringLiteral("MORVANE/frente"), 10.0).toDouble(), 10.0);
        QCOMPARE(s.value(QStringLiteral("MORVANE/areaMinima"), 125.0).toDouble(), 125.0);
        const int quantidade = s.value(QStringLiteral("MORVANE/quantidade"), 10).toInt();
        QCOMPARE(quantidade, conteudo.contains("muitos") ? 0 : 10);
        QFile::remove(arquivo);
    }
};

QTEST_MAIN(TstMorvaneModule)
#include "tst_morvanemodule.moc"
