# Fixture do CTest: o perfil do LibreOffice que os testes consumidores
# compartilham, preparado uma vez por rodada.
#   cmake -DPERFIL=<pasta> -P perfil_libreoffice.cmake
# O soffice sem interface nunca anota no perfil a versão que o abriu; sem essa
# anotação, cada partida repete os autotestes gráficos do primeiro uso (uns 40 s
# numa máquina virtual). Anotamos a versão e partimos uma vez para criar o resto.
file(REMOVE_RECURSE "${PERFIL}")
find_program(SOFFICE soffice REQUIRED)
execute_process(COMMAND "${SOFFICE}" --version OUTPUT_VARIABLE versao TIMEOUT 120)
if(NOT versao MATCHES "LibreOffice ([0-9]+\\.[0-9]+)")
    message(FATAL_ERROR "versão do LibreOffice não reconhecida: '${versao}'")
endif()
file(WRITE "${PERFIL}/user/registrymodifications.xcu"
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" \
xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">
<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" oor:op=\"fuse\">\
<value>${CMAKE_MATCH_1}</value></prop></item>
</oor:items>
")
string(REPLACE " " "%20" url "file://${PERFIL}")
execute_process(COMMAND "${SOFFICE}" --headless "-env:UserInstallation=${url}" --terminate_after_init
                RESULT_VARIABLE resultado TIMEOUT 300)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "o LibreOffice não abriu o perfil ${PERFIL}: ${resultado}")
endif()
