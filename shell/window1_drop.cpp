// The drop of a WAVE file on the main window. The conversion core decides;
// this handler reads the file and carries the decisions out on the window.

#include "shell/window1.h"

#include "conversion/dropconversion.h"
#include "conversion/texts.h"
#include "conversion/wavecheck.h"
#include "framework/color.h"
#include "framework/messagebox.h"
#include "shell/app.h"

#include <utility>

namespace {

void showMessage(const std::optional<std::string>& text)
{
    if (text)
        fw::messageBox(*text);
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
        const fw::FileRef& dropped = item.file();
        // The length decides before anything is read, so that one large
        // drop cannot take all memory.
        file.length = dropped.length();
        if (!conversion::withinSizeLimit(file.length)) {
            refuseOversizedFile(listingOption);
            return;
        }
        file.bytes = dropped.readAll();
        file.name = dropped.name();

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
    Label1().setVisible(false);
    Label2().setVisible(false);
    TextFieldAudioAdresse().setVisible(false);
    Label4().setVisible(false);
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
