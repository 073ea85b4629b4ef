#include "ferramentas/comum.h"

#include "loteamento/loteamento.h"
#include "module/configuracoes.h"
#include "module/plugintema.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace MorvaneFerramentas {

QString tituloJanela(const QString& tituloFerramenta)
{
    return tituloFerramenta + QString::fromUtf8(kSufixoTitulo);
}

QString estiloCor(const QString& cor)
{
    return QStringLiteral("color:") + cor + QStringLiteral(";");
}

QString abrirCor(const QString& cor)
{
    return QStringLiteral("<span style='color:") + cor + QStringLiteral("'>");
}

QString corLegivel(const char* cor) { return PluginTema::legivel(QColor(QString::fromUtf8(cor))).name(); }

ZundaDesenho* desenhoOuAviso(ZundaHost* host, const QString& tituloFerramenta)
{
    ZundaDesenho* desenho = host->desenhoAtual();
    if (!desenho)
        host->aviso(nullptr, tituloFerramenta, QStringLiteral("Abra um desenho primeiro."));
    return desenho;
}

Loteamento::Contorno contornoDaPolilinha(const ZundaDesenho& desenho, int i)
{
    Loteamento::Contorno c;
    c.pontos = desenho.polilinha(i);
    if (const ZundaDesenhoCurvas* curvas = desenhoComCurvas(&desenho))
        c.bojos = curvas->bojosDaPolilinha(i);
    return c;
}

static bool algumArco(const std::vector<double>& bojos)
{
    return std::any_of(bojos.begin(), bojos.end(), [](double b) { return Loteamento::bojoUtil(b) != 0; });
}

void adicionarPolilinhas(ZundaDesenho& desenho, const std::vector<ZundaPolilinhaCurva>& polilinhas)
{
    if (ZundaDesenhoCurvas* curvas = desenhoComCurvas(&desenho)) {
        curvas->adicionarPolilinhasCurvas(polilinhas);
        return;
    }
    std::vector<ZundaPolilinha> retas;
    retas.reserve(polilinhas.size());
    for (const ZundaPolilinhaCurva& p : polilinhas) {
        ZundaPolilinha reta = p;
        if (algumArco(p.bojos))
            reta.pontos = Loteamento::poligonal({p.pontos, p.bojos}, Loteamento::kFlechaDesenho);
        retas.push_back(std::move(reta));
    }
    desenho.adicionarPolilinhas(retas);
}

void escolherPoligono(ZundaDesenho& desenho,
                      std::function<void(std::vector<QPointF>, std::vector<double>, QPointF)> aoEscolher,
                      std::function<void()> aoCancelar)
{
    if (ZundaDesenhoCurvas* curvas = desenhoComCurvas(&desenho)) {
        curvas->escolherPoligonoCurvo(std::move(aoEscolher), std::move(aoCancelar));
        return;
    }
    desenho.escolherPoligono(
        [aoEscolher](std::vector<QPointF> vertices, QPointF clique) { aoEscolher(std::move(vertices), {}, clique); },
        std::move(aoCancelar));
}

void mostrarPrevia(ZundaDesenho& desenho, PreviaDivisao previa, const std::vector<std::vector<double>>& bojosDosLotes)
{
    if (ZundaDesenhoCurvas* curvas = desenhoComCurvas(&desenho)) {
        curvas->mostrarPreviaCurva(previa, bojosDosLotes);
        return;
    }
    for (std::size_t i = 0; i < previa.lotes.size() && i < bojosDosLotes.size(); ++i)
        if (algumArco(bojosDosLotes[i]))
            previa.lotes[i] = Loteamento::poligonal({previa.lotes[i], bojosDosLotes[i]}, Loteamento::kFlechaDesenho);
    desenho.mostrarPrevia(previa);
}

bool camadaDeMapa(const QString& camada)
{
    return camada.endsWith(QString::fromUtf8(kSufixoMapa));
}

