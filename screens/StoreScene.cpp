// Layout: everything sits on one window-sized colour panel that starts one window width to the
// right and slides to (0, 0) when the store is entered, so the store moves as one piece. The top
// sheet hangs from the top edge with the two tab buttons just below its lower edge; the back and
// free-coins buttons sit in the bottom corners with the bottom sheet behind them; the middle
// sheet stretches between the two sheets, and both lists scroll in the band between them.
//
// Powerups tab: one slot per article (head start, magnet, continue) with its icon, description,
// buy caption and price; the owned badge on the icon's upper left corner shows the count and is
// hidden at 0.
//
// Characters tab: one slot per catalogue part, and before the first part of each group that is
// still locked a header that tells how many more parts must be bought. A slot's state area shows
// a check box (checked while the part is worn) for a bought part, else the buy caption and the
// price; a locked part's slot is disabled and tinted grey, its price tinted with it. After every
// press the list is walked from the top: slots are brought up to date, and a header whose group
// has opened is removed while the items below it move up by its height.
//
// The header text "buy_more_to_unlock" comes from a data file, so only its first integer
// conversion is filled in (StringUtils::formatIntegers); it is not cut to any length.
//
// A purchase is saved as one write: the wallet and the article (or the part, bought and put on)
// each synchronize the save store, inside one SaveManager::WriteBatch, so that a process killed
// during it never leaves the coins paid without what they bought.
#include "screens/StoreScene.h"

#include <cmath>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/TintTo.h"
#include "engine/base/RGBAProtocol.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/LanguageManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StringUtils.h"
#include "pickups/CharacterManager.h"
#include "pickups/CoinManager.h"
#include "screens/Config.h"
#include "screens/SIContinue.h"
#include "screens/SIHeadStart.h"
#include "screens/SIMagnet.h"
#include "screens/StoreItem.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/MessageBox.h"
#include "ui/NodeUtils.h"
#include "ui/NumberLabel.h"
#include "ui/RGBANode.h"
#include "ui/VerticalScrollableMenu.h"

namespace {

constexpr const char* kTopSheetFrame = "store_sheet_top.png";
constexpr const char* kBottomSheetFrame = "store_sheet_bottom.png";
constexpr const char* kMiddleSheetFrame = "store_sheet_middle.png";
constexpr const char* kWalletIconFrame = "store_coin_balace.png";
constexpr const char* kCharactersTabFrame = "store_characters.png";
constexpr const char* kPowerupsTabFrame = "store_powers_tab.png";
constexpr const char* kTabHighlightFrame = "store_selected_tab.png";
constexpr const char* kBackFrame = "store_back.png";
constexpr const char* kFreeCoinsFrame = "store_freecoins.png";
constexpr const char* kSlotFrame = "store_slot.png";
constexpr const char* kCoinFrame = "store_coin.png";
constexpr const char* kOwnedBadgeFrame = "store_inventory.png";
constexpr const char* kCheckBoxFrame = "go_objective_checkbox.png";
constexpr const char* kCheckFrame = "go_check.png";
/// The stretchable middle of the middle sheet (points of the frame).
constexpr engine::Rect kMiddleSheetCentre(10.0f, 10.0f, 1.0f, 1.0f);
/// Margin of the notice's (absent) picture, points.
constexpr float kMessageMargin = 10.0f;
/// Tag of the caption of a fixed button (GUIFactory) and of the count inside an owned badge.
constexpr int kCaptionTag = 0;
// showCount() finds the count label inside the badge by this tag.
constexpr int kOwnedCountTag = 125;

// Layout factors (fractions of the sizes they multiply).
constexpr float kEdgeMargin = 0.1f;  // of the wallet icon's / a bottom button's height
// Both balance factors are measured back from the wallet icon's top right corner, x in icon widths
// and y in icon heights.
constexpr float kBalanceLabelX = 0.67f;
constexpr float kBalanceLabelY = 0.5f;
constexpr float kTabRaise = 0.7f;
constexpr float kTabSpacing = 1.1f;
constexpr float kBottomButtonY = 0.6f;
constexpr float kBottomSheetY = 0.6f;
constexpr float kBackCaptionX = 0.6f;
constexpr float kFreeCoinsCaptionX = 0.35f;
constexpr float kIconX = 0.05f;
constexpr float kBuyX = 0.85f;
constexpr float kDescriptionRight = 0.7f;
constexpr float kPriceY = 0.35f;
// In coin widths, from the coin's left edge to the price's left edge: at 1.2 a 30 point coin
// leaves a gap of 6 points before the digits.
constexpr float kPriceCoinSpacing = 1.2f;
const engine::Vec2 kPriceAnchor(1.0f, 0.4f);
const engine::Vec2 kLeftMiddle(0.0f, 0.5f);
const engine::Vec2 kCentre(0.5f, 0.5f);
const engine::Vec2 kBottomCentre(0.5f, 0.0f);
const engine::Vec2 kTopCentre(0.5f, 1.0f);
const engine::Vec2 kTopRight(1.0f, 1.0f);
const engine::Vec2 kRightMiddle(1.0f, 0.5f);
const engine::Vec2 kBalanceAnchor(0.0f, 0.3f);

const char* priceFont() {
    return Config::getInstance()->convertFilename(StoreScene::kPriceFont);
}

/// The price's colour under a slot tint: red kept, green scaled by 204/255 (rounded), no blue.
engine::Color3B priceColourFor(const engine::Color3B& tint) {
    // 204/255 is 0.8, and adding 0.5 before the floor rounds to the nearest whole number: green
    // 255 gives 204, and green 128 gives 102.4, which becomes 102.
    constexpr float kGreenScale = 204.0f / 255.0f;
    return engine::Color3B(tint.r,
                           static_cast<std::uint8_t>(std::floor(static_cast<float>(tint.g) * kGreenScale + 0.5f)), 0);
}

/// Tints a part slot and keeps its price in the price colour of the slot's current tint (the
/// slot hands its colour to everything inside it, the price too).
class SlotTint : public engine::TintTo {
public:
    // The colour is stored besides being passed to the base class, because clone() needs it to
    // build an equal action.
    static SlotTint* create(float duration, const engine::Color3B& colour, engine::Node* price) {
        return engine::createAutoreleasedWith<SlotTint>([&](SlotTint& tint) {
            tint.mPrice = price;
            tint.mColour = colour;
            return tint.initWithDuration(duration, colour);
        });
    }
    // The base class must run first: it sets the slot's colour for this step, which also
    // overwrites the price's colour. The price is then recoloured from the slot's new tint, so it
    // stays in step on every frame. A missing price or target skips the second part.
    void update(float t) override {
        engine::TintTo::update(t);
        auto* price = dynamic_cast<engine::RGBAProtocol*>(mPrice.get());
        if (price && mRGBA) price->setColor(priceColourFor(mRGBA->getColor()));
    }
    SlotTint* clone() const override { return create(mDuration, mColour, mPrice.get()); }

private:
    // Holds a reference, so the label stays valid for the action even after
    // updateCharacterButton() has emptied the state area it was in.
    engine::RefPtr<engine::Node> mPrice;
    engine::Color3B mColour;
};

/// The localized "buy_more_to_unlock" with `missing` filled in.
std::string buyMoreText(int missing) {
    return StringUtils::formatIntegers(LanguageManager::text(StoreScene::kBuyMoreKey), {missing});
}

/// The scene that holds `node`, or null.
engine::Scene* sceneOf(engine::Node* node) {
    // The walk starts at the node itself and climbs the parents. A node that is not in a scene
    // yields null, which the callers test before they use the result.
    for (engine::Node* n = node; n; n = n->getParent())
        if (auto* scene = dynamic_cast<engine::Scene*>(n)) return scene;
    return nullptr;
}

// A missing sprite counts as a default size, so the layout sums can use any sprite without a null
// check of their own.
engine::Size sizeOf(const engine::Node* node) {
    return node ? node->getContentSize() : engine::Size();
}

}  // namespace

