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
#include <optional>
#include <vector>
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

// Beside it, the file that its name would be taken for through a QString,
// which holds U+FFFD for the byte E9.
TEST_F(Files, NameThatIsNotUtf8IsReadByItsOwnBytesAndShownReadably)
{
    put(path("caf\xEF\xBF\xBD.wav"), "the other file");
    put(path("caf\xE9.wav"), "its own");
    const fw::FileRef file(path("caf\xE9.wav"));
    EXPECT_EQ(readBack(file), "its own");
    EXPECT_EQ(file.length(), 7u);
    EXPECT_EQ(file.name(), "caf\xEF\xBF\xBD.wav");

    const fw::FileRef gone(path("gon\xE9.wav"));
    EXPECT_EQ(failureOf([&] { (void)gone.readAtMost(100); }),
              "cannot open \"" + path("gon\xEF\xBF\xBD.wav") + "\": No such file or directory");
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

// Where a save goes, and so the road it takes. The file is called
// nnnnn.bin; a name of 249 bytes or more leaves no room for a temporary
// name beside it, so that such a file is rewritten in place.
struct Place {
    std::size_t nameLength = 9;
    bool fileThere = true;  // holding "old content" before the save
    bool folderLocked = false;  // may not be written: an existing file is rewritten in place
    bool dropBox = false;  // may be written but not read
    bool throughALink = false;  // the save names a symbolic link, in another folder, to the file

    iofaults::Rights rights() const
    {
        return folderLocked || dropBox ? iofaults::Rights::WithoutOverride : iofaults::Rights::AsTheTestHasThem;
    }
};

// A save's files in the test's folder: the file in "folder", and, for a
// save through a link, the link in "links".
class Saves : public Files {
protected:
    void prepare(const Place& place)
    {
        folder_.emplace(dir.filePath(QStringLiteral("folder")));
        name_ = std::string(place.nameLength - 4, 'n') + ".bin";
        file_ = folder_->file(name_.c_str());
        saved_ = file_;
        if (place.fileThere)
            put(file_, "old content");
        if (place.throughALink) {
            QDir().mkpath(dir.filePath(QStringLiteral("links")));
            saved_ = path("links/") + name_;
            ASSERT_TRUE(QFile::link(QString::fromStdString(file_), QString::fromStdString(saved_)));
        }
        if (place.folderLocked)
            folder_->lock();
        if (place.dropBox)
            folder_->makeDropBox();
    }

    // The file the save writes, and so the one to watch.
    const std::string& file() const { return file_; }
    // The name the save is given.
    const std::string& saved() const { return saved_; }
    const std::string& name() const { return name_; }
    QStringList leftInTheFolder() const
    {
        return QDir(QString::fromStdString(folder_->path())).entryList(QDir::Files | QDir::Hidden);
    }

private:
    std::optional<permissions::LockedFolder> folder_;
    std::string name_;
    std::string file_;
    std::string saved_;
};

// A save puts its data on the disk before it gives the data the file's
// name, and that name on the disk after it, so that a power cut at any
// moment leaves the old file or the new one. A rewrite in place changes no
// name. A folder that may not be read cannot be synced, and its save still
// works.
struct DurableSaveCase {
    const char* what;
    Place place;
    std::vector<std::string> order;
};

void PrintTo(const DurableSaveCase& c, std::ostream* out) { *out << c.what; }

class DurableSave : public Saves, public ::testing::WithParamInterface<DurableSaveCase> {};

TEST_P(DurableSave, SyncsTheDataBeforeItsNameAndTheNameAfterIt)
{
    const DurableSaveCase& c = GetParam();
    RUN_WITH_IO_FAULTS(c.place.rights());
    prepare(c.place);
    const iofaults::Watch watch(file());
    fw::FileRef(saved()).writeAll(allByteValues());
    EXPECT_EQ(watch.order(), c.order);
    EXPECT_EQ(readBack(fw::FileRef(saved())), allByteValues());
}

const std::vector<std::string> kAtomicReplace = {"write temporary", "sync temporary", "rename temporary to file",
                                                 "sync folder"};

INSTANTIATE_TEST_SUITE_P(
    Roads, DurableSave,
    ::testing::Values(
        DurableSaveCase{"NewFile",
                        {.fileThere = false},
                        {"write temporary", "sync temporary", "link temporary to file", "sync folder"}},
        DurableSaveCase{"ReplacedFile", {}, kAtomicReplace},
        DurableSaveCase{"ThroughALink", {.throughALink = true}, kAtomicReplace},
        DurableSaveCase{"DropBox",
                        {.fileThere = false, .dropBox = true},
                        {"write temporary", "sync temporary", "link temporary to file"}},
        DurableSaveCase{"LongNameRewrittenInPlace",
                        {.nameLength = 250},
                        {"write temporary", "sync temporary", "write file", "sync file"}},
        DurableSaveCase{"LockedFolder", {.folderLocked = true}, {"write file", "sync file"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// A save whose data the system does not take at the sync or the close, on
// each road: the atomic save (a short name, and a long one whose temporary
// file fails before its rename), and the in-place rewrite (a locked folder,
// and a long name whose rename failed after its temporary file was taken).
// The fault hits the file that holds the new data. The save fails with the
// system's reason, the old content stays, no other file is left; without
// the fault the same road saves.
struct UnconfirmedDataCase {
    const char* what;
    Place place;
    const char* failingCall;  // iofaults::kSync or kClose
    const char* hit;  // iofaults::kTemporary or kTheFile
};

void PrintTo(const UnconfirmedDataCase& c, std::ostream* out) { *out << c.what; }

class UnconfirmedData : public Saves, public ::testing::WithParamInterface<UnconfirmedDataCase> {};

TEST_P(UnconfirmedData, FailsTheSaveAndKeepsTheOldFile)
{
    const UnconfirmedDataCase& c = GetParam();
    RUN_WITH_IO_FAULTS(c.place.rights());
    prepare(c.place);
    const fw::FileRef file(saved());
    {
        const iofaults::Watch watch(saved());
        const iofaults::Fault fault(c.failingCall, c.hit);
        EXPECT_EQ(failureOf([&] { file.writeAll(allByteValues()); }),
                  "cannot write \"" + saved() + "\": Input/output error");
        EXPECT_TRUE(watch.met(fault));
    }
    EXPECT_EQ(readBack(file), "old content");
    EXPECT_EQ(leftInTheFolder(), QStringList{QString::fromStdString(name())});

    file.writeAll(allByteValues());
    EXPECT_EQ(readBack(file), allByteValues());
    EXPECT_EQ(leftInTheFolder(), QStringList{QString::fromStdString(name())});
}

INSTANTIATE_TEST_SUITE_P(
    Roads, UnconfirmedData,
    ::testing::Values(
        UnconfirmedDataCase{"AtomicSave", {}, iofaults::kSync, iofaults::kTemporary},
        UnconfirmedDataCase{"LongNameBeforeItsRename", {.nameLength = 250}, iofaults::kSync, iofaults::kTemporary},
        UnconfirmedDataCase{"LockedFolder", {.folderLocked = true}, iofaults::kSync, iofaults::kTheFile},
        UnconfirmedDataCase{"LongNameRewrittenInPlace", {.nameLength = 250}, iofaults::kSync, iofaults::kTheFile},
        UnconfirmedDataCase{"LockedFolderAtTheClose", {.folderLocked = true}, iofaults::kClose, iofaults::kTheFile}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// The new name is in place, but the system did not take it: the save has
// failed, though the file already holds the new content.
TEST_F(Saves, FolderThatDoesNotTakeTheNewNameFailsTheSave)
{
    RUN_WITH_IO_FAULTS(iofaults::Rights::AsTheTestHasThem);
    prepare({});
    const iofaults::Watch watch(file());
    const iofaults::Fault fault(iofaults::kSync, iofaults::kFolder);
    EXPECT_EQ(failureOf([&] { fw::FileRef(file()).writeAll(allByteValues()); }),
              "cannot write \"" + file() + "\": Input/output error");
    EXPECT_TRUE(watch.met(fault));
    EXPECT_EQ(readBack(fw::FileRef(file())), allByteValues());
}

// A file system that offers no sync at all says so, and its saves go on as
// they would without a sync, whichever file of the save it is asked of.
struct WithoutSyncCase {
    const char* what;
    Place place;
    const char* unsynced;  // iofaults::kTemporary, kFolder or kTheFile
};

void PrintTo(const WithoutSyncCase& c, std::ostream* out) { *out << c.what; }

class FileSystemWithoutSync : public Saves, public ::testing::WithParamInterface<WithoutSyncCase> {};

TEST_P(FileSystemWithoutSync, StillSaves)
{
    const WithoutSyncCase& c = GetParam();
    RUN_WITH_IO_FAULTS(c.place.rights());
    prepare(c.place);
    const iofaults::Watch watch(file());
    const iofaults::Fault noSync(iofaults::kNoSync, c.unsynced);
    fw::FileRef(file()).writeAll(allByteValues());
    EXPECT_TRUE(watch.met(noSync));
    EXPECT_EQ(readBack(fw::FileRef(file())), allByteValues());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, FileSystemWithoutSync,
    ::testing::Values(WithoutSyncCase{"NewContent", {}, iofaults::kTemporary},
                      WithoutSyncCase{"NewName", {}, iofaults::kFolder},
                      WithoutSyncCase{"RewriteInPlace", {.nameLength = 250}, iofaults::kTheFile}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// A rewrite in place that fails, and then cannot write the old content
// back: the message says that the file is damaged.
TEST_F(Saves, OldContentThatCannotBePutBackIsSaid)
{
    RUN_WITH_IO_FAULTS(iofaults::Rights::AsTheTestHasThem);
    prepare({.nameLength = 250, .fileThere = false});
    put(file(), std::string(100'000, 'o'));
    const iofaults::Watch watch(file());
    const iofaults::Fault fault(iofaults::kSync, iofaults::kTheFile);
    const FileSizeLimit limit(4096);
    EXPECT_EQ(failureOf([&] { fw::FileRef(file()).writeAll(allByteValues()); }),
              "cannot write \"" + file() + "\": Input/output error; its old content could not be put back");
    EXPECT_TRUE(watch.met(fault));
}

} // namespace
