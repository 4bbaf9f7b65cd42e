// The sample set's NPC files read by the NPC data set: both NPCs of the ground area's group with their
// models and what they say, the area's record naming the group and placement files, and the placement
// file putting both NPCs and the crate round the town.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "client/npc/BackNpcAdf.h"
#include "client/npc/BackNpcDataSet.h"
#include "client/npc/BackNpcManager.h"
#include "client/npc/BackNpcService.h"
#include "client/npc/HaitemFile.h"
#include "client/npc/NpcTalkText.h"
#include "platform/text/Utf8.h"
#include "tests/support/MemoryFiles.h"
#include "tests/support/SampleGroundArea.h"
#include "tests/support/SampleGroundNpcs.h"
#include "tests/support/SampleResources.h"

namespace {

using testsupport::kSampleGroundArea;
using testsupport::kSampleNpcs;

// The set is a member, not a local of the constructor, because Bytes hands out views into it. It
// is declared before the memory files, so it is built first and destroyed last, and the views
// given to AddFile stay valid as long as those files exist.
class SampleNpcsTest : public testing::Test {
  protected:
    SampleNpcsTest() {
        for (const auto& [name, bytes] : set) memory.files.AddFile(name, std::string_view(bytes));
    }
    // The folder is kept as UTF-8 and the file names as UTF-16, so the folder is converted before
    // the two are joined.
    static std::u16string InFolder(const char16_t* name) {
        return platform::Utf8ToUtf16(testsupport::kSampleNpcFolder) + name;
    }
    // Nothing is copied: the span points into the string held by the set and is good for the
    // fixture's lifetime. The set is keyed by UTF-8 names, hence the conversion.
    std::span<const std::uint8_t> Bytes(const std::u16string& name) const {
        const std::string& bytes = set.at(platform::Utf16ToUtf8(name));
        return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    }

    testsupport::SampleFiles set = testsupport::SampleResourceFiles();
    testsupport::ScopedMemoryFiles memory;
};

TEST_F(SampleNpcsTest, BothNpcsOfTheGroupReadWithTheirModelsAndTalkAllDay) {
    BackNpcManager manager;
    // Each load is asserted, since the lookups below would otherwise fail for reasons that hide
    // which file was at fault.
    ASSERT_TRUE(manager.LoadActionList(InFolder(u"ActionList.dat")));
    ASSERT_TRUE(manager.LoadQuestList(InFolder(u"QuestList.dat")));
    ASSERT_TRUE(manager.LoadLoginScheduleList(InFolder(u"LoginScheduleList.dat")));
    ASSERT_TRUE(manager.LoadModelList(InFolder(u"ModelList.dat")));
    ASSERT_TRUE(manager.LoadGroupData(InFolder(testsupport::kSampleNpcGroupFile), kSampleGroundArea));
    for (const testsupport::SampleNpc& npc : kSampleNpcs) {
        const std::string who = platform::Utf16ToUtf8(npc.name);
        BackNpcData record;
        ASSERT_TRUE(manager.FindNpcData(kSampleGroundArea, npc.id, record)) << who;
        EXPECT_EQ(record.name, npc.name);
        const BackNpcModel* model = manager.FindModel(record.modelId);
        ASSERT_NE(model, nullptr) << who;
        EXPECT_EQ(model->fileName, npc.model);
        // The first, a middle and the last hour of the day stand for all of it; a schedule ending
        // early would fail at 23.
        for (std::uint16_t hour : {0, 12, 23}) {
            std::u16string said;
            ASSERT_TRUE(manager.GetNpcMessage(kSampleGroundArea, npc.id, hour, 0, said))
                << who << " at " << hour;
            EXPECT_EQ(said, npc.talk);
            BackNpcDescriptor descriptor;
            EXPECT_TRUE(manager.BuildDescriptor(kSampleGroundArea, npc.id, descriptor)) << who;
        }
    }
    // The harbour master greets the player by name.
    std::u16string greeting;
    // The loop above got the talk text back unexpanded, equal to the sample's own. The name in the
    // greeting comes from the player passed here.
    ExpandNpcTalkText(kSampleNpcs[0].talk, NpcTalkPlayer{1, u"Aki", -1, 0}, greeting);
    EXPECT_EQ(greeting, u"Welcome to Sample Harbour, Aki.");
}

TEST_F(SampleNpcsTest, TheAreasRecordNamesTheFilesAndThePlacementPutsBothNpcsAndTheCrateByTheTown) {
    BackNpcAdfRecord record;
    ASSERT_TRUE(ParseBackNpcAdfRecord(Bytes(InFolder(u"BackNPCData.ADF")),
                                      testsupport::kSampleNpcRecordOffset, record));
    EXPECT_EQ(record.groupFile, testsupport::kSampleNpcGroupFile);
    EXPECT_EQ(record.placementFile, testsupport::kSampleNpcPlacementFile);
    std::vector<HaitemEntry> entries;
    // The file name comes from the record just parsed, so this also shows that the record leads to
    // a readable placement file.
    ASSERT_TRUE(ReadHaitemFile(entries, InFolder(record.placementFile.c_str())));
    // The count is asserted before the loop because the entries are matched by position: the NPCs
    // in the order of the sample table, then the crate as the last entry.
    ASSERT_EQ(entries.size(), std::size(kSampleNpcs) + 1);
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const bool npc = n < std::size(kSampleNpcs);
        EXPECT_EQ(IsIdBelow10000(entries[n].kind), npc) << n;
        EXPECT_EQ(entries[n].kind, npc ? std::uint32_t(kSampleNpcs[n].id) : testsupport::kSampleWorldItem);
        // Quarter metres across: within two kilometres of the town.
        const double east = entries[n].position.x / 4000.0 - testsupport::SampleTownX();
        // There are 4000 quarter metres in a kilometre, so a position of 8000 is 2.0 km, the unit
        // of the town's coordinates.
        const double north = entries[n].position.y / 4000.0 - testsupport::SampleTownY();
        // This is the straight-line distance: 1.2 km east and 1.5 km north is about 1.92 and
        // passes, while 1.5 km both ways is about 2.12 and fails.
        EXPECT_LT(std::hypot(east, north), 2.0) << n;
        // Centimetres up: on the ground at its place.
        const double ground =
            testsupport::SampleGroundHeightAt(entries[n].position.x / 4.0, entries[n].position.y / 4.0);
        // Both sides are in metres. The tolerance is one centimetre, the unit of the stored
        // height, so rounding passes: ground at 12.346 stored as 1235 reads 12.35.
        EXPECT_NEAR(entries[n].position.z / 100.0, ground, 0.01) << n << ": on the ground";
    }
}

}  // namespace
