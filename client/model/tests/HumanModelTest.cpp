/*
 * Loads a HumanModel from files built in memory and checks its life cycle, the checks on file
 * names and the transforms it reports. A model takes one body at a time, so Reset() has to come
 * between two loads. Transform queries also work without a body, and in the attach point's case
 * the return value tells a real answer from a fallback.
 */
#include "client/model/HumanModel.h"

#include <gtest/gtest.h>

#include "client/model/TransformAnimation.h"
#include "client/model/tests/ModelFixture.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

// The human data of the asset library, a part file and a human model file naming attach point 7.
class HumanModelTest : public modeltest::ModelTest {
  protected:
    HumanModelTest() {
        testsupport::PartFileFixture parts;
        parts.entries = {{.name = u"stand.AET"}};
        files.AddFile("resource/OBJECT/human.bin", testsupport::WritePartFile(parts));
        // The tests look up point 7 by its index, so the list needs eight records.
        file.attachPoints.resize(8);
        file.attachPoints[7] = {7, 0, 0};
    }
    // Writes to the same path each time, so a later fixture replaces the earlier one. It fails
    // while the model still holds a body, whatever the file contains.
    bool LoadFile(const testsupport::HumanModelFileFixture& fixture) {
        files.AddFile("resource/OBJECT/OBJ_0001/Human_M.hmd", testsupport::WriteHumanModelFile(fixture));
        return human.LoadModelFile(u"resource/OBJECT/OBJ_0001/Human_M.hmd");
    }

    // Hides the inherited member of the same name, so file means this fixture in the tests here.
    testsupport::HumanModelFileFixture file;
    HumanModel human;
};

TEST_F(HumanModelTest, ASecondLoadFailsUntilTheModelIsReset) {
    EXPECT_EQ(human.GetRadiusScale(), 0.38f);
    EXPECT_EQ(human.GetCameraRangeStart(), 3);
    EXPECT_EQ(human.GetCameraRangeEnd(), 10);
    ASSERT_TRUE(LoadFile(file));
    ASSERT_NE(human.Get3DObject(), nullptr);
    EXPECT_EQ(human.Get3DObject()->Owner(), &human);
    ASSERT_NE(human.MotionTable(), nullptr);
    ASSERT_EQ(human.AttachPoints().size(), 8u);
    ASSERT_NE(human.GetAttachPointFrame(7), nullptr);
    EXPECT_EQ(human.AttachPoints()[7].name, u"skel") << "the bound frame's name";
    EXPECT_EQ(human.GetAttachPointFrame(8), nullptr);

    EXPECT_FALSE(LoadFile(file)) << "the model holds a body";
    human.Reset();
    EXPECT_EQ(human.Get3DObject(), nullptr);
    EXPECT_TRUE(human.AttachPoints().empty());
    EXPECT_TRUE(LoadFile(file));
}

TEST_F(HumanModelTest, NamesAreCheckedAndStayInTheObjectFolder) {
    testsupport::HumanModelFileFixture longName = file, escaping = file, missing = file;
    longName.partFile.assign(260, u'p');
    escaping.partFile = u"../human.bin";
    missing.partFile = u"none.bin";
    for (const auto* bad : {&longName, &escaping, &missing}) {
        // A body left from an earlier load would make the load fail by itself and hide whether the
        // name was refused.
        human.Reset();
        EXPECT_FALSE(LoadFile(*bad));
    }
    human.Reset();
    EXPECT_FALSE(human.LoadModelFile(nullptr));
    EXPECT_FALSE(human.LoadModelFile(u"resource/OBJECT/none.hmd"));
}

TEST_F(HumanModelTest, TransformsFallBackToTheRootAndToTheIdentityWithoutABody) {
    tagQN_3DQST out;
    // Starts from values that are not the identity, so the check below proves that the call wrote
    // to out even though it answered 0.
    out.translation = {9, 9, 9};
    EXPECT_EQ(human.GetAttachPointTransform(7, out), 0);
    EXPECT_EQ(out.translation, (tagQN_3DVECTOR{})) << "the identity without a 3D object";
    EXPECT_EQ(human.FindFrame(0, 0), nullptr);

    ASSERT_TRUE(LoadFile(file));
    tagQNF_FRAME* root = human.GetCurrentDET()->root;
    root->world = tagQN_4DMATRIX::Translation({1, 2, 3});
    EXPECT_EQ(human.GetAttachPointTransform(7, out), 1);
    // In mode 2 the lookup of point 7 answers 0 and gives the root's transform, though the same
    // point was found just before.
    human.SetRenderMode(2);
    EXPECT_EQ(human.GetAttachPointTransform(7, out), 0);
    EXPECT_EQ(out.translation, (tagQN_3DVECTOR{1, 2, 3})) << "the root frame's";
    tagQN_3DQST rootTransform;
    human.GetRootTransform(rootTransform);
    EXPECT_EQ(rootTransform.translation, (tagQN_3DVECTOR{1, 2, 3}));
    human.UpdateTransform(tagQN_3DQST{});
    EXPECT_FALSE(root->flags & 0x2) << "hidden outside render mode 1";

    auto keys = std::make_unique<TransformAnimation>();
    // The model owns the animation after the move, so this pointer is good only until
    // SetTransformAnimation(nullptr) below.
    TransformAnimation* attached = keys.get();
    human.SetTransformAnimation(std::move(keys));
    EXPECT_EQ(human.GetTransformAnimation(), attached);
    human.UpdateTransform(tagQN_3DQST{});
    EXPECT_EQ(attached->Enabled(), 0);
    human.SetTransformAnimation(nullptr);
    EXPECT_EQ(human.GetTransformAnimation(), nullptr);
}

}  // namespace
