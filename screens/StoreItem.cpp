/*
 * Fills an article's fields once; the description is looked up by key during construction.
 */
#include "screens/StoreItem.h"

#include <utility>

#include "foundation/LanguageManager.h"

StoreItem::StoreItem(int cost, std::string iconName, const char* descriptionKey)
    : mCost(cost),
      mIconName(std::move(iconName)),
      mDescription(LanguageManager::getInstance()->getText(descriptionKey)) {}
