// CSV do campo: o que vai para a equipe e o que volta de qualquer planilha.
#include "reurb/ocupante_p.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

using namespace Reurb;

static const QList<QString> kChaves = {"Q-A L-01", "Q-A L-02", "Q-B L-01", "L-03"};

static Cadastro cadastroDe(const QByteArray& jsonLotes)
{
    return deJson(QJsonDocument::fromJson("{\"lotes\": " + jsonLotes + "}").object());
}

static QJsonObject lotesDe(const Cadastro& cadastro)
{
    return paraJson(cadastro).value(QStringLiteral("lotes")).toObject();
}

static QJsonObject objeto(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// Como a ferramenta lê o arquivo: UTF-8, e Latin-1 quando o UTF-8 não confere.
static QString textoDoArquivo(const QString& nome)
{
    QFile f(QStringLiteral(MORVANE_DADOS_TESTE "/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8;
}

class TstCsv : public QObject {
    Q_OBJECT
private slots:
    void planilhaParaOCampo();
    void idaEVolta();
    void cabecalhos_data();
    void cabecalhos();
    void chavesFolgadas_data();
    void chavesFolgadas();
    void arquivosDoCampo_data();
    void arquivosDoCampo();
    void entradaRuim_data();
    void entradaRuim();
    void observacaoDeDuasLinhas();
    void previa_data();
    void previa();
    void exportadoVoltaSemMudanca();
    void cemMilLinhas();
};

void TstCsv::planilhaParaOCampo()
{
    const Cadastro c = cadastroDe(R"j({"Q-A L-01": {"titular": "Ana \"Baixinha\" Souza", "cpf": "12345678909",
        "renda": "1621", "moradores": "4", "endereco": "Rua A, 10", "obs": "fundos; muro"}})j");
    const QString esperado = QStringLiteral(
        "Lote;Ocupante (titular);CPF;RG;Estado civil;Cônjuge / companheiro(a);CPF do cônjuge;Profissão;Telefone;"
        "Renda familiar (R$);Moradores;Endereço (logradouro);Número;Ocupa desde (ano);Uso;Padrão construtivo;"
        "Documento da posse;Situação da visita;Área construída (m²);Observações;"
        "Pessoa (física ou jurídica);CNPJ;Nacionalidade;Data de nascimento;Filiação;Regime de bens;"
        "Data do casamento ou da união;Direito real outorgado;Declara não ter outro imóvel;"
        "Declara não ter recebido legitimação\n"
        "Q-A L-01;\"Ana \"\"Baixinha\"\" Souza\";123.456.789-09;;;;;;;1.621,00;4;Rua A, 10;;;;;;;;\"fundos; muro\""
        ";;;;;;;;;;\n"
        "L-03;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\n");
    QCOMPARE(csv(c, {QStringLiteral("Q-A L-01"), QStringLiteral("L-03")}), esperado);
    QCOMPARE(csv(c, {}).count(u'\n'), 1);
}

void TstCsv::idaEVolta()
{
    Cadastro c = cadastroDe(R"j({
        "Q-A L-01": {"titular": "Ana \"Baixinha\"", "cpf": "123.456.789-09", "estadoCivil": "Casado(a)",
                     "conjuge": "Rui; o do bar", "renda": "1.621,00", "moradores": "4", "ocupaDesde": "1998",
                     "areaConstruida": "1.085,50", "obs": "tem \"puxadinho\", sem; reboco"},
        "Q-B L-01": {"situacao": "Lote vago", "uso": "Lote vago"},
        "L-03": {"telefone": "(15) 3522-0000", "numero": "12-A"}})j");
    const QString texto = csv(c, kChaves);

    Cadastro lido;
    QList<QString> naoAchados;
    QCOMPARE(importarCsv(texto, &lido, &naoAchados, kChaves), int(kChaves.size()));
    QVERIFY(naoAchados.isEmpty());
    QCOMPARE(lotesDe(lido), lotesDe(c));

    // Sobre o próprio cadastro nada muda: as células vazias não apagam nada.
    const QJsonObject antes = paraJson(c);
    importarCsv(texto, &c, nullptr, kChaves);
    QCOMPARE(paraJson(c), antes);
}

