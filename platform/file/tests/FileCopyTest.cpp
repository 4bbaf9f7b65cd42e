/*
 * Runs the folder-relative file calls on real files in a TempFolder and then looks at the disk, so
 * that a refused or dropped operation is checked for what it left behind as well as for its
 * result. Links are laid with targets whose contents are known, or with no target at all; a call
 * that followed one would change or create something a later check reads. Where a test expects a
 * certain errno, it clears the old value first.
 */
#include "platform/file/FileCopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/Umask.h"
#include "tests/support/WalkByNames.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// The span only borrows the text. A literal passed in becomes a temporary string that lives to the
// end of the full expression, long enough for the Write it is handed to.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Sorted because directory_iterator gives the entries in no set order.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileReplacement, TakesTheNamesPlaceOnlyWhenCommitted) {
    const TempFolder folder;
    folder.Write("list", "old");
    // Declared before the replacements, and so destroyed after them, since a FileReplacement needs
    // the folder's descriptor until its own end.
    const platform::file::Descriptor opened = platform::file::OpenFolder(folder.Path().c_str());
    {
        platform::file::FileReplacement file(opened, "list");
        ASSERT_TRUE(file);
        ASSERT_TRUE(file.Write(Bytes("half")));
        // The four bytes are in the temporary file by now, yet the name still shows the old
        // contents.
        EXPECT_EQ(folder.Read("list"), "old");
    }
    // Leaving the block without Commit ran the destructor. Comparing the whole listing also
    // catches a leftover under any temporary name.
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"list"}) << "the dropped file went";
    {
        platform::file::FileReplacement file(opened, "list");
        ASSERT_TRUE(file.Write(Bytes("new")));
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ(folder.Read("list"), "new");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"list"});

    for (const char* name : {"", "a/b"}) {
        // The replacement is a temporary that is gone before errno is read, so its destructor must
        // not disturb the EINVAL either.
        errno = 0;
        EXPECT_FALSE(platform::file::FileReplacement(opened, name)) << name;
        EXPECT_EQ(errno, EINVAL) << name;
    }
    // Making the new file beside a folder's name works; it is the rename over the folder that
    // fails.
    fs::create_directory(folder.Path() / "dir");
    platform::file::FileReplacement overFolder(opened, "dir");
    EXPECT_FALSE(overFolder.Commit());
    EXPECT_TRUE(fs::is_directory(folder.Path() / "dir"));
}

// A name beside the file that something holds, a link among them, is passed over: the link's target is
// neither written nor removed, and a file left there by another writer stays.
TEST(FileReplacement, PassesOverTakenNamesAndNeverFollowsALink) {
    const TempFolder folder;
    folder.Write("elsewhere", "elsewhere");
    folder.Write("list", "old");
    folder.Write("list.new1", "another writer's");
    fs::create_symlink(folder.Path() / "elsewhere", folder.Path() / "list.new0");
    // A link to nothing is the telling case: an open that created through it would make the file
    // "nothing". With numbers 0 and 2 held by links and 1 by a file, the first free name is
    // list.new3.
    fs::create_symlink(folder.Path() / "nothing", folder.Path() / "list.new2");
    const platform::file::Descriptor opened = platform::file::OpenFolder(folder.Path().c_str());
    {
        platform::file::FileReplacement file(opened, "list");
        ASSERT_TRUE(file);
        EXPECT_EQ(file.TemporaryName(), "list.new3");
        ASSERT_TRUE(file.Write(Bytes("new")));
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ(folder.Read("list"), "new");
    EXPECT_EQ(folder.Read("elsewhere"), "elsewhere");
    EXPECT_EQ(folder.Read("list.new1"), "another writer's");
    EXPECT_FALSE(folder.Exists("nothing"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path() / "list.new0")));

    // A link at the name itself is replaced, not written through.
    fs::create_symlink(folder.Path() / "elsewhere", folder.Path() / "linked");
    platform::file::FileReplacement file(opened, "linked");
    ASSERT_TRUE(file.Write(Bytes("mine")));
    EXPECT_TRUE(file.Commit());
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder.Path() / "linked")));
    EXPECT_EQ(folder.Read("linked"), "mine");
    EXPECT_EQ(folder.Read("elsewhere"), "elsewhere");
}

