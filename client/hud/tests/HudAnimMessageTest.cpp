/*
 * Plays alert messages through the HudAnimMessage singleton on a hand-driven clock and checks how
 * its slots fill, wait and empty. The fixture registers short animation sets under the ids
 * involved; the tests then call Play or one of the warning functions and step time with DrawFrame.
 * A message with a banner holds its slot but waits until the banner ends or another message pushes
 * it on, then plays in the column. The warning tests change the player's items or load, call the
 * update function again and read IsShowing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/core/HudPort.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/tests/HudWidgetFixture.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/animation/BrvPatternSet.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using hudtest::HudWidgetTest;

constexpr int32_t kOnce = 0x7101, kLooping = 0x7102, kBanner = 0x7103;
constexpr int32_t kLowCartridge = 4354, kEmptyCartridge = 4866, kLowEnergyPack = 4355;

// Sets of 100 ms without notes: one played once, one looping, and every alert the operations use.
class HudAnimMessageTest : public HudWidgetTest {
  protected:
    HudAnimMessageTest() {
        // The HudTest base saves the globals in its constructor and copies them back in its
        // destructor, so this pointer to a member is gone after the test.
        QN::g_pGlobal->pTimer = &timer;
        timer.Control(tagQN_CONTROLTIMER::kRestart);
        Register(kOnce, 2);
        Register(kLooping, 0);
        Register(kBanner, 2);
        // Mode 2 plays once and mode 0 loops: 4098 to 4103 end by themselves, while 4354 and up go
        // round again.
        for (int32_t id : {4098, 4100, 4101, 4103, 4354, 4355, 4359, 4609, 4610, 4611,
                           4613, 4614, 4866, 4867, 5121, 5122, 5123, 5124, 5125, 5126})
            Register(id, id < 4354 ? 2 : 0);
        Messages().StopAll();
    }
    ~HudAnimMessageTest() override {
        HudAnimMessage::DestroyInstance();
        CBrvLibrary::DestroyInstance();
    }

    // The library takes over the set. Having no notes, the set draws nothing and serves as a 100
    // ms length of time.
    static void Register(int32_t id, int32_t mode) {
        auto set = std::make_unique<CBrvAnimationSet>();
        set->SetEndTime(100.0f);
        set->SetDefaultMode(mode);
        CBrvLibrary::GetInstance().Register(uint32_t(id), std::move(set));
    }
    static HudAnimMessage& Messages() { return HudAnimMessage::GetInstance(); }
    // One frame of drawing 60 ms later.
    void DrawFrame() {
        // The clock has to move before the draw. At 60 ms a step, a 100 ms set is still running
        // one frame after its start (60) and over after two (120).
        clock.AdvanceMs(60);
        Messages().Draw();
    }
    // Counts occupied slots, including those still waiting for release, since a slot has its
    // messageId from Play on.
    int32_t ShownCount() {
        int32_t shown = 0;
        for (int32_t i = 0; i < HudAnimMessage::kSlotCount; ++i) shown += Messages().Slot(i).messageId != 0;
        return shown;
    }
    // Armed with a gun firing `perShot` rounds a shot, holding `rounds`, of ammunition type 0.
    void ArmWith(uint32_t perShot, int32_t rounds) {
        // A failed ASSERT in this helper leaves the helper, not the calling test. A further call
        // replaces the gun, so a test can step through round counts.
        testsupport::ArmedGun gun;
        gun.weapon.ammunitionPerUse = perShot;
        gun.rounds = rounds;
        ASSERT_TRUE(testsupport::ArmPlayer(*GetClientSession(), gun));
        std::vector<ItemTemplate> shells(2);
        shells[1].subType = 0;
        ASSERT_TRUE(LoadKindRows(GetClientSession()->Registry(), shells, 54));
    }
    // The worn machine at that durability of 200.
    void MachineDurability(int32_t durability) {
        // Overwrites the record under the armed machine's id, so ArmWith has to come first. The
        // first durability figure is what is left and the last, 200, the full value.
        KQ_ClientSimpleVector machine;
        machine._item_id = testsupport::kArmedMachineId;
        machine._item_template_id = testsupport::kArmedMachine;
        machine._item_count = 1;
        machine._durability = {durability, 0, 0, 0, 0, 0, 200};
        machine._item_idpack_vector = {{2001, 120002}, {2002, 110005}};
        serialbuffer bytes;
        machine.Serialize(bytes);
        ASSERT_TRUE(testsupport::StoreItemRecord(GetClientSession()->ItemStore(),
                                                 testsupport::kArmedMachineId, bytes));
    }

    tagQN_CONTROLTIMER timer;
};

TEST_F(HudAnimMessageTest, AMessageWaitsBehindItsBannerThenPlaysInTheColumn) {
    // The arguments are the banner's id, the message's id and whether to keep the message after
    // one pass.
    HudAnimSlot* slot = Messages().Play(kBanner, kOnce, 0);
    ASSERT_EQ(slot, &Messages().Slot(0));
    EXPECT_EQ(slot->released, 0);
    EXPECT_NE(Messages().Banner().GetSequence(), nullptr);
    // The banner's 100 ms run from its first draw: it ends on the third frame, 120 ms on.
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(slot->released, 0) << "the banner still plays";
    DrawFrame();
    EXPECT_EQ(Messages().Banner().GetSequence(), nullptr) << "the banner reached its end";
    EXPECT_EQ(slot->released, 1);
    // Released on the third frame at 180 ms, the message is 60 ms into its 100 on the fourth and
    // 120 on the fifth, where its slot is freed.
    DrawFrame();
    EXPECT_FALSE(slot->IsFree());
    DrawFrame();
    EXPECT_TRUE(slot->IsFree()) << "keep 0: gone after one pass";
    EXPECT_EQ(Messages().FindSlot(kOnce), nullptr);
}

TEST_F(HudAnimMessageTest, AKeptMessagePlaysUntilStopped) {
    HudAnimSlot* slot = Messages().Play(0, kLooping, 1);
    ASSERT_NE(slot, nullptr);
    DrawFrame();
    EXPECT_EQ(slot->released, 1) << "no banner: released on the next frame";
    for (int i = 0; i < 10; ++i) DrawFrame();
    EXPECT_EQ(Messages().FindSlot(kLooping), slot);
    StopHudAnimMessage(kLooping);
    EXPECT_TRUE(slot->IsFree());
    EXPECT_EQ(Messages().FindSlot(kLooping), nullptr);
}

TEST_F(HudAnimMessageTest, ANewMessageReleasesTheOneWaitingBehindTheBanner) {
    // No frame is drawn in this test: the second Play itself releases the first message, so the
    // two do not queue behind the banner.
    HudAnimSlot* first = Messages().Play(kBanner, kLooping, 1);
    HudAnimSlot* second = Messages().Play(kBanner, kOnce, 1);
    EXPECT_EQ(first->released, 1);
    EXPECT_EQ(second->released, 0);
    EXPECT_EQ(second, &Messages().Slot(1));
}

TEST_F(HudAnimMessageTest, MessagesWithoutBannerPlayedInOneFrameAllReachTheColumn) {
    HudAnimSlot* reloading = Messages().Play(0, kLooping, 1);
    HudAnimSlot* replacing = Messages().Play(0, kOnce, 1);
    DrawFrame();
    EXPECT_EQ(reloading->released, 1) << "the first is not left waiting";
    EXPECT_EQ(replacing->released, 1);
}

TEST_F(HudAnimMessageTest, TheFortiethMessageIsDrawnAtTheColumnsLastRow) {
    auto pattern = std::make_unique<CBrvPattern>();
    pattern->name = u"ROW";
    auto frame = std::make_unique<CBrvFrame>();
    frame->width = 8.0f;
    frame->height = 8.0f;
    frame->delay = 100;
    frame->sprite = uint32_t(sprites->CreateSprite(u"cursor.dds", 0, 0, tagQN_FXRECT{0, 0, 8, 8}, 0,
                                                   static_cast<tagQN_STATEBLOCK*>(nullptr)));
    pattern->frames.Append(std::move(frame));
    CBrvPatternSet patterns;
    patterns.AddPattern(std::move(pattern));
    auto set = std::make_unique<CBrvAnimationSet>();
    set->SetEndTime(1000.0f);
    auto note = std::make_unique<CBrvNote>();
    note->patternName = u"ROW";
    note->duration = 1000;
    set->AddNote(std::move(note));
    CBrvLibrary::GetInstance().Register(0x7200, std::move(set));
    Messages().SetPatternsAndSounds(&patterns, nullptr);
    for (int32_t i = 0; i < HudAnimMessage::kSlotCount; ++i)
        ASSERT_NE(Messages().Play(0, 0x7200, 1), nullptr);
    // One draw both releases and draws the messages. Rows from the 20th on (80 + 28 x 19 = 612)
    // lie below the 600-pixel screen and are still recorded, so the column is not cut off there.
    DrawFrame();
    const std::vector<QnDraw2DRecord> drawn = Drawn(QnDraw2DRecord::Kind::Sprite);
    ASSERT_EQ(drawn.size(), size_t(HudAnimMessage::kSlotCount));
    // The 8 x 8 frame is centred on each row's point (0, 80 + 28 i): the 40th row's point is (0, 1172).
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].topLeft.x, -4) << i;
        EXPECT_EQ(drawn[i].topLeft.y, 80 + 28 * int(i) - 4) << i;
    }
    EXPECT_EQ(drawn.back().topLeft.y + 4, 1172);
    // The pattern set is a local and the manager outlives the test body, so the messages are
    // stopped and the pointer taken back before it goes.
    Messages().StopAll();
    Messages().SetPatternsAndSounds(nullptr, nullptr);
}

TEST_F(HudAnimMessageTest, FortySlotsAndNoMore) {
    // Play does not look for a message already showing: the same id takes a new slot forty times
    // over.
    for (int32_t i = 0; i < HudAnimMessage::kSlotCount; ++i)
        ASSERT_NE(Messages().Play(0, kLooping, 1), nullptr);
    EXPECT_EQ(Messages().Play(kBanner, kOnce, 1), nullptr) << "the 41st";
    EXPECT_NE(Messages().Banner().GetSequence(), nullptr) << "its banner starts all the same";
    EXPECT_EQ(ShownCount(), HudAnimMessage::kSlotCount);
    Messages().StopAll();
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_EQ(Messages().Banner().GetSequence(), nullptr);
}

TEST_F(HudAnimMessageTest, ShowingTwiceKeepsOneSlot) {
    ShowAnimMessage5123();
    ShowAnimMessage5123();
    EXPECT_EQ(ShownCount(), 1);
    PlayAnimMessage5124();
    EXPECT_FALSE(Messages().IsShowing(5123));
    EXPECT_TRUE(Messages().IsShowing(5124));
    StopHudAnimMessage(5124);
    PlayAnimMessage5124();
    EXPECT_FALSE(Messages().IsShowing(5124)) << "only while 5123 shows";
}

TEST_F(HudAnimMessageTest, AmmunitionWarningsFollowTheRoundsLeft) {
    struct Step {
        int32_t rounds;
        bool low, empty;
    };
    // Two rounds a shot: more than 14 rounds is enough.
    for (const Step& s : std::vector<Step>{
             {16, false, false}, {14, true, false}, {2, true, false}, {0, false, true}, {20, false, false}}) {
        // The steps follow on without a StopAll, so the update also has to take down the earlier
        // warning. In shots, 16 / 2 = 8 gives none, 14 / 2 = 7 gives low, and 0 swaps low for
        // empty.
        ArmWith(2, s.rounds);
        UpdateAmmunitionWarning();
        EXPECT_EQ(Messages().IsShowing(kLowCartridge), s.low) << s.rounds;
        EXPECT_EQ(Messages().IsShowing(kEmptyCartridge), s.empty) << s.rounds;
        EXPECT_FALSE(Messages().IsShowing(kLowEnergyPack));
    }
    GetClientSession()->ItemStore().Clear();
    // The last step left no warning up, so one is played by hand to see the update remove it.
    Messages().Play(0, kLowCartridge, 1);
    UpdateAmmunitionWarning();
    EXPECT_FALSE(Messages().IsShowing(kLowCartridge)) << "no weapon";
}

TEST_F(HudAnimMessageTest, BodyDamageWarnsFromEightyPercent) {
    ArmWith(1, 5);
    struct Step {
        int32_t durability;
        bool shown;
    };
    // Of 200: 42 left is 79 percent damage, 40 left is 80.
    for (const Step& s : std::vector<Step>{{40, true}, {42, false}, {0, true}, {200, false}}) {
        MachineDurability(s.durability);
        UpdateBodyDamageWarning();
        EXPECT_EQ(Messages().IsShowing(4610), s.shown) << s.durability;
    }
}

TEST_F(HudAnimMessageTest, TheOverloadWarningComparesTheLoadWithTheMachinesLimit) {
    constexpr int32_t kOverload = 4359;
    Messages().Play(0, kOverload, 1);
    UpdateOverloadWarning();
    EXPECT_FALSE(Messages().IsShowing(kOverload)) << "no machine worn";
    ArmWith(1, 5);
    // With a limit of 50, a load of 50'000 / 1000 = 50 just fits and 51 is over. The repeated
    // 51'000 checks that an alert already up gets no second slot.
    Objects().SetMachineCapacity(50);
    struct Step {
        int64_t weight;  // a thousand units a load
        bool shown;
    };
    for (const Step& s :
         std::vector<Step>{{50'000, false}, {51'000, true}, {51'000, true}, {10'000, false}}) {
        GetClientSession()->otherItemWeight = s.weight;
        UpdateOverloadWarning();
        EXPECT_EQ(Messages().IsShowing(kOverload), s.shown) << s.weight;
        EXPECT_LE(ShownCount(), 1);
    }
}

TEST_F(HudAnimMessageTest, TheWeaponBrokenWarningShowsWhileTheWeaponCannotBeUsed) {
    for (auto [durability, shown] : std::vector<std::pair<int32_t, bool>>{{0, true}, {5, false}}) {
        // The gun is replaced in each step, so the second one has to clear the warning raised at
        // durability 0.
        testsupport::ArmedGun gun;
        gun.durability = durability;
        ASSERT_TRUE(testsupport::ArmPlayer(*GetClientSession(), gun));
        UpdateWeaponBrokenWarning();
        EXPECT_EQ(Messages().IsShowing(4614), shown) << durability;
    }
}

}  // namespace
