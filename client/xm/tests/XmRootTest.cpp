/*
 * Checks the error log, the random source and the start and destroy cycle of the root manager. The
 * root is one shared instance, so the last test destroys it before it begins and does not depend
 * on what ran earlier. Manual clocks fix the tick that seeds the random source and the time
 * stamped on history lines.
 */
#include "client/xm/XmRootManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "client/xm/XmObjectManager.h"
#include "client/xm/XmSoundManager.h"
#include "qn/time/QnClock.h"

namespace {

struct Reported {
    int32_t code;
    std::u16string method;
    std::u16string line;
};

TEST(XmErrorLogTest, ReportsNeedAHandlerAndLinesAreCutAndStamped) {
    CXmErrorLog log;
    log.WriteLine(u"kept");
    EXPECT_EQ(log.Report(xm_error::kNotFound, u"CXmTest::Find", u"Key = %s", {u"a.dds"}), 0);
    EXPECT_EQ(log.CurrentLine(), u"kept") << "without a handler nothing happens";

    std::vector<Reported> reports;
    // Report hands back whatever the handler returns, which the value 7 makes visible.
    log.SetHandler([&](int32_t code, const char16_t* method, const char16_t* line) {
        reports.push_back({code, method, line});
        return 7;
    });
    EXPECT_EQ(log.Report(xm_error::kNotFound, u"CXmTest::Find", u"Key = %s", {u"a.dds"}), 7);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, 10306);
    EXPECT_EQ(reports[0].line, u"CXmTest::Find : Key = a.dds\r\n");
    EXPECT_EQ(log.CurrentLine(), reports[0].line);
    log.Report(xm_error::kNotFound, u"M", u"%s", {u"%s %n"});
    EXPECT_EQ(log.CurrentLine(), u"M : %s %n\r\n") << "a name is an argument, never a format";

    log.WriteLine(u"%s", {std::u16string(300, u'x')});
    EXPECT_EQ(log.CurrentLine().size(), 259u);

    // The history is stamped in local time, so the zone is fixed to UTC; otherwise the expected
    // 09:03:05 would depend on the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    QnManualClock clock(0, 9 * 3600 + 3 * 60 + 5);
    QnScopedClock installed(clock);
    log.SetFlags(CXmErrorLog::kToHistory);
    log.WriteLine(u"line\r\n");
    EXPECT_EQ(log.History(), u"09:03:05\tline\r\n");
}

TEST(XmRootManagerTest, TheRandomSourceHandsOutItsBlockOf624InOrder) {
    CXmRootManager& root = CXmRootManager::GetInstance();
    EXPECT_EQ(&root.GetErrorLog(), &root.GetErrorLog()) << "one log, made on first use";
    QnManualClock clock(12345 * 10000);  // the millisecond tick 12345
    QnScopedClock installed(clock);
    root.SeedRandom();
    std::mt19937 reference(12345);
    // The generator works on 624 words of state, so 1248 values use up the first block and the
    // whole of the one made after it.
    for (int i = 0; i < 2 * 624; ++i)
        ASSERT_EQ(root.GetRandom(), reference()) << "value " << i << ", across two blocks";
}

TEST(XmRootManagerTest, StartMakesTheManagersOnceAndDestroyLeavesAFreshRoot) {
    CXmRootManager::Destroy();
    EXPECT_EQ(CXmRootManager::GetInstance().GetObjectManager(), nullptr) << "none before the start";
    CXmRootManager::Start();
    CXmRootManager& root = CXmRootManager::GetInstance();
    CXmObjectManager* objects = root.GetObjectManager();
    CXmSoundManager* sounds = root.GetSoundManager();
    ASSERT_NE(objects, nullptr);
    ASSERT_NE(sounds, nullptr);
    EXPECT_NE(root.LightManager(), nullptr);
    EXPECT_NE(root.MaterialManager(), nullptr);
    CXmRootManager::Start();
    // The same pointers as before show that the second start built nothing new over the managers
    // in use.
    EXPECT_EQ(CXmRootManager::GetInstance().GetObjectManager(), objects) << "a second start keeps them";
    EXPECT_EQ(CXmRootManager::GetInstance().GetSoundManager(), sounds);

    CXmRootManager::Destroy();
    // Reporting after Destroy must still work: no handler is set, so the call leaves no text, and
    // the root fetched next has an empty current line.
    XmLog().Report(xm_error::kNotFound, u"CXmTest::Find", u"Key = %s", {u"a"});
    CXmRootManager& fresh = CXmRootManager::GetInstance();
    EXPECT_EQ(fresh.GetObjectManager(), nullptr);
    EXPECT_EQ(fresh.GetSoundManager(), nullptr);
    EXPECT_EQ(fresh.LightManager(), nullptr);
    EXPECT_EQ(fresh.MaterialManager(), nullptr);
    EXPECT_EQ(fresh.GetErrorLog().CurrentLine(), u"") << "only a log, and no handler on it";
}

}  // namespace
