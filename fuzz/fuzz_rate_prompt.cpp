// The rating question's saved values on arbitrary texts: the input's lines are the stored
// "RatedGame", "RefusedRateGame", "RatedLastYear", "RatedLastMonth", "RatedLastDay", "RateCount"
// and "LaterRateCount" (a line the input does not have is no entry). The main menu's decision
// then runs on a fixed day with a connection, and the answer "later" is given. Whatever the
// store held: no arithmetic overflows (the build's UBSan aborts on it), a question that was not
// asked counted the visit at most once, one that was asked stored today and a count of 0, and
// "later" stores one more answer (kept within the count range) and ends the questions from the
// third on.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "foundation/DateUtils.h"
#include "foundation/SaveManager.h"
#include "fuzz/ScratchFolder.h"
#include "screens/RateLogic.h"

namespace {

/// 4 January 2027 as DateUtils counts it (years since 1900, months from 0).
constexpr DateUtils::Date kToday{127, 0, 4};
const char* const kKeys[] = {RateLogic::kRatedKey,     RateLogic::kRefusedKey, RateLogic::kLastYearKey,
                             RateLogic::kLastMonthKey, RateLogic::kLastDayKey, RateLogic::kCountKey,
                             RateLogic::kLaterCountKey};

void useScratchFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::FileUtils::getInstance().setWritablePath(fuzzsupport::scratchFolder("rate"));
}

std::string stored(const char* key) {
    return SaveManager::getInstance()->getValueForKey(key, "(absent)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    useScratchFolder();
    SaveManager* save = SaveManager::getInstance();
    save->removeAllKeys();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (const char* key : kKeys) {
        if (start >= text.size()) break;
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string value = text.substr(start, end - start);
        if (value.find('\0') == std::string::npos) save->setValueForKey(key, value.c_str());
        start = end + 1;
    }
    const int countBefore = save->getCountForKey(RateLogic::kCountKey, 0);
    const std::string yearBefore = stored(RateLogic::kLastYearKey);

    RateLogic::rateGame(true, kToday);
    const bool asked = stored(RateLogic::kLastYearKey) == "2027" && stored(RateLogic::kLastMonthKey) == "1" &&
                       stored(RateLogic::kLastDayKey) == "4" && stored(RateLogic::kCountKey) == "0";
    const int countAfter = save->getCountForKey(RateLogic::kCountKey, 0);
    if (!asked) {
        if (stored(RateLogic::kLastYearKey) != yearBefore) std::abort();
        if (countAfter != countBefore && countAfter != countBefore + 1) std::abort();
    }

    const int latersBefore = save->getCountForKey(RateLogic::kLaterCountKey, 0);
    engine::RefPtr<RateLogic> logic(new RateLogic());
    logic->release();
    logic->pressedLater(nullptr);
    const int latersAfter = save->getIntegerForKey(RateLogic::kLaterCountKey, 0);
    if (latersAfter != SaveManager::addToCount(latersBefore, 1)) std::abort();
    if (latersBefore >= RateLogic::kLatersBeforeRefusing && !save->getBoolForKey(RateLogic::kRefusedKey, false))
        std::abort();
    // The question's answer object is autoreleased; no frame ends here to drain the pool.
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
