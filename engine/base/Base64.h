#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Standard Base64 (RFC 4648 alphabet, "=" fill, no line breaks) of `length` bytes.
std::string base64Encode(const unsigned char* data, std::size_t length);
/// Decodes standard Base64 into `out` (replacing its content); an empty text gives no bytes.
/// False, with `out` empty, when the length is not a multiple of 4 or the text holds a
/// character outside the alphabet (white space included) or a misplaced "=".
bool base64Decode(std::string_view text, std::vector<unsigned char>& out);

}  // namespace engine
