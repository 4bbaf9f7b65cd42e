/*
 * Compares the text dumps of NPC records, login schedules and descriptors with the expected
 * output, and checks what a descriptor reports and copies. Each dump is framed by a start and an
 * end line, and the number passed to Dump sets how far it is indented. A descriptor prints its
 * record and its schedules inside its own frame, one level deeper. Printing depends on the global
 * DumpMode, which one test switches off and puts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/model/pool/ObjectDescriptor.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/BackNpcDescriptor.h"
#include "client/npc/LoginSchedule.h"
#include "serial/DumpPrint.h"
#include "tests/support/NpcDataFiles.h"
#include "tests/support/OutputCapture.h"

namespace {

TEST(NpcDumpTest, NpcDataDumpsEveryFieldFramedAndIndented) {
    BackNpcData record;
    record.groupId = 3;
    record.npcDataId = 12;
    record.name = u"Ilse";
    record.nationality = 2;
    record.sex = 2;
    // The largest value of a byte, to show that the rank is printed as the number 255 and not as a
    // character.
    record.rank = 0xFF;
    record.modelId = 40;
    record.differenceNationMessage = u"Go.";
    record.loginScheduleIds = {7, 3};
    testsupport::DumpCapture capture;
    // Level 1 puts two spaces before the frame lines, three before the fields and four before the
    // numbered list entries. With level 0 each of these is one space less.
    record.Dump(1);
    EXPECT_EQ(capture.Take(),
              "  *** Back NPC Data Dump Start ***\r\n"
              "   Group ID                     = 3\r\n"
              "   NPC Data ID                  = 12\r\n"
              "   NPC Name                     = Ilse\r\n"
              "   NPC Nationality              = 2\r\n"
              "   NPC Sex                      = 2\r\n"
              "   NPC Rank                     = 255\r\n"
              "   NPC Model ID                 = 40\r\n"
              "   Difference Nation Message    = Go.\r\n"
              "   Login Schedule ID List Count = 2\r\n"
              "    [0]:Login Schedule ID      = 7\r\n"
              "    [1]:Login Schedule ID      = 3\r\n"
              "  **** Back NPC Data Dump End ****\r\n");
}

TEST(NpcDumpTest, LoginScheduleDumpListsActionsAndNumberedMessages) {
    LoginSchedule schedule;
    schedule.loginScheduleId = 7;
    schedule.loginTime = 20;
    schedule.existTime = 10;
    schedule.actionIds = {1, 2};
    // The empty message must still get its own numbered line, so the printed count and the number
    // of lines agree.
    schedule.messages = {u"Hi", u""};
    testsupport::DumpCapture capture;
    schedule.Dump(0);
    // The text is compared character by character, so uneven spacing counts too, such as the
    // shorter message labels and the double space in the end line. The quest id is not set above,
    // so -1 is its default.
    EXPECT_EQ(capture.Take(),
              " *** Login Schedule Dump Start ***\r\n"
              "  Login Schedule ID    = 7\r\n"
              "  Login Time           = 20\r\n"
              "  Exist Time           = 10\r\n"
              "  Action ID List Count = 2\r\n"
              "   Action ID           = 1\r\n"
              "   Action ID           = 2\r\n"
              "  Message List Count  = 2\r\n"
              "  [0]:Message        = Hi\r\n"
              "  [1]:Message        = \r\n"
              "  Quest ID            = -1\r\n"
              " **** Login Schedule  Dump End ****\r\n");
}

TEST(NpcDumpTest, DumpsPrintNothingWithoutTheSwitch) {
    // DumpMode is shared by the whole program. The old value goes back before the check, so a
    // failure here cannot leave dumps switched off for later tests.
    const std::int32_t saved = DumpMode;
    DumpMode = DumpModeOff;
    testsupport::OutputCapture capture;
    BackNpcDescriptor descriptor;
    descriptor.schedules = testsupport::SampleLoginSchedules();
    descriptor.Dump(0);
    testsupport::SampleNpcRecords().front().Dump(0);
    DumpMode = saved;
    EXPECT_EQ(capture.Take(), "");
}

TEST(NpcDescriptorTest, KindsOfTheDescriptors) {
    EXPECT_EQ(BackNpcDescriptor().Kind(), 1);
    EXPECT_EQ(ObjectDescriptor().Kind(), 0);
    const BackNpcDescriptor descriptor;
    // Asking through a base reference shows that the kind follows the actual object and not the
    // type of the reference.
    const ObjectDescriptor& base = descriptor;
    EXPECT_EQ(base.Kind(), BackNpcDescriptor::kKind);
    EXPECT_TRUE(descriptor.schedules.empty());
    EXPECT_EQ(descriptor.npcData, BackNpcData{});
}

TEST(NpcDescriptorTest, ADescriptorWithoutSchedulesDumpsACountOfZero) {
    const BackNpcDescriptor descriptor;
    testsupport::DumpCapture capture;
    static_cast<const ObjectDescriptor&>(descriptor).Dump(0);
    const std::string dump = capture.Take();
    // The descriptor's frame has the same title as the record's, so the start line appears twice
    // in a row and only the indentation tells them apart.
    EXPECT_EQ(dump.rfind(" *** Back NPC Data Dump Start ***\r\n  *** Back NPC Data Dump Start ***\r\n", 0),
              0u);
    EXPECT_NE(dump.find("  **** Back NPC Data Dump End ****\r\n  Login Schedule Count = 0\r\n"
                        " **** Back NPC Data Dump End ****\r\n"),
              std::string::npos);
    EXPECT_EQ(dump.find("Login Schedule Dump Start"), std::string::npos);
}

TEST(NpcDescriptorTest, SchedulesDumpOneLevelDeeperInListOrder) {
    BackNpcDescriptor descriptor;
    descriptor.schedules = testsupport::SampleLoginSchedules();
    testsupport::DumpCapture capture;
    descriptor.Dump(0);
    const std::string dump = capture.Take();
    const std::size_t count = dump.find("  Login Schedule Count = 2\r\n");
    // The search text includes the id after the start line, which ties it to schedule 7. Since 7
    // is found before 3, the order is that of the list and not sorted by id.
    const std::size_t first =
        dump.find("  *** Login Schedule Dump Start ***\r\n   Login Schedule ID    = 7\r\n");
    const std::size_t second = dump.find("   Login Schedule ID    = 3\r\n");
    ASSERT_NE(count, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(count, first);
    EXPECT_LT(first, second);
}

TEST(NpcDescriptorTest, ACopyKeepsItsOwnRecords) {
    std::vector<LoginSchedule> table = testsupport::SampleLoginSchedules();
    std::vector<BackNpcData> records = testsupport::SampleNpcRecords();
    BackNpcDescriptor built;
    built.npcData = records.front();
    built.schedules = table;
    const BackNpcDescriptor copy(built);

    // Changes every source the copy could still depend on: the tables the descriptor was filled
    // from and the descriptor it was copied from. The copy is then compared with freshly made
    // samples, so any shared storage would show up as a difference.
    table.front().messages.clear();
    table.pop_back();
    records.front().name = u"changed";
    built.schedules.clear();
    built.npcData.loginScheduleIds.clear();

    EXPECT_EQ(copy.schedules, testsupport::SampleLoginSchedules());
    EXPECT_EQ(copy.npcData, testsupport::SampleNpcRecords().front());
}

}  // namespace
