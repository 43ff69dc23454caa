// The JVM the desktop's Java side runs on uses SIGSEGV for its own checks; the sanitizer build
// must leave that signal to it in this test executable, which starts one.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0";
}
