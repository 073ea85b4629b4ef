// Formato JSON da bancada. Exemplo mínimo:
//   {"formato": "zunda-bancada-desenho", "versao": 1,
//    "camadas": [{"nome": "LOTES", "cor": "#ffb84d", "visivel": true}],
//    "polilinhas": [{"camada": "LOTES", "fechada": true, "pontos": [[0, 0], [10, 0], [10, 20]],
//                    "bojos": [0, 0.414214, 0]}],
//    "textos": [{"texto": "Q-A L-01", "posicao": [5, 10], "altura": 2, "rotacao": 0,
//                "camada": "LOTES - NUMERAÇÃO", "alinhamentoH": 1, "alinhamentoV": 2}],
//    "pontos": [{"nome": "P1", "descricao": "divisa", "posicao": [0, 0], "cota": 612.4}],
//    "hachuras": [{"camada": "REURB - MAPA", "cor": "#8c43a047", "contorno": [[0, 0], [10, 0], [10, 20]]}],
//    "tabelas": [{"titulo": "QUADRO DE ÁREAS", "cabecalho": [...], "linhas": [[...]],
//                 "alturaTexto": 2, "posicao": [0, 0]}],
//    "dadosModulo": {"reurbCadastro": {...}, "reurbPecas": {...}}}
// "cor" ausente = cor da camada; com transparência vai como #aarrggbb.
// "bojos" (opcional, paralelo a "pontos"): o bojo do DXF do trecho que sai de
// cada vértice; ausente = tudo reto. Só é gravado quando há algum arco, para
// que um desenho sem arcos saia igual, byte a byte, ao de antes dos arcos; um
// leitor antigo ignora a chave e vê as cordas, por isso a versão segue 1.
#include "hospedeiro/arquivo.h"
#include "loteamento/geometria.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QJsonValue corJson(const QColor& cor)
{
    if (!cor.isValid())
        return QJsonValue::Undefined;
    return cor.alpha() == 255 ? cor.name(QColor::HexRgb) : cor.name(QColor::HexArgb);
}

QJsonArray pontoJson(QPointF p) { return {p.x(), p.y()}; }

QJsonArray pontosJson(const std::vector<QPointF>& pts)
{
    QJsonArray a;
    for (QPointF p : pts)
        a.append(pontoJson(p));
    return a;
}

void porCor(QJsonObject& o, const QColor& cor)
{
    const QJsonValue v = corJson(cor);
    if (!v.isUndefined())
        o.insert(QStringLiteral("cor"), v);
}

QJsonObject camadaJson(const CamadaDesenho& c)
{
    QJsonObject o{{QStringLiteral("nome"), c.nome}, {QStringLiteral("visivel"), c.visivel}};
    porCor(o, c.cor);
    return o;
}

// Um bojo por ponto; o que não vale como arco (não finito, acima do máximo)
// vai como 0, que é como o desenho o toma. Nenhum arco: sem a chave.
QJsonValue bojosJson(const ZundaPolilinhaCurva& p)
{
    QJsonArray a;
    bool algum = false;
    for (size_t i = 0; i < p.pontos.size(); ++i) {
        const double b = Loteamento::bojoDe(p.bojos, i);
        algum = algum || b != 0;
        a.append(b);
    }
    return algum ? QJsonValue(a) : QJsonValue(QJsonValue::Undefined);
}

QJsonObject polilinhaJson(const ZundaPolilinhaCurva& p)
{
    QJsonObject o{{QStringLiteral("camada"), p.camada},
                  {QStringLiteral("fechada"), p.fechada},
                  {QStringLiteral("pontos"), pontosJson(p.pontos)}};
    const QJsonValue bojos = bojosJson(p);
    if (!bojos.isUndefined())
        o.insert(QStringLiteral("bojos"), bojos);
    porCor(o, p.cor);
    return o;
}

QJsonObject textoJson(const ZundaTexto& t)
{
    QJsonObject o{{QStringLiteral("texto"), t.texto},
                  {QStringLiteral("posicao"), pontoJson(t.posicao)},
                  {QStringLiteral("altura"), t.altura},
                  {QStringLiteral("rotacao"), t.rotacao},
                  {QStringLiteral("camada"), t.camada},
                  {QStringLiteral("alinhamentoH"), t.alinhamentoH},
                  {QStringLiteral("alinhamentoV"), t.alinhamentoV}};
    porCor(o, t.cor);
    return o;
}

