#include "patch_lib/commonUtilFunc.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "patch_lib/patchList.h"
#include "platform/text/Utf8.h"
#include "tests/support/ListPaths.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ListPath;
using testsupport::TempFolder;
using Paths = std::vector<std::u16string>;

using testsupport::InFolder;

TEST(commonUtilFunc, PathTextsSplitAtTheLastBackslashOrSlash) {
    struct Case {
        std::u16string_view path, name, folder;
    };
    const Case kCases[] = {
        {u"a\\b\\c.txt", u"c.txt", u"a\\b\\"},
        {u"c.txt", u"c.txt", u""},
        {u"a\\b\\", u"", u"a\\b\\"},
        {u"\\top", u"top", u"\\"},
        {u"", u"", u""},
        {u"/tmp/kq/c.txt", u"c.txt", u"/tmp/kq/"},
        {u"a\\b/c.txt", u"c.txt", u"a\\b/"},
        {u"a/b\\c.txt", u"c.txt", u"a/b\\"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(FileNameOfPath(c.path), c.name);
        EXPECT_EQ(FolderOfPath(c.path), c.folder);
    }
}

TEST(commonUtilFunc, PathEqualsNoCaseFoldsOnlyLatinAndFullWidthLetters) {
    struct Case {
        std::u16string_view a, b;
        bool equal;
    };
    const Case kCases[] = {
        {u"Data\\File.TXT", u"data\\file.txt", true},
        {u"\uFF21\uFF3A", u"\uFF41\uFF5A", true},  // full-width A and Z
        {u"\u00C9", u"\u00E9", false},             // accented letters keep their case
        {u"\u0391", u"\u03B1", false},             // so do Greek ones
        {u"a\\b", u"a/b", false},                  // separators are not folded
        {u"a", u"a ", false},
        {u"[", u"{", false},  // 0x5B and 0x7B are no letters
        {u"", u"", true},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(PathEqualsNoCase(c.a, c.b), c.equal)
            << platform::Utf16ToUtf8(c.a) << " / " << platform::Utf16ToUtf8(c.b);
    }
}

TEST(commonUtilFunc, AnsiIsCodePage932CutAtTheFirstNul) {
    std::string ansi;
    AnsiFromWide(u"\u30C6\u30B9\u30C8.txt", ansi);
    EXPECT_EQ(ansi, "\x83\x65\x83\x58\x83\x67.txt");
    AnsiFromWide(std::u16string_view(u"ab\0cd", 5), ansi);
    EXPECT_EQ(ansi, "ab");
    std::u16string wide;
    WideFromAnsi("\x83\x65\x83\x58\x83\x67", wide);
    EXPECT_EQ(wide, u"\u30C6\u30B9\u30C8");
    WideFromAnsi(std::string_view("x\0y", 3), wide);
    EXPECT_EQ(wide, u"x");
}

TEST(commonUtilFunc, FindFilesRecursiveListsFilesBelowTheFolderAsGiven) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "set" / "sub" / "deeper");
    fs::create_directories(folder.Path() / "set" / "empty");
    folder.Write("set/b.txt", "b");
    folder.Write("set/sub/deeper/c.txt", "c");
    fs::create_directory_symlink(folder.Path() / "set" / "sub", folder.Path() / "set" / "loop");
    const std::u16string set = ListPath(folder.Path() / "set");

    for (const std::u16string& given : {set, set + u"\\"}) {
        Paths paths{u"kept"};
        EXPECT_EQ(FindFilesRecursive(given, paths), 3u);
        EXPECT_EQ(paths, (Paths{u"kept", set + u"\\b.txt",
                                set + u"\\sub\\deeper\\c.txt"}));  // the link not followed
    }
    Paths paths{u"kept"};
    EXPECT_EQ(FindFilesRecursive(set + u"\\missing", paths), 0u);
    EXPECT_EQ(paths, Paths{u"kept"});
    EXPECT_EQ(FindFilesRecursive(set + u"\\empty", paths), 1u);
    EXPECT_EQ(FindFilesRecursive(set + u"\\b.txt", paths), 0u);  // a file is no folder to search
    EXPECT_EQ(FindFilesRecursive(ListPath(folder.Path() / "SET" / "SUB"), paths), 2u);  // found ignoring case
    EXPECT_EQ(paths.back(), ListPath(folder.Path() / "SET" / "SUB") + u"\\deeper\\c.txt");
}

