#include "framework/fileref.h"

#include "framework/errorreport.h"
#include "framework/testing.h"
#include "tests/iofaults.h"
#include "tests/permissions.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <vector>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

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

// How the name that a save is given leads to the file. The file lies in
// real/a/c, and "via" is a symbolic link to real/a/b. Where ".." follows
// "via", the system reads it in real/a, while read as text it leads back to
// the test's folder.
enum class Route {
    Direct,                    // real/a/c/NAME
    ThroughALink,              // links/NAME, a link to real/a/c/NAME
    LinkUpFromALinkedFolder,   // via/NAME, a link "../c/NAME"
    ChainUpFromALinkedFolder,  // via/NAME, a link "../b2/NAME", which is a link "../c/NAME"
    UpFromALinkedFolder,       // via/../c/NAME
};

// Where a save goes, and so the road it takes. The file is called
// nnnnn.bin; a name of 249 bytes or more leaves no room for a temporary
// name beside it, so that such a file is rewritten in place.
struct Place {
    std::size_t nameLength = 9;
    bool fileThere = true;  // holding "old content" before the save
    bool folderLocked = false;  // may not be written: an existing file is rewritten in place
    bool dropBox = false;  // may be written but not read
    Route route = Route::Direct;
    // Files holding "decoy" where ".." read as text would lead: c/NAME and
    // b2/NAME in the test's folder. Without them, neither folder exists.
    bool decoys = true;

    iofaults::Rights rights() const
    {
        return folderLocked || dropBox ? iofaults::Rights::WithoutOverride : iofaults::Rights::AsTheTestHasThem;
    }
};

