#pragma once

// Tests of what a folder's or a file's permissions forbid. Root passes every
// permission check, and CI runs as root; so, as root, such a test runs again
// in a child process that keeps user 0 but has dropped every capability
// (setpriv). The child meets the permission bits as the files' owner does,
// and still reaches the build folder, wherever the clone lies.

#include "tests/childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace permissions {

inline constexpr char kChildMark[] = "KLANGPRESSE_WITHOUT_OVERRIDE_RIGHTS";

struct Rerun {
    bool ranInChild = false;            // the child's outcome is this test's
    std::optional<std::string> cannot;  // why no child could run
};

// setpriv with the arguments that drop every capability, before the
// command it starts.
inline QStringList withoutOverrideRights()
{
    return {QStringLiteral("setpriv"), QStringLiteral("--inh-caps=-all"), QStringLiteral("--ambient-caps=-all"),
            QStringLiteral("--bounding-set=-all"), QStringLiteral("--")};
}

// Another user, for a child to run as: its user ID, its own group, and the
// other groups it is in.
struct Identity {
    uid_t user;
    gid_t group;
    std::vector<gid_t> groups;
};

// setpriv with the arguments that start a command as `who`, before the
// command. A user other than root keeps none of root's rights.
inline QStringList as(const Identity& who)
{
    QStringList groups;
    for (const gid_t group : who.groups)
        groups << QString::number(group);
    return {QStringLiteral("setpriv"),
            QStringLiteral("--reuid=%1").arg(who.user),
            QStringLiteral("--regid=%1").arg(who.group),
            groups.isEmpty() ? QStringLiteral("--clear-groups") : QStringLiteral("--groups=") + groups.join(','),
            QStringLiteral("--")};
}

// Why `launcher` (setpriv and its arguments) cannot start a command here,
// such as in a container that withholds the rights it needs, after what it
// was to do (`task`); nothing where it can.
inline std::optional<std::string> whyItCannotStartAChild(QStringList launcher, const std::string& task)
{
    launcher << QStringLiteral("true");
    QProcess setpriv;
    setpriv.setProcessChannelMode(QProcess::MergedChannels);
    setpriv.start(launcher.takeFirst(), launcher);
    if (!setpriv.waitForStarted())
        return "setpriv cannot be started: " + setpriv.errorString().toStdString();
    setpriv.waitForFinished(-1);
    if (setpriv.exitStatus() != QProcess::NormalExit || setpriv.exitCode() != 0)
        return task + ": " + QString::fromLocal8Bit(setpriv.readAll()).toStdString();
    return std::nullopt;
}

// Why root's rights cannot be dropped here; nothing where they can.
inline std::optional<std::string> whyRightsCannotBeDropped()
{
    return whyItCannotStartAChild(withoutOverrideRights(), "root's rights cannot be dropped");
}

// Makes the outcome of the current test's run in a child this test's: a
// child that fails, skips or ends before the test fails it.
inline void reportChild(const childprocess::Outcome& child, const char* how)
{
    if (!child.started)
        ADD_FAILURE() << "the child cannot be started: " << child.error;
    else if (!child.ranTheTest)
        ADD_FAILURE() << "the child ended before the test ("
                      << (child.crashed ? "it crashed" : "status " + std::to_string(child.exitCode)) << "):\n"
                      << child.output;
    else if (child.skipped)
        ADD_FAILURE() << "the child skipped the test, which must run there:\n" << child.output;
    else
        EXPECT_TRUE(child.passed) << "run in a child" << how << ":\n" << child.output;
}

// Runs the current test in a child with `environment`, without root's
// rights when this process has them, and waits for its outcome. Skips only
// where the rights cannot be dropped, since the test needs a folder's
// permissions to hold.
inline Rerun rerunInChild(QProcessEnvironment environment)
{
    QStringList launcher;
    if (geteuid() == 0) {
        if (auto why = whyRightsCannotBeDropped())
            return {false, "this case needs a folder's permissions, which root passes: " + *why};
        environment.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
        launcher = withoutOverrideRights();
    }
    reportChild(childprocess::runCurrentTest(environment, launcher),
                launcher.isEmpty() ? "" : " without root's rights");
    return {true, std::nullopt};
}

// Runs the current test in a child as `who`, with `environment`, and waits
// for its outcome. The child runs a copy of the test program that is put in
// `folder`, which `who` must be able to reach, as the build folder may lie
// where only root may go; `folder` is also its home. Only root can start
// such a child: elsewhere, or where root may not take another identity,
// the test cannot run.
inline Rerun rerunAs(const Identity& who, QProcessEnvironment environment, const QString& folder)
{
    const std::string user = "user " + std::to_string(who.user);
    if (geteuid() != 0)
        return {false, "this case needs the identity of " + user + ", which only root can take"};
    const QStringList launcher = as(who);
    if (auto why = whyItCannotStartAChild(launcher, "root cannot become " + user))
        return {false, *why};
    const QString program = folder + QStringLiteral("/copy of the test program");
    if (!QFile::copy(QCoreApplication::applicationFilePath(), program)) {
        ADD_FAILURE() << "the test program cannot be copied to " << program.toStdString();
        return {true, std::nullopt};
    }
    environment.insert(QStringLiteral("HOME"), folder);
    // Root's own, which no other user may use.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    reportChild(childprocess::runCurrentTest(environment, launcher, program), (" as " + user).c_str());
    return {true, std::nullopt};
}

// Runs the current test in a child with `environment` and this process's
// own rights, and waits for its outcome.
inline Rerun rerunInChildWithTheSameRights(const QProcessEnvironment& environment)
{
    reportChild(childprocess::runCurrentTest(environment), "");
    return {true, std::nullopt};
}

// Runs the current test in a child without root's rights when this process
// has them; otherwise does nothing, and the test goes on here.
inline Rerun rerunWithoutOverrideRights()
{
    if (geteuid() != 0 || qEnvironmentVariableIsSet(kChildMark))
        return {};
    return rerunInChild(QProcessEnvironment::systemEnvironment());
}

// A folder whose write right is taken away while the object lives, so that
// nothing can be made in it; the right is given back for the clean-up.
class LockedFolder {
public:
    explicit LockedFolder(QString path) : path_(std::move(path))
    {
        QDir().mkpath(path_);
    }
    ~LockedFolder() { unlock(); }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    void lock() { QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner); }
    // Lets this user make files in the folder, but not list or open it.
    void makeDropBox() { QFile::setPermissions(path_, QFile::WriteOwner | QFile::ExeOwner); }
    void unlock()
    {
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    std::string path() const { return path_.toStdString(); }
    std::string file(const char* name) const { return (path_ + '/' + QLatin1String(name)).toStdString(); }

private:
    QString path_;
};

} // namespace permissions

// Ends the test here when `rerun` (a Rerun) ran it in a child or cannot
// run it at all.
#define END_TEST_AFTER_RERUN(rerun)                                  \
    do {                                                             \
        const ::permissions::Rerun rerun_ = (rerun);                 \
        if (rerun_.cannot)                                           \
            GTEST_SKIP() << *rerun_.cannot;                          \
        if (rerun_.ranInChild)                                       \
            return;                                                  \
    } while (false)

// Ends the test here when it ran in a child (as root) or cannot run at all.
#define RUN_WITHOUT_OVERRIDE_RIGHTS() END_TEST_AFTER_RERUN(::permissions::rerunWithoutOverrideRights())
