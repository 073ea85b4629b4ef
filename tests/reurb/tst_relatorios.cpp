// Os três relatórios do Word lidos de volta pelo python-docx: cabeçalho,
// tabelas, totais, regra do branco nas fichas, quebras de página e orientação.
#include "leitores.h"
#include "comum/consumidores.h"

#include "reurb/reurb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace Reurb;

// Builds the three Word reports (the occupant listing for the CRF, one registration form per lot,
// and the list of project pieces) in a temporary folder, reads each file back through a Python
// script into JSON with "secoes" and "corpo", and compares the result against a body built block
// by block. The expected bodies are composed from small builders: par for a paragraph with
// justification, bold flag, size and space after; tabela for a table; and operator+ to concatenate
// arrays in reading order. mesmoCorpo stops at the first block that differs and prints both sides.
// The fixture has four lots that cover a married occupant with a spouse, a stable union without a
// spouse name, a vacant lot and a lot with no record. The remaining tests cover header and
// signature variants, a legal-entity form, an empty listing and the error returned when the target
// folder is missing.
static const Config kConfigPadrao{kSalarioPadrao, kLimitePadrao};
// Stands in for every field the record lacks; fichaEmBranco puts one per part of a compound field,
// keeping that field's labels.
static const QString kBranco = QStringLiteral("____________________");
// Header row of the listing table, present even when no lot qualifies, as listagemVazia checks.
static const QStringList kTitulosListagem = {"Quadra",     "Lote",         "Área (m²)",    "Ocupante(s) e qualificação",
                                             "CPF / CNPJ", "Estado civil", "Direito real", "Modalidade"};
// One width per title above, passed unchanged into the expected table.
static const QList<int> kLargurasListagem = {800, 700, 1100, 5400, 1800, 1900, 1700, 1100};

// Field order, as the data rows show: núcleo, município, signer name, registration text split on
// newlines into separate lines, and place/date line.
static Cabecalho cabecalhoCompleto()
{
    return {QStringLiteral("Núcleo Vila Esperança"), QStringLiteral("Itapeva/SP"), QStringLiteral("Fulano de Tal"),
            QStringLiteral("Engenheiro Agrimensor\nCREA-SP 000000"), QStringLiteral("Itapeva/SP, 14 de dezembro de 2026")};
}

// Casado com cônjuge; casado sem nome do cônjuge; lote vago; lote sem ficha.
static std::vector<LoteInfo> lotesDoNucleo()
{
    // The last lot has an empty quadra, which shows as a blank before " / SN01" on its form;
    // 1234.567 is expected as "1.234,57 m²", rounded to two places in Brazilian format.
    return {{"Q-A L-01", "A", "01", 250.5}, {"Q-A L-02", "A", "02", 125.0}, {"Q-B L-01", "B", "01", 300.0},
            {"L-SN01", "", "SN01", 1234.567}};
}

// Ana's raw CPF "12345678909" and João's formatted "123.456.789-09" are the same number, so both
// end up as "CPF repetido"; L-SN01 has no entry at all; Q-B L-01 is vacant and is kept out of the
// listing.
static Cadastro cadastroDoNucleo()
{
    return deJson(QJsonDocument::fromJson(R"j({"lotes": {
        "Q-A L-01": {"titular": "Ana Souza", "cpf": "12345678909", "rg": "12.345.678-9", "estadoCivil": "Casado(a)",
                     "conjuge": "Maria Souza", "cpfConjuge": "52998224725", "profissao": "Costureira",
                     "telefone": "(15) 3522-0000", "renda": "1000", "moradores": "4", "endereco": "Rua das Flores",
                     "numero": "12-A", "ocupaDesde": "1998", "uso": "Residencial", "padrao": "Alvenaria",
                     "documento": "Recibo", "situacao": "Cadastrado", "areaConstruida": "85,5",
                     "obs": "muro nos fundos", "nacionalidade": "brasileira", "nascimento": "1970-04-03",
                     "filiacao": "José Souza e Rita Souza", "regimeBens": "Comunhão parcial de bens",
                     "dataCasamento": "05/06/1995", "direitoReal": "Legitimação fundiária",
                     "declaraSemImovel": "Sim", "declaraSemLegitimacao": "Não"},
        "Q-A L-02": {"titular": "João Lima", "cpf": "123.456.789-09", "estadoCivil": "União estável",
                     "renda": "9000", "uso": "Comercial"},
        "Q-B L-01": {"situacao": "Lote vago", "obs": "terreno baldio"}}})j").object());
}

