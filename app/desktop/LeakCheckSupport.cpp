#include "app/desktop/LeakCheckSupport.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace leakcheck {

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

void pinGraphicsLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(pinIfGraphics, nullptr);
#endif
}

}  // namespace leakcheck

#if defined(__SANITIZE_ADDRESS__)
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
