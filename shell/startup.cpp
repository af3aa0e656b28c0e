/*
 * Connects the program's start-up and shut-down to the platform layer. Both entry points first
 * record the build language and then hand the layer the same steps: the desktop entry and three
 * callbacks. _EarlyStartup registers the file type and creates and registers the App, and
 * _MakeDefaultView creates the main window. ShutDown releases everything in roughly the reverse
 * order.
 */
#include "startup.h"

#include "app.h"
#include "filetypes1.h"
#include "mainmenubar.h"
#include "start1.h"
#include "window1.h"

#include "framework/application.h"

#include <memory>
#include <string>

namespace {

std::unique_ptr<class App> applicationObject;

fw::StartupSteps startupSteps(std::string_view buildLanguage)
{
    fw::StartupSteps steps{&_EarlyStartup, &_MakeDefaultView, &ShutDown};
    // Each program has its own desktop entry, named like the program, so the
    // desktop shows the English and the German one apart.
    steps.desktop.name = "klangpresse-" + std::string(buildLanguage);
    steps.desktop.displayName = "klangpresse";
    steps.desktop.iconFiles = {":/icons/klangpresse-48.png", ":/icons/klangpresse-128.png",
                               ":/icons/klangpresse-256.png"};
    return steps;
}

} // namespace

void _EarlyStartup()
{
    FileTypes1::_Initialize();
    _NewAppInstance();
}

void _NewAppInstance()
{
    applicationObject = std::make_unique<class App>();
    fw::VersionData version;
    version.major = 1;
    version.minor = 0;
    version.bug = 0;
    applicationObject->setVersion(version);
    applicationObject->setMenuBar(&MainMenuBar());
    fw::registerApplication(applicationObject.get());
}

void _MakeDefaultView() { Window1(); }

int RunKlangpresse(int argc, char** argv, std::string_view buildLanguage)
{
    SetBuildLanguage(buildLanguage);
    return fw::runApplication(argc, argv, startupSteps(buildLanguage));
}

bool StartKlangpresse(std::string_view buildLanguage)
{
    SetBuildLanguage(buildLanguage);
    return fw::startUp(startupSteps(buildLanguage));
}

void ShutDown()
{
    ReleaseWindow1();
    // Unregistered before the object is reset, so App() throws instead of returning a destroyed
    // object.
    fw::registerApplication(nullptr);
    applicationObject.reset();
    // The menu bar is released only after the application object that points to it is gone.
    ReleaseMainMenuBar();
    ReleaseStart1();
}
