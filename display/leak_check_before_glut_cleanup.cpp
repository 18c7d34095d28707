// Sanitizer builds only. glutInit registers an exit handler that closes freeglut's display,
// and Mesa then unloads its driver with blocks still allocated: a leak check after that reports
// them from code that is gone, where no suppression can name them. So glutInit is wrapped here,
// and the leak check is registered after the real one, to run before freeglut's clean-up.
#include <cstdlib>

#include <dlfcn.h>
#include <sanitizer/lsan_interface.h>

extern "C" void glutInit(int* argc, char** argv) {
    using GlutInit = void (*)(int*, char**);
    static const auto realGlutInit = reinterpret_cast<GlutInit>(dlsym(RTLD_NEXT, "glutInit"));
    realGlutInit(argc, argv);
    std::atexit([] { __lsan_do_leak_check(); });
}
