/*
 * Works directly on the save store without a cached copy, so get() reflects the last set().
 */
#include "pickups/ContinueCount.h"

#include <algorithm>

#include "engine_ext/NotificationCenter.h"
#include "foundation/SaveManager.h"

namespace ContinueCount {

int get() {
    return SaveManager::getInstance()->getCountForKey(kKey, kDefault);
}

void set(int count) {
    SaveManager* save = SaveManager::getInstance();
    // A count of -3 is stored as 0.
    save->setIntegerForKey(kKey, std::clamp(count, 0, SaveManager::kMaxCount));
    save->synchronize();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(kChangedNotification, nullptr);
}

}  // namespace ContinueCount