TEST(commonUtilFunc, FindFilesMatchingNamesTheFilesThatMatch) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "Patch" / "folder.lst");
    for (const char* name : {"patch.lst", "PATCH_LIST.MD5", "info.lst", "a.lst.bak", "x"})
        folder.Write(std::string("Patch/") + name, "");
    const std::u16string patch = ListPath(folder.Path() / "patch");  // spelt in another case
    struct Case {
        std::u16string_view pattern;
        Paths names;
    };
    const Case kCases[] = {
        {u"*.lst", {u"info.lst", u"patch.lst"}},
        {u"PATCH*", {u"patch.lst", u"PATCH_LIST.MD5"}},
        {u"?", {u"x"}},
        {u"*.md5", {u"PATCH_LIST.MD5"}},
        {u"folder.*", {}},  // folders are never named
        {u"*", {u"a.lst.bak", u"info.lst", u"patch.lst", u"PATCH_LIST.MD5", u"x"}},
    };
    for (const Case& c : kCases) {
        Paths names{u"replaced"};
        EXPECT_EQ(FindFilesMatching(patch + u"\\" + std::u16string(c.pattern), names), c.names.size());
        EXPECT_EQ(names, c.names);
    }
    Paths names{u"replaced"};
    EXPECT_EQ(FindFilesMatching(patch + u"\\missing\\*", names), 0u);
    EXPECT_TRUE(names.empty());
    const InFolder inside(folder.Path() / "Patch");
    EXPECT_EQ(FindFilesMatching(u"i*", names), 1u);  // a bare pattern searches the current folder
}

TEST(commonUtilFunc, CreateFolderChainMakesEveryMissingFolder) {
    TempFolder folder;
    const InFolder inside(folder.Path());
    EXPECT_TRUE(CreateFolderChain(u".\\x\\y\\z"));
    EXPECT_TRUE(fs::is_directory("x/y/z"));
    EXPECT_TRUE(CreateFolderChain(u".\\x\\y\\z\\"));  // exists already
    EXPECT_TRUE(CreateFolderChain(u"X\\Y\\new"));     // the existing folders found ignoring case
    EXPECT_TRUE(CreateFolderChain(u"x/y/slashed/deeper/"));
    EXPECT_TRUE(fs::is_directory("x/y/slashed/deeper"));
    EXPECT_TRUE(fs::is_directory("x/y/new"));
    EXPECT_FALSE(fs::exists("X"));
    folder.Write("file", "");
    EXPECT_FALSE(CreateFolderChain(u"file"));
    EXPECT_FALSE(CreateFolderChain(u"file\\below"));
    EXPECT_FALSE(CreateFolderChain(u""));
    EXPECT_TRUE(CreateFolderChain(ListPath(folder.Path() / "abs" / "olute")));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "abs" / "olute"));
}

TEST(commonUtilFunc, CopyFileCreatingFoldersReplacesTheDestinationWhole) {
    TempFolder folder;
    folder.Write("source.bin", "new contents");
    const std::u16string source = ListPath(folder.Path() / "source.bin");
    const std::u16string destination = ListPath(folder.Path() / "install" / "Data" / "file.bin");
    ASSERT_TRUE(CopyFileCreatingFolders(source, destination));
    EXPECT_EQ(folder.Read("install/Data/file.bin"), "new contents");

    folder.Write("install/Data/file.bin", "old contents that are longer");
    ASSERT_TRUE(CopyFileCreatingFolders(source, ListPath(folder.Path() / "INSTALL" / "data" / "FILE.BIN")));
    EXPECT_EQ(folder.Read("install/Data/file.bin"),
              "new contents");  // the existing file, found ignoring case
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder.Path() / "install" / "Data"), fs::directory_iterator()),
        1);

    EXPECT_FALSE(CopyFileCreatingFolders(ListPath(folder.Path() / "missing"), destination));
    EXPECT_EQ(folder.Read("install/Data/file.bin"), "new contents");
    fs::create_directories(folder.Path() / "install" / "Data" / "taken");
    EXPECT_FALSE(CopyFileCreatingFolders(source, ListPath(folder.Path() / "install" / "Data" / "taken")));
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder.Path() / "install" / "Data"), fs::directory_iterator()),
        2);
}

