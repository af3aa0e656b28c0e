#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// A reference to a file by its path, as the system's bytes: UTF-8 for the
// names the program makes, but a file made elsewhere may have a name that
// is not. Nothing is opened until asked.
class FileRef {
public:
    FileRef() = default;
    explicit FileRef(std::string path);

    const std::string& path() const { return path_; }
    // The last component of the path, extension included, as the user
    // reads it (UTF-8; U+FFFD for a byte that is not).
    std::string name() const;
    // The file's length in bytes, as the file system reports it: a file in
    // /proc reports 0, and a file may grow after the question. Throws
    // PlatformError when it cannot be had.
    std::uint64_t length() const;

    // Reads the file's bytes from its start, one char a byte, no encoding
    // applied, up to its end or `maxBytes`, whichever comes first: memory
    // stays bounded whatever the file holds or reports. Throws PlatformError
    // (path as name() shows it, and the system's reason) when it cannot be
    // opened or read.
    std::string readAtMost(std::size_t maxBytes) const;

    // Creates or replaces the file with exactly `bytes`, and returns only
    // once the system has put them, and the name that holds them, on the
    // disk. The file written is the one the system opens by the path: ".."
    // is read from the folder reached so far, and where the name is a
    // symbolic link, the file it leads to is written (made where it does
    // not exist yet) and the link stays a link. The write is atomic (a new
    // file takes the old one's place) wherever a temporary file can be made
    // beside the file and renamed to its name. A new file is made as its
    // folder makes files, with the folder's default access control list. A
    // replaced file keeps who may use it: before the new file takes its
    // name, it is given the old one's owner and group, its permission bits
    // (the set-ID bits aside) with its access control list, and its other
    // extended attributes.
    // The existing file is rewritten in place instead, keeping its inode
    // and so all of the above, where any of that cannot be given (a file of
    // another owner, or of a group the saver is not in, saved without
    // root's rights; an attribute only root may set) or where the temporary
    // file cannot be made or renamed (a folder that may not be written, a
    // name too long for the temporary one, a file that is a mount point).
    // Only a plain file that this user may read and write is rewritten in
    // place: its old content is put back when the write, the sync or the
    // close fails. Any other file is left as it was and the save fails;
    // among them a file this user may write but not read, where it has
    // "user." attributes, which this user cannot read to give them.
    // The new name is put on the disk by a sync of its folder; a folder
    // that this user may write but not read cannot be opened for that, and
    // its whole file system is synced instead.
    // A failure leaves an existing file as it was and no other file
    // behind, with two exceptions the message says or this says:
    // - the file does not hold its old content again after a failed rewrite
    //   in place: the message ends with "; its old content could not be put
    //   back", and the file holds neither content whole;
    // - the new name could not be put on the disk after the rename: the new
    //   content is then in place under its name, but may not survive a
    //   power cut.
    // Throws PlatformError with the path and the system's reason.
    void writeAll(std::string_view bytes) const;

private:
    std::string path_;
};

} // namespace fw
