#pragma once

// The save dialog as the program asks for a PokEmul file, for the layer's
// own tests of the dialog.

#include "framework/savedialog.h"

namespace fwtest {

inline fw::SaveDialog soundDialog()
{
    fw::SaveDialog dialog;
    dialog.prompt = "Save PokEmul Sound File";
    dialog.title = "Title Property";
    dialog.suggestedName = "SOUND";
    dialog.filter = "Untitled (*.bin)";
    dialog.initialFolder = "/tmp";
    return dialog;
}

} // namespace fwtest