engine::Scene* StoreScene::sceneWithTab(TabType tab) {
    return NodeUtils::sceneWith(createWithTab(tab));
}

StoreScene* StoreScene::createWithTab(TabType tab) {
    return engine::createAutoreleasedWith<StoreScene>([tab](StoreScene& store) { return store.initWithTab(tab); });
}

// Builds the panel from the outside in: sheets and buttons first, because their edges fix the band
// for the lists, then the lists, their slots and the first tab. A missing panel, tab button or
// list makes it fail, since later code uses these without a check; the other pictures and labels
// are optional and are skipped when absent.
bool StoreScene::initWithTab(TabType tab) {
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    mWinSize = engine::Director::getInstance()->getWinSize();
    const float w = mWinSize.width, h = mWinSize.height;

    mPanel = engine::LayerColor::create(engine::Color4B(kPanelColour.r, kPanelColour.g, kPanelColour.b, 255), w, h);
    if (!mPanel) return false;
    // One full width to the right, so in a 640 point wide window the panel starts at x = 640, just
    // out of view, until onEnterTransitionDidFinish() slides it in.
    mPanel->setPosition(engine::Vec2(w, 0.0f));
    addChild(mPanel);

    mMenu = engine::Menu::create();
    // With position and anchor at the origin, the buttons in the menu can be placed in panel
    // coordinates.
    mMenu->setPosition(engine::Vec2(0.0f, 0.0f));
    mMenu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    mPanel->addChild(mMenu, kMenuZ);

    if (engine::Sprite* wallet = engine::Sprite::createWithSpriteFrameName(kWalletIconFrame)) {
        const engine::Size size = wallet->getContentSize();
        wallet->setAnchorPoint(kTopRight);
        // Both margins use the icon's height, so the gap is the same at the top and at the right:
        // an icon 60 points high sits 6 points from each edge.
        wallet->setPosition(w - kEdgeMargin * size.height, h - kEdgeMargin * size.height);
        mPanel->addChild(wallet, kWalletIconZ);
        mBalanceLabel = NumberLabel::labelWithString("", priceFont());
        if (mBalanceLabel) {
            mBalanceLabel->setColor(kPriceColour);
            mBalanceLabel->setUseSeparator(true);
            mBalanceLabel->setAnchorPoint(kBalanceAnchor);
            // Example: a 200 by 60 icon whose top right corner is at (634, 954) puts the label at
            // x = 634 - 134 = 500 and y = 954 - 30 = 924.
            mBalanceLabel->setPosition(wallet->getPositionX() - kBalanceLabelX * size.width,
                                       wallet->getPositionY() - kBalanceLabelY * size.height);
            // Instant mode covers just the opening balance. It is switched off again right after,
            // so numbers set later by updateCoinCount() are handled by the label's update(), which
            // this scene feeds every frame.
            mBalanceLabel->setInstantMode(true);
            mBalanceLabel->setNumber(static_cast<float>(CoinManager::getInstance()->getCoinAmount()), false);
            mBalanceLabel->setInstantMode(false);
            mPanel->addChild(mBalanceLabel, kBalanceLabelZ);
        }
    }

    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName(kTopSheetFrame);
    const float topHeight = sizeOf(top).height;
    const float topY = h;
    if (top) {
        top->setAnchorPoint(kTopCentre);
        top->setPosition(w * 0.5f, topY);
        mPanel->addChild(top, kTopSheetZ);
    }
    // The tabs, the middle sheet and the list band are all measured from this edge. In a window
    // 960 high with a sheet of 200 it lies at 760.
    const float topLowerEdge = topY - topHeight;

    mCharactersTab = FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(kCharactersTabFrame),
                                                    this, engine::menuSelector(&StoreScene::pressedTab));
    mPowerupsTab = FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(kPowerupsTabFrame), this,
                                                  engine::menuSelector(&StoreScene::pressedTab));
    if (!mCharactersTab || !mPowerupsTab) return false;
    const engine::Size charactersSize = mCharactersTab->getContentSize();
    // Measured upwards from the sheet's lower edge: with the edge at 760 and a button 80 high, y
    // is 760 + 56 = 816. The powerups tab takes the same height, 1.1 button widths further left.
    mCharactersTab->setPosition(w * 0.5f, topLowerEdge + kTabRaise * charactersSize.height);
    mPowerupsTab->setPosition(mCharactersTab->getPositionX() - kTabSpacing * charactersSize.width,
                              mCharactersTab->getPositionY());
    // pressedTab() reads the tab back from this tag, so each tag must stay the value of its
    // TabType.
    mCharactersTab->setTag(static_cast<int>(TabType::Characters));
    mPowerupsTab->setTag(static_cast<int>(TabType::Powerups));
    for (FMButton* tabButton : {mPowerupsTab, mCharactersTab}) {
        tabButton->setUnselectedScale(FMButton::kDefaultUnselectedScale);
        tabButton->setSelectedScale(FMButton::kDefaultSelectedScale);
        tabButton->setDisabledScale(FMButton::kDefaultDisabledScale);
        if (engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName(kTabHighlightFrame)) {
            const engine::Size size = tabButton->getContentSize();
            highlight->setPosition(size.width * 0.5f, size.height * 0.5f);
            // Starts transparent; switchTab() finds the highlight by its tag and fades it in on
            // the chosen tab.
            highlight->setOpacity(0);
            tabButton->addChild(highlight, kTabHighlightZ, kTabHighlightTag);
        }
        mMenu->addChild(tabButton);
    }

    GUIFactory* factory = GUIFactory::getInstance();
    FMButton* back = factory->createFixedButton(kBackFrame, LanguageManager::text(kBackKey), kFont, kCaptionFontSize,
                                                this, engine::menuSelector(&StoreScene::pressedBack));
    // These stay 0 when the back button could not be made, and the bottom sheet then starts from
    // the window's lower edge.
    float bottomButtonsY = 0.0f, backHeight = 0.0f;
    if (back) {
        const engine::Size size = back->getContentSize();
        backHeight = size.height;
        if (engine::Node* caption = back->getChildByTag(kCaptionTag)) caption->setPositionX(kBackCaptionX * size.width);
        // Example: a 150 by 80 button gets x = 75 + 8 = 83 and y = 48. With a centred anchor that
        // leaves 8 points, a tenth of its height, both beside and below it.
        back->setPosition(0.5f * size.width + kEdgeMargin * size.height, kBottomButtonY * size.height);
        bottomButtonsY = back->getPositionY();
        mMenu->addChild(back);
    }

    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName(kBottomSheetFrame);
    // Fallback for a missing bottom sheet, where the list starts at the sheet's lower edge instead
    // of its upper one. With the button at y = 48 and 80 high this is 48 + 48 = 96; a sheet 40
    // high raises it to 136.
    float listBottom = bottomButtonsY + kBottomSheetY * backHeight;
    if (bottom) {
        bottom->setAnchorPoint(kBottomCentre);
        bottom->setPosition(w * 0.5f, bottomButtonsY + kBottomSheetY * backHeight);
        mPanel->addChild(bottom, kBottomSheetZ);
        listBottom = bottom->getPositionY() + bottom->getContentSize().height;
    }
    if (engine::Scale9Sprite* middle =
            engine::Scale9Sprite::createWithSpriteFrameName(kMiddleSheetFrame, kMiddleSheetCentre)) {
        middle->setAnchorPoint(kBottomCentre);
        middle->setPosition(w * 0.5f, listBottom);
        // Keeps the frame's width and stretches the height. The extra point makes it reach under
        // the top sheet's lower edge instead of ending exactly on it: from 136 to 760 the height
        // is 625.
        middle->setContentSize(
            engine::Size(middle->getContentSize().width, topLowerEdge - middle->getPositionY() + 1.0f));
        mPanel->addChild(middle, kMiddleSheetZ);
    }

    if (FMButton* freeCoins =
            factory->createFixedButton(kFreeCoinsFrame, LanguageManager::text(kFreeCoinsKey), kFont, kCaptionFontSize,
                                       this, engine::menuSelector(&StoreScene::pressedFreeCoins))) {
        const engine::Size size = freeCoins->getContentSize();
        if (engine::Node* caption = freeCoins->getChildByTag(kCaptionTag))
            caption->setPositionX(kFreeCoinsCaptionX * size.width);
        // Mirrors the back button at the right edge: 150 by 80 in a 640 wide window gives x = 640
        // - 75 - 8 = 557.
        freeCoins->setPosition(w - 0.5f * size.width - kEdgeMargin * size.height, kBottomButtonY * size.height);
        mMenu->addChild(freeCoins);
    }

    // Both lists share one band, from the bottom sheet's upper edge to the top sheet's lower edge;
    // with 136 and 760 it is 624 high.
    const engine::Rect visible(0.0f, listBottom, w, topLowerEdge - listBottom);
    mPowerupsList = VerticalScrollableMenu::verticalScrollableMenu(visible);
    mCharactersList = VerticalScrollableMenu::verticalScrollableMenu(visible);
    if (!mPowerupsList || !mCharactersList) return false;
    mPanel->addChild(mPowerupsList, kListZ);
    mPanel->addChild(mCharactersList, kListZ);
    // Must be known before the slots are made, because addPowerup() and addCharacterPart() place
    // everything by it. The sprite is created just to be measured.
    mSlotSize = sizeOf(engine::Sprite::createWithSpriteFrameName(kSlotFrame));

    initItems();
    initCharacters();
    // Both lists start faded out, so the first tab fades in alone instead of over the other.
    for (VerticalScrollableMenu* list : {mPowerupsList, mCharactersList}) {
        list->setOpacity(0);
        list->setVisible(false);
    }
    // Needs the lists, the tab buttons and their highlights in place. It makes the chosen list
    // visible again and starts its fade-in.
    switchTab(tab);

    // Registering comes after the last point where setup can fail, so a store that was not
    // completed is never registered.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callFuncOSelector(&StoreScene::updateCoinCount), kCoinCountChangedNotification);
    mObserving = true;
    // Without this the engine would not call update(), and the balance label would get no frame
    // time.
    scheduleUpdate();
    return true;
}

