// The bitmap-font (.fnt) parser on arbitrary bytes. A font it accepts must lay out any text
// (here the input itself, as UTF-8) into finite, non-negative bounds, with and without wrapping.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/label/BMFontConfiguration.h"
#include "engine/label/BMFontLayout.h"
#include "engine/label/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::shared_ptr<const engine::BMFontConfiguration> config = engine::BMFontConfiguration::parse(text, size);
    if (!config) return 0;
    if (config->getLineHeight() <= 0 || config->getPageFile().empty()) std::abort();

    std::vector<std::uint32_t> codePoints;
    engine::utf8::decode(std::string(text, size), codePoints);
    engine::BMFontLayout layout;
    for (float wrapWidth : {0.0f, 40.0f}) {
        layout.layout(*config, codePoints, wrapWidth, engine::TextAlignment::Center, 0.5f);
        const engine::Size& bounds = layout.getSize();
        if (!std::isfinite(bounds.width) || !std::isfinite(bounds.height) || bounds.width < 0.0f ||
            bounds.height < 0.0f)
            std::abort();
        for (const auto& glyph : layout.getGlyphs())
            if (!std::isfinite(glyph.rect.origin.x) || !std::isfinite(glyph.rect.origin.y)) std::abort();
    }
    return 0;
}
