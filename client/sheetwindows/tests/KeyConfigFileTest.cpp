/*
 * Checks how key bindings travel between the text file, the live ControlInput and the labels of
 * the key page. The first fixture calls the file functions directly over an in-memory file system:
 * reading binds actions, labels are derived from the bindings, and writing turns labels back into
 * bytes. The second opens the page itself, where a captured key stays pending in the labels until
 * CommitBindings moves it into ControlInput. Both sets of tests index rows by their position in
 * kKeyBindingRows, so they depend on the order of that table.
 */
#include "client/sheetwindows/KeyConfigFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/sheetwindows/KeyConfigPage.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/input/QnInput.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

using Labels = std::array<std::optional<std::u16string>, kKeyBindingRowCount>;

// The result is an index into ControlInput::KeyNameTable, the same number that GetBinding returns,
// and not the device's own key value; Release() below makes that further step.
std::int32_t Code(const char16_t* name) { return ControlInput::CodeOfEnabledName(name); }

// Spelling the text as byte values keeps the expected file content independent of the encoding of
// this source file.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The engine's file layer over files in memory, and an input object whose layout binds every action.
class KeyConfigFileTest : public testing::Test {
  protected:
    // The engine reaches its file system through one global pointer. The old pointer is kept and
    // this fixture's block takes its place, so file access stays in memory until the destructor
    // puts the old one back.
    KeyConfigFileTest() : saved_(QN::g_pGlobal) {
        QN::g_pGlobal = &block_;
        block_.pFileSystem = &files;
        block_.pFile = &factory_;
    }
    ~KeyConfigFileTest() override { QN::g_pGlobal = saved_; }

