#include <gtest/gtest.h>

#include "client/protocol/PlayerRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

constexpr std::int32_t Packed(std::uint32_t flag, std::uint32_t value) {
    return static_cast<std::int32_t>(flag << 28 | value);
}

TEST(PlayerRecords, DefaultsSerialiseToTheirKnownBytes) {
    const KQ_Skill skill;
    EXPECT_EQ(SerializedBytes(skill), Concat({Repeat(0xFF, 4), B({4, 0x80 | 21}), Repeat(0, 84)}));
    EXPECT_EQ(SerializedBytes(skill).size(), 90u);

    EXPECT_EQ(SerializedBytes(KQ_Status()),
              Concat({Repeat(0xFF, 4), B({0x83}), Repeat(0, 12), Repeat(0, 4)}));

    EXPECT_EQ(SerializedBytes(KQ_Player()),
              Concat({Repeat(0xFF, 8), B({2, 0, 0, 0x80}), Repeat(0, 4), B({0x80}), Repeat(0, 4), B({0x86}),
                      Repeat(0, 24), B({0x80, 0x8B}), Repeat(0, 88)}));

    EXPECT_EQ(SerializedBytes(KQ_SimplePlayerInfo()), Concat({Repeat(0xFF, 8), B({0, 0, 0x80})}));

    EXPECT_EQ(SerializedBytes(KQ_CreatePlayerInfo()),
              Concat({Repeat(0xFF, 8), Repeat(0, 8), B({0xFF, 0xFF, 2, 0, 0, 0x80, 0x80, 0xFF, 0xFF}),
                      SerializedBytes(KQ_Status()), B({0x80})}));

    EXPECT_EQ(SerializedBytes(KQ_UpdateStatus()), B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}));
    EXPECT_EQ(SerializedBytes(KQ_UpdateSkill()), B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}));
    EXPECT_EQ(SerializedBytes(KQ_StatusUpdateNotify()),
              Concat({Repeat(0xFF, 4), B({0x81}), Repeat(0, 4), B({0x80, 0x80})}));
}

// Every field holds a different number, so a field written out of its place shows.
// Every field holds a different number, so a field written or printed out of its place shows.
KQ_Player FilledPlayer() {
    KQ_Player player;
    player.userID = 1;
    player.playerID = 2;
    player.sex = 3;
    player.nationality = 4;
    player.Figure = {5};
    player.RankPoint = 6;
    player.name = u"A";
    player.create_time = 7;
    player.OptionInfo = {8};
    player.OptionText = u"B";
    player.FixedContainerIDs = {9};
    return player;
}

KQ_CreatePlayerInfo FilledCreatePlayerInfo() {
    KQ_CreatePlayerInfo created;
    created.userID = 1;
    created.createdPlayerID = 2;
    created.playerInstance = 3;
    created.initialItemType = 4;
    created.sex = 5;
    created.nationality = 6;
    created.FIGURE = {7};
    created.name = u"A";
    created.LocationID = 8;
    return created;
}

KQ_UpdateStatus FilledUpdateStatus() {
    KQ_UpdateStatus status;
    status.StatusIndex = 1;
    status.Increase = 2;
    status.IgnoreManagement = true;
    return status;
}

KQ_UpdateSkill FilledUpdateSkill() {
    KQ_UpdateSkill skill;
    skill.SkillType = 1;
    skill.SkillIndex = 2;
    skill.Increase = 3;
    skill.IgnoreManagement = true;
    return skill;
}

KQ_StatusUpdateNotify FilledStatusUpdateNotify() {
    KQ_StatusUpdateNotify notify;
    notify.playerID = 1;
    notify.IncreaseRank = {2};
    notify.UpdateStatusList = {FilledUpdateStatus()};
    notify.UpdateSkillList = {FilledUpdateSkill()};
    return notify;
}

KQ_SimplePlayerInfo FilledSimplePlayerInfo() {
    KQ_SimplePlayerInfo simple;
    simple.UserID = 1;
    simple.PlayerID = 2;
    simple.Nationality = 3;
    simple.Name = u"カイ";
    return simple;
}

