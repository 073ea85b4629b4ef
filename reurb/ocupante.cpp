// Ficha do ocupante: campos por chave, CPF, modalidade, pendências e a forma
// JSON em que o cadastro fica guardado dentro do desenho.
#include "reurb/ocupante_p.h"

#include "loteamento/textobr.h"

#include <QHash>
#include <QJsonValue>

namespace Reurb {

static constexpr char kLotesJson[] = "lotes";
static constexpr char kVersaoJson[] = "v";

// Posições fixas em kCampos, para o switch dos campos.
enum IndiceCampo {
    CTitular, CCpf, CRg, CEstadoCivil, CConjuge, CCpfConjuge, CProfissao, CTelefone, CRenda, CMoradores,
    CEndereco, CNumero, COcupaDesde, CUso, CPadrao, CDocumento, CSituacao, CAreaConstruida, CObs, CPessoa, CCnpj,
    CNacionalidade, CNascimento, CFiliacao, CRegimeBens, CDataCasamento, CDireitoReal, CDeclaraSemImovel,
    CDeclaraSemLegitimacao
};

// Algarismos decimais de qualquer escrita (U+0660, U+1D7CE...), pelo seu valor.
static QList<int> algarismos(const QString& texto)
{
    QList<int> d;
    for (char32_t c : texto.toUcs4()) {
        if (QChar::isDigit(c))
            d.append(QChar::digitValue(c));
    }
    return d;
}

static QString textoNumero(double v)
{
    return v > 0 ? TextoBr::numero(v, 2) : QString();
}

static QString textoInteiro(qint32 v)
{
    return v > 0 ? QString::number(v) : QString();
}

int indiceCampo(const QString& chave)
{
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> h;
        for (int i = 0; i < kTotalCampos; ++i)
            h.insert(QString::fromUtf8(kCampos[i].campo), i);
        return h;
    }();
    return indices.value(chave, -1);
}

QString textoCampo(const Ocupante& o, int indice)
{
    switch (indice) {
    case CTitular: return o.titular;
    case CCpf: return o.cpf;
    case CRg: return o.rg;
    case CEstadoCivil: return o.estadoCivil;
    case CConjuge: return o.conjuge;
    case CCpfConjuge: return o.cpfConjuge;
    case CProfissao: return o.profissao;
    case CTelefone: return o.telefone;
    case CRenda: return textoNumero(o.renda);
    case CMoradores: return textoInteiro(o.moradores);
    case CEndereco: return o.endereco;
    case CNumero: return o.numero;
    case COcupaDesde: return textoInteiro(o.ocupaDesde);
    case CUso: return o.uso;
    case CPadrao: return o.padrao;
    case CDocumento: return o.documento;
    case CSituacao: return o.situacao;
    case CAreaConstruida: return textoNumero(o.areaConstruida);
    case CObs: return o.obs;
    case CPessoa: return o.pessoa;
    case CCnpj: return o.cnpj;
    case CNacionalidade: return o.nacionalidade;
    case CNascimento: return o.nascimento;
    case CFiliacao: return o.filiacao;
    case CRegimeBens: return o.regimeBens;
    case CDataCasamento: return o.dataCasamento;
    case CDireitoReal: return o.direitoReal;
    case CDeclaraSemImovel: return o.declaraSemImovel;
    case CDeclaraSemLegitimacao: return o.declaraSemLegitimacao;
    }
    return QString();
}

static constexpr char kFormatoData[] = "dd/MM/yyyy";

bool lerData(const QString& texto, QDate* data)
{
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, QLatin1String(kFormatoData));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (data)
        *data = d;
    return d.isValid();
}

// Data legível guardada como "dd/mm/aaaa"; a ilegível fica como veio, e a
// ficha a aponta como pendência.
static QString textoData(const QString& texto)
{
    QDate d;
    return lerData(texto, &d) ? d.toString(QLatin1String(kFormatoData)) : texto.trimmed();
}

// Inteiro truncado em direção a zero ("3,7" → 3); fora do alcance de int32 vira 0.
static qint32 inteiro(const QString& texto)
{
    const double v = numero(texto);
    if (!(v > -2147483648.0 && v < 2147483648.0))
        return 0;
    return static_cast<qint32>(v);
}