    void Put(const std::string& text) {
        files.AddFile("kqkey.cfg", std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::string File() {
        const auto bytes = files.ReadFile("kqkey.cfg");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    }
    std::int32_t Key(std::int32_t action) const { return input.GetBinding(action, ControlInput::kKeyDevice); }
    // What the page's labels show after the file was read.
    Labels Shown() const {
        // Labels are indexed by table row while bindings are indexed by action; the row table
        // translates between the two.
        Labels labels;
        for (std::size_t i = 0; i < kKeyBindingRowCount; ++i)
            labels[i] = key_file::LabelOf(Key(kKeyBindingRows[i].action));
        return labels;
    }

    // Declared ahead of factory_, whose initialiser uses it, because members are constructed in
    // declaration order.
    QnMemoryFileSystem files;
    ControlInput input;

  private:
    tagQN_GLOBAL block_;
    CQnFile factory_{files};
    tagQN_GLOBAL* saved_;
};

// The blocks of three rows as the file holds them, written byte by byte: the description in code page
// 932, the entry, the empty line.
const std::string kBattleModeTab = Bytes({'#', 0x90, 0xed, 0x93, 0xac, 0x83, 0x82, 0x81, 0x5b, 0x83, 0x68,
                                          0x90, 0xd8, 0x91, 0xd6, '\r', '\n'}) +
                                   "Battle_Mode = TAB\r\n\r\n";
const std::string kMoveFrontLeftShift =
    Bytes({'#', 0x91, 0x4f, 0x90, 0x69, '\r', '\n'}) + "Move_Front = LEFT SHIFT\r\n\r\n";
// A row without a key still has its entry: the name, the equals sign and one blank, then the line
// end.
const std::string kRollRightNone =
    Bytes({'#', 0x89, 0x45, 0x89, 0xf1, 0x93, 0x5d, '\r', '\n'}) + "Roll_Right = \r\n\r\n";
const std::string kRollLeftNone =
    Bytes({'#', 0x8d, 0xb6, 0x89, 0xf1, 0x93, 0x5d, '\r', '\n'}) + "Roll_Left = \r\n\r\n";

// The false result reports that no usable file was found, but the input object has been changed
// all the same: it now holds set A. Callers must not take false to mean that nothing was bound.
TEST_F(KeyConfigFileTest, WithoutAFileSetAIsBoundAndWrittenWithRollsEndingAfterTheEqualsSign) {
    EXPECT_FALSE(key_file::ReadKeyFile(key_file::kFileName, input));
    EXPECT_EQ(Key(ControlInput::Battle_Mode), Code(u"TAB"));
    EXPECT_EQ(Key(ControlInput::Move_Front), Code(u"LEFT SHIFT"));
    EXPECT_EQ(Key(ControlInput::Jump), Code(u"LEFT CONTROL"));
    for (std::int32_t action : {ControlInput::Roll_Left, ControlInput::Roll_Right, ControlInput::Reload,
                                ControlInput::Weapon_Slot1, ControlInput::Shield})
        EXPECT_EQ(Key(action), ControlInput::kNoInput) << "action " << action << " has no key in set A";

    ASSERT_TRUE(key_file::WriteKeyFile(key_file::kFileName, Shown()));
    const std::string file = File();
    EXPECT_EQ(file.substr(0, kBattleModeTab.size()), kBattleModeTab);
    EXPECT_NE(file.find(kMoveFrontLeftShift), std::string::npos);
    // The start position is the file size less the length of both blocks, so the comparison covers
    // exactly the tail and fails if anything follows Roll_Left.
    EXPECT_EQ(file.substr(file.size() - kRollRightNone.size() - kRollLeftNone.size()),
              kRollRightNone + kRollLeftNone)
        << "the rolls are the last rows and have no key";
}

// An entry counts only when it has a value. "Reload = " has none, so the read falls back to set A,
// which the LEFT SHIFT on Move_Front shows.
TEST_F(KeyConfigFileTest, AFileWithoutEntriesCountsAsMissing) {
    // Only description and empty lines, and an entry with nothing after its "=".
    Put(Bytes({'#', 0x91, 0x4f, 0x90, 0x69, '\r', '\n'}) + "\r\nReload = \r\n");
    EXPECT_FALSE(key_file::ReadKeyFile(key_file::kFileName, input));
    EXPECT_EQ(Key(ControlInput::Move_Front), Code(u"LEFT SHIFT"));
}

// One input object serves all the cases in turn, so each read must also clear what the previous
// one bound. The fourth case binds Jump to SPACE, for example, and the fifth expects kNoInput for
// it, which holds only if the old binding is removed.
TEST_F(KeyConfigFileTest, EntriesBindTheirRowsAndLeaveTheOthersUnbound) {
    struct Case {
        const char* what;
        std::string file;
        std::int32_t action;
        std::int32_t want;
    };
    // The additional "Reload = R" in some cases gives the file a recognised entry. Without one the
    // read could fall back to set A, where Jump has a key, and the case would not test the line it
    // is about.
    const Case cases[] = {
        {"upper case", "Reload = R\r\n", ControlInput::Reload, Code(u"R")},
        {"lower case is upper-cased first", "Battle_Mode = tab\r\n", ControlInput::Battle_Mode, Code(u"TAB")},
        {"a name with a blank", "Accel = left shift\r\n", ControlInput::Accel, Code(u"LEFT SHIFT")},
        {"blanks around the value", "Jump \t=   SPACE  \r\n", ControlInput::Jump, Code(u"SPACE")},
        {"an unknown name unbinds", "Jump = NO SUCH KEY\r\n", ControlInput::Jump, ControlInput::kNoInput},
        {"a key name is matched byte-exact", "jump = SPACE\r\nReload = R\r\n", ControlInput::Jump,
         ControlInput::kNoInput},
        {"a row the file leaves out is unbound", "Reload = R\r\n", ControlInput::Move_Front,
         ControlInput::kNoInput},
        {"a value longer than 259 bytes names no key",
         "Jump = " + std::string(300, 'X') + "\r\nReload = R\r\n", ControlInput::Jump,
         ControlInput::kNoInput},
    };
    for (const Case& c : cases) {
        Put(c.file);
        EXPECT_TRUE(key_file::ReadKeyFile(key_file::kFileName, input)) << c.what;
        EXPECT_EQ(Key(c.action), c.want) << c.what;
    }
}

// A key serves one row at a time. Running both file orders shows that the winner is decided by the
// table and not by which line is read last; Reload's separate key must survive the conflict.
TEST_F(KeyConfigFileTest, TwoRowsWithOneKeyLeaveItToTheLaterRowOfTheTable) {
    // Jump comes after Move_Front in the table, whatever order the file has.
    for (const std::string& file : {std::string("Move_Front = W\r\nJump = W\r\nReload = R\r\n"),
                                    std::string("Jump = W\r\nMove_Front = W\r\nReload = R\r\n")}) {
        Put(file);
        ASSERT_TRUE(key_file::ReadKeyFile(key_file::kFileName, input));
        EXPECT_EQ(Key(ControlInput::Jump), Code(u"W")) << file;
        EXPECT_EQ(Key(ControlInput::Move_Front), ControlInput::kNoInput) << file;
        EXPECT_EQ(Key(ControlInput::Reload), Code(u"R")) << "another key stays: " << file;
    }
}

TEST_F(KeyConfigFileTest, AWrittenFileReadsBackToTheSameBytes) {
    Put(kBattleModeTab + kMoveFrontLeftShift + kRollRightNone);
    ASSERT_TRUE(key_file::ReadKeyFile(key_file::kFileName, input));
    EXPECT_EQ(Key(ControlInput::Move_Front), Code(u"LEFT SHIFT"));
    // Rows left as nullopt are not written at all, so the three filled here give exactly three
    // blocks. Roll_Right has no key but does have a label, and that is what keeps its empty entry
    // in the file.
    Labels labels;
    labels[0] = key_file::LabelOf(Key(ControlInput::Battle_Mode));
    labels[10] = key_file::LabelOf(Key(ControlInput::Move_Front));
    labels[19] = key_file::LabelOf(Key(ControlInput::Roll_Right));
    ASSERT_TRUE(key_file::WriteKeyFile(key_file::kFileName, labels));
    EXPECT_EQ(File(), kBattleModeTab + kMoveFrontLeftShift + kRollRightNone);
}

// The limit is counted in code page 932 bytes, not characters: 130 two-byte characters make 260
// bytes, one more than the 259 allowed. One bad label rejects the whole write, although row 1 is
// valid, so the old file must not be touched before every label has passed.
TEST_F(KeyConfigFileTest, ANameThatCannotBeWrittenAsItIsKeepsTheOldFile) {
    Put("Reload = R\r\n");
    const struct {
        const char* what;
        std::u16string label;
    } cases[] = {
        {"longer than 259 bytes", std::u16string(260, u'X')},
        {"two-byte characters past 259 bytes", std::u16string(130, u'前')},
        {"a character code page 932 lacks", u"KEY \u00e9"},
    };
    for (const auto& c : cases) {
        Labels labels;
        labels[1] = u"R";
        labels[2] = c.label;
        EXPECT_FALSE(key_file::WriteKeyFile(key_file::kFileName, labels)) << c.what;
        EXPECT_EQ(File(), "Reload = R\r\n") << c.what;
    }
    Labels fits;
    fits[2] = std::u16string(259, u'X');
    EXPECT_TRUE(key_file::WriteKeyFile(key_file::kFileName, fits)) << "259 bytes fit";
}

// Three kinds of label have to be kept apart. nullopt and the empty string both drop the row,
// while kNoKeyText writes the row with an empty value.
TEST_F(KeyConfigFileTest, RowsWithoutLabelOrTextAreLeftOut) {
    Labels labels;
    labels[0] = u"TAB";
    labels[1] = u"";
    labels[19] = key_file::kNoKeyText;
    ASSERT_TRUE(key_file::WriteKeyFile(key_file::kFileName, labels));
    EXPECT_EQ(File(), kBattleModeTab + kRollRightNone);
}

// The key page of the sample layout over the game's input object, whose keys the test presses.
class KeyConfigPageTest : public gamewindowtest::GameWindowTest {
  protected:
    // The initialiser saves the engine's input pointer before the body replaces it. The object
    // data and the keyboard are installed before the page is opened, so whatever the page looks up
    // while opening finds the test's objects.
    KeyConfigPageTest() : savedInput_(QN::g_pGlobal->pInput) {
        LoadSampleUi();
        testsupport::AddEmptyLinkFiles(files);
        objects.Load();
        GetGameState()->objectDataManager = &objects;
        QN::g_pGlobal->pInput = &keyboard;
        page = &Open<KeyConfigPage>();
    }
    // The globals are reset in the destructor body because objects and keyboard are destroyed
    // right after it, and the pointers would dangle otherwise.
    ~KeyConfigPageTest() override {
        GetGameState()->objectDataManager = nullptr;
        QN::g_pGlobal->pInput = savedInput_;
    }

    // These are the live bindings. The page's pending keys are separate, and the tests compare the
    // two to see when a change takes effect.
    ControlInput& Input() { return *objects.GetControlInput(); }
    std::u16string Label(std::size_t row) { return page->FindChild(kKeyBindingRows[row].label)->GetText(); }
    // The row that waits for a key: its label focused.
    void Wait(std::size_t row) { Manager().SetFocus(page->FindChild(kKeyBindingRows[row].label)); }
    // The key released this frame, as the wait reads it.
    void Release(const char16_t* name) {
        // Starting from an empty keyboard drops any key set earlier, so exactly one key is
        // released. Code() gives the table index, and the table entry's value is the index into
        // the device's key array.
        keyboard = CQnInput{};
        keyboard.keyboard[CQnInput::kWentUp][ControlInput::KeyNameTable[Code(name)].value] =
            CQnInput::kActive;
    }
    std::string File() {
        const auto bytes = files.ReadFile("kqkey.cfg");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    }

    ObjectDataManager objects;
    CQnInput keyboard;
    KeyConfigPage* page = nullptr;

  private:
    CQnInput* savedInput_;
};

// Positions in kKeyBindingRows; inserting or moving a row in that table shifts them, along with
// the literal 0, 1, 2, 10 and 19 used as label indices above.
constexpr std::size_t kReloadRow = 1, kMoveFrontRow = 10, kMoveBackRow = 11, kRollRightRow = 19;

TEST_F(KeyConfigPageTest, WithoutAFileTheLabelsShowSetAAndTheFileIsWrittenAtOnce) {
    page->ReadKeyFile();
    EXPECT_EQ(Label(kMoveFrontRow), u"LEFT SHIFT");
    EXPECT_EQ(Label(kRollRightRow), u"-----");
    EXPECT_EQ(Input().GetBinding(ControlInput::Roll_Left, ControlInput::kKeyDevice), ControlInput::kNoInput);
    const std::string file = File();
    EXPECT_NE(file.find(kMoveFrontLeftShift), std::string::npos);
    EXPECT_NE(file.find(kRollRightNone), std::string::npos);
    // Falling back to set A and saving it does not count as a change; IsChanged() turns true in
    // the next test, after a commit.
    EXPECT_FALSE(page->IsChanged());
    const std::vector<std::u16string> drawn = DrawnTexts();
    for (const char16_t* name : {u"TAB", u"LEFT SHIFT", u"KEYPAD +", u"-----"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), name), drawn.end())
            << "the labels draw their key names";
}

// A captured key moves from one row to another in two stages. CaptureKey changes the labels of
// both rows and ends the wait by dropping the focus; CommitBindings then applies both sides, the
// gain for Reload and the loss for Move_Back.
TEST_F(KeyConfigPageTest, AWaitingRowTakesTheReleasedKeyFromTheRowThatHadIt) {
    page->ReadKeyFile();
    Wait(kReloadRow);
    EXPECT_TRUE(page->FindChild(KeyConfigPage::kPrompt)->IsVisible()) << "the prompt stands beside the row";
    page->CaptureKey();
    EXPECT_EQ(page->PendingKey(kReloadRow), ControlInput::kNoInput) << "no key yet: still waiting";
    Release(u"SPACE");  // Move_Back's key in set A
    page->CaptureKey();
    EXPECT_EQ(Label(kReloadRow), u"SPACE");
    EXPECT_EQ(Label(kMoveBackRow), u"-----");
    EXPECT_EQ(Manager().GetFocus(), nullptr);
    EXPECT_FALSE(page->FindChild(KeyConfigPage::kPrompt)->IsVisible());
    EXPECT_EQ(Input().GetBinding(ControlInput::Move_Back, ControlInput::kKeyDevice), Code(u"SPACE"))
        << "nothing is bound before OK";

    page->CommitBindings();
    EXPECT_EQ(Input().GetBinding(ControlInput::Reload, ControlInput::kKeyDevice), Code(u"SPACE"));
    EXPECT_EQ(Input().GetBinding(ControlInput::Move_Back, ControlInput::kKeyDevice), ControlInput::kNoInput);
    EXPECT_TRUE(page->IsChanged());
}

TEST_F(KeyConfigPageTest, EscapeLeavesTheWaitingRowWithoutKey) {
    page->ReadKeyFile();
    Wait(kMoveFrontRow);
    // For escape, being held is enough; it needs no release, unlike the keys that Release() sets
    // up.
    keyboard.keyboard[CQnInput::kHeld][0x01] = CQnInput::kActive;
    page->CaptureKey();
    EXPECT_EQ(Label(kMoveFrontRow), u"-----");
    EXPECT_EQ(page->PendingKey(kMoveFrontRow), ControlInput::kNoInput);
    EXPECT_EQ(Manager().GetFocus(), nullptr);
    // Escape cleared only the pending key and nothing was committed, so reverting finds LEFT SHIFT
    // still bound.
    page->RevertValues();
    EXPECT_EQ(Label(kMoveFrontRow), u"LEFT SHIFT") << "Revert shows the live bindings";
}

TEST_F(KeyConfigPageTest, SetBIsThisPagesOwnAndOnlyOkBindsIt) {
    page->ReadKeyFile();
    page->BindPageTabs();
    Click(*page->FindChild(KeyConfigPage::kSetB));
    EXPECT_EQ(Label(kMoveFrontRow), u"W");
    EXPECT_EQ(Label(kRollRightRow), u"E");
    // Choosing the set changes the labels alone. The file written next takes its text from them,
    // so it can say W while the live binding is still LEFT SHIFT.
    EXPECT_EQ(Input().GetBinding(ControlInput::Move_Front, ControlInput::kKeyDevice), Code(u"LEFT SHIFT"));
    ASSERT_TRUE(page->WriteKeyFile());
    EXPECT_NE(File().find("Move_Front = W\r\n"), std::string::npos) << "the labels are written";
}

}  // namespace
