/*
 * Tests the cipher in two separate ways. A reference implementation with big-endian conventions
 * proves the constant tables against known ciphertexts, and the remaining tests check the Blowfish
 * class for its round trip, independent blocks, little-endian halves, keying and refusal of
 * lengths that aren't whole blocks. The two ciphers are never compared with each other, because
 * they read bytes into words differently. Blowfish works in place and is given its pass phrase
 * before data is enciphered.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Blowfish.h"
#include "foundation/BlowfishTables.h"

namespace {

using Word = std::uint32_t;

/// Blowfish exactly as published (big-endian halves, S0 on the most significant byte, key words
/// with the first key byte most significant), on our generated tables. It exists to prove the
/// tables against the published test vectors.
class ReferenceBlowfish {
public:
    // The key must not be empty: it is indexed and its size is a divisor. The tables are copied
    // first because keying overwrites them.
    explicit ReferenceBlowfish(const std::vector<unsigned char>& key) {
        std::memcpy(mP, BlowfishTables::kInitialP, sizeof mP);
        std::memcpy(mS, BlowfishTables::kInitialS, sizeof mS);
        std::size_t j = 0;
        for (Word& p : mP) {
            Word word = 0;
            for (int k = 0; k < 4; ++k) {
                // The bytes 01 23 45 67 become 0x01234567. An 8-byte key gives two words, which
                // are used in turn over the 18 entries.
                word = (word << 8) | key[j];
                j = (j + 1) % key.size();
            }
            p ^= word;
        }
        // l and r run on through both loops: each result is stored and enciphered again with the
        // entries replaced so far, 9 times for mP and 512 times for mS.
        Word l = 0, r = 0;
        for (int i = 0; i < 18; i += 2) {
            encipher(l, r);
            mP[i] = l;
            mP[i + 1] = r;
        }
        for (auto& box : mS)
            for (int i = 0; i < 256; i += 2) {
                encipher(l, r);
                box[i] = l;
                box[i + 1] = r;
            }
    }

    std::uint64_t encipherBlock(std::uint64_t block) {
        Word l = static_cast<Word>(block >> 32), r = static_cast<Word>(block);
        encipher(l, r);
        return (std::uint64_t{l} << 32) | r;
    }

private:
    Word f(Word x) const {
        // Sums wrap modulo 2^32. For x = 0x01020304 the entries are 1, 2, 3 and 4 of the four
        // boxes in order.
        return ((mS[0][x >> 24] + mS[1][(x >> 16) & 0xFF]) ^ mS[2][(x >> 8) & 0xFF]) + mS[3][x & 0xFF];
    }
    void encipher(Word& l, Word& r) const {
        for (int i = 0; i < 16; ++i) {
            l ^= mP[i];
            r ^= f(l);
            std::swap(l, r);
        }
        // Undoes the swap of the sixteenth round, so that mP[16] and mP[17] meet the intended
        // halves.
        std::swap(l, r);
        r ^= mP[16];
        l ^= mP[17];
    }

    Word mP[18];
    Word mS[4][256];
};

std::vector<unsigned char> keyBytes(std::uint64_t key) {
    std::vector<unsigned char> out;
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<unsigned char>(key >> (8 * i)));
    return out;
}

TEST(BlowfishTest, TablesAreTheHexDigitsOfPi) {
    EXPECT_EQ(BlowfishTables::kInitialP[0], 0x243F6A88u);
    EXPECT_EQ(BlowfishTables::kInitialP[17], 0x8979FB1Bu);
    EXPECT_EQ(BlowfishTables::kInitialS[0][0], 0xD1310BA6u);
    EXPECT_EQ(BlowfishTables::kInitialS[3][255], 0x3AC372E6u);
}

TEST(BlowfishTest, TablesGiveThePublishedCiphertextsUnderThePublishedConventions) {
    struct Vector {
        std::uint64_t key, plain, cipher;
    };
    const Vector vectors[] = {
        {0x0000000000000000, 0x0000000000000000, 0x4EF997456198DD78},
        {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0x51866FD5B85ECB8A},
        {0x3000000000000000, 0x1000000000000001, 0x7D856F9A613063F2},
        {0x1111111111111111, 0x1111111111111111, 0x2466DD878B963C9D},
        {0x0123456789ABCDEF, 0x1111111111111111, 0x61F9C3802281B096},
        {0xFEDCBA9876543210, 0x0123456789ABCDEF, 0x0ACEAB0FC6A0A28D},
        {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x59C68245EB05282B},
        {0x0131D9619DC1376E, 0x5CD54CA83DEF57DA, 0xB1B8CC0B250F09A0},
        {0x1C587F1C13924FEF, 0x305532286D6F295A, 0x55CB3774D13EF201},
    };
    for (const Vector& v : vectors) {
        ReferenceBlowfish cipher(keyBytes(v.key));
        EXPECT_EQ(cipher.encipherBlock(v.plain), v.cipher) << std::hex << v.key;
    }
}

TEST(BlowfishTest, DecryptUndoesEncrypt) {
    std::vector<unsigned char> plain;
    // Wraps at 256, as in 7 * 37 + 11 = 270, stored as 14; the 64 bytes make eight blocks without
    // a repeated value.
    for (int i = 0; i < 64; ++i) plain.push_back(static_cast<unsigned char>(i * 37 + 11));
    for (const char* passphrase : {"Blixo-dev-passphrase-23", "k", ""}) {
        std::vector<unsigned char> data = plain;
        Blowfish cipher;
        cipher.Set_Passwd(passphrase);
        cipher.Encrypt(data.data(), data.size());
        EXPECT_NE(data, plain) << passphrase;
        cipher.Decrypt(data.data(), data.size());
        EXPECT_EQ(data, plain) << passphrase;
    }
}

TEST(BlowfishTest, EachBlockIsEncipheredByItself) {
    std::vector<unsigned char> data(32, 0);
    // Blocks 0, 1 and 3 hold zeros and block 2 holds text. Block 3 must still match block 0, which
    // chaining from block 2 would prevent.
    std::memcpy(data.data() + 16, "ABCDEFGH", 8);
    Blowfish cipher;
    cipher.Set_Passwd("Blixo-dev-passphrase-23");
    cipher.Encrypt(data.data(), data.size());
    EXPECT_EQ(std::memcmp(data.data(), data.data() + 8, 8), 0);
    EXPECT_NE(std::memcmp(data.data(), data.data() + 16, 8), 0);
    EXPECT_EQ(std::memcmp(data.data(), data.data() + 24, 8), 0);
}

TEST(BlowfishTest, BlockHalvesAreLittleEndianWords) {
    Blowfish cipher;
    cipher.Set_Passwd("Blixo-dev-passphrase-23");
    unsigned char bytes[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    Blowfish::Word left = 0x04030201, right = 0x08070605;
    cipher.BF_En(left, right);
    cipher.Encrypt(bytes, sizeof bytes);
    // The top byte is widened before its shift, because a byte of 0x80 or more shifted by 24
    // wouldn't fit a signed int.
    const Blowfish::Word gotLeft = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (Blowfish::Word{bytes[3]} << 24);
    const Blowfish::Word gotRight = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (Blowfish::Word{bytes[7]} << 24);
    EXPECT_EQ(gotLeft, left);
    EXPECT_EQ(gotRight, right);
    cipher.BF_De(left, right);
    EXPECT_EQ(left, 0x04030201u);
    EXPECT_EQ(right, 0x08070605u);
}

TEST(BlowfishTest, PassphraseResetsTheTablesFirst) {
    // One enciphered block stands for the state of the tables: equal tables give equal results.
    auto encipherZero = [](Blowfish& cipher) {
        Blowfish::Word l = 0, r = 0;
        cipher.BF_En(l, r);
        return (std::uint64_t{l} << 32) | r;
    };
    Blowfish once;
    once.Set_Passwd("Blixo-dev-passphrase-23");
    Blowfish twice;
    twice.Set_Passwd("another pass phrase");
    // The first phrase must leave no trace; keying on top of its tables would give another result.
    twice.Set_Passwd("Blixo-dev-passphrase-23");
    EXPECT_EQ(encipherZero(once), encipherZero(twice));

    Blowfish fresh;
    Blowfish emptied;
    emptied.Set_Passwd("something");
    emptied.Set_Passwd("");
    EXPECT_EQ(encipherZero(fresh), encipherZero(emptied));
    emptied.Gen_Subkeys("something");
    EXPECT_NE(encipherZero(fresh), encipherZero(emptied));
    emptied.Reset();
    EXPECT_EQ(encipherZero(fresh), encipherZero(emptied));
}

TEST(BlowfishTest, LengthNotAMultipleOf8LeavesDataAndPrintsDiagnostic) {
    const std::string expected = "\aBlowfish requires the input to be a multiple of 8 bytes (64bits) to work.\n";
    // 9 and 15 contain a whole block, which must stay untouched as well.
    for (std::size_t length : {1u, 7u, 9u, 15u}) {
        std::vector<unsigned char> data(16, 0x5A);
        Blowfish cipher;
        cipher.Set_Passwd("Blixo-dev-passphrase-23");
        testing::internal::CaptureStderr();
        cipher.Encrypt(data.data(), length);
        cipher.Decrypt(data.data(), length);
        // One message from Encrypt and one from Decrypt.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected + expected) << length;
        EXPECT_EQ(data, std::vector<unsigned char>(16, 0x5A)) << length;
    }
}

}  // namespace