// mObserving is set only after the registration, so a store whose setup stopped early does not try
// to unregister.
StoreScene::~StoreScene() {
    if (mObserving) engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
}

// The order here is the order of the slots and so of the indices in getArticleButton(): 0 head
// start, 1 magnet, 2 continue, as long as each slot could be made. Aligning comes last because it
// arranges the slots already in the list.
void StoreScene::initItems() {
    addPowerup(std::make_unique<SIHeadStart>());
    addPowerup(std::make_unique<SIMagnet>());
    addPowerup(std::make_unique<SIContinue>());
    mPowerupsList->alignItemsVerticallyWithPadding(kListPadding);
}

void StoreScene::addDescription(FMButton* slot, engine::Sprite* icon, const std::string& description) {
    const engine::Size s = slot->getContentSize();
    const float iconRight = kIconX * s.width + sizeOf(icon).width;
    // The text box runs from the icon's right edge to 70% of the slot. With a slot 600 wide and an
    // icon of 90, the icon ends at 30 + 90 = 120, the box is 420 - 120 = 300 wide and its centre
    // lies at 270. Its height is the slot's, so vertical centring works for one line or several.
    const float boxWidth = kDescriptionRight * s.width - iconRight;
    engine::LabelTTF* label = engine::LabelTTF::create(
        StringUtils::escapeCharacters(description), kFont, kDescriptionFontSize, engine::Size(boxWidth, s.height),
        engine::TextAlignment::Center, engine::VerticalTextAlignment::Center);
    if (!label) return;
    label->setAnchorPoint(kCentre);
    label->setPosition(iconRight + boxWidth * 0.5f, 0.5f * s.height);
    slot->addChild(label, 2);
}

