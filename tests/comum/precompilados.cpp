// Fonte vazia: o alvo morvane_teste_pch só existe para pré-compilar os
// cabeçalhos do Qt que todos os testes reaproveitam (tests/CMakeLists.txt).