QJsonObject pontoCotadoJson(const ZundaPontoCotado& p)
{
    return {{QStringLiteral("nome"), p.nome},
            {QStringLiteral("descricao"), p.descricao},
            {QStringLiteral("posicao"), pontoJson(p.posicao)},
            {QStringLiteral("cota"), p.cota}};
}

QJsonObject hachuraJson(const ZundaHachura& h)
{
    QJsonObject o{{QStringLiteral("camada"), h.camada}, {QStringLiteral("contorno"), pontosJson(h.contorno)}};
    porCor(o, h.cor);
    return o;
}

QJsonObject tabelaJson(const TabelaDesenho& t)
{
    QJsonArray linhas;
    for (const QStringList& l : t.linhas)
        linhas.append(QJsonArray::fromStringList(l));
    QJsonObject o{{QStringLiteral("titulo"), t.titulo},
                  {QStringLiteral("cabecalho"), QJsonArray::fromStringList(t.cabecalho)},
                  {QStringLiteral("linhas"), linhas},
                  {QStringLiteral("alturaTexto"), t.alturaTexto}};
    // Tabela ainda sem clique não tem lugar: volta a pedir o clique ao abrir.
    if (t.posicionada)
        o.insert(QStringLiteral("posicao"), pontoJson(t.posicao));
    return o;
}

// ------------------------------------------- o que esta versão não conhece
//
// DesenhoMemoria::desconhecidoDoArquivo (só em memória):
//   {"raiz": {membros da raiz}, "versao": 2, "dadosModulo": {membros que não são objeto},
//    "registros": {"polilinhas": {"<registro como o gravamos>": [{membros}, ...]}, ...}}
// O registro é achado pela forma como o gravamos: o que não mudou leva os
// seus membros de volta; o que mudou sai só com o que conhecemos.

QString chaveDoRegistro(const QJsonObject& gravado)
{
    return QString::fromUtf8(QJsonDocument(gravado).toJson(QJsonDocument::Compact));
}

QJsonObject comDesconhecidos(QJsonObject gravado, QJsonObject& registros)
{
    if (registros.isEmpty())
        return gravado;
    const QString chave = chaveDoRegistro(gravado);
    QJsonArray fila = registros.value(chave).toArray();
    if (fila.isEmpty())
        return gravado;
    const QJsonObject extra = fila.takeAt(0).toObject();
    registros.insert(chave, fila);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        if (!gravado.contains(it.key()))
            gravado.insert(it.key(), it.value());
    return gravado;
}

template <typename Lista, typename Gravar> QJsonArray listaJson(const Lista& lista, Gravar gravar, QJsonObject registros)
{
    QJsonArray a;
    for (const auto& e : lista)
        a.append(comDesconhecidos(gravar(e), registros));
    return a;
}

// Membros de cada coleção que esta versão lê.
const QHash<QString, QStringList>& membrosConhecidos()
{
    static const QHash<QString, QStringList> m{
        {QStringLiteral("camadas"), {QStringLiteral("nome"), QStringLiteral("cor"), QStringLiteral("visivel")}},
        {QStringLiteral("polilinhas"),
         {QStringLiteral("camada"), QStringLiteral("fechada"), QStringLiteral("pontos"), QStringLiteral("bojos"),
          QStringLiteral("cor")}},
        {QStringLiteral("textos"),
         {QStringLiteral("texto"), QStringLiteral("posicao"), QStringLiteral("altura"), QStringLiteral("rotacao"),
          QStringLiteral("camada"), QStringLiteral("alinhamentoH"), QStringLiteral("alinhamentoV"), QStringLiteral("cor")}},
        {QStringLiteral("pontos"),
         {QStringLiteral("nome"), QStringLiteral("descricao"), QStringLiteral("posicao"), QStringLiteral("cota")}},
        {QStringLiteral("hachuras"), {QStringLiteral("camada"), QStringLiteral("contorno"), QStringLiteral("cor")}},
        {QStringLiteral("tabelas"),
         {QStringLiteral("titulo"), QStringLiteral("cabecalho"), QStringLiteral("linhas"), QStringLiteral("alturaTexto"),
          QStringLiteral("posicao")}},
        {QStringLiteral("raiz"),
         {QStringLiteral("formato"), QStringLiteral("versao"), QStringLiteral("camadas"), QStringLiteral("polilinhas"),
          QStringLiteral("textos"), QStringLiteral("pontos"), QStringLiteral("hachuras"), QStringLiteral("tabelas"),
          QStringLiteral("dadosModulo")}}};
    return m;
}

