/*
 * Runs back NPC objects through a small test world and checks what they show at each game hour:
 * which schedule is active, which action and motion step play, and where the model is drawn. The
 * usual path is to load NPC data, create and place an object, set the hour, then run a frame and
 * look at the result. Later tests cover file name checks, the object factory, the ground anchor of
 * models and the text dump. Order matters, because the expected states count frames exactly, so
 * one more or one fewer Frame() changes the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "client/npc/BackNpcObjectFactory.h"
#include "client/npc/tests/NpcWorldFixture.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

using npctest::Action;
using npctest::kGroup;
using npctest::Npc;
using npctest::Schedule;

constexpr float kPi = 3.14159265f;

// Schedule 10 runs from 22 for 4 hours with the idle action 1 and the reaction 2; schedule 11 from 2 for
// 20 hours names only action 3, two steps of 3 frames each. NPC 1000 follows schedule 10 alone, NPC 1001
// schedule 10 and then 11.
npctest::NpcData NightData() {
    npctest::NpcData data;
    data.actions = {Action(1, {{u"stand.AET", 1}}), Action(2, {{u"bow.AET", 0}}),
                    Action(3, {{u"step_a.AET", 0}, {u"step_b.AET", 0}})};
    // Schedule 10 ends at 22 + 4 = 26, which is 2 in the morning, and schedule 11 ends at 2 + 20 =
    // 22. Together they cover the whole day without overlap, so NPC 1001 is present at every hour,
    // while NPC 1000 is absent from 2 to 22.
    data.schedules = {Schedule(10, 22, 4, {1, 2}), Schedule(11, 2, 20, {3})};
    // Model 41 names a file outside the model folder on purpose. NPC 1002 uses it to show an
    // object that exists without a model.
    data.models = {{40, u"guard.DET"}, {41, u"../guard.DET"}};
    data.records = {Npc(1000, {10}), Npc(1001, {10, 11}), Npc(1002, {10}, 41)};
    return data;
}

class BackNpcObjectTest : public npctest::NpcWorldTest {
  protected:
    BackNpcObjectTest() {
        AddNpcModel("guard.DET", {});
        // The motion lengths are in frames. The idle motion is long enough not to end in any test
        // here, while the others are short so that their end can be reached in a few frames.
        AddMotion("stand.AET", 100);
        AddMotion("bow.AET", 2);
        AddMotion("step_a.AET", 3);
        AddMotion("step_b.AET", 3);
        Load(NightData());
    }
    // The NPC's object made and placed at the origin, in view of the camera.
    BackNpcObject& Place(std::uint32_t npcId) {
        EXPECT_NE(manager->CreateObject(kGroup, npcId), nullptr);
        BackNpcObject* object = Object(npcId);
        EXPECT_TRUE(object && object->SetTransform({}));
        return *object;
    }
    // Gives -1 when no action is playing, so that absence and the gap between two actions can be
    // compared like an ordinary id.
    static std::int32_t ActionId(const BackNpcObject& object) {
        return object.CurrentAction() ? object.CurrentAction()->actionId : -1;
    }
    // Searches from the newest record backwards, so the result is the last update made, or null if
    // there was none. It points into the hierarchy's own records, so read it before running more
    // frames.
    const QnHierarchyRecord* LastUpdate() const {
        for (auto at = hierarchy.Records().rbegin(); at != hierarchy.Records().rend(); ++at) {
            if (at->kind == QnHierarchyRecord::Kind::UpdateDrawElement) return &*at;
        }
        return nullptr;
    }
};

// Only whole hours count and the result wraps at 24. 900 minutes are 15 hours, and 9 + 15 = 24
// gives hour 0; 1440 minutes are a full day and lead back to 9; 59 minutes are not yet an hour.
TEST_F(BackNpcObjectTest, LocalHourCountsTheGameMinutesFromNine) {
    EXPECT_EQ(GetLocalHour(0u), 9);
    EXPECT_EQ(GetLocalHour(900u), 0);
    EXPECT_EQ(GetLocalHour(1440u), 9);
    EXPECT_EQ(GetLocalHour(59u), 9);
    EXPECT_EQ(GetLocalHour(60u), 10);
    EXPECT_EQ(GetLocalHour(), 9) << "the game clock at minute 0";
}

TEST_F(BackNpcObjectTest, WithoutAnObjectDirectoryThereIsNoManagerAndNothingIsFound) {
    EXPECT_EQ(GetBackNpcManager(), manager);
    ASSERT_NE(FindBackNpcAction(2), nullptr);
    ASSERT_NE(FindBackNpcModel(40), nullptr);
    EXPECT_EQ(FindBackNpcAction(4), nullptr);
    // The ids looked up below were found a moment ago. With the directory gone the same calls must
    // return null, so callers have to be ready for null even for ids that exist in the data.
    WorldObjectDirectory().reset();
    EXPECT_EQ(GetBackNpcManager(), nullptr);
    EXPECT_EQ(FindBackNpcAction(2), nullptr);
    EXPECT_EQ(FindBackNpcModel(40), nullptr);
}

TEST_F(BackNpcObjectTest, PresentFromTheLoginHourForTheExistTime) {
    BackNpcObject& npc = Place(1000);
    // The hours step across midnight: login at 22 plus 4 hours covers 22, 23, 0 and 1. The end
    // hour itself is already outside, so the NPC is gone at 2.
    const std::vector<std::pair<std::uint16_t, bool>> hours = {{21, false}, {22, true}, {23, true},
                                                               {0, true},   {1, true},  {2, false}};
    for (const auto& [hour, present] : hours) {
        SetHour(hour);
        Frame();
        EXPECT_EQ(npc.ScheduleIndex() != -1, present) << "at " << hour;
        EXPECT_EQ(npc.IsVisible(), present) << "at " << hour;
        EXPECT_EQ(ActionId(npc), present ? 1 : -1) << "the idle action while present, at " << hour;
    }
}

TEST_F(BackNpcObjectTest, AScheduleChangeDropsAnActionItDoesNotNameAndStartsItsIdleInTheSameFrame) {
    BackNpcObject& npc = Place(1001);
    int changes = 0;
    SetBackNpcScheduleRoutine(npc, [&](const BackNpcData& data) {
        EXPECT_EQ(data.npcDataId, 1001);
        ++changes;
    });
    // ScheduleIndex is the position in the NPC's own list {10, 11}, not a schedule id: 1 means
    // schedule 11 here and 0 means schedule 10.
    SetHour(20);
    Frame();
    EXPECT_EQ(npc.ScheduleIndex(), 1) << "schedule 11 from 2 to 22";
    EXPECT_EQ(changes, 0) << "the first activation is no change";
    SetHour(1);
    Frame();
    EXPECT_EQ(npc.ScheduleIndex(), 0);
    EXPECT_EQ(ActionId(npc), 1);
    EXPECT_EQ(changes, 1);
    // At hour 2 schedule 10 ends and schedule 11 begins. Action 1 is not in the list {3} of
    // schedule 11, so it cannot play on. Unlike an action that runs to its end, this change leaves
    // no frame without an action.
    SetHour(2);
    Frame();
    EXPECT_EQ(npc.ScheduleIndex(), 1);
    EXPECT_EQ(ActionId(npc), 3) << "action 1 dropped, the new idle started at once";
    EXPECT_EQ(npc.StepIndex(), 0u);
    EXPECT_EQ(changes, 2);
}

TEST_F(BackNpcObjectTest, TheScheduleRoutineHearsOfTheLogoutAndTheFacingIsDropped) {
    BackNpcObject& npc = Place(1000);
    int changes = 0;
    SetBackNpcScheduleRoutine(npc, [&](const BackNpcData&) { ++changes; });
    SetHour(22);
    Frame();
    EXPECT_EQ(changes, 0);
    // Any facing other than the default will do, since the check after the logout is that the
    // default value is back.
    SetBackNpcFacing(npc, {0, 0, 1, 0});
    SetHour(2);
    Frame();
    EXPECT_EQ(changes, 1) << "the logout is a change";
    EXPECT_EQ(npc.ScheduleIndex(), -1);
    EXPECT_EQ(npc.CurrentAction(), nullptr);
    EXPECT_EQ(npc.Facing(), tagQN_QUATERNION{});
    // Passing nullptr replaces the routine. The following login has to run through with nothing to
    // call, and the count stays where the logout left it.
    SetBackNpcScheduleRoutine(npc, nullptr);
    SetHour(22);
    Frame();
    EXPECT_EQ(changes, 1) << "the empty routine in its place";
}

TEST_F(BackNpcObjectTest, AnEndedMotionStepsOnAndAfterTheLastStepTheIdleComesBack) {
    BackNpcObject& npc = Place(1001);
    SetHour(12);
    // Both values are kept for each frame so that the whole sequence is compared at once,
    // including the single frame in which no action plays.
    std::vector<std::pair<std::int32_t, std::uint32_t>> seen;  // action and step after each frame
    for (int frame = 0; frame < 7; ++frame) {
        Frame();
        seen.push_back({ActionId(npc), npc.StepIndex()});
    }
    // One motion frame a frame: a motion of 3 frames ends in the third.
    const std::vector<std::pair<std::int32_t, std::uint32_t>> expected = {{3, 0}, {3, 0},  {3, 1}, {3, 1},
                                                                          {3, 1}, {-1, 0}, {3, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(BackNpcObjectTest, ATalkPlaysTheReactionOnceAndTheIdleReturns) {
    BackNpcObject& npc = Place(1000);
    SetHour(23);
    Frame();
    ASSERT_EQ(ActionId(npc), 1);
    // The reaction replaces the idle action during the call itself, with no frame in between. Its
    // 2-frame motion then ends in the second frame, which shows no action, and the third frame
    // brings the idle action back.
    StartBackNpcReaction(npc);
    EXPECT_EQ(ActionId(npc), 2) << "the second action of the schedule";
    Frame();
    EXPECT_EQ(ActionId(npc), 2) << "its only motion lasts 2 frames";
    Frame();
    EXPECT_EQ(ActionId(npc), -1);
    Frame();
    EXPECT_EQ(ActionId(npc), 1) << "the idle action again";

    // Hour 3 lies outside 22 to 2, so the NPC has no active schedule and therefore no second
    // action to take.
    SetHour(3);
    Frame();
    StartBackNpcReaction(npc);
    EXPECT_EQ(npc.CurrentAction(), nullptr) << "absent: nothing starts";
}

TEST_F(BackNpcObjectTest, AScheduleWithOneActionIdHasNoReaction) {
    BackNpcObject& npc = Place(1001);
    SetHour(12);
    Frame();
    ASSERT_EQ(ActionId(npc), 3);
    Frame();
    // The reaction is the second id of the active schedule, and schedule 11 lists only one. The
    // call must then leave the current action alone instead of clearing it or reading past the
    // list.
    StartBackNpcReaction(npc);
    EXPECT_EQ(ActionId(npc), 3) << "the idle action plays on";
    EXPECT_EQ(npc.StepIndex(), 0u);
}

TEST_F(BackNpcObjectTest, TheModelIsDrawnAtItsPlacementTurnedByItsFacing) {
    BackNpcObject& npc = Place(1000);
    SetHour(22);
    // Both turns are about z, so they simply add up: a quarter turn plus an eighth gives 3/4 of
    // pi. The order in which the two are multiplied makes no difference to this result.
    const tagQN_QUATERNION placed = tagQN_QUATERNION::FromEuler({0, 0, kPi / 2});
    const tagQN_QUATERNION facing = tagQN_QUATERNION::FromEuler({0, 0, kPi / 4});
    ASSERT_TRUE(npc.SetTransform({placed, {1, 1, 1}, {3, 4, 0}}));
    SetBackNpcFacing(npc, facing);
    Frame();
    const QnHierarchyRecord* update = LastUpdate();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->flags, 3u);
    const tagQN_4DMATRIX expected =
        tagQN_3DQST{tagQN_QUATERNION::FromEuler({0, 0, 3 * kPi / 4}), {1, 1, 1}, {3, 4, 0}}.Matrix();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(update->transform.m[r][c], expected.m[r][c], 1e-5f);
    }
    // The facing is applied only when drawing. Were it written into the placement, it would be
    // added again with each frame and the NPC would keep turning.
    tagQN_3DQST kept;
    npc.GetTransform(kept);
    EXPECT_EQ(kept.rotation, placed) << "the facing is not stored in the placement";
}

TEST_F(BackNpcObjectTest, AModelNameLeadingOutOfTheFolderLoadsNoModel) {
    // Place() is not used here, because it expects SetTransform to succeed. Creating the object
    // works even so; the refused model name shows up as a failed SetTransform and a missing draw
    // element.
    ASSERT_NE(manager->CreateObject(kGroup, 1002), nullptr);
    BackNpcObject& npc = *Object(1002);
    EXPECT_FALSE(npc.SetTransform({}));
    EXPECT_EQ(npc.DrawElement(), nullptr);
    SetHour(22);
    Frame();
    EXPECT_FALSE(npc.IsVisible()) << "present, but nothing to draw";
}

TEST(BackNpcPathTest, ModelAndMotionNamesAreJoinedUnderTheirFolders) {
    struct Case {
        std::u16string name;
        bool made;
        std::u16string model, motion;
    };
    // Refused are an empty name, names that climb with "..", a leading slash, a drive prefix and
    // an embedded NUL, while a plain subfolder is allowed. The last name is given its length of
    // 10, because otherwise the string would stop at the NUL and become the harmless "guard".
    const std::vector<Case> cases = {
        {u"guard.DET", true, u"./resource/OBJECT/OBJ_0012/guard.DET",
         u"./resource/MOTION/MOT_0001/guard.DET"},
        {u"sub/walk.AET", true, u"./resource/OBJECT/OBJ_0012/sub/walk.AET",
         u"./resource/MOTION/MOT_0001/sub/walk.AET"},
        {u"", false, u"", u""},
        {u"../guard.DET", false, u"", u""},
        {u"a/../../b.DET", false, u"", u""},
        {u"/etc/guard.DET", false, u"", u""},
        {u"C:guard.DET", false, u"", u""},
        {std::u16string(u"guard\0.DET", 10), false, u"", u""},
    };
    for (const Case& c : cases) {
        std::u16string model, motion;
        EXPECT_EQ(MakeBackNpcModelPath(c.name, model), c.made) << npctest::Narrow(c.name);
        EXPECT_EQ(MakeBackNpcMotionPath(c.name, motion), c.made) << npctest::Narrow(c.name);
        // The expected paths are compared only for accepted names; what a refused call leaves in
        // the output string is not laid down here.
        if (c.made) {
            EXPECT_EQ(model, c.model);
            EXPECT_EQ(motion, c.motion);
        }
    }
}

TEST(BackNpcFactoryTest, OnlyBackNpcDescriptorsMakeObjects) {
    const BackNpcObjectFactory factory;
    EXPECT_TRUE(factory.Accepts(1));
    EXPECT_FALSE(factory.Accepts(0));
    // A plain ObjectDescriptor has kind 0, so Create answers with null rather than an object of
    // the wrong type.
    EXPECT_EQ(factory.Create(ObjectDescriptor{}), nullptr);
    BackNpcDescriptor descriptor;
    // The record names schedule 10 but the descriptor's schedule list stays empty. An object is
    // made all the same, with its name and nationality taken from the record.
    descriptor.npcData = Npc(7, {10});
    const auto object = factory.Create(descriptor);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetKind(), 1);
    std::u16string name;
    object->GetName(name);
    EXPECT_EQ(name, descriptor.npcData.name);
    EXPECT_EQ(object->GetNationality(), descriptor.npcData.nationality);
}

// Models whose "GROUNDCENTER" sits at a pose below the root, placed at (10, 20, 0): in a ground area the
// root takes the inverse of that pose, so the centre stands on the placement point; in a space area the
// root keeps its pose.
class BackNpcAnchorTest : public npctest::NpcWorldTest {};

TEST_F(BackNpcAnchorTest, InAGroundAreaTheGroundCentreStandsOnThePlacement) {
    struct Case {
        std::u16string name;
        tagQN_3DQST centre;  // the centre's pose below the root
        bool ground;
        tagQN_3DQST rootPose;  // worked out by hand
    };
    const tagQN_QUATERNION quarter = tagQN_QUATERNION::FromEuler({0, 0, kPi / 2});
    // For the scaled case the inverse halves the scale, and the offset is halved with it: -4 * 0.5
    // = -2. In the space area the expected root is the default pose, whatever the centre says.
    const std::vector<Case> cases = {
        {u"raised.DET", {{}, {1, 1, 1}, {0, 0, 2}}, true, {{}, {1, 1, 1}, {0, 0, -2}}},
        // The centre turned a quarter about z at (1, 0, 0): the root turns back, and (-1, 0, 0) turned
        // back a quarter is (0, 1, 0).
        {u"turned.DET", {quarter, {1, 1, 1}, {1, 0, 0}}, true, {quarter.Conjugate(), {1, 1, 1}, {0, 1, 0}}},
        {u"scaled.DET", {{}, {2, 2, 2}, {0, 0, 4}}, true, {{}, {0.5f, 0.5f, 0.5f}, {0, 0, -2}}},
        {u"spaced.DET", {{}, {1, 1, 1}, {0, 0, 2}}, false, {}},
    };
    npctest::NpcData data;
    // Lasts all 24 hours, so the hour plays no part, and lists no actions, so there is no motion
    // to pose the model.
    data.schedules = {Schedule(10, 0, 24, {})};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        QnModelFrame centre = xmtest::SquareFrame("GROUNDCENTER", 0);
        const tagQN_4DMATRIX m = cases[i].centre.Matrix();
        for (int r = 0; r < 4; ++r) {
            // The local matrix is a flat array stored row by row: row 1, column 3, the y offset,
            // goes to element 7.
            for (int c = 0; c < 4; ++c) centre.local[std::size_t(r * 4 + c)] = m.m[r][c];
        }
        AddNpcModel(npctest::Narrow(cases[i].name), {centre});
        data.models.push_back({std::int32_t(40 + i), cases[i].name});
        data.records.push_back(Npc(std::int32_t(1000 + i), {10}, std::int32_t(40 + i)));
    }
    Load(data);
    const tagQN_3DQST placement{{}, {1, 1, 1}, {10, 20, 0}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The area decides between ground and space handling, so it has to be set before the
        // object is made and placed.
        GetGameState()->areaNumber = c.ground ? 1 : GameState::kFirstSpaceArea;
        ASSERT_NE(manager->CreateObject(kGroup, std::uint32_t(1000 + i)), nullptr) << npctest::Narrow(c.name);
        BackNpcObject& npc = *Object(std::uint32_t(1000 + i));
        ASSERT_TRUE(npc.SetTransform(placement)) << npctest::Narrow(c.name);
        const tagQN_3DQST& root = npc.DrawElement()->root->pose;
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1 instead of the components.
        EXPECT_NEAR(std::abs(root.rotation.Dot(c.rootPose.rotation)), 1.0f, 1e-5f) << npctest::Narrow(c.name);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR((&root.scale.x)[axis], (&c.rootPose.scale.x)[axis], 1e-5f) << npctest::Narrow(c.name);
            EXPECT_NEAR((&root.translation.x)[axis], (&c.rootPose.translation.x)[axis], 1e-5f)
                << npctest::Narrow(c.name);
        }
        // In a space area the centre keeps its own offset from the placement, 2 units up in this
        // case, so the checks below would not hold.
        if (!c.ground) continue;
        const tagQNF_FRAME* centre = npc.DrawElement()->FindFrame("GROUNDCENTER");
        ASSERT_NE(centre, nullptr);
        // Column 3 holds the translation. No frame has been run, so SetTransform itself must have
        // brought the world matrices up to date.
        EXPECT_NEAR(centre->world.m[0][3], 10.0f, 1e-4f)
            << npctest::Narrow(c.name) << ": the centre on the placement";
        EXPECT_NEAR(centre->world.m[1][3], 20.0f, 1e-4f) << npctest::Narrow(c.name);
        EXPECT_NEAR(centre->world.m[2][3], 0.0f, 1e-4f) << npctest::Narrow(c.name);
    }
}

TEST_F(BackNpcObjectTest, TheDumpNamesTheModelTheActionAndThePlacementFramedInTheLog) {
    BackNpcObject& npc = Place(1000);
    const std::u16string absent = DumpOf([&] { npc.Dump(1); });
    // rfind with position 0 tests only the start of the text, so nothing may be printed before the
    // opening line.
    EXPECT_EQ(absent.rfind(u"  *** Back NPC Object Dump Start ***\r\n", 0), 0u) << npctest::Narrow(absent);
    EXPECT_NE(absent.find(u"   Object Model ID      = 40\r\n"), std::u16string::npos);
    EXPECT_EQ(absent.find(u"Current Action ID"), std::u16string::npos) << "no action while absent";

    SetHour(22);
    Frame();
    ASSERT_TRUE(
        npc.SetTransform({tagQN_QUATERNION::FromEuler({0, 0, kPi / 2}), {1, 1, 1}, {1.5f, -2, 0.25f}}));
    const std::u16string present = DumpOf([&] { npc.Dump(1); });
    EXPECT_NE(present.find(u"   Current Action ID    = 1\r\n   Current Motion Index = 0\r\n"),
              std::u16string::npos)
        << npctest::Narrow(present);
    // The rotation is printed as angles in radians with three decimals: a quarter turn, 1.5708,
    // becomes 1.571.
    EXPECT_NE(present.find(u"   World Rotate    X:0.000 Y:0.000 Z:1.571\r\n"), std::u16string::npos);
    EXPECT_NE(present.find(u"   World Translate X:1.500 Y:-2.000 Z:0.250\r\n"), std::u16string::npos);
    EXPECT_GE(present.size(), 38u);
    // The closing line has 36 characters plus the line end of two, which makes 38. Nothing may
    // follow it.
    EXPECT_EQ(present.substr(present.size() - 38), u"  **** Back NPC Object Dump End ****\r\n");
}

}  // namespace
