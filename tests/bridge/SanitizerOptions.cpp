// The JVM uses SIGSEGV for its own checks, and it and its libraries allocate memory they never
// free; the sanitizer build leaves that signal to it and does not count the JVM's own memory as
// leaked in the bridge's test executables. Leaks of the game's code are still reported.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n";
}
