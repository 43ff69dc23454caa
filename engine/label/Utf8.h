#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::utf8 {

/// Decodes UTF-8 `text` into code points in `out` (cleared first; its capacity is reused).
/// Malformed bytes (stray continuation bytes, overlong forms, surrogates, values past
/// U+10FFFF, cut sequences) are skipped one byte at a time.
void decode(const std::string& text, std::vector<std::uint32_t>& out);

/// The length in bytes of the well-formed sequence starting at `text[pos]`, or 0 when the
/// bytes there are malformed (or `pos` is past the end).
std::size_t sequenceLengthAt(const std::string& text, std::size_t pos);

}  // namespace engine::utf8