// Algum membro fora dos conhecidos? Conta os conhecidos presentes, sem copiar
// o registro: numa cidade inteira quase nenhum tem o que anotar.
bool temDesconhecidos(const QJsonObject& o, const QStringList& conhecidos)
{
    qsizetype presentes = 0;
    for (const QString& k : conhecidos)
        presentes += o.contains(k) ? 1 : 0;
    return o.size() > presentes;
}

// Coleção lida um para um (registro i → entidade i). As filas se juntam num
// QHash e viram objeto no fim, em ordem: inserir registro a registro no
// QJsonObject (um vetor ordenado) custaria o quadrado do número deles.
template <typename Lista, typename Gravar>
void anotarColecao(const QJsonArray& a, const QString& nome, const Lista& lidas, Gravar gravar, QJsonObject& registros)
{
    const QStringList conhecidos = membrosConhecidos().value(nome);
    QHash<QString, QJsonArray> filas;
    for (qsizetype i = 0; i < a.size() && static_cast<size_t>(i) < lidas.size(); ++i) {
        const QJsonObject lido = a.at(i).toObject();
        if (!temDesconhecidos(lido, conhecidos))
            continue;
        QJsonObject extra = lido;
        for (const QString& k : conhecidos)
            extra.remove(k);
        filas[chaveDoRegistro(gravar(lidas[static_cast<size_t>(i)]))].append(extra);
    }
    if (filas.isEmpty())
        return;
    QStringList chaves = filas.keys();
    chaves.sort();
    QJsonObject daColecao;
    for (const QString& k : std::as_const(chaves))
        daColecao.insert(k, filas.value(k));
    registros.insert(nome, daColecao);
}

// Muitas entidades na mesma camada: um só QString para todas, em vez de uma
// cópia por entidade (na cidade inteira são centenas de milhares).
class NomesDeCamada {
public:
    QString operator()(const QJsonValue& v)
    {
        QString nome = v.toString();
        const auto it = vistos.constFind(nome);
        if (it != vistos.cend())
            return *it;
        vistos.insert(nome, nome);
        return nome;
    }

private:
    QHash<QString, QString> vistos;
};

// Leitura: cada função devolve falso com a frase do erro para o usuário.

bool lerPonto(const QJsonValue& v, QPointF& p)
{
    const QJsonArray a = v.toArray();
    if (a.size() < 2 || !a.at(0).isDouble() || !a.at(1).isDouble())
        return false;
    p = QPointF(a.at(0).toDouble(), a.at(1).toDouble());
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool lerPontos(const QJsonValue& v, std::vector<QPointF>& pts)
{
    const QJsonArray a = v.toArray();
    pts.reserve(static_cast<size_t>(a.size()));
    for (const QJsonValue& e : a) {
        QPointF p;
        if (!lerPonto(e, p))
            return false;
        pts.push_back(p);
    }
    return !pts.empty();
}

QColor lerCor(const QJsonObject& o)
{
    const QString texto = o.value(QStringLiteral("cor")).toString();
    return texto.isEmpty() ? QColor() : QColor(texto);
}

QString erroEntidade(const QString& tipo, qsizetype i, const QString& falta)
{
    return QStringLiteral("%1 %2 %3.").arg(tipo).arg(i + 1).arg(falta);
}

// "bojos" ausente = tudo reto. Presente, tem de ser uma lista de números do
// tamanho de "pontos", cada um finito e até kBojoMaximo: um arco que não se
// sabe desenhar recusa o arquivo, em vez de virar reta calado. Devolve a falta.
QString lerBojos(const QJsonValue& v, size_t pontos, std::vector<double>& bojos)
{
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        return QStringLiteral("tem \"bojos\" que não é uma lista de números");
    const QJsonArray a = v.toArray();
    if (static_cast<size_t>(a.size()) != pontos)
        return QStringLiteral("tem %1 bojos para %2 pontos").arg(a.size()).arg(pontos);
    for (qsizetype k = 0; k < a.size(); ++k) {
        const double b = a.at(k).toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!a.at(k).isDouble() || !std::isfinite(b))
            return QStringLiteral("tem um bojo que não é número (o %1º)").arg(k + 1);
        if (std::fabs(b) > Loteamento::kBojoMaximo)
            return QStringLiteral("tem um bojo fora do limite de %1 (o %2º)").arg(Loteamento::kBojoMaximo).arg(k + 1);
        bojos.push_back(b);
    }
    // Só zeros: reto, como sem a chave.
    if (std::all_of(bojos.begin(), bojos.end(), [](double b) { return b == 0; }))
        bojos.clear();
    return {};
}

