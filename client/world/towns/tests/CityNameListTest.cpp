/*
 * Feeds LoadCityNameList records from an in-memory index file and checks which titles reach the
 * HUD. The fixture installs a recording HUD port, puts a task carrying HudTaskData in the game
 * state's 2D object slot and writes three city records. Each test enters records by their offset
 * and compares what was recorded. The currentCityId in the task's data carries over from call to
 * call, so the order of entries within a test matters.
 */
#include <gtest/gtest.h>

#include "client/core/HudPort.h"
#include "client/core/HudTaskData.h"
#include "client/world/towns/TownAreaActions.h"
#include "client/world/towns/tests/TownFixture.h"
#include "tests/support/Bytes.h"

namespace {

using testsupport::B;
using towntest::TownTest;

// The titles the HUD was asked to show.
class RecordingHud : public HudPort {
  public:
    struct Title {
        tagQN_TASK* task;
        uint32_t id;
        std::u16string sequence, pattern;
        int32_t repeat;
        bool operator==(const Title&) const = default;
    };
    tagQN_TCB* ShowCityName(tagQN_TASK* task, uint32_t id, const char16_t* sequence, const char16_t* pattern,
                            int32_t repeat) override {
        // Both texts are copied into strings here, so a title can be compared after the caller's
        // buffers are gone. Neither pointer may be null.
        titles.push_back({task, id, sequence, pattern, repeat});
        return nullptr;
    }
    std::vector<Title> titles;
};

class CityNameListTest : public TownTest {
  protected:
    CityNameListTest() {
        // Read before Install replaces it, because the destructor hands this port back while hud
        // is still alive.
        previous_ = &HudPort::Get();
        HudPort::Install(&hud);
        hudTask = tasks.CreateTaskEx(u"2DObjectTask", &data, 0x100100, 0, 0, nullptr, nullptr);
        GetGameState()->tasks[GameState::Slot2DObjectTask] = hudTask;
        GetOptionSettings()->cityTitleAnimation = 1;
        // Record 0 has both texts, record 1 only an id, and the id of record 2 reads as -1 when
        // taken as signed.
        const auto list =
            testsupport::CityNameListFile({{.cityId = 4, .sequence = u"city4.seq", .pattern = u"city4.pat"},
                                           {.cityId = 5},
                                           {.cityId = 0xFFFFFFFF}});
        files.AddFile("resource/DATA/dat_0001/CityNameList.ADF", list.bytes);
        offsets = list.offsets;
    }
    ~CityNameListTest() override { HudPort::Install(previous_); }
    // The leading 1 is the entering event; tests that want an event without a title pass 2
    // instead.
    void Enter(int record) { LoadCityNameList(1, 1, 2, int(offsets[std::size_t(record)])); }
    std::vector<uint32_t> Shown() const {
        std::vector<uint32_t> ids;
        for (const auto& title : hud.titles) ids.push_back(title.id);
        return ids;
    }

    RecordingHud hud;
    HudTaskData data;
    tagQN_TASK* hudTask = nullptr;
    std::vector<uint32_t> offsets;

  private:
    HudPort* previous_ = nullptr;
};

TEST_F(CityNameListTest, AHandWrittenRecordShowsItsTitleInTheHudTask) {
    // City 9, sequence "s.q", no pattern.
    files.AddFile("resource/DATA/dat_0001/CityNameList.ADF",
                  B({0x09, 0, 0, 0, 0x03, 0, 's', 0, '.', 0, 'q', 0, 0x00, 0x00}));
    LoadCityNameList(1, 1, 2, 0);
    ASSERT_EQ(hud.titles.size(), 1u);
    EXPECT_EQ(hud.titles[0], (RecordingHud::Title{hudTask, 9, u"s.q", u"", 0}));
    EXPECT_EQ(data.currentCityId, 9);
}

TEST_F(CityNameListTest, TheSameCityIsAnnouncedOnceInARow) {
    Enter(0);
    Enter(0);
    EXPECT_EQ(Shown(), (std::vector<uint32_t>{4}));
    Enter(1);
    Enter(0);
    // Only the last city is remembered: 4 after 4 is silent, but 5 in between makes 4 new again.
    EXPECT_EQ(Shown(), (std::vector<uint32_t>{4, 5, 4}));
    EXPECT_EQ(hud.titles[0].pattern, u"city4.pat");
}

TEST_F(CityNameListTest, SwitchingTheOptionOffAndOnShowsTheLastCityAgain) {
    Enter(0);
    GetOptionSettings()->cityTitleAnimation = 0;
    Enter(0);
    // An entry with the option off resets the id, which is why city 4 counts as new at the last
    // Enter.
    EXPECT_EQ(data.currentCityId, -1);
    LoadCityNameList(2, 1, 2, 0);
    GetOptionSettings()->cityTitleAnimation = 1;
    Enter(0);
    EXPECT_EQ(Shown(), (std::vector<uint32_t>{4, 4}));
}

TEST_F(CityNameListTest, NoCityOtherEventsAndBadRecordsShowNothing) {
    Enter(2);
    EXPECT_EQ(data.currentCityId, -1) << "city -1 stands for none";
    LoadCityNameList(2, 1, 2, int(offsets[0]));
    LoadCityNameList(1, 1, 2, 4000);
    // The text count 0x80 promises 128 units and one follows.
    files.AddFile("resource/DATA/dat_0001/CityNameList.ADF", B({0x09, 0, 0, 0, 0x80, 0, 's', 0}));
    LoadCityNameList(1, 1, 2, 0);
    EXPECT_TRUE(hud.titles.empty());
    GetGameState()->tasks[GameState::Slot2DObjectTask] = nullptr;
    Enter(1);
    EXPECT_TRUE(hud.titles.empty()) << "no HUD task";
}

}  // namespace
