/*
 * Checks the window configuration from bytes to entries to windows and back. Parse and Load turn
 * versions 3 and 4 into entries keyed by layout name, ApplyAll and ApplyToWindow pass them to
 * registered windows, and Save captures the windows and writes version 4. Most tests use the
 * fixture's own config, while the loading test goes through the singleton, which the fixture
 * destroys afterwards. Files live in the fixture's in-memory file system, so exact bytes can be
 * compared.
 */
#include "client/gamewindow/WindowConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/ui/UiFaceTree.h"
#include "tests/support/GameWindows.h"

namespace {

using gamewindowtest::Layout;
using Bytes = std::vector<uint8_t>;

// "WC", version, count 2, then the two version-3 entries "opt" and "rad" as written by hand.
const Bytes kVersion3 = {
    0x82, 'W', 'C', 0, 0, 0, 3, 0, 0, 0, 2,
    // "opt": width 300, height 200, x 10, y -20, shown 1, see-through 0
    0x83, 'o', 0, 'p', 0, 't', 0, 0x01, 0x2C, 0x00, 0xC8, 0x00, 0x0A, 0xFF, 0xEC, 0, 0, 0, 1, 0, 0, 0, 0,
    // "rad": width 256, height 256, x 600, y 0, shown 0, see-through 1
    0x83, 'r', 0, 'a', 0, 'd', 0, 0x01, 0x00, 0x01, 0x00, 0x02, 0x58, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 1};

// The same entries in version 4: see-through, shown, y, x, height, width, key.
const Bytes kVersion4 = {
    0x82, 'W',  'C',  0,    0,    0,    4,    0,    0,    0,    2,    0,    0,    0,   0, 0,   0, 0,   1,
    0xFF, 0xEC, 0x00, 0x0A, 0x00, 0xC8, 0x01, 0x2C, 0x83, 'o',  0,    'p',  0,    't', 0, 0,   0, 0,   1,
    0,    0,    0,    0,    0x00, 0x00, 0x02, 0x58, 0x01, 0x00, 0x01, 0x00, 0x83, 'r', 0, 'a', 0, 'd', 0};

// Builds the 11 bytes before the entries: 3 of magic, 4 of version and 4 of count, high byte
// first. The version is cut to its low byte, so it must stay below 256; the count is written in
// full.
Bytes Header(uint32_t version, uint32_t count) {
    return {0x82,
            'W',
            'C',
            0,
            0,
            0,
            uint8_t(version),
            uint8_t(count >> 24),
            uint8_t(count >> 16),
            uint8_t(count >> 8),
            uint8_t(count)};
}

class WindowConfigTest : public gamewindowtest::GameWindowTest {
  protected:
    // Needed for the test that fills the singleton; its entries and path would otherwise reach
    // later tests.
    ~WindowConfigTest() override { WindowConfig::DestroyInstance(); }

    // The option window (201, resizable), the radar (259), the trade window (271) and the journal (247,
    // not resizable), each with its layout's name and size 100 x 80.
    void MakeWindows() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        for (auto [id, name] :
             {std::pair{201u, u"opt"}, {259u, u"rad"}, {271u, u"trade"}, {247u, u"journal"}}) {
            layouts.push_back(Layout(id, 100, 80, name));
            // The option window alone gets the resizable style, which later decides whether a
            // stored size is applied.
            if (id == 201) layouts.back()->style |= ui_style::kResizable;
        }
        // Layouts are loaded before the windows are made, because Create takes name, size and
        // style from the layout of the window's id.
        LoadLayouts(layouts);
        for (int32_t id : {201, 259, 271, 247}) {
            auto window = std::make_unique<GameWindow>(id);
            window->Create();
            testsupport::AddGameWindow(std::move(window));
        }
        // One window starts shown, so the tests can see a stored 0 hide it and a save record it as
        // 1.
        Registry().GetWindow(259)->Show();
    }
    // The key is left empty on purpose: the one passed to StoreEntry names the entry.
    WindowConfig::Entry Entry(int16_t x, int16_t y, int16_t width, int16_t height, int32_t shown) {
        return {u"", x, y, width, height, shown, 0};
    }
    WindowConfig config;
};