void TstCsv::cabecalhos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("ficha");
    QTest::newRow("vírgula, nome, cpf e renda entre aspas")
        << "Quadra/Lote,Nome,CPF,Renda\nQ-A L-01,Maria,12345678909,\"1.200,50\"\n"
        << QByteArray(R"j({"titular": "Maria", "cpf": "123.456.789-09", "renda": "1.200,50"})j");
    QTest::newRow("cônjuge e CPFs pelo título")
        << "Lote;CPF do cônjuge;Cônjuge;CPF titular\nQ-A L-01;52998224725;Rui;12345678909\n"
        << QByteArray(R"j({"cpfConjuge": "529.982.247-25", "conjuge": "Rui", "cpf": "123.456.789-09"})j");
    QTest::newRow("nome do cônjuge vira titular")
        << "Lote;Nome do cônjuge\nQ-A L-01;Rui\n" << QByteArray(R"j({"titular": "Rui"})j");
    QTest::newRow("nome do cônjuge depois do titular é ignorado")
        << "Lote;Titular;Nome do cônjuge\nQ-A L-01;Ana;Rui\n" << QByteArray(R"j({"titular": "Ana"})j");
    QTest::newRow("dois CPF: vale o primeiro")
        << "Lote;CPF;CPF\nQ-A L-01;12345678909;52998224725\n" << QByteArray(R"j({"cpf": "123.456.789-09"})j");
    QTest::newRow("segundo Lote não é chave nem campo")
        << "Lote;Lote;Uso\nQ-A L-01;L-99;Misto\n" << QByteArray(R"j({"uso": "Misto"})j");
    QTest::newRow("empate de separadores fica com ;")
        << "ID;Nome,apelido\nQ-A L-01;Ana, Bia\n" << QByteArray(R"j({"titular": "Ana, Bia"})j");
    QTest::newRow("títulos sem acento e abreviados")
        << "identificacao;BENEFICIARIO;profissao;pessoas;logradouro;num.;ano de ocupacao;padrao;posse;visita;"
           "area construida;obs.\n"
           "Q-A L-01;Ana;Pedreiro;5;Rua B;7;2001;Madeira;Recibo;Cadastrado;40;ok\n"
        << QByteArray(R"j({"titular": "Ana", "profissao": "Pedreiro", "moradores": "5", "endereco": "Rua B",
                          "numero": "7", "ocupaDesde": "2001", "padrao": "Madeira", "documento": "Recibo",
                          "situacao": "Cadastrado", "areaConstruida": "40,00", "obs": "ok"})j");
    QTest::newRow("lote com espaço e RG por identidade")
        << "Lote do cadastro;Identidade;Estado Civil;Uso do imóvel\nQ-A L-01;12.345;Viúvo(a);Religioso\n"
        << QByteArray(R"j({"rg": "12.345", "estadoCivil": "Viúvo(a)", "uso": "Religioso"})j");
}

void TstCsv::cabecalhos()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, ficha);
    Cadastro c;
    QCOMPARE(importarCsv(texto, &c, nullptr, kChaves), 1);
    QCOMPARE(lotesDe(c), objeto("{\"Q-A L-01\": " + ficha + "}"));
}

void TstCsv::chavesFolgadas_data()
{
    QTest::addColumn<QString>("chaveNoArquivo");
    QTest::addColumn<QString>("lote");
    QTest::newRow("minúsculas") << "q-a l-01" << "Q-A L-01";
    QTest::newRow("sem hífens") << "QA L01" << "Q-A L-01";
    QTest::newRow("espaços sobrando") << "Q-A  L-01 " << "Q-A L-01";
    QTest::newRow("lote sem quadra") << "l 03" << "L-03";
    QTest::newRow("número sem o zero não é o mesmo lote") << "Q-A L-1" << "";
    QTest::newRow("quadra errada") << "Q-C L-01" << "";
}

void TstCsv::chavesFolgadas()
{
    QFETCH(QString, chaveNoArquivo);
    QFETCH(QString, lote);
    Cadastro c;
    QList<QString> naoAchados;
    const int n = importarCsv(QStringLiteral("Lote;Uso\n%1;Misto\n").arg(chaveNoArquivo), &c, &naoAchados, kChaves);
    QCOMPARE(n, lote.isEmpty() ? 0 : 1);
    QCOMPARE(naoAchados, lote.isEmpty() ? QList<QString>{chaveNoArquivo.trimmed()} : QList<QString>{});
    QCOMPARE(lotesDe(c), lote.isEmpty() ? QJsonObject() : objeto(QStringLiteral(R"j({"%1": {"uso": "Misto"}})j").arg(lote).toUtf8()));
}

