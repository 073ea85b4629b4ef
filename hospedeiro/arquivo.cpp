#include "hospedeiro/arquivo.h"

#include "hospedeiro/arquivosistema.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool temSufixo(const QString& caminho, const char* sufixo)
{
    return QFileInfo(caminho).suffix().compare(QLatin1String(sufixo), Qt::CaseInsensitive) == 0;
}

bool ehDxf(const QString& caminho) { return temSufixo(caminho, "dxf"); }
bool ehGeoJson(const QString& caminho) { return temSufixo(caminho, ArquivoDesenho::kSufixoGeoJson); }

using ArquivoSistema::nomeCurto;

} // namespace

namespace ArquivoDesenho {

bool formatoProprio(const QString& caminho) { return !ehDxf(caminho) && !ehGeoJson(caminho); }

bool abrir(const QString& caminho, DesenhoMemoria& desenho, QString* erro, QString* aviso)
{
    QString msg;
    DesenhoLido lido;
    bool ok = false;
    if (!ArquivoSistema::situacao(caminho).arquivoComum) {
        msg = QStringLiteral("O arquivo não existe.");
    } else {
        QFile f;
        if (!ArquivoSistema::abrirParaLer(caminho, f, &msg))
            ok = false;
        else if (ehDxf(caminho))
            ok = deDxf(f.readAll(), lido, &msg);
        else if (ehGeoJson(caminho))
            ok = deGeoJson(f.readAll(), lido, &msg);
        else
            ok = deJson(f.readAll(), lido, &msg);
    }
    if (!ok) {
        if (erro)
            *erro = QStringLiteral("Não foi possível abrir %1: %2").arg(nomeCurto(caminho), msg);
        return false;
    }
    if (aviso)
        *aviso = lido.aviso;
    aplicar(std::move(lido), desenho);
    return true;
}

bool salvar(const QString& caminho, const DesenhoMemoria& desenho, QString* erro, QString* aviso)
{
    QString msg;
    QString perdas;
    QByteArray bytes;
    if (ehDxf(caminho))
        bytes = paraDxf(desenho, &perdas);
    else if (ehGeoJson(caminho))
        bytes = paraGeoJson(desenho, &perdas);
    else
        bytes = paraJson(desenho);
    // Nada sai do lugar numa falha: o arquivo antigo continua inteiro.
    const bool ok = !bytes.isEmpty() && ArquivoSistema::gravar(caminho, bytes, &msg);
    if (!ok && erro)
        *erro = QStringLiteral("Não foi possível salvar %1: %2").arg(nomeCurto(caminho), msg);
    if (aviso)
        *aviso = ok ? perdas : QString();
    return ok;
}

void completarCamadas(ConteudoDesenho& c)
{
    auto garantir = [&c](const QString& nome) {
        if (!nome.isEmpty() && !c.listaCamadas.procurar(nome))
            c.listaCamadas.push_back({nome, QColor(Qt::white), true});
    };
    for (const ZundaPolilinha& p : c.polilinhas)
        garantir(p.camada);
    for (const ZundaTexto& t : c.listaTextos)
        garantir(t.camada);
    for (const ZundaHachura& h : c.hachuras)
        garantir(h.camada);
}

void aplicar(DesenhoLido lido, DesenhoMemoria& d)
{
    ConteudoDesenho& c = lido.conteudo;
    d.listaCamadas = std::move(c.listaCamadas);
    d.polilinhas = std::move(c.polilinhas);
    d.listaTextos = std::move(c.listaTextos);
    d.pontos = std::move(c.pontos);
    d.hachuras = std::move(c.hachuras);
    d.tabelas = std::move(c.tabelas);
    d.dadosModulo = std::move(lido.dadosModulo);
    d.desconhecidoDoArquivo = std::move(lido.desconhecido);
    d.selecionados.clear();
}

} // namespace ArquivoDesenho
