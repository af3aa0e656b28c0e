#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fw {

class MenuBar;

struct VersionData {
    int major = 0;
    int minor = 0;
    int bug = 0;
    int nonRelease = 0;
    int stage = 0;
    std::string longVersion;
    std::string shortVersion;
    std::string packageInfo;
};

// Base of the program's application object. There is one, registered with
// registerApplication() during early start-up.
class Application {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    void setVersion(VersionData version) { version_ = std::move(version); }
    const VersionData& version() const { return version_; }

    // The shared menu bar; not owned.
    void setMenuBar(MenuBar* menuBar) { menuBar_ = menuBar; }
    MenuBar* menuBar() const { return menuBar_; }

    // The application's open event, raised once after start-up.
    virtual void Event_Open() {}

private:
    VersionData version_;
    MenuBar* menuBar_ = nullptr;
};

// Registers the application object (not owned); nullptr unregisters it.
void registerApplication(Application* application);
Application* application();

// How the desktop knows the program.
struct DesktopIdentity {
    // The application's name: the base name of its desktop entry, such as
    // "klangpresse-eng". The desktop finds the entry by it: it is the window
    // class on X11 and the app id on Wayland.
    std::string name;
    // The name people read, in the title of message boxes.
    std::string displayName;
    // The window icon, one picture per size; resource or file paths.
    std::vector<std::string> iconFiles;
};

// The identity that start-up gave the program.
const DesktopIdentity& desktopIdentity();

// The program's start-up steps, called in this order by startUp().
struct StartupSteps {
    // After the layer has switched on high-resolution and dark-mode support
    // and initialised its runtime: file types, application object.
    std::function<void()> earlyStartup;
    // Makes the default window.
    std::function<void()> makeDefaultView;
    // Called by runApplication() after the event loop, also after a failed
    // start-up, while the runtime still exists: windows must be released
    // here, since no widget may outlive the Qt application object.
    std::function<void()> shutDown = nullptr;
    // Given to the desktop before the first step; an empty name keeps the
    // runtime's own.
    DesktopIdentity desktop = {};
};

// Runs the start-up steps and then raises the application's open event. A
// failure goes to the unhandled-error report; returns false after one.
// Needs a running Qt application object (runApplication() makes one).
bool startUp(const StartupSteps& steps);

// Qt's own texts (the save dialog's buttons and labels, a text field's
// context menu) in the language of the user's locale, from Qt's translations
// (qtbase); English where there are none. The program's own texts never go
// through a translation. Needs a running Qt application object and lasts as
// long as it.
void loadPlatformTranslations();

// The whole program: the runtime, loadPlatformTranslations(), startUp(), the
// event loop until quit(), then the shut-down step. Returns the exit status;
// non-zero when start-up failed.
int runApplication(int argc, char** argv, const StartupSteps& steps);

// Ends the event loop.
void quit();

} // namespace fw
