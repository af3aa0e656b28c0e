// Feedback while something is dragged over the window. Nothing is refused
// here: whether a dropped file is taken is the drop handler's decision.

#include "window1.h"

#include "shelltexts.h"

#include "framework/color.h"

bool Window1::Event_DragEnter(fw::DragItem&, int)
{
    invalidate();
    return false;
}

bool Window1::Event_DragOver(int, int, fw::DragItem&, int)
{
    LabelDragAndDrop().setTextColor(fw::kRed);
    Label3().setText(shelltexts::kDragHint);
    invalidate();
    return false;
}

void Window1::Event_DragExit(fw::DragItem&, int)
{
    LabelDragAndDrop().setTextColor(fw::kBlack);
    Label3().setTextColor(fw::kBlack);
    invalidate();
}