// Mirrors the keys the reader emits for a paragraph, so the objects compare with QJsonValue
// equality.
static QJsonObject par(const QString& texto, const char* jc, bool negrito, int tam, int depois)
{
    return {{"p", texto}, {"jc", jc}, {"negrito", negrito}, {"tam", tam}, {"depois", depois}};
}

// O parágrafo miúdo que segue toda tabela.
static QJsonObject depoisDaTabela()
{
    // Every expected table is followed by this small empty paragraph.
    return par(QString(), "left", false, 12, 80);
}

// Header flags go one per row, true only for row 0 when comCabecalho is set; for example, three
// rows with a header give [true, false, false].
static QJsonObject tabela(const QList<int>& larguras, const QJsonArray& linhas, bool comCabecalho, int tam)
{
    QJsonArray cabecalho;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        cabecalho.append(comCabecalho && i == 0);
    QJsonArray l;
    for (int w : larguras)
        l.append(w);
    return {{"larguras", l}, {"cabecalho", cabecalho}, {"linhas", linhas}, {"tam", QJsonArray{tam}}};
}

static QJsonArray linhasDe(const QList<QStringList>& linhas)
{
    QJsonArray a;
    for (const QStringList& l : linhas)
        a.append(QJsonArray::fromStringList(l));
    return a;
}

// The local paragraph is added only when non-empty, so the empty header yields just the title and
// the law line.
static QJsonArray cabecalhoEsperado(const QString& titulo, const QString& local)
{
    QJsonArray a{par(titulo, "center", true, 28, 80)};
    if (!local.isEmpty())
        a.append(par(local, "center", false, 22, 120));
    a.append(par(QStringLiteral("Regularização Fundiária Urbana — Lei nº 13.465, de 11 de julho de 2017"), "center",
                 false, 18, 240));
    return a;
}

// Signature for cabecalhoCompleto: right-aligned date, a 41-underscore line, the bold name, then
// each line of the registration text as its own size-20 paragraph.
static QJsonArray assinaturaCompleta()
{
    return {par(QStringLiteral("Itapeva/SP, 14 de dezembro de 2026"), "right", false, 22, 480),
            par(QString(41, u'_'), "center", false, 22, 0), par(QStringLiteral("Fulano de Tal"), "center", true, 22, 0),
            par(QStringLiteral("Engenheiro Agrimensor"), "center", false, 20, 0),
            par(QStringLiteral("CREA-SP 000000"), "center", false, 20, 0)};
}

// Takes the left side by value, so chained uses append to a fresh copy from left to right.
static QJsonArray operator+(QJsonArray a, const QJsonArray& b)
{
    for (const QJsonValue& v : b)
        a.append(v);
    return a;
}

static QJsonObject secao(bool paisagem)
{
    // Landscape only swaps the two dimensions: 16838 × 11906 against 11906 × 16838.
    return paisagem ? QJsonObject{{"paisagem", true}, {"largura", 16838}, {"altura", 11906}}
                    : QJsonObject{{"paisagem", false}, {"largura", 11906}, {"altura", 16838}};
}

// Compara parágrafo a parágrafo, para a falha apontar onde diverge.
static bool mesmoCorpo(const QJsonArray& lido, const QJsonArray& esperado)
{
    // Runs to the longer length; QJsonArray::at returns Undefined past the end, so a missing or
    // extra block also counts as a mismatch.
    for (qsizetype i = 0; i < std::max(lido.size(), esperado.size()); ++i) {
        if (lido.at(i) != esperado.at(i)) {
            // Each block is wrapped in an array because QJsonDocument serialises only an object or
            // an array, and a block may be either.
            qWarning().noquote() << "bloco" << i << "\n lido:    " << QJsonDocument(QJsonArray{lido.at(i)}).toJson(QJsonDocument::Compact)
                                 << "\n esperado:" << QJsonDocument(QJsonArray{esperado.at(i)}).toJson(QJsonDocument::Compact);
            return false;
        }
    }
    return true;
}

