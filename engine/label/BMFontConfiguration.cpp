// AngelCode BMFont text files.
//
// The file is read line by line. A line is a tag followed by key=value pairs separated by
// white space; a value is either a run of non-blank characters or a double-quoted string
// (which may hold blanks). Only the tags and keys the labels use are interpreted:
//   common lineHeight= base= scaleW= scaleH= pages=
//   page id= file=
//   chars count=              char id= x= y= width= height= xoffset= yoffset= xadvance= page=
//   kernings count=           kerning first= second= amount=
// Every number is checked against the limits in the header before it is stored, and the
// announced counts are checked against what the file holds, so a damaged or hostile file
// is rejected as a whole instead of producing a half-built font.
#include "engine/label/BMFontConfiguration.h"

#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "bmfont";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

/// A decimal integer with an optional sign, within [minValue, maxValue]; nothing else.
bool parseInt(std::string_view text, long long minValue, long long maxValue, long long* out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return false;
    long long value = 0;
    const long long limit = maxValue > -minValue ? maxValue : -minValue;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > limit) return false;
    }
    if (negative) value = -value;
    if (value < minValue || value > maxValue) return false;
    *out = value;
    return true;
}

}  // namespace

class BMFontConfiguration::Parser {
public:
    explicit Parser(BMFontConfiguration& config) : mConfig(config) {}

    bool run(std::string_view data) {
        std::size_t pos = 0;
        while (pos < data.size()) {
            std::size_t end = data.find('\n', pos);
            if (end == std::string_view::npos) end = data.size();
            if (!parseLine(data.substr(pos, end - pos))) return false;
            pos = end + 1;
        }
        return finish();
    }

private:
    using Field = std::pair<std::string_view, std::string_view>;

