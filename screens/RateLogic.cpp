// The decision, each time the main menu is built: nothing without a connection or once the
// player rated or refused; nothing on the day the question was last shown (those visits do not
// count either); otherwise the visit counts, and the seventh such visit asks instead of counting.
// Showing the question stores today as the last date and starts the count again.
//
// The last date is stored as calendar values (the year in full, the month 1-12), so the default
// of 1900-01-01 lies long before any real date and a fresh installation counts from its first
// visit. The save is outside data: its date values may be any int (the bases are taken off in
// 64 bits and the result kept within int), and the two counts are read as counts (0 to
// SaveManager::kMaxCount), so that no damaged value overflows.
#include "screens/RateLogic.h"

#include <algorithm>
#include <climits>

#include "blixo/BuildSettings.h"
#include "engine/base/Selectors.h"
#include "foundation/LanguageManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StringUtils.h"
#include "screens/Config.h"
#include "ui/MessageBox.h"

namespace {

/// Years in a stored calendar year beyond the date's count (years since 1900), and the month's
/// offset (stored 1-12, counted 0-11).
constexpr int kYearBase = 1900;
constexpr int kMonthBase = 1;
constexpr float kIconMargin = 10.0f;

/// The stored date value of `key` less `base`, within int.
int storedDateValue(const SaveManager& save, const char* key, int defaultValue, int base) {
    const long long value = static_cast<long long>(save.getIntegerForKey(key, defaultValue)) - base;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

void RateLogic::rateGame() {
    rateGame(Config::getInstance()->hasInternet(), DateUtils::getCurrentDate());
}

MessageBox* RateLogic::rateGame(bool online, const DateUtils::Date& today) {
    if (!online) return nullptr;
    SaveManager* save = SaveManager::getInstance();
    if (save->getBoolForKey(kRatedKey, false) || save->getBoolForKey(kRefusedKey, false)) return nullptr;

    const DateUtils::Date last{storedDateValue(*save, kLastYearKey, kDefaultLastYear, kYearBase),
                               storedDateValue(*save, kLastMonthKey, kDefaultLastMonth, kMonthBase),
                               save->getIntegerForKey(kLastDayKey, kDefaultLastDay)};
    if (DateUtils::getDaysDifference(last, today) < 1) return nullptr;

    const int count = save->getCountForKey(kCountKey, 0);
    if (count < kVisitsBeforeAsking) {
        save->setIntegerForKey(kCountKey, count + 1);
        save->synchronize();
        return nullptr;
    }

    RateLogic* logic = engine::createAutoreleasedWith<RateLogic>([](RateLogic&) { return true; });
    MessageBox* box = MessageBox::messageBoxWithText(LanguageManager::text(kTitleKey),
                                                     StringUtils::escapeCharacters(LanguageManager::text(kTextKey)),
                                                     nullptr, MessageBox::kSideLeft, kIconMargin);
    if (box) {
        box->addButton(LanguageManager::text(kLaterKey), logic, engine::menuSelector(&RateLogic::pressedLater), 0,
                       MessageBox::kButtonFontSize, MessageBox::kFontName);
        box->addButton(LanguageManager::text(kNowKey), logic, engine::menuSelector(&RateLogic::pressedNow), 0,
                       MessageBox::kButtonFontSize, MessageBox::kFontName);
        box->setBackButtonIndex(0);
        box->show();
    }

    save->setIntegerForKey(kLastYearKey, today.year + kYearBase);
    save->setIntegerForKey(kLastMonthKey, today.month + kMonthBase);
    save->setIntegerForKey(kLastDayKey, today.day);
    save->setIntegerForKey(kCountKey, 0);
    save->synchronize();
    return box;
}

void RateLogic::pressedLater(engine::Ref*) {
    SaveManager* save = SaveManager::getInstance();
    const int laters = save->getCountForKey(kLaterCountKey, 0);
    if (laters >= kLatersBeforeRefusing) save->setBoolForKey(kRefusedKey, true);
    save->setIntegerForKey(kLaterCountKey, SaveManager::addToCount(laters, 1));
    save->synchronize();
}

void RateLogic::pressedNow(engine::Ref*) {
    answerNow(Config::getInstance()->hasInternet());
}

void RateLogic::answerNow(bool online) {
    Config* config = Config::getInstance();
    if (!online) {
        config->showNoInternetMessage();
        return;
    }
    config->openURL(false, blixo::settings::kStorePageUrl);
    SaveManager* save = SaveManager::getInstance();
    save->setBoolForKey(kRatedKey, true);
    save->synchronize();
}
