// The character catalogue. Selection works per part type: selecting a head replaces whatever head
// was selected before, of any outfit, and heads and legs of different outfits combine freely.
// A part counts as selected when the selected prefix of its own type is its prefix, so the bald
// head (prefix "underpants_") does not make the underpants legs selected.
//
// The selected prefixes come from the save store, which is outside data: a prefix is accepted
// only when a part of that type in the catalogue carries it, so a damaged save can never name
// frames the game does not have (the hero would be drawn without those parts).
#include "pickups/CharacterManager.h"

#include <cstdio>

#include "engine/base/String.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/SaveManager.h"

CharacterManager* CharacterManager::mInstance = nullptr;

namespace {

struct CataloguePart {
    const char* iconName;
    const char* prefix;
    int group;
    int cost;
    CharacterPartType partType;
};

constexpr CharacterPartType kHead = CharacterPartType::Head;
constexpr CharacterPartType kLegs = CharacterPartType::Legs;

// In catalogue order (indexes from 0). The bald head belongs to the underpants outfit; the two
// "et_" parts form the alien outfit.
const CataloguePart kCatalogue[CharacterManager::kPartCount] = {
    {"store_head_hippie.png", "hippie_", 0, 300, kHead},
    {"store_legs_hippie.png", "hippie_", 0, 900, kLegs},
    {"store_head_mobster.png", "mobster_", 0, 2100, kHead},
    {"store_legs_mobster.png", "mobster_", 1, 4500, kLegs},
    {"store_legs_et.png", "et_", 1, 7500, kLegs},
    {"store_cast_head.png", "cast_", 1, 12000, kHead},
    {"store_legs_cast.png", "cast_", 2, 16500, kLegs},
    {"store_head_gentle.png", "gentle_", 2, 21000, kHead},
    {"store_legs_underpants.png", "underpants_", 2, 24000, kLegs},
    {"store_legs_gentle.png", "gentle_", 3, 25500, kLegs},
    {"store_head_bald.png", "underpants_", 3, 27000, kHead},
    {"store_head_et.png", "et_", 3, 30000, kHead},
    {"store_cindy_head.png", "cindy_", 4, 36000, kHead},
    {"store_cindy_legs.png", "cindy_", 4, 45000, kLegs},
    {"store_head_pumpkin.png", "pumpkin_", 4, 60000, kHead},
    {"store_zombie_legs.png", "zombie_", 5, 75000, kLegs},
    {"store_zombie_head.png", "zombie_", 5, 90000, kHead},
};

void post(const char* name, engine::Ref* payload) {
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

}  // namespace

CharacterManager* CharacterManager::getInstance() {
    if (mInstance == nullptr) mInstance = new CharacterManager();
    return mInstance;
}

void CharacterManager::release() {
    delete mInstance;
    mInstance = nullptr;
}

std::string CharacterManager::boughtKey(const std::string& iconName) {
    return iconName + kBoughtKeySuffix;
}

std::string CharacterManager::selectedKey(CharacterPartType partType) {
    char key[32];
    std::snprintf(key, sizeof key, kSelectedKeyFormat, static_cast<int>(partType));
    return key;
}

void CharacterManager::init() {
    mParts.clear();
    for (const CataloguePart& part : kCatalogue)
        addPartInfo(part.iconName, part.prefix, part.group, part.cost, part.partType);
    SaveManager* save = SaveManager::getInstance();
    for (CharacterPartType type : {kHead, kLegs}) {
        const char* stored = save->getValueForKey(selectedKey(type).c_str(), nullptr);
        const std::string prefix = stored ? stored : "";
        selectedPrefix(type) = isCatalogueOutfit(type, prefix) ? prefix : std::string();
    }
}

void CharacterManager::addPartInfo(const std::string& iconName, const std::string& prefix, int group, int cost,
                                   CharacterPartType partType) {
    CharacterPartInfo info;
    info.iconName = iconName;
    info.prefix = prefix;
    info.group = group;
    info.cost = cost;
    info.bought = SaveManager::getInstance()->getBoolForKey(boughtKey(iconName).c_str(), false);
    info.partType = partType;
    mParts.push_back(info);
}

const CharacterPartInfo* CharacterManager::getPartInfo(int index) const {
    if (index < 0 || index >= getPartCount()) return nullptr;
    return &mParts[static_cast<std::size_t>(index)];
}

int CharacterManager::getBoughtCount() const {
    int bought = 0;
    for (const CharacterPartInfo& part : mParts)
        if (part.bought) ++bought;
    return bought;
}

bool CharacterManager::isPartSelected(int index) const {
    const CharacterPartInfo* part = getPartInfo(index);
    return part && getSelectedPartPrefix(part->partType) == part->prefix;
}

const std::string& CharacterManager::getSelectedPartPrefix(CharacterPartType partType) const {
    return partType == kHead ? mSelectedHead : mSelectedLegs;
}

std::string& CharacterManager::selectedPrefix(CharacterPartType partType) {
    return partType == kHead ? mSelectedHead : mSelectedLegs;
}

bool CharacterManager::isCatalogueOutfit(CharacterPartType partType, const std::string& prefix) const {
    for (const CharacterPartInfo& part : mParts)
        if (part.partType == partType && part.prefix == prefix) return true;
    return false;
}

void CharacterManager::onPartBought(int index) {
    if (!getPartInfo(index)) return;
    CharacterPartInfo& part = mParts[static_cast<std::size_t>(index)];
    SaveManager* save = SaveManager::getInstance();
    save->setBoolForKey(boughtKey(part.iconName).c_str(), true);
    save->synchronize();
    part.bought = true;
    post(kPartBoughtNotification, engine::String::create(std::to_string(index)));
}

void CharacterManager::onPartSelected(int index) {
    const CharacterPartInfo* part = getPartInfo(index);
    if (!part) return;
    selectedPrefix(part->partType) = part->prefix;
    SaveManager* save = SaveManager::getInstance();
    save->setValueForKey(selectedKey(part->partType).c_str(), part->prefix.c_str());
    save->synchronize();
    post(kPartChangedNotification, nullptr);
}

void CharacterManager::onPartUnselected(int index) {
    if (!isPartSelected(index)) return;
    const CharacterPartInfo* part = getPartInfo(index);
    selectedPrefix(part->partType).clear();
    SaveManager* save = SaveManager::getInstance();
    save->removeKey(selectedKey(part->partType).c_str());
    save->synchronize();
    post(kPartChangedNotification, nullptr);
}
