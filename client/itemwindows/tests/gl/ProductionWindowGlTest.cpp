// A progress window drawn through the OpenGL back end on the window test kit: run under a virtual X server
// (the test registration starts one). The gauge's three pictures are the same green, 1, 8 and 16 pixels
// wide (empty, half and full), so a job halfway through on the manual clock fills the gauge's left half;
// the percentage's ink lies exactly where the same text drawn alone by the same font puts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameClock.h"
#include "client/itemwindows/ProductionWindow.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/masterdata/records/ProductionTemplates.h"
#include "client/protocol/ProductionRecords.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiFaceTree.h"
#include "qn/time/QnClock.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/WindowKitGl.h"

namespace {

using testsupport::AddNode;

constexpr uint32_t kWidth = 320, kHeight = 160;
constexpr uint32_t kFill = 0xFF00C000, kWhite = 0xFFFFFFFF;
// Ties the gauge node to the pictures: AddGaugeFace registers them under this number and the
// node's spriteSet names it.
constexpr uint32_t kGaugeFace = 50;
// Place n of the player gets container id 1000 + n, so the product container, 1007, is the one at
// place 7.
constexpr std::uint64_t kPlaces = 1000, kProductContainer = kPlaces + 7;
constexpr std::uint32_t kPlate = 530000;
constexpr std::uint32_t kJobStart = 1000;
constexpr std::int32_t kJobSeconds = 100;

// Prepares a job stored in the container at place 7, with its times on two clocks: the game clock
// is set once to the middle of the job, while the manual clock is advanced by the test after the
// window opens.
class ProductionWindowGlTest : public testsupport::WindowKitGlTest {
  protected:
    ProductionWindowGlTest() : WindowKitGlTest(u"ProductionWindowGlTest", kWidth, kHeight) {}

    void SetUp() override {
        // A fatal failure in the base SetUp returns only from that function. The wrapper stops
        // this one too, before it uses a kit that may not exist.
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        AddGaugeFace(kGaugeFace, kFill);

        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& layout = *layouts.emplace_back(testsupport::Layout(218, 300, 120));
        AddNode<CUiImageNode>(layout, ProductionWindow::kPicture, 10, 30, 64, 64);
        AddNode<CUiLabelNode>(layout, ProductionWindow::kName, 80, 30, 200, 16).colour = kWhite;
        auto& gauge = AddNode<CUiGaugeNode>(layout, ProductionWindow::kGauge, 80, 50, 200, 16);
        gauge.spriteSet = kGaugeFace;
        // With a range of 100 the gauge's position reads as a percentage: 50 covers 100 of its 200
        // pixels.
        gauge.rangeMax = 100;
        AddNode<CUiLabelNode>(layout, ProductionWindow::kPercent, 80, 74, 80, 16).colour = kWhite;
        kit->LoadLayouts(layouts);

        ClientSession& session = kit->Session();
        KQ_Player player;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kPlaces + place;
        session.SetPlayerRecord(player);
        std::vector<ItemTemplate> goods(1);
        goods[0].displayName = u"Plate";
        ASSERT_TRUE(LoadKindRows(session.Registry(), goods, 53));
        RawMaterialProductionTemplate plate;
        plate.productionId = kPlate;
        // The duration is in seconds: the test takes half of 100 as 50000 ms.
        plate.durationTriple.first = kJobSeconds;
        ASSERT_TRUE(
            LoadRows(&TemplateRegistry::ReadRawMaterialProduction, session.Registry(), std::vector{plate}));
        SimpleItemInfo place7;
        // Place 7 is asked for before its container record is stored, because that record needs
        // the template id found here. The test later names the container by the same pair of id
        // and template.
        ASSERT_TRUE(session.GetWornSimpleItemInfo(7, place7));
        containerTemplate_ = static_cast<std::uint32_t>(place7._item_template_id);
        KQ_ClientSimpleContainer record;
        record._item_id = kProductContainer;
        record._item_template_id = containerTemplate_;
        // The running order travels as text in the container's item name, with the product, its
        // number and the start time, so it has to be written before the record is serialized.
        FormatProductOrderText(1, kPlate, 0, 0, 0, kJobStart, 1, 0, 0, record._item_name);
        serialbuffer bytes;
        record.Serialize(bytes);
        ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), kProductContainer, bytes));
        session.SetGameClock(&gameClock_);
        // 1000 + 100 / 2 = 1050, the middle of the job. The session was given a pointer to this
        // clock, not a copy of its time.
        gameClock_.currentTime = kJobStart + kJobSeconds / 2;
    }
    // The progress windows are closed and the game clock is detached while the kit still exists.
    // The clock is a member of the fixture, so the session must not keep its address.
    void TearDown() override {
        kit->Session().GetItemWindowState()->CloseAllProgressWindows();
        kit->Session().SetGameClock(nullptr);
        WindowKitGlTest::TearDown();
    }

    std::uint32_t containerTemplate_ = 0;
    GameClockBase gameClock_;
    QnManualClock audio_{10000ull * 50000};
    // Initialised from audio_, so it has to stay declared after it. Both exist before SetUp runs,
    // which therefore already works under the manual clock.
    QnScopedClock scoped_{audio_};
};

TEST_F(ProductionWindowGlTest, AJobHalfwayThroughFillsHalfTheGaugeAndShowsFiftyPercent) {
    ClientSession& session = kit->Session();
    ASSERT_TRUE(session.GetItemWindowState()->OpenProgressWindow({kProductContainer, containerTemplate_},
                                                                 {0, kPlate}, -1, 1, 2));
    ProductionWindow* window = FindProductionWindow({kProductContainer, containerTemplate_});
    ASSERT_NE(window, nullptr);
    // 100 * 1000 / 2 = 50000 ms, half the job, counted after the window was opened. The game clock
    // stays at 1050.
    audio_.AdvanceMs(kJobSeconds * 1000 / 2);
    // Moving the clock does not call the window; this frame notification lets it bring gauge and
    // percentage up to date before the picture is drawn.
    window->OnNotify(window->GetId(), ui_notify::kFrame, 0);
    const CUiControl* percent = window->FindChild(ProductionWindow::kPercent);
    ASSERT_EQ(percent->GetText(), u"50.0 %");

    const QnImage image = DrawFrame();
    // The picture is read in screen coordinates, so the control's screen rectangle is used, not
    // its position within the layout.
    const UiRect g = window->FindChild(ProductionWindow::kGauge)->GetScreenRect();
    ExpectHalfFilledGauge(image, g, kFill);

    ExpectTextWhereTheFontPutsIt(image, percent->GetScreenRect(), u"50.0 %", percent->GetFont(), kWhite,
                                 "the percentage");
}

}  // namespace