TEST(PlayerRecords, FilledRecordsWriteTheirFieldsInTableOrder) {
    const KQ_UpdateStatus status = FilledUpdateStatus();
    const KQ_UpdateSkill skill = FilledUpdateSkill();
    struct Case {
        const char* record;
        Bytes written;
        Bytes expected;
    };
    const Case kCases[] = {
        {"KQ_Player", SerializedBytes(FilledPlayer()),
         Concat(
             {B({0, 0, 0, 1, 0, 0, 0, 2, 3, 0, 4, 0x81, 0, 0, 0, 5, 0, 0, 0, 6, 0x81, 0x41, 0, 0, 0, 0, 7}),
              B({0x81, 0, 0, 0, 8, 0x81, 0x42, 0, 0x81}), Repeat(0, 7), B({9})})},
        {"KQ_CreatePlayerInfo", SerializedBytes(FilledCreatePlayerInfo()),
         Concat({B({0, 0, 0, 1, 0, 0, 0, 2}), Repeat(0, 7),
                 B({3, 0, 4, 5, 0, 6, 0x81, 0, 0, 0, 7, 0x81, 0x41, 0, 0, 8}), SerializedBytes(KQ_Status()),
                 B({0x80})})},
        {"KQ_UpdateStatus", SerializedBytes(status), B({1, 0, 0, 0, 2, 1})},
        {"KQ_UpdateSkill", SerializedBytes(skill), B({1, 2, 0, 0, 0, 3, 1})},
        {"KQ_StatusUpdateNotify", SerializedBytes(FilledStatusUpdateNotify()),
         Concat({B({0, 0, 0, 1, 0x81, 0, 0, 0, 2, 0x81}), SerializedBytes(status), B({0x81}),
                 SerializedBytes(skill)})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.written, c.expected);
    }
}

TEST(PlayerRecords, SkillIDPackWidensTheIndexToSixteenBits) {
    EXPECT_EQ(SerializedBytes(KQ_SkillIDPack(2, 5)), B({0x02, 0x00, 0x05}));
    EXPECT_EQ(SerializedBytes(KQ_SkillIDPack(1, 200)), B({0x01, 0x00, 0xC8}));
}

TEST(PlayerRecords, ManagementRequestsWriteEachParallelListWithItsOwnCount) {
    KQ_ChangeSkillManagement skills;
    skills.PlayerID = 0x01020304;
    skills.AddEntry(1, 10, 2);
    skills.AddEntry(3, 11, 0);
    EXPECT_EQ(SerializedBytes(skills), B({1, 2, 3, 4, 0x82, 1, 3, 0x82, 10, 11, 0x82, 2, 0}));
    ExpectRoundTrip(skills, KQ_ChangeSkillManagement());

    KQ_ChangeStatusManagement statuses;
    statuses.PlayerID = 9;
    statuses.AddEntry(2, 1);
    EXPECT_EQ(SerializedBytes(statuses), B({0, 0, 0, 9, 0x81, 2, 0x81, 1}));
    ExpectRoundTrip(statuses, KQ_ChangeStatusManagement());
}

