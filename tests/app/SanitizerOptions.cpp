// The JVM uses SIGSEGV for its own checks; the sanitizer build must leave that signal to it in
// the test executables that create one. The allocations it keeps for the life of the process
// are suppressed in the leak checker's list (app/desktop/LeakCheckSupport.cpp), which the
// reference below links in.
#include "app/desktop/LeakCheckSupport.h"

extern "C" const char* __asan_default_options() {
    return "handle_segv=0";
}

__attribute__((used)) void (*const kLinkLeakSuppressions)() = &leakcheck::pinGraphicsLibraries;
