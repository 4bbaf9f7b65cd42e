#include "patch_lib/fileRecordList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "patch_lib/patchList.h"
#include "platform/file/SharedFile.h"
#include "tests/support/Bytes.h"
#include "tests/support/ListPaths.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::Bytes;
using testsupport::ListPath;
using testsupport::TempFolder;

const Bytes kDigestA = testsupport::Pattern(16, 1, 3);
const Bytes kDigestB = testsupport::Pattern(16, 2, 5);

fileRecord Record(std::u16string path, std::uint32_t size = 0, Bytes digest = kDigestA) {
    fileRecord record(std::move(path));
    record.size = size;
    record.digest = std::move(digest);
    return record;
}

fileRecordList List(std::initializer_list<fileRecord> records) {
    fileRecordList list;
    for (const fileRecord& r : records) list.push_back(r);
    return list;
}

std::vector<std::u16string> Paths(const fileRecordList& list) {
    std::vector<std::u16string> paths;
    for (const fileRecord& r : list) paths.push_back(r.path);
    return paths;
}

TEST(fileRecordList, CompareSortsRecordsIntoChangedAddedAndRemoved) {
    using P = std::vector<std::u16string>;
    const fileRecordList three = List({Record(u"a"), Record(u"b\\c"), Record(u"d")});
    struct Case {
        const char* what;
        fileRecordList installed;
        fileRecordList newer;
        P changed, added, removed;
    };
    const Case kCases[] = {
        {"a list against itself", three, three, {}, {}, {}},
        {"nothing installed", {}, three, {}, {u"a", u"b\\c", u"d"}, {}},
        {"nothing in the newer list", three, {}, {}, {}, {u"a", u"b\\c", u"d"}},
        {"equal digest, other size", List({Record(u"a", 1)}), List({Record(u"a", 2)}), {}, {}, {}},
        {"no digest against a digest", List({Record(u"a", 1, {})}), List({Record(u"a", 1)}), {u"a"}, {}, {}},
        {"other digest",
         List({Record(u"a", 1, kDigestA)}),
         List({Record(u"a", 1, kDigestB)}),
         {u"a"},
         {},
         {}},
        {"A-Z case", List({Record(u"Data\\FILE.TXT")}), List({Record(u"data\\file.txt")}), {}, {}, {}},
        {"full-width case", List({Record(u"\uFF21")}), List({Record(u"\uFF41")}), {}, {}, {}},
        {"accented case", List({Record(u"\u00C9")}), List({Record(u"\u00E9")}), {}, {u"\u00E9"}, {u"\u00C9"}},
        {"one of each, in their lists' order",
         List({Record(u"keep"), Record(u"gone"), Record(u"edit", 0, kDigestA)}),
         List({Record(u"new2"), Record(u"edit", 0, kDigestB), Record(u"keep"), Record(u"new1")}),
         {u"edit"},
         {u"new2", u"new1"},
         {u"gone"}},
        {"a path twice in the installed list",
         List({Record(u"a"), Record(u"gone"), Record(u"A", 0, kDigestB)}),
         List({Record(u"a")}),
         {},
         {},
         {u"gone"}},
        {"a path twice in the newer list",
         List({Record(u"a")}),
         List({Record(u"a"), Record(u"A", 0, kDigestB)}),
         {u"A"},
         {},
         {}},
        {"other order",
         List({Record(u"a"), Record(u"b"), Record(u"c")}),
         List({Record(u"c"), Record(u"a", 0, kDigestB), Record(u"b")}),
         {u"a"},
         {},
         {}},
    };
    for (const Case& c : kCases) {
        fileRecordList changed = List({Record(u"stale")}), added = changed, removed = changed;
        c.installed.Compare(c.newer, changed, added, removed);
        EXPECT_EQ(Paths(changed), c.changed) << c.what;
        EXPECT_EQ(Paths(added), c.added) << c.what;
        EXPECT_EQ(Paths(removed), c.removed) << c.what;
    }
    fileRecordList changed, added, removed;
    three.Compare(List({Record(u"d", 9, kDigestB)}), changed, added, removed);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].size, 9u);  // the newer list's record
    EXPECT_EQ(changed[0].digest, kDigestB);
}

TEST(fileRecordList, FindSearchesFromTheHintRoundToIt) {
    const fileRecordList list = List({Record(u"a", 1), Record(u"b"), Record(u"A", 2)});
    EXPECT_EQ(list.Find(Record(u"a"), 0), 0);
    EXPECT_EQ(list.Find(Record(u"a"), 1), 2);  // the one the search from the hint meets first
    EXPECT_EQ(list.Find(Record(u"B"), 2), 1);  // round from the start
    EXPECT_EQ(list.Find(Record(u"b"), 7), 1);  // a hint past the end starts at the start
    EXPECT_EQ(list.Find(Record(u"c"), 1), -1);
    EXPECT_EQ(fileRecordList().Find(Record(u"a"), 0), -1);
}