bool lerPolilinhas(const QJsonArray& a, std::vector<ZundaPolilinhaCurva>& saida, NomesDeCamada& camadas, QString* erro)
{
    saida.reserve(static_cast<size_t>(a.size()));
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QJsonObject o = a.at(i).toObject();
        ZundaPolilinhaCurva p;
        if (!lerPontos(o.value(QStringLiteral("pontos")), p.pontos)) {
            *erro = erroEntidade(QStringLiteral("A polilinha"), i, QStringLiteral("não tem pontos válidos"));
            return false;
        }
        const QString falta = lerBojos(o.value(QStringLiteral("bojos")), p.pontos.size(), p.bojos);
        if (!falta.isEmpty()) {
            *erro = erroEntidade(QStringLiteral("A polilinha"), i, falta);
            return false;
        }
        p.camada = camadas(o.value(QStringLiteral("camada")));
        p.cor = lerCor(o);
        p.fechada = o.value(QStringLiteral("fechada")).toBool(true);
        saida.push_back(std::move(p));
    }
    return true;
}

bool lerTextos(const QJsonArray& a, std::vector<ZundaTexto>& saida, NomesDeCamada& camadas, QString* erro)
{
    saida.reserve(static_cast<size_t>(a.size()));
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QJsonObject o = a.at(i).toObject();
        ZundaTexto t;
        if (!lerPonto(o.value(QStringLiteral("posicao")), t.posicao)) {
            *erro = erroEntidade(QStringLiteral("O texto"), i, QStringLiteral("não tem posição válida"));
            return false;
        }
        t.texto = o.value(QStringLiteral("texto")).toString();
        t.altura = o.value(QStringLiteral("altura")).toDouble(1.0);
        t.rotacao = o.value(QStringLiteral("rotacao")).toDouble(0.0);
        t.camada = camadas(o.value(QStringLiteral("camada")));
        t.cor = lerCor(o);
        t.alinhamentoH = o.value(QStringLiteral("alinhamentoH")).toInt(0);
        t.alinhamentoV = o.value(QStringLiteral("alinhamentoV")).toInt(0);
        saida.push_back(std::move(t));
    }
    return true;
}

bool lerPontosCotados(const QJsonArray& a, std::vector<ZundaPontoCotado>& saida, QString* erro)
{
    saida.reserve(static_cast<size_t>(a.size()));
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QJsonObject o = a.at(i).toObject();
        ZundaPontoCotado p;
        if (!lerPonto(o.value(QStringLiteral("posicao")), p.posicao)) {
            *erro = erroEntidade(QStringLiteral("O ponto"), i, QStringLiteral("não tem posição válida"));
            return false;
        }
        p.nome = o.value(QStringLiteral("nome")).toString();
        p.descricao = o.value(QStringLiteral("descricao")).toString();
        p.cota = o.value(QStringLiteral("cota")).toDouble(0.0);
        saida.push_back(std::move(p));
    }
    return true;
}

bool lerHachuras(const QJsonArray& a, std::vector<ZundaHachura>& saida, NomesDeCamada& camadas, QString* erro)
{
    saida.reserve(static_cast<size_t>(a.size()));
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QJsonObject o = a.at(i).toObject();
        ZundaHachura h;
        if (!lerPontos(o.value(QStringLiteral("contorno")), h.contorno)) {
            *erro = erroEntidade(QStringLiteral("A hachura"), i, QStringLiteral("não tem contorno válido"));
            return false;
        }
        h.camada = camadas(o.value(QStringLiteral("camada")));
        h.cor = lerCor(o);
        saida.push_back(std::move(h));
    }
    return true;
}