void TstCsv::arquivosDoCampo_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("aplicadas");
    QTest::addColumn<QList<QString>>("naoAchados");
    QTest::addColumn<QByteArray>("lotes");
    QTest::newRow("Excel com ; BOM e CR LF")
        << "reurb_campo_excel_bom_ponto_e_virgula_crlf.csv" << 3 << QList<QString>{}
        << QByteArray(R"j({"Q-A L-01": {"titular": "Maria da Silva", "cpf": "123.456.789-09", "estadoCivil": "Casado(a)",
                          "conjuge": "José da Silva", "cpfConjuge": "529.982.247-25", "renda": "1.621,00",
                          "moradores": "4", "uso": "Residencial", "obs": "muro; portão"},
                          "Q-A L-02": {"titular": "João Souza", "estadoCivil": "Solteiro(a)", "renda": "2.500,00",
                          "uso": "Comercial"}})j");
    QTest::newRow("vírgula com decimais entre aspas")
        << "reurb_campo_virgula_decimal_entre_aspas.csv" << 2 << QList<QString>{}
        << QByteArray(R"j({"Q-A L-01": {"titular": "Maria", "cpf": "123.456.789-09", "renda": "1.200,50",
                          "areaConstruida": "85,50"},
                          "Q-A L-02": {"titular": "Souza, João", "renda": "900,00"}})j");
    QTest::newRow("Latin-1 com colunas extras e fora de ordem")
        << "reurb_campo_latin1_colunas_extras_fora_de_ordem.csv" << 2 << QList<QString>{"Q-Z L-99"}
        << QByteArray(R"j({"Q-A L-01": {"situacao": "Cadastrado", "numero": "12", "endereco": "Rua das Flores",
                          "titular": "Maria Conceição", "telefone": "(15) 99999-0000", "ocupaDesde": "1998"},
                          "Q-A L-02": {"situacao": "Ausente - voltar"}})j");
}

void TstCsv::arquivosDoCampo()
{
    QFETCH(QString, arquivo);
    QFETCH(int, aplicadas);
    QFETCH(QList<QString>, naoAchados);
    QFETCH(QByteArray, lotes);
    const QString texto = textoDoArquivo(arquivo);
    QVERIFY(!texto.isEmpty());
    Cadastro c;
    QList<QString> faltando;
    QCOMPARE(importarCsv(texto, &c, &faltando, kChaves), aplicadas);
    QCOMPARE(faltando, naoAchados);
    QCOMPARE(lotesDe(c), objeto(lotes));
}

void TstCsv::entradaRuim_data()
{
    // Todas partem do cadastro {"Q-A L-01": {"titular": "Ana", "uso": "Misto"}}.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("aplicadas");
    QTest::addColumn<QList<QString>>("naoAchados");
    QTest::addColumn<QByteArray>("lotes");
    const QByteArray intacto = R"j({"Q-A L-01": {"titular": "Ana", "uso": "Misto"}})j";
    QTest::newRow("vazio") << "" << 0 << QList<QString>{} << intacto;
    QTest::newRow("só o cabeçalho") << "Lote;Nome\n\n\r\n" << 0 << QList<QString>{} << intacto;
    QTest::newRow("sem coluna de lote") << "Quadra;Nome\nQ-A L-01;Rui\n" << 0 << QList<QString>{} << intacto;
    QTest::newRow("linhas vazias e chave vazia")
        << "\n\nLote;Nome\r\n\r\n;Rui\n  ;Rui\nQ-A L-02;Bia\n\n" << 1 << QList<QString>{}
        << QByteArray(R"j({"Q-A L-01": {"titular": "Ana", "uso": "Misto"}, "Q-A L-02": {"titular": "Bia"}})j");
    // Linha com colunas a mais ou a menos, aspas sem par ou número ilegível é
    // recusada inteira: nada dela entra, e as outras linhas seguem.
    QTest::newRow("linha mais curta e mais longa")
        << "Lote;Nome;Uso\nQ-A L-01\nQ-A L-02;Bia;Comercial;sobra;mais\n" << 0 << QList<QString>{} << intacto;
    QTest::newRow("aspas sem fechar recusam a linha")
        << "Lote;Nome;Uso\nQ-A L-01;\"Rui;Comercial\nQ-A L-02;Bia;Misto\n" << 1 << QList<QString>{}
        << QByteArray(R"j({"Q-A L-01": {"titular": "Ana", "uso": "Misto"},
                          "Q-A L-02": {"titular": "Bia", "uso": "Misto"}})j");
    QTest::newRow("aspas soltas no meio da célula")
        << "Lote;Nome;Uso\nQ-A L-01;Rui \"Zé;Comercial\nQ-A L-02;Bia \"B\";Misto\n" << 1 << QList<QString>{}
        << QByteArray(R"j({"Q-A L-01": {"titular": "Ana", "uso": "Misto"},
                          "Q-A L-02": {"titular": "Bia B", "uso": "Misto"}})j");
    QTest::newRow("aspas sem par não engolem o decimal entre aspas da linha seguinte")
        << "Lote,Nome,Renda\nQ-A L-01,\"Rui,100\nQ-A L-02,Bia,\"1.200,50\"\n" << 1 << QList<QString>{}
        << QByteArray(R"j({"Q-A L-01": {"titular": "Ana", "uso": "Misto"},
                          "Q-A L-02": {"titular": "Bia", "renda": "1.200,50"}})j");
    QTest::newRow("aspas sem par antes de uma célula entre aspas")
        << "Lote;Nome;Uso\nQ-A L-01;\"Rui;\nL-03;x;\n\"Q-A L-02\";Bia;Misto\n" << 2 << QList<QString>{}
        << QByteArray(R"j({"Q-A L-01": {"titular": "Ana", "uso": "Misto"}, "L-03": {"titular": "x"},
                          "Q-A L-02": {"titular": "Bia", "uso": "Misto"}})j");
    QTest::newRow("lote repetido: vale a última célula cheia")
        << "Lote;Nome;Uso\nQ-A L-01;Rui;\nQ-A L-01;;Comercial\nQ-Z L-9;X;\nQ-Z L-9;Y;\n" << 2
        << QList<QString>{"Q-Z L-9", "Q-Z L-9"} << QByteArray(R"j({"Q-A L-01": {"titular": "Rui", "uso": "Comercial"}})j");
    QTest::newRow("número ilegível recusa a linha")
        << "Lote;Renda;Moradores\nQ-A L-01;muitos;1,2,3\n" << 0 << QList<QString>{} << intacto;
}