// The same whether the kernel walks each name or, where it lacks the call, the walk goes by itself.
TEST(OpenFolderBeneath, MakesTheWayNameByNameAndRefusesALinkOnIt) {
    for (const bool byNames : testsupport::kBothWalks) {
        SCOPED_TRACE(byNames ? "walked name by name" : "walked by the kernel");
        const testsupport::WalkByNames walk(byNames);
        const TempFolder folder;
        fs::create_directory(folder.Path() / "outside");
        fs::create_directory(folder.Path() / "root");
        // The link sits inside root and leads to its sibling, so a walk that followed it would
        // leave traces in outside, which must still be empty at the end.
        fs::create_directory_symlink(folder.Path() / "outside", folder.Path() / "root" / "link");
        folder.Write("root/file", "f");
        const platform::file::Descriptor root = platform::file::OpenFolder((folder / "root").c_str());

        const platform::file::Descriptor made = platform::file::OpenFolderBeneath(root, "a/b/c", true);
        ASSERT_TRUE(made);
        EXPECT_TRUE(fs::is_directory(folder.Path() / "root/a/b/c"));
        // Nothing is written; an empty file is enough to show that the returned descriptor stands
        // for c and can be used to make files there.
        platform::file::FileReplacement file(made, "x");
        ASSERT_TRUE(file.Commit());
        EXPECT_TRUE(folder.Exists("root/a/b/c/x"));
        EXPECT_TRUE(platform::file::OpenFolderBeneath(root, "", false));

        struct Case {
            const char* relative;
            bool create;
            int error;
        };
        // The folder a exists from the call above, so "a/../.." goes down one, back to root, then
        // a step above it: EXDEV. "link/below" asks for creation, which must not happen behind the
        // link.
        const Case kCases[] = {
            {"link", false, ELOOP},    {"link/below", true, ELOOP}, {"missing/x", false, ENOENT},
            {"file/x", true, ENOTDIR}, {"a/../..", true, EXDEV},
        };
        for (const Case& c : kCases) {
            errno = 0;
            EXPECT_FALSE(platform::file::OpenFolderBeneath(root, c.relative, c.create)) << c.relative;
            EXPECT_EQ(errno, c.error) << c.relative;
        }
        EXPECT_TRUE(fs::is_empty(folder.Path() / "outside"));
        EXPECT_FALSE(folder.Exists("root/missing"));
    }
}

TEST(RemoveFileIn, RemovesAFileOrALinkItselfButNoFolder) {
    const TempFolder folder;
    folder.Write("file", "f");
    folder.Write("target", "t");
    fs::create_symlink(folder.Path() / "target", folder.Path() / "link");
    fs::create_directory(folder.Path() / "dir");
    const platform::file::Descriptor opened = platform::file::OpenFolder(folder.Path().c_str());
    EXPECT_TRUE(platform::file::RemoveFileIn(opened.Get(), "file"));
    EXPECT_FALSE(platform::file::RemoveFileIn(opened.Get(), "file"));
    EXPECT_TRUE(platform::file::RemoveFileIn(opened.Get(), "link"));
    EXPECT_EQ(folder.Read("target"), "t");
    EXPECT_FALSE(platform::file::RemoveFileIn(opened.Get(), "dir"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "dir"));
    // The path does lead to an existing file, so the refusal comes from its not being a single
    // name.
    EXPECT_FALSE(platform::file::RemoveFileIn(opened.Get(), "dir/../target"));
    EXPECT_EQ(folder.Read("target"), "t");
}

