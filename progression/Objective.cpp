// The base of every mission: completion, its notice, the description and the observers.
//
// Descriptions: the localized text of the type is a printf-style pattern with one or two
// integers. It comes from a data file, so it is filled by hand (StringUtils::formatIntegers):
// each %d or %i (flags and a width of at most three digits allowed) takes the next value, "%%"
// becomes "%", and everything else stays as it is written.
//
// Completion notice: the description in upper case and a ticked box, centred together in a node
// of 0.65 x 0.1 of the window, handed to the banner queue for 3 s.
#include "progression/Objective.h"

#include <cstdio>

#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/GameAssets.h"
#include "foundation/LanguageManager.h"
#include "foundation/StringUtils.h"
#include "ui/RGBANode.h"
#include "ui/VisualNotificationManager.h"

namespace {

constexpr int kNoticeLabelZ = 0;
constexpr int kNoticeBoxZ = 0;
constexpr int kNoticeTickZ = 1;

float widthOf(const engine::Node* node) {
    return node ? node->getContentSize().width : 0.0f;
}

}  // namespace

Objective::~Objective() {
    if (mObserving) engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
}

void Objective::update(float) {}

void Objective::observe(const char* name, engine::SEL_CallFuncO selector) {
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, selector, name);
    mObserving = true;
}

void Objective::onComplete() {
    if (mComplete) return;
    mComplete = true;
    VisualNotificationManager::getInstance()->addNode(createCompletionNotice(mDescription), kNoticeDuration);
}

void Objective::describe(std::initializer_list<int> values) {
    char key[48];
    std::snprintf(key, sizeof key, kDescriptionKeyFormat, mObjectiveType);
    mDescription = StringUtils::formatIntegers(LanguageManager::getInstance()->getText(key), values);
}

engine::Node* Objective::createCompletionNotice(const std::string& description) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size size(kNoticeWidthShare * window.width, kNoticeHeightShare * window.height);
    RGBANode* notice = RGBANode::node();
    notice->setContentSize(size);
    notice->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(kCheckboxFrame);
    engine::Sprite* tick = engine::Sprite::createWithSpriteFrameName(kCheckFrame);
    std::string text = description;
    StringUtils::toUpperCase(text);
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, GameAssets::convertFilename(kNoticeFont),
                                                             size.width - widthOf(box), engine::TextAlignment::Left);

    const float together = widthOf(label) + widthOf(tick);
    const engine::Vec2 boxPosition((size.width + together) / 2.0f, size.height / 2.0f);
    if (label) {
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPosition(engine::Vec2((size.width - together) / 2.0f, size.height / 2.0f));
        notice->addChild(label, kNoticeLabelZ);
    }
    if (box) {
        box->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        box->setPosition(boxPosition);
        notice->addChild(box, kNoticeBoxZ);
    }
    if (tick) {
        tick->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        tick->setPosition(engine::Vec2(boxPosition.x - widthOf(box) / 2.0f, boxPosition.y));
        notice->addChild(tick, kNoticeTickZ);
    }
    return notice;
}
