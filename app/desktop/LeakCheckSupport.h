#pragma once

/// Support for leak checking in the sanitizer build.
///
/// Mesa's GL driver keeps allocations for the life of the process and is unloaded at exit,
/// after which the leak checker can no longer tell where they came from. Pinning the loaded
/// graphics libraries keeps them mapped, so the reports name them and the default suppressions
/// (graphics driver internals, and the JVM of the Java side, which also keeps its allocations)
/// apply. Both are no-ops outside the sanitizer build.
namespace leakcheck {
/// Keeps every loaded GL, EGL, DRI and LLVM library mapped until the process ends. Call it
/// once a GL context exists.
void pinGraphicsLibraries();
}  // namespace leakcheck
