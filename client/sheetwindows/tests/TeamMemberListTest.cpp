/*
 * Takes one list through adding, selecting, status changes, an update and a clear, each step
 * building on the rows the last one left. Ids 8 and 9 get listed and 12 never does, so 12 plays
 * the unknown player.
 */
#include "client/sheetwindows/TeamMemberList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TeamMemberList, RowsSelectionAndAnnouncedStatuses) {
    TeamMemberList list;
    std::vector<std::u16string> posted;
    const auto post = [&](const std::u16string& line) { posted.push_back(line); };
    list.Select(8);
    EXPECT_EQ(list.SelectedId(), TeamMemberList::kNoRow) << "an empty list selects nothing";
    list.Add({u"Kai", 8});
    list.Add({u"Rin", 9});
    list.Add({u"Kai again", 8});
    ASSERT_EQ(list.Rows().size(), 2u) << "a listed player is not added again";
    EXPECT_EQ(list.Rows()[0].name, u"Kai");

    list.Select(9);
    EXPECT_EQ(list.SelectedId(), 9u);
    list.Select(12);
    EXPECT_EQ(list.SelectedId(), 8u) << "a player not listed selects the first row";

    // Of these four calls just the first posts a line: the second repeats status 2, the third
    // changes to 5 unannounced, and the fourth names an unlisted player.
    list.SetStatus(9, 2, true, post);
    list.SetStatus(9, 2, true, post);
    list.SetStatus(9, 5, false, post);
    list.SetStatus(12, 1, true, post);
    EXPECT_EQ(posted, std::vector<std::u16string>{u"[Rin] が [2] になりました"})
        << "a changed, announced status only";
    EXPECT_EQ(list.Rows()[1].status, 5);

    list.Update(8, u"Kai II", 1, 7);
    EXPECT_EQ(list.Rows()[0].name, u"Kai II");
    EXPECT_EQ(list.Rows()[0].rank, 7);
    list.Clear();
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(list.SelectedId(), TeamMemberList::kNoRow);
}

}  // namespace