// A save's files in the test's folder, as Route tells.
class Saves : public Files {
protected:
    void prepare(const Place& place)
    {
        folder_.emplace(dir.filePath(QStringLiteral("real/a/c")));
        name_ = std::string(place.nameLength - 4, 'n') + ".bin";
        file_ = folder_->file(name_.c_str());
        saved_ = file_;
        if (place.fileThere)
            put(file_, "old content");
        QDir().mkpath(dir.filePath(QStringLiteral("real/a/b")));
        QDir().mkpath(dir.filePath(QStringLiteral("real/a/b2")));
        ASSERT_TRUE(link("real/a/b", path("via")));
        decoys_ = place.decoys;
        for (const char* folder : kDecoyFolders) {
            if (decoys_) {
                QDir().mkpath(dir.filePath(QLatin1String(folder)));
                put(path(folder) + "/" + name_, "decoy");
            }
        }
        switch (place.route) {
        case Route::Direct:
            break;
        case Route::ThroughALink:
            QDir().mkpath(dir.filePath(QStringLiteral("links")));
            saved_ = path("links/") + name_;
            ASSERT_TRUE(QFile::link(QString::fromStdString(file_), QString::fromStdString(saved_)));
            break;
        case Route::LinkUpFromALinkedFolder:
            saved_ = path("via/") + name_;
            ASSERT_TRUE(link("../c/" + name_, path("real/a/b/") + name_));
            break;
        case Route::ChainUpFromALinkedFolder:
            saved_ = path("via/") + name_;
            ASSERT_TRUE(link("../b2/" + name_, path("real/a/b/") + name_));
            ASSERT_TRUE(link("../c/" + name_, path("real/a/b2/") + name_));
            break;
        case Route::UpFromALinkedFolder:
            saved_ = path("via/../c/") + name_;
            break;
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

    // Whether the places where ".." read as text leads are as prepared: the
    // decoys whole and alone, or no folder at all.
    ::testing::AssertionResult decoysUntouched() const
    {
        for (const char* folder : kDecoyFolders) {
            const QDir there(dir.filePath(QLatin1String(folder)));
            if (!decoys_) {
                if (there.exists())
                    return ::testing::AssertionFailure() << folder << " was made";
                continue;
            }
            const QStringList files = there.entryList(QDir::Files | QDir::Hidden);
            if (files != QStringList{QString::fromStdString(name_)})
                return ::testing::AssertionFailure() << folder << " holds " << files.join(u' ').toStdString();
            const std::string content = readBack(fw::FileRef(path(folder) + "/" + name_));
            if (content != "decoy")
                return ::testing::AssertionFailure() << folder << "/" << name_ << " holds " << content;
        }
        return ::testing::AssertionSuccess();
    }

private:
    static constexpr const char* kDecoyFolders[] = {"c", "b2"};

    static bool link(const std::string& target, const std::string& name)
    {
        return ::symlink(target.c_str(), name.c_str()) == 0;
    }

    std::optional<permissions::LockedFolder> folder_;
    std::string name_;
    std::string file_;
    std::string saved_;
    bool decoys_ = true;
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
    EXPECT_EQ(readBack(fw::FileRef(file())), allByteValues());
    EXPECT_TRUE(decoysUntouched());
    const bool savedThroughALink = c.place.route != Route::Direct && c.place.route != Route::UpFromALinkedFolder;
    EXPECT_EQ(QFileInfo(QString::fromStdString(saved())).isSymLink(), savedThroughALink);
}

// The new file is given who may use the old one ("access") with its data,
// before the sync; a new file is made as its folder makes it.
const std::vector<std::string> kAtomicReplace = {"write temporary", "access temporary", "sync temporary",
                                                 "rename temporary to file", "sync folder"};
const std::vector<std::string> kAtomicNewFile = {"write temporary", "sync temporary", "link temporary to file",
                                                 "sync folder"};

INSTANTIATE_TEST_SUITE_P(
    Roads, DurableSave,
    ::testing::Values(
        DurableSaveCase{"NewFile", {.fileThere = false}, kAtomicNewFile},
        DurableSaveCase{"ReplacedFile", {}, kAtomicReplace},
        DurableSaveCase{"ThroughALink", {.route = Route::ThroughALink}, kAtomicReplace},
        DurableSaveCase{"LinkUpFromALinkedFolder", {.route = Route::LinkUpFromALinkedFolder}, kAtomicReplace},
        DurableSaveCase{"NewFileThroughALinkUpFromALinkedFolder",
                        {.fileThere = false, .route = Route::LinkUpFromALinkedFolder},
                        kAtomicNewFile},
        DurableSaveCase{"ChainUpFromALinkedFolder", {.route = Route::ChainUpFromALinkedFolder}, kAtomicReplace},
        DurableSaveCase{"UpFromALinkedFolder", {.route = Route::UpFromALinkedFolder}, kAtomicReplace},
        DurableSaveCase{"UpFromALinkedFolderWithNothingWhereTheTextLeads",
                        {.route = Route::UpFromALinkedFolder, .decoys = false},
                        kAtomicReplace},
        // The folder cannot be opened for its sync; the new file's whole
        // file system is synced, after the name was given.
        DurableSaveCase{"DropBox",
                        {.fileThere = false, .dropBox = true},
                        {"write temporary", "sync temporary", "link temporary to file", "syncfs temporary"}},
        DurableSaveCase{"LongNameRewrittenInPlace",
                        {.nameLength = 250},
                        {"write temporary", "access temporary", "sync temporary", "write file", "cut file",
                         "sync file"}},
        DurableSaveCase{"LockedFolder", {.folderLocked = true}, {"write file", "cut file", "sync file"}}),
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
    iofaults::Call failingCall;  // iofaults::kSync or kClose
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
// failed, though the file already holds the new content. Only a drop box
// may not be opened for its sync, and then its file system's sync counts.
struct NameNotOnTheDiskCase {
    const char* what;
    Place place;
    iofaults::Call failingCall;
    const char* hit;
};

void PrintTo(const NameNotOnTheDiskCase& c, std::ostream* out) { *out << c.what; }

class NameNotOnTheDisk : public Saves, public ::testing::WithParamInterface<NameNotOnTheDiskCase> {};

TEST_P(NameNotOnTheDisk, FailsTheSave)
{
    const NameNotOnTheDiskCase& c = GetParam();
    RUN_WITH_IO_FAULTS(c.place.rights());
    prepare(c.place);
    const iofaults::Watch watch(file());
    const iofaults::Fault fault(c.failingCall, c.hit);
    EXPECT_EQ(failureOf([&] { fw::FileRef(file()).writeAll(allByteValues()); }),
              "cannot write \"" + file() + "\": Input/output error");
    EXPECT_TRUE(watch.met(fault));
    EXPECT_EQ(readBack(fw::FileRef(file())), allByteValues());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, NameNotOnTheDisk,
    ::testing::Values(NameNotOnTheDiskCase{"FolderSync", {}, iofaults::kSync, iofaults::kFolder},
                      NameNotOnTheDiskCase{"FolderThatCannotBeOpened", {}, iofaults::kOpen, iofaults::kFolder},
                      NameNotOnTheDiskCase{"DropBoxFileSystemSync",
                                           {.fileThere = false, .dropBox = true},
                                           iofaults::kSyncFileSystem,
                                           iofaults::kTemporary}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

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

// A rewrite in place that fails puts the old content back, and says that
// it could not only where the file, read back, holds something else. A
// file of a long name is rewritten in place; the fault hits the file.
struct PutBackCase {
    const char* what;
    std::size_t oldLength;
    std::size_t newLength;
    iofaults::Call failingCall;
    bool sizeLimited;  // no file may grow past 4096 bytes
    const char* message;  // after the path
};

void PrintTo(const PutBackCase& c, std::ostream* out) { *out << c.what; }

class PutBack : public Saves, public ::testing::WithParamInterface<PutBackCase> {};

TEST_P(PutBack, IsSaidOnlyWhereTheOldContentIsNotWhole)
{
    const PutBackCase& c = GetParam();
    RUN_WITH_IO_FAULTS(iofaults::Rights::AsTheTestHasThem);
    prepare({.nameLength = 250, .fileThere = false});
    const std::string old(c.oldLength, 'o');
    put(file(), old);
    const iofaults::Watch watch(file());
    const iofaults::Fault fault(c.failingCall, iofaults::kTheFile);
    std::optional<FileSizeLimit> limit;
    if (c.sizeLimited)
        limit.emplace(4096);
    EXPECT_EQ(failureOf([&] { fw::FileRef(file()).writeAll(std::string(c.newLength, 'n')); }),
              "cannot write \"" + file() + "\": " + c.message);
    limit.reset();
    EXPECT_TRUE(watch.met(fault));
    const bool damaged = std::string_view(c.message).ends_with("could not be put back");
    EXPECT_EQ(readBack(fw::FileRef(file())) == old, !damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PutBack,
    ::testing::Values(
        // A full disk turns both writes down, having written nothing.
        PutBackCase{"FullDisk", 30'000, 260, iofaults::kWrite, false, "No space left on device"},
        // The new content is shorter; the old one, written back, needs no cut.
        PutBackCase{"CutToLength", 30'000, 260, iofaults::kCut, false, "Input/output error"},
        // The new content is longer, and the old one cannot be cut back to length.
        PutBackCase{"LongerContentThatCannotBeCutBack", 100, 30'000, iofaults::kCut, false,
                    "Input/output error; its old content could not be put back"},
        // The old content is written back only up to the size limit.
        PutBackCase{"OldContentBeyondALimit", 100'000, 260, iofaults::kSync, true,
                    "Input/output error; its old content could not be put back"}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// A name leads through at most as many symbolic links as the system
// follows; one more, as in a loop, fails with the system's reason.
TEST_F(Files, SaveFollowsLinksAsDeepAsTheSystem)
{
    struct {
        int links;
        const char* failure;  // after the path; none: saved
    } const cases[] = {{40, nullptr}, {41, "Too many levels of symbolic links"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.links);
        const QTemporaryDir chain;
        const auto link = [&](int number) { return chain.filePath(QString::number(number)).toStdString(); };
        for (int number = 1; number <= c.links; ++number)
            ASSERT_EQ(::symlink(std::to_string(number + 1).c_str(), link(number).c_str()), 0);
        const fw::FileRef file(link(1));
        EXPECT_EQ(failureOf([&] { file.writeAll("bytes"); }),
                  c.failure ? "cannot create \"" + file.path() + "\": " + c.failure : "");
        if (!c.failure) {
            EXPECT_EQ(readBack(fw::FileRef(link(c.links + 1))), "bytes");
        }
    }
    ASSERT_EQ(::symlink("loop", path("loop").c_str()), 0);
    EXPECT_EQ(failureOf([&] { fw::FileRef(path("loop")).writeAll("bytes"); }),
              "cannot create \"" + path("loop") + "\": Too many levels of symbolic links");
}

// What says who may use a file, as a save could change it: its owner, its
// group, its mode, its access control list as getfacl shows it, and its
// extended attributes.
struct Access {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::string acl;
    std::map<std::string, std::string> attributes;  // by name

    bool operator==(const Access&) const = default;
};

void PrintTo(const Access& access, std::ostream* out)
{
    *out << access.owner << ':' << access.group << " mode " << std::oct << access.mode << std::dec << "\n"
         << access.acl << ::testing::PrintToString(access.attributes);
}

// What a tool of the system prints to its standard output; nothing where
// it cannot run or says it failed.
std::optional<std::string> outputOf(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).toStdString();
}

// getfacl's output for `path`: its owner, group and every entry.
std::string aclOf(const std::string& path)
{
    const auto acl =
        outputOf(QStringLiteral("getfacl"), {QStringLiteral("--absolute-names"), QString::fromStdString(path)});
    EXPECT_TRUE(acl) << "getfacl cannot read the access control list of " << path;
    return acl.value_or("");
}

// Gives `path` the access control list entries `entries` with setfacl's
// `option` (-m: a file's own, -dm: those a folder gives its new files);
// says whether the file system took them.
bool giveAcl(const std::string& path, const char* option, const char* entries)
{
    return outputOf(QStringLiteral("setfacl"),
                    {QString::fromLatin1(option), QString::fromLatin1(entries), QString::fromStdString(path)})
        .has_value();
}

std::map<std::string, std::string> attributesOf(const std::string& path)
{
    std::map<std::string, std::string> attributes;
    // A size the system gives back, or nothing where it gives an error.
    const auto size = [](ssize_t given) { return static_cast<std::size_t>(std::max<ssize_t>(given, 0)); };
    std::string names(size(listxattr(path.c_str(), nullptr, 0)), '\0');
    names.resize(size(listxattr(path.c_str(), names.data(), names.size())));
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        std::string value(size(getxattr(path.c_str(), name.c_str(), nullptr, 0)), '\0');
        value.resize(size(getxattr(path.c_str(), name.c_str(), value.data(), value.size())));
        attributes[name] = value;
    }
    return attributes;
}

Access accessOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return {status.st_uid, status.st_gid, status.st_mode & 07777, aclOf(path), attributesOf(path)};
}

ino_t inodeOf(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// Who makes the save.
enum class Saver {
    ThisTest,
    // User 0 without root's rights, the owner of a file root made: meets
    // its permission bits.
    OwnerWithoutRootsRights,
    // Another user (2001), a member of the file's group whose own group
    // (100) differs.
    ProjectMember,
};

// The owner of a file of others, in a folder (0775) of theirs.
struct Owner {
    uid_t user;
    gid_t group;
};

constexpr Owner kProjectOwner{2000, 3000};
constexpr Owner kUser{2000, 2000};
const permissions::Identity kProjectMember{2001, 100, {3000}};

enum class Road {
    Atomic,  // a new file takes the name
    InPlace,  // the file keeps its inode
    Refused,  // the file stays as it was
};

// A save: who makes it, and of what file.
struct SaveOf {
    Saver by = Saver::ThisTest;
    std::optional<Owner> owner = std::nullopt;  // none: the test's own file
    mode_t mode = 0644;
    const char* acl = nullptr;  // entries given with setfacl -m
    bool attribute = false;  // a "user." extended attribute
};

struct KeptAccessCase {
    const char* what;
    SaveOf save;
    Road road;
};

void PrintTo(const KeptAccessCase& c, std::ostream* out) { *out << c.what; }

// Set in the child that makes a save for the test: the path it saves.
constexpr char kSaveOnly[] = "KLANGPRESSE_SAVE_ONLY";

// A save replaces the file's content, not who may use it: its owner,
// group, mode, access control list and extended attributes stay, on the
// road the table names. A new file takes the old one's place where all of
// that can be given to it, so that a reader of the old file keeps the old
// bytes; otherwise the file is rewritten in place, where it may be read
// and written, or left as it was. A save in a child is checked here, by
// root, who reads any file.
class KeptAccess : public Files, public ::testing::WithParamInterface<KeptAccessCase> {
protected:
    // What the save of `path` says: nothing, or its refusal.
    static std::string expectedFailure(const std::string& path)
    {
        return GetParam().road == Road::Refused ? "cannot create \"" + path + "\": Permission denied" : "";
    }

    static void saveAndExpectItsOutcome(const std::string& path)
    {
        EXPECT_EQ(failureOf([&] { fw::FileRef(path).writeAll(allByteValues()); }), expectedFailure(path));
    }

    // Saves `path` as the case's saver; says why it cannot be done.
    std::optional<std::string> save(const std::string& path)
    {
        if (GetParam().save.by == Saver::ThisTest) {
            saveAndExpectItsOutcome(path);
            return std::nullopt;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kSaveOnly), QString::fromStdString(path));
        return GetParam().save.by == Saver::ProjectMember
                   ? permissions::rerunAs(kProjectMember, environment, dir.path()).cannot
                   : permissions::rerunInChild(environment).cannot;
    }

    // The case's file, holding "old content"; says why it cannot be made.
    std::optional<std::string> prepare(const std::string& file)
    {
        const SaveOf& c = GetParam().save;
        const std::string folder = file.substr(0, file.rfind('/'));
        QDir().mkpath(QString::fromStdString(folder));
        put(file, "old content");
        if (c.owner) {
            // Others go through the test's folder to theirs.
            chmod(QFile::encodeName(dir.path()).constData(), 0755);
            chmod(folder.c_str(), 0775);
            if (chown(folder.c_str(), c.owner->user, c.owner->group) != 0
                || chown(file.c_str(), c.owner->user, c.owner->group) != 0)
                return std::string("a file cannot be given to another user here: ") + std::strerror(errno);
        }
        chmod(file.c_str(), c.mode);
        if (c.acl && !giveAcl(file, "-m", c.acl))
            return "this file system keeps no access control lists";
        if (c.attribute && setxattr(file.c_str(), "user.origin", "recorded", 8, 0) != 0)
            return std::string("this file system keeps no \"user.\" attributes: ") + std::strerror(errno);
        return std::nullopt;
    }
};

TEST_P(KeptAccess, SaveChangesTheContentAndNotWhoMayUseIt)
{
    const KeptAccessCase& c = GetParam();
    if (const QByteArray path = qgetenv(kSaveOnly); !path.isEmpty()) {
        saveAndExpectItsOutcome(path.toStdString());
        return;
    }
    if ((c.save.owner || c.save.by != Saver::ThisTest) && geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user, and read any file to check it";
    const std::string file = path("folder/SOUND.bin");
    if (const auto cannot = prepare(file))
        GTEST_SKIP() << *cannot;
    const Access before = accessOf(file);
    const ino_t inode = inodeOf(file);
    QFile reader(QString::fromStdString(file));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    if (const auto cannot = save(file))
        GTEST_SKIP() << *cannot;

    EXPECT_EQ(accessOf(file), before);
    EXPECT_EQ(readBack(fw::FileRef(file)), c.road == Road::Refused ? "old content" : allByteValues());
    if (c.road == Road::Atomic) {
        EXPECT_NE(inodeOf(file), inode);
        EXPECT_EQ(reader.readAll().toStdString(), "old content");
    } else {
        EXPECT_EQ(inodeOf(file), inode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptAccess,
    ::testing::Values(
        KeptAccessCase{"OwnFile", {}, Road::Atomic},
        KeptAccessCase{"AccessControlList", {.mode = 0640, .acl = "u:3001:rw"}, Road::Atomic},
        KeptAccessCase{"ExtendedAttribute", {.attribute = true}, Road::Atomic},
        KeptAccessCase{"RootSavesAUsersFile", {.owner = kUser}, Road::Atomic},
        KeptAccessCase{"ProjectMemberSavesTheOwnersFile",
                       {.by = Saver::ProjectMember, .owner = kProjectOwner, .mode = 0660},
                       Road::InPlace},
        // A file that may be written but not read: its owner, mode and
        // access control list can be read and given, its "user." attributes
        // cannot, nor can it be rewritten in place, as its old content
        // cannot be held to be put back.
        KeptAccessCase{"WriteOnlyFile", {.by = Saver::OwnerWithoutRootsRights, .mode = 0200}, Road::Atomic},
        KeptAccessCase{"WriteOnlyFileWithAnAttribute",
                       {.by = Saver::OwnerWithoutRootsRights, .mode = 0200, .attribute = true},
                       Road::Refused}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// A new file is made as its folder makes files, with the folder's default
// access control list.
TEST_F(Files, NewFileTakesItsFolderDefaultAccessControlList)
{
    const std::string folder = path("folder");
    QDir().mkpath(QString::fromStdString(folder));
    if (!giveAcl(folder, "-dm", "u:3001:rw"))
        GTEST_SKIP() << "this file system keeps no access control lists";
    const std::string file = folder + "/SOUND.bin";
    fw::FileRef(file).writeAll(allByteValues());
    const std::string acl = aclOf(file);
    EXPECT_NE(acl.find("\nuser:3001:rw-\n"), std::string::npos) << acl;
}

} // namespace