TEST(CreateExclusiveIn, MakesOnlyNamesThatNothingHoldsAndTellsALinkApart) {
    const TempFolder folder;
    const platform::file::Descriptor opened = platform::file::OpenFolder(folder.Path().c_str());
    {
        const platform::file::Descriptor file = platform::file::CreateExclusiveIn(opened.Get(), "new.tmp");
        ASSERT_TRUE(file);
        EXPECT_EQ(::write(file.Get(), "abc", 3), 3);
    }
    EXPECT_EQ(folder.Read("new.tmp"), "abc");
    errno = 0;
    EXPECT_FALSE(platform::file::CreateExclusiveIn(opened.Get(), "new.tmp"));
    EXPECT_EQ(errno, EEXIST);
    // The refused second call must not have cut the file either.
    EXPECT_EQ(folder.Read("new.tmp"), "abc");

    // A link of the name, even one to nothing, is not followed to make its target.
    fs::create_symlink(folder / "target", folder / "link");
    errno = 0;
    EXPECT_FALSE(platform::file::CreateExclusiveIn(opened.Get(), "link"));
    // O_CREAT with O_EXCL alone answers EEXIST for a link too; ELOOP lets the caller tell the two
    // cases apart.
    EXPECT_EQ(errno, ELOOP);
    EXPECT_FALSE(folder.Exists("target"));
}

TEST(RenameIn, ReplacesInOneStepWithinTheFolder) {
    const TempFolder folder;
    folder.Write("new", "new");
    folder.Write("old", "old");
    folder.Write("elsewhere", "elsewhere");
    const platform::file::Descriptor opened = platform::file::OpenFolder(folder.Path().c_str());
    EXPECT_TRUE(platform::file::RenameIn(opened.Get(), "new", "old"));
    EXPECT_EQ(folder.Read("old"), "new");
    EXPECT_FALSE(folder.Exists("new"));
    EXPECT_FALSE(platform::file::RenameIn(opened.Get(), "missing", "old"));
    fs::create_directory(folder / "dir");
    // A file cannot be renamed over a folder. The failure must leave "old" where it is, for the
    // next rename uses it.
    EXPECT_FALSE(platform::file::RenameIn(opened.Get(), "old", "dir"));
    // A link at the name goes, not what it leads to.
    fs::create_symlink(folder / "elsewhere", folder / "link");
    EXPECT_TRUE(platform::file::RenameIn(opened.Get(), "old", "link"));
    EXPECT_EQ(folder.Read("elsewhere"), "elsewhere");
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder / "link")));
    EXPECT_EQ(folder.Read("link"), "new");
}

TEST(CopyBytes, CopiesFromThePosition) {
    const TempFolder folder;
    folder.Write("source", "skip:the rest");
    const platform::file::Descriptor opened = platform::file::OpenFolder(folder.Path().c_str());
    const platform::file::Descriptor from = platform::file::OpenRegularFile((folder / "source").c_str());
    // Five bytes is the length of "skip:", so the copy starts at "the rest".
    ASSERT_EQ(::lseek(from.Get(), 5, SEEK_SET), 5);
    {
        platform::file::FileReplacement to(opened, "copy");
        ASSERT_TRUE(platform::file::CopyBytes(from, to.File()));
        ASSERT_TRUE(to.Commit());
    }
    EXPECT_EQ(folder.Read("copy"), "the rest");

    const std::string large(300 * 1024, 'x');  // more than one round of the copy buffer
    folder.Write("large", large);
    const platform::file::Descriptor big = platform::file::OpenRegularFile((folder / "large").c_str());
    platform::file::FileReplacement to(opened, "large.copy");
    ASSERT_TRUE(platform::file::CopyBytes(big, to.File()));
    ASSERT_TRUE(to.Commit());
    EXPECT_EQ(folder.Read("large.copy"), large);
}