QStringList lerTextosDaLista(const QJsonValue& v)
{
    QStringList l;
    for (const QJsonValue& e : v.toArray())
        l << e.toString();
    return l;
}

void lerTabelas(const QJsonArray& a, std::vector<TabelaDesenho>& saida)
{
    for (const QJsonValue& v : a) {
        const QJsonObject o = v.toObject();
        TabelaDesenho t;
        t.titulo = o.value(QStringLiteral("titulo")).toString();
        t.cabecalho = lerTextosDaLista(o.value(QStringLiteral("cabecalho")));
        for (const QJsonValue& linha : o.value(QStringLiteral("linhas")).toArray())
            t.linhas.push_back(lerTextosDaLista(linha));
        t.alturaTexto = o.value(QStringLiteral("alturaTexto")).toDouble(1.0);
        t.posicionada = lerPonto(o.value(QStringLiteral("posicao")), t.posicao);
        saida.push_back(std::move(t));
    }
}

void lerCamadas(const QJsonArray& a, ListaCamadas& saida)
{
    for (const QJsonValue& v : a) {
        const QJsonObject o = v.toObject();
        const QString nome = o.value(QStringLiteral("nome")).toString();
        if (!nome.isEmpty())
            saida.push_back({nome, lerCor(o), o.value(QStringLiteral("visivel")).toBool(true)});
    }
}

// Camada sem nome não é lida: fica de fora também da contagem.
QJsonArray camadasComNome(const QJsonArray& a)
{
    QJsonArray saida;
    for (const QJsonValue& v : a)
        if (!v.toObject().value(QStringLiteral("nome")).toString().isEmpty())
            saida.append(v);
    return saida;
}

QJsonObject lerDesconhecido(const QJsonObject& raiz, const ConteudoDesenho& c)
{
    QJsonObject registros;
    anotarColecao(camadasComNome(raiz.value(QStringLiteral("camadas")).toArray()), QStringLiteral("camadas"),
                  static_cast<const std::vector<CamadaDesenho>&>(c.listaCamadas), camadaJson, registros);
    auto anotar = [&](const char* nome, const auto& lidas, auto gravar) {
        const QString n = QString::fromLatin1(nome);
        anotarColecao(raiz.value(n).toArray(), n, lidas, gravar, registros);
    };
    anotar("polilinhas", c.polilinhas, polilinhaJson);
    anotar("textos", c.listaTextos, textoJson);
    anotar("pontos", c.pontos, pontoCotadoJson);
    anotar("hachuras", c.hachuras, hachuraJson);
    anotar("tabelas", c.tabelas, tabelaJson);
    QJsonObject foraDaRaiz = raiz;
    for (const QString& k : membrosConhecidos().value(QStringLiteral("raiz")))
        foraDaRaiz.remove(k);
    QJsonObject dadosSemObjeto;
    const QJsonObject dados = raiz.value(QStringLiteral("dadosModulo")).toObject();
    for (auto it = dados.begin(); it != dados.end(); ++it)
        if (!it.value().isObject())
            dadosSemObjeto.insert(it.key(), it.value());
    QJsonObject d;
    if (!registros.isEmpty())
        d.insert(QStringLiteral("registros"), registros);
    if (!foraDaRaiz.isEmpty())
        d.insert(QStringLiteral("raiz"), foraDaRaiz);
    if (!dadosSemObjeto.isEmpty())
        d.insert(QStringLiteral("dadosModulo"), dadosSemObjeto);
    const int versao = raiz.value(QStringLiteral("versao")).toInt(ArquivoDesenho::kVersaoJson);
    if (versao > ArquivoDesenho::kVersaoJson)
        d.insert(QStringLiteral("versao"), versao);
    return d;
}

} // namespace

