/*
 * Checks the sound resources, the players made from them and the invoker that decides which
 * players sound in a frame. A resource is given to a player by Initialize, the player is
 * registered with the invoker, and Execute starts the chosen players, stops the others and empties
 * the registration, so players register again for each frame. The fixture's device records its
 * calls, which lets the tests count the voices started and stopped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/xm/XmSEPlayer.h"
#include "client/xm/XmSEResource.h"
#include "client/xm/XmSoundManager.h"
#include "client/xm/tests/XmSoundFixture.h"

namespace {

using xmtest::XmSoundTest;

// The fixture creates s0.wav to s15.wav, so i must stay within 0 to 15 for the file to exist.
std::u16string Sound(int i) {
    const std::string name = "s" + std::to_string(i) + ".wav";
    return std::u16string(name.begin(), name.end());
}

// The minimum distance starts at 1 and a maximum below the minimum is refused, so maxDistance has
// to be at least 1.
CXmSEResource Resource(const std::u16string& name, uint16_t maxDistance, uint8_t priority = 0) {
    CXmSEResource resource;
    resource.SetResourceName(name);
    resource.SetMaxDistance(maxDistance);
    resource.SetPriority(priority);
    return resource;
}

TEST_F(XmSoundTest, ResourceSettersKeepTheirRanges) {
    CXmSEResource resource;
    EXPECT_EQ(resource.ResourceName(), u"SE");
    EXPECT_EQ(resource.MaxDistance(), 1);
    EXPECT_EQ(resource.MinDistance(), 1);
    EXPECT_EQ(resource.Frequency(), 100);
    EXPECT_EQ(resource.Priority(), 0);
    EXPECT_EQ(resource.VolumeRatio(), 127);
    EXPECT_EQ(resource.livingTime, 0);
    EXPECT_EQ(resource.loop + resource.playOnce, 0);

    resource.SetMaxDistance(1);  // equal to the min distance
    resource.SetMinDistance(1);
    EXPECT_TRUE(reports.empty());
    resource.SetMaxDistance(30);
    resource.SetMinDistance(31);
    EXPECT_EQ(reports.back().line,
              u"CXmSEResource::SetMinDistance : Max Distance = 30 , Set Distance = 31\r\n");
    // The minimum is now 10, so a maximum of 9 is refused, and both distances keep their last
    // accepted values.
    resource.SetMinDistance(10);
    resource.SetMaxDistance(9);
    EXPECT_EQ(reports.back().code, 10309);
    EXPECT_EQ(resource.MaxDistance(), 30);
    EXPECT_EQ(resource.MinDistance(), 10);

    // The first two rows use values at the ends of the ranges, 0 to 100 for frequency, 0 to 9 for
    // priority and up to 127 for volume. The last two go outside all three at once.
    const struct {
        int16_t frequency;
        uint8_t priority, volume;
        bool accepted;
    } cases[] = {{0, 9, 127, true}, {100, 0, 0, true}, {-1, 10, 128, false}, {101, 255, 200, false}};
    for (const auto& c : cases) {
        // A new resource starts from 100, 0 and 127, none of which appears in a refused row, so a
        // getter that equals the row's value means it was really taken.
        CXmSEResource r;
        reports.clear();
        r.SetFrequency(c.frequency);
        r.SetPriority(c.priority);
        r.SetVolmuRatio(c.volume);
        EXPECT_EQ(reports.empty(), c.accepted) << c.frequency;
        EXPECT_EQ(r.Frequency() == c.frequency, c.accepted);
        EXPECT_EQ(r.Priority() == c.priority, c.accepted);
        EXPECT_EQ(r.VolumeRatio() == c.volume, c.accepted);
    }
}

TEST_F(XmSoundTest, TheInvokerSoundsTheNearestWithinReach) {
    InitializeSounds();
    CXmSEPlayInvoker& invoker = *Sounds().PlayInvoker();
    EXPECT_EQ(invoker.MaxPlayers(), 8u);
    std::vector<CXmSEResource> sounds;
    // The vector is filled completely before the players take pointers to its elements, because
    // growing it later could move them.
    for (int i = 0; i < 10; ++i) sounds.push_back(Resource(Sound(i), 1000));
    std::vector<std::unique_ptr<CXmSEPlayer>> players;
    for (int i = 0; i < 10; ++i) {
        auto player = std::make_unique<CXmSEPlayer>();
        player->Initialize(&sounds[size_t(i)]);
        player->position = {0, float(10 + i), 0};
        players.push_back(std::move(player));
    }
    // Registered farthest first: the order of registration does not matter.
    for (auto it = players.rbegin(); it != players.rend(); ++it) ASSERT_TRUE(invoker.Regist(it->get()));
    // A player can be registered once a frame; the second attempt is refused and reported.
    EXPECT_FALSE(invoker.Regist(players[0].get()));
    EXPECT_EQ(reports.back().code, 10308);
    EXPECT_EQ(invoker.Execute(), 8u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(players[i]->IsPlaying(), i < 8) << i;
    EXPECT_EQ(invoker.RegistCount(), 0u) << "the registration is for one frame";

    // Two of them come nearer: the two that sounded last now stop.
    players[8]->position = {0, 1, 0};
    // The distances are now 1 and 2 for the moved players and 10 to 17 for the rest. Eight voices
    // go to those two and to players 0 to 5, which leaves out 6 and 7 at 16 and 17.
    players[9]->position = {0, 2, 0};
    for (const auto& player : players) invoker.Regist(player.get());
    EXPECT_EQ(invoker.Execute(), 8u);
    EXPECT_TRUE(players[8]->IsPlaying());
    EXPECT_FALSE(players[6]->IsPlaying());
    EXPECT_FALSE(players[7]->IsPlaying());
}

TEST_F(XmSoundTest, EachPlayerIsHeardOutToTwiceItsDistanceAndTheRangeEndsTheWalk) {
    InitializeSounds();
    CXmSEPlayInvoker& invoker = *Sounds().PlayInvoker();
    const CXmSEResource ten = Resource(Sound(0), 10), five = Resource(Sound(1), 5),
                        tenToo = Resource(Sound(2), 10), tenMore = Resource(Sound(3), 10);
    CXmSEPlayer edge, beyond, after, outOfRange;
    edge.Initialize(&ten);
    edge.position = {0, 20, 0};  // exactly (2 x 10) squared
    beyond.Initialize(&five);
    // The square of 10.5 is 110.25, over this sound's reach of (2 x 5) squared, or 100. It is
    // nearer than the players at 15 and 20, so the walk meets it first and has to go on to reach
    // them.
    beyond.position = {0, 10.5f, 0};
    after.Initialize(&tenToo);
    after.position = {0, 15, 0};
    outOfRange.Initialize(&tenMore);
    outOfRange.position = {0, 101, 0};  // beyond the invoker's range of 100
    for (CXmSEPlayer* player : {&edge, &beyond, &after, &outOfRange}) {
        // Starting each player by hand first makes the checks on the refused ones test that
        // Execute stops them, not merely that it leaves them silent.
        player->Ready();
        player->Play();
        invoker.Regist(player);
    }
    EXPECT_EQ(invoker.Execute(), 2u);
    EXPECT_TRUE(edge.IsPlaying());
    EXPECT_TRUE(after.IsPlaying()) << "the walk goes on past a player out of its own reach";
    EXPECT_FALSE(beyond.IsPlaying());
    EXPECT_FALSE(outOfRange.IsPlaying()) << "the first beyond the range ends the walk and is stopped";

    // At one distance the higher priority is taken first.
    invoker.SetLimit(1, 100);
    const CXmSEResource low = Resource(Sound(4), 100, 3), high = Resource(Sound(5), 100, 7);
    CXmSEPlayer three, seven;
    three.Initialize(&low);
    seven.Initialize(&high);
    three.position = seven.position = {0, 5, 0};
    invoker.Regist(&three);
    invoker.Regist(&seven);
    EXPECT_EQ(invoker.Execute(), 1u);
    EXPECT_TRUE(seven.IsPlaying());
    EXPECT_FALSE(three.IsPlaying());
}

TEST_F(XmSoundTest, TheDataPathHasALimitAndATrailingSlash) {
    InitializeSounds();
    // The folder was given as DATA, so the slash was added when the path was stored.
    EXPECT_EQ(XmGetDataPath(), u"DATA/");
    EXPECT_FALSE(XmSetDataPath(std::u16string(260, u'd').c_str()));
    EXPECT_EQ(XmGetDataPath(), u"DATA/") << "a longer folder changes nothing";
    EXPECT_FALSE(Sounds().DataManager()->Initialize(u""));
    EXPECT_EQ(reports.back().line, u"CXmSEDataManager::Initialize : List Data Path Is Invalid\r\n");
}

TEST_F(XmSoundTest, APlayerThatGoesLeavesTheFramesRegistration) {
    InitializeSounds();
    CXmSEPlayInvoker& invoker = *Sounds().PlayInvoker();
    const CXmSEResource resource = Resource(Sound(0), 10);
    auto gone = std::make_unique<CXmSEPlayer>();
    gone->Initialize(&resource);
    CXmSEPlayer kept;
    kept.Initialize(&resource);
    invoker.Regist(gone.get());
    invoker.Regist(&kept);
    // The player is destroyed while still registered. It has to take itself out of the invoker, or
    // Execute would follow a pointer to a dead object.
    gone.reset();
    EXPECT_EQ(invoker.RegistCount(), 1u);
    EXPECT_EQ(invoker.Execute(), 1u);
    // Execute emptied the registration, so the same player is accepted again and not refused as a
    // duplicate.
    EXPECT_TRUE(invoker.Regist(&kept)) << "a new frame registers again";
    EXPECT_TRUE(invoker.UnRegist(&kept));
    EXPECT_FALSE(invoker.UnRegist(&kept));
}

TEST_F(XmSoundTest, AnEmptyFrameReadsNoListener) {
    InitializeSounds();
    // Without the audio object there is no listener to measure from. The empty frame returns
    // before it needs one, which is why nothing is reported.
    QN::g_pGlobal->pAudio = nullptr;
    EXPECT_EQ(Sounds().PlayInvoker()->Execute(), 0u);
    EXPECT_TRUE(reports.empty());
    CXmSEPlayer player;
    const CXmSEResource resource = Resource(u"hit.wav", 10);
    player.Initialize(&resource);
    Sounds().PlayInvoker()->Regist(&player);
    EXPECT_EQ(Sounds().PlayInvoker()->Execute(), 0u);
    EXPECT_EQ(reports.back().line, u"CXmSEPlayInvoker::Execute : Listener Is NULL\r\n");
    // The registration is emptied even when Execute gives up, so the player is not carried over
    // into the next frame.
    EXPECT_EQ(Sounds().PlayInvoker()->RegistCount(), 0u);
}

TEST_F(XmSoundTest, WithoutAnInvokerSoundsPlayAndStopAtOnce) {
    // The sound manager is left uninitialised here, so there is no invoker to wait for and
    // XmPlaySE starts the voice itself.
    const CXmSEResource resource = Resource(u"hit.wav", 10);
    CXmSEPlayer player;
    player.Initialize(&resource);
    EXPECT_TRUE(XmPlaySE(&player));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(Plays(), 1u);
    EXPECT_TRUE(XmStopSE(&player));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(XmPlaySE(nullptr));
}

TEST_F(XmSoundTest, PlayersLiveTheirTimeAndLoopsStopWhenReleased) {
    CXmSEResource once = Resource(u"hit.wav", 10), looping = Resource(u"loop.wav", 10);
    looping.loop = 1;
    CXmSEPlayer player;
    player.Initialize(&once);
    EXPECT_TRUE(player.IsFinished()) << "no living time and no loop";
    player.Initialize(&looping);
    EXPECT_FALSE(player.IsFinished()) << "a loop without living time never ends by itself";
    once.livingTime = 2;
    // The living time was changed after the player last took this resource, so it is initialised
    // again to pick up the 2.
    player.Initialize(&once);
    player.DecreaseLiveTime(-0.5f);
    EXPECT_EQ(player.LivingTime(), 2.0f);
    EXPECT_EQ(reports.back().line, u"CXmSEPlayer::DecreaseLiveTime : Frame Time = -0.500\r\n");
    // Taking 5 from the remaining 2 stops at 0 and does not go negative, and at 0 the player
    // counts as finished.
    player.DecreaseLiveTime(5.0f);
    EXPECT_EQ(player.LivingTime(), 0.0f);
    EXPECT_TRUE(player.IsFinished());

    player.Initialize(&looping);
    XmPlaySE(&player);
    player.Release();
    // Searching backwards from position 0 can match only at the start, so this counts the recorded
    // calls that begin with StopVoice.
    EXPECT_EQ(std::count_if(device->calls.begin(), device->calls.end(),
                            [](const std::string& c) { return c.rfind("StopVoice", 0) == 0; }),
              1)
        << "a looping voice stops with its player";
    player.Initialize(&once);
    XmPlaySE(&player);
    player.Release();
    // The device's list was not cleared, so the count of 1 is still the looping voice's stop and
    // the one-shot added none.
    EXPECT_EQ(std::count_if(device->calls.begin(), device->calls.end(),
                            [](const std::string& c) { return c.rfind("StopVoice", 0) == 0; }),
              1)
        << "a one-shot plays to its end";

    // A zero vector has no direction, so it is refused as an orientation.
    player.SetConeOrientation({0, 0, 0});
    EXPECT_EQ(reports.back().code, 10302);
    player.Set3DSoundMode(2);
    EXPECT_EQ(reports.back().line, u"CXmSEPlayer::Set3DSoundMode : Sound Mode = 2\r\n");
}

}  // namespace
