#include "application.h"

#include "errorreport.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace fw {

namespace {

Application* registeredApplication = nullptr;
DesktopIdentity identity;

// "1.0.0", with the stage and non-release number left to the version data.
QString versionText(const VersionData& version)
{
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.bug);
}

void applyIdentity(const DesktopIdentity& desktop)
{
    identity = desktop;
    if (!desktop.name.empty()) {
        const QString name = QString::fromStdString(desktop.name);
        QCoreApplication::setApplicationName(name);
        QGuiApplication::setDesktopFileName(name);
    }
    if (qGuiApp && !desktop.iconFiles.empty()) {
        QIcon icon;
        for (const std::string& file : desktop.iconFiles)
            icon.addFile(QString::fromStdString(file));
        QGuiApplication::setWindowIcon(icon);
    }
}

} // namespace

Application::~Application()
{
    if (registeredApplication == this)
        registeredApplication = nullptr;
}

void registerApplication(Application* application) { registeredApplication = application; }

Application* application() { return registeredApplication; }

const DesktopIdentity& desktopIdentity() { return identity; }

bool startUp(const StartupSteps& steps)
{
    applyIdentity(steps.desktop);
    if (steps.earlyStartup && !guarded(steps.earlyStartup))
        return false;
    if (Application* app = application(); app && QCoreApplication::instance())
        QCoreApplication::setApplicationVersion(versionText(app->version()));
    if (steps.makeDefaultView && !guarded(steps.makeDefaultView))
        return false;
    if (Application* app = application())
        return guarded([app] { app->Event_Open(); });
    return true;
}

namespace {

// Without a display Qt would abort; say what is missing instead.
bool displayAvailable()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// True while runApplication() runs the event loop.
bool inEventLoop = false;

// The platform may end the process itself, with exit(), from inside the
// event loop: Qt's X11 connection does when the X server goes away, as at
// the end of a desktop session. exit() would then destroy the windows that
// the program holds until its shut-down step, against a display that is
// gone, and crash. The process ends at once instead, with the status given.
void endAtOnceWhenEndedInTheEventLoop(int status, void*)
{
    if (!inEventLoop)
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace

void loadPlatformTranslations()
{
    QCoreApplication* runtime = QCoreApplication::instance();
    if (!runtime)
        return;
    // Owned by the runtime, so that it goes before the runtime does. The
    // system locale, not the build's language: the dialogs are the desktop's
    // and speak its language in klangpresse-eng too.
    auto* translator = new QTranslator(runtime);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int runApplication(int argc, char** argv, const StartupSteps& steps)
{
    if (!displayAvailable()) {
        std::fprintf(stderr, "klangpresse: no display found; start it in a desktop session "
                             "(DISPLAY and WAYLAND_DISPLAY are unset)\n");
        return 1;
    }

    // Qt 6 scales for high-resolution screens by itself; fractional scale
    // factors (150 %) are used as they are instead of being rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Named before the runtime starts, so that all of it sees the name.
    QApplication::setApplicationName(steps.desktop.name.empty() ? QStringLiteral("klangpresse")
                                                                : QString::fromStdString(steps.desktop.name));
    QApplication runtime(argc, argv);
    // Before any window exists, so that none has to follow a change of texts.
    loadPlatformTranslations();
    // Dark mode needs nothing here: Qt 6 takes the platform's palette, dark
    // or light, and follows it when it changes.

    int status = 1;
    if (startUp(steps)) {
        // After start-up: exit() calls the last registered first, so this
        // comes before the destructors of all that start-up made.
        [[maybe_unused]] static const int registered = on_exit(endAtOnceWhenEndedInTheEventLoop, nullptr);
        inEventLoop = true;
        status = QApplication::exec();
        inEventLoop = false;
    }
    if (steps.shutDown)
        guarded(steps.shutDown);
    return status;
}

void quit() { QCoreApplication::quit(); }

} // namespace fw
