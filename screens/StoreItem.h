#pragma once

#include <string>

/// An article of the store's powerups tab: what it costs (coins), its icon (a sprite-frame name)
/// and its description (the localized text, looked up when the article is made). Buying it
/// grants one (onBought); getCount tells how many the player owns. The store creates its
/// articles and deletes them with its screen. Frame-loop thread only.
class StoreItem {
public:
    virtual ~StoreItem() = default;

    /// Grants one of the article; the store calls it after taking the cost from the wallet. The
    /// service it calls saves the change.
    virtual void onBought() = 0;
    /// How many the player owns.
    virtual int getCount() const = 0;

    /// Price in coins.
    int getCost() const { return mCost; }
    /// Sprite-frame name of the article's icon.
    const std::string& getIconName() const { return mIconName; }
    /// The localized description (a missing text shows its key).
    const std::string& getDescription() const { return mDescription; }

protected:
    /// An article costing `cost` coins, with the icon `iconName` and the description found under
    /// the text key `descriptionKey`.
    StoreItem(int cost, std::string iconName, const char* descriptionKey);

private:
    int mCost;
    std::string mIconName;
    std::string mDescription;
};
