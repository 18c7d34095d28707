// Preloaded into a show process (LD_PRELOAD): counts its glXSwapBuffers calls in the first eight
// bytes of the file that VELMORA_SWAP_COUNT names, which the probe reads from outside. The
// program neither knows of it nor controls it.
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using SwapBuffers = void (*)(void*, unsigned long);

std::atomic<std::uint64_t>* MapCounter() {
    const char* path = std::getenv("VELMORA_SWAP_COUNT");
    if (!path) {
        return nullptr;
    }
    const int file = open(path, O_RDWR | O_CLOEXEC);
    if (file < 0) {
        return nullptr;
    }
    void* shared = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    return shared == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t>*>(shared);
}

}  // namespace

extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
    static const auto real = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static std::atomic<std::uint64_t>* const counter = MapCounter();
    real(display, drawable);
    if (counter) {
        counter->fetch_add(1, std::memory_order_relaxed);
    }
}
