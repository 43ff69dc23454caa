// Base64 in groups of three bytes to four characters. Decoding accepts "=" only as the last one
// or two characters of the last group, so every text has at most one reading.
#include "engine/base/Base64.h"

#include <cstdint>

namespace engine {

namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kFill = '=';
constexpr std::size_t kGroupBytes = 3;
constexpr std::size_t kGroupChars = 4;
constexpr unsigned kBitsPerChar = 6;
constexpr std::uint32_t kCharMask = 63;
constexpr std::uint32_t kByteMask = 0xFF;

/// The value of a Base64 character, or -1 for any other.
int digitOf(unsigned char c) {
    // The offsets follow the order of kAlphabet, so the two must change together.
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string base64Encode(const unsigned char* data, std::size_t length) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 = 2 groups, so 8 characters.
    out.reserve((length + kGroupBytes - 1) / kGroupBytes * kGroupChars);
    std::size_t i = 0;
    // Written as i + 2 < length because length - 2 would wrap for an unsigned length below 2.
    for (; i + 2 < length; i += kGroupBytes) {
        // Three bytes form 24 bits, the first byte on top, which are then cut into four 6-bit
        // indices from the top down.
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & kCharMask];
        out += kAlphabet[(v >> 12) & kCharMask];
        out += kAlphabet[(v >> 6) & kCharMask];
        out += kAlphabet[v & kCharMask];
    }
    const std::size_t rest = length - i;
    if (rest > 0) {
        // Absent bytes count as zero bits. One leftover byte gives two characters and "==", two
        // give three characters and "=".
        std::uint32_t v = std::uint32_t{data[i]} << 16;
        if (rest == 2) v |= std::uint32_t{data[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & kCharMask];
        out += kAlphabet[(v >> 12) & kCharMask];
        out += rest == 2 ? kAlphabet[(v >> 6) & kCharMask] : kFill;
        out += kFill;
    }
    return out;
}

bool base64Decode(std::string_view text, std::vector<unsigned char>& out) {
    out.clear();
    if (text.size() % kGroupChars != 0) return false;
    out.reserve(text.size() / kGroupChars * kGroupBytes);
    for (std::size_t i = 0; i < text.size(); i += kGroupChars) {
        const bool lastGroup = i + kGroupChars == text.size();
        int fill = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < kGroupChars; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            int d = digitOf(c);
            if (d < 0) {
                // Fill may stand only at positions 2 and 3 of the last group, because the first
                // byte alone needs two characters. "A===" is therefore refused.
                if (c != kFill || !lastGroup || k < 2) {
                    // Bytes of earlier groups are already in the output and must not outlive a
                    // failure.
                    out.clear();
                    return false;
                }
                ++fill;
                d = 0;
            } else if (fill > 0) {
                // A digit after a fill, as in "AB=C", is refused.
                out.clear();
                return false;
            }
            // A fill shifts in six zero bits, so v spans 24 bits in every group and the byte
            // positions below stay fixed.
            v = (v << kBitsPerChar) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<unsigned char>((v >> 16) & kByteMask));
        // One fill leaves two bytes in the group, two fills leave one.
        if (fill < 2) out.push_back(static_cast<unsigned char>((v >> 8) & kByteMask));
        if (fill < 1) out.push_back(static_cast<unsigned char>(v & kByteMask));
    }
    return true;
}

}  // namespace engine
