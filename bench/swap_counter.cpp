// Preloaded into a show process (LD_PRELOAD): counts its buffer swaps, through GLX or EGL, in the
// first eight bytes of the file that VELMORA_SWAP_COUNT names, which the probe reads from
// outside. The program neither knows of it nor controls it.
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using GlxSwapBuffers = void (*)(void*, unsigned long);
using EglSwapBuffers = unsigned (*)(void*, void*);

std::atomic<std::uint64_t>* MapCounter() {
    const char* path = std::getenv("VELMORA_SWAP_COUNT");
    if (!path) {
        return nullptr;
    }
    const int file = open(path, O_RDWR | O_CLOEXEC);
    if (file < 0) {
        return nullptr;
    }
    void* shared =
        mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    return shared == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t>*>(shared);
}

void CountSwap() {
    static std::atomic<std::uint64_t>* const counter = MapCounter();
    if (counter) {
        counter->fetch_add(1, std::memory_order_relaxed);
    }
}

}  // namespace

extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
    static const auto real = reinterpret_cast<GlxSwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    real(display, drawable);
    CountSwap();
}

extern "C" unsigned eglSwapBuffers(void* display, void* surface) {
    static const auto real = reinterpret_cast<EglSwapBuffers>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
    const unsigned swapped = real(display, surface);
    CountSwap();
    return swapped;
}
