#pragma once

#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace engine

class FMButton;
class NumberLabel;
class StoreItem;
class VerticalScrollableMenu;

/// The store: where coins buy head starts, magnets, continues (the powerups tab) and the heads
/// and legs that change the hero's look (the characters tab, unlocked group by group).
///
/// Pushed above the screen that opened it (main menu, game over, the item pop-up, the run's
/// continue offer), it slides in from the right on one window-sized panel; once in, it blocks the
/// drawing of the scenes below, and it gives that up again when it starts to slide out to the
/// left. Purchases take effect at once and are saved by the services they call (wallet,
/// powerups, continues, character parts); the store itself stores nothing. The wallet balance
/// counts in the top right corner. The back button and the back key leave it; the free-coins
/// button opens the offer wall (the configuration's getFreeCoins). Owns its articles. Frame-loop
/// thread only.
class StoreScene : public engine::Layer {
public:
    /// The two tabs; the number is also the tag of the tab's button.
    enum class TabType : int { Powerups = 0, Characters = 1 };

    // Look.
    static constexpr engine::Color3B kPanelColour{197, 205, 252};
    static constexpr engine::Color3B kPriceColour{255, 204, 0};
    static constexpr engine::Color3B kGroupHeaderColour{249, 76, 23};
    static constexpr engine::Color3B kUnlockedTint{255, 255, 255};
    static constexpr engine::Color3B kLockedTint{200, 200, 200};
    static constexpr const char* kFont = "bradbunr.ttf";
    static constexpr const char* kPriceFont = "obelixpro_regular_12.fnt";
    static constexpr float kCaptionFontSize = 40.0f;
    static constexpr float kBuyFontSize = 50.0f;
    static constexpr float kDescriptionFontSize = 24.0f;
    static constexpr float kCountFontSize = 40.0f;
    static constexpr float kHeaderFontSize = 40.0f;
    // Timing (s) and eases.
    static constexpr float kSlideTime = 0.25f;
    static constexpr float kSlideInElasticPeriod = 0.8f;
    static constexpr float kSlideOutEaseRate = 3.0f;
    static constexpr float kFadeTime = 0.25f;
    static constexpr float kTintTime = 0.25f;
    static constexpr float kHeaderMoveTime = 0.25f;
    // The lists.
    static constexpr float kListPadding = 10.0f;
    // Tags inside buttons.
    static constexpr int kTabHighlightTag = 124;
    static constexpr int kTabHighlightZ = -10;
    static constexpr int kOwnedBadgeTag = 123;
    static constexpr int kStateAreaTag = 125;
    static constexpr int kCheckZ = 1;
    /// Tag of the tint of a part slot (a newer tint or state replaces it).
    static constexpr int kTintActionTag = 7601;
    // Z orders in the panel.
    static constexpr int kMiddleSheetZ = 2;
    static constexpr int kTopSheetZ = 3;
    static constexpr int kBottomSheetZ = 4;
    static constexpr int kWalletIconZ = 5;
    static constexpr int kBalanceLabelZ = 6;
    static constexpr int kMenuZ = 7;
    static constexpr int kListZ = 8;
    /// The localized texts used.
    static constexpr const char* kBuyKey = "button_buy";
    static constexpr const char* kBackKey = "button_back";
    static constexpr const char* kFreeCoinsKey = "button_free";
    static constexpr const char* kBuyMoreKey = "buy_more_to_unlock";
    static constexpr const char* kNotEnoughTitleKey = "store_not_enough_coins_title";
    static constexpr const char* kNotEnoughTextKey = "store_not_enough_coins_text";
    static constexpr const char* kOkKey = "button_message_ok";
    /// Notification observed: the wallet changed.
    static constexpr const char* kCoinCountChangedNotification = "CoinCountChanged";

    /// A new scene holding a new store that shows `tab` (autoreleased; null when the store
    /// cannot be built).
    static engine::Scene* sceneWithTab(TabType tab);
    /// A new autoreleased store showing `tab`, or null.
    static StoreScene* createWithTab(TabType tab);
    /// Builds the store (panel off screen to the right, both lists filled) and shows `tab`.
    virtual bool initWithTab(TabType tab);
    /// Deletes the articles and takes every notification registration of the store away.
    ~StoreScene() override;

