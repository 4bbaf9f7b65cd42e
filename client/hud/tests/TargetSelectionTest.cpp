/*
 * Exercises the single target selection behind the HUD: selecting, toggling off, replacing,
 * reading back by kind and drawing the marker. One reference holds both the kind and the ids, so a
 * getter can answer only when the kind matches. The tests share the selection object that the
 * fixture hands out, and HudManager clears that same object.
 */
#include <gtest/gtest.h>

#include "client/hud/HudManager.h"
#include "client/hud/TargetSelection.h"
#include "client/hud/tests/HudFixture.h"

namespace {

using hudtest::HudTest;

TEST_F(HudTest, SelectingTheSelectedObjectDeselectsItAndAnotherOfItsKindTakesTheReferenceOver) {
    TargetSelection& selection = Selection();
    selection.SelectPlayer(7);
    selection.SelectPlayer(7);
    EXPECT_FALSE(selection.HasReference());
    EXPECT_EQ(selection.GetKind(), target_kind::kNone);

    selection.SelectPlayer(7);
    // The pointer is kept to show that choosing player 9 changes the existing reference in place,
    // so code holding the pointer then sees the new target.
    const TargetReference* reference = selection.Reference();
    selection.SelectPlayer(9);
    EXPECT_EQ(selection.Reference(), reference) << "the same reference object";
    EXPECT_TRUE(selection.IsSelectedPlayer(9));
    EXPECT_FALSE(selection.IsSelectedPlayer(7));

    // A pack with the same item id and another template is another target.
    selection.SelectSpaceItem({5, 410001});
    EXPECT_NE(selection.Reference(), nullptr);
    selection.SelectSpaceItem({5, 410002});
    EXPECT_TRUE(selection.IsSelectedSpaceItem({5, 410002}));
    // Both numbers now match the selected pack, so this call toggles it off.
    selection.SelectSpaceItem({5, 410002});
    EXPECT_FALSE(selection.HasReference());
}

// Failed getters differ in what they leave behind: GetPlayerId writes -1, while GetFacility does
// not touch its outputs. Callers must go by the returned bool.
TEST_F(HudTest, GettersAnswerOnlyForTheirKind) {
    TargetSelection& selection = Selection();
    std::int32_t id = 3;
    EXPECT_FALSE(selection.GetPlayerId(id));
    EXPECT_EQ(id, -1);

    selection.SelectSpaceItem({11, 22});
    // Set to 3 again so that the -1 below has to come from this second failure.
    id = 3;
    EXPECT_FALSE(selection.GetPlayerId(id)) << "an item is selected";
    EXPECT_EQ(id, -1);
    std::int32_t town = 1, index = 2;
    EXPECT_FALSE(selection.GetFacility(town, index));
    EXPECT_EQ(town, 1) << "left untouched";
    KQ_ItemIDPack pack;
    EXPECT_FALSE(selection.GetBackgroundNpc(pack));
    ASSERT_TRUE(selection.GetSpaceItem(pack));
    EXPECT_EQ(pack, (KQ_ItemIDPack{11, 22}));

    selection.SelectFacility(4, 6);
    EXPECT_TRUE(selection.IsFacility());
    ASSERT_TRUE(selection.GetFacility(town, index));
    EXPECT_EQ(town, 4);
    EXPECT_EQ(index, 6);
    selection.SelectBackgroundNpc({1, 77});
    EXPECT_TRUE(selection.IsBackgroundNpc());
    // The same pair {1, 77} is used on purpose: if kinds were not compared, this would count as a
    // repeated selection and deselect.
    selection.SelectBackgroundObject({1, 77});
    EXPECT_TRUE(selection.IsBackgroundObject()) << "an object with an NPC's record is another kind";
    selection.SetReference(nullptr);
    EXPECT_FALSE(selection.HasReference());
    selection.SelectPlayer(3);
    HudManager::GetInstance().ClearTargetSelection();
    EXPECT_FALSE(selection.HasReference()) << "the HUD's port clears it when the player leaves the game";
}

TEST_F(HudTest, TheMarkerIsDrawn16PixelsLeftWhileSomethingIsSelected) {
    TargetSelection& selection = Selection();
    selection.LoadMarkerSprite();
    // Keeps only sprite records, so other drawing in the recorder does not affect the counts.
    const auto sprites = [&] {
        std::vector<QnDraw2DRecord> drawn;
        for (const QnDraw2DRecord& record : drawer->Records())
            if (record.kind == QnDraw2DRecord::Kind::Sprite) drawn.push_back(record);
        return drawn;
    };
    selection.DrawMarker({10.0f, 40.0f});
    EXPECT_TRUE(sprites().empty()) << "nothing selected";
    selection.SelectPlayer(7);
    selection.DrawMarker({10.0f, 40.0f});
    const std::vector<QnDraw2DRecord> drawn = sprites();
    ASSERT_EQ(drawn.size(), 1u);
    // 10 - 16 = -6; y is passed on unchanged.
    EXPECT_EQ(drawn[0].topLeft.x, -6);
    EXPECT_EQ(drawn[0].topLeft.y, 40);
    EXPECT_EQ(drawn[0].colour, 0xff80ff00u);
    EXPECT_EQ(drawn[0].id, selection.MarkerSprite());
}

}  // namespace
