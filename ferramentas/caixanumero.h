// Caixa de número das ferramentas: lê o que a pessoa digita com a regra única
// do módulo (TextoBr::lerNumero: "1500.50", "1.500,50" e "1,500.50" são o
// mesmo valor) e mostra no formato do Brasil. O que a regra recusa não vira
// outro número: a caixa volta ao valor de antes da edição e avisa o motivo.
#pragma once

#include <QDoubleSpinBox>

class CaixaNumero : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit CaixaNumero(QWidget* pai = nullptr);

    QValidator::State validate(QString& texto, int& posicao) const override;
    double valueFromText(const QString& texto) const override;
    void fixup(QString& texto) const override;

protected:
    void focusInEvent(QFocusEvent* evento) override;

signals:
    // Ao terminar a edição de um texto recusado; a mensagem diz por quê.
    void numeroRecusado(const QString& mensagem);

private:
    // O texto sem prefixo, sufixo e espaços das pontas.
    QString miolo(const QString& texto) const;
    // Guardada por fixup (que é const) e avisada quando a edição termina.
    mutable QString recusa;
    // O valor quando a edição começou: um texto recusado volta a ele, não ao
    // que a digitação tinha a meio caminho ("1.5" de "1.50.0").
    double valorAntes = 0.0;
};
