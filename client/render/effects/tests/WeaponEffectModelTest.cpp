/*
 * Follows weapon effect models from loading to deletion: the set reads five templates from model
 * files, Spawn copies one, Render puts the copy in a queue, and RenderQueued draws and empties
 * that queue. The fixture builds the model files in memory and makes its own hierarchy the global
 * one. Drawing is judged by the flush records that this hierarchy keeps.
 */
#include "client/render/effects/WeaponEffectModelSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client/render/effects/tests/EffectsFixture.h"
#include "qn/formats/ModelFile.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

// The weapon folder's effect models 1 to 5, each a root and the frame of its own name with a child.
class WeaponEffectModelTest : public effecttest::EffectTest {
  protected:
    WeaponEffectModelTest() {
        // Has to be in place before a test makes its set, which is handed no hierarchy of its own.
        QN::g_pGlobal->pHierarchy = &hierarchy;
        for (int i = 1; i <= 5; ++i) AddModel(i, "WEAPON_EFFECT0" + std::to_string(i));
    }
    // The file's number and the frame's name are given apart so that a test can make them
    // disagree. A parent is an index into this list, so "glow" hangs below the named frame.
    void AddModel(int number, const std::string& frameName) {
        files.AddFile("resource/OBJECT/OBJ_0007/WEAPON_EFFECT0" + std::to_string(number) + ".DET",
                      WriteModelFile({{.name = "root", .flags = 2},
                                      {.name = frameName, .flags = 2, .parent = 0},
                                      {.name = "glow", .flags = 2, .parent = 1}}));
    }
    std::vector<const QnHierarchyRecord*> Flushes() const {
        std::vector<const QnHierarchyRecord*> flushes;
        for (const QnHierarchyRecord& record : hierarchy.Records())
            if (record.kind == QnHierarchyRecord::Kind::FlushRendering) flushes.push_back(&record);
        return flushes;
    }

    CQnfHierarchy hierarchy{*graphics};
};

TEST_F(WeaponEffectModelTest, CopiesOfTheFiveTemplatesDrawOnlyOnceQueued) {
    WeaponEffectModelSet set;
    ASSERT_EQ(set.LoadTemplates(), 1);
    ASSERT_EQ(set.TemplateCount(), 5u);
    // Templates count from 0 and the model names from 1, so index 2 is model 3, and 5 is one past
    // the last.
    EXPECT_EQ(set.Template(2)->name, "WEAPON_EFFECT03");
    EXPECT_EQ(set.Spawn(5), nullptr);
    WeaponEffectModel* model = set.Spawn(4);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->Frame(), set.Template(4)) << "a copy";
    EXPECT_EQ(model->Frame()->name, "WEAPON_EFFECT05");
    ASSERT_NE(model->Frame()->firstChild, nullptr) << "with its subtree";

    set.RenderQueued();
    EXPECT_TRUE(Flushes().empty()) << "nothing queued: no flush";
    tagQN_4DMATRIX at = tagQN_4DMATRIX::Translation({1, 2, 3});
    model->SetMatrix(at);
    model->Render();
    model->Render();
    EXPECT_EQ(set.QueuedCount(), 2u) << "queued twice, drawn twice";
    set.RenderQueued();
    ASSERT_EQ(Flushes().size(), 1u);
    EXPECT_EQ(Flushes()[0]->flags, 0x40B9u);
    // Both queue entries go out in a single flush that lists the frame twice.
    EXPECT_EQ(std::count(Flushes()[0]->frames.begin(), Flushes()[0]->frames.end(), model->Frame()), 2);
    EXPECT_EQ(model->Frame()->world.m[0][3], 1.0f) << "placed at its matrix";
    EXPECT_EQ(set.QueuedCount(), 0u);
    set.RenderQueued();
    EXPECT_EQ(Flushes().size(), 1u) << "each queue entry lasts one frame";

    // Queued again so that Delete has an entry to take out of the queue.
    model->Render();
    WeaponEffectModel* held = model;
    EXPECT_TRUE(set.Delete(&held));
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(set.QueuedCount(), 0u) << "out of the queue too";
    // Delete cleared only the pointer it was given; model keeps the old address, which the set no
    // longer lists.
    held = model;
    EXPECT_FALSE(set.Delete(&held)) << "no longer the set's";
    WeaponEffectModel* none = nullptr;
    EXPECT_FALSE(set.Delete(&none));
}

TEST_F(WeaponEffectModelTest, AMissingModelOrOneWithoutItsFrameEndsTheLoad) {
    // Takes the place of the good model 3 from the constructor.
    AddModel(3, "SOMETHING_ELSE");
    WeaponEffectModelSet set;
    EXPECT_EQ(set.LoadTemplates(), 0);
    // Models 4 and 5 are in order but are not reached, because the load stops at the first
    // failure.
    ASSERT_EQ(set.TemplateCount(), 2u) << "a model without a frame of its own name counts as missing";
    EXPECT_EQ(set.Template(1)->name, "WEAPON_EFFECT02");

    AddModel(3, "WEAPON_EFFECT03");
    // Leaves a copy alive so that the reload has an instance to drop.
    set.Spawn(0);
    EXPECT_EQ(set.LoadTemplates(), 1) << "the load empties the set first";
    EXPECT_EQ(set.InstanceCount(), 0u);
    EXPECT_EQ(set.TemplateCount(), 5u);

    files.FailReads("resource/OBJECT/OBJ_0007/WEAPON_EFFECT03.DET");
    EXPECT_EQ(set.LoadTemplates(), 0);
    // The five templates of the previous load are gone too: a failed load does not fall back on
    // them.
    EXPECT_EQ(set.TemplateCount(), 2u) << "models 1 and 2 only";
}

}  // namespace
