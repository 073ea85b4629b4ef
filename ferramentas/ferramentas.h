// As seis ferramentas: cada uma é uma função de entrada que recebe o
// hospedeiro, abre o diálogo sem bloquear e volta na hora.
#pragma once

class ZundaHost;

void morvaneDividirQuadra(ZundaHost* host);
void morvaneQuadroAreas(ZundaHost* host);
void morvaneMemoriais(ZundaHost* host);
void morvanePlantas(ZundaHost* host);
void morvaneCadastro(ZundaHost* host);
void morvanePecas(ZundaHost* host);
