#pragma once

#include <string>
#include <vector>

/// What a character part dresses: the head (head, its faces and the neck) or the legs (pelvis and
/// both leg parts). The number is also the one in the save key "selected_part_%d".
enum class CharacterPartType : int { Head = 0, Legs = 1 };

/// One entry of the character catalogue.
struct CharacterPartInfo {
    /// The store icon's sprite frame; also the stem of the "<iconName>_bought" save key.
    std::string iconName;
    /// The outfit's sprite-name prefix ("hippie_" dresses the head in "hippie_head.png").
    std::string prefix;
    /// Store group 0-5; a group opens once 2 x group parts are bought.
    int group = 0;
    /// Price in coins.
    int cost = 0;
    /// True once bought (read from the save store when the entry is made).
    bool bought = false;
    CharacterPartType partType = CharacterPartType::Head;
};

/// The character catalogue: the 17 heads and legs of the outfits that change the hero's look,
/// which of them are bought, and which outfit prefix is selected for the head and for the legs
/// (empty: the hero's default look). Everything is kept in the save store: "<iconName>_bought"
/// (bool) per part and "selected_part_<type>" (the prefix; absent for the default look).
/// Buying posts "OnCharacterPartBought" (a text object with the part's index); every change of
/// the selection posts "OnCharacterPartChanged" (no payload), on which the hero rebuilds his
/// sprites. Created on first use, filled by init() at start-up; frame-loop thread only.
class CharacterManager {
public:
    /// Number of parts in the catalogue.
    static constexpr int kPartCount = 17;
    /// Bought parts needed per group number before that group's parts can be bought.
    static constexpr int kBoughtPartsPerGroup = 2;
    /// Save key of a selection: printf format with the part type's number. A part's bought flag
    /// is kept under its icon name followed by kBoughtKeySuffix.
    static constexpr const char* kSelectedKeyFormat = "selected_part_%d";
    static constexpr const char* kBoughtKeySuffix = "_bought";
    /// Notifications posted.
    static constexpr const char* kPartBoughtNotification = "OnCharacterPartBought";
    static constexpr const char* kPartChangedNotification = "OnCharacterPartChanged";

    /// The manager, created on first use with an empty catalogue and the default look.
    static CharacterManager* getInstance();
    /// Destroys the manager.
    static void release();

    /// Builds the catalogue (replacing any built before) with the bought flags of the save
    /// store, and reads the two selected prefixes. A stored prefix that no part of its type
    /// carries (a damaged or edited save) gives the default look. Called once by the
    /// configuration at start-up, after the save store is loaded.
    void init();
    /// Appends a catalogue entry whose bought flag is the bool under "<iconName>_bought".
    void addPartInfo(const std::string& iconName, const std::string& prefix, int group, int cost,
                     CharacterPartType partType);

    /// Entries in the catalogue.
    int getPartCount() const { return static_cast<int>(mParts.size()); }
    /// The entry at `index` (owned by the manager), or null outside the catalogue.
    const CharacterPartInfo* getPartInfo(int index) const;
    /// The number of bought parts.
    int getBoughtCount() const;
    /// The bought parts (of any group) needed before the parts of `group` can be bought:
    /// 2 x group.
    static int getMinimumBoughtAmountForGroup(int group) { return kBoughtPartsPerGroup * group; }
    /// True when the selected prefix of the entry's part type is the entry's prefix (false
    /// outside the catalogue).
    bool isPartSelected(int index) const;
    /// The selected prefix of `partType` (empty for the default look).
    const std::string& getSelectedPartPrefix(CharacterPartType partType) const;

    /// Marks the part bought, stores and synchronizes "<iconName>_bought" and posts
    /// "OnCharacterPartBought" with the index in decimal. The caller has taken its cost from
    /// the wallet. Nothing happens outside the catalogue.
    void onPartBought(int index);
    /// Selects the part's prefix for its part type (replacing the one selected before), stores
    /// and synchronizes "selected_part_<type>" and posts "OnCharacterPartChanged". Nothing
    /// happens outside the catalogue.
    void onPartSelected(int index);
    /// When the part is selected: back to the default look for its part type, the key removed
    /// and synchronized, "OnCharacterPartChanged" posted. A part that is not selected changes
    /// nothing and posts nothing.
    void onPartUnselected(int index);

    /// The save key of the part's bought flag and of a part type's selection.
    static std::string boughtKey(const std::string& iconName);
    static std::string selectedKey(CharacterPartType partType);

private:
    CharacterManager() = default;
    ~CharacterManager() = default;
    CharacterManager(const CharacterManager&) = delete;
    CharacterManager& operator=(const CharacterManager&) = delete;

    /// True when a part of `partType` in the catalogue carries `prefix`.
    bool isCatalogueOutfit(CharacterPartType partType, const std::string& prefix) const;
    std::string& selectedPrefix(CharacterPartType partType);

    static CharacterManager* mInstance;
    std::vector<CharacterPartInfo> mParts;
    std::string mSelectedHead;
    std::string mSelectedLegs;
};
