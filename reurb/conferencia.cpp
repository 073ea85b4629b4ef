// Conferência do cadastro inteiro: chaves de lote repetidas no desenho, o
// mesmo CPF (ou CNPJ) em duas fichas, fichas cujo lote sumiu do desenho e a
// passagem das chaves antigas dos lotes sem rótulo para as chaves novas.
#include "reurb/ocupante_p.h"

#include <QHash>
#include <QSet>

namespace Reurb {

namespace {

// Um documento de pessoa numa ficha: o lote e o papel (titular ou cônjuge).
struct Uso {
    QString chave;
    bool conjuge = false;
};

QString soAlgarismos(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d.append(QChar(u'0' + c.digitValue()));
    return d;
}

// Os documentos que identificam gente na ficha: CPF do titular (ou CNPJ) e,
// de quem é casado, o CPF do cônjuge. Só os de tamanho certo contam.
void anotarDocumentos(QHash<QString, QList<Uso>>& usos, const QString& chave, const Ocupante& o)
{
    if (pessoaJuridica(o)) {
        const QString cnpj = soAlgarismos(o.cnpj);
        if (cnpj.size() == 14)
            usos[QStringLiteral("J") + cnpj].append({chave, false});
        return;
    }
    const QString cpf = soAlgarismos(o.cpf);
    if (cpf.size() == 11)
        usos[cpf].append({chave, false});
    const QString cpfConjuge = soAlgarismos(o.cpfConjuge);
    if (casado(o.estadoCivil) && cpfConjuge.size() == 11)
        usos[cpfConjuge].append({chave, true});
}

QString juntar(const QList<QString>& chaves)
{
    return chaves.join(QStringLiteral(", "));
}

} // namespace

Conferencia conferir(const QList<QString>& chaves, const Cadastro& cadastro)
{
    Conferencia c;
    QSet<QString> vistas;
    QSet<QString> repetidas;
    for (const QString& chave : chaves) {
        if (vistas.contains(chave) && !repetidas.contains(chave)) {
            repetidas.insert(chave);
            c.chavesRepetidas.append(chave);
        }
        vistas.insert(chave);
    }
    for (const QString& chave : c.chavesRepetidas)
        c.avisos[chave].append(QStringLiteral("rótulo repetido em outro lote"));

    QHash<QString, QList<Uso>> usos;
    for (const auto& [chave, o] : cadastro)
        if (!loteVagoEmQualquerEscrita(o))
            anotarDocumentos(usos, chave, o);
    // Em ordem de chave: os avisos saem iguais a cada conferência.
    for (const auto& [chave, ficha] : cadastro) {
        for (bool conjuge : {false, true}) {
            const QString doc = pessoaJuridica(ficha)
                ? (conjuge ? QString() : QStringLiteral("J") + soAlgarismos(ficha.cnpj))
                : soAlgarismos(conjuge ? ficha.cpfConjuge : ficha.cpf);
            const auto it = usos.constFind(doc);
            if (it == usos.constEnd() || it->size() < 2)
                continue;
            bool meu = false;
            QList<QString> outros;
            for (const Uso& u : *it) {
                if (u.chave == chave && u.conjuge == conjuge)
                    meu = true;
                else if (!outros.contains(u.chave))
                    outros.append(u.chave);
            }
            if (!meu)
                continue;
            const bool proprio = outros.contains(chave);
            outros.removeAll(chave);
            QList<QString>& avisos = c.avisos[chave];
            if (pessoaJuridica(ficha)) {
                avisos.append(QStringLiteral("CNPJ repetido em %1").arg(juntar(outros)));
                c.cpfRepetido[chave] = outros;
                continue;
            }
            if (proprio && conjuge)
                avisos.append(QStringLiteral("CPF do cônjuge igual ao do titular"));
            if (!outros.isEmpty())
                avisos.append((conjuge ? QStringLiteral("CPF do cônjuge repetido em %1")
                                       : QStringLiteral("CPF repetido em %1"))
                                  .arg(juntar(outros)));
            (conjuge ? c.cpfConjugeRepetido : c.cpfRepetido)[chave] = outros.isEmpty() ? QList<QString>{chave} : outros;
        }
    }
    return c;
}

QList<QString> pendenciasDoLote(const QString& chave, const Ocupante& ocupante, const Conferencia& conferencia)
{
    QList<QString> lista = pendencias(ocupante);
    const auto it = conferencia.avisos.find(chave);
    if (it != conferencia.avisos.end())
        lista.append(it->second);
    return lista;
}

SituacaoLote situacaoConferida(const QString& chave, const Ocupante& ocupante, const Conferencia& conferencia)
{
    const auto it = conferencia.avisos.find(chave);
    if (it == conferencia.avisos.end() || it->second.isEmpty())
        return situacaoDoLote(ocupante);
    const SituacaoLote s = situacaoDoLote(ocupante);
    const QString confira = QStringLiteral("confira: %1").arg(it->second.join(QStringLiteral(", ")));
    const bool soAviso = s.texto == QLatin1String("completo") || vazio(ocupante) || loteVago(ocupante);
    return {soAviso ? confira : s.texto + QStringLiteral(" · ") + confira, QColor(QLatin1String(kCorErro))};
}

QList<QString> fichasSemLote(const Cadastro& cadastro, const QList<QString>& chavesDoDesenho)
{
    const QSet<QString> existentes(chavesDoDesenho.begin(), chavesDoDesenho.end());
    QList<QString> orfas;
    for (const auto& [chave, o] : cadastro)
        if (!vazio(o) && !existentes.contains(chave))
            orfas.append(chave);
    return orfas;
}

int migrarChavesAntigas(Cadastro& cadastro, const QList<QPair<QString, QString>>& antigaENova)
{
    int movidas = 0;
    for (const auto& [antiga, nova] : antigaENova) {
        const auto velha = cadastro.find(antiga);
        if (antiga == nova || velha == cadastro.end() || vazio(velha->second))
            continue;
        const auto atual = cadastro.find(nova);
        if (atual != cadastro.end() && !vazio(atual->second))
            continue;
        cadastro[nova] = velha->second;
        cadastro.erase(antiga);
        ++movidas;
    }
    return movidas;
}

} // namespace Reurb
