// Porta de entrada do plug-in: registra ícones e comandos, monta o menu e a
// paleta. Não guarda estado; cada chamada leva o ponteiro do hospedeiro.
#include "module/morvanemodule.h"

#include "ferramentas/ferramentas.h"
#include "module/icones.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>

namespace {

const QString kNome = QStringLiteral("ZundaCAD Loteamento & Reurb");
const QString kVersao = QStringLiteral("1.0");

using EntradaFerramenta = void (*)(ZundaHost*);

// Separador depois da ação: no menu e na paleta, só no menu, ou nenhum.
enum class Separador { Nenhum, MenuEPaleta, SoMenu };

struct Ferramenta {
    QStringList comandos;
    QString titulo;
    QString descricao;
    QString textoAcao;
    QString nomeObjeto;
    QString dica;
    QString icone;
    EntradaFerramenta entrada;
    Separador depois = Separador::Nenhum;
};

// Na ordem do menu e da paleta.
const std::vector<Ferramenta>& ferramentas()
{
    static const std::vector<Ferramenta> lista = {
        {{QStringLiteral("LOTE"), QStringLiteral("DIVIDIRQUADRA")},
         QStringLiteral("Dividir Quadra em Lotes"),
         QStringLiteral("Clique na quadra em cima da frente (rua): divide pela frente, quantidade ou área, em uma ou duas fileiras, numera e confere a regra mínima."),
         QStringLiteral("Dividir Quadra em Lotes"), QStringLiteral("morvaneDividirQuadra"),
         QStringLiteral("Dividir Quadra em Lotes — clique na quadra em cima da frente (rua); por frente, quantidade ou área, numeração automática · LOTE"),
         QString::fromLatin1(Icones::kDividir), &morvaneDividirQuadra},
        {{QStringLiteral("QAREAS"), QStringLiteral("QUADROAREAS")},
         QStringLiteral("Quadro de Áreas"),
         QStringLiteral("Lotes, sistema viário, área verde, institucional e APP com % da gleba; insere a tabela no desenho."),
         QStringLiteral("Quadro de Áreas..."), QStringLiteral("morvaneQuadroAreas"),
         QStringLiteral("Quadro de Áreas — lotes, sistema viário, área verde, institucional e APP, com % da gleba · QAREAS"),
         QString::fromLatin1(Icones::kQuadro), &morvaneQuadroAreas},
        {{QStringLiteral("MEMLOTES"), QStringLiteral("MEMORIAISLOTES")},
         QStringLiteral("Memoriais dos Lotes"),
         QStringLiteral("Gera o memorial de todos os lotes no Word (+ Excel), com frente, lados, fundos e confrontantes automáticos."),
         QStringLiteral("Memoriais dos Lotes..."), QStringLiteral("morvaneMemoriais"),
         QStringLiteral("Memoriais dos Lotes — todos de uma vez no Word (+ Excel), com frente, lados, fundos e confrontantes automáticos · MEMLOTES"),
         QString::fromLatin1(Icones::kMemorial), &morvaneMemoriais},
        {{QStringLiteral("PLANTAS"), QStringLiteral("PLANTASLOTES")},
         QStringLiteral("Plantas dos Lotes"),
         QStringLiteral("Uma planta por lote em PDF (A4, escala normalizada), com medidas, confrontantes, tabela de vértices e carimbo, iguais aos do memorial."),
         QStringLiteral("Plantas dos Lotes..."), QStringLiteral("morvanePlantas"),
         QStringLiteral("Plantas dos Lotes — uma folha A4 em PDF por lote, com medidas, confrontantes e vértices iguais aos do memorial · PLANTAS"),
         QString::fromLatin1(Icones::kPlantas), &morvanePlantas, Separador::MenuEPaleta},
        {{QStringLiteral("CADASTRO"), QStringLiteral("OCUPANTES"), QStringLiteral("CADOCUPANTES")},
         QStringLiteral("Cadastro de Ocupantes"),
         QStringLiteral("REURB: ficha de cada lote (ocupante, CPF conferido, estado civil e cônjuge, renda familiar, moradores, uso, documento da posse...), modalidade REURB-S ou REURB-E pela renda, pendências, importação/exportação CSV para a equipe de campo, mapa e Excel."),
         QStringLiteral("Cadastro de Ocupantes..."), QStringLiteral("morvaneCadastro"),
         QStringLiteral("Cadastro de Ocupantes — ficha de cada lote (ocupante, CPF, cônjuge, renda, uso...), REURB-S ou REURB-E, pendências, CSV do campo, mapa e Excel · CADASTRO"),
         QString::fromLatin1(Icones::kCadastro), &morvaneCadastro},
        {{QStringLiteral("PECASREURB"), QStringLiteral("REURB")},
         QStringLiteral("Peças da REURB"),
         QStringLiteral("O que o projeto de regularização fundiária precisa (art. 35 da Lei 13.465/2017) e o que já está pronto no desenho; listagem dos ocupantes para a CRF, fichas cadastrais para assinatura e relatório das peças no Word."),
         QStringLiteral("Peças da REURB..."), QStringLiteral("morvanePecas"),
         QStringLiteral("Peças da REURB — o que o projeto precisa (art. 35 da Lei 13.465/2017) e o que já está pronto; listagem de ocupantes para a CRF, fichas cadastrais e relatório no Word · PECASREURB"),
         QString::fromLatin1(Icones::kPecas), &morvanePecas, Separador::SoMenu},
    };
    return lista;
}

void mostrarSobre(ZundaHost* host)
{
    QMessageBox::information(host->janelaPrincipal(), kNome,
                             kNome + QLatin1Char(' ') + kVersao + QStringLiteral("\n\n")
                                 + QStringLiteral("Já disponível: Dividir Quadra em Lotes, Quadro de Áreas, Memoriais dos Lotes, Plantas dos Lotes, Cadastro de Ocupantes e Peças da REURB (listagem para a CRF, fichas cadastrais, relatório das peças)."),
                             QMessageBox::Ok);
}

void registrarComandos(ZundaHost* host)
{
    for (const Ferramenta& f : ferramentas()) {
        const EntradaFerramenta entrada = f.entrada;
        host->registrarComando(f.comandos, f.titulo, f.descricao, [host, entrada] { entrada(host); });
    }
}

} // namespace

