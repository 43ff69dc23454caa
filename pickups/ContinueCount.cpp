#include "pickups/ContinueCount.h"

#include "engine_ext/NotificationCenter.h"
#include "foundation/SaveManager.h"

namespace ContinueCount {

int get() {
    return SaveManager::getInstance()->getIntegerForKey(kKey, kDefault);
}

void set(int count) {
    SaveManager* save = SaveManager::getInstance();
    save->setIntegerForKey(kKey, count);
    save->synchronize();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(kChangedNotification, nullptr);
}

}  // namespace ContinueCount
