// Ficha do ocupante: campos em texto, CPF, modalidade, pendências e JSON.
#include "reurb/ocupante_p.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Reurb;

// Ficha a partir de "chave=valor|chave=valor", pelos mesmos set() da tela e do CSV.
static Ocupante fichaDe(const QString& descricao)
{
    Ocupante o;
    for (const QString& par : descricao.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(u'=');
        set(o, par.left(igual), par.mid(igual + 1));
    }
    return o;
}

static QJsonObject json(const char* texto)
{
    return QJsonDocument::fromJson(texto).object();
}

class TstOcupante : public QObject {
    Q_OBJECT
private slots:
    void tabelaDeCampos();
    void campoEmTexto_data();
    void campoEmTexto();
    void numeroTolerante_data();
    void numeroTolerante();
    void cpf_data();
    void cpf();
    void formasDeComparacao_data();
    void formasDeComparacao();
    void casadoOuUniao_data();
    void casadoOuUniao();
    void modalidadePelaRenda_data();
    void modalidadePelaRenda();
    void pendenciasEmOrdem_data();
    void pendenciasEmOrdem();
    void pendenciasParaCrf_data();
    void pendenciasParaCrf();
    void situacao_data();
    void situacao();
    void loteVagoDuasLeituras_data();
    void loteVagoDuasLeituras();
    void contagemDoCadastro();
    void listasDoFormulario();
    void jsonGuardaSoOQueTemTexto();
    void jsonIdaEVolta();
    void cnpj_data();
    void cnpj();
    void pessoaJuridicaTemCnpj();
    void conferencia_data();
    void conferencia();
    void jsonComTiposErrados_data();
    void jsonComTiposErrados();
};

void TstOcupante::tabelaDeCampos()
{
    // Cada chave acha a sua linha, e só as 19.
    for (int i = 0; i < kTotalCampos; ++i)
        QCOMPARE(indiceCampo(QString::fromUtf8(kCampos[i].campo)), i);
    QCOMPARE(indiceCampo(QStringLiteral("Titular")), -1);
    QCOMPARE(QString::fromUtf8(kCampos[0].nomeColuna), QStringLiteral("Ocupante (titular)"));
    QCOMPARE(QString::fromUtf8(kCampos[18].nomeColuna), QStringLiteral("Observações"));
    // A qualificação do beneficiário vem depois, para o CSV antigo continuar igual.
    QCOMPARE(QString::fromUtf8(kCampos[kTotalCampos - 1].campo), QStringLiteral("declaraSemLegitimacao"));
}

void TstOcupante::campoEmTexto_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("texto");
    QTest::newRow("cpf com 11 dígitos e espaços") << "cpf" << " 123456789-09 " << "123.456.789-09";
    QTest::newRow("cpf curto fica como digitado") << "cpf" << " 1234 " << "1234";
    QTest::newRow("cpf do cônjuge formatado") << "cpfConjuge" << "529.982.247 25" << "529.982.247-25";
    QTest::newRow("renda com R$ e milhar") << "renda" << "R$ 1.621,00" << "1.621,00";
    QTest::newRow("renda com ponto decimal") << "renda" << "1500.50" << "1.500,50";
    QTest::newRow("renda ilegível") << "renda" << "abc" << "";
    QTest::newRow("renda negativa") << "renda" << "-300" << "";
    QTest::newRow("renda de centavos") << "renda" << "0,5" << "0,50";
    QTest::newRow("moradores trunca") << "moradores" << "4,9" << "4";
    QTest::newRow("moradores zero") << "moradores" << "0" << "";
    QTest::newRow("moradores enorme vira zero") << "moradores" << "99999999999" << "";
    QTest::newRow("ano de ocupação") << "ocupaDesde" << "desde 1998" << "1998";
    QTest::newRow("área construída com m²") << "areaConstruida" << "85,5 m²" << "85,50";
    QTest::newRow("texto aparado") << "titular" << "  Ana Souza " << "Ana Souza";
    QTest::newRow("observação") << "obs" << "fundos\ncom muro" << "fundos\ncom muro";
    QTest::newRow("chave desconhecida") << "apelido" << "Zé" << "";
}