// Ana's form as formatted from the raw record: CPF digits get dots and a dash, 1970-04-03 becomes
// 03/04/1970, "1000" becomes "R$ 1.000,00", "85,5" becomes "85,50 m²", and Sim/Não are marked with
// X; the person type stays blank because the record does not set it.
static QList<QStringList> fichaCompleta()
{
    return {{"Quadra / Lote", "A / 01"},
            {"Área do lote", "250,50 m²"},
            {"Endereço", "Rua das Flores, nº 12-A"},
            {"Pessoa (física ou jurídica)", kBranco},
            {"Ocupante (titular)", "Ana Souza"},
            {"CPF / RG", "123.456.789-09   RG: 12.345.678-9"},
            {"Nacionalidade / nascimento", "brasileira   Nascimento: 03/04/1970"},
            {"Filiação", "José Souza e Rita Souza"},
            {"Estado civil", "Casado(a)"},
            {"Regime de bens / data", "Comunhão parcial de bens   Data do casamento ou da união: 05/06/1995"},
            {"Cônjuge / companheiro(a)", "Maria Souza"},
            {"CPF do cônjuge", "529.982.247-25"},
            {"Profissão / telefone", "Costureira   Tel.: (15) 3522-0000"},
            {"Renda familiar mensal", "R$ 1.000,00"},
            {"Moradores no imóvel", "4"},
            {"Ocupa o imóvel desde", "1998"},
            {"Uso / padrão construtivo", "Residencial / Alvenaria"},
            {"Área construída", "85,50 m²"},
            {"Documento da posse", "Recibo"},
            {"Direito real outorgado", "Legitimação fundiária"},
            {"Modalidade (pela renda)", "REURB-S"},
            {"Não tem outro imóvel urbano ou rural (art. 23, § 1º, I)", "( X ) Sim   (   ) Não"},
            {"Não recebeu legitimação de posse ou fundiária antes (art. 23, § 1º, II)", "(   ) Sim   ( X ) Não"},
            {"Observações", "muro nos fundos"}};
}

// Ficha de quem não tem nada no cadastro além do que se pede: tudo em branco.
static QList<QStringList> fichaEmBranco(const QString& quadraLote, const QString& area, const QString& situacaoObs)
{
    // Modalidade shows "—" instead of a blank because there is no income; the observations row
    // takes only the text passed in (for the vacant lot, its obs, not its situação).
    return {{"Quadra / Lote", quadraLote},
            {"Área do lote", area},
            {"Endereço", kBranco + ", nº " + kBranco},
            {"Pessoa (física ou jurídica)", kBranco},
            {"Ocupante (titular)", kBranco},
            {"CPF / RG", kBranco + "   RG: " + kBranco},
            {"Nacionalidade / nascimento", kBranco + "   Nascimento: " + kBranco},
            {"Filiação", kBranco},
            {"Estado civil", kBranco},
            {"Regime de bens / data", kBranco + "   Data do casamento ou da união: " + kBranco},
            {"Cônjuge / companheiro(a)", kBranco},
            {"CPF do cônjuge", kBranco},
            {"Profissão / telefone", kBranco + "   Tel.: " + kBranco},
            {"Renda familiar mensal", kBranco},
            {"Moradores no imóvel", kBranco},
            {"Ocupa o imóvel desde", kBranco},
            {"Uso / padrão construtivo", kBranco + " / " + kBranco},
            {"Área construída", kBranco},
            {"Documento da posse", kBranco},
            {"Direito real outorgado", kBranco},
            {"Modalidade (pela renda)", "—"},
            {"Não tem outro imóvel urbano ou rural (art. 23, § 1º, I)", "(   ) Sim   (   ) Não"},
            {"Não recebeu legitimação de posse ou fundiária antes (art. 23, § 1º, II)", "(   ) Sim   (   ) Não"},
            {"Observações", situacaoObs.isEmpty() ? kBranco : situacaoObs}};
}

