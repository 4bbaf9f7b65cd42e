#pragma once
// Files made anew beside their place and then renamed into it, so that the place holds either the old
// file or the whole new one, never a part; and the folders they go into, reached one name at a time
// without following a link, so that a link laid on the way cannot lead a write or a deletion elsewhere.
// Failures leave errno set.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/file/ReadBeneath.h"

namespace platform::file {

// The folder at relative, '/'-separated names under folder, each name opened by itself and never through
// a link (the folder itself may have been reached through one). With create, the folders missing on the
// way are made (mode 0777 less the umask). Empty otherwise: errno ELOOP when a name on the way is a link,
// ENOENT when one is missing, ENOTDIR when one is no folder. An empty relative is the folder itself.
Descriptor OpenFolderBeneath(const Descriptor& folder, std::string_view relative, bool create);

// A whole new file for one name of a folder. It is made beside the name under a name that nothing held
// (name + ".new" + a number; a link there counts as taken and is never followed), written, and put in
// the name's place by Commit; a replacement that was not committed removes what it made, and only that.
// The folder's descriptor must outlive it.
class FileReplacement {
  public:
    // The new file is made with mode (0666 by default) less the umask.
    FileReplacement(const Descriptor& folder, std::string name, unsigned mode = 0666);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // Whether the new file was made; a name with a '/' or none at all never is (errno EINVAL).
    explicit operator bool() const { return static_cast<bool>(file_); }
    const Descriptor& File() const { return file_; }
    const std::string& TemporaryName() const { return temporary_; }

    // Appends every byte to the new file.
    bool Write(std::span<const std::uint8_t> bytes);
    // Flushes the new file to the disk and renames it over the name (a link there is replaced, not
    // followed); false, the new file removed and the name untouched, when either fails.
    bool Commit();

  private:
    int folder_;
    std::string name_;
    std::string temporary_;
    Descriptor file_;
    bool committed_ = false;
};

// A new regular file of one name of the folder, open for writing, made only when nothing of that name
// exists; mode 0666 less the umask. Empty otherwise: errno EEXIST when the name is taken, ELOOP when a
// link holds it (never followed).
Descriptor CreateExclusiveIn(int folder, const std::string& name);

// Puts the file of one name of the folder in the place of another of its names in one step, replacing
// what was there (a link there goes, never what it leads to).
bool RenameIn(int folder, const std::string& from, const std::string& to);

// Every byte of from, read from its current position to its end, written to to.
bool CopyBytes(const Descriptor& from, const Descriptor& to);

// Gives made, the new file about to take the place of name in the folder, the permission bits of the
// file it replaces, so that a program stays one. A name new to the folder (or a link there) gets made's
// own bits when the bytes of from begin as a program (the ELF magic or "#!") and those less the execute
// bits otherwise: made is to be created with mode 0777, so that its bits are what the umask allows.
bool GiveInstalledMode(const Descriptor& folder, const std::string& name, const Descriptor& from,
                       const Descriptor& made);

// Removes the file of one name of the folder; a link goes itself, never what it leads to, and a folder
// stays.
bool RemoveFileIn(int folder, const std::string& name);

}  // namespace platform::file
