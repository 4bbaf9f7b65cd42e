// One frame of the sound-effect play invoker with 500 registered players: their distances to the
// listener, the sort, and the eight nearest given their 3D placement and kept playing, on a sound output
// that does nothing; against std::partial_sort of the same 500 squared distances for the eight nearest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/xm/XmRootManager.h"
#include "client/xm/XmSEPlayer.h"
#include "client/xm/XmSEResource.h"
#include "client/xm/XmSoundManager.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnAudioDevice.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "tests/support/SoundFileBytes.h"

namespace {

// Times rounds in which all 500 players register with the invoker and Execute runs once, then a
// bare partial sort of 500 squared distances as the yardstick. Both take their positions from
// Place(). The first benchmark points QN::g_pGlobal at its own file system, paths and audio before
// it starts the root manager, and takes things down in the opposite order: players, root manager,
// then the saved globals.
constexpr int kPlayers = 500;

// A sound output that does nothing: the measure is the invoker's, not a device's.
class SilentDevice final : public QnAudioDevice {
  public:
    bool Open(int, int, int) override { return true; }
    // Buffers and voices draw on one counter that is raised before use, so handles start at 1 and
    // no two are alike.
    Handle CreateBuffer(const QnPcm&) override { return ++next_; }
    void DeleteBuffer(Handle) override {}
    int64_t BufferMilliseconds(Handle) override { return 1000; }
    Handle CreateVoice(Handle) override { return ++next_; }
    void DeleteVoice(Handle) override {}
    void PlayVoice(Handle, bool) override {}
    void StopVoice(Handle) override {}
    // A voice never reports that it has ended, so the device gives no sign of a finished sound
    // during the run.
    bool IsVoicePlaying(Handle) override { return true; }
    void SetVoice3D(Handle, const QnVoice3D&) override {}
    void SetVoiceGain(Handle, float) override {}
    void SetVoiceReverb(Handle, float, float, float) override {}
    void SetListener(const QnListener&) override {}
    void SetMasterGain(float) override {}

  private:
    Handle next_ = 0;
};

tagQN_3DVECTOR Place(int i) {
    // A grid of 25 columns and 20 rows, with z cycling through 0, 1 and 2. The row needs the
    // integer division: player 499 is in column 24, row 19, at (88, 81, 1).
    return {float(i % 25) * 7.0f - 80.0f, float(i / 25) * 9.0f - 90.0f, float(i % 3)};
}

void BM_SEPlayInvokerExecute(benchmark::State& state) {
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    CQnAudio audio{std::make_unique<SilentDevice>()};
    const tagQN_GLOBAL saved = *QN::g_pGlobal;
    QN::g_pGlobal->pFileSystem = &files;
    QN::g_pGlobal->pFile = &file;
    QN::g_pGlobal->pPath = &paths;
    QN::g_pGlobal->pAudio = &audio;
    paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
    audio.InitSound(1, 2, 22050, 16);
    const std::vector<uint8_t> wav =
        testsupport::WavBytes(testsupport::SineSamples(1, 22050, 0.01, 440, 0.5), 1, 22050);
    // Sized once and declared outside the players' block, so the addresses handed to Initialize
    // stay valid for as long as the players live.
    std::vector<CXmSEResource> resources(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        // The names are plain ASCII, so copying char by char into a u16string below is a correct
        // widening.
        const std::string name = "s" + std::to_string(i) + ".wav";
        files.AddFile("SE/" + name, wav);
        resources[size_t(i)].SetResourceName(std::u16string(name.begin(), name.end()));
        resources[size_t(i)].SetMaxDistance(1000);
    }
    CXmRootManager::Start();
    XmGetSoundManager()->Initialize(u"DATA", 600, 10);
    CXmSEPlayInvoker& invoker = *XmGetSoundManager()->PlayInvoker();
    // The square of 5000. The place farthest from the origin is player 24's, (88, -90, 0), at
    // 15,844 squared, so measured from there none is out of range.
    invoker.maxDistanceSquared = 25'000'000.0f;
    {
        // This inner block destroys the players before the root manager goes.
        std::vector<std::unique_ptr<CXmSEPlayer>> players;
        for (int i = 0; i < kPlayers; ++i) {
            auto player = std::make_unique<CXmSEPlayer>();
            player->Initialize(&resources[size_t(i)]);
            player->position = Place(i);
            players.push_back(std::move(player));
        }
        for (auto _ : state) {
            // Registration is inside the timed loop, so its cost counts as part of the frame.
            for (const auto& player : players) invoker.Regist(player.get());
            benchmark::DoNotOptimize(invoker.Execute());
        }
    }
    CXmRootManager::Destroy();
    *QN::g_pGlobal = saved;
    // Counts every registered player, not just the nearest eight, to match the rate of the partial
    // sort.
    state.SetItemsProcessed(state.iterations() * kPlayers);
}

void BM_PartialSortOfTheSameDistances(benchmark::State& state) {
    std::vector<tagQN_3DVECTOR> positions;
    for (int i = 0; i < kPlayers; ++i) positions.push_back(Place(i));
    std::vector<float> distances(kPlayers);
    for (auto _ : state) {
        // Refilled every round, because the sort below leaves the array reordered.
        for (int i = 0; i < kPlayers; ++i) {
            const tagQN_3DVECTOR apart = positions[size_t(i)];
            // The squared distance from the origin, which sorts the same as the distance without a
            // square root: player 499 gives 7744 + 6561 + 1 = 14,306.
            distances[size_t(i)] = apart.Dot(apart);
        }
        // Puts the eight smallest in front in ascending order and leaves the rest in no set order.
        // Only the distances move, with no link back to their players.
        std::partial_sort(distances.begin(), distances.begin() + 8, distances.end());
        benchmark::DoNotOptimize(distances.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
}

BENCHMARK(BM_SEPlayInvokerExecute);
BENCHMARK(BM_PartialSortOfTheSameDistances);

}  // namespace
