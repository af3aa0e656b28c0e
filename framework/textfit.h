#pragma once

// Private to the layer: how a control's text is fitted to its font, shared
// by the controls that show a text.

#include "control.h"
#include "label.h"

#include <QFont>
#include <QRect>
#include <QSize>

#include <functional>

namespace fw {

// What a text needs to show whole at a font: its width and height; with a
// wrap width above 0, broken into lines no wider than that.
using TextMeasure = std::function<QSize(const QFont& font, int wrapWidth)>;

struct FittedText {
    QRect shown;  // the control's rectangle
    QFont font;
    bool wrapped = false;
    QSize text;   // what the text takes of it
};

// Where the text fits the control's bounds at the font, the control keeps
// its bounds and the font. Where it does not, the control grows within the
// room around its alignment (a centred one about its centre); beyond that the
// text wraps or takes a smaller font, whichever reads better: a font a little
// smaller beats broken lines, broken lines beat a font much smaller.
FittedText fitTextInto(const Rect& bounds, Alignment alignment, const Control::TextRoom& room,
                       const QFont& font, const TextMeasure& measure, bool mayWrap);

// The size of a plain text whose lines are separated by line feeds.
QSize measurePlainText(const QString& text, const QFont& font, int wrapWidth);

} // namespace fw
