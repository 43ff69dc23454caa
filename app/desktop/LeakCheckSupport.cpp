#include "app/desktop/LeakCheckSupport.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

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

int pinIfGraphics(struct dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name;
    if (!name || !*name) return 0;
    for (const char* part : kGraphicsLibraries) {
        if (std::strstr(name, part)) {
            // RTLD_NOLOAD only takes another reference; RTLD_NODELETE keeps it mapped at exit.
            dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            break;
        }
    }
    return 0;
}
}  // namespace
#endif

void pinGraphicsLibraries() {
#if defined(BLIXO_LEAK_CHECKED)
    dl_iterate_phdr(pinIfGraphics, nullptr);
#endif
}

}  // namespace leakcheck

#if defined(BLIXO_LEAK_CHECKED)
// Allocations that the graphics driver keeps for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libglapi\n"
           "leak:libGLESv2\n"
           "leak:libEGL.so\n"
           "leak:libdrm\n";
}
#endif