// Takes ownership of the article and stores it in mArticles, while the slot keeps a plain pointer
// to it for pressedBuyItem(). Moving the unique_ptr does not move the article itself, so that
// pointer stays good for as long as mArticles holds it.
void StoreScene::addPowerup(std::unique_ptr<StoreItem> article) {
    FMButton* slot = FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(kSlotFrame), this,
                                                    engine::menuSelector(&StoreScene::pressedBuyItem));
    if (!slot) {
        // The article is kept even though it has no slot to show it.
        mArticles.push_back(std::move(article));
        return;
    }
    const engine::Size s = mSlotSize;
    slot->setContentSize(s);
    slot->setUserData(article.get());

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(article->getIconName());
    const engine::Vec2 iconPosition(kIconX * s.width, 0.5f * s.height);
    if (icon) {
        icon->setAnchorPoint(kLeftMiddle);
        icon->setPosition(iconPosition);
        slot->addChild(icon, 1);
    }
    const engine::Vec2 buyPosition(kBuyX * s.width, 0.5f * s.height);
    if (engine::LabelTTF* buy = engine::LabelTTF::create(LanguageManager::text(kBuyKey), kFont, kBuyFontSize)) {
        buy->setAnchorPoint(kBottomCentre);
        buy->setPosition(buyPosition);
        slot->addChild(buy, 2);
    }
    addDescription(slot, icon, article->getDescription());

    engine::LabelBMFont* price =
        engine::LabelBMFont::create(StringUtils::valueWithSeparator(article->getCost(), ',', 3), priceFont());
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
    // Half the width of the coin and price row, which is centred on the buy caption. A coin of 30
    // and a price of 64 make 36 + 64 = 100, so v is 50; with the caption at x = 510 the coin
    // starts at 460 and the price ends at 560.
    const float v = (kPriceCoinSpacing * sizeOf(coin).width + sizeOf(price).width) * 0.5f;
    if (price) {
        price->setColor(kPriceColour);
        price->setAnchorPoint(kPriceAnchor);
        price->setPosition(buyPosition.x + v, kPriceY * s.height);
        slot->addChild(price, 2);
    }
    if (coin) {
        coin->setAnchorPoint(kLeftMiddle);
        coin->setPosition(buyPosition.x - v, kPriceY * s.height);
        slot->addChild(coin, 2);
    }

    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(kOwnedBadgeFrame)) {
        badge->setAnchorPoint(kCentre);
        // The icon is anchored at its left middle, so half its height upwards from there is its
        // upper left corner: an icon 90 high at (30, 60) puts the badge's centre at (30, 105).
        badge->setPosition(iconPosition.x, iconPosition.y + 0.5f * sizeOf(icon).height);
        if (engine::LabelTTF* count = engine::LabelTTF::create("", kFont, kCountFontSize)) {
            count->setAnchorPoint(kCentre);
            count->setPosition(badge->getContentSize().width * 0.5f, badge->getContentSize().height * 0.5f);
            badge->addChild(count, 0, kOwnedCountTag);
        }
        slot->addChild(badge, 3, kOwnedBadgeTag);
    }
    // Has to come before the move below, which leaves `article` null. It also replaces the empty
    // text the label was made with.
    showCount(slot, article->getCount());
    mPowerupsList->addChild(slot);
    mArticles.push_back(std::move(article));
}

