#include "textarea.h"

#include "qtbridge.h"
#include "window.h"

#include <QPlainTextEdit>

namespace fw {

namespace {

QPlainTextEdit* createTextArea(QWidget* parent)
{
    auto* area = new QPlainTextEdit(parent);
    // A listing has long lines that should not be broken; without wrapping
    // a large text is also laid out much faster.
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return area;
}

QPlainTextEdit* asTextArea(QWidget* widget) { return static_cast<QPlainTextEdit*>(widget); }

} // namespace

TextArea::TextArea(Window& window, std::string name)
    : Control(window, std::move(name), createTextArea(window.contentWidget()))
{
}

void TextArea::setText(std::string text)
{
    text_ = std::move(text);
    // One call for the whole text: appending line by line would lay out the
    // document again for every line.
    asTextArea(widget())->setPlainText(bridge::withLineFeeds(text_));
}

void TextArea::setReadOnly(bool readOnly)
{
    asTextArea(widget())->setReadOnly(readOnly);
}

} // namespace fw
