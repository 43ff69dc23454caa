// Anchor translation unit of the game library, so that it always has at least one source.
namespace blixo {
const char* gameLibraryName() { return "blixo_game"; }
}  // namespace blixo