// Layout shared by every form: title with the lot key, a two-column table without a header, the
// declaration, two signature lines of 37 underscores 10 spaces apart, their labels 62 spaces
// apart, then the date from the complete header.
static QJsonArray formularioEsperado(const QString& chave, const QList<QStringList>& linhas)
{
    QJsonArray a = cabecalhoEsperado(QStringLiteral("FICHA CADASTRAL — ") + chave,
                                     QStringLiteral("Núcleo Vila Esperança — Itapeva/SP"));
    a.append(tabela({3400, 6400}, linhasDe(linhas), false, 20));
    a.append(depoisDaTabela());
    a.append(par(QStringLiteral("Declaro, sob as penas da lei, que as informações acima são verdadeiras."), "both",
                 false, 20, 600));
    a.append(par(QString(37, u'_') + QString(10, u' ') + QString(37, u'_'), "center", false, 20, 0));
    a.append(par(QStringLiteral("Ocupante") + QString(62, u' ') + QStringLiteral("Cadastrador"), "center", false, 20, 120));
    a.append(par(QStringLiteral("Itapeva/SP, 14 de dezembro de 2026"), "right", false, 20, 0));
    return a;
}

// Each slot writes its own file inside m_dir, except that every data row of cabecalhoEAssinatura
// reuses and overwrites cabecalho.docx.
class TstRelatorios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listagem();
    void listagemVazia();
    void fichasUmaPorLote();
    void fichaDePessoaJuridica();
    void relatorioDasPecas();
    void cabecalhoEAssinatura_data();
    void cabecalhoEAssinatura();
    void pastaInexistente();

private:
    QJsonObject ler(const QString& caminho);
    QString caminho(const char* nome) const { return m_dir.filePath(QString::fromUtf8(nome)); }
    // Created with the test object; initTestCase checks it before any slot writes into it.
    QTemporaryDir m_dir;
};

// Any error from the script is only logged and the object is returned anyway, so a failed read
// shows up as a mismatch in the comparisons that follow.
QJsonObject TstRelatorios::ler(const QString& caminho)
{
    QString erro;
    const QJsonObject doc = lerComPython(QStringLiteral("ler_docx.py"), caminho, &erro);
    if (!erro.isEmpty())
        qWarning().noquote() << erro;
    return doc;
}