TEST(PlayerRecords, SkillCountsAndResizing) {
    struct Case {
        std::uint8_t type;
        std::uint8_t count;
    };
    const Case kCases[] = {{0, 21}, {1, 7}, {2, 10}, {3, 5}, {4, 21}, {9, 21}, {255, 21}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(GetSkillCount(c.type), c.count);

        KQ_Skill skill;
        for (std::size_t i = 0; i < skill.SkillArray.size(); ++i)
            skill.SkillArray[i] = static_cast<std::int32_t>(i + 1);
        skill.ResizeForType(c.type);
        ASSERT_EQ(skill.SkillArray.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(skill.SkillArray[i], static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(skill.SkillType, 4) << "resizing leaves the type alone";
    }

    KQ_Skill grown;
    grown.SkillArray = {Packed(1, 8)};
    grown.ResizeForType(0);
    EXPECT_EQ(grown.SkillArray.size(), 21u);
    EXPECT_EQ(grown.SkillArray[0], Packed(1, 8));
    EXPECT_EQ(grown.SkillArray[20], 0);
}

TEST(PlayerRecords, IndexOperationsTakeTheIndexModulo256AndAnswerFixedValuesOutside) {
    KQ_Skill skill;
    skill.SkillArray.assign(50, 0);
    skill.SkillArray[44] = Packed(5, 0x0FFFFFFF);
    EXPECT_EQ(skill.GetSkillValue(300), 0x0FFFFFFFu);
    EXPECT_EQ(skill.GetManagementFlag(300), 5);
    skill.ResizeForType(0);
    EXPECT_EQ(skill.GetSkillValue(300), 0xFFFFFFFFu);
    EXPECT_EQ(skill.GetSkillValue(21), 0xFFFFFFFFu);
    EXPECT_EQ(skill.GetManagementFlag(21), 2);

    KQ_Status status;
    status.StatusArray = {Packed(15, 1), Packed(0, 2), Packed(7, 3)};
    EXPECT_EQ(status.GetStatusValue(258), 3u);
    EXPECT_EQ(status.GetManagement(256), 15);
    EXPECT_EQ(status.GetStatusValue(300), 0u);
    EXPECT_EQ(status.GetStatusValue(3), 0u);
    EXPECT_EQ(status.GetManagement(3), 2);
}

TEST(PlayerRecords, SetStatusValueKeepsTheFlagAndRecomputesTheTotal) {
    KQ_Status status;
    status.StatusArray = {Packed(3, 5), Packed(2, 7), Packed(0, 9)};
    status.SetStatusValue(1, 50);
    EXPECT_EQ(status.StatusArray, (std::vector<std::int32_t>{Packed(3, 5), Packed(2, 50), Packed(0, 9)}));
    EXPECT_EQ(status.ToitalStatus, 64u);

    status.ToitalStatus = 1000;
    status.SetStatusValue(3, 70);
    EXPECT_EQ(status.StatusArray, (std::vector<std::int32_t>{Packed(3, 5), Packed(2, 50), Packed(0, 9)}));
    EXPECT_EQ(status.ToitalStatus, 1000u)
        << "an index beyond the entries changes nothing, not even the total";

    status.SetStatusValue(257, 0x1FFFFFFF);
    EXPECT_EQ(status.StatusArray[1], Packed(2, 0x0FFFFFFF))
        << "a value too wide for 28 bits leaves the flag intact";
}

TEST(PlayerRecords, TotalStatusWrapsAroundAndIsEmptyForNoEntries) {
    KQ_Status status;
    status.StatusArray.assign(17, Packed(15, 0x0FFFFFFF));
    EXPECT_EQ(status.ComputeTotalStatus(), static_cast<std::uint32_t>(17ull * 0x0FFFFFFF));
    status.StatusArray.clear();
    EXPECT_EQ(status.ComputeTotalStatus(), 0u);
}

TEST(PlayerRecords, CopiedValuesLoseTheManagementFlags) {
    KQ_Skill skill;
    skill.SkillArray = {Packed(1, 10), Packed(15, 0x0FFFFFFF)};
    std::vector<std::uint32_t> values{9, 9, 9, 9};
    skill.CopySkillValues(values);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{10, 0x0FFFFFFF}));

    KQ_Status status;
    status.StatusArray = {Packed(2, 4), Packed(0, 5), Packed(8, 6)};
    status.CopyStatusValues(values);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{4, 5, 6}));
}

TEST(PlayerRecords, ReceivedRecordsKeepTheirLengthsAndTotal) {
    KQ_Skill sent;
    sent.SkillType = 1;
    sent.SkillArray.assign(21, Packed(1, 3));
    KQ_Skill skill;
    serialbuffer skillBytes(SerializedBytes(sent));
    ASSERT_TRUE(skill.Deserialize(skillBytes));
    EXPECT_EQ(skill.SkillType, 1);
    EXPECT_EQ(skill.SkillArray.size(), 21u);

    KQ_Status sentStatus;
    sentStatus.StatusArray = {1, 2, 3, 4, 5};
    sentStatus.ToitalStatus = 99;
    KQ_Status status;
    serialbuffer statusBytes(SerializedBytes(sentStatus));
    ASSERT_TRUE(status.Deserialize(statusBytes));
    EXPECT_EQ(status.StatusArray.size(), 5u);
    EXPECT_EQ(status.ToitalStatus, 99u) << "the received total is not recomputed";
    status.SetStatusValue(0, 10);
    EXPECT_EQ(status.ToitalStatus, 24u);
}

