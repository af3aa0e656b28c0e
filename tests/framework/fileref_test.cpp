#include "framework/fileref.h"

#include "framework/errorreport.h"

#include <QDir>
#include <QTemporaryDir>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>

namespace {

class Files : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.path().toStdString() + "/" + name; }

    static void put(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string allByteValues()
    {
        std::string bytes;
        for (int value = 0; value < 256; ++value)
            bytes += static_cast<char>(value);
        return bytes + "\r\n\n\r";
    }

    QTemporaryDir dir;
};

TEST_F(Files, ReadAllGivesEveryByteUnchanged)
{
    put(path("a b.wav"), allByteValues());
    const fw::FileRef file(path("a b.wav"));
    EXPECT_EQ(file.readAll(), allByteValues());
    EXPECT_EQ(file.length(), 260u);
    EXPECT_EQ(file.name(), "a b.wav");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file.path())));
}

TEST_F(Files, MissingFileFailsWithItsPathAndTheReason)
{
    const fw::FileRef file(path("gone.wav"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file.path())));
    try {
        file.readAll();
        FAIL() << "a missing file was read";
    } catch (const fw::PlatformError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot open \"" + path("gone.wav") + "\": No such file or directory");
    }
    try {
        (void)file.length();
        FAIL() << "a missing file has a length";
    } catch (const fw::PlatformError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot get the length of \"" + path("gone.wav") + "\": No such file or directory");
    }
}

TEST_F(Files, WriteAllCreatesAndReplacesWithExactlyTheBytes)
{
    const fw::FileRef file(path("SOUND.bin"));
    file.writeAll(std::string(1000, 'x'));
    file.writeAll(allByteValues());
    EXPECT_EQ(file.readAll(), allByteValues());
}

TEST_F(Files, WriteIntoAFileTakenForAFolderFailsNamingThePath)
{
    put(path("plain"), "not a folder");
    const fw::FileRef file(path("plain/SOUND.bin"));
    try {
        file.writeAll("bytes");
        FAIL() << "a file was written below a plain file";
    } catch (const fw::PlatformError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("cannot create \"" + path("plain/SOUND.bin") + "\": ", 0), 0u) << message;
    }
}

// Lets no file grow beyond `bytes` while it lives; root ignores permissions,
// a size limit it does not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(Files, FailedWriteLeavesTheExistingFileAsItWas)
{
    put(path("SOUND.bin"), "old content");
    const fw::FileRef file(path("SOUND.bin"));
    try {
        const FileSizeLimit limit(4096);
        file.writeAll(std::string(100'000, 'n'));
        FAIL() << "the write went past the size limit";
    } catch (const fw::PlatformError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("cannot write \"" + path("SOUND.bin") + "\": ", 0), 0u) << message;
    }
    EXPECT_EQ(file.readAll(), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("SOUND.bin")});
}

} // namespace
