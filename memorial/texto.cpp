// Texto corrido do memorial e as formatações que os documentos e a prévia
// da ferramenta compartilham (números em pt-BR, azimute, artigo).
#include "memorial/lotememorial.h"
#include "memorial/lotememorial_p.h"
#include "loteamento/textobr.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace LoteMemorial {

QString numeroBr(double valor, int casas)
{
    return TextoBr::numero(valor, casas);
}

QString m2(double valor)
{
    return numeroBr(valor, 2);
}

long long centimetros(double metros)
{
    // 2,675 m chega como 267,4999... cm: um bilionésimo de metro empurra o
    // meio centímetro para longe do zero, como quem lê o número escrito.
    const double cm = metros * 100.0;
    return std::llround(cm + std::copysign(1e-7, cm));
}

std::vector<long long> repartirCentimetros(const std::vector<double>& exatos, long long total)
{
    const size_t n = exatos.size();
    std::vector<long long> r(n);
    std::vector<double> resto(n);
    long long soma = 0;
    for (size_t k = 0; k < n; ++k) {
        const double cm = exatos[k] * 100.0;
        // 13,71 m chega como 1370,9999...: o que já é centímetro inteiro fica.
        const long long inteiro = std::llround(cm);
        r[k] = std::abs(cm - inteiro) < 1e-6 ? inteiro : static_cast<long long>(std::floor(cm));
        resto[k] = cm - r[k];
        soma += r[k];
    }
    if (n == 0)
        return r;
    std::vector<size_t> ordem(n);
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    long long falta = total - soma;
    // Faltando, sobe quem tem o maior resto; sobrando, desce quem tem o menor.
    // Restos iguais até o milionésimo de centímetro empatam: o ruído das
    // contas não escolhe, vale a ordem das parcelas.
    std::vector<long long> chave(n);
    for (size_t k = 0; k < n; ++k)
        chave[k] = std::llround(resto[k] * 1e6);
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        return falta >= 0 ? chave[a] > chave[b] : chave[a] < chave[b];
    });
    for (size_t k = 0; falta != 0; k = (k + 1) % n) {
        r[ordem[k]] += falta > 0 ? 1 : -1;
        falta += falta > 0 ? -1 : 1;
    }
    return r;
}

long long segundosDoAzimute(double graus)
{
    double a = std::fmod(graus, 360.0);
    if (a < 0)
        a += 360.0;
    // Quase 360° arredonda para 0°00'00", não para 360°00'00".
    return std::llround(a * 3600.0) % 1296000LL;
}

