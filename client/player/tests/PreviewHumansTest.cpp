/*
 * Builds the humans shown as previews in the object manager's model slots and checks how they are
 * dressed, armed and undressed. The own player's gender flag decides which human an empty slot
 * receives; a filled slot keeps its model. Looks, weapons and releases work on a model's parts
 * manager, which first collects links and then applies them to the model, so the tests look at the
 * links and the model's frames separately. A machine is loaded beside the human to check that each
 * call refuses the wrong kind of model.
 */
#include "client/player/PreviewHumans.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "client/model/ModelObject.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/tests/ModelFixture.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmHumanObject.h"
#include "client/xm/XmModelFactory.h"
#include "client/xm/XmPartsLink.h"
#include "qn/formats/AnimationFile.h"

namespace {

using Link = std::tuple<int32_t, int32_t, int32_t>;  // parts id, colour id, attach id

// Keeps the order of the links, so a comparison checks their sequence as well as their contents.
std::vector<Link> Links(const CXmPartsLinkManager& links) {
    std::vector<Link> out;
    for (uint32_t i = 0; i < links.Count(); ++i) {
        const CXmPartsLinkData& link = *links.GetPartsLink(i);
        out.emplace_back(link.partsId, link.colourId, link.attachId);
    }
    return out;
}

class PreviewHumansTest : public modeltest::ModelTest {
  protected:
    // The previews take their gender from the registered own player, and a one-frame neutral pose
    // is supplied for each of the two sexes. Both must be in place before the first build.
    PreviewHumansTest() {
        GetGameState()->SetOwnPlayer(&own);
        for (const char* pose : {"MOT_0002/P_M10_NEUTRAL", "MOT_0003/P_F10_NEUTRAL"})
            files.AddFile(std::string("resource/MOTION/") + pose,
                          WriteAnimationFile({.length = 1, .tracks = {}}));
    }
    ~PreviewHumansTest() override {
        // The slots are emptied while the game state and the session still exist; those are taken
        // down afterwards.
        objects.ReleaseModelSlot(0);
        objects.ReleaseModelSlot(1);
        GetGameState()->SetOwnPlayer(nullptr);
        DestroyClientSession();
    }
    PlayerObject own;
};

TEST_F(PreviewHumansTest, TheOwnPlayersGenderChoosesTheHumanAndAFilledSlotIsOnlyDressedAgain) {
    // Only slots 0 and 1 exist for previews, so index 2 is refused.
    EXPECT_FALSE(BuildHumanPreviewModel(2));
    own.flags = 0x20000;
    BuildHumanPreviewModel(0);
    // A reference to the slot itself, not to the model in it: the comparison after the second
    // build sees whatever the slot holds by then.
    std::unique_ptr<CXm3DObject>& slot = *objects.GetModelSlot(0);
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->GetClassType(), 1);
    EXPECT_EQ(static_cast<CXmHumanObject&>(*slot).SexType(), 1) << "the female human";
    const CXm3DObject* built = slot.get();
    // The gender now differs from that of the human in slot 0. The same pointer afterwards shows
    // that a filled slot is not rebuilt even then, while the empty slot 1 gets the male human.
    own.flags = 0;
    BuildHumanPreviewModel(0);
    EXPECT_EQ(slot.get(), built) << "kept";
    BuildHumanPreviewModel(1);
    EXPECT_EQ(static_cast<CXmHumanObject&>(**objects.GetModelSlot(1)).SexType(), 0);
    EXPECT_FALSE(objects.ApplyPreviewLooks(2));
    GetGameState()->SetOwnPlayer(nullptr);
    objects.ReleaseModelSlot(1);
    EXPECT_FALSE(BuildHumanPreviewModel(1)) << "no own player for an empty slot";
}

