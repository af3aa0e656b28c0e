/*
 * Runs the application object's open event and provides the accessors for the App object and the
 * build language. On open it selects the PC-1600 option in both the Option menu and the main
 * window, copies the build's language code into Language, and then sets the drop prompt, the
 * format hint and the window title from texts chosen by that code.
 */
#include "app.h"

#include "mainmenubar.h"
#include "shelltexts.h"
#include "window1.h"

#include <stdexcept>

namespace {
std::string buildLanguage = "eng";
} // namespace

App::App() = default;

void App::Event_Open()
{
    OptionAudioSharp().setChecked(true);
    // Window1() builds and opens the main window if it does not exist yet, so its controls are in
    // place from here on.
    Window1().RadioButtonPC1600().setValue(true);
    OptionAudioPokEmul().setChecked(false);
    Window1().RadioButtonPokEmul().setValue(false);

    // Language reads "ger" until this line, so the texts below follow the build's code and not
    // that default.
    Language = BuildLanguage();

    using conversion::choose;
    if (auto text = choose(shelltexts::kDropPrompt, Language))
        Window1().LabelDragAndDrop().setText(*text);
    if (auto text = choose(conversion::texts::kFormatHint, Language))
        Window1().Label3().setText(*text);
    if (OptionAudioSharp().checked()) {
        if (auto text = choose(shelltexts::kTitlePC1600, Language))
            Window1().setTitle(*text);
    }
    if (OptionAudioPokEmul().checked()) {
        if (auto text = choose(shelltexts::kTitlePokEmul, Language))
            Window1().setTitle(*text);
    }
}

class App& App()
{
    auto* app = dynamic_cast<class App*>(fw::application());
    if (!app)
        throw std::logic_error("the application object is not registered");
    return *app;
}

void SetBuildLanguage(std::string_view code) { buildLanguage = code; }
const std::string& BuildLanguage() { return buildLanguage; }
