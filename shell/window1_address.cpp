// The address entry: Return or Enter in the address field checks the typed
// load/start address and leads to the save.

#include "shell/window1.h"

#include "conversion/addressentry.h"
#include "conversion/texts.h"
#include "framework/messagebox.h"
#include "shell/app.h"

bool Window1::TextFieldAudioAdresse_KeyDown(fw::TextField& field, const std::string& key)
{
    const std::string& language = App().Language;
    const conversion::AddressOutcome outcome =
        conversion::enterAddress(*this, key, field.text(), language);

    switch (outcome.end) {
    case conversion::AddressEnd::NotConfirmed:
        break;
    case conversion::AddressEnd::RefusedOnLength:
        field.setText("");
        if (outcome.message)
            fw::messageBox(*outcome.message);
        // The prompt stays for another try: the next keys belong to it.
        field.setFocus();
        break;
    case conversion::AddressEnd::RefusedOnRange:
    case conversion::AddressEnd::RefusedOnEnd:
        if (outcome.message)
            fw::messageBox(*outcome.message);
        field.setText("");
        field.setFocus();
        break;
    case conversion::AddressEnd::Accepted:
        // A failure of the save ends the handler here, leaving the prompt
        // shown for another try; the field keeps the focus, and the window
        // gets the keyboard back when the error's message box closes.
        DoSaveAS();
        hideAddressPrompt();
        if (auto hint = conversion::choose(conversion::texts::kFormatHint, language))
            Label3().setText(*hint);
        break;
    }
    // The key always reaches the field.
    return false;
}
