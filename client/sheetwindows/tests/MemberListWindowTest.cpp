#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/comms/FriendStatus.h"
#include "client/core/SupportTexts.h"
#include "client/sheetwindows/CommunityWindow.h"
#include "client/sheetwindows/tests/CommunityFixture.h"
#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFrameGeometry.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/text/WideFormat.h"

namespace {

using namespace communitytest;

constexpr std::uint32_t kFriendStatusCode = 12;
// The friend status packet: section, then the own record at 4 and the friend's at 84 (user id, player id,
// group bits, status, name).
constexpr std::size_t kSection = 0, kToUser = 84, kToPlayer = 88, kToGroup = 92, kToName = 100;

MemberEntry Member(std::uint32_t playerId, const std::u16string& name, std::uint32_t status,
                   std::int32_t condition) {
    MemberEntry entry;
    entry.data.userId = 1000 + playerId;
    entry.data.playerId = playerId;
    entry.data.status = status;
    entry.data.name = chatbytes::Terminated<kChatNameUnits>(name);
    entry.condition = condition;
    return entry;
}

class MemberListWindowTest : public CommunityWindowsTest {
  protected:
    MemberListWindowTest() {
        members = &Open<CommunityWindow>();
        members->Reset();
    }
    // The friends in both groups, the list refreshed.
    void Befriend(const std::vector<MemberEntry>& entries) {
        for (const MemberEntry& entry : entries) {
            client.FriendGroups().AddMember(0, entry);
            client.FriendGroups().AddMember(1, entry);
        }
        members->Refresh();
    }
    std::vector<std::u16string> Rows() const {
        std::vector<std::u16string> rows;
        const CUiListView* list = members->List();
        for (std::int32_t i = 0; i < list->GetCount(); ++i)
            rows.push_back(list->GetRowCells(i)->GetCellAt(1)->text + u" " +
                           list->GetRowCells(i)->GetCellAt(2)->text);
        return rows;
    }
    void Check(std::int32_t row) { members->List()->SetItemChecked(row, true); }
    void Press(std::uint32_t button) { members->OnNotify(button, ui_notify::kCommand, 0); }
    // Group 0 filled with n strangers.
    void FillGroup0(std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i) client.FriendGroups().AddMember(0, Member(500 + i, u"x", 3, 0));
    }

    CommunityWindow* members = nullptr;
};

