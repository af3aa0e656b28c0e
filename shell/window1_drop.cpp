// The drop of a WAVE file on the main window. The conversion core decides;
// this handler reads the file and carries the decisions out on the window.

#include "shell/window1.h"

#include "conversion/dropconversion.h"
#include "conversion/texts.h"
#include "conversion/wavecheck.h"
#include "framework/color.h"
#include "framework/errorreport.h"
#include "framework/messagebox.h"
#include "shell/app.h"

#include <cstddef>
#include <utility>

namespace {

void showMessage(const std::optional<std::string>& text)
{
    if (text)
        fw::messageBox(*text);
}

enum class Taken { Whole, TooLarge, Unreadable };

// Reads the dropped file into `file`. The reported length decides before
// anything is read; the read then stops one byte past the limit, so that a
// file that holds more than it reports (one in /proc, one still growing) is
// refused on its content and cannot take all memory either.
Taken takeFile(const fw::FileRef& dropped, conversion::DroppedFile& file)
{
    try {
        if (!conversion::withinSizeLimit(dropped.length()))
            return Taken::TooLarge;
        file.bytes = dropped.readAtMost(static_cast<std::size_t>(conversion::kMaxWaveFileBytes) + 1);
    } catch (const fw::PlatformError&) {
        // Gone since the drag, or not readable by this user: the drop
        // refuses it in the user's language instead of the system's report.
        return Taken::Unreadable;
    }
    if (!conversion::withinSizeLimit(file.bytes.size())) {
        file.bytes.clear();
        return Taken::TooLarge;
    }
    // The title names what was read, which is what gets converted.
    file.length = file.bytes.size();
    file.name = dropped.name();
    return Taken::Whole;
}

} // namespace

void Window1::Event_DropObject(fw::DragItem& item, int)
{
    const std::string& language = App().Language;
    const bool listingOption = OptionDefBWindow().checked();
    const conversion::Target target = OptionAudioSharp().checked()
        ? conversion::Target::PC1600 : conversion::Target::PokEmul;

    conversion::startDrop(*this);

    conversion::DroppedFile file;
    if (item.holdsFile()) {
        switch (takeFile(item.file(), file)) {
        case Taken::TooLarge:
            refuseOversizedFile(listingOption);
            return;
        case Taken::Unreadable:
            showMessage(conversion::unreadableFileMessage(item.file().name(), language));
            hideAddressPrompt();
            return;
        case Taken::Whole:
            break;
        }

        LabelDragAndDrop().setTextColor(fw::kRed);
        if (listingOption) {
            Canvas1().setVisible(false);
        } else {
            TextAreaCodeAusgabe().setText({});
            Canvas1().setVisible(true);
        }
    }

    invalidate();
    if (listingOption)
        TextAreaCodeAusgabe().setText({});
    TextFieldAudioAdresse().setText("");

    conversion::DropOutcome outcome =
        conversion::convertDrop(*this, std::move(file), target, listingOption, language);

    if (outcome.windowTitle)
        setTitle(*outcome.windowTitle);
    if (outcome.converted) {
        if (listingOption)
            TextAreaCodeAusgabe().setText(std::move(outcome.listing));
        LabelDragAndDrop().setTextColor(fw::kBlack);
        Label3().setTextColor(fw::kBlack);
    }
    showMessage(outcome.message);

    switch (outcome.end) {
    case conversion::DropEnd::Accepted:
        showAddressPrompt();
        break;
    case conversion::DropEnd::RefusedOnResultSize:
        // The prompt keeps its visibility: a prompt left from an earlier
        // drop now meets a size that no address passes.
        if (listingOption)
            TextAreaCodeAusgabe().setText({});
        TextFieldAudioAdresse().setText("");
        setTitle("");
        break;
    case conversion::DropEnd::RefusedOnFormatTag:
    case conversion::DropEnd::RefusedOnChannelCount:
    case conversion::DropEnd::RefusedOnSampleRate:
    case conversion::DropEnd::RefusedOnBitsPerSample:
        hideAddressPrompt();
        break;
    }
}

void Window1::refuseOversizedFile(bool listingOption)
{
    const std::string& language = App().Language;
    showMessage(conversion::choose(conversion::texts::kFileTooLarge, language));
    if (auto hint = conversion::choose(conversion::texts::kFormatHint, language))
        Label3().setText(*hint);
    if (auto title = conversion::choose(conversion::texts::kConverterTitle, language))
        setTitle(*title);
    hideAddressPrompt();
    if (listingOption)
        TextAreaCodeAusgabe().setText({});
}

void Window1::showAddressPrompt()
{
    const std::string& language = App().Language;
    if (auto caption = conversion::choose(conversion::texts::kAddressCaption, language))
        Label1().setText(*caption);
    if (auto hints = conversion::rangeHints(language))
        Label4().setText(*hints);
    TextFieldAudioAdresse().setVisible(true);
    // Activates the window too: after a drop from another program the
    // keyboard is still that program's.
    TextFieldAudioAdresse().setFocus();
    Label1().setVisible(true);
    Label4().setVisible(true);
    Label2().setVisible(true);
}

void Window1::hideAddressPrompt()
{
    Label1().setVisible(false);
    TextFieldAudioAdresse().setVisible(false);
    Label2().setVisible(false);
    Label4().setVisible(false);
}