void TstRelatorios::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TstRelatorios::listagem()
{
    const QString arquivo = caminho("listagem.docx");
    // Seeded with a sentinel so the test can check that a successful write leaves the error text
    // untouched.
    QString erro = QStringLiteral("intocado");
    QVERIFY(listagemCrf(arquivo, lotesDoNucleo(), cadastroDoNucleo(), kConfigPadrao, cabecalhoCompleto(), &erro));
    QCOMPARE(erro, QStringLiteral("intocado"));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonObject doc = ler(arquivo);
    // The listing is one landscape section.
    QCOMPARE(doc.value(QStringLiteral("secoes")).toArray(), QJsonArray{secao(true)});

    // Só a ficha completa e conferida entra; o CPF de Ana e de João é o mesmo,
    // então os dois vão para as pendências, com o sem ficha; o lote vago fica fora.
    // A qualificação que a CRF declara também falta: a de João e a do lote
    // sem ficha inteira, e Ana declarou já ter recebido legitimação.
    const QJsonArray linhas = linhasDe({kTitulosListagem});
    // Pending items are comma-separated in one cell; the lot with no record has blank quadra and
    // ocupante cells.
    const QJsonArray pendencias = linhasDe({
        {"Quadra", "Lote", "Ocupante", "Pendência"},
        {"A", "01", "Ana Souza", "CPF repetido em Q-A L-02, declara ter recebido legitimação (art. 23, § 1º, II)"},
        {"A", "02", "João Lima",
         "cônjuge, CPF do cônjuge, CPF repetido em Q-A L-01, nacionalidade, data de nascimento, filiação, profissão, "
         "RG, direito real"},
        {"", "SN01", "",
         "nome do ocupante, CPF, estado civil, renda familiar, uso, nacionalidade, data de nascimento, filiação, "
         "profissão, RG, direito real"},
    });
    // Because pending lots exist, the title says PRELIMINAR, a bold notice gives the count of 3,
    // the relation table holds only its header, the total also counts the pending lots, and a
    // Pendências section with its own four-column table follows.
    const QJsonArray esperado =
        cabecalhoEsperado(QStringLiteral("LISTAGEM PRELIMINAR DOS OCUPANTES DO NÚCLEO URBANO INFORMAL"),
                          QStringLiteral("Núcleo Vila Esperança — Itapeva/SP"))
        + QJsonArray{par(QStringLiteral("Relação dos ocupantes, com a unidade imobiliária de cada um, para a Certidão de "
                                        "Regularização Fundiária (art. 41, VI, da Lei nº 13.465/2017)."),
                         "both", false, 20, 160),
                     par(QStringLiteral("Listagem preliminar: 3 lote(s) com pendência ficam fora da relação (ver "
                                        "Pendências, no fim)."),
                         "both", true, 20, 160),
                     tabela(kLargurasListagem, linhas, true, 18), depoisDaTabela(),
                     par(QStringLiteral("Total: 0 unidade(s) na listagem · REURB-S: 0 · REURB-E: 0 · 3 lote(s) com "
                                        "pendência, fora da listagem"),
                         "left", true, 20, 240),
                     par(QStringLiteral("Pendências"), "left", true, 22, 120),
                     par(QStringLiteral("Lotes que não entram na listagem até que o cadastro seja completado e "
                                        "conferido."),
                         "both", false, 20, 120),
                     tabela({1000, 900, 3800, 8100}, pendencias, true, 18), depoisDaTabela()}
        + assinaturaCompleta();
    QVERIFY(mesmoCorpo(doc.value(QStringLiteral("corpo")).toArray(), esperado));

    // Com os CPFs conferidos, a qualificação completa e o lote sem ficha
    // fora, a listagem é a definitiva; a associação entra pelo CNPJ.
    Cadastro c = cadastroDoNucleo();
    // Ana's only other pending item was the legitimation declaration, and João's new CPF below
    // ends the duplicate.
    c[QStringLiteral("Q-A L-01")].declaraSemLegitimacao = QStringLiteral("Sim");
    Ocupante& joao = c[QStringLiteral("Q-A L-02")];
    joao.cpf = QStringLiteral("111.444.777-35");
    // João was pending for spouse data under "União estável"; as single he no longer is.
    joao.estadoCivil = QStringLiteral("Solteiro(a)");
    joao.nacionalidade = QStringLiteral("brasileiro");
    joao.nascimento = QStringLiteral("01/01/1980");
    joao.filiacao = QStringLiteral("Pedro Lima e Ana Lima");
    joao.profissao = QStringLiteral("Comerciante");
    joao.rg = QStringLiteral("9.876.543");
    joao.direitoReal = QStringLiteral("Concessão de direito real de uso (CDRU)");
    // Q-C L-01 is not in the fixture, so this adds a record, a legal entity that is identified by
    // CNPJ.
    Ocupante& associacao = c[QStringLiteral("Q-C L-01")];
    associacao.titular = QStringLiteral("Associação de Moradores");
    associacao.pessoa = QStringLiteral("Jurídica");
    definirTexto(associacao, "cnpj", QStringLiteral("11222333000181"));
    // Expected as REURB-S below, while João's income of 9000 gives REURB-E.
    associacao.renda = 3000;
    associacao.uso = QStringLiteral("Institucional");
    associacao.direitoReal = QStringLiteral("Legitimação fundiária");
    std::vector<LoteInfo> lotes = lotesDoNucleo();
    // Swaps the recordless lot for the new one, so every lot now has a full record.
    lotes.back() = {"Q-C L-01", "C", "01", 400.0};
    // Overwrites the preliminary file with the final one.
    QVERIFY(listagemCrf(arquivo, lotes, c, kConfigPadrao, cabecalhoCompleto(), &erro));
    // Qualification lines join the occupant cell, the spouse CPF follows the titular's with a
    // "cônjuge:" prefix, and marital status carries regime and date; the legal entity shows
    // "Pessoa jurídica" and "—" for marital status.
    const QJsonArray definitiva = linhasDe({
        kTitulosListagem,
        {"A", "01", "250,50",
         "Ana Souza\nNacionalidade: brasileira · nascimento: 03/04/1970\nFiliação: José Souza e Rita Souza\n"
         "Profissão: Costureira · RG: 12.345.678-9\nCônjuge / companheiro(a): Maria Souza",
         "123.456.789-09\ncônjuge: 529.982.247-25", "Casado(a)\nComunhão parcial de bens\nem 05/06/1995",
         "Legitimação fundiária", "REURB-S"},
        {"A", "02", "125,00",
         "João Lima\nNacionalidade: brasileiro · nascimento: 01/01/1980\nFiliação: Pedro Lima e Ana Lima\n"
         "Profissão: Comerciante · RG: 9.876.543",
         "111.444.777-35", "Solteiro(a)", "Concessão de direito real de uso (CDRU)", "REURB-E"},
        {"C", "01", "400,00", "Associação de Moradores\nPessoa jurídica", "11.222.333/0001-81", "—",
         "Legitimação fundiária", "REURB-S"},
    });
    // With nothing pending, the title loses PRELIMINAR and the notice, the total shows only
    // counts, and there is no Pendências section.
    const QJsonArray esperadoDefinitiva =
        cabecalhoEsperado(QStringLiteral("LISTAGEM DOS OCUPANTES DO NÚCLEO URBANO INFORMAL"),
                          QStringLiteral("Núcleo Vila Esperança — Itapeva/SP"))
        + QJsonArray{par(QStringLiteral("Relação dos ocupantes, com a unidade imobiliária de cada um, para a Certidão de "
                                        "Regularização Fundiária (art. 41, VI, da Lei nº 13.465/2017)."),
                         "both", false, 20, 160),
                     tabela(kLargurasListagem, definitiva, true, 18), depoisDaTabela(),
                     par(QStringLiteral("Total: 3 unidade(s) na listagem · REURB-S: 2 · REURB-E: 1"), "left", true, 20,
                         240)}
        + assinaturaCompleta();
    QVERIFY(mesmoCorpo(ler(arquivo).value(QStringLiteral("corpo")).toArray(), esperadoDefinitiva));
}