TEST_F(WindowConfigTest, AVersion3FileIsSavedAsVersion4WithTheSameEntries) {
    ASSERT_EQ(config.Parse(kVersion3), 1);
    ASSERT_EQ(config.Count(), 2u);
    EXPECT_EQ(config.LookupEntry(u"opt"), (WindowConfig::Entry{u"opt", 10, -20, 300, 200, 1, 0}));
    EXPECT_EQ(config.LookupEntry(u"rad"), (WindowConfig::Entry{u"rad", 600, 0, 256, 256, 0, 1}));
    EXPECT_EQ(config.Serialise().Bytes(), kVersion4);
    // MakeWindows is not called in this test, so the save has just the two parsed entries to write
    // and must match the version 4 bytes exactly.
    ASSERT_EQ(config.Save(u"kqwindow.cfg"), 1);
    EXPECT_EQ(files.ReadFile("kqwindow.cfg"), kVersion4);

    WindowConfig again;
    ASSERT_EQ(again.Parse(kVersion4), 1);
    EXPECT_EQ(again.Entries(), config.Entries());
}

TEST_F(WindowConfigTest, BadFilesFailAndKeepTheEntriesReadBeforeTheFault) {
    Bytes wrongMagic = kVersion4;
    // Index 2 is the C of the magic; everything after it remains valid, so the magic alone must
    // cause the failure.
    wrongMagic[2] = 'X';
    Bytes version5 = Header(5, 0);
    // Cut inside the second entry: the first one was read whole before the fault.
    Bytes shortFile(kVersion4.begin(), kVersion4.end() - 3);
    // A key count of 0x7F units after the first entry: far more than the bytes left.
    Bytes hugeCount(kVersion4.begin(), kVersion4.begin() + 11 + 27);
    for (uint8_t b : {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) hugeCount.push_back(b);
    hugeCount.push_back(0xFF);
    struct Case {
        const char* what;
        // A reference is enough even for the empty case: its temporary is bound during aggregate
        // initialisation and lives as long as the array.
        const Bytes& bytes;
        bool firstEntryKept;
    } cases[] = {{"wrong magic", wrongMagic, false},
                 {"unknown version", version5, false},
                 {"short", shortFile, true},
                 {"count past the end", hugeCount, true},
                 {"empty", {}, false}};
    const WindowConfig::Entry before{u"kept", 1, 2, 3, 4, 0, 0};
    for (const Case& c : cases) {
        WindowConfig read;
        // Stored before parsing, to show that a failed parse adds to the entries already there and
        // does not clear them.
        read.StoreEntry(u"kept", before);
        EXPECT_EQ(read.Parse(c.bytes), 0) << c.what;
        EXPECT_EQ(read.LookupEntry(u"kept"), before) << c.what;
        // The count is the stored entry plus, where the first entry was read whole, opt: 2 or 1. A
        // partly read rad must not appear.
        EXPECT_EQ(read.Count(), c.firstEntryKept ? 2u : 1u) << c.what;
        if (c.firstEntryKept) {
            EXPECT_EQ(read.LookupEntry(u"opt"), (WindowConfig::Entry{u"opt", 10, -20, 300, 200, 1, 0}))
                << c.what;
        }
        EXPECT_FALSE(read.LookupEntry(u"rad")) << c.what;
    }
    EXPECT_EQ(config.Load(u"missing.cfg"), 0);
    EXPECT_EQ(config.Load(nullptr), 0) << "no stored path";
}

// Three entries announced, the third cut after its first field: the two before it are saved again.
TEST_F(WindowConfigTest, AFileCutInsideItsThirdEntryKeepsTwoAndTheSaveWritesThemBack) {
    Bytes cut = kVersion4;
    // Index 10 is the low byte of the count, so the header now announces 3 entries while two whole
    // ones follow.
    cut[10] = 3;
    // Six bytes: the four of the see-through field and half of the shown field, so the cut falls
    // within a number.
    for (uint8_t b : {0, 0, 0, 1, 0, 0}) cut.push_back(b);
    files.AddFile("kqwindow.cfg", cut);
    config.SetPath(u"kqwindow.cfg");
    EXPECT_EQ(config.Load(nullptr), 0) << "the file is short";
    EXPECT_EQ(config.Count(), 2u);
    ASSERT_EQ(config.Save(nullptr), 1);
    // The save counts the entries it holds, so the 3 in the header becomes 2 again and the file
    // equals the uncut version 4 bytes.
    EXPECT_EQ(files.ReadFile("kqwindow.cfg"), kVersion4);
}

TEST_F(WindowConfigTest, ACountOfZeroAndTheLaterOfTwoEqualKeys) {
    ASSERT_EQ(config.Parse(Header(4, 0)), 1);
    EXPECT_EQ(config.Count(), 0u);
    Bytes twice = Header(4, 2);
    for (uint8_t x : {uint8_t(1), uint8_t(2)}) {
        // Fields are in version 4 order: see-through and shown take 8 bytes, y takes 2, and x ends
        // at index 11. The two entries thus differ in x alone, 1 and then 2, and the second
        // replaces the first.
        const Bytes entry = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, x, 0, 0, 0, 0, 0x81, 'k', 0};
        twice.insert(twice.end(), entry.begin(), entry.end());
    }
    ASSERT_EQ(config.Parse(twice), 1);
    ASSERT_EQ(config.Count(), 1u);
    EXPECT_EQ(config.LookupEntry(u"k")->x, 2);
    // An empty key is refused, since an entry can be found by its key alone.
    EXPECT_FALSE(config.StoreEntry(u"", Entry(0, 0, 0, 0, 0)));
}

