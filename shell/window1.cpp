/*
 * Builds and runs the main window. Layout attaches the shared menu bar and fixes the size,
 * _CreateControls0 registers each control by name and then sets it up through its accessor, and
 * AddMenuHandlers binds the Option and Info items to its methods. Window1() creates the single
 * instance on first use, building and then opening it, so Event_Open runs at that point. CentredOn
 * computes the position that Event_Open applies.
 */
#include "window1.h"

#include "mainmenubar.h"
#include "start1.h"

#include <memory>

namespace {

std::unique_ptr<class Window1> mainWindow;

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 451;
constexpr int kDefaultFontSize = 0;  // the system font at its default size

struct Bounds {
    int left, top, width, height;
};

// Sets bounds, visibility and font size in one call and returns the same control, so callers can
// chain further setters.
template <class Control>
Control& place(Control& control, Bounds bounds, bool visible, int fontSize)
{
    control.setBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    control.setVisible(visible);
    control.setFontSize(fontSize);
    return control;
}

} // namespace

Window1::Window1() = default;

void Window1::Layout()
{
    setMenuBar(&MainMenuBar());
    setSize(kWindowWidth, kWindowHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // App's open event may replace this title with the bilingual one for the selected target.
    setTitle("Wave to PC1600 Sound konverter");
    setResizable(false);
}

void Window1::CreateControls() { _CreateControls0(); }

void Window1::_CreateControls0()
{
    // Each accessor below finds its control by name, so every addControl call must come before its
    // accessor is used.
    addControl<fw::Label>("LabelDragAndDrop");
    {
        fw::Label& label = place(LabelDragAndDrop(), {20, 48, 560, 29}, true, 24);
        label.setText("Drag Wave File into the Window");
        label.setAlignment(fw::Alignment::Center);
        label.setTransparent(true);
    }

    addControl<fw::TextArea>("TextAreaCodeAusgabe");
    place(TextAreaCodeAusgabe(), {20, 153, 560, 246}, true, kDefaultFontSize).setReadOnly(true);

    addControl<fw::Canvas>("Canvas1");
    // Start1() loads the picture on this first use and keeps it for later calls.
    Canvas1().setBackdrop(Start1());
    place(Canvas1(), {222, 204, 156, 156}, true, kDefaultFontSize);

    addControl<fw::TextField>("TextFieldAudioAdresse");
    // The address field and its labels Label1, Label2 and Label4 all start hidden.
    place(TextFieldAudioAdresse(), {373, 88, 110, 22}, false, kDefaultFontSize);
    TextFieldAudioAdresse().onKeyDown(this, &Window1::TextFieldAudioAdresse_KeyDown);

    addControl<fw::Label>("Label2");
    {
        fw::Label& label = place(Label2(), {486, 89, 54, 20}, false, kDefaultFontSize);
        label.setText("(Enter)");
        label.setAlignment(fw::Alignment::Center);
    }

    addControl<fw::Label>("Label1");
    place(Label1(), {49, 88, 312, 20}, false, kDefaultFontSize)
        .setText("Loading / starting address audiofile (hexadecimal):");

    addControl<fw::Label>("Label3");
    {
        fw::Label& label = place(Label3(), {59, 20, 521, 20}, true, kDefaultFontSize);
        label.setText("Use Sampleformat 6000Hz - 11025Hz / 8 bit Depth / PCM / Mono");
        label.setAlignment(fw::Alignment::Center);
    }

    addControl<fw::RadioButton>("RadioButtonPC1600");
    {
        fw::RadioButton& button = place(RadioButtonPC1600(), {59, 411, 163, 20}, true, 14);
        button.setCaption("PC-1600 Soundfiles");
        button.setValue(true);
        // Bound after the settings, so the selection above reaches no handler.
        button.onAction(this, &Window1::RadioButtonPC1600_Action);
    }

    addControl<fw::RadioButton>("RadioButtonPokEmul");
    {
        fw::RadioButton& button = place(RadioButtonPokEmul(), {329, 411, 211, 20}, true, 14);
        button.setCaption("PokEmul Emulator Soundfiles");
        button.setValue(false);
        button.onAction(this, &Window1::RadioButtonPokEmul_Action);
    }

    addControl<fw::Label>("Label4");
    place(Label4(), {49, 104, 312, 52}, false, kDefaultFontSize)
        .setText("With 32KB extension > 80C5\rWithout 32KB extension > C0C5");
}

void Window1::AddMenuHandlers()
{
    addMenuHandler("OptionAudioSharp", this, &Window1::_OptionAudioSharp_Action);
    addMenuHandler("OptionAudioPokEmul", this, &Window1::_OptionAudioPokEmul_Action);
    addMenuHandler("InfoUeber", this, &Window1::_InfoUeber_Action);
    addMenuHandler("OptionDefBWindow", this, &Window1::_OptionDefBWindow_Action);
}

void Window1::Event_Open()
{
    acceptFileDrop("????");

    // The screen it opens on, which need not be the first one.
    const WindowPosition centred = CentredOn(fw::availableScreenArea(*this), width(), height());
    setLeft(centred.left);
    setTop(centred.top);

    // Auto-enable makes them choosable again as soon as their menu opens.
    OptionAudioSharp().setVisible(true);
    OptionAudioSharp().setEnabled(false);
    OptionAudioPokEmul().setVisible(true);
    OptionAudioPokEmul().setEnabled(false);
}

class Window1& Window1()
{
    // build() runs Layout, CreateControls and AddMenuHandlers before open(), so Event_Open finds
    // the menu bar and the controls in place.
    if (!mainWindow) {
        mainWindow = std::make_unique<class Window1>();
        mainWindow->build();
        mainWindow->open();
    }
    return *mainWindow;
}

// Destroys the window; the next Window1() call would build and open a new one.
void ReleaseWindow1() { mainWindow.reset(); }

WindowPosition CentredOn(const fw::ScreenArea& area, int width, int height)
{
    // For example, an area at left 1920 and top 0, sized 1920 by 1080, with a 600 by 451 window:
    // 960 - 300 = 660 gives left 2580, and 540 - 225.5 = 314.5 truncates to top 314.
    const double areaWidth = area.width;
    const double areaHeight = area.height;
    const double windowWidth = width;
    const double windowHeight = height;
    // Truncated toward zero, also where the window is taller than the area;
    // the offset is added after, so every screen places it alike.
    return {area.left + static_cast<int>(areaWidth / 2 - windowWidth / 2),
            area.top + static_cast<int>(areaHeight / 2 - windowHeight / 2)};
}