void TstOcupante::campoEmTexto()
{
    QFETCH(QString, chave);
    QFETCH(QString, entrada);
    QFETCH(QString, texto);
    Ocupante o;
    set(o, chave, entrada);
    QCOMPARE(get(o, chave), texto);
}

void TstOcupante::numeroTolerante_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    QTest::newRow("reais com milhar") << "R$ 1.621,00" << 1621.0;
    QTest::newRow("ponto sozinho e três algarismos é milhar") << "2.500" << 2500.0;
    QTest::newRow("ponto e dois algarismos é decimal") << "1500.50" << 1500.5;
    QTest::newRow("metro quadrado") << "85,5 m²" << 85.5;
    QTest::newRow("duas vírgulas") << "1,2,3" << 0.0;
    QTest::newRow("dois pontos") << "1.2.3" << 0.0;
    QTest::newRow("negativo") << "-12,5" << -12.5;
    QTest::newRow("vazio") << "" << 0.0;
    QTest::newRow("só traço") << "—" << 0.0;
}

void TstOcupante::numeroTolerante()
{
    QFETCH(QString, texto);
    QFETCH(double, valor);
    QCOMPARE(numero(texto), valor);
}

void TstOcupante::cpf_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("formatado");
    QTest::addColumn<bool>("valido");
    QTest::newRow("só dígitos, resto 10 vale 0") << "12345678909" << "123.456.789-09" << true;
    QTest::newRow("pontuado") << "123.456.789-09" << "123.456.789-09" << true;
    QTest::newRow("segundo dígito errado") << "123.456.789-00" << "123.456.789-00" << false;
    QTest::newRow("primeiro dígito errado") << "123.456.789-19" << "123.456.789-19" << false;
    QTest::newRow("todos iguais") << "111.111.111-11" << "111.111.111-11" << false;
    QTest::newRow("outro válido") << "52998224725" << "529.982.247-25" << true;
    QTest::newRow("dez dígitos") << " 1234567890 " << "1234567890" << false;
    QTest::newRow("doze dígitos") << "123456789091" << "123456789091" << false;
    QTest::newRow("vazio") << "" << "" << false;
    // Algarismos árabe-índicos e matemáticos (fora do BMP) valem o seu número.
    QTest::newRow("algarismos arábicos") << QString::fromUtf8("١٢٣٤٥٦٧٨٩٠٩") << "123.456.789-09" << true;
    QTest::newRow("algarismos matemáticos")
        << QString::fromUtf8("\U0001D7CF\U0001D7D0\U0001D7D1.456.789-09") << "123.456.789-09" << true;
    QTest::newRow("algarismos de largura total") << QString::fromUtf8("１２３４５６７８９０９") << "123.456.789-09" << true;
}

void TstOcupante::cpf()
{
    QFETCH(QString, texto);
    QFETCH(QString, formatado);
    QFETCH(bool, valido);
    QCOMPARE(formatarCpf(texto), formatado);
    QCOMPARE(cpfValido(texto), valido);
}

void TstOcupante::formasDeComparacao_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("chave");
    QTest::newRow("acentos e espaços") << "  União   Estável " << "uniao estavel" << "uniaoestavel";
    QTest::newRow("chave de lote") << "Q-A L-01" << "q-a l-01" << "qal01";
    QTest::newRow("cedilha e til") << "Situação da Visita" << "situacao da visita" << "situacaodavisita";
    QTest::newRow("vazio") << "" << "" << "";
}

void TstOcupante::formasDeComparacao()
{
    QFETCH(QString, texto);
    QFETCH(QString, forma);
    QFETCH(QString, chave);
    QCOMPARE(normal(texto), forma);
    QCOMPARE(chaveNormal(texto), chave);
}

void TstOcupante::casadoOuUniao_data()
{
    QTest::addColumn<QString>("estadoCivil");
    QTest::addColumn<bool>("resultado");
    QTest::newRow("Casado(a)") << "Casado(a)" << true;
    QTest::newRow("casada") << "casada" << true;
    QTest::newRow("União estável") << "União estável" << true;
    QTest::newRow("uniao sem acento") << " UNIAO ESTAVEL" << true;
    QTest::newRow("Divorciado(a)") << "Divorciado(a)" << false;
    QTest::newRow("vazio") << "" << false;
}