// Below a root, no copy or deletion takes a link inside it: a link laid as a folder of the way is refused
// in any spelling, while the folders still to be made are made and a link as the last name goes itself.
TEST(commonUtilFunc, PathsUnderARootNeverPassALinkInsideIt) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "install");
    fs::create_directories(folder.Path() / "outside");
    folder.Write("outside/gone.txt", "mine");
    folder.Write("source.bin", "new");
    fs::create_directory_symlink("../outside", folder.Path() / "install" / "link");
    fs::create_symlink("../outside/gone.txt", folder.Path() / "install" / "linked.txt");
    const std::u16string root = ListPath(folder.Path() / "install") + u"\\";
    const std::u16string source = ListPath(folder.Path() / "source.bin");

    for (const std::u16string_view through :
         {u"link\\via.txt", u"LINK\\deeper\\via.txt", u"link\\gone.txt"}) {
        EXPECT_FALSE(WayUnderRootPassesNoLink(root, through));
        EXPECT_FALSE(CopyFileUnderRoot(source, root, through));
        EXPECT_FALSE(DeleteFileUnderRoot(root, through));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "outside"), fs::directory_iterator()), 1);
    EXPECT_EQ(folder.Read("outside/gone.txt"), "mine");
    EXPECT_FALSE(WayUnderRootPassesNoLink(root, u"..\\outside\\gone.txt"));
    EXPECT_FALSE(CopyFileUnderRoot(source, root, u"..\\outside\\gone.txt"));

    EXPECT_TRUE(WayUnderRootPassesNoLink(root, u"new\\deep\\a.txt"));
    EXPECT_TRUE(CopyFileUnderRoot(source, root, u"new\\deep\\a.txt"));
    EXPECT_EQ(folder.Read("install/new/deep/a.txt"), "new");
    EXPECT_TRUE(DeleteFileUnderRoot(root, u"NEW\\Deep\\A.TXT"));
    EXPECT_FALSE(folder.Exists("install/new/deep/a.txt"));
    EXPECT_TRUE(WayUnderRootPassesNoLink(root, u"linked.txt"));
    EXPECT_TRUE(DeleteFileUnderRoot(root, u"linked.txt"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.Path() / "install" / "linked.txt")));
    EXPECT_EQ(folder.Read("outside/gone.txt"), "mine");
}

// A root spelt from the current folder takes its own names the same way: a link among them is refused.
TEST(commonUtilFunc, ARootSpeltFromTheCurrentFolderPassesNoLinkOfItsOwn) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "install");
    fs::create_directories(folder.Path() / "outside" / "empty");
    folder.Write("outside/gone.txt", "mine");
    folder.Write("source.bin", "new");
    fs::create_directory_symlink("../outside", folder.Path() / "install" / "INFO");
    const std::u16string source = ListPath(folder.Path() / "source.bin");
    const InFolder inside(folder.Path() / "install");

    EXPECT_FALSE(WayUnderRootPassesNoLink(u".\\INFO\\", u"gone.txt"));
    EXPECT_FALSE(CopyFileUnderRoot(source, u".\\INFO\\", u"new.txt"));
    EXPECT_FALSE(CopyFileCreatingFolders(source, u".\\info\\new.txt"));
    EXPECT_FALSE(DeleteFileUnderRoot(u".\\INFO", u"gone.txt"));
    EXPECT_FALSE(WriteWholeFile(patchList(), u".\\INFO\\info.lst"));
    EXPECT_FALSE(DeleteTreeRecursive(u".\\INFO\\"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "outside"), fs::directory_iterator()), 2);
    EXPECT_EQ(folder.Read("outside/gone.txt"), "mine");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "outside" / "empty"));

    fs::create_directories(folder.Path() / "install" / "Real");
    EXPECT_TRUE(CopyFileUnderRoot(source, u".\\real\\", u"deep\\new.txt"));
    EXPECT_EQ(folder.Read("install/Real/deep/new.txt"), "new");
    EXPECT_TRUE(DeleteFileUnderRoot(u".\\Real\\", u"deep\\new.txt"));
    EXPECT_TRUE(DeleteTreeRecursive(u".\\Real\\"));
    EXPECT_FALSE(folder.Exists("install/Real"));
}

