/*
 * Tests the factory functions through which models, humans and their parts managers are made and
 * released, along with the object manager's make slot beneath them. Loading takes a model or
 * object file and a second file name whose kind decides whether the object leaves with a state
 * combiner or with a material group. Finished objects are handed over as owning pointers, and a
 * successful release empties the caller's pointer. The last test covers what a wear manager keeps
 * when the object manager is initialised again.
 */
#include "client/xm/XmModelFactory.h"

#include <gtest/gtest.h>

#include "client/xm/XmHumanObject.h"
#include "client/xm/XmMaterialGroup.h"
#include "client/xm/XmPartsLink.h"
#include "client/xm/tests/XmHumanFixture.h"
#include "tests/support/AssetLibraryFiles.h"

namespace {

class FactoryTest : public xmtest::HumanTest {
  protected:
    // Two models of one frame each, both using the material "paint". The object file names them
    // without a folder, and they are found beside it.
    FactoryTest() {
        for (const char* level : {"lod0", "lod1"})
            AddModel(std::string("OBJECT/ship/") + level + ".DET",
                     {xmtest::SquareFrame("hull", -1, "paint")});
        files.AddFile(
            "OBJECT/ship/ship.xObJ",
            testsupport::WriteObjectFile(kXmObjectUpdateMask | kXmObjectLOD, 1, {u"lod0.DET", u"lod1.DET"}));
        files.AddFile("OBJECT/ship/paint.XMTG",
                      testsupport::WriteMaterialReplacementFile({{4, u"paint", {}}}));
    }
};

TEST_F(FactoryTest, ModelsLeaveWithAStateCombinerOrAMaterialGroup) {
    // An ".rsb" name is just kept on the object as its state combiner, whereas an ".XMTG" name, as
    // in the next load, goes to a material group built from the model.
    std::unique_ptr<CXm3DObject> combined = ModelFactory::LoadModel(u"OBJECT/ship/lod0.DET", u"hull.rsb", 0);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->ElementCount(), 1u);
    EXPECT_EQ(combined->stateCombiner, u"hull.rsb");
    EXPECT_EQ(combined->MaterialGroup(), nullptr) << "the material manager is not asked";

    std::unique_ptr<CXm3DObject> ship =
        ModelFactory::LoadModel(u"OBJECT/ship/ship.xObJ", u"OBJECT/ship/paint.XMTG", 1);
    ASSERT_NE(ship, nullptr);
    // Both models named in the object file are loaded, so this object has two elements where a
    // plain model has one.
    EXPECT_EQ(ship->ElementCount(), 2u) << "an object file in any case";
    ASSERT_NE(ship->MaterialGroup(), nullptr);
    EXPECT_EQ(ship->MaterialGroup()->GetMaterial(u"paint")->MaterialID(), 4)
        << "the replacement file applied";
    EXPECT_EQ(ship->Flags() & kXmObjectPrefetch, kXmObjectPrefetch);

    // Without an extension the path is neither a model nor an object file, and the load fails with
    // 10103.
    EXPECT_EQ(ModelFactory::LoadModel(u"OBJECT/ship/lod0", nullptr, 0), nullptr);
    EXPECT_EQ(reports.back().line, u"CXmObjectManager::MakeLoadObjectData : FilePath = OBJECT/ship/lod0\r\n");
    EXPECT_EQ(reports.back().code, 10103);
    EXPECT_EQ(ModelFactory::LoadModel(u"OBJECT/ship/none.DET", nullptr, 0), nullptr)
        << "a model whose materials cannot be analysed";

    // A refusal leaves the pointer as it was, so the caller still owns the object and has to
    // release it by the general function.
    EXPECT_FALSE(ModelFactory::ReleaseHumanModel(ship)) << "not a human";
    EXPECT_NE(ship, nullptr);
    EXPECT_TRUE(ModelFactory::ReleaseModel(ship));
    EXPECT_TRUE(ModelFactory::ReleaseModel(combined));
    // The first release emptied the pointer, so there is nothing left to release.
    EXPECT_FALSE(ModelFactory::ReleaseModel(combined));
}