void TstOcupante::casadoOuUniao()
{
    QFETCH(QString, estadoCivil);
    QFETCH(bool, resultado);
    QCOMPARE(casado(estadoCivil), resultado);
}

void TstOcupante::modalidadePelaRenda_data()
{
    QTest::addColumn<double>("renda");
    QTest::addColumn<double>("salario");
    QTest::addColumn<double>("limite");
    QTest::addColumn<int>("modalidade");
    QTest::addColumn<QString>("nome");
    QTest::newRow("no limite é S") << 8105.00 << 1621.0 << 5.0 << int(ReurbS) << "REURB-S";
    QTest::newRow("um centavo acima é E") << 8105.01 << 1621.0 << 5.0 << int(ReurbE) << "REURB-E";
    QTest::newRow("sem renda") << 0.0 << 1621.0 << 5.0 << int(Indefinida) << "—";
    QTest::newRow("sem salário") << 1000.0 << 0.0 << 5.0 << int(Indefinida) << "—";
    QTest::newRow("salário menor") << 8105.0 << 1500.0 << 5.0 << int(ReurbE) << "REURB-E";
}

void TstOcupante::modalidadePelaRenda()
{
    QFETCH(double, renda);
    QFETCH(double, salario);
    QFETCH(double, limite);
    QFETCH(int, modalidade);
    QFETCH(QString, nome);
    Ocupante o;
    o.renda = renda;
    const Modalidade m = Reurb::modalidade(o, Config{salario, limite});
    QCOMPARE(int(m), modalidade);
    QCOMPARE(nomeModalidade(m), nome);
}

void TstOcupante::pendenciasEmOrdem_data()
{
    QTest::addColumn<QString>("ficha");
    QTest::addColumn<QString>("falta");
    QTest::newRow("ficha vazia") << "" << "nome do ocupante, CPF, estado civil, renda familiar, uso";
    QTest::newRow("lote vago") << "situacao=Lote vago" << "";
    QTest::newRow("lote vago minúsculo com texto") << "situacao=lote vago — sem morador" << "";
    QTest::newRow("casado sem mais nada") << "titular=João|estadoCivil=Casado(a)"
                                           << "CPF, cônjuge, CPF do cônjuge, renda familiar, uso";
    QTest::newRow("ausente") << "situacao=Ausente — voltar"
                             << "ocupante ausente, nome do ocupante, CPF, estado civil, renda familiar, uso";
    QTest::newRow("recusou") << "situacao=Recusou|titular=Ana|cpf=12345678909|estadoCivil=Solteiro(a)|renda=900|uso=Misto"
                             << "ocupante recusou";
    QTest::newRow("CPFs inválidos") << "titular=Ana|cpf=123.456.789-00|estadoCivil=União estável|conjuge=Rui|"
                                       "cpfConjuge=1234|renda=900|uso=Residencial"
                                    << "CPF inválido, CPF do cônjuge inválido";
    QTest::newRow("solteiro não pede cônjuge") << "titular=Ana|cpf=12345678909|estadoCivil=Solteiro(a)|cpfConjuge=1|"
                                                  "renda=900|uso=Residencial"
                                               << "";
}

void TstOcupante::pendenciasEmOrdem()
{
    QFETCH(QString, ficha);
    QFETCH(QString, falta);
    QCOMPARE(pendencias(fichaDe(ficha)).join(QStringLiteral(", ")), falta);
}

