// Ações do Cadastro de Ocupantes que saem do formulário: limites guardados,
// apagar dados pessoais, CSV do campo, planilha do Excel e o mapa.
#include "ferramentas/cadastro_p.h"
#include "ferramentas/caixanumero.h"

#include "ferramentas/comum.h"
#include "module/configuracoes.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>

namespace CadastroOcupantes {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

QString titulo() { return QString::fromUtf8(kTitulo); }

QList<QString> chavesDosLotes(const Estado& e) { return Reurb::chavesDosLotes(e.lotes); }

// UTF-8 (sem a marca do início); o que não é UTF-8 válido vem do Excel em Latin-1.
QString decodificar(QByteArray bytes)
{
    if (bytes.startsWith(kBom))
        bytes.remove(0, 3);
    const QString texto = QString::fromUtf8(bytes);
    if (texto.contains(QChar(QChar::ReplacementCharacter)))
        return QString::fromLatin1(bytes);
    return texto;
}

void recarregarTudo(Estado& e)
{
    gravarNoDesenho(e);
    preencherTabela(e);
    carregarFicha(e);
}

} // namespace

void salvarLimites(const Estado& e)
{
    QSettings s = morvaneSettings();
    Configuracoes::gravar(s, Configuracoes::kLimite, e.limite->value());
    Configuracoes::gravar(s, Configuracoes::kSalario, e.salario->value());
}

void apagarDadosPessoais(Estado& e)
{
    if (e.cadastro.empty())
        return;
    if (!e.host->perguntar(e.dialogo, titulo(),
                           QStringLiteral("Apagar CPF, RG, telefone, renda, profissão, cônjuge e observações de TODOS "
                                          "os lotes deste desenho?\n\nFicam só o nome do ocupante, o uso e os dados "
                                          "do imóvel. Guarde antes o Excel do cadastro completo (ele não é apagado).")))
        return;
    for (auto& [chave, o] : e.cadastro) {
        o.cpf.clear();
        o.rg.clear();
        o.conjuge.clear();
        o.cpfConjuge.clear();
        o.profissao.clear();
        o.telefone.clear();
        o.obs.clear();
        o.renda = 0.0;
    }
    recarregarTudo(e);
    e.host->mensagemStatus(
        QStringLiteral("Cadastro — dados pessoais apagados deste desenho (salve o desenho para gravar)."));
}

void importarCampo(Estado& e)
{
    const QString caminho =
        e.host->arquivoParaAbrir(e.dialogo, QStringLiteral("Importar cadastro do campo"), QStringLiteral("CSV (*.csv *.txt)"));
    if (caminho.isEmpty())
        return;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        e.host->aviso(e.dialogo, titulo(), QStringLiteral("Não foi possível abrir o arquivo."));
        return;
    }
    const QString texto = decodificar(arquivo.readAll());
    arquivo.close();

    // Importa numa cópia: o cadastro só muda se algo foi aplicado.
    Reurb::Cadastro novo = e.cadastro;
    QList<QString> naoAchados;
    const int n = Reurb::importarCsv(texto, &novo, &naoAchados, chavesDosLotes(e));
    if (n == 0 && naoAchados.isEmpty()) {
        e.host->aviso(e.dialogo, titulo(),
                      QStringLiteral("Não achei a coluna do lote (Lote, Quadra/Lote ou Identificação) na primeira "
                                     "linha do arquivo."));
        return;
    }
    e.cadastro = std::move(novo);
    recarregarTudo(e);
    const QString faltam = naoAchados.join(QStringLiteral(", "));
    e.host->mensagemStatus(QStringLiteral("Cadastro — %1 lote(s) importado(s) de %2%3")
                               .arg(n)
                               .arg(QFileInfo(caminho).fileName(),
                                    naoAchados.isEmpty() ? QStringLiteral(".")
                                                         : QStringLiteral("; não achei no desenho: %1").arg(faltam)));
    if (!naoAchados.isEmpty())
        e.host->informacao(e.dialogo, titulo(),
                           QStringLiteral("%1 lote(s) importado(s).\n\nNão achei estes lotes no desenho (confira o "
                                          "rótulo dentro do lote):\n%2")
                               .arg(n)
                               .arg(faltam));
}

void exportarCampo(const Estado& e)
{
    const QString caminho = e.host->arquivoParaSalvar(e.dialogo, QStringLiteral("Planilha para o campo"),
                                                      QStringLiteral("cadastro de ocupantes - campo.csv"),
                                                      QStringLiteral("CSV (*.csv)"));
    if (caminho.isEmpty())
        return;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        e.host->aviso(e.dialogo, titulo(), QStringLiteral("Não foi possível salvar:\n") + caminho);
        return;
    }
    arquivo.write(kBom);
    arquivo.write(Reurb::csv(e.cadastro, chavesDosLotes(e)).toUtf8());
    arquivo.close();
    e.host->mensagemStatus(QStringLiteral("Cadastro — planilha para o campo salva em ")
                           + QDir::toNativeSeparators(caminho));
}

void exportarExcel(const Estado& e)
{
    QString caminho = e.host->arquivoParaSalvar(e.dialogo, QStringLiteral("Salvar cadastro"),
                                                QStringLiteral("Cadastro de ocupantes.xlsx"),
                                                QStringLiteral("Planilha do Excel (*.xlsx)"));
    if (caminho.isEmpty())
        return;
    caminho = MorvaneFerramentas::comExtensao(caminho, ".xlsx");
    QString erro;
    if (Reurb::escreverXlsx(caminho, Reurb::loteInfos(e.lotes), e.cadastro, configDaTela(e), &erro)) {
        e.host->mensagemStatus(QStringLiteral("Cadastro — planilha salva em ") + QDir::toNativeSeparators(caminho));
        e.host->arquivoGerado(caminho);
    } else {
        e.host->aviso(e.dialogo, titulo(), QStringLiteral("Não foi possível salvar:\n") + erro);
    }
}

void colorirMapa(const Estado& e)
{
    Reurb::colorirMapa(*e.desenho, *e.host, e.lotes, e.cadastro, Reurb::TemaMapa(e.tema->currentIndex()),
                       e.tema->currentText(), configDaTela(e));
}

} // namespace CadastroOcupantes
