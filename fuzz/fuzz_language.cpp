// The language file parser on arbitrary bytes. Every text it finds must lie inside the input.
#include <cstdint>
#include <cstdlib>

#include "foundation/LanguageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LanguageManager::Texts texts;
    LanguageManager::parseTexts(reinterpret_cast<const char*>(data), size, texts);
    for (const auto& [key, text] : texts)
        if (key.size() + text.size() + 1 > size) std::abort();
    return 0;
}
