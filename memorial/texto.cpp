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

QString textoCorrido(const Memorial& memorial, const Cabecalho& cabecalho)
{
    QString lote = memorial.lote.isEmpty() ? QStringLiteral("lote sem número") : QStringLiteral("lote ") + memorial.lote;
    if (!memorial.quadra.isEmpty())
        lote += QStringLiteral(" da quadra ") + memorial.quadra;

    // Um polígono que não é lote (a gleba, uma quadra) vai pelo próprio nome.
    QString texto = QStringLiteral("Um terreno urbano, sem benfeitorias, constituído ")
                    + (memorial.nome.isEmpty() ? QStringLiteral("pelo ") + lote
                                               : QStringLiteral("pela área denominada ") + memorial.nome);
    const QString loteamento = cabecalho.loteamento.trimmed();
    if (!loteamento.isEmpty())
        texto += QStringLiteral(" do ") + loteamento;
    const QString municipio = cabecalho.municipio.trimmed();
    if (!municipio.isEmpty())
        texto += QStringLiteral(", no município de ") + municipio;
    texto += QStringLiteral(", com as seguintes medidas e confrontações: ");

    QStringList partes;
    for (const Lado& lado : memorial.lados)
        partes << parteDoLado(lado);
    if (partes.size() >= 2)
        partes.last().prepend(QStringLiteral("e "));
    texto += partes.join(QStringLiteral("; "));

    texto += QStringLiteral("; encerrando a área de %1 m² e o perímetro de %2 m.")
                 .arg(m2(memorial.area), m2(memorial.perimetro));
    return texto;
}

} // namespace LoteMemorial
