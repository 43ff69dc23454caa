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

#include "engine/base/Base64.h"

namespace DataUtils {

namespace {

constexpr int kGzipWindowBits = 31;  // 15 (32 KiB window) + 16 (gzip header and trailer)
constexpr int kMemoryLevel = 8;

}  // namespace

unsigned long compressData(const unsigned char* input, unsigned long inputLength, unsigned char* output,
                           unsigned long outputCapacity) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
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
    return engine::base64Encode(data, length);
}

bool base64Decode(const std::string& text, std::vector<unsigned char>& out) {
    if (text.empty()) {
        out.clear();
        return false;
    }
    return engine::base64Decode(text, out);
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