TEST(PlayerRecords, AShortStatusKeepsTheFieldsReadBeforeTheFailure) {
    KQ_Status status;
    status.ToitalStatus = 77;
    serialbuffer in(B({0, 0, 0, 5, 0x81, 0, 0, 0, 9, 0, 0}));
    EXPECT_FALSE(status.Deserialize(in));
    EXPECT_EQ(status.playerID, 5u);
    EXPECT_EQ(status.StatusArray, (std::vector<std::int32_t>{9}));
    EXPECT_EQ(status.ToitalStatus, 77u);
}

TEST(PlayerRecords, FixedContainerTemplates) {
    struct Case {
        std::int32_t number;
        std::uint32_t templateId;
    };
    const Case kCases[] = {{0, 110001},      {1, 120001},
                           {2, 110002},      {3, 500000},
                           {4, 110003},      {5, 110007},
                           {6, 110008},      {7, 110006},
                           {8, 110009},      {9, 110004},
                           {10, 500000},     {11, 0xFFFFFFFF},
                           {-1, 0xFFFFFFFF}, {0x7FFFFFFF, 0xFFFFFFFF}};
    for (const Case& c : kCases) EXPECT_EQ(GetFixedContainerTemplateId(c.number), c.templateId) << c.number;
}

TEST(PlayerRecords, OpposingNationalities) {
    struct Case {
        std::uint16_t a;
        std::uint16_t b;
        bool opposing;
    };
    const Case kCases[] = {{0, 0, false}, {0, 1, false}, {0, 2, false},    {1, 0, false}, {1, 1, false},
                           {1, 2, true},  {2, 0, false}, {2, 1, true},     {2, 2, false}, {3, 0, true},
                           {0, 3, true},  {3, 3, true},  {0xFFFF, 1, true}};
    for (const Case& c : kCases) EXPECT_EQ(IsOpposingNationality(c.a, c.b), c.opposing) << c.a << "," << c.b;
}

TEST(PlayerRecords, SetOptionInfoStoresOnlyInsideTheEntries) {
    KQ_Player player;
    player.SetOptionInfo(5, -4);
    player.SetOptionInfo(6, 8);
    EXPECT_EQ(player.OptionInfo, (std::vector<std::int32_t>{0, 0, 0, 0, 0, -4}));
}

TEST(PlayerRecords, FilledRecordsRoundTrip) {
    KQ_Player player = FilledPlayer();
    player.Figure = {3, 0xFFFFFFFF};
    player.RankPoint = -5;
    player.name = u"カイ";
    player.create_time = 0x5F000000;
    player.FixedContainerIDs[10] = 0x0102030405060708;
    ExpectRoundTrip(player, KQ_Player());

    KQ_CreatePlayerInfo created = FilledCreatePlayerInfo();
    created.playerInstance = 0x1122334455667788;
    created.SetInitialItemType(3);
    created.name = u"名前";
    created.Status.SetStatusValue(2, 30);
    created.SkillList.resize(2);
    created.SkillList[1].SkillType = 3;
    created.SkillList[1].ResizeForType(3);
    created.SkillList[1].SkillArray[4] = Packed(1, 99);
    ExpectRoundTrip(created, KQ_CreatePlayerInfo());

    ExpectRoundTrip(FilledSimplePlayerInfo(), KQ_SimplePlayerInfo());

    KQ_StatusUpdateNotify notify = FilledStatusUpdateNotify();
    notify.IncreaseRank = {-2};
    notify.UpdateStatusList.resize(2);
    ExpectRoundTrip(notify, KQ_StatusUpdateNotify());
}