void TstRelatorios::listagemVazia()
{
    const QString arquivo = caminho("listagem_vazia.docx");
    // No lots, empty header and a null error pointer; the records in the cadastro still yield no
    // rows, since the rows come from the lot list.
    QVERIFY(listagemCrf(arquivo, {}, cadastroDoNucleo(), kConfigPadrao, {}, nullptr));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonArray corpo = ler(arquivo).value(QStringLiteral("corpo")).toArray();
    // Seven blocks: title and law line (no local), intro, table, trailing paragraph, total, and
    // the signature line alone.
    QCOMPARE(corpo.size(), 7);
    QCOMPARE(corpo.at(3).toObject().value(QStringLiteral("linhas")).toArray(),
             linhasDe({kTitulosListagem}));
    QCOMPARE(corpo.at(5), QJsonValue(par(QStringLiteral("Total: 0 unidade(s) na listagem · REURB-S: 0 · REURB-E: 0"), "left", true, 20, 240)));
    QCOMPARE(corpo.at(6), QJsonValue(par(QString(41, u'_'), "center", false, 22, 0)));
}

void TstRelatorios::fichasUmaPorLote()
{
    const QString arquivo = caminho("fichas.docx");
    std::vector<LoteInfo> lotes = lotesDoNucleo();
    // Drops João's lot (index 1).
    lotes.erase(lotes.begin() + 1); // três lotes: completo, vago e sem ficha
    QVERIFY(fichas(arquivo, lotes, cadastroDoNucleo(), kConfigPadrao, cabecalhoCompleto(), nullptr));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonObject doc = ler(arquivo);
    // Forms are one portrait section.
    QCOMPARE(doc.value(QStringLiteral("secoes")).toArray(), QJsonArray{secao(false)});

    QList<QStringList> vago = fichaEmBranco(QStringLiteral("B / 01"), QStringLiteral("300,00 m²"),
                                            QStringLiteral("terreno baldio"));
    // A break separates consecutive forms, with none after the last.
    const QJsonArray quebra{QJsonObject{{"quebra", true}}};
    const QJsonArray esperado = formularioEsperado(QStringLiteral("Q-A L-01"), fichaCompleta()) + quebra
        + formularioEsperado(QStringLiteral("Q-B L-01"), vago) + quebra
        + formularioEsperado(QStringLiteral("L-SN01"),
                             fichaEmBranco(kBranco + " / SN01", QStringLiteral("1.234,57 m²"), QString()));
    QVERIFY(mesmoCorpo(doc.value(QStringLiteral("corpo")).toArray(), esperado));
}

