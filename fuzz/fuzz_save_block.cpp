// The save store's reader on arbitrary input. The first byte picks what the rest is:
// even - a stored text as the settings store would hand it over (Base64 of a block);
// odd  - a block body, which is given a correct check value and enciphered first, so that the
//        line parser sees arbitrary plain bytes. Whatever such a body yields must come back
//        unchanged after writing and reading it again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "blixo/BuildSettings.h"
#include "foundation/Blowfish.h"
#include "foundation/DataUtils.h"
#include "foundation/SaveManager.h"

namespace {

std::string storedFromBody(const std::uint8_t* data, std::size_t size) {
    const std::size_t body = (size + 7) / 8 * 8;
    std::vector<unsigned char> block(8 + (body == 0 ? 8 : body), 0);
    if (size) std::memcpy(block.data() + 8, data, size);
    const std::uint64_t check = DataUtils::generateHash(block.data() + 8, block.size() - 8);
    for (int i = 0; i < 8; ++i) block[i] = static_cast<unsigned char>(check >> (8 * i));
    Blowfish cipher;
    cipher.Set_Passwd(blixo::settings::kSavePassphrase);
    cipher.Encrypt(block.data(), block.size());
    return DataUtils::base64Encode(block.data(), block.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    SaveManager::Entries entries;
    if ((data[0] & 1) == 0) {
        SaveManager::decodeBlock(std::string(reinterpret_cast<const char*>(data + 1), size - 1), entries);
        return 0;
    }
    if (!SaveManager::decodeBlock(storedFromBody(data + 1, size - 1), entries)) std::abort();
    SaveManager::Entries again;
    if (!SaveManager::decodeBlock(SaveManager::encodeBlock(entries), again) || again != entries) std::abort();
    return 0;
}
