// The audio target and the listing option: radio buttons and Option menu
// kept in step, with a window title that names the target.

#include "window1.h"

#include "app.h"
#include "shelltexts.h"

namespace {

void setTitleFrom(fw::Window& window, const conversion::Bilingual& title)
{
    if (auto text = conversion::choose(title, App().Language))
        window.setTitle(*text);
}

} // namespace

void Window1::RadioButtonPC1600_Action(fw::RadioButton&)
{
    if (RadioButtonPC1600().value()) {
        RadioButtonPokEmul().setValue(false);
        OptionAudioPokEmul().setChecked(false);
        OptionAudioSharp().setChecked(true);
        setTitleFrom(*this, shelltexts::kTitlePC1600);
    }
    // Reached when the other button holds the selection: give up our own.
    if (RadioButtonPokEmul().value()) {
        RadioButtonPC1600().setValue(false);
        OptionAudioSharp().setChecked(false);
    }
}

void Window1::RadioButtonPokEmul_Action(fw::RadioButton&)
{
    if (RadioButtonPokEmul().value()) {
        RadioButtonPC1600().setValue(false);
        OptionAudioPokEmul().setChecked(true);
        OptionAudioSharp().setChecked(false);
        setTitleFrom(*this, shelltexts::kTitlePokEmul);
    }
    if (RadioButtonPC1600().value()) {
        RadioButtonPokEmul().setValue(false);
        OptionAudioPokEmul().setChecked(false);
    }
}

bool Window1::_OptionAudioSharp_Action()
{
    if (OptionAudioPokEmul().checked()) {
        OptionAudioPokEmul().setChecked(false);
        OptionAudioSharp().setChecked(true);
        RadioButtonPC1600().setValue(true);
        setTitleFrom(*this, shelltexts::kMenuTitlePC1600);
    }
    return true;
}

bool Window1::_OptionAudioPokEmul_Action()
{
    if (OptionAudioSharp().checked()) {
        OptionAudioSharp().setChecked(false);
        OptionAudioPokEmul().setChecked(true);
        RadioButtonPokEmul().setValue(true);
        setTitleFrom(*this, shelltexts::kMenuTitlePokEmul);
    }
    return true;
}

bool Window1::_OptionDefBWindow_Action()
{
    // The listing area and the start picture follow at the next drop.
    OptionDefBWindow().setChecked(!OptionDefBWindow().checked());
    return true;
}
