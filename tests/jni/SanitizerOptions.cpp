// The JVM allocates memory it never frees and uses SIGSEGV for its own checks; the sanitizer
// build must leave both alone in this test executable.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:handle_segv=0";
}