TEST(fileRecordList, RemoveByPathRemovesOnlyTheFirstMatch) {
    fileRecordList list = List({Record(u"x"), Record(u"Same", 1), Record(u"y"), Record(u"same", 2)});
    EXPECT_TRUE(list.RemoveByPath(u"SAME"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Paths(list), (std::vector<std::u16string>{u"x", u"y", u"same"}));
    EXPECT_EQ(list[2].size, 2u);
    EXPECT_FALSE(list.RemoveByPath(u"none"));
    EXPECT_EQ(list.size(), 3u);
}

// A set on disk: a\one.txt, a\b\two.bin, top.dat.
class InstalledSet : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.Path() / "set" / "a" / "b");
        folder_.Write("set/a/one.txt", "one");
        folder_.Write("set/a/b/two.bin", std::string(1500, 'x'));
        folder_.Write("set/top.dat", "");
    }
    std::u16string Root() const { return ListPath(folder_.Path() / "set"); }
    std::string Disk(const std::string& name) const { return (folder_.Path() / "set" / name).string(); }

    TempFolder folder_;
};

TEST_F(InstalledSet, BuildListsEveryFileRelativeToTheFolderAsGiven) {
    for (const std::u16string& folder : {Root(), Root() + u"\\"}) {
        patchList list;
        list.records.push_back(Record(u"old"));
        list.BuildFromFolder(folder, true);
        EXPECT_EQ(Paths(list.records),
                  (std::vector<std::u16string>{u"a\\b\\two.bin", u"a\\one.txt", u"top.dat"}));
        ASSERT_EQ(list.records.size(), 3u);
        EXPECT_EQ(list.records[0].size, 1500u);
        EXPECT_EQ(list.records[1].size, 3u);
        EXPECT_EQ(testsupport::Hex(list.records[1].digest),
                  "F97C5D29941BFB1B2FDAB0874906AB82");  // MD5 of "one"
        EXPECT_EQ(testsupport::Hex(list.records[2].digest), "D41D8CD98F00B204E9800998ECF8427E");
    }
    fileRecordList missing = List({Record(u"old")});
    missing.BuildFromFolder(Root() + u"\\none", true);
    EXPECT_TRUE(missing.empty());
}

TEST_F(InstalledSet, BuildWithoutDigestsIsCompletedRecordByRecord) {
    patchList list;
    list.BuildFromFolder(Root(), false);
    ASSERT_EQ(list.records.size(), 3u);
    for (const fileRecord& r : list.records) {
        EXPECT_EQ(r.size, 0u);
        EXPECT_TRUE(r.digest.empty());
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(list.RefreshRecord(i, Root() + u"\\")) << i;
    EXPECT_EQ(list.records[0].size, 1500u);
    EXPECT_EQ(list.records[1].digest.size(), 16u);
    EXPECT_FALSE(list.RefreshRecord(3, Root()));

    patchList built;
    built.BuildFromFolder(Root(), true);
    fileRecordList changed, added, removed;
    list.Compare(built, changed, added, removed);
    EXPECT_TRUE(changed.empty() && added.empty() && removed.empty());
}

TEST_F(InstalledSet, RecordsFindTheirFilesWhateverTheCaseButNeverOutsideTheRoot) {
    fileRecord other(u"A\\B\\TWO.BIN");
    EXPECT_TRUE(other.Exists(Root()));
    EXPECT_TRUE(other.ReadSize(Root()));
    EXPECT_EQ(other.size, 1500u);
    EXPECT_TRUE(other.ComputeDigest(Root()));
    EXPECT_EQ(other.digest.size(), 16u);

    folder_.Write("secret", "secret");
    fileRecord outside(u"..\\secret");
    outside.size = 7;
    EXPECT_FALSE(outside.Exists(Root()));
    EXPECT_FALSE(outside.ReadSize(Root()));
    EXPECT_FALSE(outside.ComputeDigest(Root()));
    EXPECT_EQ(outside.size, 7u);
    EXPECT_TRUE(outside.digest.empty());
    EXPECT_FALSE(fileRecord(u"missing").Exists(Root()));
}

TEST_F(InstalledSet, AFileHeldWithoutSharingIsLeftOutOfTheBuild) {
    const int held = platform::file::OpenShared(Disk("a/one.txt").c_str(), {});
    ASSERT_GE(held, 0);
    patchList list;
    list.BuildFromFolder(Root(), true);
    EXPECT_EQ(Paths(list.records), (std::vector<std::u16string>{u"a\\b\\two.bin", u"top.dat"}));
    EXPECT_FALSE(Record(u"a\\one.txt").Exists(Root()));
    platform::file::Close(held);
    EXPECT_TRUE(Record(u"a\\one.txt").Exists(Root()));
}

}  // namespace
