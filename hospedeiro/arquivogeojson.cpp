// GeoJSON (RFC 7946) da bancada: os dados de SIG das prefeituras chegam assim.
//
// Leitura: FeatureCollection (ou uma Feature) em coordenadas projetadas (UTM),
// com o membro "crs" antigo quando houver. Cada anel de Polygon e MultiPolygon
// (furos inclusive) vira uma polilinha fechada; LineString, aberta; Point, um
// ponto cotado, ou um texto quando traz a propriedade "texto". A camada vem
// da propriedade "camada" (ou outra escolhida); sem ela, a camada padrão. A
// propriedade "rotulo" vira um texto num ponto de dentro do polígono.
// Coordenadas geográficas (longitude, latitude) são recusadas com uma frase:
// a bancada mede em metros.
//
// Gravação: polilinha fechada vira Polygon (com os furos que estão dentro dela
// na mesma camada), aberta vira LineString, textos e pontos viram Point. Arcos
// vão em trechos retos; o "crs" lido volta ao arquivo.
#include "hospedeiro/arquivo.h"
#include "loteamento/geometria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

constexpr char kCamadaPadrao[] = "GEOJSON";
constexpr char kRotulo[] = "rotulo";
constexpr char kTexto[] = "texto";
constexpr double kAlturaRotulo = 2.0;
// Flecha máxima dos trechos retos que substituem um arco (metros).
constexpr double kFlechaArco = 0.01;
// GeometryCollection dentro de GeometryCollection: até aqui.
constexpr int kProfundidadeColecoes = 8;
// Onde o "crs" lido fica guardado no desenho (volta ao salvar, em JSON também).
constexpr char kCrs[] = "crs";

QString crsDeclarado(const QJsonObject& raiz)
{
    return raiz.value(QLatin1String(kCrs)).toObject().value(QStringLiteral("properties")).toObject().value(QStringLiteral("name")).toString();
}

// EPSG:4326 (WGS 84), 4674 (SIRGAS 2000), 4618 (SAD 69), CRS84: graus.
bool crsGeografico(const QString& nome)
{
    static const QStringList geograficos{QStringLiteral("4326"), QStringLiteral("4674"), QStringLiteral("4618"),
                                         QStringLiteral("CRS84"), QStringLiteral("CRS83")};
    const QString fim = nome.section(QLatin1Char(':'), -1).trimmed().toUpper();
    return geograficos.contains(fim);
}

struct Leitura {
    ConteudoDesenho conteudo;
    QString propriedadeCamada;
    QString erro;
    qsizetype feicao = 0;
    // Para saber se tudo cabe em longitude e latitude.
    bool todosEmGraus = true;
    bool algumPonto = false;

    void falhar(const QString& falta)
    {
        if (erro.isEmpty())
            erro = QStringLiteral("A feição %1 %2.").arg(feicao + 1).arg(falta);
    }
};

bool lerPosicao(const QJsonValue& v, QPointF& p, double* z, Leitura& l)
{
    const QJsonArray a = v.toArray();
    if (a.size() < 2 || !a.at(0).isDouble() || !a.at(1).isDouble()) {
        l.falhar(QStringLiteral("tem uma posição que não é um par de números"));
        return false;
    }
    p = QPointF(a.at(0).toDouble(), a.at(1).toDouble());
    if (z)
        *z = a.size() > 2 ? a.at(2).toDouble(0.0) : 0.0;
    l.algumPonto = true;
    l.todosEmGraus = l.todosEmGraus && std::fabs(p.x()) <= 180 && std::fabs(p.y()) <= 90;
    return true;
}

bool lerLinha(const QJsonValue& v, std::vector<QPointF>& pts, Leitura& l)
{
    if (!v.isArray()) {
        l.falhar(QStringLiteral("tem coordenadas que não são uma lista de posições"));
        return false;
    }
    for (const QJsonValue& e : v.toArray()) {
        QPointF p;
        if (!lerPosicao(e, p, nullptr, l))
            return false;
        if (pts.empty() || pts.back() != p)
            pts.push_back(p);
    }
    return true;
}