// Called when the slot is made and again after each purchase. A missing slot or badge is ignored.
// The text is set even while the badge is hidden; 1234 shows as "1,234".
void StoreScene::showCount(FMButton* slot, int count) {
    engine::Node* badge = slot ? slot->getChildByTag(kOwnedBadgeTag) : nullptr;
    if (!badge) return;
    badge->setVisible(count > 0);
    if (auto* label = dynamic_cast<engine::LabelTTF*>(badge->getChildByTag(kOwnedCountTag)))
        label->setString(StringUtils::valueWithSeparator(count, ',', 3));
}

// Walks the catalogue in order and compares each part's group with the one before it, so the parts
// of a group must stand together. If a group needs 5 bought parts and the player has 3, its header
// asks for 2 more. The comparison starts from group 0, so parts of group 0 at the top get no
// header.
void StoreScene::initCharacters() {
    CharacterManager* parts = CharacterManager::getInstance();
    const int bought = parts->getBoughtCount();
    int previousGroup = 0;
    for (int i = 0; i < parts->getPartCount(); ++i) {
        const CharacterPartInfo* info = parts->getPartInfo(i);
        const int needed = CharacterManager::getMinimumBoughtAmountForGroup(info->group);
        if (info->group != previousGroup && bought < needed) addGroupHeader(needed - bought);
        previousGroup = info->group;
        addCharacterPart(i);
    }
    mCharactersList->alignItemsVerticallyWithPadding(kListPadding);
}

// A header is a disabled menu item: it takes its place in the list's alignment and scrolls along
// but cannot be pressed.
void StoreScene::addGroupHeader(int missing) {
    engine::LabelTTF* label = engine::LabelTTF::create(buyMoreText(missing), kFont, kHeaderFontSize);
    if (!label) return;
    label->setColor(kGroupHeaderColour);
    engine::MenuItemLabel* header = engine::MenuItemLabel::create(label);
    if (!header) return;
    header->setEnabled(false);
    mCharactersList->addChild(header);
}

