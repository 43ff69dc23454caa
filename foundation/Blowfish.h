#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/BlowfishTables.h"

/// The save block's cipher: Blowfish (16 rounds, 64-bit blocks, electronic-codebook use) with the
/// save format's byte-order conventions, which differ from the published reference in three
/// places (see Blowfish.cpp). A cipher object lives for one read or one write of the store.
class Blowfish {
public:
    /// The 32-bit half-block BF_En and BF_De work on.
    using Word = std::uint32_t;

    /// Loads the standard initial tables.
    Blowfish();
    /// Loads the initial tables again, so that no key material stays in memory.
    ~Blowfish();
    Blowfish(const Blowfish&) = delete;
    Blowfish& operator=(const Blowfish&) = delete;

    /// Loads the standard initial P-array and S-boxes.
    void Reset();
    /// Resets the tables, then runs the key schedule for a non-empty pass phrase (NUL-terminated).
    void Set_Passwd(const char* passphrase);
    /// The key schedule on top of the current tables; an empty pass phrase changes nothing.
    void Gen_Subkeys(const char* passphrase);

    /// Enciphers `length` bytes in place, each 8-byte block by itself. A length that is not a
    /// multiple of 8 leaves the data unchanged and prints a console diagnostic.
    void Encrypt(unsigned char* data, std::size_t length);
    /// Deciphers `length` bytes in place, as Encrypt.
    void Decrypt(unsigned char* data, std::size_t length);

    /// Enciphers one block given as its two halves.
    void BF_En(Word& left, Word& right) const;
    /// Deciphers one block given as its two halves.
    void BF_De(Word& left, Word& right) const;

private:
    static constexpr int kRounds = 16;
    static constexpr std::size_t kBlockSize = 8;
    static constexpr std::size_t kHalfBlockSize = 4;

    Word F(Word x) const;
    /// The 16 rounds and the final whitening with the P-array entries firstKey,
    /// firstKey + keyStep, ... (0 up to 17 enciphers, 17 down to 0 deciphers).
    void feistel(Word& left, Word& right, int firstKey, int keyStep) const;
    bool checkLength(std::size_t length) const;
    /// Runs `cipher` on each 8-byte block of `data` in place (little-endian halves); nothing, with
    /// the diagnostic, for a length that is not a multiple of 8.
    void eachBlock(unsigned char* data, std::size_t length, void (Blowfish::*cipher)(Word&, Word&) const) const;

    Word mP[BlowfishTables::kPWords];
    Word mS[BlowfishTables::kSBoxes][BlowfishTables::kSWords];
};
