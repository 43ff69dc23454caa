// Toggle menu item: sub-items kept in a list (retained), the shown one also a child.
#include "engine/menu/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector) {
    return createAutoreleasedWith<MenuItemToggle>(
        [&](MenuItemToggle& item) { return item.initWithItems(items, target, selector); });
}

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Callback callback) {
    MenuItemToggle* item = create(items, nullptr, nullptr);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemToggle::initWithItems(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector) {
    // Must precede the loop: it sets mEnabled, which addSubItem() copies to each sub-item.
    if (!initWithTarget(target, selector)) return false;
    for (MenuItem* item : items) addSubItem(item);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item || item->getParent()) return;
    item->setEnabled(mEnabled);
    mSubItems.emplace_back(item);
    // Only the first item is shown on being added; later ones wait in the list without a parent
    // until their index is selected.
    if (mSubItems.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return mSelectedIndex < mSubItems.size() ? mSubItems[mSelectedIndex].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= mSubItems.size()) return;
    MenuItem* next = mSubItems[index].get();
    mSelectedIndex = index;
    if (next == mShown) return;
    // The reference in mSubItems keeps the removed item alive, so it can be shown again on a later
    // round.
    if (mShown) removeChild(mShown, false);
    mShown = next;
    addChild(next, 0);
    const Size size = next->getContentSize();
    setContentSize(size);
    const Vec2& anchor = next->getAnchorPoint();
    // Puts the sub-item's bottom-left corner on the toggle's origin whatever its anchor. With
    // anchor (0.5, 0.5) and size 80 x 20 the position is (40, 10), so its rectangle starts at (0,
    // 0) and fills the toggle.
    next->setPosition(Vec2(anchor.x * size.width, anchor.y * size.height));
}

void MenuItemToggle::activate() {
    // The base class checks this too, but only after the index would have moved.
    if (!mEnabled) return;
    // With three sub-items, index 2 gives 3 % 3 = 0, back to the first. The empty test avoids a
    // division by zero, and stepping before the base call lets the handler read the new index.
    if (!mSubItems.empty()) setSelectedIndex((mSelectedIndex + 1) % static_cast<unsigned>(mSubItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // Only the pressed look is forwarded; activate() is not, so a sub-item's own handler does not
    // run from here.
    if (mShown) mShown->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (mShown) mShown->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so whichever is shown next already matches the toggle.
    for (const RefPtr<MenuItem>& item : mSubItems) item->setEnabled(enabled);
}

}  // namespace engine
