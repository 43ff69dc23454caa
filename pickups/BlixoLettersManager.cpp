#include "pickups/BlixoLettersManager.h"

#include <cstdio>

#include "foundation/SaveManager.h"
#include "foundation/Utils.h"

// getMissingLetter: every missing letter weighs 100, the one handed out last weighs 1. A number
// r from 0 to S - 1 (S the sum) is drawn and the weights are subtracted in word order; the first
// letter after whose subtraction r is below 1 wins. The first missing letter thus has one chance
// more than its weight and the last one one chance less, and the last letter always catches
// what is left, because r - S is always below 1.

namespace {

void letterKey(int index, char* key, std::size_t size) {
    std::snprintf(key, size, BlixoLettersManager::kSavedLetterKeyFormat, index);
}

}  // namespace

void BlixoLettersManager::load() {
    SaveManager* store = SaveManager::getInstance();
    for (int i = 0; i < kLetterCount; ++i) {
        char key[32];
        letterKey(i, key, sizeof key);
        mOwned[i] = store->getBoolForKey(key, false);
    }
}

void BlixoLettersManager::save() {
    SaveManager* store = SaveManager::getInstance();
    for (int i = 0; i < kLetterCount; ++i) {
        char key[32];
        letterKey(i, key, sizeof key);
        store->setBoolForKey(key, mOwned[i]);
    }
    store->synchronize();
}

void BlixoLettersManager::reset() {
    for (bool& owned : mOwned) owned = false;
    save();
    mLastOffered = -1;
}

int BlixoLettersManager::getLetterIndex(char letter) {
    for (int i = 0; i < kLetterCount; ++i) {
        if (kWord[i] == letter) return i;
    }
    return -1;
}

int BlixoLettersManager::getCompleteLetterCount() const {
    int count = 0;
    for (bool owned : mOwned) count += owned ? 1 : 0;
    return count;
}

bool BlixoLettersManager::hasLetter(char letter) const {
    int index = getLetterIndex(letter);
    return index >= 0 && mOwned[index];
}

char BlixoLettersManager::getMissingLetter() {
    int weights[kLetterCount];
    int sum = 0;
    for (int i = 0; i < kLetterCount; ++i) {
        weights[i] = mOwned[i] ? 0 : (i == mLastOffered ? kLastOfferedWeight : kMissingLetterWeight);
        sum += weights[i];
    }
    if (sum == 0) return 0;

    int r = Utils::generateInt(0, sum);
    for (int i = 0; i < kLetterCount; ++i) {
        if (weights[i] == 0) continue;
        r -= weights[i];
        if (r < 1) {
            mLastOffered = i;
            return kWord[i];
        }
    }
    return 0;
}

void BlixoLettersManager::caughtLetter(char letter) {
    int index = getLetterIndex(letter);
    if (index < 0 || mOwned[index]) return;
    mOwned[index] = true;
    save();
}
