/*
 * Checks which calls of CXmElementManager load a file, which reuse a loaded element, and what
 * giving a reference back does. The means is Spoil: once the model file is unreadable, a call that
 * still succeeds can't have loaded it again, and one that fails must have tried. The fixture puts
 * its own in-memory services into the process-wide QN global, so tests using it can't run side by
 * side in one process.
 */
#include "client/xm/XmElementManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/AnimationFile.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/TriangleModels.h"

namespace {

// A body with a head and, on it, a wig with a ribbon.
std::vector<uint8_t> HeadModel() {
    std::vector<QnModelFrame> frames(4);
    const char* names[] = {"body", "head", "wig", "ribbon"};
    for (int i = 0; i < 4; ++i) {
        frames[i].name = names[i];
        // Each frame hangs on the one before it, and the body gets -1, no parent. Cutting out
        // "wig" therefore brings "ribbon" along but neither "head" nor "body".
        frames[i].parent = i - 1;
        frames[i].meshes.push_back(testsupport::TriangleMesh());
    }
    return WriteModelFile(frames);
}

class XmElementManagerTest : public testing::Test {
  protected:
    XmElementManagerTest() {
        // The copy has to be taken before the first pointer is replaced, since the destructor puts
        // the whole structure back from it.
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        g.pGraphics = &graphics;
        g.pHierarchy = &hierarchy;
        files.AddFile("OBJECT/head.DET", HeadModel());
        files.AddFile("OBJECT/walk.AET",
                      WriteAnimationFile({10, {{"head", {{0, {0, 0, 0, 1}, {1, 1, 1}, {0, 0, 0}}}}}}));
        // Reports are collected as bare codes. The comma expression stores the code and then
        // returns 0 to the log.
        CXmRootManager::GetInstance().GetErrorLog().SetHandler(
            [this](int32_t code, const char16_t*, const char16_t*) { return codes.push_back(code), 0; });
    }
    ~XmElementManagerTest() override {
        // The manager goes first, while the global still points at this fixture's services. Left
        // to the member destructors it would be destroyed after the global had been put back. The
        // handler holds this, so it has to be removed before the fixture is gone.
        manager.reset();
        CXmRootManager::GetInstance().GetErrorLog().SetHandler(nullptr);
        *QN::g_pGlobal = saved_;
    }
    // The model file made unreadable, so a load from now on fails, and put back.
    void Spoil() { files.AddFile("OBJECT/head.DET", std::string_view("spoilt")); }
    void Restore() { files.AddFile("OBJECT/head.DET", HeadModel()); }

    // The order of declaration matters: file is built on files and hierarchy on graphics, and
    // destruction runs the other way round.
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 64, 64};
    CQnfHierarchy hierarchy{graphics};
    std::unique_ptr<CXmElementManager> manager = std::make_unique<CXmElementManager>();
    std::vector<int32_t> codes;

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(XmElementManagerTest, PrivateCopiesShareOneLoadAndTheSharedCacheLoadsApart) {
    tagQNF_DRAWELEMENT* first = manager->GetDrawElement(u"OBJECT/head.DET");
    ASSERT_NE(first, nullptr);
    // From here the file can't be loaded, so the second private copy has to come from the element
    // already in memory, while the shared request, which loads for itself, fails.
    Spoil();
    tagQNF_DRAWELEMENT* second = manager->GetDrawElement(u"OBJECT/head.DET");
    ASSERT_NE(second, nullptr) << "a copy of the loaded element: no second load";
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->GetSharedDrawElement(u"OBJECT/head.DET"), nullptr) << "the shared cache loads apart";
    Restore();
    tagQNF_DRAWELEMENT* shared = manager->GetSharedDrawElement(u"OBJECT/head.DET");
    ASSERT_NE(shared, nullptr);
    for (const tagQNF_FRAME* frame : hierarchy.RegisteredFrames())
        EXPECT_NE(frame->element, shared) << "a loaded element's frames are not registered";
    // Both calls give the same pointer: animations are handed out shared, not copied as the
    // private models are.
    EXPECT_EQ(manager->GetAnimElement(u"OBJECT/walk.AET"), manager->GetAnimElement(u"OBJECT/walk.AET"));
    // Drops the reports of the load that failed on purpose, so the list compared below starts with
    // the wrong return.
    codes.clear();

    // A separate pointer for the refused return, which has to leave it unchanged. A return that
    // succeeds sets the caller's pointer to null, as first shows next.
    tagQNF_DRAWELEMENT* wrong = shared;
    EXPECT_EQ(manager->ReturnDrawElement(wrong), 0) << "not one of the private copies";
    EXPECT_EQ(wrong, shared);
    EXPECT_EQ(manager->ReturnDrawElement(first), 1);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(manager->ReturnDrawElement(first), 0) << "a null pointer";
    EXPECT_EQ(manager->GetDrawElement(u"OBJECT/none.DET"), nullptr);
    EXPECT_EQ(manager->GetDrawElement(u""), nullptr);
    EXPECT_EQ(codes, (std::vector<int32_t>{10306, 10201, 10306, 10101}));

    // Drops the loaded element while second is still out. Without this the spoilt file would go
    // unnoticed, as it did for second above.
    manager->ReleaseAll();
    Spoil();
    EXPECT_EQ(manager->GetDrawElement(u"OBJECT/head.DET"), nullptr) << "after ReleaseAll it loads anew";
}

TEST_F(XmElementManagerTest, FramesAreCutFromTheSharedElementAndGiveItsReferenceBack) {
    tagQNF_FRAME* wig = manager->DuplicateFrame(u"OBJECT/head.DET", u"wig", 1, 1, 1);
    ASSERT_NE(wig, nullptr);
    EXPECT_EQ(wig->name, "wig");
    ASSERT_NE(wig->firstChild, nullptr);
    EXPECT_EQ(wig->firstChild->name, "ribbon") << "with its first child";
    EXPECT_EQ(hierarchy.GetCurrentDrawElement(), nullptr) << "left cleared after the skin conversion";
    EXPECT_EQ(manager->FrameCount(), 1u);

    Spoil();
    // The model has no "hat". The failed search must not cost the wig its hold on the shared
    // element, which the next request shows by succeeding without a readable file.
    EXPECT_EQ(manager->DuplicateFrame(u"OBJECT/head.DET", u"hat", 0, 0, 0), nullptr);
    tagQNF_DRAWELEMENT* shared = manager->GetSharedDrawElement(u"OBJECT/head.DET");
    ASSERT_NE(shared, nullptr) << "still held for the wig: no load";
    // Gives back only the reference taken by the request above; the wig's own goes back with
    // ReleaseFrame.
    EXPECT_EQ(manager->ReturnSharedDrawElement(shared), 1);

    // ReleaseFrame sets only the pointer it is given to null. This copy keeps the old address, so
    // a null check alone would not refuse the second release.
    tagQNF_FRAME* another = wig;
    EXPECT_EQ(manager->ReleaseFrame(wig), 1);
    EXPECT_EQ(wig, nullptr);
    EXPECT_EQ(manager->ReleaseFrame(wig), 0);
    EXPECT_EQ(manager->ReleaseFrame(another), 0) << "a second pointer to the released frame";
    EXPECT_EQ(manager->FrameCount(), 0u);
}

}  // namespace