TEST_F(PreviewHumansTest, LooksPartsGoInByLooksIndexOrTemplateAndWeaponsByPlace) {
    // A filled slot is all this test needs, whatever the build returns.
    ASSERT_TRUE(BuildHumanPreviewModel(0) || *objects.GetModelSlot(0));
    CXm3DObject* human = objects.GetModelSlot(0)->get();
    // Colour indexes 8 and 9 link the body and the head.
    ASSERT_TRUE(ModelObject::ApplyPartColours(human, {LooksPart(7, 15000, 8, 3), LooksPart(9, 20000, 9, 4)}));
    auto& wear = dynamic_cast<CXmHumanWearManager&>(*human->PartsManager());
    EXPECT_EQ(wear.BodyLink().partsId, 7) << "a kind 1 template by its looks index";
    EXPECT_EQ(wear.BodyLink().colourId, 3);
    EXPECT_EQ(wear.HeadLink().partsId, 20000);
    EXPECT_FALSE(ModelObject::ApplyPartColours(nullptr, {}));

    std::unique_ptr<CXm3DObject> machine =
        ModelFactory::LoadModel(u"resource/OBJECT/machine.DET", nullptr, 1);
    ASSERT_NE(machine, nullptr);
    EXPECT_FALSE(ModelObject::ApplyPartColours(machine.get(), {})) << "not a human";
    ASSERT_TRUE(ModelFactory::AssignPartsManager(*machine, 8));
    constexpr int32_t kShield = 360001, kGun = 280001;
    // The -1 marks an empty place and adds no link. The shield in place 1 goes to attach point 4
    // and the gun in place 2 to attach point 3, both in colour 5.
    ASSERT_TRUE(ModelObject::ApplyWeaponParts(machine.get(), {{-1, kShield, kGun}, 5}, 2));
    EXPECT_EQ(Links(*machine->PartsManager()), (std::vector<Link>{{kShield, 5, 4}, {kGun, 5, 3}}));
    // The earlier links are replaced, not added to. Place 1 accepts only a shield, so the second
    // gun gets no link.
    ASSERT_TRUE(ModelObject::ApplyWeaponParts(machine.get(), {{kGun, kGun}, 0}, 0));
    EXPECT_EQ(Links(*machine->PartsManager()), (std::vector<Link>{{kGun, 0, 3}}))
        << "place 1 without a shield";
    EXPECT_FALSE(ModelObject::ApplyWeaponParts(human, {{kGun}, 0}, 0)) << "not a machine";
    ModelFactory::ReleaseModel(machine);
}

TEST_F(PreviewHumansTest, ReleasingThePreviewPartsBeforeARebuildUndressesAfterItOnlyEmptiesTheBatch) {
    ASSERT_TRUE(BuildHumanPreviewModel(0) || *objects.GetModelSlot(0));
    CXm3DObject* human = objects.GetModelSlot(0)->get();
    auto& wear = dynamic_cast<CXmHumanWearManager&>(*human->PartsManager());
    // Clears, adds and applies in that order, so that both the links and the model show the coat.
    // A failed assertion in here leaves only the lambda, and the test goes on after the call.
    const auto putOnCoat = [&] {
        wear.ClearParts();
        ASSERT_GE(wear.AddParts(int32_t(xmtest::kCoat), xmtest::kItemColour, 2), 0);
        wear.ApplyParts();
        ASSERT_NE(human->GetCurrentDET()->FindFrame("coat"), nullptr);
    };
    constexpr uint32_t kCoatRegions = kXmInfluenceChest | kXmInfluenceArm;

    putOnCoat();
    ASSERT_TRUE(ModelObject::ReleasePreviewParts(human, 1));
    EXPECT_EQ(wear.Count(), 0u) << "after a rebuild the links go";
    EXPECT_EQ(wear.AttachPartsFlag(), kCoatRegions) << "and the model keeps what it shows";
    EXPECT_NE(human->GetCurrentDET()->FindFrame("coat"), nullptr);

    // The first release took the links away, so the coat is put on again to start the second case
    // from the same state.
    putOnCoat();
    ASSERT_TRUE(ModelObject::ReleasePreviewParts(human, 0));
    EXPECT_EQ(wear.Count(), 0u);
    EXPECT_EQ(wear.AttachPartsFlag(), 0u) << "before a rebuild the model hears the empty batch";
    EXPECT_EQ(human->GetCurrentDET()->FindFrame("coat"), nullptr) << "and drops the coat";

    EXPECT_FALSE(ModelObject::ReleasePreviewParts(nullptr, 0));
    std::unique_ptr<CXm3DObject> machine =
        ModelFactory::LoadModel(u"resource/OBJECT/machine.DET", nullptr, 1);
    ASSERT_NE(machine, nullptr);
    // The machine is given a parts manager so that the refusal below is due to the kind of model
    // and not to a missing manager.
    ASSERT_TRUE(ModelFactory::AssignPartsManager(*machine, 8));
    EXPECT_FALSE(ModelObject::ReleasePreviewParts(machine.get(), 0)) << "not a human";
    ModelFactory::ReleaseModel(machine);
}

}  // namespace
