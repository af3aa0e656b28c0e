#include "startup.h"

#include "app.h"
#include "filetypes1.h"
#include "mainmenubar.h"
#include "start1.h"
#include "window1.h"

#include "framework/application.h"

#include <memory>

namespace {

std::unique_ptr<class App> applicationObject;

const fw::StartupSteps kStartupSteps{&_EarlyStartup, &_MakeDefaultView, &ShutDown};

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
    return fw::runApplication(argc, argv, kStartupSteps);
}

bool StartKlangpresse(std::string_view buildLanguage)
{
    SetBuildLanguage(buildLanguage);
    return fw::startUp(kStartupSteps);
}

void ShutDown()
{
    ReleaseWindow1();
    fw::registerApplication(nullptr);
    applicationObject.reset();
    ReleaseMainMenuBar();
    ReleaseStart1();
}
