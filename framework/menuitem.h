#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// One item of a menu tree: a menu bar's children are the menu titles, whose
// children are the items of each menu. Every change of a check mark,
// visibility, enabling or caption is shown at once wherever the tree is shown.
class MenuItem {
public:
    enum class Kind {
        Ordinary,
        Quit,  // quits the application when chosen
    };

    explicit MenuItem(Kind kind = Kind::Ordinary);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;
    virtual ~MenuItem();

    Kind kind() const { return kind_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);

    // "&" marks the next letter as the mnemonic; "-" makes a separator.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool isSeparator() const { return caption_ == "-"; }

    // "Cmd+" and a letter, shown with the platform's command modifier (Ctrl
    // here); empty for none.
    const std::string& shortcut() const { return shortcut_; }
    void setShortcut(std::string shortcut);

    bool checked() const { return checked_; }
    void setChecked(bool checked);

    bool visible() const { return visible_; }
    void setVisible(bool visible);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // An auto-enabled item is enabled again each time its menu opens.
    bool autoEnable() const { return autoEnable_; }
    void setAutoEnable(bool autoEnable);

    void append(std::unique_ptr<MenuItem> item);
    const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }
    MenuItem* parent() const { return parent_; }

    // The direct child of that name, or nullptr.
    MenuItem* child(std::string_view name) const;
    // The item of that name anywhere below this one, or nullptr.
    MenuItem* find(std::string_view name) const;

    // For the layer: called after every change of this item or its children.
    using Observer = std::function<void(MenuItem& changed)>;
    int subscribe(Observer observer);
    void unsubscribe(int id);
    // For the layer: expires when this item is destroyed, so that a window
    // that shows a menu bar can tell whether the bar still exists.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

private:
    void changed();

    Kind kind_;
    std::string name_;
    std::string caption_;
    std::string shortcut_;
    bool checked_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    bool autoEnable_ = false;
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserverId_ = 1;
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>(0);
};

// The root of a menu tree. One menu bar can be shared by the application
// object and its windows; all of them show the same items.
class MenuBar : public MenuItem {
public:
    MenuBar() = default;
};

} // namespace fw