// The part's index becomes the slot's tag, and every later lookup goes through it: presses,
// updates and getPartButton(). An unknown index or a missing slot picture adds nothing.
void StoreScene::addCharacterPart(int index) {
    const CharacterPartInfo* info = CharacterManager::getInstance()->getPartInfo(index);
    FMButton* slot = FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(kSlotFrame), this,
                                                    engine::menuSelector(&StoreScene::pressedCharacterButton));
    if (!info || !slot) return;
    const engine::Size s = mSlotSize;
    slot->setContentSize(s);

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(info->iconName);
    if (icon) {
        icon->setAnchorPoint(kLeftMiddle);
        icon->setPosition(kIconX * s.width, 0.5f * s.height);
        slot->addChild(icon, 1);
    }
    // The text key is the part's prefix followed by the type, so a prefix "a_" gives "a_head" or
    // "a_legs"; any type other than Head counts as legs. The joined string is a temporary that
    // lives until addDescription() has returned.
    const char* typeName = info->partType == CharacterPartType::Head ? "head" : "legs";
    addDescription(slot, icon, LanguageManager::text((info->prefix + typeName).c_str()));

    const float iconRight = kIconX * s.width + sizeOf(icon).width;
    // The icon's width cancels out, leaving 70% of the slot: 120 + (420 - 120) = 420 in a slot 600
    // wide. The state area takes the remaining 180 points and is anchored at the slot's right
    // edge.
    const float descriptionRight = iconRight + (kDescriptionRight * s.width - iconRight);
    RGBANode* state = RGBANode::node();
    state->setContentSize(engine::Size(s.width - descriptionRight, s.height));
    state->setAnchorPoint(kRightMiddle);
    state->setPosition(s.width, 0.5f * s.height);
    slot->addChild(state, 2, kStateAreaTag);

    // The tag has to be set before the update below, which reads the part's index from it.
    mCharactersList->addChild(slot, 0, index);
    updateCharacterButton(slot);
}

// Empties the state area and builds it again from the part's current data, so it serves both a new
// slot and one whose part was just bought, worn or unlocked. It can be repeated at will; a button
// without a known part or a state area is left alone.
void StoreScene::updateCharacterButton(FMButton* button) {
    if (!button) return;
    CharacterManager* parts = CharacterManager::getInstance();
    const int index = button->getTag();
    const CharacterPartInfo* info = parts->getPartInfo(index);
    engine::Node* state = button->getChildByTag(kStateAreaTag);
    if (!info || !state) return;
    state->removeAllChildren();
    const engine::Size area = state->getContentSize();
    const engine::Vec2 centre(area.width * 0.5f, area.height * 0.5f);

    if (info->bought) {
        if (engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(kCheckBoxFrame)) {
            box->setPosition(centre);
            state->addChild(box);
        }
        if (parts->isPartSelected(index)) {
            if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName(kCheckFrame)) {
                check->setPosition(centre);
                state->addChild(check, kCheckZ);
            }
        }
        // A tint still running would go on changing the colour after it is set here, so it is
        // stopped first. Bought parts take the unlocked tint at once, without a fade.
        button->stopActionByTag(kTintActionTag);
        button->setColor(kUnlockedTint);
        button->setEnabled(true);
        return;
    }

    if (engine::LabelTTF* buy = engine::LabelTTF::create(LanguageManager::text(kBuyKey), kFont, kBuyFontSize)) {
        buy->setAnchorPoint(kBottomCentre);
        buy->setPosition(centre);
        state->addChild(buy);
    }
    engine::LabelBMFont* price =
        engine::LabelBMFont::create(StringUtils::valueWithSeparator(info->cost, ',', 3), priceFont());
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
    // Full width of the coin and price row, centred in the state area. With an area of 180, a coin
    // of 30 and a price of 64, c is 100: the coin starts at (180 - 100) / 2 = 40 and the price
    // ends at (100 + 180) / 2 = 140.
    const float c = kPriceCoinSpacing * sizeOf(coin).width + sizeOf(price).width;
    // Reaching the minimum exactly is enough. The headers use the same rule, so a group's slots
    // open in the same pass that removes its header.
    const bool unlocked = parts->getBoughtCount() >= CharacterManager::getMinimumBoughtAmountForGroup(info->group);
    const engine::Color3B tint = unlocked ? kUnlockedTint : kLockedTint;
    if (price) {
        price->setAnchorPoint(kPriceAnchor);
        price->setPosition((c + area.width) * 0.5f, kPriceY * area.height);
        state->addChild(price);
    }
    if (coin) {
        coin->setAnchorPoint(kLeftMiddle);
        coin->setPosition((area.width - c) * 0.5f, kPriceY * area.height);
        state->addChild(coin);
    }
    // The new content takes the slot's present tint at once; the tint below goes on from there.
    button->setColor(button->getColor());
    // Must follow the line above, which has just given the price the plain slot colour. On a white
    // slot the price becomes (255, 204, 0).
    if (price) price->setColor(priceColourFor(button->getColor()));
    button->setEnabled(unlocked);
    // Ends the tint of an earlier update, which would compete with the new one for the slot's
    // colour and still refers to the price label removed above.
    button->stopActionByTag(kTintActionTag);
    // Runs from the slot's present colour to the target, so a slot that has just opened fades from
    // grey to the unlocked tint. Without a price label the slot is tinted alone.
    engine::Action* tintAction = SlotTint::create(kTintTime, tint, price);
    tintAction->setTag(kTintActionTag);
    button->runAction(tintAction);
}

