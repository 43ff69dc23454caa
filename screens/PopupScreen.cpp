/*
 * Gives pop-up screens their dimming layer, menu and panel animations. initPopup() must have
 * succeeded before anything else here runs, as the other methods use mMenu and mDim unchecked. The
 * menu's touch flag is the one gate for buttons and back key alike: popIn() opens it, popOut()
 * closes it.
 */
#include "screens/PopupScreen.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/menu/Menu.h"
#include "engine/scene/LayerColor.h"

namespace {

const engine::Color4B kDimColor(0, 0, 0, 0);

}  // namespace

bool PopupScreen::initPopup(int dimZ) {
    if (!engine::Layer::init()) return false;
    mDim = engine::LayerColor::create(kDimColor);
    mMenu = engine::Menu::create();
    if (!mDim || !mMenu) return false;
    addChild(mDim, dimZ);
    mMenu->setPosition(0.0f, 0.0f);
    mMenu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setKeypadEnabled(true);
    return true;
}

void PopupScreen::keyBackClicked() {
    engine::Layer::keyBackClicked();
    if (mMenu->isTouchEnabled()) onBackKey();
}

void PopupScreen::onBackKey() {
    leave();
}

void PopupScreen::popIn(engine::Node* panel, const PopIn& popIn, engine::SEL_CallFunc onGrown) {
    mMenu->setTouchEnabled(true);
    panel->stopAllActions();
    mDim->stopAllActions();
    engine::FiniteTimeAction* grow =
        engine::EaseElasticOut::create(engine::ScaleTo::create(popIn.growTime, 1.0f), popIn.elasticPeriod);
    // The callback is part of the panel's own sequence, so popOut() during the growth cancels it
    // along with the scaling.
    panel->runAction(onGrown ? engine::Sequence::create(grow, engine::CallFunc::create(this, onGrown)) : grow);
    mDim->runAction(engine::FadeTo::create(popIn.dimTime, popIn.dimOpacity));
}

void PopupScreen::popOut(engine::Node* panel, const PopIn& popIn) {
    mMenu->setTouchEnabled(false);
    panel->stopAllActions();
    mDim->stopAllActions();
    // onEnd() hangs on the panel's shrinking, not on the fade; stopping the panel's actions before
    // it is done would leave the screen open.
    panel->runAction(
        engine::Sequence::create(engine::ScaleTo::create(popIn.shrinkTime, 0.0f),
                                 engine::CallFunc::create(this, engine::callFuncSelector(&PopupScreen::onEnd))));
    mDim->runAction(engine::FadeTo::create(popIn.shrinkTime, 0));
}
