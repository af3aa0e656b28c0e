#pragma once

// Tests of what a save does with its data on the way to the disk: the order
// of its calls, and what it does when the system turns the data down at the
// sync or the close. Such a test runs again in a child process with a small
// library preloaded (tests/iofaults/iofaults.cpp), which records the calls
// on the file a Watch names, and fails the calls a Fault names. A case
// that needs a folder's permissions also runs without root's rights there.

#include "tests/permissions.h"

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace iofaults {

inline constexpr char kChildMark[] = "KLANGPRESSE_WITH_IO_FAULTS";

// A call that a fault can make fail: the library's variable for it, the
// call's name in the record, and the error it gives.
struct Call {
    const char* variable;
    const char* recorded;
    const char* error;
};

inline constexpr Call kSync{"KLANGPRESSE_FAILING_SYNC", "sync", "EIO"};
inline constexpr Call kSyncFileSystem{"KLANGPRESSE_FAILING_SYNCFS", "syncfs", "EIO"};
inline constexpr Call kClose{"KLANGPRESSE_FAILING_CLOSE", "close", "EIO"};
inline constexpr Call kWrite{"KLANGPRESSE_FAILING_WRITE", "write", "ENOSPC"};
inline constexpr Call kCut{"KLANGPRESSE_FAILING_CUT", "cut", "EIO"};
inline constexpr Call kOpen{"KLANGPRESSE_FAILING_OPEN", "open", "EIO"};
// Not a failure: a file system that cannot sync says so (EINVAL).
inline constexpr Call kNoSync{"KLANGPRESSE_NO_SYNC", "sync", "EINVAL"};

// What a fault hits, by its part in the save of the watched file.
inline constexpr char kTheFile[] = "file";
inline constexpr char kTemporary[] = "temporary";  // the file the new content is written into
inline constexpr char kFolder[] = "folder";

// Sets an environment variable of the library's while it lives.
class Setting {
public:
    Setting(const char* name, const QByteArray& value) : name_(name) { qputenv(name_, value); }
    ~Setting() { qunsetenv(name_); }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    const char* name_;
};

// Makes `call` fail for the descriptors of `part` (kTheFile, kTemporary,
// kFolder) of a watched file while it lives.
class Fault {
public:
    Fault(const Call& call, const char* part) : call_(call), part_(part), setting_(call.variable, part) {}

    // The record's line of a call that this fault answered.
    std::string answered() const
    {
        return std::string(call_.recorded) + " " + part_ + " -> " + call_.error;
    }

private:
    Call call_;
    const char* part_;
    Setting setting_;
};

// Records, while it lives, the calls that reach `file`, its folder and the
// other files in that folder: see the library for the lines.
class Watch {
public:
    explicit Watch(const std::string& file)
        : record_(records_.filePath(QStringLiteral("calls"))),
          watched_("KLANGPRESSE_IO_WATCH", QByteArray::fromStdString(file)),
          recorded_("KLANGPRESSE_IO_RECORD", QFile::encodeName(record_))
    {
    }

    // Every recorded call, in order.
    std::vector<std::string> calls() const
    {
        QFile record(record_);
        std::vector<std::string> lines;
        if (!record.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : record.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.push_back(line.toStdString());
        }
        return lines;
    }

    // The way of the data to the disk: the writes, syncs and name changes,
    // a run of equal ones once.
    std::vector<std::string> order() const
    {
        std::vector<std::string> steps;
        for (const std::string& call : calls()) {
            if (call.rfind("close ", 0) == 0)
                continue;
            if (steps.empty() || steps.back() != call)
                steps.push_back(call);
        }
        return steps;
    }

    // Whether `fault` answered a call; lists the calls where it did not.
    ::testing::AssertionResult met(const Fault& fault) const
    {
        const std::vector<std::string> recorded = calls();
        if (std::find(recorded.begin(), recorded.end(), fault.answered()) != recorded.end())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no call met the fault (" << fault.answered()
                                             << "); the calls: " << ::testing::PrintToString(recorded);
    }

private:
    QTemporaryDir records_;
    QString record_;
    Setting watched_;
    Setting recorded_;
};

enum class Rights {
    AsTheTestHasThem,
    // The case needs a folder's permissions, which root passes: as root it
    // runs without root's rights, and skips where they cannot be dropped.
    WithoutOverride,
};

// Runs the current test in a child with the library preloaded; does nothing
// in that child, where the test goes on.
inline permissions::Rerun rerunWithFaults(Rights rights)
{
    if (qEnvironmentVariableIsSet(kChildMark))
        return {};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    const QString preloaded = environment.value(QStringLiteral("LD_PRELOAD"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KLANGPRESSE_IO_FAULTS_LIBRARY)
                                                         + (preloaded.isEmpty() ? QString() : QLatin1Char(':') + preloaded));
    // AddressSanitizer wants its runtime first among the libraries, where
    // the preloaded one is.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':'))
                           + QStringLiteral("verify_asan_link_order=0"));
    if (rights == Rights::WithoutOverride)
        return permissions::rerunInChild(std::move(environment));
    return permissions::rerunInChildWithTheSameRights(environment);
}

} // namespace iofaults

// Ends the test here when it ran in the child or cannot run at all; `rights`
// is an iofaults::Rights.
#define RUN_WITH_IO_FAULTS(rights) END_TEST_AFTER_RERUN(::iofaults::rerunWithFaults(rights))
