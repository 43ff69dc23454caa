#include "app/desktop/SaveStamp.h"

#include "foundation/SaveManager.h"

namespace savestamp {

std::string padFor(long count) {
    const std::string unit = std::to_string(count) + ";";
    std::string pad;
    pad.reserve(kPadLength + unit.size());
    while (pad.size() < kPadLength) pad += unit;
    pad.resize(kPadLength);
    return pad;
}

bool stamp(std::FILE* out) {
    SaveManager* save = SaveManager::getInstance();
    if (!save->isLoaded()) return false;
    const int count = save->getIntegerForKey(kCountKey, 0) + 1;
    save->setIntegerForKey(kCountKey, count);
    save->setValueForKey(kPadKey, padFor(count).c_str());
    save->synchronize();
    std::fprintf(out, "saved %d\n", count);
    std::fflush(out);
    return true;
}

}  // namespace savestamp
