#include "bridge/TapjoyManager.h"

#include "bridge/JavaBridge.h"

void TapjoyManager::init(const char* applicationId, const char* secretKey) {
    TapjoyManager_init(applicationId, secretKey);
}

void TapjoyManager::showOffers() {
    TapjoyManager_showOffers();
}