QString formatarAzimute(double graus)
{
    const long long s = segundosDoAzimute(graus);
    return QStringLiteral("%1\u00b0%2'%3\"")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString comArtigo(const QString& nome)
{
    // "r." e "al." só casam com letra logo após o ponto, por causa do \b final.
    static const QRegularExpression fem(QStringLiteral(
        "^(rua|r\\.|av\\.?|avenida|travessa|tv\\.?|alameda|al\\.|estrada|rodovia|viela|praca|via|area|app|faixa|"
        "servidao|quadra)\\b"));
    static const QRegularExpression mas(
        QStringLiteral("^(lote|sistema|lt\\b|corrego|rio|ribeirao|imovel|remanescente)"));
    const QString t = TextoBr::dobrar(nome);
    if (fem.match(t).hasMatch())
        return QStringLiteral("a ") + nome;
    if (mas.match(t).hasMatch())
        return QStringLiteral("o ") + nome;
    return nome;
}

QString confrontandoCom(const QString& nome)
{
    return QStringLiteral("confrontando com ") + comArtigo(nome);
}

// A forma de registro de um arco: o raio e o desenvolvimento (o comprimento
// medido no arco), para que ninguém o tome pela corda.
QString emCurva(double raio, double desenvolvimento)
{
    return QStringLiteral("em curva de raio %1 m e desenvolvimento de %2 m").arg(m2(raio), m2(desenvolvimento));
}

QString linhaDaCurva(const Curva& curva)
{
    return QStringLiteral("Curva: R = %1 m; D = %2 m; C = %3 m; AC = %4")
        .arg(m2(curva.raio), m2(curva.desenvolvimento), m2(curva.corda), formatarAzimute(curva.anguloCentral));
}

// "14,14 m" num trecho reto; a forma do arco num trecho em curva.
static QString extensao(double comprimento, double raio)
{
    return raio > 0 ? emCurva(raio, comprimento) : m2(comprimento) + QStringLiteral(" m");
}

// A medida do lado: um lado que é um arco só leva a forma do arco no lugar do número.
static QString medida(const Lado& lado)
{
    const bool umArco = lado.trechos.size() == 1 && lado.trechos.front().raio > 0;
    const QString c = extensao(lado.comprimento, umArco ? lado.trechos.front().raio : 0.0);
    if (lado.nome == QLatin1String(kFrente))
        return QStringLiteral("mede %1 de frente").arg(c);
    if (lado.nome == QLatin1String(kFundos))
        return QStringLiteral("%1 nos fundos").arg(c);
    if (lado.nome == QLatin1String(kLadoDireito))
        return QStringLiteral("%1 do lado direito de quem da rua olha para o imóvel").arg(c);
    return QStringLiteral("%1 do lado esquerdo").arg(c);
}

static QString parteDoLado(const Lado& lado)
{
    const QString m = medida(lado);
    if (lado.trechos.empty())
        return m;
    if (lado.trechos.size() == 1) {
        const QString& nome = lado.trechos.front().confrontante;
        // Só a frente voltada para uma rua lê "para a Rua ...".
        if (lado.nome == QLatin1String(kFrente) && pareceNomeDeRua(nome))
            return m + QStringLiteral(" para ") + comArtigo(nome);
        return m + QStringLiteral(", ") + confrontandoCom(nome);
    }
    QStringList trechos;
    for (const Trecho& t : lado.trechos) {
        const QString quem =
            trechos.isEmpty() ? confrontandoCom(t.confrontante) : QStringLiteral("com ") + comArtigo(t.confrontante);
        trechos << QStringLiteral("%1 %2").arg(extensao(t.comprimento, t.raio), quem);
    }
    const QString ultimo = trechos.takeLast();
    return m + QStringLiteral(", sendo ") + trechos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

// "CPF", "CNPJ" pelo número de dígitos; "CPF/CNPJ" quando não se sabe.
static QString tipoDoDocumento(const QString& documento)
{
    int digitos = 0;
    for (QChar c : documento)
        digitos += c.isDigit() ? 1 : 0;
    if (digitos == 11)
        return QStringLiteral("CPF");
    if (digitos == 14)
        return QStringLiteral("CNPJ");
    return QStringLiteral("CPF/CNPJ");
}

// Os itens do registro que o texto leva depois do município, cada um
// começando por ", ": a localização, o proprietário, a matrícula e o
// cartório, a designação cadastral. Os vazios ficam de fora.
static QString itensDoRegistro(const Memorial& memorial, const Cabecalho& c)
{
    QString r;
    if (!memorial.localizacao.trimmed().isEmpty())
        r += QStringLiteral(", ") + memorial.localizacao.trimmed();
    const QString dono = c.proprietario.trimmed();
    const QString documento = c.documentoProprietario.trimmed();
    if (!dono.isEmpty()) {
        r += QStringLiteral(", de propriedade de ") + dono;
        if (!documento.isEmpty())
            r += QStringLiteral(" (%1 nº %2)").arg(tipoDoDocumento(documento), documento);
    }
    const QString matricula = c.matricula.trimmed();
    const QString cartorio = c.cartorio.trimmed();
    if (!matricula.isEmpty()) {
        // O lote, a quadra e as áreas são parte da gleba; a gleba é o próprio imóvel da matrícula.
        r += (memorial.especie == Especie::Gleba ? QStringLiteral(", objeto da ") : QStringLiteral(", em área objeto da "))
             + matricula;
        if (!cartorio.isEmpty())
            r += QStringLiteral(" do ") + cartorio;
    }
    const QString designacao = c.designacaoCadastral.trimmed();
    if (!designacao.isEmpty())
        r += QStringLiteral(", com designação cadastral municipal ") + designacao;
    return r;
}

// A espécie do memorial; um polígono com nome vindo sem espécie é "outra".
static Especie especieDe(const Memorial& m)
{
    return m.especie == Especie::Lote && !m.nome.isEmpty() ? Especie::Outra : m.especie;
}

// Lote e "outra" são terrenos com a condição; as áreas públicas, as quadras
// e a gleba se descrevem pelo perímetro, vértice a vértice.
static bool porPerimetro(const Memorial& m)
{
    const Especie e = especieDe(m);
    return e != Especie::Lote && e != Especie::Outra;
}

// "Um terreno urbano, sem benfeitorias, constituído pelo lote 01 da quadra A",
// "Uma área pública destinada a área verde, denominada Área Verde 01"...
static QString oQueE(const Memorial& m, const QString& condicao)
{
    const QString terreno = QStringLiteral("Um terreno urbano, ")
                            + (condicao.isEmpty() ? QString() : condicao + QStringLiteral(", "))
                            + QStringLiteral("constituído ");
    // A gleba sem nome escrito se chama só "Gleba": "denominada Gleba" nada diria.
    const bool semNome = m.nome.isEmpty() || TextoBr::dobrar(m.nome) == QLatin1String("gleba");
    const QString denominada = semNome ? QString() : QStringLiteral(", denominada ") + m.nome;
    switch (especieDe(m)) {
    case Especie::Lote: {
        QString lote = m.lote.isEmpty() ? QStringLiteral("lote sem número") : QStringLiteral("lote ") + m.lote;
        if (!m.quadra.isEmpty())
            lote += QStringLiteral(" da quadra ") + m.quadra;
        return terreno + QStringLiteral("pelo ") + lote;
    }
    case Especie::Outra: return terreno + QStringLiteral("pela área denominada ") + m.nome;
    case Especie::Quadra: return QStringLiteral("Uma quadra") + denominada;
    case Especie::Gleba: return QStringLiteral("Uma gleba de terras") + denominada;
    case Especie::AreaVerde: return QStringLiteral("Uma área pública destinada a área verde") + denominada;
    case Especie::Institucional:
        return QStringLiteral("Uma área pública destinada a equipamentos comunitários (área institucional)") + denominada;
    case Especie::Preservacao: return QStringLiteral("Uma área de preservação permanente") + denominada;
    case Especie::SistemaViario: return QStringLiteral("Uma área pública destinada ao sistema viário") + denominada;
    }
    return terreno;
}

static QString abertura(const Memorial& memorial, const Cabecalho& cabecalho)
{
    QString texto = oQueE(memorial, cabecalho.condicao.trimmed());
    const QString loteamento = cabecalho.loteamento.trimmed();
    // Depois de um nome ("denominada Área Verde 01"), a vírgula: o loteamento não é parte dele.
    const bool depoisDoNome = porPerimetro(memorial) && texto.contains(QStringLiteral(", denominada "));
    if (!loteamento.isEmpty())
        texto += (depoisDoNome ? QStringLiteral(", do ") : QStringLiteral(" do ")) + loteamento;
    const QString municipio = cabecalho.municipio.trimmed();
    if (!municipio.isEmpty())
        texto += QStringLiteral(", no município de ") + municipio;
    return texto + itensDoRegistro(memorial, cabecalho);
}

static QString encerramento(const Memorial& memorial)
{
    return QStringLiteral("encerrando a área de %1 m² e o perímetro de %2 m.")
        .arg(m2(memorial.area), m2(memorial.perimetro));
}

QString textoCorrido(const Memorial& memorial, const Cabecalho& cabecalho)
{
    QString texto = abertura(memorial, cabecalho);
    if ((cabecalho.verticePorVertice || porPerimetro(memorial)) && !memorial.vertices.empty())
        return texto + QStringLiteral(", com a seguinte descrição: ") + textoPorVertices(memorial) + QStringLiteral(", ")
               + encerramento(memorial);

    texto += QStringLiteral(", com as seguintes medidas e confrontações: ");
    QStringList partes;
    for (const Lado& lado : memorial.lados)
        partes << parteDoLado(lado);
    if (partes.size() >= 2)
        partes.last().prepend(QStringLiteral("e "));
    texto += partes.join(QStringLiteral("; "));
    return texto + QStringLiteral("; ") + encerramento(memorial);
}

// "confrontando com a Rua A" ou, com vários confrontantes na aresta,
// "confrontando com o lote 05 por 7,00 m e com o lote 06 por 5,00 m".
static QString confrontantesDaAresta(const Vertice& v)
{
    if (v.trechos.empty())
        return {};
    if (v.trechos.size() == 1)
        return confrontandoCom(v.trechos.front().confrontante);
    QStringList partes;
    for (const Trecho& t : v.trechos)
        partes << (partes.isEmpty() ? confrontandoCom(t.confrontante) : QStringLiteral("com ") + comArtigo(t.confrontante))
                      + QStringLiteral(" por ") + m2(t.comprimento) + QStringLiteral(" m");
    const QString ultimo = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

// Um arco: a forma dos memoriais ("em curva de raio ... e desenvolvimento
// de ...") e a corda com o seu azimute; um lado reto: azimute e distância.
static QString rumoDaAresta(const Vertice& v)
{
    if (v.curva.raio > 0)
        return emCurva(v.curva.raio, v.distancia)
               + QStringLiteral(", com azimute da corda de %1 e corda de %2 m")
                     .arg(formatarAzimute(v.azimute), m2(v.curva.corda));
    return QStringLiteral("com azimute de %1 e distância de %2 m").arg(formatarAzimute(v.azimute), m2(v.distancia));
}

QString textoPorVertices(const Memorial& memorial)
{
    const std::vector<Vertice>& vs = memorial.vertices;
    if (vs.empty())
        return {};
    QStringList partes = {QStringLiteral("Inicia-se no vértice %1, de coordenadas N %2 m e E %3 m")
                              .arg(vs.front().nome, m2(vs.front().n), m2(vs.front().e))};
    for (size_t k = 0; k < vs.size(); ++k) {
        const Vertice& v = vs[k];
        const QString quem = confrontantesDaAresta(v);
        partes << QStringLiteral("deste segue ") + (quem.isEmpty() ? QString() : quem + QStringLiteral(", "))
                      + rumoDaAresta(v) + QStringLiteral(" até o vértice ") + vs[(k + 1) % vs.size()].nome;
    }
    return partes.join(QStringLiteral("; ")) + QStringLiteral(", ponto inicial da descrição deste perímetro");
}

} // namespace LoteMemorial
