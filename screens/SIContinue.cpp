/*
 * Sells continues whose number lives in Config; the article itself keeps no count, so getCount()
 * follows changes made elsewhere.
 */
#include "screens/SIContinue.h"

#include "screens/Config.h"

SIContinue::SIContinue() : StoreItem(kCost, kIconFrame, kDescriptionKey) {}

void SIContinue::onBought() {
    Config* config = Config::getInstance();
    config->setContinueCount(config->getContinueCount() + 1);
}

int SIContinue::getCount() const {
    return Config::getInstance()->getContinueCount();
}