void TstOcupante::pendenciasParaCrf_data()
{
    QTest::addColumn<QString>("ficha");
    QTest::addColumn<QString>("falta");
    const QString fisica = QStringLiteral("nacionalidade=brasileira|nascimento=1/2/1980|filiacao=Rui e Rita|"
                                          "profissao=Pedreiro|rg=123|renda=1000|");
    QTest::newRow("ficha vazia") << ""
                                 << "nacionalidade, data de nascimento, filiação, profissão, RG, direito real";
    QTest::newRow("qualificada, CDRU") << fisica + "estadoCivil=Solteiro(a)|direitoReal=CDRU" << "";
    QTest::newRow("casado no civil pede regime e data")
        << fisica + "estadoCivil=Casada|direitoReal=CDRU" << "regime de bens, data do casamento";
    QTest::newRow("união estável não pede") << fisica + "estadoCivil=União estável|direitoReal=CDRU" << "";
    QTest::newRow("legitimação fundiária na REURB-S pede as declarações")
        << fisica + "direitoReal=Legitimação fundiária"
        << "declaração de não ter outro imóvel, declaração de não ter recebido legitimação";
    QTest::newRow("declarações negadas") << fisica
            + "direitoReal=legitimacao fundiaria|declaraSemImovel=Não|declaraSemLegitimacao=sim"
                                         << "declara ter outro imóvel (art. 23, § 1º, I)";
    QTest::newRow("na REURB-E a legitimação não pede as declarações")
        << fisica + "renda=20000|direitoReal=Legitimação fundiária" << "";
    QTest::newRow("pessoa jurídica só o direito real") << "pessoa=Jurídica|renda=1000" << "direito real";
}

void TstOcupante::pendenciasParaCrf()
{
    QFETCH(QString, ficha);
    QFETCH(QString, falta);
    QCOMPARE(Reurb::pendenciasParaCrf(fichaDe(ficha), Config{kSalarioPadrao, kLimitePadrao}).join(QStringLiteral(", ")),
             falta);
}

void TstOcupante::situacao_data()
{
    QTest::addColumn<QString>("ficha");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("cor");
    QTest::newRow("sem dados") << "" << "não cadastrado" << "#9e9e9e";
    QTest::newRow("números zero contam como vazios") << "renda=0|moradores=-2" << "não cadastrado" << "#9e9e9e";
    QTest::newRow("lote vago") << "situacao=Lote vago" << "lote vago" << "#8d6e63";
    QTest::newRow("lote vago minúsculo") << "situacao=lote vago" << "completo" << "#43a047";
    QTest::newRow("com pendência") << "titular=Ana|cpf=12345678909|estadoCivil=Solteiro(a)"
                                   << "falta: renda familiar, uso" << "#fb8c00";
    QTest::newRow("completo") << "titular=Ana|cpf=12345678909|estadoCivil=Solteiro(a)|renda=1,00|uso=Comercial"
                              << "completo" << "#43a047";
}

void TstOcupante::situacao()
{
    QFETCH(QString, ficha);
    QFETCH(QString, texto);
    QFETCH(QString, cor);
    const Ocupante o = fichaDe(ficha);
    const SituacaoLote s = situacaoDoLote(o);
    QCOMPARE(s.texto, texto);
    QCOMPARE(s.cor.name(), cor);
    QCOMPARE(vazio(o), texto == QStringLiteral("não cadastrado"));
}

void TstOcupante::loteVagoDuasLeituras_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<bool>("naLista");
    QTest::addColumn<bool>("emQualquerEscrita");
    QTest::newRow("como a lista escreve") << "Lote vago" << true << true;
    QTest::newRow("com texto depois") << "Lote vago — sem morador" << true << true;
    QTest::newRow("minúsculo") << "lote vago" << false << true;
    QTest::newRow("maiúsculo com espaços") << "  LOTE   VAGO" << false << true;
    QTest::newRow("outra situação") << "Cadastrado" << false << false;
    QTest::newRow("vazia") << "" << false << false;
}

void TstOcupante::loteVagoDuasLeituras()
{
    QFETCH(QString, situacao);
    QFETCH(bool, naLista);
    QFETCH(bool, emQualquerEscrita);
    Ocupante o;
    o.situacao = situacao;
    QCOMPARE(loteVago(o), naLista);
    QCOMPARE(loteVagoEmQualquerEscrita(o), emQualquerEscrita);
    // A leitura dobrada decide as pendências; a exata, a situação mostrada.
    QCOMPARE(pendencias(o).isEmpty(), emQualquerEscrita);
    QCOMPARE(situacaoDoLote(o).texto == QStringLiteral("lote vago"), naLista);
}