Poligonos poligonosFechados(const ZundaDesenho& desenho, FiltroCamadas filtro)
{
    // A camada antes dos vértices: os de uma camada que o filtro tira nem são
    // copiados, e a pergunta ao desenho vale uma vez por camada, não por polilinha.
    QHash<QString, bool> camadaEntra;
    auto entra = [&](const QString& camada) {
        auto it = camadaEntra.constFind(camada);
        if (it == camadaEntra.constEnd()) {
            const bool sim = (filtro != FiltroCamadas::Visiveis || desenho.camadaVisivel(camada))
                             && (filtro != FiltroCamadas::SemMapa || !camadaDeMapa(camada));
            it = camadaEntra.insert(camada, sim);
        }
        return it.value();
    };
    Poligonos poligonos;
    const int total = desenho.quantidadePolilinhas();
    for (int i = 0; i < total; ++i) {
        QString camada = desenho.camadaDaPolilinha(i);
        if (!entra(camada))
            continue;
        Loteamento::Contorno contorno = contornoDaPolilinha(desenho, i);
        if (!Loteamento::poligonoFechado(contorno))
            continue;
        poligonos.emplace_back(std::move(camada), std::move(contorno));
    }
    return poligonos;
}

QStringList camadasDosPoligonos(const Poligonos& poligonos)
{
    // Conjunto, não lista: uma base com uma camada por quadra tem milhares.
    QSet<QString> vistas;
    QStringList camadas;
    for (const auto& p : poligonos)
        if (!vistas.contains(p.first)) {
            vistas.insert(p.first);
            camadas << p.first;
        }
    std::sort(camadas.begin(), camadas.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return camadas;
}

QStringList camadasDePoligonos(const ZundaDesenho& desenho, FiltroCamadas filtro)
{
    return camadasDosPoligonos(poligonosFechados(desenho, filtro));
}

QStringList camadasDosLotesOuAviso(ZundaHost* host, const ZundaDesenho& desenho, const QString& tituloFerramenta)
{
    const QStringList camadas = camadasDePoligonos(desenho, FiltroCamadas::Todas);
    if (camadas.isEmpty())
        host->informacao(nullptr, tituloFerramenta,
                         QStringLiteral("Não há polígonos fechados no desenho.\n\nUse Dividir Quadra em Lotes (menu "
                                        "Loteamento & Reurb) ou desenhe os lotes como polilinhas fechadas."));
    return camadas;
}

int camadaPreSelecionada(const QStringList& camadas, const QString& lembrada, Qt::CaseSensitivity caixa)
{
    for (qsizetype i = 0; i < camadas.size(); ++i)
        if (camadas[i].compare(lembrada, caixa) == 0)
            return int(i);
    for (qsizetype i = 0; i < camadas.size(); ++i)
        if (Loteamento::categoriaPelaCamada(camadas[i]) == Loteamento::Lotes)
            return int(i);
    return 0;
}

int camadaDeLotes(const QStringList& camadas, Qt::CaseSensitivity caixa)
{
    return camadaPreSelecionada(camadas, Configuracoes::ler(Configuracoes::kCamadaLotes), caixa);
}

int categoriaEscolhida(int guardada, const QString& camada)
{
    return guardada < 0 ? int(Loteamento::categoriaPelaCamada(camada)) : guardada;
}

int categoriaDaCamada(const QString& camada)
{
    return categoriaEscolhida(Configuracoes::categoriaGuardada(camada), camada);
}

QString comExtensao(const QString& caminho, const char* extensao)
{
    const QString fim = QString::fromUtf8(extensao);
    return caminho.endsWith(fim, Qt::CaseInsensitive) ? caminho : caminho + fim;
}

QString semSurrogateSolto(const QString& texto)
{
    QString limpo = texto;
    for (qsizetype i = 0; i < limpo.size(); ++i) {
        const QChar c = limpo.at(i);
        if (c.isHighSurrogate() && i + 1 < limpo.size() && limpo.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            limpo[i] = QChar::ReplacementCharacter;
    }
    return limpo;
}

std::vector<ZundaTexto> textosDoDesenho(const ZundaDesenho& desenho)
{
    std::vector<ZundaTexto> textos = desenho.textos();
    for (ZundaTexto& t : textos)
        t.texto = semSurrogateSolto(t.texto);
    return textos;
}

} // namespace MorvaneFerramentas