TEST_F(FactoryTest, TheMakeSlotHoldsOneObject) {
    ASSERT_TRUE(objects->MakeReady(0));
    // The slot is occupied, so the request for class 1 is refused and the class 0 object stays, as
    // the check after taking it confirms.
    EXPECT_FALSE(objects->MakeReady(1));
    EXPECT_EQ(reports.back().line, u"CXmObjectManager::MakeReady : MakeError\r\n");
    // A wear manager can be made only for a human in the slot; this one holds class 0.
    EXPECT_FALSE(objects->MakeWearManager());
    EXPECT_EQ(reports.back().line, u"CXmObjectManager::MakeWearManager : Class Type Is 0\r\n");
    std::unique_ptr<CXm3DObject> first = objects->TakeMakeObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetClassType(), 0) << "the first object was kept";
    // The slot is empty again by now, so it is the class type 2 itself that is refused, with a
    // code of its own.
    EXPECT_FALSE(objects->MakeReady(2));
    EXPECT_EQ(reports.back().code, 10304);
    objects->ReleaseObject(first);
    EXPECT_EQ(first, nullptr);
}

TEST_F(FactoryTest, HumansComeWithTheirWearManagerAndStructure) {
    std::unique_ptr<CXmHumanObject> human = ModelFactory::LoadHumanModel(kXmMale, nullptr, 0);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->SexType(), kXmMale);
    auto* wear = dynamic_cast<CXmHumanWearManager*>(human->PartsManager());
    ASSERT_NE(wear, nullptr);
    // Loading seeds the links with wear ID 0 for the body and wig, so the human has a structure
    // and a look before anything is put on.
    EXPECT_EQ(wear->BodyLink(), CXmPartsLinkData(0, 0, kXmAttachBody)) << "body, head and wig start at 0";
    EXPECT_EQ(wear->WigLink(), CXmPartsLinkData(0, 0, kXmAttachWig));
    EXPECT_NE(human->AttachFrameAt(0), nullptr);

    EXPECT_TRUE(ModelFactory::AssignPartsManager(*human, 9));
    // Asked for again, because the human now holds a different manager from the one "wear" points
    // to. Its body link has the default value, not the seeded one.
    auto* fresh = dynamic_cast<CXmHumanWearManager*>(human->PartsManager());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->BodyLink(), CXmPartsLinkData()) << "a fresh manager in place of the seeded one";
    EXPECT_FALSE(ModelFactory::AssignPartsManager(*human, 7));
    // The release function takes an owning pointer to the base class by reference, so ownership is
    // moved into one first.
    std::unique_ptr<CXm3DObject> asObject(human.release());
    EXPECT_TRUE(ModelFactory::ReleaseHumanModel(asObject));
    EXPECT_EQ(ModelFactory::LoadHumanModel(3, nullptr, 0), nullptr) << "no such sex";
}

TEST_F(FactoryTest, AHumanWearManagerOutlivesTheWearListASecondInitializeReplaces) {
    CXm3DObject object;
    std::unique_ptr<CXmPartsLinkManager> made = objects->MakePartsManager(object, 9);
    auto* wear = dynamic_cast<CXmHumanWearManager*>(made.get());
    ASSERT_NE(wear, nullptr);
    // AddParts returns the position of the new link, here 0 for the first. It must come before the
    // second Initialize, since the test is about a record looked up in the old list.
    ASSERT_EQ(wear->AddParts(int32_t(xmtest::kHelmet), 0, 1), 0);

    // Every member is made anew: the list the manager was made with, and its records, are gone.
    ASSERT_EQ(objects->Initialize(), 1);
    EXPECT_EQ(wear->ApplyParts(), uint32_t(kXmInfluenceHead)) << "the worn helmet keeps its record";
    EXPECT_EQ(wear->ApplyWigType(), kXmWigCapped);
    // The manager looks in the list the object manager has now, which has no coat yet. The failed
    // call uses up no link, so the next successful one gets position 1.
    EXPECT_EQ(wear->AddParts(int32_t(xmtest::kCoat), 0, 1), -1) << "the new list is still empty";
    CXmWearData coat;
    coat.wearId = xmtest::kCoat;
    coat.influencePartsMask = kXmInfluenceChest;
    coat.attachPartsFlags = 0x7F;
    ASSERT_NE(objects->WearDataManager()->AddWearData(coat), nullptr);
    EXPECT_EQ(wear->AddParts(int32_t(xmtest::kCoat), 0, 1), 1) << "read from the new list, the second link";
    // The result joins the masks of both links, the helmet's from its kept record and the coat's
    // from the new list.
    EXPECT_EQ(wear->ApplyParts(), uint32_t(kXmInfluenceHead | kXmInfluenceChest));
}

}  // namespace