void TstOcupante::contagemDoCadastro()
{
    Cadastro c;
    c[QStringLiteral("L-01")] = fichaDe(QStringLiteral("titular=Ana|cpf=12345678909|estadoCivil=Solteiro(a)|renda=1000|uso=Misto"));
    c[QStringLiteral("L-02")] = fichaDe(QStringLiteral("situacao=Lote vago"));
    c[QStringLiteral("L-03")] = fichaDe(QStringLiteral("situacao=lote vago|renda=9000"));
    c[QStringLiteral("L-04")] = fichaDe(QStringLiteral("titular=Rui|renda=9000"));
    // L-05 sem ficha; L-06 com ficha vazia.
    c[QStringLiteral("L-06")] = Ocupante();
    const QList<QString> chaves = {"L-01", "L-02", "L-03", "L-04", "L-05", "L-06"};
    const ContagemCadastro n = contarCadastro(chaves, c, Config{1621.0, 5.0});
    QCOMPARE(n.completos, 2); // "lote vago" minúsculo não tem pendência
    QCOMPARE(n.vagos, 1);
    QCOMPARE(n.comPendencia, 1);
    QCOMPARE(n.naoCadastrados, 2);
    QCOMPARE(n.ocupados(), 5);
    QCOMPARE(n.completos + n.comPendencia + n.naoCadastrados + n.vagos, int(chaves.size()));
    QCOMPARE(n.reurbS, 1);
    QCOMPARE(n.reurbE, 2);
}

void TstOcupante::listasDoFormulario()
{
    QCOMPARE(documentos(), (QList<QString>{"Contrato de compra e venda", "Recibo", "Cessão de direitos",
                                           "Escritura não registrada", "Herança / inventário", "Nenhum", "Outro"}));
    QCOMPARE(situacoes(), (QList<QString>{"Cadastrado", "Ausente — voltar", "Recusou", "Lote vago"}));
    QCOMPARE(estadosCivis(), (QList<QString>{"Solteiro(a)", "Casado(a)", "União estável", "Divorciado(a)",
                                             "Separado(a)", "Viúvo(a)"}));
    QCOMPARE(usos(), (QList<QString>{"Residencial", "Comercial", "Misto", "Institucional", "Religioso", "Lote vago"}));
    QCOMPARE(padroes(), (QList<QString>{"Alvenaria", "Madeira", "Misto", "Precário", "Sem construção"}));
}

void TstOcupante::jsonGuardaSoOQueTemTexto()
{
    Cadastro c;
    c[QStringLiteral("L-01")] = Ocupante();
    c[QStringLiteral("Q-A L-02")] = fichaDe(QStringLiteral("titular=Ana|renda=1200|moradores=4|areaConstruida=85,5"));
    QCOMPARE(paraJson(c), json(R"j({"v": 1, "lotes": {"Q-A L-02": {"titular": "Ana", "renda": "1.200,00",
                                   "moradores": "4", "areaConstruida": "85,50"}}})j"));
}

void TstOcupante::jsonIdaEVolta()
{
    // Cada campo com um valor próprio; os números passam pela forma brasileira.
    Ocupante cheio;
    for (int i = 0; i < kTotalCampos; ++i)
        set(cheio, QString::fromUtf8(kCampos[i].campo), QStringLiteral("%1 \"x\"; %2").arg(i + 1).arg(i * 7));
    set(cheio, QStringLiteral("renda"), QStringLiteral("1234567,89"));
    set(cheio, QStringLiteral("areaConstruida"), QStringLiteral("0,01"));
    Cadastro c;
    c[QStringLiteral("Q-1 L-01")] = cheio;
    c[QStringLiteral("Q-1 L-02")] = fichaDe(QStringLiteral("situacao=Lote vago"));
    c[QStringLiteral("Q-1 L-03")] = Ocupante();
    const Cadastro volta = deJson(QJsonDocument::fromJson(QJsonDocument(paraJson(c)).toJson()).object());
    QCOMPARE(volta.size(), size_t(2));
    for (const auto& [chave, o] : volta) {
        for (int i = 0; i < kTotalCampos; ++i)
            QCOMPARE(textoCampo(o, i), textoCampo(c.at(chave), i));
    }
    QCOMPARE(volta.at(QStringLiteral("Q-1 L-01")).renda, 1234567.89);
}

