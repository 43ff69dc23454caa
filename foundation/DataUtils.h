#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Buffer helpers: gzip compression, line reading, Base64 and the save block's check value.
namespace DataUtils {

/// Compresses `input` into `output` as one gzip stream (zlib, default level, 32 KiB window,
/// one deflate call with the finishing flush). Returns the number of bytes written; when the
/// output does not fit, the count equals outputCapacity and the stream is incomplete.
unsigned long compressData(const unsigned char* input, unsigned long inputLength, unsigned char* output,
                           unsigned long outputCapacity);

/// Copies the bytes at `cursor` up to (not including) the next line feed or zero byte into
/// `line`, ends `line` with a zero byte, and moves `cursor` to the byte that stopped the copy,
/// one further when it is a line feed. `line` must have room for the longest line.
void readLine(const char*& cursor, char* line);

/// Standard Base64 (RFC 4648 alphabet, "=" fill, no line breaks) of `length` bytes.
std::string base64Encode(const unsigned char* data, std::size_t length);
/// Decodes standard Base64 into `out` (replacing its content). False, with `out` empty, when
/// the text is empty, its length is not a multiple of 4, or it holds any character outside the
/// alphabet or a misplaced "=" (white space and line breaks included).
bool base64Decode(const std::string& text, std::vector<unsigned char>& out);

/// The save block's check value of n bytes: only the first byte and n enter it (see the
/// algorithm notes in DataUtils.cpp). 0 for n = 0.
std::uint64_t generateHash(const unsigned char* data, std::size_t n);

}  // namespace DataUtils
