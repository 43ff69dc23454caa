#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"

/// The game's persistent key/value store. Every entry lives in memory; synchronize() writes the
/// whole store as one enciphered block under "SavedDataKey" of the engine's user-settings store,
/// and init() reads it back at start-up. Keys and values are byte strings without NUL bytes and
/// line feeds. A service (foundation/Singleton.h): created empty on first use; release() writes
/// pending changes and destroys it. Frame-loop thread only.
class SaveManager : public Singleton<SaveManager> {
public:
    using Entries = std::map<std::string, std::string>;
    using EntryList = std::vector<std::pair<std::string, std::string>>;

    /// Largest count the game keeps (coins, powerups, continues): nine digits, far beyond what
    /// any player earns, and small enough that two counts add up without overflowing an int.
    static constexpr int kMaxCount = 999999999;

    /// Test hook: from now on every block is enciphered and deciphered with `passphrase` instead
    /// of the build's pass phrase (null or empty: the build's again), so that tests can compare with
    /// blocks made with a known phrase whatever phrase the build was configured with.
    static void setPassphraseForTesting(const char* passphrase);

    /// Loads the stored block into the entries (a missing or rejected block loads nothing).
    /// Called once at start-up, before any service reads a value.
    void init();
    /// True once init() has run (whatever it found): the store holds what was saved, so a write
    /// keeps it.
    bool isLoaded() const { return mLoaded; }
    /// Writes the whole store if anything changed since the last write; otherwise does nothing.
    /// While a WriteBatch is open the write waits for the batch to close.
    void synchronize();

    /// Holds the store's writes back while it lives, so that one change made of several steps,
    /// each synchronized by the service that makes it (a purchase: the wallet pays, then the
    /// article is granted), reaches the disk as one write: a process that dies on the way leaves
    /// the store of before the change, never one that holds half of it. When the outermost batch
    /// closes, a pending change is written. Batches nest; frame-loop thread only, on the stack.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
    };

    /// The stored text for key, or defaultValue (may be null) when absent. The text stays valid
    /// until the entry is changed or removed.
    const char* getValueForKey(const char* key, const char* defaultValue) const;
    /// The stored decimal integer compared with 0; defaultValue when absent or not a number.
    bool getBoolForKey(const char* key, bool defaultValue) const;
    /// The stored decimal integer; defaultValue when absent or when the text does not begin
    /// with a number.
    int getIntegerForKey(const char* key, int defaultValue) const;
    /// The stored float; defaultValue when absent or when the text does not begin with a number.
    float getFloatForKey(const char* key, float defaultValue) const;
    /// A stored count: the integer as getIntegerForKey reads it, kept within 0 and kMaxCount (a
    /// damaged or edited save logs one line and gives the nearest bound).
    int getCountForKey(const char* key, int defaultValue) const;
    /// count + amount kept within 0 and kMaxCount, for any two ints (no overflow).
    static int addToCount(int count, int amount);

    /// Stores value under key and marks the store changed (also for an unchanged value). A key or
    /// value holding a line feed cannot be stored and is refused with a log line.
    void setValueForKey(const char* key, const char* value);
    /// Stores "1" or "0".
    void setBoolForKey(const char* key, bool value);
    /// Stores the signed decimal text of value.
    void setIntegerForKey(const char* key, int value);
    /// Stores the "%f" text of value (six digits after the point).
    void setFloatForKey(const char* key, float value);

    /// Appends to list (not cleared first) every entry whose key begins with prefix, in
    /// ascending key order; an empty or null prefix yields every entry.
    void getAllEntriesWith(const char* prefix, EntryList& list) const;
    /// Removes the entry and marks the store changed; an absent key changes nothing.
    void removeKey(const char* key);
    /// Removes every entry and writes the empty store at once.
    void removeAllKeys();
    /// Logs every entry in key order, one line each, as "key: value".
    void showDebugInfo() const;

    /// The stored text (Base64 of the enciphered block) for a set of entries.
    static std::string encodeBlock(const Entries& entries);
    /// Reads a stored text into entries (adding and replacing, never removing). False, with
    /// entries untouched, when the text is not a valid block.
    static bool decodeBlock(const std::string& text, Entries& entries);

private:
    friend class Singleton<SaveManager>;
    SaveManager() = default;
    /// Writes pending changes.
    ~SaveManager();

    Entries mEntries;
    bool mChanged = false;
    bool mLoaded = false;
    /// Open WriteBatch objects; synchronize() writes only at 0.
    static inline int mOpenBatches = 0;
};
