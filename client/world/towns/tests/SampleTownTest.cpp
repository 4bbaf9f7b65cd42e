// The sample set's town read by the towns themselves: the area's part record making its part from the
// model set, each building's model and collision map loading, and the area's city record asking the HUD
// for the city's title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/HudPort.h"
#include "client/core/HudTaskData.h"
#include "client/core/OptionSettings.h"
#include "client/world/towns/TownAreaActions.h"
#include "client/world/towns/TownElement.h"
#include "client/world/towns/TownPart.h"
#include "client/world/towns/TownPartList.h"
#include "client/world/towns/tests/TownFixture.h"
#include "tests/support/SampleGroundArea.h"
#include "tests/support/SampleResources.h"

namespace {

// The titles the HUD was asked to show.
class TitleHud : public HudPort {
  public:
    tagQN_TCB* ShowCityName(tagQN_TASK*, uint32_t id, const char16_t* sequence, const char16_t* pattern,
                            int32_t) override {
        // Repeat and task are dropped, as the one test using this port compares only id and texts.
        titles.push_back({id, sequence, pattern});
        return nullptr;
    }
    struct Title {
        uint32_t id;
        std::u16string sequence, pattern;
    };
    std::vector<Title> titles;
};

class SampleTownTest : public towntest::TownTest {
  protected:
    SampleTownTest() {
        for (const auto& [name, bytes] : set) files.AddFile(name, std::string_view(bytes));
        StartTownTask();
    }
    // Filled before the constructor body runs, so the loop there already finds the whole set.
    testsupport::SampleFiles set = testsupport::SampleResourceFiles();
};

TEST_F(SampleTownTest, ThePartRecordMakesThePartWithEveryBuildingAndItsCollisionMap) {
    // The loader answers the part's id, and this has to be the id the lookup below uses.
    ASSERT_EQ(LoadTownPartList(State(), testsupport::kSampleTownPartOffset),
              int32_t(testsupport::kSampleTownPart));
    const TownPart* part = State().FindPart(testsupport::kSampleTownPart);
    ASSERT_NE(part, nullptr);
    // The record holds kilometres and the part metres. The comparison is exact, so the expected
    // value is formed by the same float multiplication by 1000.
    EXPECT_EQ(part->WorldPosition(),
              (tagQN_3DVECTOR{testsupport::SampleTownX() * 1000.0f, testsupport::SampleTownY() * 1000.0f,
                              testsupport::SampleTownZ() * 1000.0f}));
    std::vector<TownElement*> elements;
    // Permanent elements come first, then cached ones. Element n is checked against building n
    // below, so the building table has to follow this order.
    for (const auto* list : {&part->PermanentElements(), &part->CachedElements()})
        for (const auto& element : *list) elements.push_back(element.get());
    ASSERT_EQ(elements.size(), std::size(testsupport::kSampleTownBuildings));
    for (std::size_t n = 0; n < elements.size(); ++n) {
        const testsupport::SampleTownBuilding& building = testsupport::kSampleTownBuildings[n];
        TownElement& element = *elements[n];
        // An assertion and not an expectation: without a loaded model the map and the radius below
        // say nothing about this building.
        ASSERT_EQ(element.LoadModel(), 1) << building.model;
        EXPECT_NE(element.CollisionMap(), nullptr) << building.model << "'s collision map";
        // A sphere around a building reaches at least half its height, so one 10 high needs a
        // radius above 5. A radius left at zero fails here.
        EXPECT_GT(element.BoundRadius(), building.height / 2) << building.model;
    }
}

TEST_F(SampleTownTest, TheCityRecordShowsTheSampleCitysTitle) {
    TitleHud hud;
    HudPort* previous = &HudPort::Get();
    HudPort::Install(&hud);
    HudTaskData data;
    GetGameState()->tasks[GameState::Slot2DObjectTask] =
        tasks.CreateTaskEx(u"2DObjectTask", &data, 0x100100, 0, 0, nullptr, nullptr);
    GetOptionSettings()->cityTitleAnimation = 1;
    LoadCityNameList(1, 1, testsupport::kSampleGroundArea, int(testsupport::kSampleCityOffset));
    // Put back before the assertions, because a failing ASSERT_EQ returns at once and would leave
    // the port pointing at the local hud after its end.
    HudPort::Install(previous);
    ASSERT_EQ(hud.titles.size(), 1u);
    EXPECT_EQ(hud.titles[0].id, testsupport::kSampleCity);
    EXPECT_EQ(hud.titles[0].sequence, testsupport::kSampleCitySequence);
    EXPECT_EQ(hud.titles[0].pattern, testsupport::kSampleCityPatterns);
}

}  // namespace