void TstCsv::entradaRuim()
{
    QFETCH(QString, texto);
    QFETCH(int, aplicadas);
    QFETCH(QList<QString>, naoAchados);
    QFETCH(QByteArray, lotes);
    Cadastro c = cadastroDe(R"j({"Q-A L-01": {"titular": "Ana", "uso": "Misto"}})j");
    QList<QString> faltando;
    QCOMPARE(importarCsv(texto, &c, &faltando, kChaves), aplicadas);
    QCOMPARE(faltando, naoAchados);
    QCOMPARE(lotesDe(c), objeto(lotes));
}

void TstCsv::observacaoDeDuasLinhas()
{
    // A observação com quebra de linha vai entre aspas em duas linhas e volta
    // inteira; o lote seguinte continua sendo lido.
    const Cadastro c = cadastroDe(R"j({"Q-A L-01": {"obs": "muro caído\nvoltar em março"},
                                      "Q-A L-02": {"titular": "Bia"}})j");
    const QString texto = csv(c, kChaves);
    QVERIFY(texto.contains(QStringLiteral(";\"muro caído\nvoltar em março\";")));

    Cadastro lido;
    QList<QString> naoAchados;
    QCOMPARE(importarCsv(texto, &lido, &naoAchados, kChaves), int(kChaves.size()));
    QCOMPARE(naoAchados, QList<QString>{});
    QCOMPARE(lotesDe(lido), lotesDe(c));
}

// Cada linha da prévia numa linha de texto: número, chave, o que faz e o motivo ou as mudanças.
static QStringList descrever(const PreviaCsv& p)
{
    static const char* tipos[] = {"novo", "alterado", "igual", "desconhecido", "recusada"};
    QStringList linhas;
    for (const LinhaCsv& l : p.linhas) {
        QStringList mudancas;
        for (const MudancaCampo& m : l.mudancas)
            mudancas << QStringLiteral("%1: %2 → %3").arg(m.coluna, m.antes, m.depois);
        linhas << QStringLiteral("%1 %2 %3 %4%5")
                      .arg(l.linha)
                      .arg(l.chave, QString::fromUtf8(tipos[int(l.tipo)]), l.motivo, mudancas.join(QStringLiteral("; ")));
    }
    linhas << QStringLiteral("novos %1 alterados %2 iguais %3 desconhecidos %4 recusadas %5")
                  .arg(p.novos).arg(p.alterados).arg(p.iguais).arg(p.desconhecidos).arg(p.recusadas);
    return linhas;
}