TEST_F(MemberListWindowTest, RowsShowTheConditionTextsInTheChosenOrder) {
    Befriend({Member(8, u"Cid", 3, 1), Member(9, u"Ann", 3, 0), Member(10, u"Bea", 1, 0),
              Member(11, u"Dan", 3, 2), Member(12, u"Eve", 2, 1)});
    const std::u16string online = ResourceText(305), offline = ResourceText(306), transit = ResourceText(307);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Ann " + offline, u"Bea " + transit, u"Cid " + online,
                                                   u"Dan " + transit, u"Eve " + offline}))
        << "name order; a requested member shows the transit mark, another status offline";
    // The four orders Reset installs; ties of a condition may come in any order.
    struct Case {
        std::int32_t order;
        std::vector<std::u16string> names;
        std::vector<std::uint32_t> conditions;
    };
    const Case cases[] = {
        {0, {u"Ann", u"Bea", u"Cid", u"Dan", u"Eve"}, {0, 2, 1, 2, 0}},
        {1, {u"Eve", u"Dan", u"Cid", u"Bea", u"Ann"}, {0, 2, 1, 2, 0}},
        {2, {}, {2, 2, 1, 0, 0}},
        {3, {}, {0, 0, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        members->List()->SetSortIndex(c.order);
        members->Refresh();
        std::vector<std::u16string> names;
        std::vector<std::uint32_t> conditions;
        for (std::int32_t i = 0; i < members->List()->GetCount(); ++i) {
            names.push_back(members->List()->GetRowCells(i)->GetCellAt(1)->text);
            conditions.push_back(members->List()->GetRowCells(i)->GetCellAt(2)->value);
        }
        if (!c.names.empty()) {
            EXPECT_EQ(names, c.names) << c.order;
        }
        EXPECT_EQ(conditions, c.conditions) << c.order;
    }
    EXPECT_EQ(CommunityWindow::GetConditionText(3), u"");
}

TEST_F(MemberListWindowTest, ARefreshKeepsTheSelectedPlayerElseSelectsTheFirstRow) {
    Befriend({Member(8, u"Ann", 3, 1), Member(9, u"Bea", 3, 1), Member(10, u"Cid", 3, 1)});
    members->SelectPlayerRow(9);
    client.FriendGroups().AddMember(1, Member(11, u"Abe", 3, 1));
    members->Refresh();
    EXPECT_EQ(members->GetSelectedPlayerId(), 9u) << "kept on Bea, now row 2";
    EXPECT_EQ(members->List()->GetCurSel(), 2);
    members->Reset();
    client.FriendGroups().Reset();
    Befriend({Member(8, u"Ann", 3, 1), Member(10, u"Cid", 3, 1)});
    EXPECT_EQ(members->List()->GetCurSel(), 0) << "Bea is gone";
}

TEST_F(MemberListWindowTest, TheAddButtonSendsTheRequestForTheTargetedPlayerUpToFiftyMembers) {
    testsupport::ListedPlayer kai(20, u"Kai");
    kai.player.userId = 77;
    hud.target = 20;
    FillGroup0(49);
    Press(CommunityWindow::kAddButton);
    ASSERT_EQ(SentOf(kFriendStatusCode).size(), 1u) << "49 members still take one more";
    const testsupport::Bytes sent = SentOf(kFriendStatusCode)[0];
    EXPECT_EQ(WordAt(sent, kSection), 2u);
    EXPECT_EQ(WordAt(sent, kToUser), 77u);
    EXPECT_EQ(WordAt(sent, kToPlayer), 20u);
    EXPECT_EQ(WordAt(sent, kToGroup), 0u) << "the request goes for group 0";
    EXPECT_EQ(NameAt(sent, kToName), u"Kai");
    EXPECT_EQ(ShownBox(), u"");

    client.FriendGroups().AddMember(0, Member(600, u"y", 3, 0));
    chat.sent.clear();
    Press(CommunityWindow::kAddButton);
    EXPECT_TRUE(SentOf(kFriendStatusCode).empty());
    EXPECT_EQ(ShownBox(), ResourceText(311));
}

TEST_F(MemberListWindowTest, AnNpcIsAddedOnlyWhenDroppedFromTheWorld) {
    testsupport::ListedPlayer npc(21, u"Guard");
    npc.player.userType = 15;
    hud.target = 21;
    Press(CommunityWindow::kAddButton);
    EXPECT_TRUE(SentOf(kFriendStatusCode).empty()) << "the button leaves NPC players out";
    DropPlayer(*members, 21, CommunityWindow::kId, CommunityWindow::kList);
    EXPECT_TRUE(SentOf(kFriendStatusCode).empty()) << "a row of the own list";
    EXPECT_EQ(Manager().GetDragObject(), nullptr);
    DropPlayer(*members, 21);
    ASSERT_EQ(SentOf(kFriendStatusCode).size(), 1u);
    EXPECT_EQ(WordAt(SentOf(kFriendStatusCode)[0], kToPlayer), 21u);
    EXPECT_EQ(Manager().GetDragObject(), nullptr) << "released after the drop";
}

TEST_F(MemberListWindowTest, ALongNameIsSentEmptyAndAKnownFriendIsNotAskedAgain) {
    struct Case {
        std::u16string name;
        std::u16string sent;
    };
    const Case cases[] = {{std::u16string(30, u'n'), std::u16string(30, u'n')},
                          {std::u16string(31, u'n'), u""}};
    std::uint32_t id = 30;
    for (const Case& c : cases) {
        testsupport::ListedPlayer player(id, c.name);
        hud.target = static_cast<std::int32_t>(id);
        chat.sent.clear();
        Press(CommunityWindow::kAddButton);
        ASSERT_EQ(SentOf(kFriendStatusCode).size(), 1u) << c.name.size();
        EXPECT_EQ(NameAt(SentOf(kFriendStatusCode)[0], kToName), c.sent) << c.name.size();
        client.FriendGroups().AddMember(0, Member(id, c.name, 3, 0));
        chat.sent.clear();
        Press(CommunityWindow::kAddButton);
        EXPECT_TRUE(SentOf(kFriendStatusCode).empty()) << "already a member";
        ++id;
    }
}

TEST_F(MemberListWindowTest, DeletionAsksForKnownMembersAndRefusesOnesInTransit) {
    Befriend({Member(8, u"Ann", 3, 1), Member(9, u"Bea", 3, 2)});
    Check(1);
    Press(CommunityWindow::kDeleteButton);
    EXPECT_EQ(ShownBox(), platform::WideFormatString(ResourceText(313).c_str(), u"Bea")) << "no question";
    Registry().Queue().Clear();
    Check(0);
    members->List()->SetItemChecked(1, false);
    Press(CommunityWindow::kDeleteButton);
    EXPECT_EQ(ShownBox(), platform::WideFormatString(ResourceText(312).c_str(), u"Ann"));
    EXPECT_TRUE(SentOf(kFriendStatusCode).empty()) << "only the answer deletes";
}

TEST_F(MemberListWindowTest, WithoutTheChatServiceNothingIsSent) {
    RecordedCmsClient offline;
    client.AttachChatClient(&offline);
    testsupport::ListedPlayer kai(20, u"Kai");
    hud.target = 20;
    Press(CommunityWindow::kAddButton);
    DropPlayer(*members, 20);
    Press(CommunityWindow::kGroupChatButton);
    EXPECT_TRUE(offline.sent.empty());
    EXPECT_EQ(hud.groupChats, 0);
    client.AttachChatClient(&chat);
    Press(CommunityWindow::kGroupChatButton);
    EXPECT_EQ(hud.groupChats, 1);
}

TEST_F(MemberListWindowTest, AMemberIsDraggedOutOnlyWhileItsPlayerIsPresent) {
    Befriend({Member(8, u"Ann", 3, 1)});
    members->SelectPlayerRow(8);
    const CUiListView& list = *members->List();
    const UiRect row = list.GetItemRect(0);
    RecordingScreen::window.SetCursorScreenPosition({row.x + 5, row.y + 5});
    members->OnNotify(CommunityWindow::kList, ui_notify::kDragBegun, 0);
    EXPECT_EQ(Manager().GetDragObject(), nullptr) << "Ann is not in the world";
    testsupport::ListedPlayer ann(8, u"Ann");
    members->OnNotify(CommunityWindow::kList, ui_notify::kDragBegun, 0);
    const auto* payload = dynamic_cast<const PlayerDragPayload*>(Manager().GetDragObject());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->playerId, 8);
    EXPECT_EQ(payload->sourceWindowId, CommunityWindow::kId);
    EXPECT_EQ(payload->sourceElementId, static_cast<std::int32_t>(CommunityWindow::kList));
    EXPECT_EQ(payload->label, u"Ann");
}

