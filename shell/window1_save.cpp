// The save step: asks where to save and writes the request's sound file.

#include "shell/window1.h"

#include "conversion/soundfile.h"
#include "conversion/texts.h"
#include "framework/messagebox.h"
#include "framework/savedialog.h"
#include "shell/app.h"
#include "shell/filetypes1.h"

void Window1::DoSaveAS()
{
    fw::SaveDialog dialog;
    dialog.initialFolder = fw::documentsFolder();
    // The request keeps the target it was dropped with, so prompt, header
    // block and data count always belong together.
    dialog.prompt = conversion::savePrompt(requestTarget);
    dialog.suggestedName = conversion::kSuggestedFileName;
    dialog.title = conversion::kSaveDialogTitle;
    if (const fw::FileType* binary = FileTypes1::Binary())
        dialog.filter = binary->filterText();

    const std::optional<fw::FileRef> chosen = dialog.showModal();
    const std::string& bytes = conversion::assembleSoundFile(*this);

    const std::string& language = App().Language;
    if (chosen) {
        chosen->writeAll(bytes);
        if (auto text = conversion::choose(conversion::texts::kSaved, language))
            fw::messageBox(*text);
    } else if (auto text = conversion::saveCancelledMessage(language)) {
        fw::messageBox(*text);
    }
}
