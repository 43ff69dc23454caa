#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/menu/MenuItem.h"

namespace engine {

/// A menu item that cycles through several sub-items (for example "on" and "off" captions):
/// each activation shows the next one, then runs the handler, which reads
/// `getSelectedIndex()`. Only the shown sub-item is a child; it is centred in the toggle, which
/// takes its size. Pressing, releasing and enabling are passed to the sub-items.
class MenuItemToggle : public MenuItem {
public:
    /// An autoreleased toggle over `items` (null entries skipped; retained), showing the first.
    /// The target is not retained.
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Ref* target = nullptr,
                                  SEL_MenuHandler selector = nullptr);
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Callback callback);

    /// The set-up of create() for an object made with new; false where create() gives null.
    bool initWithItems(const std::vector<MenuItem*>& items, Ref* target, SEL_MenuHandler selector);

    /// Appends a sub-item (retained); the first one added is shown.
    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return mSubItems; }
    /// Shows sub-item `index` (ignored when out of range).
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return mSelectedIndex; }
    /// The shown sub-item, or null when there is none.
    MenuItem* getSelectedItem() const;

    /// Shows the next sub-item (wrapping round), then runs the handler; nothing when disabled.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemToggle() = default;

private:
    std::vector<RefPtr<MenuItem>> mSubItems;
    unsigned mSelectedIndex = 0;
    MenuItem* mShown = nullptr;
};

}  // namespace engine