TEST(commonUtilFunc, DeleteTreeRecursiveRemovesOnlyFoldersWithoutFiles) {
    TempFolder folder;
    const fs::path tree = folder.Path() / "tree";
    for (const char* sub : {"a/b/c", "a/b/empty", "a/side/deep", "other"}) fs::create_directories(tree / sub);
    folder.Write("tree/a/b/c/only.txt", "");
    fs::create_directory_symlink(folder.Path() / "outside", tree / "other" / "link");
    fs::create_directories(folder.Path() / "outside");

    EXPECT_FALSE(DeleteTreeRecursive(ListPath(tree)));
    EXPECT_TRUE(fs::exists(tree / "a" / "b" / "c" / "only.txt"));
    EXPECT_FALSE(fs::exists(tree / "a" / "b" / "empty"));
    EXPECT_FALSE(fs::exists(tree / "a" / "side"));
    EXPECT_TRUE(fs::exists(tree / "other" / "link"));  // a link keeps its folder and is not followed
    EXPECT_TRUE(fs::exists(folder.Path() / "outside"));

    fs::create_directories(folder.Path() / "bare" / "x" / "y");
    EXPECT_TRUE(DeleteTreeRecursive(ListPath(folder.Path() / "bare") + u"\\"));
    EXPECT_FALSE(fs::exists(folder.Path() / "bare"));
    EXPECT_FALSE(DeleteTreeRecursive(ListPath(folder.Path() / "bare")));
}

TEST(commonUtilFunc, WholeFilesAreWrittenAndReadBack) {
    TempFolder folder;
    fs::create_directories(folder.Path() / "Lists");
    patchList written;
    written.patterns.push_back(u"keep");
    // A new file takes the spelling it is given, in the folder found ignoring case.
    ASSERT_TRUE(WriteWholeFile(written, ListPath(folder.Path() / "LISTS" / "New.lst")));
    EXPECT_TRUE(fs::exists(folder.Path() / "Lists" / "New.lst"));
    patchList read;
    ASSERT_TRUE(ReadWholeFile(read, ListPath(folder.Path() / "lists" / "new.LST")));
    ASSERT_EQ(read.patterns.size(), 1u);

    folder.Write("empty.lst", "");
    EXPECT_FALSE(ReadWholeFile(read, ListPath(folder.Path() / "empty.lst")));
    EXPECT_FALSE(ReadWholeFile(read, ListPath(folder.Path() / "missing.lst")));
    EXPECT_FALSE(ReadWholeFile(read, ListPath(folder.Path() / "Lists")));
    EXPECT_FALSE(WriteWholeFile(written, ListPath(folder.Path() / "nowhere" / "x.lst")));
}

// The soft limit on the size of the files this process writes, lowered for one test and put back
// after it; a write past the limit then fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : ignored_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, ignored_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    void (*ignored_)(int);
    rlimit previous_{};
};

// A list write cut short (here by the file-size limit, as by a full disk) answers false and leaves the
// installed list byte for byte as it was, with no part of the new one beside it.
TEST(commonUtilFunc, AWholeFileWriteThatFailsKeepsTheOldFile) {
    TempFolder folder;
    patchList old;
    old.records.push_back(fileRecord(u"a.bin"));
    const std::u16string path = ListPath(folder.Path() / "patch.lst");
    ASSERT_TRUE(WriteWholeFile(old, path));
    const std::string before = folder.Read("patch.lst");
    patchList large;
    for (int i = 0; i < 2000; ++i)
        large.records.push_back(fileRecord(u"data\\file" + platform::Utf8ToUtf16(std::to_string(i))));
    bool written = true;
    {
        const FileSizeLimit limit(4096);
        written = WriteWholeFile(large, path);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(folder.Read("patch.lst"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(WriteWholeFile(large, path));
}

}  // namespace