// The name column takes the list's client width less the other two columns, the frame's left and right
// pieces and the mark area, which shares 5 pixels with the name.
TEST_F(MemberListWindowTest, TheNameColumnTakesWhatTheOtherColumnsTheFrameAndTheMarkAreaLeave) {
    constexpr std::uint32_t kListFace = 2500;
    constexpr std::int16_t kLeft = 3, kRight = 4;
    std::vector<CUiFaceEntry> face;
    for (std::uint16_t state = 0; state < 4; ++state)
        for (const auto& [piece, width] : {std::pair<std::uint32_t, std::int16_t>{1, kLeft}, {2, kRight}}) {
            CUiFaceEntry entry;
            entry.faceId = kListFace;
            entry.frameType = ui_frame::kAcross;
            entry.state = state;
            entry.piece = piece;
            entry.texture = u"listframe.dds";
            entry.textureWidth = entry.textureHeight = 16;
            entry.width = width;
            entry.height = 10;
            face.push_back(entry);
        }
    LoadFaces(face);
    CUiListView& list = *members->List();
    ASSERT_TRUE(list.SetSpriteSet(kListFace));
    const CUiCellArray& columns = list.GetColumns();
    struct Case {
        std::int16_t markWidth;
        int counted;
    } const cases[] = {{20, 15}, {6, 1}, {0, 0}};
    for (const Case& c : cases) {
        list.SetItemLayout(c.markWidth, 0, 0, 0, 0xFFFFFFFF);
        const UiRect client = members->GetClientRect();
        members->OnResize(client.width, client.height, client.width, client.height);
        EXPECT_EQ(columns.GetCellAt(1)->width, list.GetClientRect().width - columns.GetCellAt(0)->width -
                                                   columns.GetCellAt(2)->width - kLeft - kRight - c.counted)
            << "mark area " << c.markWidth;
    }
    Befriend({Member(8, u"Ann", 3, 1)});
    EXPECT_EQ(list.GetRowCells(0)->GetCellAt(1)->width, columns.GetCellAt(1)->width) << "rows take it";
}

}  // namespace
