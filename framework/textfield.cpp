#include "textfield.h"

#include "errorreport.h"
#include "qtbridge.h"
#include "window.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

namespace fw {

namespace {

// The key as the program's key-down handler takes it: one character, with
// the codes of the classic desktop for the keys that type none. Empty for a
// key that makes no character.
std::string keyCharacter(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return: return "\r";
    case Qt::Key_Enter: return "\x03";
    case Qt::Key_Backspace: return "\x08";
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return "\t";
    case Qt::Key_Escape: return "\x1b";
    case Qt::Key_Left: return "\x1c";
    case Qt::Key_Right: return "\x1d";
    case Qt::Key_Up: return "\x1e";
    case Qt::Key_Down: return "\x1f";
    case Qt::Key_Delete: return "\x7f";
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return {};
    const char32_t first = text.toUcs4().value(0);
    // Control characters that Qt reports for Ctrl and a letter would pass
    // for Return or Enter (Ctrl+C is 3): such a combination types nothing.
    if (first < 0x20 || first == 0x7f)
        return {};
    return bridge::toStdString(QString::fromUcs4(&first, 1));
}

// Sees each key before the field does, so the program's handler can read the
// text as it was and decide whether the field gets the key at all.
class KeyDownFilter : public QObject {
public:
    KeyDownFilter(TextField& field, QObject* parent) : QObject(parent), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const std::string key = keyCharacter(*static_cast<QKeyEvent*>(event));
        if (key.empty())
            return false;
        return field_.raiseKeyDown(key);
    }

private:
    TextField& field_;
};

QLineEdit* asLineEdit(QWidget* widget) { return static_cast<QLineEdit*>(widget); }

} // namespace

TextField::TextField(Window& window, std::string name)
    : Control(window, std::move(name), new QLineEdit(window.contentWidget()))
{
    // No length limit of its own: what is typed is the program's to judge.
    asLineEdit(widget())->setMaxLength(std::numeric_limits<int>::max());
    widget()->installEventFilter(new KeyDownFilter(*this, widget()));
}

std::string TextField::text() const
{
    return bridge::toStdString(asLineEdit(widget())->text());
}

void TextField::setText(std::string_view text)
{
    asLineEdit(widget())->setText(bridge::toQString(text));
}

bool TextField::raiseKeyDown(const std::string& key)
{
    if (!keyDown_)
        return false;
    // A copy: the handler may bind another one while it runs.
    const KeyDownHandler handler = keyDown_;
    const Window::EventScope scope(window());
    bool consumed = false;
    guarded([&] { consumed = handler(*this, key); });
    return consumed;
}

} // namespace fw
