// Ações do Cadastro de Ocupantes que saem do formulário: limites guardados,
// apagar dados pessoais, CSV do campo, planilha do Excel e o mapa.
#include "ferramentas/cadastro_p.h"
#include "ferramentas/progresso.h"
#include "ferramentas/caixanumero.h"

#include "ferramentas/comum.h"
#include "ferramentas/previacsv.h"
#include "ferramentas/reurbdialogo.h"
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

// "Cadastro — 2 lote(s) alterado(s) e 1 novo(s) de campo.csv; 1 linha(s) recusada(s); não achei no desenho: Q-Z L-99"
QString mensagemImportacao(const Reurb::PreviaCsv& p, const QString& arquivo)
{
    QString texto = QStringLiteral("Cadastro — %1 lote(s) alterado(s) e %2 novo(s) de %3")
                        .arg(p.alterados)
                        .arg(p.novos)
                        .arg(arquivo);
    if (p.recusadas > 0)
        texto += QStringLiteral("; %1 linha(s) recusada(s)").arg(p.recusadas);
    QStringList faltam;
    for (const Reurb::LinhaCsv& l : p.linhas)
        if (l.tipo == Reurb::TipoLinhaCsv::LoteDesconhecido)
            faltam << l.chave;
    if (!faltam.isEmpty())
        texto += QStringLiteral("; não achei no desenho: %1").arg(faltam.join(QStringLiteral(", ")));
    return texto + (p.recusadas > 0 || !faltam.isEmpty() ? QString() : QStringLiteral("."));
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
    // A resposta padrão é "Não": um Enter distraído não apaga nada.
    if (!ReurbDialogo::confirmar(e.dialogo, titulo(),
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

    // A prévia compara com o cadastro de agora; nada muda antes de "Aplicar".
    Reurb::PreviaCsv previa;
    {
        MorvaneFerramentas::Progresso progresso(e.dialogo, QStringLiteral("Lendo o CSV do campo..."));
        previa = Reurb::previaCsv(texto, e.cadastro, chavesDosLotes(e), progresso.aoAvancar());
    }
    if (previa.cancelada) {
        e.host->mensagemStatus(QStringLiteral("Cadastro — importação cancelada; nada mudou."));
        return;
    }
    if (!previa.temColunaDoLote) {
        e.host->aviso(e.dialogo, titulo(),
                      QStringLiteral("Não achei a coluna do lote (Lote, Quadra/Lote ou Identificação) na primeira "
                                     "linha do arquivo."));
        return;
    }
    const QString nome = QFileInfo(caminho).fileName();
    // A prévia é filha do diálogo do cadastro e morre antes dele: o estado vive até lá.
    Estado* estado = &e;
    QDialog* d = PreviaImportacao::criarDialogo(e.dialogo, nome, previa, [estado, previa, nome] {
        estado->cadastro = previa.resultado;
        recarregarTudo(*estado);
        estado->host->mensagemStatus(mensagemImportacao(previa, nome));
    });
    e.host->exibirDialogo(d);
}

void exportarCampo(const Estado& e)
{
    const QString caminho = e.host->arquivoParaSalvar(e.dialogo, QStringLiteral("Planilha para o campo"),
                                                      QStringLiteral("cadastro de ocupantes - campo.csv"),
                                                      QStringLiteral("CSV (*.csv)"));
    if (caminho.isEmpty())
        return;
    // Gravação atômica: numa falha o CSV anterior fica como estava.
    QString erro;
    if (!Reurb::gravarCsv(caminho, Reurb::csv(e.cadastro, chavesDosLotes(e)), &erro)) {
        e.host->aviso(e.dialogo, titulo(), QStringLiteral("Não foi possível salvar:\n") + caminho + u'\n' + erro);
        return;
    }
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
    MorvaneFerramentas::Progresso progresso(e.dialogo, QStringLiteral("Gravando a planilha..."));
    const bool gravou =
        Reurb::escreverXlsx(caminho, Reurb::loteInfos(e.lotes), e.cadastro, configDaTela(e), &erro, progresso.aoAvancar());
    if (progresso.cancelado()) {
        e.host->mensagemStatus(QStringLiteral("Cadastro — planilha não gravada (cancelado)."));
        return;
    }
    if (gravou) {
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
