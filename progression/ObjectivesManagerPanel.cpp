// The mission panel: a background with the title on its top edge and the three missions as
// rows. A row shows the description and, at its right, the progress pair ("count/max") or a
// box, ticked for a complete mission; missions that count per run or to 1 show the box.
//
// Level completion (animated panel with three complete missions), on the engine's clock from the
// panel's creation: the ticks drop in at 0.5, 1.05 and 1.6 s (each sounds 0.6 s later); all
// rows shrink away together from 2.15 s; the reward badge (paid into the wallet at once) grows
// from T = 3 x 0.55 + 0.5 + 0.4 + 0.3 + 0.125 = 2.975 s, stays 1.5 s and is gone at 5.1 s; the next
// level's missions, made and saved at once, grow in from T + 2 = 4.975 s.
//
// A description set at its size that wraps to more lines than the row's frame holds (0.8 of the
// row height) is set smaller, 2 points at a time down to 20, so that no text runs over the
// frame; a short one keeps the size of 32.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounce.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/GameAssets.h"
#include "foundation/StringUtils.h"
#include "pickups/CoinManager.h"
#include "progression/ObjectivesManager.h"
#include "ui/GUIFactory.h"
#include "ui/NodeUtils.h"
#include "ui/RGBANode.h"

namespace {

constexpr float kFullTurn = 360.0f;
constexpr char kThousandsSeparator = ',';
constexpr int kDigitGroup = 3;

float widthOf(const engine::Node* node) {
    return NodeUtils::drawnSize(node).width;
}

/// The description's label in `box` (points), vertically centred: at the description size, or
/// as much smaller as its wrapped lines need to stay inside the row's frame.
engine::LabelTTF* createDescription(const std::string& text, const engine::Size& box) {
    using Manager = ObjectivesManager;
    engine::LabelTTF* label = engine::LabelTTF::create(text, Manager::kDescriptionFont, Manager::kDescriptionFontSize,
                                                       engine::Size(box.width, 0.0f), engine::TextAlignment::Left,
                                                       engine::VerticalTextAlignment::Center);
    if (!label) return nullptr;
    const float room = Manager::kDescriptionHeightShare * box.height;
    for (float size = Manager::kDescriptionFontSize - Manager::kDescriptionFontStep;
         label->getContentSize().height > room && size >= Manager::kDescriptionMinFontSize;
         size -= Manager::kDescriptionFontStep)
        label->setFontSize(size);
    label->setDimensions(box);
    return label;
}

}  // namespace

engine::Node* ObjectivesManager::createObjectivesNode(const engine::Size& size, bool animate) {
    RGBANode* panel = RGBANode::node();
    panel->setContentSize(size);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    engine::Rect back(0.0f, 0.0f, size.width, size.height);
    if (engine::Scale9Sprite* background = GUIFactory::getInstance()->createSprite(kPanelBackFrame)) {
        background->setContentSize(size);
        background->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        panel->addChild(background, kPanelBackZ);
        back = background->boundingBox();
    }
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kPanelTitleFrame)) {
        title->setPosition(engine::Vec2(size.width / 2.0f, back.getMidY() + back.size.height / 2.0f));
        panel->addChild(title, kPanelTitleZ);
    }

    const engine::Size row(back.size.width * kRowWidthShare, back.size.height * kRowsHeightShare / 3.0f);
    const engine::Vec2 firstRow(back.getMidX(),
                                back.getMaxY() - back.size.height * kRowsTopGapShare - row.height / 2.0f);
    auto rowPosition = [&](int index) {
        return engine::Vec2(firstRow.x, firstRow.y - row.height * kRowSpacing * static_cast<float>(index));
    };

    const int complete = getCompletedCount();
    const bool celebrate = animate && complete > kObjectivesPerLevel - 1;
    for (int k = 0; k < getObjectiveCount(); ++k) {
        const float tickDelay = kFirstTickDelay + kTickStep * static_cast<float>(k);
        const float hideExtra = static_cast<float>(complete - 1 - k) * kTickStep;
        engine::Node* node = createObjectiveNode(getObjectiveAtIndex(k), row, tickDelay, hideExtra, celebrate);
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(rowPosition(k));
        panel->addChild(node, kRowZ);
    }
    if (!celebrate) return panel;

    // In this order, in single precision.
    const float badgeDelay =
        static_cast<float>(complete) * kTickStep + kFirstTickDelay + kRowShrinkTime + kTickDropTime + kBadgeLead;

    const int reward = rewardForLevel(mCurrentLevel);
    CoinManager::getInstance()->addCoins(reward);

    engine::Node* badge = engine::Node::create();
    badge->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    badge->setScale(0.0f);
    panel->addChild(badge, kBadgeZ);
    if (engine::Sprite* halo = engine::Sprite::createWithSpriteFrameName(kHaloFrame)) {
        halo->setScale(kHaloScale);
        halo->runAction(engine::RepeatForever::create(engine::RotateBy::create(kHaloTurnTime, kFullTurn)));
        badge->addChild(halo, 0);
    }
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kRewardCoinFrame);
    engine::LabelBMFont* amount =
        engine::LabelBMFont::create(StringUtils::valueWithSeparator(reward, kThousandsSeparator, kDigitGroup),
                                    GameAssets::convertFilename(kNumberFont));
    const float together = widthOf(coin) * kCoinGapShare + widthOf(amount);
    if (coin) {
        coin->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        coin->setPositionX(-(together - widthOf(coin)) * 0.5f);
        badge->addChild(coin, 1);
    }
    if (amount) {
        amount->setColor(kRewardColour);
        amount->setAnchorPoint(engine::Vec2(1.0f, 0.4f));
        amount->setPositionX((together + widthOf(amount)) * 0.5f);
        badge->addChild(amount, 1);
    }
    badge->runAction(engine::Sequence::create(
        engine::DelayTime::create(badgeDelay),
        engine::EaseElasticOut::create(engine::ScaleTo::create(kBadgeGrowTime, kBadgeScale), kBadgeElasticPeriod),
        engine::DelayTime::create(kBadgeStayTime), engine::ScaleTo::create(kBadgeShrinkTime, 0.0f)));

    updateCurrentList();
    for (int k = 0; k < getObjectiveCount(); ++k) {
        engine::Node* node = createObjectiveNode(getObjectiveAtIndex(k), row, 0.0f, 0.0f, false);
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(rowPosition(k));
        node->setVisible(false);
        node->setScale(0.0f);
        node->runAction(engine::Sequence::create(
            engine::DelayTime::create(badgeDelay + kNewRowsExtraDelay), engine::Show::create(),
            engine::EaseElasticOut::create(engine::ScaleTo::create(kNewRowGrowTime, 1.0f), kNewRowElasticPeriod)));
        panel->addChild(node, kRowZ);
    }
    return panel;
}

