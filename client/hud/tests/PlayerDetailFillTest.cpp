/*
 * Checks how cached player data becomes a detail panel and how that panel is drawn. Three tests
 * put a player into the session's cache, run FillPlayerDetailPanel with the player's id and read
 * the panel's fields back. The last one fills a panel by hand and compares the recorded sprites
 * and strings with pixel positions. Team names come from the shared TeamNames instance, so the
 * fixture empties it and records its requests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/hud/DetailPanelSkin.h"
#include "client/hud/PlayerDetailPanel.h"
#include "client/hud/TeamNames.h"
#include "client/hud/tests/HudWidgetFixture.h"
#include "client/session/ClientSession.h"

namespace {

using hudtest::HudWidgetTest;

class PlayerDetailFillTest : public HudWidgetTest {
  protected:
    // TeamNames is shared by the whole process, so names left by another test are cleared before
    // the callback starts recording.
    PlayerDetailFillTest() {
        TeamNames::GetInstance().Clear();
        TeamNames::GetInstance().requestTeamName = [this](uint32_t team) { requests.push_back(team); };
    }
    // The callback captures this fixture; left in place it would write into a destroyed vector.
    ~PlayerDetailFillTest() override {
        TeamNames::GetInstance().requestTeamName = nullptr;
        TeamNames::GetInstance().Clear();
    }
    // Another player in the cache with its simple information.
    void Cache(uint32_t id, uint8_t nationality, uint8_t kind, uint8_t state, uint32_t team) {
        KQ_PlayerCoordDataList list;
        list.List.resize(1);
        KQ_PlayerCoordData& coord = list.List[0];
        coord._player_id = id;
        coord.Nationality = nationality;
        coord.KindOfPlayer = kind;
        coord.PlayerState = state;
        coord.TeamID = team;
        coord.Rank = 7;
        // A second call with the same id replaces the earlier values: the team test moves player
        // 502 from team 60000 to 60001 that way.
        GetClientSession()->PlayerCache().UpdateCoordData(list, {}, 0);
        KQ_SimplePlayerInfo info;
        info.PlayerID = id;
        info.Name = u"Ren";
        GetClientSession()->PlayerCache().AddSimplePlayerInfo(info, 0);
    }

    std::vector<uint32_t> requests;
};

// State 1 outranks the kind: kinds 4 and 0 then both give frame 0xff606d80 and name 0xffffe000.
// With state 0 the kind picks the frame colour, 3 and 5 sharing one, and the name is 0xff000000.
TEST_F(PlayerDetailFillTest, ColoursFollowTheCrimeMarkThenTheAccountType) {
    struct Case {
        uint8_t kind, state;
        uint32_t frame, name;
    };
    const std::vector<Case> cases = {
        {4, 1, 0xff606d80, 0xffffe000}, {3, 0, 0xffff8060, 0xff000000}, {5, 0, 0xffff8060, 0xff000000},
        {7, 0, 0xffd0d0c0, 0xff000000}, {9, 0, 0xffc070ff, 0xff000000}, {0, 0, 0xff80ff00, 0xff000000},
        {0, 1, 0xff606d80, 0xffffe000},
    };
    for (const Case& c : cases) {
        Cache(500, 1, c.kind, c.state, 0xFFFFFFFF);
        PlayerDetailPanel panel(nullptr);
        FillPlayerDetailPanel(panel, 500);
        EXPECT_EQ(panel.frameColour, c.frame) << int(c.kind) << " " << int(c.state);
        EXPECT_EQ(panel.nameColour, c.name) << int(c.kind) << " " << int(c.state);
        EXPECT_EQ(panel.name, u"Ren");
        EXPECT_EQ(panel.rank, 7);
        EXPECT_EQ(panel.visible, 1);
    }
}

// The numbers are crossed: nationality 1 gives icon 2 and nationality 2 gives icon 1, while 0 and
// 3 end at icon 0.
TEST_F(PlayerDetailFillTest, TheFactionPicksTheIcon) {
    for (auto [nationality, icon] :
         std::vector<std::pair<uint8_t, int32_t>>{{1, 2}, {2, 1}, {0, 0}, {3, 0}}) {
        Cache(501, nationality, 0, 0, 0xFFFFFFFF);
        PlayerDetailPanel panel(nullptr);
        FillPlayerDetailPanel(panel, 501);
        EXPECT_EQ(panel.icon, icon) << int(nationality);
    }
}

TEST_F(PlayerDetailFillTest, AnUnknownTeamIsAskedForOnce) {
    PlayerDetailPanel panel(nullptr);
    Cache(502, 1, 0, 0, 60000);
    FillPlayerDetailPanel(panel, 502);
    FillPlayerDetailPanel(panel, 502);
    EXPECT_TRUE(requests.empty()) << "the server's own teams";
    EXPECT_EQ(panel.teamName, u"");
    Cache(502, 1, 0, 0, 60001);
    // Three fills while the name is still unknown leave a single 60001 in requests; the name stays
    // empty until Set supplies it.
    for (int i = 0; i < 3; ++i) FillPlayerDetailPanel(panel, 502);
    EXPECT_EQ(requests, std::vector<uint32_t>{60001});
    EXPECT_EQ(panel.teamName, u"");
    TeamNames::GetInstance().Set(60001, u"Wolves");
    FillPlayerDetailPanel(panel, 502);
    EXPECT_EQ(panel.teamName, u"Wolves");
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(PlayerDetailFillTest, ThePanelIsDrawnFromTheSkin) {
    SetScreen(1024, 768);
    files.AddFile("SPRITE/chardetail.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 512, 512, 1,
                                                        std::vector<uint8_t>(512 * 512 * 4, 0xFF)));
    DetailPanelSkin skin;
    skin.Load(nullptr, nullptr);
    // The skin is declared first and so outlives the panel that is given its address.
    PlayerDetailPanel panel(&skin);
    panel.SetContent(2, 3, u"Ann", u"Lancer", u"Wolves");
    panel.SetColours(0xff80ff00, 0xff000000);
    panel.expanded = 1;
    panel.SetAnchor(100, 50);  // extends right, hangs below: frame at (79, 83)
    // The result is dropped: the call takes away what was recorded before, so the five sprites
    // below belong to the one Draw that follows.
    Drawn(QnDraw2DRecord::Kind::Sprite);
    ASSERT_EQ(panel.Draw(), 1);
    struct Sprite {
        int32_t id;
        int x0, y0, x1, y1;
        uint32_t colour, flags;
    };
    // Positions follow from the frame's left edge at 79: the bar starts at 79 + 80 = 159, its
    // middle stops at 79 + w - 9 and the end piece starts one pixel on. The rank icon is the one
    // sprite drawn white instead of in the frame colour.
    const int w = panel.wideWidth;
    const std::vector<Sprite> expected = {
        {skin.pointer, 100, 50, 147, 97, 0xff80ff00, 2},
        {skin.frameIcons[2], 79, 83, 158, 130, 0xff80ff00, 0},
        {skin.barMiddle, 159, 91, 79 + w - 9, 122, 0xff80ff00, 0},
        {skin.barEnd, 79 + w - 8, 91, 79 + w - 1, 122, 0xff80ff00, 0},
        {skin.GetRankIcon(2, 3), 159, 102, 190, 117, 0xffffffff, 0},
    };
    const std::vector<QnDraw2DRecord> sprites = Drawn(QnDraw2DRecord::Kind::Sprite);
    ASSERT_EQ(sprites.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Sprite& e = expected[i];
        const QnDraw2DRecord& r = sprites[i];
        EXPECT_EQ((std::vector<int>{r.id, r.topLeft.x, r.topLeft.y, r.bottomRight.x, r.bottomRight.y}),
                  (std::vector<int>{e.id, e.x0, e.y0, e.x1, e.y1}))
            << i;
        EXPECT_EQ(r.colour, e.colour) << i;
        EXPECT_EQ(r.flags, e.flags) << i;
    }
    // Reading the sprites used up the first pass's records, so the panel is drawn again for its
    // strings.
    panel.Draw();
    const std::vector<QnDraw2DRecord> texts = Drawn(QnDraw2DRecord::Kind::String);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, u"Ann");
    EXPECT_EQ((std::pair<int, int>{texts[0].topLeft.x, texts[0].topLeft.y}), (std::pair<int, int>{191, 99}));
    EXPECT_EQ(texts[0].font, 0);
    EXPECT_EQ(texts[1].text, u"Lancer");
    EXPECT_EQ(texts[1].font, 5);
    EXPECT_EQ((std::pair<int, int>{texts[2].topLeft.x, texts[2].topLeft.y}), (std::pair<int, int>{146, 112}));

    // Collapsed, the name is the one string left, and it moves from x 191 to 159, where the
    // expanded panel has its rank icon.
    panel.expanded = 0;
    panel.Draw();
    const std::vector<QnDraw2DRecord> collapsed = Drawn(QnDraw2DRecord::Kind::String);
    ASSERT_EQ(collapsed.size(), 1u);
    EXPECT_EQ((std::pair<int, int>{collapsed[0].topLeft.x, collapsed[0].topLeft.y}),
              (std::pair<int, int>{159, 99}));
    panel.visible = 0;
    EXPECT_EQ(panel.Draw(), 0);
}

}  // namespace