void TstOcupante::jsonComTiposErrados_data()
{
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<QByteArray>("esperado");
    QTest::newRow("sem lotes") << QByteArray(R"j({"v": 1})j") << QByteArray(R"j({"v": 1, "lotes": {}})j");
    QTest::newRow("lotes não é objeto") << QByteArray(R"j({"lotes": [1, 2]})j") << QByteArray(R"j({"v": 1, "lotes": {}})j");
    QTest::newRow("lotes é texto") << QByteArray(R"j({"v": 1, "lotes": "Q-A L-01"})j") << QByteArray(R"j({"v": 1, "lotes": {}})j");
    QTest::newRow("campos de todos os tipos errados")
        << QByteArray(R"j({"lotes": {"L-01": {"titular": ["Ana"], "uso": true, "cpf": {"n": 1}, "moradores": 4,
                                              "renda": null, "obs": "ok"}}})j")
        << QByteArray(R"j({"v": 1, "lotes": {"L-01": {"obs": "ok"}}})j");
    QTest::newRow("renda em número JSON")
        << QByteArray(R"j({"lotes": {"Q-A L-01": {"renda": 1200, "titular": "Ana"}}})j")
        << QByteArray(R"j({"v": 1, "lotes": {"Q-A L-01": {"titular": "Ana"}}})j");
    QTest::newRow("ficha que não é objeto")
        << QByteArray(R"j({"lotes": {"L-01": "Ana", "L-02": {"uso": "Misto"}}})j")
        << QByteArray(R"j({"v": 1, "lotes": {"L-02": {"uso": "Misto"}}})j");
    QTest::newRow("membros desconhecidos e versão outra")
        << QByteArray(R"j({"v": "9", "lotes": {"L-01": {"apelido": "Zé", "cpf": "12345678909", "obs": null}}})j")
        << QByteArray(R"j({"v": 1, "lotes": {"L-01": {"cpf": "123.456.789-09"}}})j");
}

void TstOcupante::jsonComTiposErrados()
{
    QFETCH(QByteArray, entrada);
    QFETCH(QByteArray, esperado);
    QCOMPARE(paraJson(deJson(QJsonDocument::fromJson(entrada).object())), QJsonDocument::fromJson(esperado).object());
}

void TstOcupante::cnpj_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<bool>("valido");
    QTest::newRow("formatado") << "11.222.333/0001-81" << "11.222.333/0001-81" << true;
    QTest::newRow("só algarismos") << "11222333000181" << "11.222.333/0001-81" << true;
    QTest::newRow("outro válido") << "12345678000195" << "12.345.678/0001-95" << true;
    QTest::newRow("segundo dígito errado") << "11.222.333/0001-80" << "11.222.333/0001-80" << false;
    QTest::newRow("primeiro dígito errado") << "11.222.333/0001-91" << "11.222.333/0001-91" << false;
    QTest::newRow("todos iguais") << "00000000000000" << "00.000.000/0000-00" << false;
    QTest::newRow("curto") << " 1234 " << "1234" << false;
    QTest::newRow("CPF no lugar") << "12345678909" << "12345678909" << false;
}

void TstOcupante::cnpj()
{
    QFETCH(QString, texto);
    QFETCH(QString, guardado);
    QFETCH(bool, valido);
    Ocupante o;
    set(o, QStringLiteral("cnpj"), texto);
    QCOMPARE(o.cnpj, guardado);
    QCOMPARE(cnpjValido(texto), valido);
}

void TstOcupante::pessoaJuridicaTemCnpj()
{
    Ocupante o;
    o.titular = QStringLiteral("Associação de Moradores");
    o.pessoa = QStringLiteral("Jurídica");
    o.renda = 1000;
    o.uso = QStringLiteral("Institucional");
    // Sem CPF, estado civil nem cônjuge; o CNPJ é o que falta.
    QCOMPARE(pendencias(o), QList<QString>{QStringLiteral("CNPJ")});
    o.cnpj = QStringLiteral("11.222.333/0001-80");
    QCOMPARE(pendencias(o), QList<QString>{QStringLiteral("CNPJ inválido")});
    o.cnpj = QStringLiteral("11.222.333/0001-81");
    QCOMPARE(pendencias(o), QList<QString>{});
    // Data escrita que não existe é pendência.
    o.nascimento = QStringLiteral("31/02/1990");
    QCOMPARE(pendencias(o), QList<QString>{QStringLiteral("data de nascimento inválida")});
}