TEST_F(WindowConfigTest, LoadingOpensMovesAndHidesTheListedWindowsOnly) {
    MakeWindows();
    config.StoreEntry(u"opt", Entry(10, 20, 300, 200, 1));
    config.StoreEntry(u"rad", Entry(30, 40, 300, 200, 0));
    // Stored as shown, yet expected to stay closed after loading: the trade window gets its
    // position but is not opened.
    config.StoreEntry(u"trade", Entry(50, 60, 300, 200, 1));
    config.StoreEntry(u"journal", Entry(70, 80, 300, 200, 0));
    // No window has this layout name, so applying must pass over the entry without failing.
    config.StoreEntry(u"gone", Entry(1, 1, 1, 1, 1));
    // Entries go through the file into a second object, the singleton, so what is applied to the
    // windows has survived writing and reading.
    files.AddFile("kqwindow.cfg", config.Serialise().Bytes());

    WindowConfig& loaded = WindowConfig::GetInstance();
    loaded.SetPath(u"kqwindow.cfg");
    ASSERT_EQ(loaded.Load(nullptr), 1);
    loaded.ApplyAll();
    struct Case {
        int32_t id;
        int16_t x, y, width, height;
        bool shown;
    } cases[] = {{201, 10, 20, 300, 200, true},
                 {259, 30, 40, 100, 80, false},
                 {271, 50, 60, 100, 80, false},
                 {247, 70, 80, 100, 80, false}};
    // Windows start at 100 x 80 and every stored size is 300 x 200, so the size tells whether it
    // was applied: 201 changes and the others keep 100 x 80.
    for (const Case& c : cases) {
        const GameWindow* window = Registry().GetWindow(c.id);
        int16_t x = 0, y = 0, width = 0, height = 0;
        window->GetPosition(x, y);
        window->GetSize(width, height);
        EXPECT_EQ(x, c.x) << c.id;
        EXPECT_EQ(y, c.y) << c.id;
        EXPECT_EQ(width, c.width) << c.id << ": only a resizable layout takes the stored size";
        EXPECT_EQ(height, c.height) << c.id;
        EXPECT_EQ(window->IsShown(), c.shown) << c.id;
    }
    EXPECT_EQ(loaded.ApplyToWindow(999, 1), 0);
}

TEST_F(WindowConfigTest, SavingCapturesTheWindowsAndKeepsEntriesOfWindowsThatAreGone) {
    MakeWindows();
    config.StoreEntry(u"gone", Entry(1, 2, 3, 4, 1));
    // A negative x checks that the sign survives the 16-bit field; the window remains hidden, so
    // its saved shown value is 0.
    Registry().GetWindow(271)->SetPosition(-5, 7);
    ASSERT_EQ(config.Save(u"kqwindow.cfg"), 1);
    WindowConfig read;
    ASSERT_EQ(read.Parse(*files.ReadFile("kqwindow.cfg")), 1);
    // Four windows plus the stored entry without one.
    EXPECT_EQ(read.Count(), 5u);
    EXPECT_EQ(read.LookupEntry(u"trade"), (WindowConfig::Entry{u"trade", -5, 7, 100, 80, 0, 0}));
    EXPECT_EQ(read.LookupEntry(u"rad")->shown, 1);
    EXPECT_EQ(read.LookupEntry(u"gone")->width, 3);
}