engine::Node* ObjectivesManager::createObjectiveNode(Objective* mission, const engine::Size& rowSize, float tickDelay,
                                                     float hideExtra, bool animate) {
    RGBANode* row = RGBANode::node();
    row->setContentSize(rowSize);
    if (!mission) return row;
    const float margin = rowSize.width * kRowMarginShare;
    const engine::Vec2 right(rowSize.width - margin, rowSize.height / 2.0f);

    if (engine::Scale9Sprite* background = GUIFactory::getInstance()->createSprite(kRowBackFrame)) {
        background->setContentSize(rowSize);
        background->setPosition(engine::Vec2(rowSize.width / 2.0f, rowSize.height / 2.0f));
        row->addChild(background, kRowBackZ);
    }

    engine::Node* item = nullptr;
    if (mission->isComplete() || mission->getMaxCount() < 2) {
        engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(kCheckboxFrame);
        item = box;
        if (box) {
            box->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
            box->setPosition(right);
            row->addChild(box, kRowItemZ);
        }
        engine::Sprite* tick = mission->isComplete() ? engine::Sprite::createWithSpriteFrameName(kCheckFrame) : nullptr;
        if (tick) {
            tick->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            tick->setPosition(engine::Vec2(right.x - widthOf(box) / 2.0f, right.y));
            row->addChild(tick, kTickZ);
            if (animate) {
                tick->setVisible(false);
                tick->setOpacity(0);
                tick->setScale(kTickStartScale);
                tick->runAction(engine::Sequence::create(
                    engine::DelayTime::create(tickDelay), engine::Show::create(),
                    engine::Spawn::create(
                        engine::FadeTo::create(kTickFadeTime, 255),
                        engine::EaseBounceOut::create(engine::ScaleTo::create(kTickDropTime, 1.0f)),
                        engine::Sequence::create(
                            engine::DelayTime::create(kCheckSoundDelay),
                            engine::CallFunc::create(this,
                                                     engine::callFuncSelector(&ObjectivesManager::playCheckSound))))));
            }
        }
    } else {
        char pair[32];
        std::snprintf(pair, sizeof pair, "%d/%d", mission->getCompleteCount(), mission->getMaxCount());
        engine::LabelBMFont* progress = engine::LabelBMFont::create(pair, GameAssets::convertFilename(kNumberFont));
        item = progress;
        if (progress) {
            progress->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
            progress->setPosition(right);
            row->addChild(progress, kRowItemZ);
        }
    }

    const float itemLeft = item ? item->getPositionX() - widthOf(item) : right.x;
    const engine::Size box(std::max(itemLeft - kDescriptionGapMargins * margin, 0.0f), rowSize.height);
    if (engine::LabelTTF* description = createDescription(mission->getDescription(), box)) {
        description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        description->setPosition(engine::Vec2(margin, rowSize.height / 2.0f));
        row->addChild(description, kRowItemZ);
    }

    if (animate && mission->isComplete())
        row->runAction(engine::Sequence::create(engine::DelayTime::create(tickDelay + kTickStep + hideExtra),
                                                engine::ScaleTo::create(kRowShrinkTime, 0.0f), engine::Hide::create()));
    return row;
}