TEST(PlayerRecords, NameTravelsAsLittleEndianUnitsAfterItsCount) {
    KQ_SimplePlayerInfo info;
    info.UserID = 1;
    info.PlayerID = 2;
    info.Nationality = 3;
    info.Name = u"カイ";
    EXPECT_EQ(SerializedBytes(info), B({0, 0, 0, 1, 0, 0, 0, 2, 0, 3, 0x82, 0xAB, 0x30, 0xA4, 0x30}));
}

TEST(PlayerRecords, AnEmptyReceivedRankListMeansNoRankChange) {
    KQ_StatusUpdateNotify notify;
    EXPECT_EQ(notify.GetIncreaseRank(), 0);
    notify.IncreaseRank = {7, 8};
    EXPECT_EQ(notify.GetIncreaseRank(), 7);

    serialbuffer in(B({0, 0, 0, 5, 0x80, 0x80, 0x80}));
    ASSERT_TRUE(notify.Deserialize(in));
    EXPECT_TRUE(notify.IncreaseRank.empty());
    EXPECT_EQ(notify.GetIncreaseRank(), 0);
    EXPECT_EQ(CapturedDump([&] { notify.Dump(); }),
              "[KQ_StatusUpdateNotify Dump]\n"
              " >> playerID = 5 IncreaseRank = 0\n"
              " >> UpdateStatusList\n"
              " >> UpdateSkillList\n");
}

TEST(PlayerRecords, SkillAndStatusDumps) {
    KQ_Skill skill;
    skill.PlayerID = 7;
    skill.SkillType = 3;
    skill.SkillArray = {Packed(3, 5), Packed(0, 10)};
    EXPECT_EQ(CapturedDump([&] { skill.Dump(); }),
              "[KQ_Skill]\n"
              " >> PlayerID : 7\n"
              " >> SkillType  : 3\n"
              " >>>> : [5] - [ManagementFlag:3]\n"
              " >>>> : [10] - [ManagementFlag:0]\n");

    EXPECT_EQ(CapturedDump([] { KQ_SkillIDPack(1, 200).Dump(); }),
              "[KQ_SkillIDPack Dump]\n"
              " >> SkillType  >> 1\n"
              " >> SkillIndex >> 200\n");

    KQ_Status status;
    status.playerID = 9;
    status.StatusArray = {Packed(2, 1), Packed(0, 2)};
    status.ToitalStatus = 3;
    EXPECT_EQ(CapturedDump([&] { status.Dump(); }),
              "[KQ_Status]\n"
              " >> playerID : 9\n"
              " >> StatusArray\n"
              " >> [0] : 1 (Management : 2)\n"
              " >> [1] : 2 (Management : 0)\n"
              " >> ToitalStatus : 3\n");
}

TEST(PlayerRecords, PlayerDumpPrintsInItsOwnOrderAndOnlyTheContainersPresent) {
    KQ_Player player = FilledPlayer();
    player.name = u"カイ";
    player.OptionInfo = {1, -1};
    player.Figure = {5, 0xFFFFFFFF};
    player.RankPoint = -3;
    player.FixedContainerIDs = {10, 0xFFFFFFFFFFFFFFFF};
    EXPECT_EQ(CapturedDump([&] { player.Dump(); }),
              ">>>>>[KQ_Player::Dump]\n"
              " >> create_time : 7\n"
              " >> name : カイ\n"
              " >> userID : 1\n"
              " >> playerID : 2\n"
              " >> sex : 3\n"
              " >> nationality : 4\n"
              " >> option info size : 2\n"
              " >> OptionInfo[0] : 1\n"
              " >> OptionInfo[1] : 4294967295\n"
              " >> Option Text = B\n"
              " >> figure size : 2\n"
              " >> Figure[0] : 5\n"
              " >> Figure[1] : -1\n"
              " >> RankPoint    : -3\n"
              " >> backpackID = id:10, tempID:110001\n"
              " >> wearedID = id:18446744073709551615, tempID:120001\n"
              "<<<<<[KQ_Player::Dump]\n");

    const std::string full = CapturedDump([] { KQ_Player().Dump(); });
    EXPECT_NE(full.find(" >> creditID = id:0, tempID:500000\n<<<<<[KQ_Player::Dump]\n"), std::string::npos);
}

