/*
 * Checks which fee /taxi asks for in an area and when a new call may be made. The fee is read back
 * from the context value of the shown message box. An unanswered call blocks the next one, so the
 * tests answer or clear the box between calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/hud/tests/HudFixture.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::JournalTexts;
using testsupport::ResourceTexts;

using hudtest::HudTest;

// Larger than a signed 32-bit value can hold (2147483647) but within unsigned range, so a fee read
// as signed would come out wrong.
constexpr std::int64_t kSpaceTaxiPrice = 4000000000;

// The fee asked for on the box shown, or -1 with no box.
std::int64_t AskedFee() {
    // Either the queue or its shown box may be null; both give -1. The 64-bit result keeps -1
    // apart from large unsigned fees.
    const MessageWindowQueue* queue = GameWindowRegistry::GetInstance().ExistingQueue();
    const MessageWindow* box = queue ? queue->Shown() : nullptr;
    return box ? static_cast<std::int64_t>(box->Context()) : -1;
}

TEST_F(HudTest, TaxiAsksTheFeeOfTheAreasTransporter) {
    AddWindow(window_id::kJournal);
    // Before the transporters' templates are read no taxi is called: no box, never a fee of -1.
    State().areaNumber = 43;
    EXPECT_EQ(Run({u"/taxi", u"0"}), 1);
    EXPECT_EQ(AskedFee(), -1);
    // 22 rows make indexes 16 and 21 valid. Areas 1 and 24 ask the price of row 16, areas 43 and
    // 46 that of row 21; areas 2 and 42 return 1 without a box.
    std::vector<VehicleTemplate> transporters(22);
    transporters[16].salePriceBasis = 300;
    transporters[21].salePriceBasis = kSpaceTaxiPrice;
    ASSERT_TRUE(LoadKindRows(GetClientSession()->Registry(), transporters, 40));
    struct Case {
        std::uint32_t area;
        bool criminal;
        std::int32_t result;
        std::int64_t fee;
        std::vector<std::int32_t> texts;
    };
    const std::vector<Case> cases = {
        {2, false, 1, -1, {}},
        {43, false, 1, static_cast<std::uint32_t>(kSpaceTaxiPrice), {}},
        {46, false, 1, static_cast<std::uint32_t>(kSpaceTaxiPrice), {}},
        {1, false, 1, 300, {}},
        {24, false, 1, 300, {}},
        {42, false, 1, -1, {}},
        {43, true, 0, -1, {383}},
    };
    for (const Case& c : cases) {
        // The call before is declined, which ends it.
        if (AskedFee() != -1) GameWindowRegistry::GetInstance().Queue().Answer(kBoxDecline);
        GetMessageLog().Clear();
        KQ_Player player = GetClientSession()->PlayerRecord();
        player.OptionInfo.assign(6, 0);
        player.OptionInfo[4] = c.criminal ? 1 : 0;
        GetClientSession()->SetPlayerRecord(player);
        State().areaNumber = c.area;
        EXPECT_EQ(Run({u"/taxi", u"0"}), c.result) << c.area;
        EXPECT_EQ(AskedFee(), c.fee) << c.area;
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts)) << c.area;
    }
}

// The second call returns 1 like the first, so the queue count of 1 is what proves that no other
// box was added.
TEST_F(HudTest, ATaxiCallAsksOnceUntilItIsDeclinedOrPaid) {
    AddWindow(window_id::kJournal);
    std::vector<VehicleTemplate> transporters(22);
    transporters[16].salePriceBasis = 300;
    ASSERT_TRUE(LoadKindRows(GetClientSession()->Registry(), transporters, 40));
    State().areaNumber = 1;
    MessageWindowQueue& queue = GameWindowRegistry::GetInstance().Queue();
    EXPECT_EQ(Run({u"/taxi", u"0"}), 1);
    EXPECT_EQ(Run({u"/taxi", u"0"}), 1);
    EXPECT_EQ(queue.Count(), 1u) << "the call waits for its answer";
    queue.Answer(kBoxDecline);
    EXPECT_EQ(Run({u"/taxi", u"0"}), 1);
    EXPECT_EQ(AskedFee(), 300) << "a declined call ends";
    // Clear removes the box without answering it, unlike the decline above; the next call must
    // still be able to ask.
    queue.Clear();
    EXPECT_EQ(Run({u"/taxi", u"0"}), 1);
    EXPECT_EQ(AskedFee(), 300) << "a call whose box was cleared away has ended";
    queue.Answer(kBoxDecline);
}

}  // namespace
