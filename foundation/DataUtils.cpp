// Buffer helpers.
//
// generateHash: 64-bit arithmetic modulo 2^64. b is the first byte (0-255), h = 0, m = 1; n
// times: h += b * m, then m *= (m XOR h). The loop never advances through the data, so only
// the first byte and the length enter the value. Stored save blocks carry check values made
// exactly this way; a hash over all bytes would reject every one of them.
//
// Base64 decoding is strict: the save block is always written without line breaks, so any
// character outside the alphabet means the stored text is not ours, and the block is refused.
#include "foundation/DataUtils.h"

#include <zlib.h>

namespace DataUtils {

namespace {

constexpr int kGzipWindowBits = 31;  // 15 (32 KiB window) + 16 (gzip header and trailer)
constexpr int kMemoryLevel = 8;
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kFill = '=';

int digitOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

unsigned long compressData(const unsigned char* input, unsigned long inputLength, unsigned char* output,
                           unsigned long outputCapacity) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return 0;
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(inputLength);
    stream.next_out = output;
    stream.avail_out = static_cast<uInt>(outputCapacity);
    deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    return outputCapacity - stream.avail_out;
}

void readLine(const char*& cursor, char* line) {
    while (*cursor != '\n' && *cursor != '\0') *line++ = *cursor++;
    *line = '\0';
    if (*cursor == '\n') ++cursor;
}

std::string base64Encode(const unsigned char* data, std::size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < length; i += 3) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = length - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t{data[i]} << 16;
        if (rest == 2) v |= std::uint32_t{data[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : kFill;
        out += kFill;
    }
    return out;
}

bool base64Decode(const std::string& text, std::vector<unsigned char>& out) {
    out.clear();
    if (text.empty() || text.size() % 4 != 0) return false;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        int fill = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            int d = digitOf(c);
            if (d < 0) {
                // "=" only as the last one or two characters of the text.
                if (c != kFill || !lastGroup || k < 2) {
                    out.clear();
                    return false;
                }
                ++fill;
                d = 0;
            } else if (fill > 0) {
                out.clear();
                return false;
            }
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<unsigned char>((v >> 16) & 0xFF));
        if (fill < 2) out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
        if (fill < 1) out.push_back(static_cast<unsigned char>(v & 0xFF));
    }
    return true;
}

std::uint64_t generateHash(const unsigned char* data, std::size_t n) {
    if (n == 0) return 0;
    const std::uint64_t b = data[0];
    std::uint64_t h = 0;
    std::uint64_t m = 1;
    for (std::size_t i = 0; i < n; ++i) {
        h += b * m;
        m *= (m ^ h);
    }
    return h;
}

}  // namespace DataUtils
