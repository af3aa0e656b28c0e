#pragma once

// Tests of what a program does when the system turns down a file's data at
// the sync or the close. Such a test runs again in a child process with a
// small library preloaded (tests/iofaults/iofaults.cpp), whose faults the
// test switches on with Fault. As root, the child also runs without root's
// rights, so that a folder's permissions hold in it too.

#include "tests/permissions.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <string>

namespace iofaults {

inline constexpr char kChildMark[] = "KLANGPRESSE_WITH_IO_FAULTS";

// The calls a fault can hit; the library reads these names.
inline constexpr char kSync[] = "KLANGPRESSE_FAILING_SYNC";
inline constexpr char kClose[] = "KLANGPRESSE_FAILING_CLOSE";
// Not a failure: a file system that cannot sync says so (EINVAL).
inline constexpr char kNoSync[] = "KLANGPRESSE_NO_SYNC";

// Every descriptor, as the value of a fault.
inline const std::string kEveryFile = "*";

// Makes `call` (kSync, kClose, kNoSync) fail for `file` (a path, or kEveryFile)
// while it lives.
class Fault {
public:
    Fault(const char* call, const std::string& file) : call_(call) { qputenv(call_, QByteArray::fromStdString(file)); }
    ~Fault() { qunsetenv(call_); }
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;

private:
    const char* call_;
};

// Runs the current test in a child with the library preloaded; does nothing
// in that child, where the test goes on.
inline permissions::Rerun rerunWithFaults()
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
    return permissions::rerunInChild(std::move(environment));
}

} // namespace iofaults

// Ends the test here when it ran in the child or cannot run at all.
#define RUN_WITH_IO_FAULTS() END_TEST_AFTER_RERUN(::iofaults::rerunWithFaults())