// A copy that takes a file's place keeps the bits of the file it replaces, whatever the source's are; a
// copy new to the folder (a link at its name counts as none) is a program when its bytes begin as one.
TEST(GiveInstalledMode, KeepsTheReplacedBitsAndMakesNewProgramsExecutable) {
    const TempFolder folder;
    // Fixes the bits a new file can get: 0777 less 022 is 0755 for a program, and without the
    // execute bits 0644 for anything else.
    const testsupport::ScopedUmask umask(022);
    folder.Write("elsewhere", "e");
    // Executable on purpose: if the mode were taken through the link, the data file at a link's
    // name would come out 0755 and not 0644.
    ASSERT_EQ(::chmod((folder / "elsewhere").c_str(), 0755), 0);
    struct Case {
        const char* what;
        std::string bytes;
        mode_t sourceMode;
        int installedMode;  // -1: nothing of the name, -2: a link to a program of mode 0755
        mode_t expected;
    };
    // The literal is split because a hex escape takes every hex digit after it, and the E of ELF
    // is one. The length 7 counts the four magic bytes and three more.
    const std::string elf(
        "\x7f"
        "ELF\x02\x01\x01",
        7);
    // Source modes are set against the expected ones, so a copy that took over the source's bits
    // would fail. The "#" and the three-byte magic check contents shorter than the marks they
    // resemble.
    const Case kCases[] = {
        {"a program replaced by a download", "new program bytes", 0644, 0755, 0755},
        {"a data file replaced by an executable download", elf, 0755, 0644, 0644},
        {"a private file", "secret", 0644, 0600, 0600},
        {"a new program", elf, 0644, -1, 0755},
        {"a new script", "#!/bin/sh\necho\n", 0600, -1, 0755},
        {"a new data file from an executable source", "data", 0755, -1, 0644},
        {"a new file holding only a '#'", "#", 0644, -1, 0644},
        {"a new file holding part of the magic",
         "\x7f"
         "EL",
         0644, -1, 0644},
        {"a data file at a link's name", "data", 0644, -2, 0644},
        {"a program at a link's name", elf, 0644, -2, 0755},
    };
    const platform::file::Descriptor opened = platform::file::OpenFolder(folder.Path().c_str());
    for (const Case& c : kCases) {
        // Each row starts with both names free. A link left by the row before would make the next
        // create_symlink fail, or lead the write of "old" into elsewhere.
        fs::remove(folder / "source");
        fs::remove(folder / "installed");
        folder.Write("source", c.bytes);
        ASSERT_EQ(::chmod((folder / "source").c_str(), c.sourceMode), 0) << c.what;
        if (c.installedMode >= 0) {
            folder.Write("installed", "old");
            ASSERT_EQ(::chmod((folder / "installed").c_str(), mode_t(c.installedMode)), 0) << c.what;
        } else if (c.installedMode == -2) {
            fs::create_symlink(folder / "elsewhere", folder / "installed");
        }
        const platform::file::Descriptor from = platform::file::OpenRegularFile((folder / "source").c_str());
        platform::file::FileReplacement to(opened, "installed", 0777);
        ASSERT_TRUE(platform::file::CopyBytes(from, to.File())) << c.what;
        // CopyBytes has left from at its end, so the first bytes must be found regardless of the
        // position. The call comes before Commit, while the file being replaced still has its name
        // and bits.
        ASSERT_TRUE(platform::file::GiveInstalledMode(opened, "installed", from, to.File())) << c.what;
        ASSERT_TRUE(to.Commit()) << c.what;
        struct stat info;
        // lstat shows a link as a link, so the check for a regular file proves that the link
        // itself was replaced.
        ASSERT_EQ(::lstat((folder / "installed").c_str(), &info), 0) << c.what;
        EXPECT_TRUE(S_ISREG(info.st_mode)) << c.what;
        EXPECT_EQ(info.st_mode & 0777, c.expected) << c.what;
        EXPECT_EQ(folder.Read("installed"), c.bytes) << c.what;
    }
    // The umask holds back what it withholds from a new program too.
    const testsupport::ScopedUmask stricter(077);
    // The last row left a program of mode 0755 here; its bits would be kept, and the umask would
    // not come into play. With the name free, 0777 less 077 gives 0700.
    fs::remove(folder / "installed");
    folder.Write("source", elf);
    const platform::file::Descriptor from = platform::file::OpenRegularFile((folder / "source").c_str());
    platform::file::FileReplacement to(opened, "installed", 0777);
    ASSERT_TRUE(platform::file::GiveInstalledMode(opened, "installed", from, to.File()));
    struct stat info;
    // Asked through the descriptor, since this replacement is never committed and "installed" does
    // not exist.
    ASSERT_EQ(::fstat(to.File().Get(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Covers the two rows with a link: neither the copy nor the commit wrote through it.
    EXPECT_EQ(folder.Read("elsewhere"), "e");
}

}  // namespace
