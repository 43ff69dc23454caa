#pragma once

#include <string>

#include "progression/Achievement.h"

/// Type 4: both parts of the alien outfit (prefix "et_") bought.
class AchievementOutWorld : public Achievement {
public:
    static constexpr const char* kAlienPrefix = "et_";
    /// More bought alien parts than this complete it (the catalogue has two).
    static constexpr int kAlienPartsBefore = 1;

    explicit AchievementOutWorld(std::string achievementId);

    /// "OnCharacterPartBought" (a text object with the part's index).
    virtual void onBodyPartBought(engine::Ref* object);
    /// Completes when more than one bought part of the catalogue carries the alien prefix.
    void checkAlienParts();
};
