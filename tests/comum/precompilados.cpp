// Fonte vazia: os alvos morvane_teste_pch_* só existem para pré-compilar os
// cabeçalhos do Qt que todos os testes reaproveitam (tests/CMakeLists.txt).
