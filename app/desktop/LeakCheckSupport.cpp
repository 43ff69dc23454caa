#include "app/desktop/LeakCheckSupport.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define BLIXO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLIXO_LEAK_CHECKED 1
#endif
#endif

namespace leakcheck {

#if defined(BLIXO_LEAK_CHECKED)
namespace {
/// Parts of the file names of the libraries that make up the GL stack.
constexpr const char* kGraphicsLibraries[] = {"EGL", "GLES", "glapi", "dri", "gallium", "LLVM", "drm", "GLX", "gbm"};

/// Collects the names of the loaded graphics libraries. It only collects: a dlopen from inside
/// dl_iterate_phdr takes the loader's locks in the opposite order of a dlopen on another thread
/// (the JVM loading its libraries while it starts), and the two would wait for each other.
int collectGraphics(struct dl_phdr_info* info, std::size_t, void* names) {
    const char* name = info->dlpi_name;
    if (!name || !*name) return 0;
    for (const char* part : kGraphicsLibraries) {
        if (std::strstr(name, part)) {
            static_cast<std::vector<std::string>*>(names)->push_back(name);
            break;
        }
    }
    return 0;
}
}  // namespace
#endif

void pinGraphicsLibraries() {
#if defined(BLIXO_LEAK_CHECKED)
    std::vector<std::string> names;
    dl_iterate_phdr(collectGraphics, &names);
    // RTLD_NOLOAD only takes another reference; RTLD_NODELETE keeps it mapped at exit.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace leakcheck

#if defined(BLIXO_LEAK_CHECKED)
// The suppressed allocations below are expected; listing them at exit would put lines of
// statistics on standard error after the host's own one-line messages.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Allocations that the graphics driver and the JVM of the Java side keep for the life of the
// process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libEGL_mesa\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libglapi\n"
           "leak:libGLESv2\n"
           "leak:libEGL.so\n"
           "leak:libdrm\n";
}
#endif