namespace ArquivoDesenho {

QByteArray paraJson(const DesenhoMemoria& d)
{
    const QJsonObject& desconhecido = d.desconhecidoDoArquivo;
    QJsonObject dados = desconhecido.value(QStringLiteral("dadosModulo")).toObject();
    for (auto it = d.dadosModulo.cbegin(); it != d.dadosModulo.cend(); ++it)
        dados.insert(it.key(), it.value());
    const QJsonObject registros = desconhecido.value(QStringLiteral("registros")).toObject();
    auto de = [&registros](const char* colecao) { return registros.value(QLatin1String(colecao)).toObject(); };
    QJsonObject raiz{{QStringLiteral("formato"), QLatin1String(kFormatoJson)},
                     {QStringLiteral("versao"), std::max(kVersaoJson, desconhecido.value(QStringLiteral("versao")).toInt())},
                     {QStringLiteral("camadas"), listaJson(d.listaCamadas, camadaJson, de("camadas"))},
                     {QStringLiteral("polilinhas"), listaJson(d.polilinhas, polilinhaJson, de("polilinhas"))},
                     {QStringLiteral("textos"), listaJson(d.listaTextos, textoJson, de("textos"))},
                     {QStringLiteral("pontos"), listaJson(d.pontos, pontoCotadoJson, de("pontos"))},
                     {QStringLiteral("hachuras"), listaJson(d.hachuras, hachuraJson, de("hachuras"))},
                     {QStringLiteral("tabelas"), listaJson(d.tabelas, tabelaJson, de("tabelas"))},
                     {QStringLiteral("dadosModulo"), dados}};
    const QJsonObject foraDaRaiz = desconhecido.value(QStringLiteral("raiz")).toObject();
    for (auto it = foraDaRaiz.begin(); it != foraDaRaiz.end(); ++it)
        raiz.insert(it.key(), it.value());
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

bool deJson(const QByteArray& bytes, DesenhoLido& lido, QString* erro)
{
    QByteArray compartilhado = bytes;
    return deJson(std::move(compartilhado), lido, erro);
}

// Os bytes se vão assim que o documento está montado: o pico é o do
// QJsonDocument com o arquivo, não o dos dois com as entidades.
bool deJson(QByteArray&& bytes, DesenhoLido& lido, QString* erro)
{
    QString semErro;
    QString& msg = erro ? *erro : semErro;
    QJsonParseError falha;
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &falha);
    bytes = QByteArray();
    if (falha.error != QJsonParseError::NoError) {
        msg = QStringLiteral("Não é um desenho JSON válido: %1 (posição %2).")
                  .arg(falha.errorString())
                  .arg(falha.offset);
        return false;
    }
    const QJsonObject raiz = doc.object();
    doc = QJsonDocument();
    if (raiz.value(QStringLiteral("formato")).toString() != QLatin1String(kFormatoJson)) {
        msg = QStringLiteral("O arquivo é JSON, mas não é um desenho da bancada (falta \"formato\": \"%1\").")
                  .arg(QLatin1String(kFormatoJson));
        return false;
    }
    DesenhoLido novo;
    ConteudoDesenho& c = novo.conteudo;
    NomesDeCamada camadas;
    lerCamadas(raiz.value(QStringLiteral("camadas")).toArray(), c.listaCamadas);
    if (!lerPolilinhas(raiz.value(QStringLiteral("polilinhas")).toArray(), c.polilinhas, camadas, &msg)
        || !lerTextos(raiz.value(QStringLiteral("textos")).toArray(), c.listaTextos, camadas, &msg)
        || !lerPontosCotados(raiz.value(QStringLiteral("pontos")).toArray(), c.pontos, &msg)
        || !lerHachuras(raiz.value(QStringLiteral("hachuras")).toArray(), c.hachuras, camadas, &msg))
        return false;
    lerTabelas(raiz.value(QStringLiteral("tabelas")).toArray(), c.tabelas);
    completarCamadas(c);
    const QJsonObject dados = raiz.value(QStringLiteral("dadosModulo")).toObject();
    for (auto it = dados.begin(); it != dados.end(); ++it)
        if (it.value().isObject())
            novo.dadosModulo.insert(it.key(), it.value().toObject());
    novo.desconhecido = lerDesconhecido(raiz, c);
    const int versao = raiz.value(QStringLiteral("versao")).toInt(kVersaoJson);
    if (versao > kVersaoJson)
        novo.aviso = QStringLiteral("O desenho foi gravado num formato mais novo (versão %1; esta bancada conhece até a %2). "
                                    "O que ela não conhece fica guardado e volta ao arquivo ao salvar; "
                                    "uma entidade alterada aqui volta só com o que esta versão conhece.")
                         .arg(versao)
                         .arg(kVersaoJson);
    lido = std::move(novo);
    return true;
}

} // namespace ArquivoDesenho
