/*
 * Tests sound lists attached to motions, from the file to the channels that play. A list is loaded
 * from its file into motions, timed entries and sound resources, and one bad part makes the whole
 * load fail. A manager is given a list, told of motion changes and then updated with the current
 * frame and the frames elapsed, and it opens a channel when the frame falls into an entry's
 * window. The last test takes managers from the model factory, where managers of one file name
 * share a list.
 */
#include "client/xm/XmMotionSE.h"

#include <gtest/gtest.h>

#include "client/xm/XmModelFactory.h"
#include "client/xm/tests/XmSoundFixture.h"
#include "tests/support/AssetLibraryFiles.h"

namespace {

using testsupport::SEEntryFixture;
using testsupport::SEMotionFixture;
using testsupport::SEResourceFixture;

class MotionSETest : public xmtest::XmSoundTest {
  protected:
    // Writes the file under the same path each time and loads it into the same list. Loading
    // starts the list over: a second load of "walk" does not clash with the first.
    bool Load(const std::vector<SEMotionFixture>& motions, uint16_t version = 0x101) {
        files.AddFile("DATA/list.XSEL", testsupport::WriteSEList(motions, version));
        return list.LoadData(u"DATA/list.XSEL");
    }
    // Each number is an entry's position within its motion, so {0} means that the first entry is
    // sounding.
    std::vector<intptr_t> ChannelIndexes(const CXmMotionSEManager& manager) const {
        std::vector<intptr_t> indexes;
        for (const auto& channel : manager.Channels()) indexes.push_back(channel->Index());
        return indexes;
    }
    CXmMotionSEList list;
};

TEST_F(MotionSETest, ListsReadTheirTimesInTenthsAndTheirResourcesThroughTheSetters) {
    // The values differ from one another, so a field read from the wrong place would show; the
    // frequency of 150 is out of range on purpose.
    SEResourceFixture loud{.name = u"hit.wav",
                           .living = 35,
                           .frequency = 150,
                           .priority = 4,
                           .loop = 1,
                           .repeat = 1,
                           .maxDistance = 80,
                           .minDistance = 10};
    ASSERT_TRUE(Load({{u"walk", {{.start = 15, .living = 20, .type = 0, .resources = {loud}}}}}));
    const CXmMotionSEData* walk = list.GetMotionSE(u"walk");
    ASSERT_NE(walk, nullptr);
    const CXmMotionSEResource& entry = *walk->GetSEResource(0);
    // Entry times are kept as fractions, 15 tenths giving 1.5, while the resource's living time is
    // a whole number and 35 tenths become 3.
    EXPECT_FLOAT_EQ(entry.StartFrame(), 1.5f);
    EXPECT_FLOAT_EQ(entry.LivingTime(), 2.0f);
    const CXmSEResource& resource = *entry.GetSEResourceFromIdx(0);
    EXPECT_EQ(resource.livingTime, 3) << "35 tenths, truncated";
    // The refused value leaves the default of 100 and does not fail the load, unlike the faults in
    // the next test.
    EXPECT_EQ(resource.Frequency(), 100) << "150 is refused and reading goes on";
    EXPECT_EQ(reports.back().line, u"CXmSEResource::SetFrequency : Frequency = 150\r\n");
    EXPECT_EQ(resource.Priority(), 4);
    EXPECT_EQ(resource.loop, 1);
    // The byte has the opposite sense of the field: repeat 1 means not once, repeat 0 means once.
    EXPECT_EQ(resource.playOnce, 0) << "a repeat byte of 1";
    EXPECT_EQ(resource.MaxDistance(), 80);
    EXPECT_EQ(resource.MinDistance(), 10);
    EXPECT_EQ(list.GetMotionSE(u"run"), nullptr);

    ASSERT_TRUE(Load({{u"walk", {{}}}}, 0x100));
    const CXmSEResource& old = *list.GetMotionSE(u"walk")->GetSEResource(0)->GetSEResourceFromIdx(0);
    EXPECT_EQ(old.MaxDistance(), 1) << "version 0x100 has no distances";
    EXPECT_EQ(old.playOnce, 1) << "a repeat byte of 0";
}

TEST_F(MotionSETest, AnyBadPartFailsTheWholeList) {
    // The current version is 0x101, which the report prints as 257; 0x102 is one too new.
    EXPECT_FALSE(Load({{u"walk", {{}}}}, 0x102));
    EXPECT_EQ(reports.back().line,
              u"CXmMotionSEList::LoadData : Current Version = 257 , Load Version = 258\r\n");
    // With no bytes there is no version to read, and the report shows 255 as the loaded one.
    files.AddFile("DATA/empty.XSEL", std::vector<uint8_t>{});
    EXPECT_FALSE(list.LoadData(u"DATA/empty.XSEL"));
    EXPECT_EQ(reports.back().line,
              u"CXmMotionSEList::LoadData : Current Version = 257 , Load Version = 255\r\n");

    const SEResourceFixture sixty{.frequency = 60};
    // Each row breaks one rule. Type 1 shares out its resources by frequency, and 60 + 60 = 120
    // exceeds 100; type 0 takes a single resource; 260 units is one more than a name may have.
    const struct {
        const char* what;
        std::vector<SEMotionFixture> motions;
    } cases[] = {
        {"weighted frequencies above 100", {{u"walk", {{.type = 1, .resources = {sixty, sixty}}}}}},
        {"two resources of type 0", {{u"walk", {{.type = 0, .resources = {{}, {}}}}}}},
        {"data type 3", {{u"walk", {{.type = 3}}}}},
        {"two motions of one name", {{u"walk", {{}}}, {u"walk", {{}}}}},
        {"a name over 259 units", {{std::u16string(260, u'm'), {{}}}}},
    };
    for (const auto& c : cases) EXPECT_FALSE(Load(c.motions)) << c.what;

    // Counts beyond the bytes of the file.
    std::vector<uint8_t> bytes = testsupport::WriteSEList({{u"walk", {{}}}});
    bytes[2] = bytes[3] = 0xFF;
    files.AddFile("DATA/huge.XSEL", bytes);
    EXPECT_FALSE(list.LoadData(u"DATA/huge.XSEL"));
    EXPECT_FALSE(list.LoadData(u"DATA/list.xsex"));
    EXPECT_EQ(reports.back().code, 10102);
}

TEST_F(MotionSETest, AChangeStartsTheFrameZeroEntriesAndWindowsFireOncePerLoop) {
    InitializeSounds();
    const SEResourceFixture once{.name = u"s0.wav"};
    // In tenths, so the run entries start at 5 and 20 and live for 2 frames each. The three idle
    // entries all start at 0, one more than a change will open.
    ASSERT_TRUE(
        Load({{u"idle", {{.start = 0}, {.start = 0}, {.start = 0}}},
              {u"run", {{.start = 50, .living = 20, .resources = {once}}, {.start = 200, .living = 20}}}}));
    CXmMotionSEManager manager;
    manager.SetMotionSEList(&list);
    // A loop length of zero is reported and refused before the motion is taken up.
    EXPECT_FALSE(manager.ChangeMotion(u"idle", 0.0f));
    EXPECT_EQ(reports.back().line, u"CXmMotionSEManager::ChangeMotion : One Loop Frame = 0.000\r\n");
    ASSERT_TRUE(manager.ChangeMotion(u"idle", 30.0f));
    EXPECT_EQ(ChannelIndexes(manager), (std::vector<intptr_t>{0, 1})) << "two of the three frame-0 entries";
    EXPECT_TRUE(manager.ChangeMotion(u"idle", 30.0f));
    EXPECT_EQ(manager.Channels().size(), 2u) << "the playing motion again changes nothing";

    // Run: windows (5, 7) and (20, 22) in a loop of 30 frames.
    ASSERT_TRUE(manager.ChangeMotion(u"run", 30.0f));
    EXPECT_TRUE(manager.Channels().empty());
    manager.Update(1.0f, 1.0f);
    EXPECT_EQ(ChannelIndexes(manager), (std::vector<intptr_t>{1}))
        << "nothing fired yet: the last entry fires";
    // Five frames have passed, longer than the 2 the last entry lives, so its channel is gone and
    // the first entry's takes its place.
    manager.Update(6.0f, 5.0f);
    EXPECT_EQ(ChannelIndexes(manager), (std::vector<intptr_t>{0})) << "inside the first window";
    EXPECT_EQ(Sounds().PlayInvoker()->RegistCount(), 1u) << "its player registered for the frame";
    Sounds().PlayInvoker()->Execute();
    // Frame 6.5 is still inside the window from 5 to 7, but the entry has already fired in this
    // loop and its channel merely goes on.
    manager.Update(6.5f, 0.5f);
    EXPECT_EQ(ChannelIndexes(manager), (std::vector<intptr_t>{0})) << "once";
    // 0.5 + 1.5 frames since it fired use up its living time of 2.
    manager.Update(8.0f, 1.5f);
    EXPECT_TRUE(manager.Channels().empty()) << "its time is over";
    // 8 + 27.5 = 35.5, which is 5.5 in a loop of 30. The smaller frame number marks a new loop, so
    // the entry may fire again. The window at 20 was jumped over and does not fire.
    manager.Update(5.5f, 27.5f);
    EXPECT_EQ(ChannelIndexes(manager), (std::vector<intptr_t>{0})) << "and again after the wrap";

    // An unknown motion counts as a successful change and ends the sounds of the one before. The
    // update at frame 6 would lie in run's first window, so the empty result shows that run is no
    // longer followed.
    ASSERT_TRUE(manager.ChangeMotion(u"swim", 30.0f));
    EXPECT_TRUE(manager.Channels().empty()) << "a motion the list lacks";
    manager.Update(6.0f, 1.0f);
    EXPECT_TRUE(manager.Channels().empty());
}

TEST_F(MotionSETest, ModelsTakeTheirManagersThroughTheFacade) {
    InitializeSounds();
    files.AddFile("DATA/list.XSEL", testsupport::WriteSEList({{u"walk", {{}}}}));
    std::unique_ptr<CXmMotionSEManager> empty = ModelFactory::LoadMotionSEList(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->List(), nullptr) << "an empty name: an empty manager";
    // The name is given without its folder; the factory looks under DATA. Each call makes a
    // manager of its own, and the list behind them is the same object.
    std::unique_ptr<CXmMotionSEManager> first = ModelFactory::LoadMotionSEList(u"list.XSEL");
    std::unique_ptr<CXmMotionSEManager> second = ModelFactory::LoadMotionSEList(u"list.XSEL");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->List(), second->List()) << "one list shared by its name";
    EXPECT_EQ(ModelFactory::LoadMotionSEList(u"missing.XSEL"), nullptr);
    // This path leads to a file that exists, so the null comes from the step out of the folder and
    // not from a missing file.
    EXPECT_EQ(ModelFactory::LoadMotionSEList(u"../DATA/list.XSEL"), nullptr) << "names stay under the folder";
    EXPECT_TRUE(ModelFactory::ReleaseMotionSEList(first));
    EXPECT_TRUE(ModelFactory::ReleaseMotionSEList(second));
    // The pointer was emptied by the first release, so a second one returns false.
    EXPECT_FALSE(ModelFactory::ReleaseMotionSEList(first));
}

}  // namespace
