/*
 * Keeps the live-run pointer from dangling.
 */
#include "progression/RunInfo.h"

RunInfo* RunInfo::mCurrent = nullptr;

RunInfo::~RunInfo() {
    // A replaced run must not unregister its successor.
    if (mCurrent == this) mCurrent = nullptr;
}
