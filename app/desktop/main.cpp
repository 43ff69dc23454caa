// The desktop host of the game: `blixo --help` lists the options.
#include <cstdio>

#include "app/desktop/DesktopHost.h"
#include "app/desktop/HostOptions.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "blixo: %s (see blixo --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(hostUsage(), stdout);
        return 0;
    }
    DesktopHost host(options, argc > 0 ? argv[0] : "blixo");
    return host.run();
}
