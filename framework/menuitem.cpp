#include "menuitem.h"

#include <algorithm>

namespace fw {

MenuItem::MenuItem(Kind kind) : kind_(kind) {}

MenuItem::~MenuItem() = default;

void MenuItem::setName(std::string name)
{
    name_ = std::move(name);
    changed();
}

void MenuItem::setCaption(std::string caption)
{
    caption_ = std::move(caption);
    changed();
}

void MenuItem::setShortcut(std::string shortcut)
{
    shortcut_ = std::move(shortcut);
    changed();
}

void MenuItem::setChecked(bool checked)
{
    checked_ = checked;
    changed();
}

void MenuItem::setVisible(bool visible)
{
    visible_ = visible;
    changed();
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    changed();
}

void MenuItem::setAutoEnable(bool autoEnable)
{
    autoEnable_ = autoEnable;
    changed();
}

void MenuItem::append(std::unique_ptr<MenuItem> item)
{
    item->parent_ = this;
    children_.push_back(std::move(item));
    changed();
}

MenuItem* MenuItem::child(std::string_view name) const
{
    for (const auto& item : children_) {
        if (item->name() == name)
            return item.get();
    }
    return nullptr;
}

MenuItem* MenuItem::find(std::string_view name) const
{
    // Depth first, in menu order: the first item of that name as the user
    // would meet it reading the menus from left to right.
    for (const auto& item : children_) {
        if (item->name() == name)
            return item.get();
        if (MenuItem* found = item->find(name))
            return found;
    }
    return nullptr;
}

int MenuItem::subscribe(Observer observer)
{
    const int id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void MenuItem::unsubscribe(int id)
{
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void MenuItem::changed()
{
    // Whoever watches an ancestor sees the change too: a window watches only
    // the root of the tree it shows.
    for (MenuItem* watched = this; watched; watched = watched->parent_) {
        // A copy, since an observer may subscribe or unsubscribe while it runs.
        const auto observers = watched->observers_;
        for (const auto& [id, observer] : observers)
            observer(*this);
    }
}

} // namespace fw
