/*
 * Checks how layout files are read and written, and the registry they fill. Bytes spells a file
 * out field by field, while MakeLayout and EveryKind build layouts in memory that
 * UiWriteLayoutFile turns into bytes. The fixture's Load stores such bytes as a test file and runs
 * the loader on it, which fills the registry singleton; WriteRegistry turns the registry back into
 * bytes, so a test can compare a whole round trip. The registry keeps its content between the
 * loads of one test, and several cases depend on what an earlier load left there.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/ui/UiFaceLoader.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/files/UiLoadingPass.h"
#include "client/ui/tests/UiTestFixture.h"

namespace {

// Bytes of the untagged archive, written out by hand.
struct Bytes {
    std::vector<uint8_t> b;
    // Writes the highest byte first, so 3 becomes 00 00 00 03. Like the other writers it returns
    // the object, so a test can chain fields in file order.
    Bytes& U32(uint32_t v) {
        for (int shift : {24, 16, 8, 0}) b.push_back(uint8_t(v >> shift));
        return *this;
    }
    // The value becomes unsigned before the shift, so a negative number splits into its two's
    // complement bytes: -2 gives FF FE.
    Bytes& I16(int16_t v) {
        b.push_back(uint8_t(uint16_t(v) >> 8));
        b.push_back(uint8_t(v));
        return *this;
    }
    // A count below 128 is one byte with bit 7 set; the code units follow low byte first.
    Bytes& Wide(std::u16string_view s) {
        // "Hi" starts with 0x82. The text must stay below 128 units: a size of 128 would give
        // 0x80, the same byte as an empty string.
        b.push_back(uint8_t(0x80 | s.size()));
        for (char16_t c : s) {
            b.push_back(uint8_t(c));
            b.push_back(uint8_t(c >> 8));
        }
        return *this;
    }
    // Three magic bytes and a 32-bit version make 7 bytes, so the layout count that follows takes
    // bytes 7 to 10.
    Bytes& Header(uint32_t version) {
        b.insert(b.end(), {0x82, 'W', 'L'});
        return U32(version);
    }
    // The common record: kind, id, style, face, text, rectangle, font -1, black, four empty sounds.
    Bytes& Common(uint32_t kind, uint32_t id, std::u16string_view text, int16_t x, int16_t y) {
        U32(kind)
            .U32(id)
            .U32(1)
            .U32(0)
            .Wide(text)
            .I16(x)
            .I16(y)
            .I16(50)
            .I16(20)
            .U32(0xFFFFFFFF)
            .U32(0xFF000000);
        // Each empty string is the single byte 0x80, so the sounds add four bytes.
        for (int i = 0; i < 4; ++i) Wide(u"");
        return *this;
    }
};

// Builds a layout without children; fields not set here keep the defaults of CUiLayout.
std::unique_ptr<CUiLayout> MakeLayout(uint32_t id, std::u16string_view name) {
    auto layout = std::make_unique<CUiLayout>();
    layout->id = id;
    layout->windowName = name;
    layout->width = 200;
    layout->height = 100;
    return layout;
}

class UiLayoutFileTest : public uitest::UiTest {
  protected:
    // The registry is a singleton that outlives the fixture, so it is destroyed here; otherwise
    // the next test would start with this one's layouts.
    ~UiLayoutFileTest() override { CUiLayoutRegistry::DestroyInstance(); }

    CUiLayoutRegistry& Registry() { return CUiLayoutRegistry::GetInstance(); }
    // Calls that leave the name out reuse one file name, so a test that loads several times counts
    // on AddFile replacing the earlier bytes. The name is widened character by character, which is
    // right for ASCII names only.
    bool Load(const std::vector<uint8_t>& bytes, const char* name = "layout.lbd") {
        files.AddFile(name, bytes);
        return CUiLayoutLoader().Load(
            Registry(), std::u16string(name, name + std::char_traits<char>::length(name)).c_str());
    }
    // Collects plain pointers while the registry keeps ownership. Layouts are written in the order
    // the registry iterates them; the tests that compare these bytes hold a single layout, so
    // order plays no part there.
    std::vector<uint8_t> WriteRegistry() {
        std::vector<const CUiLayout*> layouts;
        for (const auto& [id, layout] : Registry().Layouts()) layouts.push_back(layout.get());
        return UiWriteLayoutFile(layouts);
    }
};

TEST_F(UiLayoutFileTest, AHandWrittenFileReadsIntoTheRegistry) {
    Bytes file;
    // After the header come the layout count, 1, and the layout's own common record, whose kind is
    // 1 and whose id is 100.
    file.Header(3).U32(1).Common(1, 100, u"Title", 10, 20);
    // The layout's own part: minimum width and height, maximum width and height, the window name
    // and the number of children.
    file.I16(0).I16(30).I16(400).I16(300).Wide(u"Main").U32(2);
    // A child's kind stands twice: first in front of the record, where it picks the node class,
    // then as the first field of the common record.
    file.U32(2).Common(2, 7, u"Hi", 5, 6);
    // A button adds four 16-bit values to the common record, the first of them its minimum width
    // of 40.
    file.U32(3).Common(3, 8, u"OK", 5, 30).I16(40).I16(20).I16(0).I16(0);
    ASSERT_TRUE(Load(file.b));
    const CUiLayout* layout = Registry().FindLayout(100);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->text, u"Title");
    EXPECT_EQ(layout->windowName, u"Main");
    EXPECT_EQ(layout->x, 10);
    EXPECT_EQ(layout->minHeight, 30);
    EXPECT_EQ(layout->maxWidth, 400);
    EXPECT_EQ(layout->font, -1);
    ASSERT_EQ(layout->children.size(), 2u);
    EXPECT_EQ(layout->children[0]->kind, 2u);
    EXPECT_EQ(layout->children[0]->text, u"Hi");
    EXPECT_NE(dynamic_cast<const CUiLabelNode*>(layout->children[0].get()), nullptr);
    const CUiLayoutNode* button = Registry().FindNode(100, 8);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(dynamic_cast<const CUiButtonNode*>(button), nullptr);
    EXPECT_EQ(button->minWidth, 40);
    EXPECT_EQ(button->y, 30);
    // A miss gives null both for an unknown node in a known layout and for an unknown layout.
    EXPECT_EQ(Registry().FindNode(100, 9), nullptr);
    EXPECT_EQ(Registry().FindNode(101, 8), nullptr);
    EXPECT_EQ(WriteRegistry(), file.b) << "our writer writes the same bytes";
}

// One node of every kind 2 to 19, each with values of its own in every field.
std::unique_ptr<CUiLayout> EveryKind() {
    auto layout = MakeLayout(500, u"Every kind");
    layout->minHeight = 30;
    layout->soundSets[1] = {u"open.rsr", u"close.rsr"};
    for (uint32_t kind = 2; kind <= 19; ++kind) {
        std::unique_ptr<CUiLayoutNode> node = UiMakeLayoutNode(kind);
        if (!node) {
            // Records the failure and goes on, so one run names each kind that has no class.
            ADD_FAILURE() << "no node class of kind " << kind;
            continue;
        }
        EXPECT_EQ(node->kind, kind);
        node->id = 1000 + kind;
        node->style = kind;
        node->text = u"node " + std::u16string(1, char16_t(u'A' + kind));
        node->x = int16_t(kind);
        node->width = 40;
        node->height = 16;
        node->font = int32_t(kind % 3);
        node->soundSets[0].sound1 = u"zero.rsr";
        node->soundSets[1].sound2 = u"two.rsr";
        // These casts also match derived classes, so a node whose class derives from another one
        // listed here gets the values of both branches.
        if (auto* b = dynamic_cast<CUiButtonNode*>(node.get())) b->maxWidth = int16_t(60 + kind);
        // Both bytes of 0xFF21 are set, so a reader or writer that kept only the low byte would be
        // noticed.
        if (auto* b = dynamic_cast<CUiButtonExNode*>(node.get())) b->buttonChar = 0xFF21;
        if (auto* r = dynamic_cast<CUiRadioButtonNode*>(node.get())) r->groupId = 77;
        if (auto* e = dynamic_cast<CUiEditBoxNode*>(node.get())) e->maxTextLength = 12;
        if (auto* l = dynamic_cast<CUiListBoxNode*>(node.get())) {
            l->highlightSpriteSet = 9;
            l->itemHeight = 18;
            l->scrollBarFlag = 2;
            l->itemLayout1 = 3;
            l->itemLayout2 = 4;
            l->itemLayout4 = 5;
        }
        if (auto* s = dynamic_cast<CUiScrollBarNode*>(node.get())) {
            s->thumbSpriteSet = 6022;
            s->rangeMin = 1;
            s->rangeMax = 9;
            s->orientation = 1;
        }
        if (auto* g = dynamic_cast<CUiGaugeNode*>(node.get())) g->rangeMax = 100;
        if (auto* r = dynamic_cast<CUiRadioListNode*>(node.get())) r->options = {{1, u"one"}, {2, u"two"}};
        if (auto* g = dynamic_cast<CUiGridNode*>(node.get())) {
            g->secondSpriteSet = 3;
            g->cellSpriteSet = 4;
            g->cellWidth = 32;
            g->spareValue = -2;
        }
        layout->children.push_back(std::move(node));
    }
    return layout;
}

TEST_F(UiLayoutFileTest, ALayoutOfEveryKindReadsBackAndWritesTheSameBytes) {
    const std::unique_ptr<CUiLayout> layout = EveryKind();
    const std::vector<uint8_t> bytes = UiWriteLayoutFile({layout.get()});
    ASSERT_TRUE(Load(bytes));
    const CUiLayout* read = Registry().FindLayout(500);
    ASSERT_NE(read, nullptr);
    // Kinds 2 to 19 make 18 children. Stopping on another size also protects the kind - 2 index
    // used in the loop below.
    ASSERT_EQ(read->children.size(), 18u);
    for (uint32_t kind = 2; kind <= 19; ++kind) {
        const CUiLayoutNode* node = read->FindNode(1000 + kind);
        ASSERT_NE(node, nullptr) << kind;
        EXPECT_EQ(node->kind, kind);
        // Compares the exact classes; a dynamic_cast would also accept a class derived from the
        // expected one.
        EXPECT_EQ(typeid(*node), typeid(*layout->children[kind - 2])) << kind;
    }
    // Ids follow from the kind: 1017 is the radio list, kind 17, and 1005 further down the button
    // of kind 5.
    const auto* list = dynamic_cast<const CUiRadioListNode*>(read->FindNode(1017));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->options, (std::vector<UiRadioListOption>{{1, u"one"}, {2, u"two"}}));
    EXPECT_EQ(dynamic_cast<const CUiButtonExNode*>(read->FindNode(1005))->buttonChar, 0xFF21);
    EXPECT_EQ(WriteRegistry(), bytes);
}

TEST_F(UiLayoutFileTest, TheListBoxsSecondItemLayoutValueFillsTwoSlotsAndTheThirdReadsZero) {
    auto layout = MakeLayout(1, u"List");
    auto list = std::make_unique<CUiListBoxNode>();
    list->itemLayout1 = 5;
    list->itemLayout2 = 7;
    list->itemLayout3 = 9;
    list->itemLayout4 = 11;
    layout->children.push_back(std::move(list));
    const std::vector<uint8_t> bytes = UiWriteLayoutFile({layout.get()});
    // The record's last 10 bytes: the three 16-bit slots and the 32-bit value 4.
    const std::vector<uint8_t> tail(bytes.end() - 10, bytes.end());
    // The values 5, 7, 9 and 11 are written as 5, 7, 7 and 11: the second value also fills the
    // third slot and the 9 is lost.
    EXPECT_EQ(tail, (std::vector<uint8_t>{0, 5, 0, 7, 0, 7, 0, 0, 0, 11}));
    ASSERT_TRUE(Load(bytes));
    // The list box was never given an id, so it is looked up by the default, 0.
    const auto* read = dynamic_cast<const CUiListBoxNode*>(Registry().FindNode(1, 0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->itemLayout1, 5);
    EXPECT_EQ(read->itemLayout2, 7);
    EXPECT_EQ(read->itemLayout3, 0);
    EXPECT_EQ(read->itemLayout4, 11);
}

TEST_F(UiLayoutFileTest, ARecordWhoseKindIsNotItsClassesIsWrittenBackUnderItsClass) {
    auto layout = MakeLayout(1, u"Odd");
    auto check = std::make_unique<CUiCheckButtonNode>();
    // Only the field changes, not the class. The writer puts the class's kind in front of the
    // record and 89 inside it, and the reader takes the class from the first and the field from
    // the second.
    check->kind = 89;
    layout->children.push_back(std::move(check));
    const std::vector<uint8_t> bytes = UiWriteLayoutFile({layout.get()});
    ASSERT_TRUE(Load(bytes));
    const CUiLayoutNode* read = Registry().FindNode(1, 0);
    ASSERT_NE(dynamic_cast<const CUiCheckButtonNode*>(read), nullptr)
        << "the class comes from the kind before it";
    EXPECT_EQ(read->kind, 89u);
    EXPECT_EQ(WriteRegistry(), bytes) << "what was read writes back the same";
}

TEST_F(UiLayoutFileTest, HeadersCountsAndTruncation) {
    const auto one = MakeLayout(10, u"One");
    const auto two = MakeLayout(20, u"Two");
    // A layout that was there before shows that neither a refused file nor an empty one clears the
    // registry.
    Registry().AddLayout(MakeLayout(1, u"Earlier"));

    Bytes version2;
    version2.Header(2).U32(0);
    EXPECT_FALSE(Load(version2.b));
    EXPECT_EQ(Registry().Layouts().size(), 1u) << "refused with the registry unchanged";
    Bytes badMagic;
    badMagic.b = {0x83, 'W', 'L', 'X', 0, 0, 0, 3, 0, 0, 0, 0};
    EXPECT_FALSE(Load(badMagic.b));

    Bytes empty;
    empty.Header(3).U32(0);
    EXPECT_TRUE(Load(empty.b));
    EXPECT_EQ(Registry().Layouts().size(), 1u) << "a count of 0 registers nothing";

    std::vector<uint8_t> trailing = UiWriteLayoutFile({one.get()});
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_TRUE(Load(trailing)) << "bytes after the last layout are ignored";

    Registry().Clear();
    std::vector<uint8_t> cut = UiWriteLayoutFile({one.get(), two.get()});
    // The last five bytes are the 32-bit child count of "Two" and the high byte of its final
    // letter, so the data ends inside the window name.
    cut.resize(cut.size() - 5);
    EXPECT_FALSE(Load(cut));
    EXPECT_EQ(Registry().Layouts().size(), 2u) << "the cut layout is registered too";

    Registry().Clear();
    std::vector<uint8_t> huge = UiWriteLayoutFile({one.get()});
    for (size_t i = 7; i < 11; ++i) huge[i] = 0xFF;  // 4,294,967,295 layouts claimed
    EXPECT_FALSE(Load(huge));
    EXPECT_NE(Registry().FindLayout(10), nullptr);
    EXPECT_EQ(Registry().Layouts().size(), 2u)
        << "the count sized nothing: the one attempt after the last ends it";
}

// Ids and names resolve differently: the second layout of id 7 is dropped on loading, while ids 3
// and 7 may share the name "Bag" and the lookup picks 3. A part of a name, "Ba", matches nothing.
TEST_F(UiLayoutFileTest, TheFirstLayoutOfAnIdStaysAndNamesResolveToTheSmallerId) {
    auto common = MakeLayout(7, u"Bag");
    common->text = u"common";
    auto faction = MakeLayout(7, u"Bag");
    faction->text = u"faction";
    auto other = MakeLayout(3, u"Bag");
    ASSERT_TRUE(Load(UiWriteLayoutFile({common.get()}), "common.lbd"));
    ASSERT_TRUE(Load(UiWriteLayoutFile({faction.get(), other.get()}), "faction.lbd"));
    EXPECT_EQ(Registry().FindLayout(7)->text, u"common");
    EXPECT_EQ(Registry().FindLayoutByName(u"Bag")->id, 3u);
    EXPECT_EQ(Registry().FindLayoutByName(u"Ba"), nullptr);
}

// The first call gets through both face files and the common layout file, then fails on the
// scene's own layout file. The second call runs after that file has been added and goes through to
// the frame buttons.
TEST_F(UiLayoutFileTest, TheScenePassLoadsFacesThenLayoutsAndStopsAtTheFirstFailure) {
    files.AddFile("resource/DATA/DAT_0003/FACE_COMMON.FBD",
                  UiWriteFaceFile({uitest::Entry(2200, 0, 0, 0, 8, 8)}));
    files.AddFile("resource/DATA/DAT_0003/LOGON_FACE.FBD", UiWriteFaceFile({}));
    auto common = MakeLayout(7, u"Common");
    auto logon = MakeLayout(7, u"Logon");
    auto own = MakeLayout(8, u"Own");
    files.AddFile("resource/DATA/DAT_0003/LAYOUT_COMMON.LBD", UiWriteLayoutFile({common.get()}));
    Registry().AddLayout(MakeLayout(1, u"From the last scene"));
    EXPECT_FALSE(UiLoadScene(kFaceLogonFile, kLayoutLogonFile)) << "the scene's layout file is missing";
    EXPECT_EQ(Registry().FindLayout(1), nullptr) << "cleared first";
    EXPECT_EQ(Manager().GetFrameButtonSpriteSet(0), 0u) << "stopped before the frame buttons";

    files.AddFile("resource/DATA/DAT_0003/LOGON_LAYOUT.LBD", UiWriteLayoutFile({logon.get(), own.get()}));
    EXPECT_TRUE(UiLoadScene(kFaceLogonFile, kLayoutLogonFile));
    EXPECT_EQ(Registry().FindLayout(7)->windowName, u"Common") << "the common file's layout keeps its id";
    EXPECT_NE(Registry().FindLayout(8), nullptr);
    EXPECT_NE(Manager().GetFaceRegistry().Find(2200), nullptr);
    EXPECT_EQ(Manager().GetFrameButtonSpriteSet(0), 2200u);
    // The face files written here hold only entry 2200, yet 2350 and 2355 are assigned all the
    // same.
    EXPECT_EQ(Manager().GetFrameButtonSpriteSet(2), 2350u);
    EXPECT_EQ(Manager().GetFrameButtonSpriteSet(6), 2355u);
    // Wrapped in a string so that the characters are compared, not the pointers.
    EXPECT_EQ(std::u16string(UiGameLayoutFile(1)), kLayoutTsFile);
    EXPECT_EQ(std::u16string(UiGameLayoutFile(2)), kLayoutVornFile);
}

TEST_F(UiLayoutFileTest, AnUnknownChildKindLeavesAnEmptySlotThatLookupsSkip) {
    Bytes file;
    file.Header(3).U32(1).Common(1, 4, u"", 0, 0);
    file.I16(0).I16(0).I16(0).I16(0).Wide(u"").U32(2);
    // The unknown kind takes up just its own four bytes, and the load still succeeds.
    file.U32(99).U32(0);  // no node class; what follows is read as the next child's kind
    ASSERT_TRUE(Load(file.b));
    const CUiLayout* layout = Registry().FindLayout(4);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->children.size(), 2u);
    EXPECT_EQ(layout->children[0], nullptr);
    // Id 0 is what a node has by default, so this would find a node if one had been made for
    // either slot; the search also has to step over the null entry.
    EXPECT_EQ(layout->FindNode(0), nullptr);
}

}  // namespace