void TstOcupante::conferencia_data()
{
    QTest::addColumn<QStringList>("chaves");
    QTest::addColumn<QByteArray>("cadastro");
    QTest::addColumn<QStringList>("avisos"); // "chave: aviso; aviso"
    const QStringList duas = {"L-01", "L-02"};
    QTest::newRow("titular em duas fichas") << duas
        << QByteArray(R"j({"L-01": {"cpf": "12345678909"}, "L-02": {"cpf": "123.456.789-09"}})j")
        << QStringList{"L-01: CPF repetido em L-02", "L-02: CPF repetido em L-01"};
    QTest::newRow("titular numa, cônjuge na outra") << duas
        << QByteArray(R"j({"L-01": {"cpf": "12345678909"},
                          "L-02": {"estadoCivil": "Casado(a)", "cpfConjuge": "12345678909"}})j")
        << QStringList{"L-01: CPF repetido em L-02", "L-02: CPF do cônjuge repetido em L-01"};
    QTest::newRow("cônjuge igual ao titular") << duas
        << QByteArray(R"j({"L-01": {"cpf": "12345678909", "estadoCivil": "União estável",
                          "cpfConjuge": "12345678909"}})j")
        << QStringList{"L-01: CPF do cônjuge igual ao do titular"};
    QTest::newRow("cônjuge de quem não é casado não conta") << duas
        << QByteArray(R"j({"L-01": {"cpf": "12345678909"},
                          "L-02": {"estadoCivil": "Solteiro(a)", "cpfConjuge": "12345678909"}})j")
        << QStringList{};
    QTest::newRow("lote vago não conta") << duas
        << QByteArray(R"j({"L-01": {"cpf": "12345678909"},
                          "L-02": {"cpf": "12345678909", "situacao": "Lote vago"}})j")
        << QStringList{};
    QTest::newRow("ficha de outra camada também conta") << QStringList{"L-01"}
        << QByteArray(R"j({"L-01": {"cpf": "12345678909"}, "Q-X L-09": {"cpf": "12345678909"}})j")
        << QStringList{"L-01: CPF repetido em Q-X L-09", "Q-X L-09: CPF repetido em L-01"};
    QTest::newRow("CNPJ em duas fichas") << duas
        << QByteArray(R"j({"L-01": {"pessoa": "Jurídica", "cnpj": "11222333000181"},
                          "L-02": {"pessoa": "Jurídica", "cnpj": "11.222.333/0001-81"}})j")
        << QStringList{"L-01: CNPJ repetido em L-02", "L-02: CNPJ repetido em L-01"};
    QTest::newRow("dois lotes com o mesmo rótulo") << QStringList{"L-01", "L-02", "L-01"}
        << QByteArray(R"j({})j") << QStringList{"L-01: rótulo repetido em outro lote"};
}

void TstOcupante::conferencia()
{
    QFETCH(QStringList, chaves);
    QFETCH(QByteArray, cadastro);
    QFETCH(QStringList, avisos);
    const Cadastro c = deJson(QJsonObject{{"lotes", QJsonDocument::fromJson(cadastro).object()}});
    const Conferencia conf = conferir(chaves, c);
    QStringList vistos;
    for (const auto& [chave, lista] : conf.avisos)
        vistos << chave + QStringLiteral(": ") + lista.join(QStringLiteral("; "));
    QCOMPARE(vistos, avisos);
    // O aviso vira pendência do lote, depois das da própria ficha.
    for (const auto& [chave, lista] : conf.avisos) {
        const auto it = c.find(chave);
        const Ocupante o = it != c.end() ? it->second : Ocupante();
        QCOMPARE(pendenciasDoLote(chave, o, conf), pendencias(o) + lista);
    }
}

QTEST_GUILESS_MAIN(TstOcupante)
#include "tst_ocupante.moc"
