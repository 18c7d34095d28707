// Sanitizer builds only. The sanitizer runtime of GCC 12 (and of LLVM before 17) records each
// thread's block of a loaded library's thread-local storage for the leak check to scan, and
// takes a block that starts 16 bytes past a page boundary for one of glibc 2.19, with a header
// of its start and size before it. Since glibc 2.25 such a block is a heap block like any
// other, and those 16 bytes are the heap's own header: the check then scans from an
// allocation stack's number, and its tracer crashes at the exit of any program whose thread
// happens to get a block there (the show's main thread, for the GL driver's LLVM, one run in
// a few). Unrecorded, the blocks are still scanned, as heap blocks that each thread's vector
// of them points to: the leak check finds what they hold reachable, and nothing more.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
