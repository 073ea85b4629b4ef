// A linha do modelo do Word: campo, botão e a gravação da escolha.
#include "ferramentas/modelowordlinha.h"

#include "documentos/modeloword.h"
#include "module/configuracoes.h"
#include "module/zundahost.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace MorvaneFerramentas {

QWidget* linhaModeloWord(ZundaHost* host)
{
    auto* linha = new QWidget;
    auto* layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* campo = new QLineEdit(modeloWordEscolhido());
    campo->setObjectName(QStringLiteral("morvaneModeloWord"));
    campo->setPlaceholderText(QStringLiteral("nenhum: documento simples"));
    campo->setToolTip(QStringLiteral("Documento do Word da firma (papel timbrado): cabeçalho, rodapé, logotipo, "
                                     "fontes e margens dele envolvem o texto gerado"));
    campo->setClearButtonEnabled(true);
    auto* escolher = new QPushButton(QStringLiteral("Escolher…"));
    escolher->setObjectName(QStringLiteral("morvaneEscolherModeloWord"));
    escolher->setAutoDefault(false); // Enter num campo do formulário não abre o seletor
    layout->addWidget(campo, 1);
    layout->addWidget(escolher);

    QObject::connect(campo, &QLineEdit::textChanged, campo,
                     [](const QString& texto) { Configuracoes::gravar(Configuracoes::kModeloWord, texto.trimmed()); });
    const QPointer<QLineEdit> alvo(campo);
    QObject::connect(escolher, &QPushButton::clicked, campo, [host, alvo] {
        const QString caminho = host->arquivoParaAbrir(alvo->window(), QStringLiteral("Modelo do Word da firma"),
                                                       QStringLiteral("Documento do Word (*.docx)"));
        if (!caminho.isEmpty() && alvo)
            alvo->setText(caminho);
    });
    return linha;
}

QString modeloWordEscolhido()
{
    return Configuracoes::ler(Configuracoes::kModeloWord).trimmed();
}

void avisarSeModeloNaoServiu(ZundaHost* host, QWidget* pai, const QString& tituloFerramenta)
{
    const QString modelo = modeloWordEscolhido();
    if (modelo.isEmpty())
        return;
    const QString erro = ModeloWord::conferir(modelo);
    if (!erro.isEmpty())
        host->aviso(pai, tituloFerramenta, erro);
}

} // namespace MorvaneFerramentas
