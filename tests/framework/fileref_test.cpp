#include "framework/fileref.h"

#include "framework/errorreport.h"
#include "framework/testing.h"
#include "tests/iofaults.h"
#include "tests/permissions.h"

#include <QDir>
#include <QTemporaryDir>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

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

// What a call of the layer says when it fails; empty when it succeeds.
template <typename Call>
std::string failureOf(Call&& call)
{
    try {
        call();
    } catch (const fw::PlatformError& error) {
        return error.what();
    }
    return {};
}

// Reads back what a test wrote, whatever its size.
std::string readBack(const fw::FileRef& file)
{
    return file.readAtMost(std::size_t{1} << 30);
}

TEST_F(Files, ReadGivesEveryByteUnchanged)
{
    put(path("a b.wav"), allByteValues());
    const fw::FileRef file(path("a b.wav"));
    EXPECT_EQ(readBack(file), allByteValues());
    EXPECT_EQ(file.length(), 260u);
    EXPECT_EQ(file.name(), "a b.wav");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file.path())));
}

TEST_F(Files, ReadStopsAtTheLimitOrAtTheEnd)
{
    std::string content;
    for (int i = 0; i < 200'000; ++i)
        content += static_cast<char>(i * 7 % 251);
    put(path("long.wav"), content);
    const fw::FileRef file(path("long.wav"));
    // Around the size the file is read in, and around its end.
    const struct {
        std::size_t limit;
        std::size_t read;
    } cases[] = {{0, 0},           {1, 1},           {65'536, 65'536},   {65'537, 65'537},
                 {199'999, 199'999}, {200'000, 200'000}, {200'001, 200'000}, {std::size_t{1} << 40, 200'000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(file.readAtMost(c.limit), content.substr(0, c.read));
    }
}

TEST_F(Files, EndlessFileIsReadOnlyToTheLimit)
{
    EXPECT_EQ(fw::FileRef("/dev/zero").readAtMost(500'001), std::string(500'001, '\0'));
}

TEST_F(Files, ReportedLengthCanBeMadeToDifferFromTheContent)
{
    put(path("grows.wav"), std::string(1000, 'g'));
    const fw::FileRef file(path("grows.wav"));
    {
        const fw::testing::ReportedLength reported(file.path(), 0);
        EXPECT_EQ(file.length(), 0u);
        EXPECT_EQ(file.readAtMost(600), std::string(600, 'g'));
    }
    EXPECT_EQ(file.length(), 1000u);
}

TEST_F(Files, MissingFileFailsWithItsPathAndTheReason)
{
    const fw::FileRef file(path("gone.wav"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file.path())));
    EXPECT_EQ(failureOf([&] { (void)file.readAtMost(100); }),
              "cannot open \"" + path("gone.wav") + "\": No such file or directory");
    EXPECT_EQ(failureOf([&] { (void)file.length(); }),
              "cannot get the length of \"" + path("gone.wav") + "\": No such file or directory");
}

TEST_F(Files, WriteAllCreatesAndReplacesWithExactlyTheBytes)
{
    const fw::FileRef file(path("SOUND.bin"));
    file.writeAll(std::string(1000, 'x'));
    file.writeAll(allByteValues());
    EXPECT_EQ(readBack(file), allByteValues());
}

TEST_F(Files, WriteIntoAFileTakenForAFolderFailsNamingThePath)
{
    put(path("plain"), "not a folder");
    const fw::FileRef file(path("plain/SOUND.bin"));
    EXPECT_EQ(failureOf([&] { file.writeAll("bytes"); }),
              "cannot create \"" + path("plain/SOUND.bin") + "\": Not a directory");
}

// An ordinary save writes a new file and renames it over the old one, so a
// second name of the old file, like a reader that has it open, keeps the old
// content: nothing sees a file half rewritten.
TEST_F(Files, OrdinarySaveReplacesTheFileWholeInsteadOfRewritingIt)
{
    put(path("SOUND.bin"), "old content");
    std::error_code linkError;
    std::filesystem::create_hard_link(path("SOUND.bin"), path("second name.bin"), linkError);
    ASSERT_FALSE(linkError) << linkError.message();
    struct stat before {};
    ASSERT_EQ(stat(path("SOUND.bin").c_str(), &before), 0);

    fw::FileRef(path("SOUND.bin")).writeAll(allByteValues());

    struct stat after {};
    ASSERT_EQ(stat(path("SOUND.bin").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(readBack(fw::FileRef(path("SOUND.bin"))), allByteValues());
    EXPECT_EQ(readBack(fw::FileRef(path("second name.bin"))), "old content");
}

// The temporary name beside a file is some characters longer than the
// file's own, too long beside a name of 249 to 255 bytes: such a file is
// still replaced, in place, and nothing else is left in the folder.
TEST_F(Files, FileWithTheLongestNamesIsReplaced)
{
    for (const std::size_t length : {248u, 249u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".bin";
        put(path(name.c_str()), std::string(1000, 'o'));
        const fw::FileRef file(path(name.c_str()));
        file.writeAll(allByteValues());
        EXPECT_EQ(readBack(file), allByteValues());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromStdString(name)});
        QFile::remove(QString::fromStdString(file.path()));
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

// What writing 100000 bytes says where no file may grow past 4096.
std::string failureOfAWriteBeyondTheSizeLimit(const fw::FileRef& file)
{
    const FileSizeLimit limit(4096);
    return failureOf([&] { file.writeAll(std::string(100'000, 'n')); });
}

// A write cut short by the system says why, the old content stays, and no
// other file is left: for a short name, and for one that leaves no room for
// the temporary name beside it. Both fail at the temporary file's write,
// before a rename is tried; failures of the in-place rewrite are below.
TEST_F(Files, FailedWriteSaysWhyAndLeavesTheExistingFileAsItWas)
{
    for (const std::string& name : {std::string("SOUND.bin"), std::string(251, 'n') + ".bin"}) {
        SCOPED_TRACE(name.size());
        put(path(name.c_str()), "old content");
        const fw::FileRef file(path(name.c_str()));
        EXPECT_EQ(failureOfAWriteBeyondTheSizeLimit(file), "cannot write \"" + file.path() + "\": File too large");
        EXPECT_EQ(readBack(file), "old content");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromStdString(name)});
        QFile::remove(QString::fromStdString(file.path()));
    }
}

// A folder that may not be written: the atomic write cannot make its
// temporary file there, but a file in it that may be written is still
// replaced, in place.
struct LockedFolderCase {
    const char* what;
    bool fileThere;
    bool fileWritable;
    const char* refusal;  // the reason given, after the path; none: written
};

class LockedFolderWrite : public Files, public ::testing::WithParamInterface<LockedFolderCase> {};

TEST_P(LockedFolderWrite, ReplacesOnlyAWritableFileAndLeavesNoTrace)
{
    RUN_WITHOUT_OVERRIDE_RIGHTS();
    const LockedFolderCase& c = GetParam();
    permissions::LockedFolder folder(dir.filePath(QStringLiteral("locked")));
    const std::string target = folder.file("SOUND.bin");
    // Longer than the new content: a file replaced in place must end where that does.
    const std::string old(1000, 'o');
    if (c.fileThere) {
        put(target, old);
        if (!c.fileWritable)
            QFile::setPermissions(QString::fromStdString(target), QFile::ReadOwner);
    }
    folder.lock();

    const fw::FileRef file(target);
    const bool written = c.refusal == nullptr;
    std::string refusal;
    if (!written) {
        std::string reason = c.refusal;
        if (const auto at = reason.find("PATH"); at != std::string::npos)
            reason.replace(at, 4, target);
        refusal = "cannot create \"" + target + "\": " + reason;
    }
    EXPECT_EQ(failureOf([&] { file.writeAll(allByteValues()); }), refusal);

    if (c.fileThere) {
        EXPECT_EQ(readBack(file), written ? allByteValues() : old);
    }
    const QStringList expected = c.fileThere ? QStringList{QStringLiteral("SOUND.bin")} : QStringList{};
    EXPECT_EQ(QDir(QString::fromStdString(folder.path())).entryList(QDir::Files | QDir::Hidden), expected);
}

INSTANTIATE_TEST_SUITE_P(
    FileKinds, LockedFolderWrite,
    ::testing::Values(LockedFolderCase{"WritableFile", true, true, nullptr},
                      LockedFolderCase{"ReadOnlyFile", true, false, "Existing file PATH is not writable"},
                      LockedFolderCase{"NoFileYet", false, false, "Permission denied"}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(Files, FailedWriteInPlaceLeavesTheExistingFileAsItWas)
{
    RUN_WITHOUT_OVERRIDE_RIGHTS();
    permissions::LockedFolder folder(dir.filePath(QStringLiteral("locked")));
    const std::string target = folder.file("SOUND.bin");
    put(target, "old content");
    folder.lock();

    const fw::FileRef file(target);
    EXPECT_EQ(failureOfAWriteBeyondTheSizeLimit(file), "cannot write \"" + target + "\": File too large");
    EXPECT_EQ(readBack(file), "old content");
}

// A save whose data the system does not take at the sync or the close, on
// each road: the atomic save (a short name, and a long one whose temporary
// file fails before its rename), and the in-place rewrite (a locked folder,
// and a long name whose rename failed while its temporary file was taken).
// The save fails with the system's reason, the old content stays, no other
// file is left; without the fault the same road saves.
struct UnconfirmedDataCase {
    const char* what;
    std::size_t nameLength;
    bool folderLocked;
    const char* failingCall;  // iofaults::kSync or kClose
    bool onlyTheFilesOwn;  // the fault hits the file's own descriptor, not the temporary one's
};

void PrintTo(const UnconfirmedDataCase& c, std::ostream* out) { *out << c.what; }

class UnconfirmedData : public Files, public ::testing::WithParamInterface<UnconfirmedDataCase> {};

TEST_P(UnconfirmedData, FailsTheSaveAndKeepsTheOldFile)
{
    RUN_WITH_IO_FAULTS();
    const UnconfirmedDataCase& c = GetParam();
    permissions::LockedFolder folder(dir.filePath(QStringLiteral("folder")));
    const std::string name = std::string(c.nameLength - 4, 'n') + ".bin";
    const std::string target = folder.file(name.c_str());
    put(target, "old content");
    if (c.folderLocked)
        folder.lock();
    const auto leftInTheFolder = [&] {
        return QDir(QString::fromStdString(folder.path())).entryList(QDir::Files | QDir::Hidden);
    };

    const fw::FileRef file(target);
    {
        const iofaults::Fault fault(c.failingCall, c.onlyTheFilesOwn ? target : iofaults::kEveryFile);
        EXPECT_EQ(failureOf([&] { file.writeAll(allByteValues()); }),
                  "cannot write \"" + target + "\": Input/output error");
    }
    EXPECT_EQ(readBack(file), "old content");
    EXPECT_EQ(leftInTheFolder(), QStringList{QString::fromStdString(name)});

    file.writeAll(allByteValues());
    EXPECT_EQ(readBack(file), allByteValues());
    EXPECT_EQ(leftInTheFolder(), QStringList{QString::fromStdString(name)});
}

// A file system that offers no sync at all says so, and its saves go on as
// they would without a sync, on either road.
TEST_F(Files, FileSystemWithoutSyncStillSaves)
{
    RUN_WITH_IO_FAULTS();
    const iofaults::Fault noSync(iofaults::kNoSync, iofaults::kEveryFile);
    put(path("SOUND.bin"), "old content");
    fw::FileRef(path("SOUND.bin")).writeAll(allByteValues());
    EXPECT_EQ(readBack(fw::FileRef(path("SOUND.bin"))), allByteValues());

    permissions::LockedFolder folder(dir.filePath(QStringLiteral("locked")));
    put(folder.file("SOUND.bin"), "old content");
    folder.lock();
    fw::FileRef(folder.file("SOUND.bin")).writeAll(allByteValues());
    EXPECT_EQ(readBack(fw::FileRef(folder.file("SOUND.bin"))), allByteValues());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, UnconfirmedData,
    ::testing::Values(UnconfirmedDataCase{"AtomicSave", 9, false, iofaults::kSync, false},
                      UnconfirmedDataCase{"LongNameBeforeItsRename", 250, false, iofaults::kSync, false},
                      UnconfirmedDataCase{"LockedFolder", 9, true, iofaults::kSync, false},
                      UnconfirmedDataCase{"LongNameRewrittenInPlace", 250, false, iofaults::kSync, true},
                      UnconfirmedDataCase{"LockedFolderAtTheClose", 9, true, iofaults::kClose, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

} // namespace