    /// Splits a line into its tag and key=value fields; false for an unclosed quote.
    bool tokenize(std::string_view line, std::string_view* tag) {
        mFields.clear();
        std::size_t i = 0;
        const std::size_t n = line.size();
        while (i < n && isBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < n && !isBlank(line[i])) ++i;
        *tag = line.substr(start, i - start);
        while (i < n) {
            while (i < n && isBlank(line[i])) ++i;
            if (i == n) break;
            start = i;
            while (i < n && !isBlank(line[i]) && line[i] != '=') ++i;
            const std::string_view key = line.substr(start, i - start);
            if (i == n || line[i] != '=') continue;  // a bare word: no value
            ++i;
            std::string_view value;
            if (i < n && line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) return false;
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                start = i;
                while (i < n && !isBlank(line[i])) ++i;
                value = line.substr(start, i - start);
            }
            mFields.emplace_back(key, value);
        }
        return true;
    }

    const std::string_view* find(std::string_view key) const {
        // The last occurrence wins, as a later assignment would.
        for (auto it = mFields.rbegin(); it != mFields.rend(); ++it)
            if (it->first == key) return &it->second;
        return nullptr;
    }

    /// A required integer field within limits.
    bool require(std::string_view key, long long minValue, long long maxValue, long long* out) const {
        const std::string_view* value = find(key);
        return value && parseInt(*value, minValue, maxValue, out);
    }

    /// An optional integer field: absent leaves `out` alone; present must be valid.
    bool optional(std::string_view key, long long minValue, long long maxValue, long long* out) const {
        const std::string_view* value = find(key);
        return !value || parseInt(*value, minValue, maxValue, out);
    }

    bool parseLine(std::string_view line) {
        std::string_view tag;
        if (!tokenize(line, &tag)) return false;
        if (tag == "common") return parseCommon();
        if (tag == "page") return parsePage();
        if (tag == "chars") return parseCount(kMaxGlyphs, &mExpectedGlyphs);
        if (tag == "char") return parseGlyph();
        if (tag == "kernings") return parseCount(kMaxKernings, &mExpectedKernings);
        if (tag == "kerning") return parseKerning();
        return true;  // "info" and anything else: nothing the labels use
    }

    bool parseCommon() {
        long long lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 1;
        if (!require("lineHeight", 1, kMaxPixelValue, &lineHeight)) return false;
        if (!optional("base", -kMaxPixelValue, kMaxPixelValue, &base)) return false;
        if (!optional("scaleW", 0, kMaxPixelValue, &scaleW)) return false;
        if (!optional("scaleH", 0, kMaxPixelValue, &scaleH)) return false;
        if (!optional("pages", 1, kMaxPages, &pages)) return false;
        mConfig.mLineHeight = static_cast<int>(lineHeight);
        mConfig.mBase = static_cast<int>(base);
        mConfig.mScaleW = static_cast<int>(scaleW);
        mConfig.mScaleH = static_cast<int>(scaleH);
        mHasCommon = true;
        return true;
    }

    bool parsePage() {
        long long id = 0;
        if (!require("id", 0, kMaxPages - 1, &id)) return false;
        const std::string_view* file = find("file");
        if (!file || file->empty() || file->size() > kMaxPageFileName) return false;
        if (file->find('\0') != std::string_view::npos) return false;
        if (id == 0) mConfig.mPageFile.assign(file->data(), file->size());
        return true;
    }

    bool parseCount(std::size_t limit, long long* out) {
        return require("count", 0, static_cast<long long>(limit), out);
    }

    bool parseGlyph() {
        long long id = 0, x = 0, y = 0, width = 0, height = 0, xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
        constexpr long long m = kMaxPixelValue;
        if (!require("id", 0, kMaxCodePoint, &id) || !require("x", 0, m, &x) || !require("y", 0, m, &y) ||
            !require("width", 0, m, &width) || !require("height", 0, m, &height) ||
            !require("xoffset", -m, m, &xOffset) || !require("yoffset", -m, m, &yOffset) ||
            !require("xadvance", -m, m, &xAdvance) || !optional("page", 0, kMaxPages - 1, &page))
            return false;
        if (x + width > m || y + height > m) return false;
        if (++mGlyphLines > kMaxGlyphs) return false;
        if (page != 0) return true;
        BMFontGlyph glyph;
        glyph.id = static_cast<std::uint32_t>(id);
        glyph.x = static_cast<int>(x);
        glyph.y = static_cast<int>(y);
        glyph.width = static_cast<int>(width);
        glyph.height = static_cast<int>(height);
        glyph.xOffset = static_cast<int>(xOffset);
        glyph.yOffset = static_cast<int>(yOffset);
        glyph.xAdvance = static_cast<int>(xAdvance);
        mConfig.mGlyphs[glyph.id] = glyph;
        return true;
    }

    bool parseKerning() {
        long long first = 0, second = 0, amount = 0;
        if (!require("first", 0, kMaxCodePoint, &first) || !require("second", 0, kMaxCodePoint, &second) ||
            !require("amount", -kMaxPixelValue, kMaxPixelValue, &amount))
            return false;
        if (++mKerningLines > kMaxKernings) return false;
        mConfig.mKernings[kerningKey(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second))] =
            static_cast<int>(amount);
        return true;
    }

    bool finish() const {
        if (!mHasCommon || mConfig.mPageFile.empty() || mGlyphLines == 0) return false;
        if (mGlyphLines < static_cast<std::size_t>(mExpectedGlyphs)) return false;
        if (mKerningLines < static_cast<std::size_t>(mExpectedKernings)) return false;
        // Every glyph must lie on the page the file was made for.
        for (const auto& entry : mConfig.mGlyphs) {
            const BMFontGlyph& g = entry.second;
            if (mConfig.mScaleW > 0 && g.x + g.width > mConfig.mScaleW) return false;
            if (mConfig.mScaleH > 0 && g.y + g.height > mConfig.mScaleH) return false;
        }
        return true;
    }

    BMFontConfiguration& mConfig;
    std::vector<Field> mFields;
    bool mHasCommon = false;
    long long mExpectedGlyphs = 0;
    long long mExpectedKernings = 0;
    std::size_t mGlyphLines = 0;
    std::size_t mKerningLines = 0;
};

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::parse(const char* data, std::size_t size) {
    if (!data || size > kMaxFileSize) return nullptr;
    auto config = std::make_shared<BMFontConfiguration>();
    Parser parser(*config);
    if (!parser.run(std::string_view(data, size))) return nullptr;
    return config;
}

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::forFile(const std::string& fntFile) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(fntFile);
    auto& entries = cache();
    auto it = entries.find(path);
    if (it != entries.end()) return it->second;
    bool ok = false;
    const std::string text = files.getStringFromFile(path, &ok);
    if (!ok) {
        logTagged(kLogTag, "cannot read font file %s", fntFile.c_str());
        return nullptr;
    }
    std::shared_ptr<const BMFontConfiguration> config = parse(text.data(), text.size());
    if (!config) {
        logTagged(kLogTag, "damaged font file %s", fntFile.c_str());
        return nullptr;
    }
    entries[path] = config;
    return config;
}

void BMFontConfiguration::purgeCache() {
    cache().clear();
}

std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& BMFontConfiguration::cache() {
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>> entries;
    return entries;
}

const BMFontGlyph* BMFontConfiguration::getGlyph(std::uint32_t id) const {
    auto it = mGlyphs.find(id);
    return it == mGlyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(std::uint32_t first, std::uint32_t second) const {
    if (mKernings.empty()) return 0;
    auto it = mKernings.find(kerningKey(first, second));
    return it == mKernings.end() ? 0 : it->second;
}

}  // namespace engine
