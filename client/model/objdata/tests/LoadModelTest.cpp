/*
 * Loads a model through ObjectDataManager and watches the setup routine registered with
 * SetCallback. One test records the routine's calls to see when it runs; the other registers
 * SetupHandAttachSlots and follows a model id through the equip links to weapon keys, and through
 * the weapon links to the items its sub-objects and hands get.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/tests/ModelFixture.h"
#include "client/player/HandAttachSlots.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

using modeltest::kBlade;
using modeltest::kGun;

// The routine is a plain function, so its calls are collected in a global, which the fixture
// empties because it outlives each test.
std::vector<std::pair<ModelObject*, uint32_t>> g_setups;
void RecordSetup(ModelObject& model, uint32_t modelId) { g_setups.emplace_back(&model, modelId); }

constexpr char16_t kMachineSet[] = u"resource/OBJECT/machine.set";

class LoadModelTest : public modeltest::ModelTest {
  protected:
    LoadModelTest() {
        g_setups.clear();
        files.AddFile("resource/OBJECT/machine.set", testsupport::WriteModelSet(Machine()));
    }
};

TEST_F(LoadModelTest, TheSetupRoutineRunsOnlyWhenAskedAndOnlyOnALoadedModel) {
    // SetCallback returns the routine in force after the call, so passing null is a way to ask for
    // the current one.
    EXPECT_EQ(objects.SetCallback(RecordSetup), RecordSetup);
    EXPECT_EQ(objects.SetCallback(nullptr), RecordSetup) << "a null routine is not stored";
    std::unique_ptr<ModelObject> plain = objects.LoadModel(kMachineSet, 5, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->GetSubObjectSet(), nullptr);
    EXPECT_TRUE(g_setups.empty());
    std::unique_ptr<ModelObject> equipped = objects.LoadModel(kMachineSet, 6, true);
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(g_setups, (std::vector<std::pair<ModelObject*, uint32_t>>{{equipped.get(), 6}}));
    EXPECT_EQ(objects.LoadModel(u"resource/OBJECT/none.set", 7, true), nullptr);
    EXPECT_EQ(g_setups.size(), 1u) << "a model that did not load is not set up";
    objects.Clear();
    EXPECT_NE(objects.SetCallback(nullptr), RecordSetup) << "the do-nothing routine is back";
    EXPECT_EQ(objects.LoadModel(kMachineSet, 5, false), nullptr) << "no factory after Clear";
}

TEST_F(LoadModelTest, TheSetupHandAttachSlotsSetsUpEveryPairAndDrawsOnlyTheHandedOnes) {
    constexpr uint32_t kModel = 0x400005, kBladeKey = 11, kGunKey = 12;
    // The equip row gives the blade hand code 0 and the gun hand code 1. Only the blade's weapon
    // row names kModel; the gun's names model 1, so its item comes from the fallback to the first
    // pair.
    files.AddFile("resource/OBJECT/OBJ_0007/EquipLink.bin",
                  testsupport::WriteLinkFile({{kModel, {{kBladeKey, 0}, {kGunKey, 1}}}}));
    files.AddFile("resource/OBJECT/OBJ_0007/WeaponLink.bin",
                  testsupport::WriteLinkFile({{kBladeKey, {{kModel, kBlade}}}, {kGunKey, {{1, kGun}}}}));
    ASSERT_TRUE(objects.Load());
    objects.SetCallback(SetupHandAttachSlots);
    std::unique_ptr<ModelObject> machine = objects.LoadModel(kMachineSet, kModel, true);
    ASSERT_NE(machine, nullptr);
    const SubObjectSet& set = *machine->GetSubObjectSet();
    EXPECT_EQ(set.GetItem(0), kBlade);
    EXPECT_EQ(set.GetItem(1), kGun) << "the key's first pair for a model without its own";
    EXPECT_EQ(machine->Hands()[0].itemId, kGun);
    EXPECT_EQ(machine->Hands()[1].itemId, -1) << "hand code 0 draws nothing";
    ASSERT_NE(machine->GetSlotPart(machine->Hands()[0].slot), nullptr);

    std::unique_ptr<ModelObject> other = objects.LoadModel(kMachineSet, 99, true);
    EXPECT_EQ(other->GetSubObjectSet()->GetItem(0), 0) << "no equip link row";
}

}  // namespace
