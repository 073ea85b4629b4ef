// As funções do glibc por trás do malloc (__libc_*) seguem exportadas: o
// contador chama por elas, sem dlsym (que aloca) e sem recursão.
#include "contagemmemoria.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_realloc(void*, size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {

std::atomic<std::int64_t> usados{0};
std::atomic<std::int64_t> maximo{0};

void somar(void* p)
{
    if (!p)
        return;
    const auto agora = usados.fetch_add(std::int64_t(malloc_usable_size(p))) + std::int64_t(malloc_usable_size(p));
    auto antes = maximo.load(std::memory_order_relaxed);
    while (agora > antes && !maximo.compare_exchange_weak(antes, agora, std::memory_order_relaxed)) {
    }
}

void tirar(void* p)
{
    if (p)
        usados.fetch_sub(std::int64_t(malloc_usable_size(p)));
}

} // namespace

namespace ContagemMemoria {

std::int64_t emUso() { return usados.load(); }
void reiniciarPico() { maximo.store(usados.load()); }
std::int64_t pico() { return maximo.load(); }

} // namespace ContagemMemoria

extern "C" {

void* malloc(size_t n)
{
    void* p = __libc_malloc(n);
    somar(p);
    return p;
}

void free(void* p)
{
    tirar(p);
    __libc_free(p);
}

void* calloc(size_t n, size_t tamanho)
{
    void* p = __libc_calloc(n, tamanho);
    somar(p);
    return p;
}

void* realloc(void* p, size_t n)
{
    const std::int64_t antes = p ? std::int64_t(malloc_usable_size(p)) : 0;
    void* q = __libc_realloc(p, n);
    if (q || n == 0)
        usados.fetch_sub(antes);
    somar(q);
    return q;
}

void* memalign(size_t alinhamento, size_t n)
{
    void* p = __libc_memalign(alinhamento, n);
    somar(p);
    return p;
}

void* aligned_alloc(size_t alinhamento, size_t n) { return memalign(alinhamento, n); }

int posix_memalign(void** saida, size_t alinhamento, size_t n)
{
    void* p = memalign(alinhamento, n);
    if (!p)
        return ENOMEM;
    *saida = p;
    return 0;
}

} // extern "C"
