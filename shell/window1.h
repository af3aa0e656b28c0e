#pragma once

#include "conversion/conversionstate.h"
#include "framework/canvas.h"
#include "framework/label.h"
#include "framework/radiobutton.h"
#include "framework/screen.h"
#include "framework/textarea.h"
#include "framework/textfield.h"
#include "framework/window.h"

#include <string>

// The program's only window. Its properties are the conversion state of one
// request, from the drop of a WAVE file to its save.
class Window1 : public fw::Window, public conversion::ConversionState {
public:
    Window1();

    // Controls, found by name in the window's registry.
    fw::Label& LabelDragAndDrop() const { return control<fw::Label>("LabelDragAndDrop"); }
    fw::TextArea& TextAreaCodeAusgabe() const { return control<fw::TextArea>("TextAreaCodeAusgabe"); }
    fw::Canvas& Canvas1() const { return control<fw::Canvas>("Canvas1"); }
    fw::TextField& TextFieldAudioAdresse() const { return control<fw::TextField>("TextFieldAudioAdresse"); }
    fw::Label& Label2() const { return control<fw::Label>("Label2"); }
    fw::Label& Label1() const { return control<fw::Label>("Label1"); }
    fw::Label& Label3() const { return control<fw::Label>("Label3"); }
    fw::RadioButton& RadioButtonPC1600() const { return control<fw::RadioButton>("RadioButtonPC1600"); }
    fw::RadioButton& RadioButtonPokEmul() const { return control<fw::RadioButton>("RadioButtonPokEmul"); }
    fw::Label& Label4() const { return control<fw::Label>("Label4"); }

    // Menu items, found by name in the window's menu bar.
    fw::MenuItem& Info() const { return menuItem("Info"); }
    fw::MenuItem& InfoUeber() const { return menuItem("InfoUeber"); }
    fw::MenuItem& OptioMenu() const { return menuItem("OptioMenu"); }
    fw::MenuItem& OptionDefBWindow() const { return menuItem("OptionDefBWindow"); }
    fw::MenuItem& UntitledSeparator0() const { return menuItem("UntitledSeparator0"); }
    fw::MenuItem& OptionAudioPokEmul() const { return menuItem("OptionAudioPokEmul"); }
    fw::MenuItem& UntitledSeparator() const { return menuItem("UntitledSeparator"); }
    fw::MenuItem& OptionAudioSharp() const { return menuItem("OptionAudioSharp"); }
    fw::MenuItem& EditMenu() const { return menuItem("EditMenu"); }
    fw::MenuItem& EditSelectAll() const { return menuItem("EditSelectAll"); }
    fw::MenuItem& EditSeparator2() const { return menuItem("EditSeparator2"); }
    fw::MenuItem& EditClear() const { return menuItem("EditClear"); }
    fw::MenuItem& EditPaste() const { return menuItem("EditPaste"); }
    fw::MenuItem& EditCopy() const { return menuItem("EditCopy"); }
    fw::MenuItem& EditCut() const { return menuItem("EditCut"); }
    fw::MenuItem& EditSeparator1() const { return menuItem("EditSeparator1"); }
    fw::MenuItem& EditUndo() const { return menuItem("EditUndo"); }
    fw::MenuItem& FileMenu() const { return menuItem("FileMenu"); }
    fw::MenuItem& FileQuit() const { return menuItem("FileQuit"); }

    // Control events.
    bool TextFieldAudioAdresse_KeyDown(fw::TextField& field, const std::string& key);
    void RadioButtonPC1600_Action(fw::RadioButton& button);
    void RadioButtonPokEmul_Action(fw::RadioButton& button);

    // Menu handlers; each returns true: the command is handled.
    bool _OptionAudioSharp_Action();
    bool _OptionAudioPokEmul_Action();
    bool _InfoUeber_Action();
    bool _OptionDefBWindow_Action();

    // Asks where to save and writes the request's sound file.
    void DoSaveAS();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    bool Event_DragEnter(fw::DragItem& item, int action) override;
    bool Event_DragOver(int x, int y, fw::DragItem& item, int action) override;
    void Event_DragExit(fw::DragItem& item, int action) override;
    void Event_DropObject(fw::DragItem& item, int action) override;

private:
    void _CreateControls0();

    // Steps of the drop and the address entry that more than one way out takes.
    void refuseOversizedFile(bool listingOption);
    void showAddressPrompt();
    void hideAddressPrompt();
};

// The one main window, created and built on the first call.
// The accessor carries the class's name on purpose; the type is then
// written "class Window1".
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
class Window1& Window1();
#pragma GCC diagnostic pop

// Closes and releases the main window at the end of the program.
void ReleaseWindow1();

// Where a window of this size sits centred on the area: half the area's size
// minus half the window's, computed in double precision and truncated toward
// zero, from the area's own left and top edge.
struct WindowPosition {
    int left = 0;
    int top = 0;
};
WindowPosition CentredOn(const fw::ScreenArea& area, int width, int height);