TEST(PlayerRecords, SimpleAndCreatePlayerDumps) {
    const KQ_SimplePlayerInfo simple = FilledSimplePlayerInfo();
    EXPECT_EQ(CapturedDump([&] { simple.Dump(); }),
              "[>>>>>KQ_SimplePlayerInfo::Dump]\n"
              " >> Name = カイ\n"
              " >> UserID = 1\n"
              " >> PlayerID = 2\n"
              " >> Nationality = 3\n"
              "[<<<<<KQ_SimplePlayerInfo::Dump]\n");

    KQ_CreatePlayerInfo created = FilledCreatePlayerInfo();
    created.playerInstance = 1ull << 40;
    created.FIGURE = {0xFFFFFFFF};
    created.Status.StatusArray = {Packed(1, 6)};
    created.SkillList.resize(1);
    created.SkillList[0].SkillArray = {1};
    EXPECT_EQ(CapturedDump([&] { created.Dump(); }),
              "[KQ_CreatePlayerInfo]\n"
              " >userID : 1\n"
              " >created playerID : 2\n"
              " >player instance : 1099511627776\n"
              " >initial item type  : 4\n"
              " >sex : 5\n"
              " >nationality : 6\n"
              " > figure size : 1\n"
              " > FIGURE[0]   :  -1\n"
              " >name   : A\n"
              " >LocationID    : 8\n"
              " >Status\n"
              "[KQ_Status]\n"
              " >> playerID : 4294967295\n"
              " >> StatusArray\n"
              " >> [0] : 6 (Management : 1)\n"
              " >> ToitalStatus : 0\n"
              " >SkillList\n"
              " >>>> SkillID[0]\n"
              "[KQ_Skill]\n"
              " >> PlayerID : 4294967295\n"
              " >> SkillType  : 4\n"
              " >>>> : [1] - [ManagementFlag:0]\n");
}

TEST(PlayerRecords, NotifyDumpPrintsEachChange) {
    KQ_StatusUpdateNotify notify = FilledStatusUpdateNotify();
    notify.IncreaseRank = {-1};
    notify.UpdateStatusList[0].Increase = -2;
    notify.UpdateSkillList[0].IgnoreManagement = false;
    EXPECT_EQ(CapturedDump([&] { notify.Dump(); }),
              "[KQ_StatusUpdateNotify Dump]\n"
              " >> playerID = 1 IncreaseRank = -1\n"
              " >> UpdateStatusList\n"
              "[KQ_UpdateStatus Dump]\n"
              " >> Status Index    : 1\n"
              " >> Increase      : -2\n"
              " >> IgnoreManagement      : 1\n"
              " >> UpdateSkillList\n"
              "[KQ_UpdateSkill Dump]\n"
              " >> Skill Type  : 1\n"
              " >> Skill Index : 2\n"
              " >> Increase  : 3\n"
              " >> IgnoreManagement  : 0\n");
}

TEST(PlayerRecords, ManagementDumpsPrintOnlyWholePositionsOfUnevenLists) {
    KQ_ChangeStatusManagement statuses;
    statuses.PlayerID = 1;
    statuses.Index = {1, 2, 3};
    statuses.Mangement = {7};
    EXPECT_EQ(CapturedDump([&] { statuses.Dump(); }),
              "[KQ_ChangeStatusManagement::Dump]\n"
              " >> PlayerID : 1\n"
              " >> Index[0] = 1\n"
              " >> Mangement[0] = 7\n");

    KQ_ChangeSkillManagement skills;
    skills.PlayerID = 2;
    skills.Type = {1, 2};
    skills.Index = {3, 4, 5};
    skills.Mangement = {6};
    EXPECT_EQ(CapturedDump([&] { skills.Dump(); }),
              "[KQ_ChangeSkillManagement::Dump]\n"
              " >> PlayerID : 2\n"
              " >> Type[0] = 1\n"
              " >> Index[0] = 3\n"
              " >> Mangement[0] = 6\n");

    skills.Mangement.clear();
    EXPECT_EQ(CapturedDump([&] { skills.Dump(); }), "[KQ_ChangeSkillManagement::Dump]\n >> PlayerID : 2\n");
}

}  // namespace
