#pragma once

#include "engine/base/Ref.h"
#include "foundation/Singleton.h"

/// Which of the five letters of "blixo" the player owns (kept in the save store under
/// "saved_letter_0" ... "saved_letter_4") and which letter the tunnel lays next.
/// A service that is an engine object (foundation/Singleton.h): created and loaded from the save
/// store on first use, lives for the process, destroyed by release(); frame-loop thread only.
class BlixoLettersManager : public engine::Ref, public Singleton<BlixoLettersManager> {
public:
    using Singleton<BlixoLettersManager>::release;

    /// The word, in letter-index order (b = 0 ... o = 4).
    static constexpr const char* kWord = "blixo";
    static constexpr int kLetterCount = 5;
    /// Save key format of owned[i].
    static constexpr const char* kSavedLetterKeyFormat = "saved_letter_%d";
    /// Weight of a missing letter in getMissingLetter, and of the one handed out last.
    static constexpr int kMissingLetterWeight = 100;
    static constexpr int kLastOfferedWeight = 1;

    /// Reads the five owned flags from the save store (default false).
    void load();
    /// Writes the five owned flags and synchronizes the save store.
    void save();
    /// Owns no letter any more (saved at once); forgets the letter last handed out.
    void reset();

    /// The index of `letter` in "blixo", -1 for any other character.
    static int getLetterIndex(char letter);
    /// The number of owned letters (0-5).
    int getCompleteLetterCount() const;
    /// True when all five letters are owned.
    bool hasAllLetters() const { return getCompleteLetterCount() == kLetterCount; }
    /// True when `letter` is owned; false for a character that is not in the word.
    bool hasLetter(char letter) const;
    /// A missing letter chosen at random, weighted so that the letter handed out last comes
    /// again only rarely; 0 when all letters are owned. Draws one Utils::generateInt.
    char getMissingLetter();
    /// Marks `letter` owned and saves, if it is in the word and not owned yet.
    void caughtLetter(char letter);
    /// The index of the letter last handed out by getMissingLetter, -1 for none.
    int getLastOffered() const { return mLastOffered; }

private:
    friend class Singleton<BlixoLettersManager>;
    BlixoLettersManager() { load(); }
    ~BlixoLettersManager() override = default;

    bool mOwned[kLetterCount] = {false, false, false, false, false};
    int mLastOffered = -1;
};
