// As onze peças que o art. 35 da Lei 13.465/2017 pede ao projeto de REURB.
// As automáticas são julgadas pelo desenho; as outras são documentos feitos
// fora dele, que o usuário marca à mão.
#include "reurb/reurb.h"

namespace Reurb {

QList<Peca> pecas()
{
    auto peca = [](const char* chave, const char* titulo, const char* comoFazer, bool automatica) {
        return Peca{QString::fromUtf8(chave), QString::fromUtf8(titulo), QString::fromUtf8(comoFazer), automatica,
                    false, QString()};
    };
    return {
        peca("levantamento", "Levantamento planialtimétrico e cadastral georreferenciado (art. 35, I)",
             "Importar Pontos (GEO) e Curvas de Nível", true),
        peca("perimetro",
             "Planta do perímetro do núcleo, com as matrículas ou transcrições atingidas (art. 35, II)",
             "polígono numa camada PERÍMETRO / NÚCLEO; memorial do perímetro no GEO", true),
        peca("desconformidades",
             "Estudo preliminar das desconformidades e da situação jurídica, urbanística e ambiental (art. 35, III)",
             "documento à parte — marque quando estiver pronto", false),
        peca("urbanistico",
             "Projeto urbanístico: lotes, quadras, sistema viário e áreas públicas (art. 35, IV e art. 36)",
             "Dividir Quadra em Lotes e Quadro de Áreas", true),
        peca("memoriais", "Memoriais descritivos dos lotes e do perímetro (art. 35, V)",
             "Memoriais dos Lotes — marque quando gerar", false),
        peca("solucoes",
             "Proposta de soluções para questões ambientais, urbanísticas e de reassentamento (art. 35, VI)",
             "documento à parte", false),
        peca("risco", "Estudo técnico para situação de risco, quando for o caso (art. 35, VII)",
             "documento à parte (se não houver risco, marque e anote)", false),
        peca("ambiental",
             "Estudo técnico ambiental, se houver APP ou área de proteção (art. 35, VIII; arts. 64 e 65 da Lei 12.651/2012)",
             "APP (Ambiental) e Mapa de Declividade (Topografia)", true),
        peca("cronograma", "Cronograma físico de serviços e obras de infraestrutura essencial (art. 35, IX)",
             "documento à parte", false),
        peca("termo", "Termo de compromisso dos responsáveis pelas obras e serviços (art. 35, X)",
             "documento à parte", false),
        peca("cadastro", "Cadastro dos ocupantes e listagem para a CRF (art. 41, VI)", "Cadastro de Ocupantes", true),
    };
}

} // namespace Reurb
