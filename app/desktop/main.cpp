// Placeholder host until the engine's director exists.
#include <cstdio>

int main() {
    std::fprintf(stderr, "blixo: not built yet\n");
    return 1;
}