int MorvaneModule::apiVersion() const { return kZundaApiVersao; }
int MorvaneModule::product() const { return kZundaProdutoMorvane; }
QString MorvaneModule::name() const { return kNome; }
QString MorvaneModule::version() const { return kVersao; }

void MorvaneModule::install(ZundaHost* host)
{
    for (const auto& [nome, pintor] : Icones::pintores())
        host->registrarIcone(QString::fromLatin1(nome), pintor);
    registrarComandos(host);

    QMenu* menu = host->menu(QStringLiteral("Loteamento && Reurb"));
    QToolBar* paleta = host->paleta(QStringLiteral("morvanePalette"), QStringLiteral("Loteamento & Reurb"));

    for (const Ferramenta& f : ferramentas()) {
        auto* acao = new QAction(f.textoAcao, menu);
        acao->setObjectName(f.nomeObjeto);
        acao->setIconVisibleInMenu(false);
        acao->setToolTip(f.dica);
        host->aplicarIcone(acao, f.icone);
        const EntradaFerramenta entrada = f.entrada;
        QObject::connect(acao, &QAction::triggered, menu, [host, entrada] { entrada(host); });
        menu->addAction(acao);
        paleta->addAction(acao);
        // Os do loteamento e os da REURB separados; o Sobre à parte, só no menu.
        if (f.depois != Separador::Nenhum)
            menu->addSeparator();
        if (f.depois == Separador::MenuEPaleta)
            paleta->addSeparator();
    }

    auto* sobre = new QAction(QStringLiteral("Sobre o ZundaCAD Loteamento && Reurb"), menu);
    sobre->setIconVisibleInMenu(false);
    host->aplicarIcone(sobre, QStringLiteral("infoblock"));
    QObject::connect(sobre, &QAction::triggered, menu, [host] { mostrarSobre(host); });
    menu->addAction(sobre);

    host->mensagemStatus(QStringLiteral("ZundaCAD Loteamento & Reurb — menu Loteamento & Reurb disponível."));
}
