/*
 * Drives the dress-up window by clicks and control notices and checks what it leaves in the
 * session. Choosing a slot fills the item list, and a row or the take-off button then writes a
 * pending entry into the worn equipment. Sending turns that plan into a single request and locks
 * the window's controls. The lock lasts until the window is hidden, either directly or by the
 * answer that arrives through the windows' port.
 */
#include "client/sheetwindows/CharacterPictureWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/WindowsPort.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/masterdata/TemplateRegistry.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/LooksTemplates.h"
#include "client/ui/widgets/UiListBox.h"

namespace {

using Window = CharacterPictureWindow;

// The dress-up window of the sample layout over the own player's items.
class CharacterPictureWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    // The base class is built before the items, so the session they are bound to already exists.
    CharacterPictureWindowTest() : items(Session()) {
        LoadSampleUi();
        RequestTask();
    }
    bool Enabled(const Window& w, std::uint32_t id) { return w.FindChild(id)->IsEnabled(); }

    itemwindowtest::OwnItems items;
};

TEST_F(CharacterPictureWindowTest, ASlotIsChosenByItsPictureOrItsButton) {
    Window& window = Open<Window>();
    EXPECT_EQ(window.SelectedSlot(), Window::kNoSlot) << "none at first";
    EXPECT_TRUE(window.Listed().empty());
    // Slot 2 is chosen by a click on its button and slot 5 by the command notice of its picture,
    // so both ids in the slot table are exercised.
    Click(*window.FindChild(Window::kSlots[2].button));
    EXPECT_EQ(window.SelectedSlot(), 2);
    window.OnNotify(Window::kSlots[5].picture, ui_notify::kCommand, 0);
    EXPECT_EQ(window.SelectedSlot(), 5);
    // An unknown slot must leave the earlier choice alone; it does not fall back to kNoSlot.
    window.SelectSlot(8);
    EXPECT_EQ(window.SelectedSlot(), 5) << "no such slot";
}

TEST_F(CharacterPictureWindowTest, TakingOffWritesAnEmptyEntryIntoTheSlotsLooks) {
    Window& window = Open<Window>();
    // A filled entry is planted first. If it started out empty, finding id 0 after the click would
    // prove nothing.
    Session().WornEquipment().SetPending(3, KQ_ItemIDPack{700, 530000});
    // Window slots and looks slots are numbered differently: slot 2 writes looks slot 3 here,
    // while in the sorting test slot 3 writes looks slot 2. Indexing the pending looks by the
    // window's slot would reach the wrong entry.
    window.SelectSlot(2);  // looks slot 3
    EXPECT_EQ(window.Listed().size(), 1u) << "the slot's own item";
    Click(*window.FindChild(Window::kTakeOffButton));
    EXPECT_EQ(Session().WornEquipment().GetPending(3)._itemID, 0u);
    EXPECT_EQ(Session().previewEquipment.at(3)._itemID, 0u) << "the preview dresses as planned";
}

TEST_F(CharacterPictureWindowTest, TheItemListSortsByNameBothWaysAndARowStillChoosesItsItem) {
    // Two garments in the backpack for slot 3 (looks slot 2, wear index 5).
    constexpr std::uint32_t kCoat = 240001, kApron = 240002;
    TemplateRegistry& registry = Session().Registry();
    // A template id is the kind times 10000 plus the row: 240001 is kind 24, row 1. Row 0 is
    // therefore left blank and the garments start at row 1.
    std::vector<ClothesTemplate> clothes(3);
    clothes[1].displayName = u"Wool coat";
    clothes[2].displayName = u"Apron";
    ASSERT_TRUE(LoadKindRows(registry, clothes, 24));
    // Entry 2 is 5, the looksPart given to both garments below; that match brings them into the
    // list for looks slot 2.
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadWearedContainerIndexConv, registry,
                         std::vector<std::uint8_t>{255, 255, 5, 6}));
    std::vector<ClothesLooksInfoTemplate> looks(2);
    looks[0].looksPart = looks[1].looksPart = 5;
    looks[0].templateId = kCoat;
    looks[1].templateId = kApron;
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadClothesLooksInfo, registry, looks));
    items.Fill(itemwindowtest::kBackpack, {{4801, kCoat}, {4802, kApron}});
    Window& window = Open<Window>();
    window.SelectSlot(3);
    auto& list = dynamic_cast<CUiListBox&>(*window.FindChild(Window::kItemList));
    ASSERT_EQ(list.GetCount(), 2);
    const struct Case {
        const char16_t* first;
        std::uint64_t chosen;
    } orders[] = {{u"Apron", 4802}, {u"Wool coat", 4801}};  // ascending, then descending
    for (const Case& order : orders) {
        // Each pass moves the sort one step on from the pass before, so the cases depend on their
        // sequence and cannot be reordered.
        list.CycleSortIndex(true);
        list.SortByCurrentKey();
        EXPECT_EQ(list.GetItem(0)->text, order.first);
        // Row 0 is chosen in both orders. If the window took the row number as an index into its
        // unsorted items, both passes would pick the same one instead of 4802 and then 4801.
        list.SetCurSel(0);
        window.OnNotify(Window::kItemList, CUiListBox::kSelectionChanged, 0);
        EXPECT_EQ(Session().WornEquipment().GetPending(2)._itemID, order.chosen) << order.chosen;
    }
}

TEST_F(CharacterPictureWindowTest, SendingTheLooksDisablesTheWindowUntilItIsHidden) {
    Window& window = Open<Window>();
    EXPECT_TRUE(window.IsBusy()) << "shown, it holds the item operations";
    EXPECT_EQ(BackpackActionGate(), 0);
    Click(*window.FindChild(Window::kSendButton));
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestDressUpTcb"});
    EXPECT_EQ(window.GetState(), Window::kRequestSent);
    for (std::uint32_t id :
         {Window::kItemList, Window::kCloseButton, Window::kSendButton, Window::kSlots[0].button})
        EXPECT_FALSE(Enabled(window, id)) << id;
    Click(*window.FindChild(Window::kSendButton));
    EXPECT_EQ(Requests().size(), 1u) << "one request";
    // Hiding ends the sent state, so the next show finds the window idle and its controls enabled
    // again.
    window.Hide();
    EXPECT_TRUE(window.IsIdle());
    window.Show();
    EXPECT_TRUE(Enabled(window, Window::kSendButton));
}

TEST_F(CharacterPictureWindowTest, TheAnswerToTheLooksHidesTheWaitingWindow) {
    Window& window = Open<Window>();
    Click(*window.FindChild(Window::kSendButton));
    // The looks must be sent first, so that the answer meets a window that is waiting for it.
    WindowsPort::Get().EndDressUp();
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(window.IsIdle());
}

}  // namespace
