// UTF-8 decoding with the well-formedness rules of Unicode (table 3-7): the second byte of a
// sequence is range-checked against its lead byte, which rules out overlong forms, surrogates
// and values past U+10FFFF without decoding first.
#include "engine/label/Utf8.h"

namespace engine::utf8 {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

/// Length and first code point bits of the sequence at `pos`; length 0 when malformed.
std::size_t decodeAt(const std::string& text, std::size_t pos, std::uint32_t* codePoint) {
    const std::size_t size = text.size();
    if (pos >= size) return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80u) {
        *codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80u, high = 0xBFu;
    std::uint32_t value = 0;
    if (lead >= 0xC2u && lead <= 0xDFu) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0u) low = 0xA0u;
        if (lead == 0xEDu) high = 0x9Fu;
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0u) low = 0x90u;
        if (lead == 0xF4u) high = 0x8Fu;
    } else {
        return 0;
    }
    if (pos + length > size) return 0;
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (second < low || second > high) return 0;
    value = (value << 6) | (second & 0x3Fu);
    for (std::size_t i = 2; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) return 0;
        value = (value << 6) | (byte & 0x3Fu);
    }
    *codePoint = value;
    return length;
}

}  // namespace

void decode(const std::string& text, std::vector<std::uint32_t>& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = decodeAt(text, pos, &codePoint);
        if (length == 0) {
            ++pos;
            continue;
        }
        out.push_back(codePoint);
        pos += length;
    }
}

std::size_t sequenceLengthAt(const std::string& text, std::size_t pos) {
    std::uint32_t codePoint = 0;
    return decodeAt(text, pos, &codePoint);
}

}  // namespace engine::utf8