// The slide waits until the scene transition is over. The target is absolute, so running this
// again with the panel already in place leaves it at (0, 0).
void StoreScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Undoes what leave() switched off; keyBackClicked() also takes this state as the sign that
    // the store may be left.
    mMenu->setTouchEnabled(true);
    mPanel->stopAllActions();
    mPanel->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::MoveTo::create(kSlideTime, engine::Vec2(0.0f, 0.0f)),
                                       kSlideInElasticPeriod),
        engine::CallFunc::create(this, engine::callFuncSelector(&StoreScene::onFinishedEnterAnimation))));
}

// The flag goes on only after the slide has ended, and leave() clears it before the panel moves
// again, so it is set only while the panel stands still.
void StoreScene::onFinishedEnterAnimation() {
    if (engine::Scene* scene = sceneOf(this)) scene->setBlockDrawing(true);
}

// Starts the way out; the scene itself stays until onEnd() runs at the end of the slide. Switching
// off the menu stops the tab, back and free-coins buttons and also makes the back key do nothing,
// so the slide cannot be started twice.
void StoreScene::leave() {
    if (engine::Scene* scene = sceneOf(this)) scene->setBlockDrawing(false);
    mMenu->setTouchEnabled(false);
    // The lists stop taking touches too, so nothing is bought while the store slides away.
    mPowerupsList->setTouchEnabled(false);
    mCharactersList->setTouchEnabled(false);
    // Also drops a slide-in that has not finished, together with its final call to
    // onFinishedEnterAnimation(), which would set the drawing flag again during the way out.
    mPanel->stopAllActions();
    // Carries on to the left, the side opposite to the entrance: a panel 640 wide ends at x =
    // -640.
    mPanel->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(kSlideTime, engine::Vec2(-mPanel->getContentSize().width, 0.0f)),
                               kSlideOutEaseRate),
        engine::CallFunc::create(this, engine::callFuncSelector(&StoreScene::onEnd))));
}

void StoreScene::onEnd() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = sceneOf(this);
    // popScene() removes whatever scene is running, so it is called only while that is still the
    // store's own scene.
    if (scene && director->getRunningScene() == scene) director->popScene();
}

void StoreScene::pressedBack(engine::Ref*) {
    leave();
}

void StoreScene::keyBackClicked() {
    // leave() switches the menu's touches off, so a second press during the slide out is ignored.
    if (mMenu->isTouchEnabled()) leave();
}

void StoreScene::pressedTab(engine::Ref* sender) {
    if (auto* button = dynamic_cast<engine::Node*>(sender)) switchTab(static_cast<TabType>(button->getTag()));
}

// Brings both tabs into the right state whatever was selected before, which lets initWithTab() use
// it for the first tab as well. The chosen tab's button is disabled, so it cannot be pressed
// again, and the other list stops taking touches at once, even while it is still fading.
void StoreScene::switchTab(TabType tab) {
    for (TabType t : {TabType::Powerups, TabType::Characters}) {
        const bool selected = t == tab;
        VerticalScrollableMenu* list = getList(t);
        FMButton* tabButton = getTabButton(t);
        list->setTouchEnabled(selected);
        tabButton->setEnabled(!selected);
        if (engine::Node* highlight = tabButton->getChildByTag(kTabHighlightTag)) {
            highlight->stopAllActions();
            highlight->runAction(engine::FadeTo::create(kFadeTime, selected ? 255 : 0));
        }
        // A fade-out ends by hiding its list. If the player returns to a tab before that, the old
        // sequence has to go, or it would hide the list that has just been chosen.
        list->stopAllActions();
        if (selected) {
            // The list may have been hidden by an earlier fade-out, and a fade alone would not
            // make it visible.
            list->setVisible(true);
            list->runAction(engine::FadeTo::create(kFadeTime, 255));
        } else {
            list->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeTime, 0), engine::Hide::create()));
        }
    }
    mCurrentTab = tab;
}

void StoreScene::pressedFreeCoins(engine::Ref*) {
    Config::getInstance()->getFreeCoins();
}

// Takes the cost from the wallet and returns true, or shows the notice, leaves the wallet alone
// and returns false. A balance equal to the cost is enough: 500 coins buy an article for 500 and
// leave 0. After true the coins are gone, so the caller must grant the purchase.
bool StoreScene::buyItem(int cost) {
    CoinManager* coins = CoinManager::getInstance();
    if (coins->getCoinAmount() < cost) {
        showNotEnoughCoins();
        return false;
    }
    coins->addCoins(-cost);
    return true;
}

void StoreScene::showNotEnoughCoins() {
    MessageBox* box =
        MessageBox::messageBoxWithText(LanguageManager::text(kNotEnoughTitleKey),
                                       StringUtils::escapeCharacters(LanguageManager::text(kNotEnoughTextKey)), nullptr,
                                       MessageBox::kSideLeft, kMessageMargin);
    if (!box) return;
    // The button has no target and no handler: the notice only informs, and no store code runs on
    // the press.
    box->addButton(LanguageManager::text(kOkKey), nullptr, nullptr, 0, kCaptionFontSize, kFont);
    box->show();
}