// Um anel: fechado no GeoJSON (o último repete o primeiro); aqui, pela flag.
bool lerAnel(const QJsonValue& v, const QString& camada, std::vector<std::vector<QPointF>>& aneis, Leitura& l)
{
    std::vector<QPointF> pts;
    if (!lerLinha(v, pts, l))
        return false;
    if (pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    if (pts.size() < 3) {
        l.falhar(QStringLiteral("tem um anel com menos de três vértices"));
        return false;
    }
    ZundaPolilinhaCurva p;
    p.camada = camada;
    p.fechada = true;
    p.pontos = pts;
    l.conteudo.polilinhas.push_back(std::move(p));
    aneis.push_back(std::move(pts));
    return true;
}

bool lerPoligono(const QJsonValue& v, const QString& camada, std::vector<std::vector<std::vector<QPointF>>>& poligonos,
                 Leitura& l)
{
    std::vector<std::vector<QPointF>> aneis;
    for (const QJsonValue& anel : v.toArray())
        if (!lerAnel(anel, camada, aneis, l))
            return false;
    if (!aneis.empty())
        poligonos.push_back(std::move(aneis));
    return true;
}

// Ponto de dentro do polígono (fora dos furos): o centróide quando cai
// dentro; senão, o meio do trecho mais largo de uma horizontal que o corta.
QPointF pontoDeDentro(const std::vector<std::vector<QPointF>>& aneis)
{
    auto dentro = [&aneis](QPointF p) {
        if (!Loteamento::contem(aneis[0], p))
            return false;
        for (size_t i = 1; i < aneis.size(); ++i)
            if (Loteamento::contem(aneis[i], p))
                return false;
        return true;
    };
    const QPointF c = Loteamento::centroide(aneis[0]);
    if (std::isfinite(c.x()) && std::isfinite(c.y()) && dentro(c))
        return c;
    double ymin = aneis[0][0].y(), ymax = ymin;
    for (QPointF p : aneis[0]) {
        ymin = std::min(ymin, p.y());
        ymax = std::max(ymax, p.y());
    }
    const double y = (ymin + ymax) / 2;
    std::vector<double> cortes;
    for (const std::vector<QPointF>& anel : aneis)
        for (size_t i = 0; i < anel.size(); ++i) {
            const QPointF a = anel[i];
            const QPointF b = anel[(i + 1) % anel.size()];
            if ((a.y() > y) != (b.y() > y))
                cortes.push_back(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
        }
    std::sort(cortes.begin(), cortes.end());
    QPointF melhor = c;
    double largura = -1;
    for (size_t i = 0; i + 1 < cortes.size(); i += 2)
        if (cortes[i + 1] - cortes[i] > largura) {
            largura = cortes[i + 1] - cortes[i];
            melhor = QPointF((cortes[i] + cortes[i + 1]) / 2, y);
        }
    return melhor;
}

void lerGeometria(const QJsonObject& g, const QJsonObject& props, const QString& camada, int profundidade, Leitura& l);

void lerPonto(const QJsonValue& coordenadas, const QJsonObject& props, const QString& camada, Leitura& l)
{
    QPointF p;
    double z = 0;
    if (!lerPosicao(coordenadas, p, &z, l))
        return;
    if (props.contains(QLatin1String(kTexto))) {
        ZundaTexto t;
        t.texto = props.value(QLatin1String(kTexto)).toString();
        t.posicao = p;
        t.camada = camada;
        t.altura = props.value(QStringLiteral("altura")).toDouble(kAlturaRotulo);
        t.rotacao = props.value(QStringLiteral("rotacao")).toDouble(0.0);
        if (!(t.altura > 0) || !std::isfinite(t.altura))
            t.altura = kAlturaRotulo;
        l.conteudo.listaTextos.push_back(std::move(t));
        return;
    }
    ZundaPontoCotado pc;
    pc.posicao = p;
    pc.cota = std::isfinite(z) ? z : 0.0;
    pc.nome = props.value(QStringLiteral("nome")).toString();
    pc.descricao = props.value(QStringLiteral("descricao")).toString();
    l.conteudo.pontos.push_back(std::move(pc));
}

void lerGeometria(const QJsonObject& g, const QJsonObject& props, const QString& camada, int profundidade, Leitura& l)
{
    const QString tipo = g.value(QStringLiteral("type")).toString();
    const QJsonValue coordenadas = g.value(QStringLiteral("coordinates"));
    std::vector<std::vector<std::vector<QPointF>>> poligonos;
    if (tipo == QLatin1String("Polygon")) {
        lerPoligono(coordenadas, camada, poligonos, l);
    } else if (tipo == QLatin1String("MultiPolygon")) {
        for (const QJsonValue& p : coordenadas.toArray())
            if (!lerPoligono(p, camada, poligonos, l))
                return;
    } else if (tipo == QLatin1String("LineString") || tipo == QLatin1String("MultiLineString")) {
        const QJsonArray linhas = tipo == QLatin1String("LineString") ? QJsonArray{coordenadas} : coordenadas.toArray();
        for (const QJsonValue& linha : linhas) {
            ZundaPolilinhaCurva p;
            p.camada = camada;
            p.fechada = false;
            if (!lerLinha(linha, p.pontos, l))
                return;
            if (!p.pontos.empty())
                l.conteudo.polilinhas.push_back(std::move(p));
        }
    } else if (tipo == QLatin1String("Point")) {
        lerPonto(coordenadas, props, camada, l);
    } else if (tipo == QLatin1String("MultiPoint")) {
        for (const QJsonValue& p : coordenadas.toArray())
            lerPonto(p, props, camada, l);
    } else if (tipo == QLatin1String("GeometryCollection")) {
        if (profundidade >= kProfundidadeColecoes) {
            l.falhar(QStringLiteral("tem coleções de geometrias aninhadas em mais de %1 níveis").arg(kProfundidadeColecoes));
            return;
        }
        for (const QJsonValue& filha : g.value(QStringLiteral("geometries")).toArray())
            lerGeometria(filha.toObject(), props, camada, profundidade + 1, l);
    } else {
        l.falhar(QStringLiteral("tem uma geometria de tipo desconhecido (\"%1\")").arg(tipo.left(40)));
        return;
    }
    // O rótulo vai no maior polígono da feição.
    const QString rotulo = props.value(QLatin1String(kRotulo)).toVariant().toString();
    if (rotulo.isEmpty() || poligonos.empty() || !l.erro.isEmpty())
        return;
    const auto maior = std::max_element(poligonos.begin(), poligonos.end(), [](const auto& a, const auto& b) {
        return Loteamento::area(a[0]) < Loteamento::area(b[0]);
    });
    ZundaTexto t;
    t.texto = rotulo;
    t.posicao = pontoDeDentro(*maior);
    if (!std::isfinite(t.posicao.x()) || !std::isfinite(t.posicao.y()))
        return;
    t.camada = camada;
    t.altura = kAlturaRotulo;
    t.alinhamentoH = 1;
    t.alinhamentoV = 2;
    l.conteudo.listaTextos.push_back(std::move(t));
}

void lerFeicao(const QJsonObject& f, Leitura& l)
{
    const QJsonObject props = f.value(QStringLiteral("properties")).toObject();
    QString camada = props.value(l.propriedadeCamada).toVariant().toString().trimmed();
    if (camada.isEmpty())
        camada = QString::fromLatin1(kCamadaPadrao);
    // Geometria nula é permitida: feição sem desenho.
    if (f.value(QStringLiteral("geometry")).isObject())
        lerGeometria(f.value(QStringLiteral("geometry")).toObject(), props, camada, 0, l);
}

// ----------------------------------------------------------------- gravação

QJsonArray posicao(QPointF p) { return {p.x(), p.y()}; }

// Vértices com os arcos em trechos retos.
std::vector<QPointF> semArcos(const ZundaPolilinhaCurva& p, bool& haviaArco)
{
    if (p.bojos.empty())
        return p.pontos;
    std::vector<QPointF> saida;
    const size_t n = p.pontos.size();
    for (size_t i = 0; i < n; ++i) {
        if (Loteamento::bojoDe(p.bojos, i) == 0 || (i + 1 == n && !p.fechada)) {
            saida.push_back(p.pontos[i]);
            continue;
        }
        haviaArco = true;
        for (QPointF q : Loteamento::pontosDoLado(Loteamento::lado(p.pontos, p.bojos, i), kFlechaArco))
            saida.push_back(q);
    }
    return saida;
}

QJsonArray anel(std::vector<QPointF> pts, bool antiHorario)
{
    if (pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    // RFC 7946: o de fora no sentido anti-horário, os furos no horário.
    if ((Loteamento::areaComSinal(pts) > 0) != antiHorario)
        std::reverse(pts.begin(), pts.end());
    QJsonArray a;
    for (QPointF p : pts)
        a.append(posicao(p));
    if (!pts.empty())
        a.append(posicao(pts.front()));
    return a;
}

QJsonObject feicao(const QJsonObject& geometria, const QJsonObject& props)
{
    return {{QStringLiteral("type"), QStringLiteral("Feature")},
            {QStringLiteral("properties"), props},
            {QStringLiteral("geometry"), geometria}};
}

bool fechadaDeVerdade(const ZundaPolilinhaCurva& p)
{
    size_t n = p.pontos.size();
    if (n > 1 && p.pontos.front() == p.pontos.back())
        --n;
    return p.fechada && n >= 3;
}

struct Anel {
    std::vector<QPointF> pontos;
    QRectF caixa;
    double area = 0;
    int furoDe = -1;
};

QRectF caixaDe(const std::vector<QPointF>& pts)
{
    double x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (QPointF p : pts) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// Furo: anel inteiro dentro de outro anel da mesma camada (o menor que o
// contém), que não é ele mesmo um furo.
void acharFuros(std::vector<Anel>& aneis)
{
    for (size_t i = 0; i < aneis.size(); ++i) {
        double menor = -1;
        for (size_t j = 0; j < aneis.size(); ++j) {
            if (i == j || aneis[j].area <= aneis[i].area || !aneis[j].caixa.contains(aneis[i].caixa))
                continue;
            const bool dentro = std::all_of(aneis[i].pontos.begin(), aneis[i].pontos.end(),
                                            [&](QPointF p) { return Loteamento::contem(aneis[j].pontos, p); });
            if (dentro && (menor < 0 || aneis[j].area < menor)) {
                menor = aneis[j].area;
                aneis[i].furoDe = static_cast<int>(j);
            }
        }
    }
    // Ilha dentro de um furo volta a ser polígono.
    for (Anel& a : aneis)
        if (a.furoDe >= 0 && aneis[static_cast<size_t>(a.furoDe)].furoDe >= 0)
            a.furoDe = -1;
}

void gravarPolilinhas(const DesenhoMemoria& d, QJsonArray& feicoes, bool& haviaArco)
{
    // Camadas na ordem em que aparecem; furos procurados dentro de cada uma.
    QStringList ordem;
    QHash<QString, std::vector<Anel>> porCamada;
    for (const ZundaPolilinhaCurva& p : d.polilinhas) {
        const QJsonObject props{{QStringLiteral("camada"), p.camada}};
        std::vector<QPointF> pts = semArcos(p, haviaArco);
        if (!fechadaDeVerdade(p)) {
            QJsonArray linha;
            for (QPointF q : pts)
                linha.append(posicao(q));
            if (linha.size() >= 2)
                feicoes.append(feicao({{QStringLiteral("type"), QStringLiteral("LineString")},
                                       {QStringLiteral("coordinates"), linha}},
                                      props));
            continue;
        }
        if (pts.size() > 1 && pts.front() == pts.back())
            pts.pop_back();
        if (!porCamada.contains(p.camada))
            ordem << p.camada;
        Anel a;
        a.caixa = caixaDe(pts);
        a.area = Loteamento::area(pts);
        a.pontos = std::move(pts);
        porCamada[p.camada].push_back(std::move(a));
    }
    for (const QString& camada : ordem) {
        std::vector<Anel>& aneis = porCamada[camada];
        acharFuros(aneis);
        for (size_t i = 0; i < aneis.size(); ++i) {
            if (aneis[i].furoDe >= 0)
                continue;
            // append, não {anel}: com as chaves, um compilador faria a cópia do anel.
            QJsonArray poligono;
            poligono.append(anel(aneis[i].pontos, true));
            for (const Anel& furo : aneis)
                if (furo.furoDe == static_cast<int>(i))
                    poligono.append(anel(furo.pontos, false));
            feicoes.append(feicao({{QStringLiteral("type"), QStringLiteral("Polygon")},
                                   {QStringLiteral("coordinates"), poligono}},
                                  {{QStringLiteral("camada"), camada}}));
        }
    }
}

void gravarPontosETextos(const DesenhoMemoria& d, QJsonArray& feicoes)
{
    for (const ZundaTexto& t : d.listaTextos)
        feicoes.append(feicao({{QStringLiteral("type"), QStringLiteral("Point")},
                               {QStringLiteral("coordinates"), posicao(t.posicao)}},
                              {{QStringLiteral("camada"), t.camada},
                               {QLatin1String(kTexto), t.texto},
                               {QStringLiteral("altura"), t.altura},
                               {QStringLiteral("rotacao"), t.rotacao}}));
    for (const ZundaPontoCotado& p : d.pontos)
        feicoes.append(feicao({{QStringLiteral("type"), QStringLiteral("Point")},
                               {QStringLiteral("coordinates"), QJsonArray{p.posicao.x(), p.posicao.y(), p.cota}}},
                              {{QStringLiteral("nome"), p.nome}, {QStringLiteral("descricao"), p.descricao}}));
}

} // namespace

namespace ArquivoDesenho {

bool deGeoJson(const QByteArray& bytes, DesenhoLido& lido, QString* erro, const QString& propriedadeCamada)
{
    QString semErro;
    QString& msg = erro ? *erro : semErro;
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &falha);
    if (falha.error != QJsonParseError::NoError) {
        msg = QStringLiteral("Não é um GeoJSON válido: %1 (posição %2).").arg(falha.errorString()).arg(falha.offset);
        return false;
    }
    const QJsonObject raiz = doc.object();
    const QString tipo = raiz.value(QStringLiteral("type")).toString();
    QJsonArray feicoes;
    if (tipo == QLatin1String("FeatureCollection"))
        feicoes = raiz.value(QStringLiteral("features")).toArray();
    else if (tipo == QLatin1String("Feature"))
        feicoes.append(raiz);
    else {
        msg = QStringLiteral("O arquivo é JSON, mas não é um GeoJSON (falta \"type\": \"FeatureCollection\").");
        return false;
    }
    const QString crs = crsDeclarado(raiz);
    const QString mensagemGraus = QStringLiteral(
        "O GeoJSON está em coordenadas geográficas (longitude e latitude, em graus); a bancada trabalha em metros (UTM). "
        "Reprojete o arquivo para UTM (por exemplo SIRGAS 2000 / UTM, EPSG:31983) antes de abrir.");
    if (crsGeografico(crs)) {
        msg = mensagemGraus;
        return false;
    }
    Leitura l;
    l.propriedadeCamada = propriedadeCamada.isEmpty() ? QStringLiteral("camada") : propriedadeCamada;
    for (l.feicao = 0; l.feicao < feicoes.size() && l.erro.isEmpty(); ++l.feicao)
        lerFeicao(feicoes.at(l.feicao).toObject(), l);
    if (!l.erro.isEmpty()) {
        msg = l.erro;
        return false;
    }
    // Sem "crs" projetado declarado, o RFC 7946 diz longitude e latitude.
    if (crs.isEmpty() && l.algumPonto && l.todosEmGraus) {
        msg = mensagemGraus;
        return false;
    }
    DesenhoLido novo;
    novo.conteudo = std::move(l.conteudo);
    completarCamadas(novo.conteudo);
    if (raiz.value(QLatin1String(kCrs)).isObject())
        novo.desconhecido.insert(QStringLiteral("raiz"), QJsonObject{{QLatin1String(kCrs), raiz.value(QLatin1String(kCrs))}});
    lido = std::move(novo);
    return true;
}

QByteArray paraGeoJson(const DesenhoMemoria& d, QString* aviso)
{
    QJsonArray feicoes;
    bool haviaArco = false;
    gravarPolilinhas(d, feicoes, haviaArco);
    gravarPontosETextos(d, feicoes);
    QJsonObject raiz{{QStringLiteral("type"), QStringLiteral("FeatureCollection")}, {QStringLiteral("features"), feicoes}};
    const QJsonValue crs = d.desconhecidoDoArquivo.value(QStringLiteral("raiz")).toObject().value(QLatin1String(kCrs));
    if (crs.isObject())
        raiz.insert(QLatin1String(kCrs), crs);
    QStringList avisos;
    if (haviaArco)
        avisos << QStringLiteral("os arcos foram gravados como trechos retos (flecha de até %1 cm)").arg(kFlechaArco * 100);
    if (!d.hachuras.empty())
        avisos << QStringLiteral("as hachuras não foram gravadas");
    if (!d.tabelas.empty())
        avisos << QStringLiteral("as tabelas não foram gravadas");
    if (!d.dadosModulo.isEmpty())
        avisos << QStringLiteral("os dados do módulo (%1) não vão para o GeoJSON; salve em JSON para guardá-los")
                      .arg(d.dadosModulo.keys().join(QStringLiteral(", ")));
    if (aviso)
        *aviso = avisos.isEmpty() ? QString()
                                  : QStringLiteral("O GeoJSON não guarda tudo deste desenho:\n- %1.")
                                        .arg(avisos.join(QStringLiteral(";\n- ")));
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace ArquivoDesenho
