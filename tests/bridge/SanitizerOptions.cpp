// The JVM uses SIGSEGV for its own checks; the sanitizer build must leave that signal to it in
// the bridge's test executables.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0";
}
