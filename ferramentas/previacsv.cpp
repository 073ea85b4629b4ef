#include "ferramentas/previacsv.h"

#include "ferramentas/comum.h"
#include "ferramentas/reurbdialogo.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace PreviaImportacao {

namespace {

enum Coluna { ColLinha, ColLote, ColSituacao, ColMudancas, TotalColunas };

QString situacao(Reurb::TipoLinhaCsv tipo)
{
    switch (tipo) {
    case Reurb::TipoLinhaCsv::Novo: return QStringLiteral("novo");
    case Reurb::TipoLinhaCsv::Alterado: return QStringLiteral("alterado");
    case Reurb::TipoLinhaCsv::Igual: return QStringLiteral("sem mudança");
    case Reurb::TipoLinhaCsv::LoteDesconhecido: return QStringLiteral("lote não achado no desenho");
    case Reurb::TipoLinhaCsv::Recusada: return QStringLiteral("recusada");
    }
    return QString();
}

QColor cor(Reurb::TipoLinhaCsv tipo)
{
    switch (tipo) {
    case Reurb::TipoLinhaCsv::Novo:
    case Reurb::TipoLinhaCsv::Alterado: return QColor(MorvaneFerramentas::corLegivel(Reurb::kCorOk));
    case Reurb::TipoLinhaCsv::Igual: return QColor(MorvaneFerramentas::corLegivel(Reurb::kCorNeutra));
    case Reurb::TipoLinhaCsv::LoteDesconhecido: return QColor(MorvaneFerramentas::corLegivel(Reurb::kCorPendente));
    case Reurb::TipoLinhaCsv::Recusada: return QColor(MorvaneFerramentas::corLegivel(Reurb::kCorErro));
    }
    return QColor();
}

QTableWidget* construirTabela(const Reurb::PreviaCsv& previa)
{
    auto* t = new QTableWidget(int(previa.linhas.size()), TotalColunas);
    t->setObjectName(QStringLiteral("reurbPreviaTabela"));
    t->setHorizontalHeaderLabels(
        {QStringLiteral("Linha"), QStringLiteral("Lote"), QStringLiteral("Situação"), QStringLiteral("O que muda")});
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setWordWrap(true);
    for (int r = 0; r < previa.linhas.size(); ++r) {
        const Reurb::LinhaCsv& l = previa.linhas[r];
        t->setItem(r, ColLinha, new QTableWidgetItem(QString::number(l.linha)));
        t->setItem(r, ColLote, new QTableWidgetItem(l.chave));
        auto* s = new QTableWidgetItem(situacao(l.tipo));
        s->setForeground(cor(l.tipo));
        t->setItem(r, ColSituacao, s);
        t->setItem(r, ColMudancas, new QTableWidgetItem(descricao(l)));
    }
    t->resizeColumnsToContents();
    t->resizeRowsToContents();
    return t;
}

} // namespace

QString resumo(const Reurb::PreviaCsv& p)
{
    return QStringLiteral("%1 lote(s) novo(s) · %2 alterado(s) · %3 sem mudança · %4 não achado(s) no desenho · "
                          "%5 linha(s) recusada(s)")
        .arg(p.novos)
        .arg(p.alterados)
        .arg(p.iguais)
        .arg(p.desconhecidos)
        .arg(p.recusadas);
}

QString descricao(const Reurb::LinhaCsv& linha)
{
    if (linha.tipo == Reurb::TipoLinhaCsv::Recusada)
        return linha.motivo;
    QStringList partes;
    for (const Reurb::MudancaCampo& m : linha.mudancas)
        partes << QStringLiteral("%1: %2 → %3")
                      .arg(m.coluna, m.antes.isEmpty() ? QStringLiteral("—") : m.antes,
                           m.depois.isEmpty() ? QStringLiteral("—") : m.depois);
    return partes.join(QStringLiteral("; "));
}

QDialog* criarDialogo(QWidget* pai, const QString& arquivo, const Reurb::PreviaCsv& previa,
                      std::function<void()> aoAplicar)
{
    auto* d = new QDialog(pai);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setObjectName(QStringLiteral("reurbPreviaCsv"));
    d->setWindowTitle(MorvaneFerramentas::tituloJanela(QStringLiteral("Importar CSV do campo")));
    d->setWindowModality(Qt::WindowModal);
    d->setMinimumSize(820, 480);
    auto* layout = new QVBoxLayout(d);
    auto* titulo = new QLabel(QStringLiteral("Prévia de %1 — nada muda no cadastro antes de Aplicar.").arg(arquivo));
    titulo->setWordWrap(true);
    layout->addWidget(titulo);
    layout->addWidget(construirTabela(previa), 1);
    auto* contas = new QLabel(resumo(previa));
    contas->setObjectName(QStringLiteral("reurbPreviaResumo"));
    contas->setWordWrap(true);
    layout->addWidget(contas);

    QPushButton* aplicar = ReurbDialogo::botao(QStringLiteral("Aplicar"), "reurbPreviaAplicar");
    QPushButton* cancelar = ReurbDialogo::botao(QStringLiteral("Cancelar"), "reurbPreviaCancelar");
    aplicar->setEnabled(previa.mudancas() > 0);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(aplicar);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    QObject::connect(aplicar, &QPushButton::clicked, d, [d, aoAplicar = std::move(aoAplicar)] {
        aoAplicar();
        d->accept();
    });
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    return d;
}

} // namespace PreviaImportacao