// The see-through toggle is made only when its face (2350) is loaded: a window whose style asks for it but
// that has no toggle opens opaque, so it can never be stuck see-through.
TEST_F(WindowConfigTest, SeeThroughIsAppliedOnlyToAWindowWithItsToggle) {
    Manager().SetFrameButtonSpriteSet(2, 2350);
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    for (auto [id, name] : {std::pair{259u, u"rad"}, {247u, u"journal"}}) {
        layouts.push_back(Layout(id, 100, 80, name));
        layouts.back()->style |= ui_style::kSeeThroughButton;
    }
    LoadLayouts(layouts);
    const auto make = [&](int32_t id) {
        auto window = std::make_unique<GameWindow>(id);
        window->Create();
        return testsupport::AddGameWindow(std::move(window));
    };
    // The order matters: this window is created before the toggle's face is registered and the
    // other one after. Both layouts ask for the button, so the face is the one difference.
    GameWindow* withoutFace = make(247);
    CUiFaceEntry toggle;
    toggle.faceId = 2350;
    toggle.frameType = 0;
    toggle.state = 0;
    toggle.piece = 0;
    toggle.texture = u"toggle.dds";
    toggle.width = toggle.height = 16;
    CUiFaceTree faces;
    faces.AddEntry(toggle);
    faces.BuildRegistry(Manager().GetFaceRegistry());
    GameWindow* withFace = make(259);
    ASSERT_FALSE(withoutFace->HasSeeThroughToggle());
    ASSERT_TRUE(withFace->HasSeeThroughToggle());

    // Both entries ask for see-through, the last value being 1.
    for (const char16_t* key : {u"rad", u"journal"}) config.StoreEntry(key, {u"", 5, 5, 100, 80, 0, 1});
    EXPECT_EQ(config.ApplyToWindow(259, 0), 1);
    // Answers 1 although the see-through value is not taken: the entry was found and applied to
    // the window.
    EXPECT_EQ(config.ApplyToWindow(247, 0), 1);
    EXPECT_TRUE(withFace->IsSeeThrough());
    EXPECT_FALSE(withoutFace->IsSeeThrough()) << "no toggle: opaque";
}

// Replacing a file fails; the old bytes stay.
class RefusingFileSystem : public QnFileSystem {
  public:
    std::optional<std::vector<uint8_t>> ReadFile(std::string_view path) override {
        return held.ReadFile(path);
    }
    uint32_t Attributes(std::string_view path) override { return held.Attributes(path); }
    bool CanWrite(std::string_view path) override { return held.CanWrite(path); }
    bool ReplaceFile(std::string_view, std::span<const uint8_t>) override { return false; }
    bool WriteAt(std::string_view, uint64_t, std::span<const uint8_t>) override { return false; }
    // Holds the old bytes. Tests add files to it directly, because the overridden write calls
    // refuse everything.
    QnMemoryFileSystem held;
};

TEST_F(WindowConfigTest, AFailedSaveAnswersZeroAndLeavesTheOldFile) {
    RefusingFileSystem refusing;
    refusing.held.AddFile("kqwindow.cfg", kVersion3);
    CQnFile refusingFiles(refusing);
    // The engine's file object is swapped so that Save meets the refusing system. It points at a
    // local, so it has to be put back before the test ends; the checks in between are EXPECT,
    // which do not leave the test early.
    QN::g_pGlobal->pFile = &refusingFiles;
    config.StoreEntry(u"k", Entry(1, 2, 3, 4, 1));
    EXPECT_EQ(config.Save(u"kqwindow.cfg"), 0);
    EXPECT_EQ(refusing.ReadFile("kqwindow.cfg"), kVersion3);
    EXPECT_EQ(config.Save(u"no/such/folder/kqwindow.cfg"), 0);
    QN::g_pGlobal->pFile = &file;
    // The earlier saves named a path, but those failed calls did not make it the stored one, so a
    // null path still has nothing to use.
    EXPECT_EQ(config.Save(nullptr), 0) << "no stored path";
}

}  // namespace