    /// The entry hook (after the push, and again after a message box above it is popped): the
    /// menu takes touches and the panel slides to (0, 0), then onFinishedEnterAnimation().
    void onEnterTransitionDidFinish() override;
    /// The panel is in: the scenes below are no longer drawn.
    void onFinishedEnterAnimation();
    /// Starts leaving: the scenes below are drawn again, touches stop, the panel slides out to
    /// the left, then onEnd().
    void leave();
    /// Pops the store's scene.
    void onEnd();
    /// The back button's action: leave().
    void pressedBack(engine::Ref* sender);
    /// The back key: leave(), only while the menu takes touches (not during the slide-out).
    void keyBackClicked() override;
    /// A tab button's action: switchTab(the button's tag).
    void pressedTab(engine::Ref* sender);
    /// Shows `tab`: its list takes touches and fades in, the other's fades out and hides; the
    /// selected tab's button is disabled and highlighted.
    void switchTab(TabType tab);
    /// The free-coins button's action: the offer wall, or the no-connection message.
    void pressedFreeCoins(engine::Ref* sender);
    /// Pays `cost` coins from the wallet (saved and announced at once) and returns true; with
    /// fewer coins than that it changes nothing, tells the player and returns false.
    bool buyItem(int cost);
    /// A powerups slot's action: buys its article (the button's user data) and shows the count.
    void pressedBuyItem(engine::Ref* sender);
    /// A part slot's action: a bought part is put on or taken off; a part not bought is bought
    /// and put on at once. Then the whole characters list is brought up to date.
    void pressedCharacterButton(engine::Ref* sender);
    /// Shows a part slot's state: a check box (checked while worn) for a bought part, else the
    /// buy caption and price, enabled and untinted only once the part's group is unlocked.
    void updateCharacterButton(FMButton* button);
    /// Observer of "CoinCountChanged": the balance counts to the wallet.
    void updateCoinCount(engine::Ref* object);
    /// Advances the balance label; dt in seconds.
    void update(float dt) override;

    // Read access for tests and tools.
    TabType getCurrentTab() const { return mCurrentTab; }
    engine::LayerColor* getPanel() const { return mPanel; }
    engine::Menu* getMenu() const { return mMenu; }
    /// The wallet balance in the top right corner (null when its font is missing).
    NumberLabel* getBalanceLabel() const { return mBalanceLabel; }
    VerticalScrollableMenu* getList(TabType tab) const;
    FMButton* getTabButton(TabType tab) const;
    /// The articles of the powerups tab, in list order (owned by the store).
    const std::vector<std::unique_ptr<StoreItem>>& getArticles() const { return mArticles; }
    /// The powerups slot of the article at `index`, or null.
    FMButton* getArticleButton(int index) const;
    /// The characters list's slot of part `index`, or null.
    FMButton* getPartButton(int index) const;
    /// The group headers still in the characters list, in list order.
    std::vector<engine::MenuItem*> getGroupHeaders() const;

    StoreScene() = default;

private:
    void initItems();
    void addPowerup(std::unique_ptr<StoreItem> article);
    void initCharacters();
    void addGroupHeader(int missing);
    void addCharacterPart(int index);
    /// The description label of a slot: centred in the box between the icon and 0.7 of the slot.
    static void addDescription(FMButton* slot, engine::Sprite* icon, const std::string& text);
    void refreshCharacterList();
    void showNotEnoughCoins();
    /// The owned badge of an article slot (count shown, visible only with a count above 0).
    static void showCount(FMButton* slot, int count);

    engine::Size mWinSize;
    engine::LayerColor* mPanel = nullptr;
    engine::Menu* mMenu = nullptr;
    NumberLabel* mBalanceLabel = nullptr;
    VerticalScrollableMenu* mPowerupsList = nullptr;
    VerticalScrollableMenu* mCharactersList = nullptr;
    FMButton* mPowerupsTab = nullptr;
    FMButton* mCharactersTab = nullptr;
    engine::Size mSlotSize;
    TabType mCurrentTab = TabType::Powerups;
    std::vector<std::unique_ptr<StoreItem>> mArticles;
    bool mObserving = false;
};