void definirCampo(Ocupante& o, int indice, const QString& texto)
{
    const QString t = texto.trimmed();
    switch (indice) {
    case CTitular: o.titular = t; break;
    case CCpf: o.cpf = formatarCpf(t); break;
    case CRg: o.rg = t; break;
    case CEstadoCivil: o.estadoCivil = t; break;
    case CConjuge: o.conjuge = t; break;
    case CCpfConjuge: o.cpfConjuge = formatarCpf(t); break;
    case CProfissao: o.profissao = t; break;
    case CTelefone: o.telefone = t; break;
    case CRenda: o.renda = numero(t); break;
    case CMoradores: o.moradores = inteiro(t); break;
    case CEndereco: o.endereco = t; break;
    case CNumero: o.numero = t; break;
    case COcupaDesde: o.ocupaDesde = inteiro(t); break;
    case CUso: o.uso = t; break;
    case CPadrao: o.padrao = t; break;
    case CDocumento: o.documento = t; break;
    case CSituacao: o.situacao = t; break;
    case CAreaConstruida: o.areaConstruida = numero(t); break;
    case CObs: o.obs = t; break;
    case CPessoa: o.pessoa = t; break;
    case CCnpj: o.cnpj = formatarCnpj(t); break;
    case CNacionalidade: o.nacionalidade = t; break;
    case CNascimento: o.nascimento = textoData(t); break;
    case CFiliacao: o.filiacao = t; break;
    case CRegimeBens: o.regimeBens = t; break;
    case CDataCasamento: o.dataCasamento = textoData(t); break;
    case CDireitoReal: o.direitoReal = t; break;
    case CDeclaraSemImovel: o.declaraSemImovel = t; break;
    case CDeclaraSemLegitimacao: o.declaraSemLegitimacao = t; break;
    }
}

void definirTexto(Ocupante& ocupante, const char* chave, const QString& texto)
{
    definirCampo(ocupante, indiceCampo(QString::fromUtf8(chave)), texto);
}

QString get(const Ocupante& ocupante, const QString& chave)
{
    return textoCampo(ocupante, indiceCampo(chave));
}

void set(Ocupante& ocupante, const QString& chave, const QString& texto)
{
    definirCampo(ocupante, indiceCampo(chave), texto);
}

double numero(const QString& texto)
{
    double v = 0.0;
    return TextoBr::lerNumero(texto, &v) ? v : 0.0;
}

QString normal(const QString& texto)
{
    return TextoBr::dobrar(texto, TextoBr::Marcas::NaoEspacantes);
}

QString chaveNormal(const QString& texto)
{
    QString s = normal(texto);
    s.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return !((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'));
    });
    return s;
}

// Os algarismos postos na máscara ('#' = um algarismo); sem a quantidade
// certa deles, o texto como veio.
static QString formatarPelaMascara(const QString& texto, QStringView mascara)
{
    const QList<int> d = algarismos(texto);
    if (d.size() != mascara.count(u'#'))
        return texto.trimmed();
    QString s;
    qsizetype i = 0;
    for (QChar c : mascara)
        s.append(c == u'#' ? QChar(u'0' + d[i++]) : c);
    return s;
}

QString formatarCpf(const QString& texto) { return formatarPelaMascara(texto, u"###.###.###-##"); }

// Dígito verificador: soma ponderada de d[0..n-1] com pesos n+1 ... 2.
static int digitoVerificador(const QList<int>& d, int n)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += d[i] * (n + 1 - i);
    const int r = (soma * 10) % 11;
    return r == 10 ? 0 : r;
}

// n algarismos, não todos iguais: "111.111.111-11" passa nos dígitos e não vale.
static bool algarismosPlausiveis(const QList<int>& d, qsizetype n)
{
    return d.size() == n && !std::all_of(d.begin(), d.end(), [&](int x) { return x == d[0]; });
}

bool cpfValido(const QString& texto)
{
    const QList<int> d = algarismos(texto);
    return algarismosPlausiveis(d, 11) && digitoVerificador(d, 9) == d[9] && digitoVerificador(d, 10) == d[10];
}

