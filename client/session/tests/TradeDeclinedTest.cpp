/*
 * Checks the client's reaction when an NPC turns down a trade: a box with the NPC's name, the
 * trade list closed and its amount window hidden. This happens only if the trade list window
 * exists and its trade state equals the NPC's data id. Two recording ports replace the window and
 * message box ports for the length of a test, and the tests read from them what was called.
 */
#include "client/session/TradeDeclined.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "client/core/MessageBoxPort.h"
#include "client/core/WindowsPort.h"
#include "client/npc/BackNpcData.h"

namespace {

// The trade list window (272) with its amount window (283), and what was done to them.
class TradeListWindows : public WindowsPort {
  public:
    bool HasWindow(std::int32_t id) const override { return present.count(id) != 0; }
    void HideWindow(std::int32_t id) override { hidden.push_back(id); }
    void CloseTradeListWindow() override { ++listCloses; }
    // The state is written even when window 272 is absent, so the caller has to go by the return
    // value. Without the window the out value can still be 31 and match the NPC.
    bool GetTradeListTradeState(std::int32_t& out) const override {
        out = state;
        return present.count(272) != 0;
    }
    std::set<std::int32_t> present{272, 283};
    std::int32_t state = 31;
    std::vector<std::int32_t> hidden;
    int listCloses = 0;
};

class DeclinedBoxes : public MessageBoxPort {
  public:
    void ShowMsgTradeDeclined(const std::u16string& name, std::uint32_t context) override {
        shown.push_back({name, context});
    }
    struct Shown {
        std::u16string name;
        std::uint32_t context;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
};

class TradeDeclinedTest : public testing::Test {
  protected:
    // The installed ports are read in the initializer list, before the body replaces them. The
    // recorders are members of the fixture, so the destructor body must put the old ports back
    // before those members are destroyed.
    TradeDeclinedTest() : savedWindows(&WindowsPort::Get()), savedBoxes(&MessageBoxPort::Get()) {
        WindowsPort::Install(&windows);
        MessageBoxPort::Install(&boxes);
        // Equals the default state of the recorded trade list, so a test that changes nothing has
        // the matching NPC.
        npc.npcDataId = 31;
        npc.name = u"Merchant";
    }
    ~TradeDeclinedTest() override {
        WindowsPort::Install(savedWindows);
        MessageBoxPort::Install(savedBoxes);
    }
    // The ports the other tests run with, put back afterwards.
    WindowsPort* savedWindows;
    MessageBoxPort* savedBoxes;
    TradeListWindows windows;
    DeclinedBoxes boxes;
    BackNpcData npc;
};

TEST_F(TradeDeclinedTest, TheNpcOfTheTradeSaysSoClosesTheListAndHidesItsAmountWindow) {
    OnTradeDeclined(npc);
    EXPECT_EQ(boxes.shown, (std::vector<DeclinedBoxes::Shown>{{u"Merchant", 272}}));
    EXPECT_EQ(windows.listCloses, 1) << "closed, not cleared: the box's answer reads its NPC";
    EXPECT_EQ(windows.hidden, std::vector<std::int32_t>{283});
}

TEST_F(TradeDeclinedTest, AnotherTradeOrNoTradeListLeavesEverythingAlone) {
    struct Case {
        const char* what;
        std::set<std::int32_t> present;
        std::int32_t state;
    };
    const Case cases[] = {
        {"the list trades with another NPC", {272, 283}, 32},
        {"no trade list window", {283}, 31},
    };
    // The recorders are not cleared between cases. That works because each case expects no call; a
    // case that expects one would need its own reset.
    for (const Case& c : cases) {
        windows.present = c.present;
        windows.state = c.state;
        OnTradeDeclined(npc);
        EXPECT_TRUE(boxes.shown.empty()) << c.what;
        EXPECT_TRUE(windows.hidden.empty()) << c.what;
        EXPECT_EQ(windows.listCloses, 0) << c.what;
    }
}

TEST_F(TradeDeclinedTest, WithoutTheAmountWindowOnlyTheListCloses) {
    windows.present = {272};
    OnTradeDeclined(npc);
    EXPECT_EQ(windows.listCloses, 1);
    EXPECT_TRUE(windows.hidden.empty());
}

}  // namespace
