// The sample set's bodies of a man and a woman on foot, read as a player's human model loads them: the human
// model file names the motion table, the human data file the structure, whose model is the standing box in
// the body's colour with the frames worn items attach to.
#include <gtest/gtest.h>

#include <string>

#include "client/core/GameState.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/xm/XmHumanData.h"
#include "client/xm/XmHumanObject.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "platform/text/Utf8.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "tests/support/SamplePlayerBodies.h"
#include "tests/support/SampleResources.h"

namespace {

constexpr uint32_t kGroundPoint = 2, kHeadPoint = 0;

class SamplePlayerBodiesTest : public xmtest::XmSceneTest {
  protected:
    SamplePlayerBodiesTest() {
        for (const auto& [name, bytes] : testsupport::SampleResourceFiles())
            files.AddFile(name, std::string_view(bytes));
        GetGameState()->objectDataManager = &objectData;
        EXPECT_TRUE(objectData.Load()) << "the link tables";
    }
    ~SamplePlayerBodiesTest() override {
        human.Reset();
        DestroyGameState();
    }

    ObjectDataManager objectData;
    HumanModel human;
};

TEST_F(SamplePlayerBodiesTest, EachSexsHumanModelLoadsItsStandingBodyWithItsAttachFrames) {
    ASSERT_TRUE(objects->HumanDataManager()->LoadData(u"./resource/DATA/DAT_0004/HumanData.XOHD", 1));
    const struct {
        testsupport::SampleBody body;
        int32_t sex;
    } cases[] = {{testsupport::kSampleManBody, kXmMale}, {testsupport::kSampleWomanBody, kXmFemale}};
    for (const auto& [sample, sex] : cases) {
        SCOPED_TRACE(sample.modelFile);
        ASSERT_TRUE(human.LoadModelFile((u"./" + platform::Utf8ToUtf16(sample.modelFile)).c_str()));
        const auto* body = dynamic_cast<const CXmHumanObject*>(human.Get3DObject());
        ASSERT_NE(body, nullptr) << "a human body";
        EXPECT_EQ(body->SexType(), sex);
        const tagQNF_DRAWELEMENT* element = human.GetCurrentDET();
        ASSERT_NE(element, nullptr);
        ASSERT_NE(element->root, nullptr);
        const tagQNF_FRAME& box = *element->root;
        EXPECT_FLOAT_EQ(box.boxMin.x, -sample.width / 2);
        EXPECT_FLOAT_EQ(box.boxMin.z, 0.0f) << "standing on its ground point";
        EXPECT_FLOAT_EQ(box.boxMax.z, sample.height);
        // The ground point stands where the body is placed: the ground following keeps it on the ground.
        const tagQN_3DQST placed{{}, {1.0f, 1.0f, 1.0f}, {10.0f, 20.0f, 30.0f}};
        human.UpdateTransform(placed);
        tagQN_3DQST ground;
        human.GetPartFrameTransform(kGroundPoint, ground);
        EXPECT_NEAR(ground.translation.x, 10.0f, 1e-4f);
        EXPECT_NEAR(ground.translation.y, 20.0f, 1e-4f);
        EXPECT_NEAR(ground.translation.z, 30.0f, 1e-4f);
        // The head's point (0), where a chat balloon rises, at the top of the body.
        tagQN_3DQST head;
        ASSERT_TRUE(human.GetAttachPointTransform(kHeadPoint, head));
        EXPECT_NEAR(head.translation.x, 10.0f, 1e-4f);
        EXPECT_NEAR(head.translation.y, 20.0f, 1e-4f);
        EXPECT_NEAR(head.translation.z, 30.0f + sample.height, 1e-4f);
        // Every attach frame but the cap's, which a head brings.
        for (int32_t id = 0; id < int32_t(CXmHumanDataManager::kAttachFrameCount); ++id)
            EXPECT_EQ(body->AttachFrameAt(id) != nullptr, id != 1) << "attach frame " << id;
        human.Reset();
    }
}

// The machine's template names its model set in the link table, with the ground vehicle's control set; the
// set loads the long low box, its ground point on the box's foot.
TEST_F(SamplePlayerBodiesTest, TheMachinesTemplateLoadsItsModelSetAsAGroundVehicle) {
    const IdLinkRecord* link = objectData.FindIdLink(testsupport::kSampleMachineTemplate);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->category, 3u) << "a ground vehicle";
    std::unique_ptr<ModelObject> machine =
        objectData.LoadModel(link->name.c_str(), testsupport::kSampleMachineTemplate, false);
    ASSERT_NE(machine, nullptr);
    const tagQNF_DRAWELEMENT* element = machine->GetCurrentDET();
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->root, nullptr);
    EXPECT_FLOAT_EQ(element->root->boxMax.y, testsupport::kSampleMachineLength / 2);
    EXPECT_FLOAT_EQ(element->root->boxMax.z, testsupport::kSampleMachineHeight);
    const tagQN_3DQST placed{{}, {1.0f, 1.0f, 1.0f}, {10.0f, 20.0f, 30.0f}};
    machine->UpdateTransform(placed);
    tagQN_3DQST ground;
    machine->GetPartFrameTransform(kGroundPoint, ground);
    EXPECT_NEAR(ground.translation.z, 30.0f, 1e-4f) << "the ground point on the box's foot";
    machine->Clear();
}

}  // namespace
