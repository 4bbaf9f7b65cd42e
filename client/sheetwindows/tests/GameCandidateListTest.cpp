/*
 * Loads the game's UI from in-memory files, fills the IME candidate panel and draws it onto a
 * screen that records draw calls instead of showing them. The checks then read those records: tile
 * sprites give the background colours and the place of the selection bar, strings give the text
 * colours and alignment. The UI, session, log and window registry are process-wide singletons, so
 * the fixture tears them down after the test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageLog.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/WindowsManager.h"
#include "client/ui/UiFaceFile.h"
#include "client/ui/UiImeCandidateList.h"
#include "client/ui/UiImeHandler.h"
#include "client/ui/UiManager.h"
#include "tests/support/GameUiFiles.h"
#include "tests/support/RecordingScreen.h"

namespace {

constexpr uint32_t kFrameFace = 1014;
constexpr uint32_t kTileFace = 5011;

// Builds a square piece under state 0 and piece 0, the pair that Tiles() looks up again through
// FindPiece(0, 0).
CUiFaceEntry Piece0(uint32_t face, uint32_t frameType, int16_t side) {
    CUiFaceEntry e;
    e.faceId = face;
    e.frameType = frameType;
    e.state = 0;
    e.piece = 0;
    e.texture = u"face.dds";
    e.textureWidth = 64;
    e.textureHeight = 64;
    e.width = side;
    e.height = side;
    e.colour = 0xFFFFFFFF;
    return e;
}

// The game's UI loaded from files whose common faces hold the candidate list's frame and tile.
class GameCandidateListTest : public ::testing::Test, public testsupport::RecordingScreen {
  protected:
    GameCandidateListTest() {
        testsupport::AddGameUiFiles(files, "TS");
        files.AddFile("resource/DATA/DAT_0003/FACE_COMMON.FBD",
                      UiWriteFaceFile({Piece0(kFrameFace, 3, 16), Piece0(kTileFace, 0, 8)}));
    }
    // Singletons outlive the fixture, so they are destroyed here to keep one test's windows and
    // messages out of the next.
    ~GameCandidateListTest() override {
        GetMessageLog().Clear();
        GameWindowRegistry::Destroy();
        CUiManager::DestroyInstance();
        DestroyClientSession();
    }
    // The records of tiles of the tile face drawn from record `from` on.
    std::vector<QnDraw2DRecord> Tiles(size_t from) const {
        // The face is dereferenced without a null check, so the UI must be loaded first; the test
        // asserts that the face exists before it gets here.
        const CUiSpritePiece* tile =
            CUiManager::GetInstance().GetFaceRegistry().Find(kTileFace)->FindPiece(0, 0);
        std::vector<QnDraw2DRecord> found;
        for (size_t i = from; i < drawer->Records().size(); ++i)
            if (drawer->Records()[i].kind == QnDraw2DRecord::Kind::Sprite &&
                drawer->Records()[i].id == tile->sprite)
                found.push_back(drawer->Records()[i]);
        return found;
    }
};

// Black numbers centred on a green column, black candidates on a lighter green one, the selected candidate
// on an amber bar in black, the panel one pixel left of the caret.
TEST_F(GameCandidateListTest, TheGameStylesTheCandidatesAsItsFaces) {
    ASSERT_TRUE(WindowsManager::GetInstance().LoadGameUi(1));
    CUiImeCandidateList& panel = CUiManager::GetInstance().GetImeListener().GetCandidateList();
    ASSERT_NE(CUiManager::GetInstance().GetFaceRegistry().Find(kTileFace), nullptr);
    CUiImeCandidates collection;
    platform::InputContext::CandidateList list;
    list.candidates = {u"cA", u"cB", u"cC"};
    // The selection counts from zero, so 1 picks cB, the entry that names[1] holds further down.
    list.selection = 1;
    collection.lists.push_back({0, list});
    panel.Update(collection);
    // A wider number shows how the column aligns the narrower ones.
    panel.AddTextLine(u"10", u"cD", CUiImeCandidateList::kRowHeight);

    // Loading may have drawn already; starting from this count restricts the checks to what the
    // panel itself draws.
    const size_t from = drawer->Records().size();
    panel.Draw(tagQN_FX2DVECTOR{100, 100});
    EXPECT_EQ(panel.GetRect().x, 99) << "one pixel left of the caret";
    EXPECT_EQ(panel.GetRect().y, 116) << "below the caret's line";

    std::set<uint32_t> tileColours;
    // -1 means no bar tile seen yet. The bar may be built of several tiles, and the first one
    // drawn gives its top.
    int16_t barTop = -1;
    for (const QnDraw2DRecord& r : Tiles(from)) {
        tileColours.insert(r.colour);
        if (r.colour == 0xFFFFC800 && barTop < 0) barTop = r.topLeft.y;
    }
    // Comparing whole sets also fails on a fourth colour, not just on a missing one.
    EXPECT_EQ(tileColours, (std::set<uint32_t>{0xFF70C500, 0xFF80FF00, 0xFFFFC800}));

    // Each candidate text starts with 'c' and each number with a digit, so the first character is
    // enough to sort the strings. Four of each are expected: three from the list and the line
    // added by hand.
    std::vector<QnDraw2DRecord> numbers, names;
    for (size_t i = from; i < drawer->Records().size(); ++i) {
        const QnDraw2DRecord& r = drawer->Records()[i];
        if (r.kind != QnDraw2DRecord::Kind::String) continue;
        (r.text[0] == u'c' ? names : numbers).push_back(r);
    }
    ASSERT_EQ(numbers.size(), 4u);
    ASSERT_EQ(names.size(), 4u);
    for (const QnDraw2DRecord& r : numbers) EXPECT_EQ(r.colour, 0xFF000000u) << "number " << char(r.text[0]);
    for (const QnDraw2DRecord& r : names) EXPECT_EQ(r.colour, 0xFF000000u) << "candidate " << char(r.text[1]);
    const int32_t digit = CUiManager::GetInstance().MeasureText(u"0", 0).x;
    ASSERT_GT(digit, 0);
    // Row 3 holds "10", two digits wide, and row 0 holds one digit. Centring leaves half of the
    // spare width on the left: with 6-pixel digits, (12 - 6) / 2 = 3, which is digit / 2.
    EXPECT_EQ(numbers[0].topLeft.x - numbers[3].topLeft.x, digit / 2) << "a one-digit number is centred";
    // The bar may start above its text by up to one row height, but not below the text's top.
    // Together with the check on names[0], this ties it to the second row.
    EXPECT_GE(barTop, names[1].topLeft.y - CUiImeCandidateList::kRowHeight)
        << "the bar is the selected row's";
    EXPECT_LE(barTop, names[1].topLeft.y);
    EXPECT_LT(names[0].topLeft.y, barTop);
}

}  // namespace
