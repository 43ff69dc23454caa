// Blowfish with the save format's conventions.
//
// The Feistel structure, the round count and the key-schedule chain are the published ones:
// encipher = 16 rounds of (left ^= P[i]; right ^= F(left); swap), undo the last swap, then
// right ^= P[16], left ^= P[17]; decipher runs P[17] down to P[2] and finishes with P[1], P[0].
// The key schedule XORs the key words into P, then enciphers a block that starts all zero and
// stores each result in turn into P[0..17] and the S-boxes (521 encipherments).
//
// Three byte-order conventions differ from the published reference, and all three are part of
// the stored format:
//  1. A block's halves are little-endian words: left = bytes 0-3, right = bytes 4-7.
//  2. F(x) = ((S0[x & 0xFF] + S1[(x >> 8) & 0xFF]) ^ S2[(x >> 16) & 0xFF]) + S3[x >> 24]:
//     S0 takes the least significant byte (the reference gives it the most significant one).
//  3. The key word XORed into P[i] has k[4i mod L] as its least significant byte and
//     k[(4i + 3) mod L] as its most significant one.
#include "foundation/Blowfish.h"

#include <cstring>
#include <utility>

#include "engine/base/Log.h"

namespace {

constexpr const char* kLengthDiagnostic = "\aBlowfish requires the input to be a multiple of 8 bytes (64bits) to work.";

Blowfish::Word loadLittleEndian(const unsigned char* bytes) {
    return Blowfish::Word{bytes[0]} | (Blowfish::Word{bytes[1]} << 8) | (Blowfish::Word{bytes[2]} << 16) |
           (Blowfish::Word{bytes[3]} << 24);
}

void storeLittleEndian(Blowfish::Word word, unsigned char* bytes) {
    bytes[0] = static_cast<unsigned char>(word & 0xFF);
    bytes[1] = static_cast<unsigned char>((word >> 8) & 0xFF);
    bytes[2] = static_cast<unsigned char>((word >> 16) & 0xFF);
    bytes[3] = static_cast<unsigned char>((word >> 24) & 0xFF);
}

}  // namespace

Blowfish::Blowfish() {
    Reset();
}

Blowfish::~Blowfish() {
    Reset();
    // Keeps the stores above from being dropped as dead: the tables are "used" here.
    __asm__ __volatile__("" : : "r"(mP), "r"(mS) : "memory");
}

void Blowfish::Reset() {
    std::memcpy(mP, BlowfishTables::kInitialP, sizeof mP);
    std::memcpy(mS, BlowfishTables::kInitialS, sizeof mS);
}

void Blowfish::Set_Passwd(const char* passphrase) {
    Reset();
    if (passphrase && *passphrase) Gen_Subkeys(passphrase);
}

void Blowfish::Gen_Subkeys(const char* passphrase) {
    if (!passphrase) return;
    const std::size_t length = std::strlen(passphrase);
    if (length == 0) return;
    const unsigned char* key = reinterpret_cast<const unsigned char*>(passphrase);
    for (int i = 0; i < BlowfishTables::kPWords; ++i) {
        const std::size_t base = 4 * static_cast<std::size_t>(i);
        const Word word = Word{key[base % length]} | (Word{key[(base + 1) % length]} << 8) |
                          (Word{key[(base + 2) % length]} << 16) | (Word{key[(base + 3) % length]} << 24);
        mP[i] ^= word;
    }
    Word left = 0;
    Word right = 0;
    for (int i = 0; i < BlowfishTables::kPWords; i += 2) {
        BF_En(left, right);
        mP[i] = left;
        mP[i + 1] = right;
    }
    for (int box = 0; box < BlowfishTables::kSBoxes; ++box) {
        for (int i = 0; i < BlowfishTables::kSWords; i += 2) {
            BF_En(left, right);
            mS[box][i] = left;
            mS[box][i + 1] = right;
        }
    }
}

bool Blowfish::checkLength(std::size_t length) const {
    if (length % kBlockSize == 0) return true;
    engine::log("%s", kLengthDiagnostic);
    return false;
}

void Blowfish::Encrypt(unsigned char* data, std::size_t length) {
    eachBlock(data, length, &Blowfish::BF_En);
}

void Blowfish::Decrypt(unsigned char* data, std::size_t length) {
    eachBlock(data, length, &Blowfish::BF_De);
}

void Blowfish::eachBlock(unsigned char* data, std::size_t length, void (Blowfish::*cipher)(Word&, Word&) const) const {
    if (!checkLength(length)) return;
    for (std::size_t offset = 0; offset < length; offset += kBlockSize) {
        Word left = loadLittleEndian(data + offset);
        Word right = loadLittleEndian(data + offset + kHalfBlockSize);
        (this->*cipher)(left, right);
        storeLittleEndian(left, data + offset);
        storeLittleEndian(right, data + offset + kHalfBlockSize);
    }
}

Blowfish::Word Blowfish::F(Word x) const {
    const Word a = mS[0][x & 0xFF];
    const Word b = mS[1][(x >> 8) & 0xFF];
    const Word c = mS[2][(x >> 16) & 0xFF];
    const Word d = mS[3][x >> 24];
    return ((a + b) ^ c) + d;
}

void Blowfish::feistel(Word& left, Word& right, int firstKey, int keyStep) const {
    Word l = left;
    Word r = right;
    for (int round = 0; round < kRounds; ++round) {
        l ^= mP[firstKey + keyStep * round];
        r ^= F(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= mP[firstKey + keyStep * kRounds];
    l ^= mP[firstKey + keyStep * (kRounds + 1)];
    left = l;
    right = r;
}

void Blowfish::BF_En(Word& left, Word& right) const {
    feistel(left, right, 0, 1);
}

void Blowfish::BF_De(Word& left, Word& right) const {
    feistel(left, right, kRounds + 1, -1);
}
