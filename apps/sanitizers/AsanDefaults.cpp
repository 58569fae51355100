// Defaults for the sanitizer builds of programs that open an OpenGL window. The GL driver is
// loaded with dlopen and keeps thread-local blocks of its own; asked to track those, the leak
// check guesses each block's bounds from the bytes before it and now and then scans a
// nonsense range and crashes at exit. Dynamic thread-local blocks stay reachable through the
// thread's own table, so nothing is lost by leaving them untracked.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