void TstRelatorios::fichaDePessoaJuridica()
{
    // CNPJ no lugar de CPF e RG; sem as linhas que só a pessoa física tem.
    Ocupante o;
    o.titular = QStringLiteral("Associação de Moradores");
    o.pessoa = QStringLiteral("Jurídica");
    definirTexto(o, "cnpj", QStringLiteral("11222333000181"));
    o.direitoReal = QStringLiteral("Legitimação fundiária");
    o.telefone = QStringLiteral("(15) 3522-0000");
    const QString arquivo = caminho("ficha_juridica.docx");
    QVERIFY(fichas(arquivo, {{"Q-C L-01", "C", "01", 400.0}}, {{QStringLiteral("Q-C L-01"), o}}, kConfigPadrao,
                   cabecalhoCompleto(), nullptr));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonArray corpo = ler(arquivo).value(QStringLiteral("corpo")).toArray();
    const QList<QStringList> esperado = {
        {"Quadra / Lote", "C / 01"},
        {"Área do lote", "400,00 m²"},
        {"Endereço", kBranco + ", nº " + kBranco},
        {"Pessoa (física ou jurídica)", "Jurídica"},
        {"Ocupante (titular)", "Associação de Moradores"},
        {"CNPJ", "11.222.333/0001-81"},
        {"Profissão / telefone", kBranco + "   Tel.: (15) 3522-0000"},
        {"Renda familiar mensal", kBranco},
        {"Moradores no imóvel", kBranco},
        {"Ocupa o imóvel desde", kBranco},
        {"Uso / padrão construtivo", kBranco + " / " + kBranco},
        {"Área construída", kBranco},
        {"Documento da posse", kBranco},
        {"Direito real outorgado", "Legitimação fundiária"},
        {"Modalidade (pela renda)", "—"},
        {"Observações", kBranco}};
    QVERIFY(mesmoCorpo(corpo, formularioEsperado(QStringLiteral("Q-C L-01"), esperado)));
}

void TstRelatorios::relatorioDasPecas()
{
    QList<Peca> lista = pecas();
    // Pins the number of pieces; the "4 de 11" total below depends on it.
    QCOMPARE(lista.size(), 11);
    // Marks four pieces ready, so the report must read "4 de 11 peças prontas."
    for (int i : {0, 1, 3, 10})
        lista[i].pronta = true;
    lista[0].noDesenho = QStringLiteral("12 pontos com cota");
    lista[7].noDesenho = QStringLiteral("sem APP no desenho");
    const QString arquivo = caminho("pecas.docx");
    QVERIFY(relatorioPecas(arquivo, lista, cabecalhoCompleto(), nullptr));

    // Expected rows come from the same list, numbered from 1 after the header.
    QList<QStringList> linhas = {{"Nº", "Peça", "Situação", "Observação"}};
    for (int i = 0; i < lista.size(); ++i)
        linhas.append({QString::number(i + 1), lista[i].titulo,
                       lista[i].pronta ? QStringLiteral("Pronto") : QStringLiteral("Pendente"), lista[i].noDesenho});
    // Row 4 is piece index 3; pinning one title literally keeps the expected rows from only
    // echoing whatever pecas() returns.
    QCOMPARE(linhas[4], (QStringList{"4", "Projeto urbanístico: lotes, quadras, sistema viário e áreas públicas (art. 35, IV e art. 36)",
                                     "Pronto", ""}));
    MORVANE_SO_COM_CONSUMIDORES();
    const QJsonObject doc = ler(arquivo);
    QCOMPARE(doc.value(QStringLiteral("secoes")).toArray(), QJsonArray{secao(false)});
    const QJsonArray esperado =
        cabecalhoEsperado(QStringLiteral("PEÇAS DO PROJETO DE REGULARIZAÇÃO FUNDIÁRIA"),
                          QStringLiteral("Núcleo Vila Esperança — Itapeva/SP"))
        + QJsonArray{tabela({600, 5600, 1300, 2300}, linhasDe(linhas), true, 18), depoisDaTabela(),
                     par(QStringLiteral("4 de 11 peças prontas."), "left", true, 20, 240)}
        + assinaturaCompleta();
    QVERIFY(mesmoCorpo(doc.value(QStringLiteral("corpo")).toArray(), esperado));
}