void TstCsv::previa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("cada motivo de recusa, com o número da linha")
        << "Lote;Nome;Renda;Data de nascimento\n"
           "Q-A L-01;\"Ana;;\n"
           "Q-A L-02;Bia;10\n"
           ";Rui;;\n"
           "Q-A L-02;Bia;1.2.3;\n"
           "Q-A L-02;Bia;;31/02/1990\n"
           "Q-Z L-9;Zé;;\n"
           "\n"
           "q-a l-02;Bia;1.500;1990-02-01\n"
        << QStringList{
               "2 Q-A L-01 recusada aspas sem par",
               "3 Q-A L-02 recusada 3 coluna(s) em vez de 4",
               "4  recusada sem a chave do lote",
               "5 Q-A L-02 recusada número ruim na coluna Renda familiar (R$): «1.2.3» não é um número claro: "
               "separadores repetidos sem grupos de milhar.",
               "6 Q-A L-02 recusada data ruim na coluna Data de nascimento: «31/02/1990» (use dd/mm/aaaa)",
               "7 Q-Z L-9 desconhecido ",
               "9 Q-A L-02 novo Ocupante (titular):  → Bia; Renda familiar (R$):  → 1.500,00; "
               "Data de nascimento:  → 01/02/1990",
               "novos 1 alterados 0 iguais 0 desconhecidos 1 recusadas 5"};
    QTest::newRow("alterado e sem mudança contam lotes, não linhas")
        << "Lote;Nome;Uso\nQ-A L-01;Ana;Misto\nQ-A L-01;Ana;Comercial\nQ-A L-01;;Comercial\n"
        << QStringList{"2 Q-A L-01 igual ", "3 Q-A L-01 alterado Uso: Misto → Comercial", "4 Q-A L-01 igual ",
                       "novos 0 alterados 1 iguais 0 desconhecidos 0 recusadas 0"};
}

void TstCsv::previa()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    const Cadastro c = cadastroDe(R"j({"Q-A L-01": {"titular": "Ana", "uso": "Misto"}})j");
    const PreviaCsv p = previaCsv(texto, c, kChaves);
    QVERIFY(p.temColunaDoLote);
    QCOMPARE(descrever(p), esperado);
    // A prévia não mexe no cadastro que recebe.
    QCOMPARE(lotesDe(c), objeto(R"j({"Q-A L-01": {"titular": "Ana", "uso": "Misto"}})j"));
}

// O CSV que a ferramenta grava volta com zero mudanças, também com números,
// CPF, CNPJ, datas e a observação de duas linhas.
void TstCsv::exportadoVoltaSemMudanca()
{
    const Cadastro c = cadastroDe(R"j({"Q-A L-01": {"titular": "Ana", "cpf": "12345678909", "renda": "1500.505",
        "moradores": "4", "areaConstruida": "85,5", "ocupaDesde": "1998", "obs": "muro\nfundos; portão",
        "nascimento": "1980-02-01", "nacionalidade": "brasileira"},
        "Q-A L-02": {"titular": "Clube", "pessoa": "Jurídica", "cnpj": "11222333000181", "renda": "1.621"}})j");
    const PreviaCsv p = previaCsv(csv(c, kChaves), c, kChaves);
    QCOMPARE(p.mudancas(), 0);
    QCOMPARE(p.recusadas, 0);
    QCOMPARE(p.iguais, int(kChaves.size()));
}

void TstCsv::cemMilLinhas()
{
    QList<QString> chaves;
    QString texto = QStringLiteral("Lote;Nome;Renda\n");
    for (int i = 0; i < 100000; ++i) {
        chaves.append(QStringLiteral("Q-%1 L-%2").arg(i / 100).arg(i % 100, 2, 10, QLatin1Char('0')));
        texto += QStringLiteral("%1;Ocupante %2;\"%3,50\"\n").arg(chaves.last()).arg(i).arg(i + 1);
    }
    Cadastro c;
    QCOMPARE(importarCsv(texto, &c, nullptr, chaves), 100000);
    QCOMPARE(c.size(), size_t(100000));
    QCOMPARE(c.at(QStringLiteral("Q-999 L-99")).titular, QStringLiteral("Ocupante 99999"));
    QCOMPARE(c.at(QStringLiteral("Q-999 L-99")).renda, 100000.5);
}

QTEST_GUILESS_MAIN(TstCsv)
#include "tst_csv.moc"
