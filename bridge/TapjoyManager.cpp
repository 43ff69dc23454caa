/*
 * Passes the offer wall's connect and open calls on to the Java bridge through one lazily created
 * object; after release(), callers must fetch the instance again.
 */
#include "bridge/TapjoyManager.h"

#include "bridge/JavaBridge.h"

TapjoyManager* TapjoyManager::mInstance = nullptr;

TapjoyManager* TapjoyManager::getInstance() {
    if (!mInstance) mInstance = new TapjoyManager();
    return mInstance;
}

void TapjoyManager::release() {
    delete mInstance;
    mInstance = nullptr;
}

void TapjoyManager::init(const char* applicationId, const char* secretKey) {
    TapjoyManager_init(applicationId, secretKey);
}

void TapjoyManager::showOffers() {
    TapjoyManager_showOffers();
}
