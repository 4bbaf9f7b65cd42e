/*
 * Drives controls through creation, resizing, drawing and mouse messages, and checks what comes
 * out: rectangles, notifications to the parent and the sprite records left in the drawer. Faces
 * are registered first, because a control takes its frame pieces, and from them its client area,
 * from the face whose id it is given. Records and notes pile up during a test, so the tests filter
 * by sprite, clear the notes or remember where a frame began. One test draws changed scenes twice,
 * once from a used manager and once from a new one, and compares the two frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/UiControl.h"
#include "client/ui/UiDraw.h"
#include "client/ui/tests/UiTestFixture.h"
#include "qn/formats/DdsFile.h"

namespace {

using uitest::Entry;
using uitest::UiTest;

// A control that remembers its notifications.
class NotedControl : public CUiControl {
  public:
    // Only records and does not call the base class, so a notification has no further effect on
    // this control.
    void OnNotify(uint32_t sender, uint32_t code, uint32_t argument) override {
        notes.push_back({sender, code, argument});
    }
    struct Note {
        uint32_t sender, code, argument;
    };
    std::vector<Note> notes;
};

class UiControlTest : public UiTest {};

TEST_F(UiControlTest, ANinePartFrameHasItsClientInsideTheEdges) {
    AddFaces(uitest::NinePart(100, 8));
    CUiControl control;
    control.Create(nullptr, 0, 0x12345, 100, u"", 10, 20, 100, 60);
    EXPECT_EQ(control.GetId(), 0x2345u) << "ids are 16 bits";
    // The edges of 8 come off both sides: 10 + 8 = 18, 20 + 8 = 28, 100 - 16 = 84 and 60 - 16 =
    // 44.
    EXPECT_EQ(control.GetClientRect(), (UiRect{18, 28, 84, 44}));
    EXPECT_EQ(control.GetFramePieceRect(3), (UiRect{18, 20, 84, 8}));
    // The bottom right corner piece: 10 + 100 - 8 = 102 and 20 + 60 - 8 = 72.
    EXPECT_EQ(control.GetFramePieceRect(8), (UiRect{102, 72, 8, 8}));
    EXPECT_EQ(control.GetFramePieceRect(2), (UiRect{102, 28, 8, 44}));
    // Without a face the client is the rectangle; a three-part face across takes its middle's height.
    AddFaces({Entry(101, 2, 0, 0, 16, 12), Entry(101, 2, 0, 1, 5, 12), Entry(101, 2, 0, 2, 6, 12)});
    CUiControl across;
    across.Create(nullptr, 0, 1, 101, u"", 0, 0, 50, 30);
    // The end pieces of 5 and 6 leave 50 - 5 - 6 = 39, and the height is the face's 12 instead of
    // the control's 30.
    EXPECT_EQ(across.GetClientRect(), (UiRect{5, 0, 39, 12}));
    across.SetWidthWithFrame(20);
    // The argument is the width inside the frame, so both ends are added: 20 + 5 + 6 = 31.
    EXPECT_EQ(across.GetRect().width, 31);
    CUiControl plain;
    plain.Create(nullptr, 0, 1, kUiNoSpriteSet, u"", 3, 4, 5, 6);
    EXPECT_EQ(plain.GetClientRect(), (UiRect{3, 4, 5, 6}));
}

TEST_F(UiControlTest, PieceRectanglesFollowTheRectangleStateAndFace) {
    std::vector<CUiFaceEntry> faces = uitest::NinePart(100, 8);
    faces.push_back(Entry(100, 3, 1, 0, 16, 16));
    AddFaces(faces);
    CUiControl control;
    control.Create(nullptr, 0, 1, 100, u"", 10, 20, 100, 60);
    // Read once before the resize, so that a piece rectangle kept from this call and not renewed
    // would show up in the next checks.
    EXPECT_EQ(control.GetFramePieceRect(8), (UiRect{102, 72, 8, 8}));
    control.SetSize(80, 40);
    EXPECT_EQ(control.GetFramePieceRect(8), (UiRect{82, 52, 8, 8}));
    EXPECT_EQ(control.GetClientRect(), (UiRect{18, 28, 64, 24}));
    control.SetPosition(0, 0);
    EXPECT_EQ(control.GetFramePieceRect(8), (UiRect{72, 32, 8, 8}));
    // State 1 has a body only until its edges of 4 are added to the same face.
    ASSERT_TRUE(control.SetState(1));
    EXPECT_EQ(control.GetClientRect(), (UiRect{0, 0, 80, 40}));
    std::vector<CUiFaceEntry> edges;
    for (CUiFaceEntry e : uitest::NinePart(100, 4)) {
        // The helper's entries belong to state 0; copying them with another state adds edges to
        // state 1 and leaves state 0 with its edges of 8.
        e.state = 1;
        edges.push_back(e);
    }
    AddFaces(edges);
    // Entries added to a face in use reach the control without a refresh: 80 - 4 = 76 and 40 - 4 =
    // 36.
    EXPECT_EQ(control.GetFramePieceRect(8), (UiRect{76, 36, 4, 4}));
    EXPECT_EQ(control.GetClientRect(), (UiRect{4, 4, 72, 32}));
    // A registry cleared and built again: no face until the control looks its id up again.
    Manager().GetFaceRegistry().Clear();
    AddFaces(uitest::NinePart(100, 2));
    EXPECT_EQ(control.GetClientRect(), (UiRect{0, 0, 80, 40}));
    // Registering the same id again is not enough for a control whose face was cleared; it has to
    // look the id up. State 0 is chosen next because the rebuilt face has no entries for state 1.
    control.RefreshSpriteSet();
    ASSERT_TRUE(control.SetState(0));
    EXPECT_EQ(control.GetClientRect(), (UiRect{2, 2, 76, 36}));
}

TEST_F(UiControlTest, SizesKeepTheirLimitsAndNotifyTheOldClientSize) {
    AddFaces(uitest::NinePart(100, 8));
    NotedControl control;
    control.Create(nullptr, 0, 3, 100, u"", 0, 0, 100, 60);
    // Drops what Create itself sent, so the count below belongs to SetSize alone.
    control.notes.clear();
    control.SetSize(100, 60);
    // The new size is compared with the client size, 84 x 44, and not with the old outer size.
    // Setting a framed control to the size it already has therefore still notifies. The argument
    // packs the width in the low 16 bits and the height above them.
    ASSERT_EQ(control.notes.size(), 1u) << "the client size differs from the size";
    EXPECT_EQ(control.notes[0].code, ui_notify::kResized);
    EXPECT_EQ(control.notes[0].argument, 84u | 44u << 16);
    control.SetMinSize(50, 0);
    control.SetSize(20, 80);
    EXPECT_EQ(control.GetRect().width, 50);
    EXPECT_EQ(control.GetRect().height, 80);
    // Takes effect at once, without another SetSize, and beats the minimum of 50 set before. The
    // height of 80 lies under its maximum of 100 and stays.
    control.SetMaxSize(0, 100);
    EXPECT_EQ(control.GetRect().width, 0) << "a maximum of 0 still shrinks";
    control.notes.clear();
    control.SetPosition(0, 0);
    EXPECT_TRUE(control.notes.empty()) << "no move";
    control.SetPosition(1, 0);
    ASSERT_EQ(control.notes.size(), 1u);
    EXPECT_EQ(control.notes[0].code, ui_notify::kMoved);
}

TEST_F(UiControlTest, ATiledEdgeMakesTilesCutByItsClip) {
    AddFaces(uitest::NinePart(100, 8));
    CUiControl control;
    control.Create(nullptr, 0, 1, 100, u"", 10, 10, 46, 40);  // top edge 46 - 8 - 8 = 30 long
    control.Draw();
    const std::vector<QnDraw2DRecord> top = SpriteRecords(SpriteOf(100, 3));
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].topLeft.x, 18);
    EXPECT_EQ(top[1].topLeft.x, 34);
    // The tile starts at 34 and ends at 34 + 16 - 1 = 49, while the clip covers 18 to 47, so the
    // last two columns are cut by the clip and not by a smaller tile.
    EXPECT_EQ(top[1].bottomRight.x, 49) << "the second tile overhangs";
    EXPECT_TRUE(top[1].clipOn);
    EXPECT_EQ(top[1].clip.x, 18);
    EXPECT_EQ(top[1].clip.width, 30) << "the clip cuts it at the edge's end";
    EXPECT_FALSE(drawer->IsClip()) << "popped after the frame";
    // Corners drawn once at their own size.
    const std::vector<QnDraw2DRecord> corner = SpriteRecords(SpriteOf(100, 8));
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(corner[0].topLeft.x, 48);
    EXPECT_EQ(corner[0].bottomRight.y, 49);
}

// A frame drawn again from what its controls kept of the last one hands the device and the records the
// same as the frame drawn afresh, whatever changed between the two.
TEST_F(UiControlTest, AFrameFromKeptPiecesIsTheFrameDrawnAfresh) {
    const QnImage white{64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF)};
    files.AddFile("SPRITE/face.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 64, 64, 1,
                                                  PackDdsPixels(QnDdsFormat::A8R8G8B8, white)));
    // An unchecked cast: it relies on the fixture's device running on the recording back end.
    auto& device = static_cast<QnRecordingBackEnd&>(graphics->GetDevice()->BackEnd());
    struct Scene {
        CUiWindow* window;
        CUiControl* child;
    };
    // Runs twice per case and has to build the same scene both times, because the two frames are
    // compared value by value.
    const auto build = [&] {
        AddFaces(uitest::NinePart(100, 8));
        CUiWindow* window = AddWindow<CUiWindow>(0, 1, 10, 20, 200, 150, 100);
        window->Show(true);
        return Scene{window, AddChild(*window, 0, 2, 5, 6, 60, 50, 100)};
    };
    struct Frame {
        std::vector<QnDeviceCall> calls;
        std::vector<QnDraw2DRecord> records;
    };
    const auto frame = [&] {
        device.calls.clear();
        // The device's calls are cleared but the drawer's records keep growing, so the frame's own
        // records are those from this index on. Resetting the draw order gives both frames the
        // same starting order; otherwise their order values would differ even when the pictures
        // agree.
        const size_t from = drawer->Records().size();
        UiResetDrawOrder();
        Manager().DrawAll();
        drawer->Flush(0);
        return Frame{device.calls,
                     {drawer->Records().begin() + std::ptrdiff_t(from), drawer->Records().end()}};
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}},
        {"a colour added to the child", [](Scene& s) { s.child->SetColorAdd(0x102030); }},
        {"the window moved", [](Scene& s) { s.window->SetPosition(40, 30); }},
        {"the child resized", [](Scene& s) { s.child->SetSize(70, 44); }},
        {"the screen narrowed to cut the window", [](Scene&) { QN::g_pGlobal->backBufferWidth = 150; }},
        {"the faces rebuilt with other pieces", [this](Scene&) { AddFaces(uitest::NinePart(100, 6, 12)); }},
    };
    for (const Case& c : cases) {
        Scene kept = build();
        // The result is dropped on purpose: this draw lets the controls keep their pieces, which
        // the change then has to bring up to date.
        frame();
        c.change(kept);
        const Frame again = frame();
        CUiManager::DestroyInstance();
        // One case narrows the screen, so the width is put back before the fresh scene is built,
        // and again before the next case.
        QN::g_pGlobal->backBufferWidth = 800;
        Scene fresh = build();
        c.change(fresh);
        const Frame afresh = frame();
        CUiManager::DestroyInstance();
        QN::g_pGlobal->backBufferWidth = 800;

        // Has to stop the test on a mismatch, since the loop indexes both lists by the size of
        // one.
        ASSERT_EQ(again.calls.size(), afresh.calls.size()) << c.what;
        for (size_t i = 0; i < afresh.calls.size(); ++i) {
            EXPECT_EQ(again.calls[i].kind, afresh.calls[i].kind) << c.what << ", call " << i;
            EXPECT_EQ(again.calls[i].args, afresh.calls[i].args) << c.what << ", call " << i;
            EXPECT_EQ(again.calls[i].vertices, afresh.calls[i].vertices) << c.what << ", call " << i;
        }
        ASSERT_EQ(again.records.size(), afresh.records.size()) << c.what;
        for (size_t i = 0; i < afresh.records.size(); ++i) {
            const QnDraw2DRecord &a = again.records[i], &b = afresh.records[i];
            EXPECT_EQ(a.kind, b.kind) << c.what << ", record " << i;
            EXPECT_EQ(a.id, b.id) << c.what << ", record " << i;
            EXPECT_EQ(a.topLeft.x, b.topLeft.x) << c.what << ", record " << i;
            EXPECT_EQ(a.bottomRight.y, b.bottomRight.y) << c.what << ", record " << i;
            EXPECT_EQ(a.colour, b.colour) << c.what << ", record " << i;
            EXPECT_EQ(a.order, b.order) << c.what << ", record " << i;
            EXPECT_EQ(a.clipOn, b.clipOn) << c.what << ", record " << i;
            EXPECT_EQ(a.clip.width, b.clip.width) << c.what << ", record " << i;
        }
    }
}

TEST_F(UiControlTest, EveryPieceLiesAtTheClientOriginsOfAllItsAncestorsAddedUp) {
    AddFaces(uitest::NinePart(100, 8));
    CUiControl outer;
    outer.Create(nullptr, 0, 1, 100, u"", 10, 20, 200, 150);  // client from (18, 28)
    CUiControl inner;
    inner.Create(&outer, 0, 2, 100, u"", 5, 6, 60, 50);  // client from (18 + 5 + 8, 28 + 6 + 8)
    CUiControl control;
    control.Create(&inner, 0, 3, 100, u"", 2, 3, 46, 40);  // on the screen from (33, 45)
    // Only the innermost control is drawn. The three share face 100, so drawing an ancestor too
    // would put its sprites among the records looked up below.
    control.Draw();
    struct Case {
        uint16_t piece;
        int16_t x, y;  // the first sprite's top left on the screen
    };
    // Worked from the screen origin (33, 45): the body starts one edge in at 33 + 8 = 41 and 45 +
    // 8 = 53, the right edge at 33 + 46 - 8 = 71 and the bottom edge at 45 + 40 - 8 = 77.
    const Case cases[] = {{0, 41, 53}, {1, 33, 53}, {2, 71, 53}, {3, 41, 45},
                          {4, 41, 77}, {5, 33, 45}, {6, 71, 45}, {8, 71, 77}};
    for (const Case& c : cases) {
        const std::vector<QnDraw2DRecord> drawn = SpriteRecords(SpriteOf(100, c.piece));
        ASSERT_FALSE(drawn.empty()) << "piece " << c.piece;
        EXPECT_EQ(drawn[0].topLeft.x, c.x) << "piece " << c.piece;
        EXPECT_EQ(drawn[0].topLeft.y, c.y) << "piece " << c.piece;
    }
}

TEST_F(UiControlTest, FadeAndColourAddMakeThePieceColour) {
    AddFaces({Entry(600, 0, 0, 0, 10, 10, 0xFF0000FF)});
    CUiControl control;
    control.Create(nullptr, 0, 1, 600, u"", 0, 0, 10, 10);
    // The colour is added as one whole number and not per channel: 0xFF0000FF + 1 = 0xFF000100.
    // Clearing the top byte keeps the given 0xFF from being added to the alpha.
    control.SetColorAdd(0xFF000001);
    EXPECT_EQ(control.GetColorAdd(), 1u) << "the top byte cleared";
    control.Draw();
    control.SetFade(50);
    control.Draw();
    // The fade of 50 is still set here; the style overrides it while drawing.
    control.SetStyle(ui_style::kNeverFaded);
    control.Draw();
    const std::vector<QnDraw2DRecord> drawn = SpriteRecords(SpriteOf(600, 0));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].colour, 0xFF000100u) << "blue carries into green";
    EXPECT_EQ(drawn[1].colour, 0x80000100u) << "half faded: 255 - 127";
    EXPECT_EQ(drawn[2].colour, 0xFF000100u) << "never faded";
    EXPECT_EQ(drawn[0].bottomRight.x, 9) << "inclusive corner";
}

TEST_F(UiControlTest, PicturesAndStatesComeFromTheFace) {
    AddFaces({Entry(700, 0, 0, 0, 10, 10), Entry(700, 0, 1, 0, 10, 10), Entry(700, 0, 2, 5, 10, 10)});
    CUiControl control;
    control.Create(nullptr, 0, 1, 700, u"", 0, 0, 10, 10);
    EXPECT_TRUE(control.SetState(1));
    // A refused state leaves the current one alone, so the control stays in state 1 until enabling
    // it sets state 0.
    EXPECT_FALSE(control.SetState(2)) << "state 2 has none of the pieces 0, 3, 1";
    EXPECT_EQ(control.GetState(), 1);
    control.SetEnabled(true);
    EXPECT_EQ(control.GetState(), 0);
    // A failed lookup still stores the new id, so the id and the face in use can disagree: 701 is
    // reported while face 700 is drawn. Passing kUiNoSpriteSet is the way to drop the face, and
    // that counts as success.
    EXPECT_FALSE(control.SetSpriteSet(701)) << "not in the registry";
    EXPECT_EQ(control.GetSpriteSetId(), 701u);
    ASSERT_NE(control.GetSpriteSet(), nullptr) << "the old face stays in use";
    EXPECT_EQ(control.GetSpriteSet()->GetId(), 700u);
    EXPECT_TRUE(control.SetSpriteSet(kUiNoSpriteSet));
    EXPECT_EQ(control.GetSpriteSet(), nullptr);
    EXPECT_FALSE(control.SetState(0)) << "no face, no state";
}

TEST_F(UiControlTest, APressAtTheEdgeOfTheScreenNeverDragsAndFiveAreNotEnough) {
    struct Case {
        int16_t x, y, toX, toY;
        bool drags;
    };
    // A press with x or y at 0 never starts a drag, even over 40 pixels. Elsewhere the mouse has
    // to move more than 5 on one axis, in either direction: 10 to 15 is too little, 10 to 16 and
    // 10 to 4 are enough.
    const Case cases[] = {
        {0, 10, 40, 10, false},  {10, 0, 10, 40, false}, {10, 10, 15, 10, false},
        {10, 10, 10, 15, false}, {10, 10, 16, 10, true}, {10, 10, 10, 4, true},
    };
    for (const Case& c : cases) {
        // Declared before the child, so it is destroyed after it and the child's parent pointer
        // stays valid.
        auto parent = std::make_unique<NotedControl>();
        parent->Create(nullptr, 0, 9, kUiNoSpriteSet, u"", 0, 0, 100, 100);
        CUiControl child;
        child.Create(parent.get(), 0, 4, kUiNoSpriteSet, u"", 0, 0, 100, 100);
        child.MsgProc(platform::WM_LBUTTONDOWN, 0, platform::MakeLParam(c.x, c.y));
        EXPECT_TRUE(child.HasFocus()) << "a press inside takes the focus";
        parent->notes.clear();
        child.MsgProc(platform::WM_MOUSEMOVE, 0, platform::MakeLParam(c.toX, c.toY));
        const bool dragged = !parent->notes.empty() && parent->notes.back().code == ui_notify::kDragBegun;
        EXPECT_EQ(dragged, c.drags) << c.x << "," << c.y << " to " << c.toX << "," << c.toY;
    }
}

TEST_F(UiControlTest, AReleaseDropsTheCarriedObjectOnTheControl) {
    struct Carried : CUiDragObject {
        explicit Carried(int& ends) : CUiDragObject("ITEM"), ends_(ends) {}
        void OnDragEnd() override { ++ends_; }
        // Refers to the test's own counter, because the manager owns the object and lets go of it
        // at the drop; a count held inside could not be read afterwards.
        int& ends_;
    };
    int ends = 0;
    NotedControl parent;
    parent.Create(nullptr, 0, 9, kUiNoSpriteSet, u"", 0, 0, 100, 100);
    CUiControl child;
    child.Create(&parent, 0, 4, kUiNoSpriteSet, u"", 10, 10, 20, 20);
    EXPECT_EQ(child.MsgProc(platform::WM_LBUTTONUP, 0, platform::MakeLParam(15, 15)), 0) << "nothing carried";
    Manager().SetDragObject(std::make_unique<Carried>(ends));
    EXPECT_EQ(std::string(Manager().GetDragObject()->kindTag.data()), "ITEM");
    // The child covers 10 to 29 on both axes, so (50, 50) misses it. The object stays carried,
    // which the successful drop at (15, 15) depends on.
    EXPECT_EQ(child.MsgProc(platform::WM_LBUTTONUP, 0, platform::MakeLParam(50, 50)), 0) << "outside";
    parent.notes.clear();
    EXPECT_EQ(child.MsgProc(platform::WM_LBUTTONUP, 0, platform::MakeLParam(15, 15)), 1);
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0].code, ui_notify::kDroppedOn);
    EXPECT_EQ(parent.notes[0].sender, 4u);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Manager().GetDragObject(), nullptr);
}

}  // namespace
