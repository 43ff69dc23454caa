// RIFF/WAVE writer: a 44-byte header ("RIFF", "WAVE", a 16-byte "fmt " chunk for PCM, "data")
// followed by little-endian 16-bit samples, written byte by byte so that the host's byte order
// does not matter.
#include "tools/assetgen/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/assetgen/sound/Synth.h"

namespace assetgen::sound {

namespace {

// Builds the whole WAV image in memory and writes it to disk in one call. Both sizes in the header
// are worked out from the sample count before the first byte is appended, so nothing has to be
// patched afterwards. The put helpers append integers lowest byte first, and header fields and
// samples both go through them.
constexpr int kBitsPerSample = 16;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint32_t kFmtChunkSize = 16;
constexpr double kFullScale = 32767.0;

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& interleaved, int channels) {
    const auto bytesPerFrame = static_cast<std::uint32_t>(channels * kBitsPerSample / 8);
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * (kBitsPerSample / 8));
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field: 44 + dataBytes - 8.
    put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    put32(out, kFmtChunkSize);
    put16(out, kFormatPcm);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, synth::kSampleRate);
    put32(out, synth::kSampleRate * bytesPerFrame);
    put16(out, static_cast<std::uint16_t>(bytesPerFrame));
    put16(out, kBitsPerSample);
    out += "data";
    put32(out, dataBytes);
    for (float s : interleaved) {
        const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // Scaling by 32767 keeps both ends symmetric: -1.0 gives -32767, and 0.5 gives 16383.5,
        // which lround takes away from zero to 16384.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * kFullScale));
        // The unsigned cast keeps the two's complement bits, so -1 is stored as 0xFFFF.
        put16(out, static_cast<std::uint16_t>(value));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace assetgen::sound
