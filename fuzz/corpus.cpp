// Passa cada arquivo das pastas dadas pelo alvo de fuzzing, como o libFuzzer
// faria com o corpus; falha se uma pasta não tem nenhum arquivo.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho);

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        int arquivos = 0;
        for (const auto& entrada : std::filesystem::directory_iterator(argv[i])) {
            if (!entrada.is_regular_file())
                continue;
            std::ifstream f(entrada.path(), std::ios::binary);
            const std::vector<char> dados{std::istreambuf_iterator<char>(f), {}};
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dados.data()), dados.size());
            ++arquivos;
        }
        std::printf("%s: %d sementes\n", argv[i], arquivos);
        if (arquivos == 0)
            return 1;
    }
    return argc > 1 ? 0 : 1;
}