void TstRelatorios::cabecalhoEAssinatura_data()
{
    QTest::addColumn<Cabecalho>("cabecalho");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QJsonArray>("assinatura");
    // With no signer, the signature is just this underscore line.
    const QJsonObject linha = par(QString(41, u'_'), "center", false, 22, 0);
    QTest::newRow("completo") << cabecalhoCompleto() << "Núcleo Vila Esperança — Itapeva/SP" << assinaturaCompleta();
    QTest::newRow("só o município, sem travessão")
        << Cabecalho{{}, QStringLiteral(" Itapeva/SP "), {}, {}, {}} << "Itapeva/SP" << QJsonArray{linha};
    // A whitespace-only município is dropped, leaving the núcleo alone.
    QTest::newRow("só o núcleo") << Cabecalho{QStringLiteral("Vila Nova"), QStringLiteral("  "), {}, {}, {}}
                                  << "Vila Nova" << QJsonArray{linha};
    QTest::newRow("vazio") << Cabecalho{} << "" << QJsonArray{linha};
    // Expected: the name kept untrimmed; registration lines trimmed; leading and trailing empty
    // lines dropped; the inner run of blank lines reduced to one empty paragraph; a blank date
    // giving no date paragraph.
    QTest::newRow("registro com linhas vazias e em branco, nomes como guardados")
        << Cabecalho{{}, {}, QStringLiteral(" Fulano "), QStringLiteral("\nEng. Civil \n   \n\nCREA 1\n"), QStringLiteral("   ")}
        << ""
        << QJsonArray{linha, par(QStringLiteral(" Fulano "), "center", true, 22, 0),
                      par(QStringLiteral("Eng. Civil"), "center", false, 20, 0), par(QString(), "center", false, 20, 0),
                      par(QStringLiteral("CREA 1"), "center", false, 20, 0)};
}

void TstRelatorios::cabecalhoEAssinatura()
{
    QFETCH(Cabecalho, cabecalho);
    QFETCH(QString, local);
    QFETCH(QJsonArray, assinatura);
    const QString arquivo = caminho("cabecalho.docx");
    // No pieces, so the table holds only its header and the count is "0 de 0".
    QVERIFY(relatorioPecas(arquivo, {}, cabecalho, nullptr));
    const QJsonArray esperado =
        cabecalhoEsperado(QStringLiteral("PEÇAS DO PROJETO DE REGULARIZAÇÃO FUNDIÁRIA"), local)
        + QJsonArray{tabela({600, 5600, 1300, 2300}, linhasDe({{"Nº", "Peça", "Situação", "Observação"}}), true, 18),
                     depoisDaTabela(), par(QStringLiteral("0 de 0 peças prontas."), "left", true, 20, 240)}
        + assinatura;
    MORVANE_SO_COM_CONSUMIDORES();
    QVERIFY(mesmoCorpo(ler(arquivo).value(QStringLiteral("corpo")).toArray(), esperado));
}

void TstRelatorios::pastaInexistente()
{
    // The subfolders do not exist, so creating the file fails.
    const QString arquivo = caminho("nao/existe/relatorio.docx");
    const QString esperado = QStringLiteral("Não foi possível criar o arquivo: ");
    QString erro;
    QVERIFY(!listagemCrf(arquivo, lotesDoNucleo(), {}, kConfigPadrao, {}, &erro));
    QVERIFY2(erro.startsWith(esperado), qPrintable(erro));
    // Cleared between calls so each prefix check sees only that generator's message.
    erro.clear();
    QVERIFY(!fichas(arquivo, lotesDoNucleo(), {}, kConfigPadrao, {}, &erro));
    QVERIFY2(erro.startsWith(esperado), qPrintable(erro));
    erro.clear();
    QVERIFY(!relatorioPecas(arquivo, pecas(), {}, &erro));
    QVERIFY2(erro.startsWith(esperado), qPrintable(erro));
}

QTEST_GUILESS_MAIN(TstRelatorios)
#include "tst_relatorios.moc"
