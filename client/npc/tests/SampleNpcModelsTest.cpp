// The sample set's NPC figures and crate read by the engine's model loaders as the game finds them: each
// NPC's model through its model list entry's file, the crate through the item model list and the model
// pool, each the standing box of its size.
#include <gtest/gtest.h>

#include <string>

#include "client/model/pool/ModelInstancePool.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/npc/BackNpcObject.h"
#include "client/xm/XmElementAccess.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "platform/text/Utf8.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "tests/support/SampleGroundNpcs.h"
#include "tests/support/SampleResources.h"

namespace {

// The constructor puts the whole sample set into the scene fixture's files before a test body
// runs, so the loaders find the models by the same names the game uses.
class SampleNpcModelsTest : public xmtest::XmSceneTest {
  protected:
    SampleNpcModelsTest() {
        for (const auto& [name, bytes] : testsupport::SampleResourceFiles())
            files.AddFile(name, std::string_view(bytes));
    }
    // The model name table is a singleton that would outlive the fixture. Destroying it here keeps
    // a list loaded by one test from being seen by the next.
    ~SampleNpcModelsTest() override { ModelNameTable::DestroyInstance(); }

    // The expected box is centred on the vertical axis with its base at z 0: a width of 2 and a
    // height of 3 give a lower x of -1, an upper y of 1 and an upper z of 3.
    static void ExpectStandingBox(const tagQNF_FRAME& frame, float width, float height,
                                  const std::string& who) {
        EXPECT_FLOAT_EQ(frame.boxMin.x, -width / 2) << who;
        EXPECT_FLOAT_EQ(frame.boxMax.y, width / 2) << who;
        EXPECT_FLOAT_EQ(frame.boxMin.z, 0.0f) << who << " stands on its ground point";
        EXPECT_FLOAT_EQ(frame.boxMax.z, height) << who;
    }
};

TEST_F(SampleNpcModelsTest, EachNpcsModelIsItsStandingFigure) {
    for (const testsupport::SampleNpc& npc : testsupport::kSampleNpcs) {
        const std::string who = platform::Utf16ToUtf8(npc.name);
        std::u16string path;
        ASSERT_TRUE(MakeBackNpcModelPath(npc.model, path)) << who;
        tagQNF_DRAWELEMENT* element = XmAcquireDrawElement(path.c_str());
        ASSERT_NE(element, nullptr) << who;
        ASSERT_NE(element->root, nullptr) << who;
        ExpectStandingBox(*element->root, testsupport::kSampleNpcWidth, testsupport::kSampleNpcHeight, who);
        // The box is checked before this release because the root frame is reached through the
        // element.
        XmReleaseDrawElement(&element);
    }
}

TEST_F(SampleNpcModelsTest, TheCratesTemplateMakesTheCubeThroughTheItemModelList) {
    // Lookup searches the list loaded here, so a failed load ends the test at once.
    ASSERT_TRUE(ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath));
    ModelListEntry entry;
    ASSERT_TRUE(ModelNameTable::Instance().Lookup(entry, testsupport::kSampleWorldItem));
    EXPECT_EQ(entry.frameName, testsupport::kSampleCrateFrame);
    ModelInstancePool pool;
    const tagQNF_FRAME* crate = pool.CreateInstance(testsupport::kSampleWorldItem, 1, 0);
    ASSERT_NE(crate, nullptr) << "the ground-area model";
    // One size serves as both width and height, which is what makes the expected box a cube. The
    // frame is checked while the pool that made it is still in scope.
    ExpectStandingBox(*crate, testsupport::kSampleCrateSize, testsupport::kSampleCrateSize, "the crate");
}

}  // namespace
