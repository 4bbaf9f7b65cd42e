/*
 * Drives the five amount dialogs, ids 279 to 283, along one path: a request names the item and its
 * count, the selector takes an amount, and OK or cancel ends the dialog. What OK did is read back
 * from the queued requests, the message box, the hand-in's offers and the backpack's rows. The
 * cases of a table share one session, so the loops clear what an earlier case could leave behind.
 * An amount must be set after the request, because the request gives the selector its maximum and
 * start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/gamewindow/WindowTips.h"
#include "client/itemwindows/AmountDialogWindows.h"
#include "client/itemwindows/BackpackWindow.h"
#include "client/itemwindows/QuestHandInWindow.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/session/SwapItemState.h"
#include "client/ui/UiImage.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/SampleResources.h"
#include "tests/support/TriangleModels.h"

namespace {

using namespace itemwindowtest;
using gamewindowtest::AddNode;
using gamewindowtest::Layout;

// The ids serve both as layout numbers and as the argument of OpenDialog. An id added here also
// needs its own case there, since OpenDialog gives the 283 dialog for a number it does not know.
constexpr std::int32_t kIds[] = {279, 280, 281, 282, 283};

// The five dialogs built from one layout each: name, amount field, maximum label, OK, cancel and the item's
// picture; the backpack
// whose rows and money a hand-in offer changes; the message boxes.
class AmountDialogTest : public ItemTableWindowTest {
  protected:
    AmountDialogTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        for (std::int32_t id : kIds) {
            auto& layout = *layouts.emplace_back(Layout(static_cast<std::uint32_t>(id), 240, 120));
            AddNode<CUiLabelNode>(layout, AmountDialogWindow::kName, 10, 30, 200, 16);
            AddNode<CUiNumberEditNode>(layout, AmountDialogWindow::kField, 10, 50, 100, 16);
            AddNode<CUiLabelNode>(layout, AmountDialogWindow::kMaximumLabel, 120, 50, 100, 16);
            AddNode<CUiButtonNode>(layout, AmountDialogWindow::kOkButton, 10, 80, 60, 20);
            AddNode<CUiButtonNode>(layout, AmountDialogWindow::kCancelButton, 100, 80, 60, 20);
            // The picture touches the dialog's left edge and is 40 pixels wide. With the dialog at
            // x 100 it covers 100 to 139, and the drag test below counts on 97 lying outside it
            // and 102 inside.
            AddNode<CUiImageNode>(layout, AmountDialogWindow::kPicture, 0, 70, 40, 40);
        }
        AddBackpackLayout(layouts);
        AddBoxLayouts(layouts);
        LoadLayouts(layouts);
    }
    AmountDialogWindow& OpenDialog(std::int32_t id) {
        switch (id) {
            case 279:
                return Open<AmountDialogWindow279>();
            case 280:
                return Open<AmountDialogWindow280>();
            case 281:
                return Open<AmountDialogWindow281>();
            case 282:
                return Open<AmountDialogWindow282>();
            default:
                return Open<AmountDialogWindow283>();
        }
    }
    // Hands the OK command straight to the dialog. No pointer message is sent, so neither the
    // pointer's position nor the window order plays a part.
    static void ClickOk(AmountDialogWindow& dialog) {
        dialog.OnNotify(AmountDialogWindow::kOkButton, ui_notify::kCommand, 0);
    }
};

TEST_F(AmountDialogTest, EachDialogStartsAndEndsWhereItsPurposeSays) {
    struct Case {
        std::int32_t id;
        std::uint32_t templateId;
        std::uint64_t count;
        std::uint64_t maximum;
        std::uint64_t start;
    };
    // The maximum is the smaller of the count and the item's limit: 50 shells give 30, 20 shells
    // stay 20, and 1,500,000,000 in money gives 999,999,999. The start depends on the dialog: 280
    // proposes the whole maximum, 282 begins at 0, and 279 and 283 begin at 1. In the 281 row the
    // maximum is 1 as well, so the two coincide.
    const Case cases[] = {
        {279, kShells, 50, 30, 1},  // a stack above its template's maximum is offered up to it
        {280, kShells, 20, 20, 20},
        {280, kMoney, 1'500'000'000, 999'999'999, 999'999'999},  // money cut to its limit
        {281, kPlate, 1, 1, 1},
        {282, kShells, 10, 10, 0},
        {283, kMoney, 2'000'000'000, 999'999'999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AmountDialogWindow& dialog = OpenDialog(c.id);
        dialog.SetAmountRequest({.item = {7000, c.templateId}, .name = u"Stack", .count = c.count});
        EXPECT_EQ(dialog.Selector().GetMaximum(), c.maximum);
        EXPECT_EQ(dialog.Selector().GetValue(), c.start);
        EXPECT_EQ(LabelText(dialog, AmountDialogWindow::kName), u"Stack");
        dialog.OnNotify(AmountDialogWindow::kCancelButton, ui_notify::kCommand, 0);
        EXPECT_FALSE(dialog.IsShown());
    }
}

// The pointer at a point of the picture, as the window procedure hands it over.
std::pair<std::int16_t, std::int16_t> PictureMiddle(const AmountDialogWindow& dialog) {
    // Screen coordinates follow the window, so the point has to be asked for after the dialog got
    // its place. With the dialog at 100, 100 and the picture at 0, 70 in it, the middle is 120,
    // 190.
    const UiRect r = dialog.FindChild(AmountDialogWindow::kPicture)->GetScreenRect();
    return {static_cast<std::int16_t>(r.x + r.width / 2), static_cast<std::int16_t>(r.y + r.height / 2)};
}

TEST_F(AmountDialogTest, ThePointerOnThePictureShowsTheItemsTooltipFromWhereTheItemIs) {
    struct Case {
        const char* what;
        std::int32_t id;
        bool owned, inWorld;
        bool shown;
        std::int32_t source;
    };
    // The two flags place the same item, id 7000, in the backpack or in the world. The 279 and 281
    // dialogs look it up among the owned items and 280 among the world's, so the last row owns the
    // stack and still gets no tip.
    const Case cases[] = {
        {"an owned stack moved", 279, true, false, true, ItemTip::kInventory},
        {"an owned stack put down", 281, true, false, true, ItemTip::kInventory},
        {"a world stack picked up", 280, false, true, true, ItemTip::kWorldRecord},
        {"the picked-up stack is not in the world", 280, true, false, false, 0},
    };
    const KQ_ItemIDPack stack{7000, kShells};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both places are rewritten for each case, the backpack even to nothing, so a stack left
        // from the case before cannot bring up the tip.
        Fill(kBackpack, c.owned ? std::vector<Held>{{7000, kShells, 10}} : std::vector<Held>{});
        Session().SpaceItems().Clear();
        if (c.inWorld) {
            KQ_SpaceCoordItem lying;
            lying.ItemID = stack._itemID;
            lying.TemplateID = stack._templateID;
            lying.ItemCount = 10;
            Session().SpaceItems().StoreItem(stack._itemID, lying, 0, 0);
        }
        Manager().toolTip = nullptr;
        AmountDialogWindow& dialog = OpenDialog(c.id);
        Registry().ActivateWindow(&dialog);
        dialog.SetAmountRequest({.item = stack, .name = u"Shells", .count = 10});
        Send(platform::WM_MOUSEMOVE, 1, 1);
        const auto [x, y] = PictureMiddle(dialog);
        Send(platform::WM_MOUSEMOVE, x, y);
        EXPECT_EQ(Manager().toolTip == &Registry().GetItemTip(), c.shown);
        // The item and source are compared only when this case showed the tip, since the
        // registry's tip may still hold those of an earlier case. The source 0 in the last row is
        // a filler.
        if (c.shown) {
            EXPECT_EQ(Registry().GetItemTip().item, stack);
            EXPECT_EQ(Registry().GetItemTip().source, c.source);
        }
        Send(platform::WM_MOUSEMOVE, 1, 1);
        dialog.Hide();
    }
    Manager().toolTip = nullptr;
}

// The drag hook's lambda captures nothing and therefore records into a variable at namespace
// scope. The test empties it before each case, so its size is the number of drags that case
// started.
std::vector<std::pair<std::int16_t, std::int16_t>> g_dragStarts;

// The picture lies on the dialog's left edge: a press just outside it, in the world, waits to become a
// drag of what lies there while the pointer stays within a few pixels; the dialog comes to the front in
// the meantime, as a window shown on the next frame does.
TEST_F(AmountDialogTest, APressInTheWorldBesideThePictureStartsNoDragOnceThePointerLeftThePicture) {
    g_dragStarts.clear();
    Manager().dragHook = [](std::int16_t x, std::int16_t y) { g_dragStarts.push_back({x, y}); };
    Fill(kBackpack, {{7000, kShells, 10}});
    AmountDialogWindow& dialog = OpenDialog(279);
    // Puts the picture's left edge at x 100: 97 is three pixels outside it, 102 two pixels inside,
    // and 40 far enough away to turn a waiting press into a drag.
    dialog.SetPosition(100, 100);
    dialog.SetAmountRequest({.item = {7000, kShells}, .count = 10});
    const std::int16_t y = PictureMiddle(dialog).second;
    struct Case {
        const char* what;
        std::int16_t through;  // where the pointer goes before it moves away
        bool drags;
    };
    // First row: pressed at 97, moved to 102 over the picture, then to 40, and no drag starts.
    // Second row: the middle move stays at 97, so the move to 40 starts exactly one. The height is
    // the same in every message, which leaves the way over the picture as the only difference.
    const Case cases[] = {
        {"over the picture and out", 102, false},
        {"staying beside it", 97, true},
    };
    for (const Case& c : cases) {
        g_dragStarts.clear();
        Send(platform::WM_MOUSEMOVE, 97, y);
        Send(platform::WM_LBUTTONDOWN, 97, y);
        Registry().ActivateWindow(&dialog);
        Send(platform::WM_MOUSEMOVE, c.through, y);
        Send(platform::WM_MOUSEMOVE, 40, y);
        EXPECT_EQ(g_dragStarts.size(), c.drags ? 1u : 0u) << c.what;
        // Ends the press, so the next case begins with the button up.
        Send(platform::WM_LBUTTONUP, 40, y);
    }
    Manager().dragHook = nullptr;
    Manager().toolTip = nullptr;
}

// The shells have a model of their own, so that the preview cache makes their pictures: one a colour
// value asked for.
class AmountDialogPictureTest : public AmountDialogTest {
  protected:
    AmountDialogPictureTest() {
        hierarchy_ = std::make_unique<CQnfHierarchy>(*graphics);
        // The global takes a plain pointer and hierarchy_ keeps the ownership, so the destructor
        // must set the pointer back to null.
        QN::g_pGlobal->pHierarchy = hierarchy_.get();
        QnModelFrame root{.name = "root"};
        // A parent is the index of a frame in the list written below: SHELLS hangs under root at
        // 0, piece under SHELLS at 1. Only piece carries a mesh, and the entry in the model list
        // names the frame SHELLS.
        QnModelFrame shells{.name = "SHELLS", .parent = 0};
        QnModelFrame piece{.name = "piece", .parent = 1};
        piece.meshes.push_back(testsupport::TriangleMesh());
        files.AddFile("resource/OBJECT/obj_0012/shells.DET", WriteModelFile({root, shells, piece}));
        files.AddFile(
            "resource/OBJECT/obj_0012/ItemData.elt",
            testsupport::WriteModelList({{kShells, u"shells", u"SHELLS", u"shells.DET", u"shells.DET"}}));
        // EXPECT and not ASSERT, because a failing ASSERT returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath));
    }
    ~AmountDialogPictureTest() override {
        // The cached previews go first, while the hierarchy and the name table still exist. The
        // member hierarchy_ is destroyed only after this body, so the global pointer is already
        // null when its object goes.
        Registry().PreviewCache().Clear();
        ModelNameTable::DestroyInstance();
        QN::g_pGlobal->pHierarchy = nullptr;
    }
    // Returns the sprite number of the shells' picture in a colour value. The -1 has two meanings
    // here: as an argument it asks for the picture without a colour, as a result it stands for no
    // picture.
    std::int32_t Preview(std::int32_t colour) {
        return Registry().PreviewCache().GetPreview(kShells, colour);
    }
    static std::int32_t PictureOf(const AmountDialogWindow& dialog) {
        return static_cast<const CUiImage*>(dialog.FindChild(AmountDialogWindow::kPicture))->sprite;
    }

    std::unique_ptr<CQnfHierarchy> hierarchy_;
};

// A colour index of 2 on the item: without a colour table for the shells its colour value is 0, an item
// without any colour index has none (-1).
TEST_F(AmountDialogPictureTest, ThePictureIsTheItemsPreviewInTheColourFoundWhereTheItemIs) {
    // Checked first because the cases compare sprite numbers: if both colours gave one picture, or
    // none at all, the rows would match whatever colour the dialog chose.
    ASSERT_NE(Preview(-1), -1);
    ASSERT_NE(Preview(0), -1);
    ASSERT_NE(Preview(0), Preview(-1)) << "a picture for each colour value";
    struct Case {
        const char* what;
        std::int32_t id;
        bool ownedColoured, worldColoured;
        std::int32_t colour;
    };
    // In the last two rows the same id is in both places, and only the place the dialog does not
    // look at has the colour. 280 reads the world's item and 281 the owned one, so both must show
    // the picture for -1.
    const Case cases[] = {
        {"an owned stack in its colour", 279, true, false, 0},
        {"an owned stack without a colour", 279, false, false, -1},
        {"a world stack in its colour", 280, false, true, 0},
        {"a world stack whose owned namesake has the colour", 280, true, false, -1},
        {"an owned stack whose world namesake has the colour", 281, false, true, -1},
    };
    const KQ_ItemIDPack stack{7000, kShells};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(kBackpack, {{7000, kShells, 10}});
        KQ_ClientSimpleItem owned;
        owned._item_id = stack._itemID;
        owned._item_template_id = stack._templateID;
        owned._item_count = 10;
        if (c.ownedColoured) owned._item_material.SetAttribute(0, 2);
        serialbuffer bytes;
        owned.Serialize(bytes);
        Store(stack._itemID, bytes);
        Session().SpaceItems().Clear();
        KQ_SpaceCoordItem lying;
        lying.ItemID = stack._itemID;
        lying.TemplateID = stack._templateID;
        lying.ItemCount = 10;
        if (c.worldColoured) lying.Material.SetAttribute(0, 2);
        Session().SpaceItems().StoreItem(stack._itemID, lying, 0, 0);

        AmountDialogWindow& dialog = OpenDialog(c.id);
        dialog.SetAmountRequest({.item = stack, .count = 10});
        dialog.ReloadThumbnails();
        EXPECT_EQ(PictureOf(dialog), Preview(c.colour));
        dialog.Hide();
    }
}

// The dialogs' item count as a request carries it.
struct CountedDialog : AmountDialogWindow279 {
    using AmountDialogWindow::ItemCount;
};

// The largest 32-bit value still passes, while 0x1'0000'0001 needs a 33rd bit and would become 1
// if cut. The 7 written beforehand shows that a refusal leaves the output untouched. No fixture is
// needed, because ItemCount is called on the class and not on a window.
TEST(AmountDialogCount, AnItemAmountBeyondTheRequestsThirtyTwoBitsIsRefusedNotCut) {
    std::uint32_t count = 7;
    EXPECT_TRUE(CountedDialog::ItemCount(0xFFFF'FFFFu, count));
    EXPECT_EQ(count, 0xFFFF'FFFFu);
    count = 7;
    EXPECT_FALSE(CountedDialog::ItemCount(0x1'0000'0001u, count));
    EXPECT_EQ(count, 7u) << "nothing is cut to 1";
}

TEST_F(AmountDialogTest, OkWithNothingChosenSendsNothingAndCloses) {
    HandInStandIn& handIn = AddHandIn();
    Fill(kBackpack, {{7000, kShells, 10}});
    for (std::int32_t id : kIds) {
        SCOPED_TRACE(id);
        AmountDialogWindow& dialog = OpenDialog(id);
        dialog.SetAmountRequest({.sourceKind = 0,
                                 .destinationPack = {kBackpack, PlaceTemplate(0)},
                                 .item = {7000, kShells},
                                 .count = 10,
                                 .section = 0});
        // Set after the request, which would otherwise put the selector back to the dialog's own
        // start, 1 or even the whole 10.
        dialog.Selector().SetValue(0);
        ClickOk(dialog);
        EXPECT_TRUE(Requests().empty());
        EXPECT_FALSE(dialog.IsShown());
    }
    EXPECT_TRUE(handIn.items.empty());
}

TEST_F(AmountDialogTest, OkSendsTheDialogsRequest) {
    struct Case {
        const char* name;
        std::int32_t id;
        std::int32_t sourceKind;
        std::uint32_t templateId;
        std::int32_t section;
        std::u16string request;
    };
    // The dialog alone does not settle the request: 280 sends RequestPutDownItemTcb for shells but
    // RequestPickUpItemTcb for money, and 281 has separate requests for items and money. Taking a
    // stack from the world and putting one down share the same request name.
    const Case cases[] = {
        {"part of a bank stack into the backpack", 279, 2, kShells, 0, u"RequestMoveItemTcb"},
        {"part of a world stack into the backpack", 280, 11, kShells, 0, u"RequestPutDownItemTcb"},
        {"part of a world sum into the carried money", 280, 11, kMoney, 3, u"RequestPickUpItemTcb"},
        {"part of a stack put down", 281, 0, kShells, -1, u"RequestPutDownItemTcb"},
        {"part of the carried money put down", 281, 3, kMoney, -1, u"RequestPutDownMoneyTcb"},
    };
    Fill(kBank, {{7000, kShells, 10}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests stay queued, so those of the case before are removed before the list is
        // compared with a single entry.
        RequestTask().DeleteAllTcb();
        AmountDialogWindow& dialog = OpenDialog(c.id);
        dialog.SetAmountRequest({.sourceKind = c.sourceKind,
                                 .destinationPack = {kBackpack, PlaceTemplate(0)},
                                 .item = {7000, c.templateId},
                                 .count = 10,
                                 .section = c.section});
        dialog.Selector().SetValue(4);
        ClickOk(dialog);
        EXPECT_EQ(Requests(), std::vector<std::u16string>{c.request});
        EXPECT_FALSE(dialog.IsShown());
    }
}

TEST_F(AmountDialogTest, TheHandInDialogOffersTheAmountAndTheBackpackShowsWhatIsLeft) {
    Fill(kBackpack, {{7000, kShells, 10}});
    Purse(1000);
    HandInStandIn& handIn = AddHandIn();
    // The backpack subtracts offers only while the hand-in is shown, so it has to be visible
    // before the rows are read.
    handIn.Show();
    BackpackWindow& backpack = Open<BackpackWindow>();
    ASSERT_EQ(Rows(backpack, BackpackWindow::kList), std::vector<std::u16string>{u"Shells 10"});
    AmountDialogWindow& dialog = OpenDialog(283);
    dialog.SetAmountRequest({.item = {7000, kShells}, .count = 10});
    dialog.Selector().SetValue(6);
    // No Refill follows: OK itself has to bring the backpack's row from 10 down to 4.
    ClickOk(dialog);
    ASSERT_EQ(handIn.items.size(), 1u);
    EXPECT_EQ(handIn.items[0].first, (KQ_ItemIDPack{7000, kShells}));
    EXPECT_EQ(handIn.items[0].second, 6u);
    EXPECT_EQ(Rows(backpack, BackpackWindow::kList), std::vector<std::u16string>{u"Shells 4"});

    dialog.Show();
    dialog.SetAmountRequest({.item = {kPurse, kMoney}, .count = 1000});
    dialog.Selector().SetValue(300);
    ClickOk(dialog);
    EXPECT_EQ(handIn.money, 300);
    EXPECT_EQ(LabelText(backpack, BackpackWindow::kMoneyLabel), u"700");
    EXPECT_TRUE(Requests().empty()) << "an offer is no request";
}

TEST_F(AmountDialogTest, AStackDroppedOnTheHandInWindowIsOfferedThroughTheDialog) {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    testsupport::AddCommerceWindowLayouts(layouts);
    LoadLayouts(layouts);
    Fill(kBackpack, {{7000, kShells, 10}});
    BackpackWindow& backpack = Open<BackpackWindow>();
    AmountDialogWindow& dialog = OpenDialog(283);
    // Built beforehand and hidden, so that finding it shown after the drop proves that the drop
    // opened it.
    dialog.Hide();
    QuestHandInWindow& handIn = Open<QuestHandInWindow>();
    BackNpcQuest quest;
    quest.questId = 41;
    // The quest wants 10 shells and the stack holds 10. After 6 are offered, 4 are left on both
    // sides, which is the maximum the second drop must find.
    quest.pairs.push_back({kShells, 10});
    handIn.BeginNpcTrade(quest, {0, 17});
    handIn.Show();
    SwapItemState& swap = *Session().GetSwapItemState();
    // The drops are made in the open phase of the swap state. That state belongs to the session,
    // so the test sets it back to 0 at its end.
    swap.phase = QuestHandInWindow::kOpenPhase;
    const auto drop = [&] {
        DropOn(handIn, QuestHandInWindow::kOfferedList, window_id::kBackpack, 202, 0, {7000, kShells});
    };
    drop();
    ASSERT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.Selector().GetMaximum(), 10u);
    dialog.Selector().SetValue(6);
    ClickOk(dialog);
    EXPECT_EQ(Rows(handIn, QuestHandInWindow::kOfferedList), std::vector<std::u16string>{u"Shells 6"});
    EXPECT_EQ(Rows(backpack, BackpackWindow::kList), std::vector<std::u16string>{u"Shells 4"});
    drop();
    ASSERT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.Selector().GetMaximum(), 4u) << "only what is not offered yet";
    dialog.Hide();
    handIn.OnCancel();
    EXPECT_EQ(Rows(backpack, BackpackWindow::kList), std::vector<std::u16string>{u"Shells 10"})
        << "a closed hand-in gives the backpack its whole stack back";
    swap.phase = 0;
}

TEST_F(AmountDialogTest, WithoutRoomNothingIsSentAndOnlyThePickUpAndTradeDialogsStayOpen) {
    struct Case {
        const char* name;
        std::int32_t id;
        AmountRequest request;
        const char16_t* box;
        bool staysOpen;
    };
    const KQ_ItemIDPack backpack{kBackpack, PlaceTemplate(0)};
    // Three kinds of missing room are covered: no free row for a plate, a purse at its limit, and
    // a trade container already full. An empty box text means that the dialog refuses without a
    // message, as for money sent to section 0 or taken from no purse.
    const Case cases[] = {
        {"279: a plate into the full backpack",
         279,
         {.sourceKind = 2, .destinationPack = backpack, .item = {7100, kPlate}, .count = 1, .section = 0},
         u"これ以上 backpack にアイテムを入れる事は出来ません",
         false},
        {"279: into the bank, of a template the registry does not hold",
         279,
         {.sourceKind = 0,
          .destinationPack = {kBank, PlaceTemplate(2)},
          .item = {7101, 530009},
          .count = 1,
          .section = 2},
         u"これ以上 bank にアイテムを入れる事は出来ません",
         false},
        {"280: a world plate into the full backpack",
         280,
         {.sourceKind = 11, .destinationPack = backpack, .item = {9000, kPlate}, .count = 1, .section = 0},
         u"これ以上 backpack にアイテムを入れる事は出来ません",
         true},
        {"280: a world sum beyond the carried money's room",
         280,
         {.sourceKind = 11, .item = {9001, kMoney}, .count = 10, .section = 3},
         u"これ以上 backpack にアイテムを入れる事は出来ません",
         true},
        {"280: a world sum towards a container that keeps no money",
         280,
         {.sourceKind = 11, .item = {9001, kMoney}, .count = 10, .section = 0},
         u"",
         true},
        {"281: money of no purse", 281, {.sourceKind = 2, .item = {kPurse, kMoney}, .count = 10}, u"", true},
        {"282: a plate into the full trade container",
         282,
         {.sourceKind = 0, .item = {7100, kPlate}, .count = 1},
         u"これ以上 trade container にアイテムを入れる事は出来ません",
         true},
    };
    std::vector<Held> plates;
    // Ten plates fill the backpack's ten rows. The first, 7100, is also the one the 282 row tries
    // to move into the trade container.
    for (std::uint64_t i = 0; i < 10; ++i) plates.push_back({7100 + i, kPlate});
    Fill(kBackpack, plates);
    Purse(999'999'999);
    FillTradeBox({{7200, kPlate}, {7201, kPlate}, {7202, kPlate}, {7203, kPlate}, {7204, kPlate}});
    testsupport::AddGameWindow(std::make_unique<TradeWindow>());
    // With no partner the 282 dialog closes on OK instead of staying open, so one is set for the
    // row with the full trade container.
    Session().GetSwapItemState()->partner = 0x22;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registry().Queue().Clear();
        AmountDialogWindow& dialog = OpenDialog(c.id);
        dialog.SetAmountRequest(c.request);
        // One piece is chosen outright: 282 starts at 0, and an amount of 0 closes the dialog
        // whether there is room or not.
        dialog.Selector().SetValue(1);
        ClickOk(dialog);
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(ShownBox(), c.box);
        EXPECT_EQ(dialog.IsShown(), c.staysOpen);
    }
}

TEST_F(AmountDialogTest, TheTradeDialogMovesASumIntoTheTradeContainerOnlyWhileTrading) {
    Purse(500);
    FillTradeBox({});
    auto& trade = *static_cast<TradeWindow*>(testsupport::AddGameWindow(std::make_unique<TradeWindow>()));
    AmountDialogWindow& dialog = OpenDialog(282);
    dialog.SetAmountRequest({.sourceKind = 3, .item = {kPurse, kMoney}, .count = 500});
    EXPECT_EQ(dialog.Selector().GetMaximum(), 500u);
    dialog.Selector().SetValue(40);
    ClickOk(dialog);
    EXPECT_TRUE(Requests().empty()) << "no partner: nothing moves";
    EXPECT_EQ(trade.MessageText(), u"") << "and no trade is said to go on";
    EXPECT_FALSE(dialog.IsShown());

    // A partner is all that changes for the second pass. The dialog closed on the first OK, so it
    // is shown and given its request again before the amount is set.
    Session().GetSwapItemState()->partner = 0x22;
    dialog.Show();
    dialog.SetAmountRequest({.sourceKind = 3, .item = {kPurse, kMoney}, .count = 500});
    dialog.Selector().SetValue(40);
    ClickOk(dialog);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestMoveItemTcb"});
    EXPECT_EQ(trade.MessageText(), u"Now Trading...");
    EXPECT_FALSE(dialog.IsShown());
}

}  // namespace