void StoreScene::pressedBuyItem(engine::Ref* sender) {
    auto* slot = dynamic_cast<FMButton*>(sender);
    auto* article = slot ? static_cast<StoreItem*>(slot->getUserData()) : nullptr;
    SaveManager::WriteBatch purchase;
    if (!article || !buyItem(article->getCost())) return;
    article->onBought();
    showCount(slot, article->getCount());
}

void StoreScene::pressedCharacterButton(engine::Ref* sender) {
    auto* slot = dynamic_cast<FMButton*>(sender);
    CharacterManager* parts = CharacterManager::getInstance();
    const CharacterPartInfo* info = slot ? parts->getPartInfo(slot->getTag()) : nullptr;
    if (!info) return;
    const int index = slot->getTag();
    SaveManager::WriteBatch purchase;
    if (info->bought) {
        if (parts->isPartSelected(index))
            parts->onPartUnselected(index);
        else
            parts->onPartSelected(index);
    } else {
        if (!buyItem(info->cost)) return;
        parts->onPartBought(index);
        parts->onPartSelected(index);
    }
    refreshCharacterList();
}

// Relies on the order of the list: a header stands right before the first part of its group, so
// the last slot passed belongs to the group before it, and the header's group is lastGroup + 1.
// That needs group numbers that rise by one. If group 1 needs 5 parts, 4 bought give a header
// asking for 1 more, and the fifth purchase gives 0 and removes it.
void StoreScene::refreshCharacterList() {
    CharacterManager* parts = CharacterManager::getInstance();
    const int bought = parts->getBoughtCount();
    int lastGroup = 0;
    // A copy: removing a header changes the list's children.
    const std::vector<engine::Node*> items = mCharactersList->getChildren();
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Node* item = items[i];
        if (auto* slot = dynamic_cast<FMButton*>(item)) {
            updateCharacterButton(slot);
            if (const CharacterPartInfo* info = parts->getPartInfo(slot->getTag())) lastGroup = info->group;
            continue;
        }
        auto* header = dynamic_cast<engine::MenuItemLabel*>(item);
        if (!header || header->getParent() != mCharactersList) continue;
        const int missing = CharacterManager::getMinimumBoughtAmountForGroup(lastGroup + 1) - bought;
        if (missing < 1) {
            const float height = header->getContentSize().height * header->getScaleY();
            // Moves everything below the removed header up, since y grows upwards: a header 40
            // high at scale 1 adds 40 to the y of each later item.
            for (std::size_t j = i + 1; j < items.size(); ++j)
                items[j]->runAction(engine::MoveBy::create(kHeaderMoveTime, engine::Vec2(0.0f, height)));
            // The copied list still holds this header's pointer, but the walk goes on to later
            // entries and does not use it again.
            mCharactersList->removeChild(header, true);
        } else if (auto* label = dynamic_cast<engine::LabelTTF*>(header->getLabel())) {
            label->setString(buyMoreText(missing));
            // The new text can have another width, so the item takes its size from the label
            // again; a later removal reads its height from there.
            header->updateContentSize();
        }
    }
}

// Runs on each coin notification. The argument is unused, as the amount is read from the
// CoinManager, so the label gets the balance of that moment.
void StoreScene::updateCoinCount(engine::Ref*) {
    if (mBalanceLabel) mBalanceLabel->setNumber(static_cast<float>(CoinManager::getInstance()->getCoinAmount()), false);
}

// Called every frame because of scheduleUpdate(); it hands the frame time on to the balance label.
void StoreScene::update(float dt) {
    if (mBalanceLabel) mBalanceLabel->update(dt);
}

VerticalScrollableMenu* StoreScene::getList(TabType tab) const {
    return tab == TabType::Powerups ? mPowerupsList : mCharactersList;
}

FMButton* StoreScene::getTabButton(TabType tab) const {
    return tab == TabType::Powerups ? mPowerupsTab : mCharactersTab;
}

// The index is a position in the powerups list, which holds article slots and no headers. A
// negative index or one past the end gives null.
FMButton* StoreScene::getArticleButton(int index) const {
    const std::vector<engine::Node*>& items = mPowerupsList->getChildren();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return dynamic_cast<FMButton*>(items[static_cast<std::size_t>(index)]);
}

// Searches by tag and not by position, because each header shifts the slots after it: with one
// header above it, part 4 is the child at position 5. The cast leaves the headers out.
FMButton* StoreScene::getPartButton(int index) const {
    for (engine::Node* item : mCharactersList->getChildren())
        if (auto* slot = dynamic_cast<FMButton*>(item); slot && slot->getTag() == index) return slot;
    return nullptr;
}

// Collects the headers still in the list, from top to bottom. The result is a snapshot of plain
// pointers, and refreshCharacterList() can remove the headers they point to, so it should not be
// kept across a press.
std::vector<engine::MenuItem*> StoreScene::getGroupHeaders() const {
    std::vector<engine::MenuItem*> headers;
    for (engine::Node* item : mCharactersList->getChildren())
        if (auto* header = dynamic_cast<engine::MenuItemLabel*>(item)) headers.push_back(header);
    return headers;
}
