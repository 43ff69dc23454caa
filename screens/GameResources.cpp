/*
 * Passes the request to the shared Config and returns its result unchanged.
 */
#include "screens/GameResources.h"

#include "screens/Config.h"

bool loadGameSheets() {
    return Config::getInstance()->initPaths();
}