QString formatarCnpj(const QString& texto) { return formatarPelaMascara(texto, u"##.###.###/####-##"); }

// Dígito do CNPJ: pesos 2 a 9 da direita para a esquerda, recomeçando.
static int digitoCnpj(const QList<int>& d, int n)
{
    int soma = 0;
    int peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        soma += d[i] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool cnpjValido(const QString& texto)
{
    const QList<int> d = algarismos(texto);
    return algarismosPlausiveis(d, 14) && digitoCnpj(d, 12) == d[12] && digitoCnpj(d, 13) == d[13];
}

bool pessoaJuridica(const Ocupante& ocupante)
{
    return normal(ocupante.pessoa).startsWith(QLatin1String("juridica"));
}

bool casado(const QString& estadoCivil)
{
    const QString v = normal(estadoCivil);
    return v.startsWith(QLatin1String("casad")) || v.startsWith(QLatin1String("uniao"));
}

bool vazio(const Ocupante& ocupante)
{
    for (int i = 0; i < kTotalCampos; ++i) {
        if (!textoCampo(ocupante, i).isEmpty())
            return false;
    }
    return true;
}

Modalidade modalidade(const Ocupante& ocupante, const Config& config)
{
    if (ocupante.renda <= 0 || config.salario <= 0)
        return Indefinida;
    return ocupante.renda <= config.salario * config.limite ? ReurbS : ReurbE;
}

QString nomeModalidade(Modalidade m)
{
    switch (m) {
    case ReurbS: return QStringLiteral("REURB-S");
    case ReurbE: return QStringLiteral("REURB-E");
    default: return QStringLiteral("—");
    }
}

// CPF que falta ou que não confere, com o nome dado na lista.
static void pendenciaCpf(QList<QString>& lista, const QString& cpf, const QString& nome)
{
    if (cpfValido(cpf))
        return;
    lista.append(cpf.trimmed().isEmpty() ? nome : nome + QStringLiteral(" inválido"));
}

// Datas escritas que não existem (as vazias ainda não são exigidas).
static void pendenciasDeData(QList<QString>& lista, const Ocupante& o)
{
    if (!o.nascimento.isEmpty() && !lerData(o.nascimento, nullptr))
        lista.append(QStringLiteral("data de nascimento inválida"));
    if (!o.dataCasamento.isEmpty() && !lerData(o.dataCasamento, nullptr))
        lista.append(QStringLiteral("data do casamento inválida"));
}

QList<QString> pendencias(const Ocupante& o)
{
    QList<QString> lista;
    if (loteVagoEmQualquerEscrita(o))
        return lista;
    const QString v = normal(o.situacao);
    if (v.startsWith(QLatin1String("ausente")))
        lista.append(QStringLiteral("ocupante ausente"));
    if (v.startsWith(QLatin1String("recusou")))
        lista.append(QStringLiteral("ocupante recusou"));
    if (o.titular.trimmed().isEmpty())
        lista.append(QStringLiteral("nome do ocupante"));
    if (pessoaJuridica(o)) {
        // Empresa ou associação: CNPJ no lugar do CPF, sem estado civil nem cônjuge.
        if (!cnpjValido(o.cnpj))
            lista.append(o.cnpj.trimmed().isEmpty() ? QStringLiteral("CNPJ") : QStringLiteral("CNPJ inválido"));
        if (o.renda <= 0)
            lista.append(QStringLiteral("renda familiar"));
        if (o.uso.trimmed().isEmpty())
            lista.append(QStringLiteral("uso"));
        pendenciasDeData(lista, o);
        return lista;
    }
    pendenciaCpf(lista, o.cpf, QStringLiteral("CPF"));
    if (o.estadoCivil.trimmed().isEmpty())
        lista.append(QStringLiteral("estado civil"));
    if (casado(o.estadoCivil)) {
        if (o.conjuge.trimmed().isEmpty())
            lista.append(QStringLiteral("cônjuge"));
        pendenciaCpf(lista, o.cpfConjuge, QStringLiteral("CPF do cônjuge"));
    }
    if (o.renda <= 0)
        lista.append(QStringLiteral("renda familiar"));
    if (o.uso.trimmed().isEmpty())
        lista.append(QStringLiteral("uso"));
    pendenciasDeData(lista, o);
    return lista;
}

bool casadoNoCivil(const QString& estadoCivil)
{
    return normal(estadoCivil).startsWith(QLatin1String("casad"));
}

bool legitimacaoFundiaria(const QString& direitoReal)
{
    return normal(direitoReal).startsWith(QLatin1String("legitimacao fundiaria"));
}

// Declaração do art. 23, § 1º: vazia é falta; "Não" tira o direito à legitimação.
static void pendenciaDeclaracao(QList<QString>& lista, const QString& valor, const QString& falta,
                                const QString& negada)
{
    const QString v = normal(valor);
    if (v.isEmpty())
        lista.append(falta);
    else if (v != QLatin1String("sim"))
        lista.append(negada);
}

QList<QString> pendenciasParaCrf(const Ocupante& o, const Config& config)
{
    QList<QString> lista;
    const auto exigir = [&lista](const QString& valor, const char* nome) {
        if (valor.trimmed().isEmpty())
            lista.append(QString::fromUtf8(nome));
    };
    if (!pessoaJuridica(o)) {
        exigir(o.nacionalidade, "nacionalidade");
        exigir(o.nascimento, "data de nascimento");
        exigir(o.filiacao, "filiação");
        exigir(o.profissao, "profissão");
        exigir(o.rg, "RG");
        if (casadoNoCivil(o.estadoCivil)) {
            exigir(o.regimeBens, "regime de bens");
            exigir(o.dataCasamento, "data do casamento");
        }
    }
    exigir(o.direitoReal, "direito real");
    // Art. 23, § 1º: só na REURB-S a legitimação fundiária pede as duas condições.
    if (!pessoaJuridica(o) && legitimacaoFundiaria(o.direitoReal) && modalidade(o, config) == ReurbS) {
        pendenciaDeclaracao(lista, o.declaraSemImovel, QStringLiteral("declaração de não ter outro imóvel"),
                            QStringLiteral("declara ter outro imóvel (art. 23, § 1º, I)"));
        pendenciaDeclaracao(lista, o.declaraSemLegitimacao,
                            QStringLiteral("declaração de não ter recebido legitimação"),
                            QStringLiteral("declara ter recebido legitimação (art. 23, § 1º, II)"));
    }
    return lista;
}

SituacaoLote situacaoDoLote(const Ocupante& ocupante)
{
    if (vazio(ocupante))
        return {QStringLiteral("não cadastrado"), QColor(QLatin1String(kCorNeutra))};
    if (loteVago(ocupante))
        return {QStringLiteral("lote vago"), QColor(QStringLiteral("#8d6e63"))};
    const QList<QString> falta = pendencias(ocupante);
    if (!falta.isEmpty())
        return {QStringLiteral("falta: %1").arg(falta.join(QStringLiteral(", "))), QColor(QLatin1String(kCorPendente))};
    return {QStringLiteral("completo"), QColor(QLatin1String(kCorOk))};
}

bool loteVago(const Ocupante& ocupante)
{
    return ocupante.situacao.startsWith(QLatin1String(kLoteVago));
}

bool loteVagoEmQualquerEscrita(const Ocupante& ocupante)
{
    static const QString vago = normal(QString::fromUtf8(kLoteVago));
    return normal(ocupante.situacao).startsWith(vago);
}

ContagemCadastro contarCadastro(const QList<QString>& chaves, const Cadastro& cadastro, const Config& config,
                                const Conferencia* conferencia)
{
    static const Ocupante semFicha;
    ContagemCadastro c;
    for (const QString& chave : chaves) {
        const auto it = cadastro.find(chave);
        const Ocupante& o = it != cadastro.end() ? it->second : semFicha;
        if (vazio(o))
            ++c.naoCadastrados;
        else if (loteVago(o))
            ++c.vagos;
        else if (!(conferencia ? pendenciasDoLote(chave, o, *conferencia) : pendencias(o)).isEmpty())
            ++c.comPendencia;
        else
            ++c.completos;
        const Modalidade m = modalidade(o, config);
        c.reurbS += m == ReurbS ? 1 : 0;
        c.reurbE += m == ReurbE ? 1 : 0;
    }
    return c;
}

QList<QString> documentos()
{
    return {QStringLiteral("Contrato de compra e venda"), QStringLiteral("Recibo"),
            QStringLiteral("Cessão de direitos"), QStringLiteral("Escritura não registrada"),
            QStringLiteral("Herança / inventário"), QStringLiteral("Nenhum"), QStringLiteral("Outro")};
}

QList<QString> situacoes()
{
    return {QStringLiteral("Cadastrado"), QStringLiteral("Ausente — voltar"), QStringLiteral("Recusou"),
            QString::fromUtf8(kLoteVago)};
}

QList<QString> estadosCivis()
{
    return {QStringLiteral("Solteiro(a)"), QStringLiteral("Casado(a)"), QStringLiteral("União estável"),
            QStringLiteral("Divorciado(a)"), QStringLiteral("Separado(a)"), QStringLiteral("Viúvo(a)")};
}

QList<QString> usos()
{
    return {QStringLiteral("Residencial"), QStringLiteral("Comercial"), QStringLiteral("Misto"),
            QStringLiteral("Institucional"), QStringLiteral("Religioso"), QString::fromUtf8(kLoteVago)};
}

QList<QString> padroes()
{
    return {QStringLiteral("Alvenaria"), QStringLiteral("Madeira"), QStringLiteral("Misto"),
            QStringLiteral("Precário"), QStringLiteral("Sem construção")};
}

QList<QString> tiposDePessoa()
{
    return {QStringLiteral("Física"), QStringLiteral("Jurídica")};
}

QList<QString> regimesDeBens()
{
    return {QStringLiteral("Comunhão parcial de bens"), QStringLiteral("Comunhão universal de bens"),
            QStringLiteral("Separação de bens"), QStringLiteral("Participação final nos aquestos")};
}

QList<QString> direitosReais()
{
    return {QStringLiteral("Legitimação fundiária"), QStringLiteral("Legitimação de posse"),
            QStringLiteral("Concessão de direito real de uso (CDRU)"),
            QStringLiteral("Concessão de uso especial para fins de moradia (CUEM)"), QStringLiteral("Doação"),
            QStringLiteral("Compra e venda"), QStringLiteral("Direito de laje"), QStringLiteral("Outro")};
}

QList<QString> simNao()
{
    return {QStringLiteral("Sim"), QStringLiteral("Não")};
}

QJsonObject paraJson(const Cadastro& cadastro)
{
    QJsonObject lotes;
    for (const auto& [chave, ocupante] : cadastro) {
        if (vazio(ocupante))
            continue;
        QJsonObject campos;
        for (int i = 0; i < kTotalCampos; ++i) {
            const QString texto = textoCampo(ocupante, i);
            if (!texto.isEmpty())
                campos.insert(QString::fromUtf8(kCampos[i].campo), texto);
        }
        lotes.insert(chave, campos);
    }
    QJsonObject objeto;
    objeto.insert(QLatin1String(kVersaoJson), 1);
    objeto.insert(QLatin1String(kLotesJson), lotes);
    return objeto;
}

Cadastro deJson(const QJsonObject& objeto)
{
    Cadastro cadastro;
    const QJsonObject lotes = objeto.value(QLatin1String(kLotesJson)).toObject();
    for (auto it = lotes.begin(); it != lotes.end(); ++it) {
        Ocupante ocupante;
        const QJsonObject campos = it.value().toObject();
        for (int i = 0; i < kTotalCampos; ++i) {
            const auto valor = campos.constFind(QString::fromUtf8(kCampos[i].campo));
            // Valor que não é texto (número, nulo...) vale texto vazio.
            if (valor != campos.constEnd())
                definirCampo(ocupante, i, valor->toString());
        }
        cadastro[it.key()] = ocupante;
    }
    return cadastro;
}

} // namespace Reurb
