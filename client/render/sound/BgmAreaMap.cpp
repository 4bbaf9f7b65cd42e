/*
 * Chooses the music package for the place the player is in and hands changes to the BgmPlayer. The
 * watcher updates the player first, then writes the wanted package to the map's last value, from
 * the current area or else from the grids, and FollowLastValue compares it with the playing one
 * and acts on a difference. SetBgmWatchMode swaps the watcher's routine between this lookup and a
 * fixed package. Both routines share the two values, so a switch to the package already playing
 * does not restart it.
 */
#include "client/render/sound/BgmAreaMap.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "client/core/GameState.h"
#include "client/player/GamePlayers.h"
#include "client/render/ViewState.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/render/sound/SoundTask.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/coords/WorldCoordinates.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnResourceFile.h"
#include "qn/task/QnTask.h"

namespace {

constexpr float kSpaceExtent = 500000.0f;
constexpr float kFadeMs = 2500.0f;

// The grid keeps its size, because Lookup indexes it by fixed dimensions. A longer file is cut to
// fit and still answers 1; a shorter one overwrites only the front and leaves the rest as it was.
int ReadGrid(const char16_t* path, std::vector<uint8_t>& grid) {
    if (!path || !*path) return 0;
    const std::optional<std::vector<uint8_t>> bytes = QnReadFile(path);
    if (!bytes) return 0;
    std::copy_n(bytes->begin(), std::min(bytes->size(), grid.size()), grid.begin());
    return bytes->size() >= grid.size() ? 1 : 0;
}

// Acts on the looked-up package when it changed: the music fades and the new package starts (255: none).
void FollowLastValue(GameState& state) {
    BgmAreaMap& map = *GetViewState(state).bgmAreas;
    if (map.last == map.playing) return;
    // Noted before the player is asked, so a package that Play refuses is tried once per change
    // and not every frame.
    map.playing = map.last;
    BgmPlayer& player = *GetViewState(state).bgmPlayer;
    // The fade has to come before Play: it takes the current track over, so Play finds none to
    // stop and the old music fades while the new one starts. The other way round it would fade the
    // new track.
    player.FadeOutCurrent(kFadeMs);
    if (map.last == BgmAreaMap::kNoMusic) {
        player.ClearCurrentPackage();
    } else {
        player.Play(map.last);
    }
}

SoundTaskData* SoundData() { return GetTaskData(GetGameState()->tasks[GameState::SlotSound]); }

}  // namespace

BgmAreaMap::BgmAreaMap() : earth(kEarthBytes, kNoMusic), space(kSpaceBytes, kNoMusic) {}

int BgmAreaMap::LoadEarthAreas(const char16_t* path, int32_t mode) {
    return mode == 1 ? ReadGrid(path, earth) : 0;
}

int BgmAreaMap::LoadSpaceAreas(const char16_t* path) { return ReadGrid(path, space); }

void BgmAreaMap::Lookup(int32_t mode, float x, float y, float z) {
    std::optional<uint8_t> found;
    if (mode == kEarth) {
        // Truncation goes towards zero, so -0.7 still lands in row 0.
        const float tx = std::trunc(x), ty = std::trunc(y);
        // For whole kilometres, -2 and below is layer 0, -1 is layer 1, 0 is layer 2, and 1 and
        // above is layer 3.
        const uint32_t layer = z < -1.0f ? 0 : z < -0.001f ? 1 : z < 1.0f ? 2 : 3;
        // The range is tested on the floats, because converting a negative or oversized float to
        // an unsigned integer is undefined.
        if (tx >= 0.0f && ty >= 0.0f && tx < float(kEarthRows) && ty < float(kEarthCells))
            found = earth[uint32_t(tx) * kEarthCells * kEarthLayers + uint32_t(ty) * kEarthLayers + layer];
    } else {
        const auto index = [](float v) -> std::optional<uint32_t> {
            // Written as a negation so that a NaN is turned away as well.
            if (!(v >= -kSpaceExtent && v <= kSpaceExtent)) return std::nullopt;
            // Cells are 10,000 units wide: 12,000 gives 51.7 - 0.5 = 51.2, cell 51.
            const float cell = std::trunc((v + 505000.0f) * 0.0001f - 0.5f);
            if (cell < 0.0f || cell >= float(kSpaceCells)) return std::nullopt;
            return uint32_t(cell);
        };
        const auto i = index(x), j = index(y), k = index(z);
        if (i && j && k) found = space[*i * kSpaceCells * kSpaceCells + *j * kSpaceCells + *k];
    }
    last = found.value_or(kNoMusic);
}

void WatchBGMPack() {
    GameState& state = *GetGameState();
    // Comes before the early return, so fades and starts under way go on while the lookup is off.
    GetViewState(state).bgmPlayer->Update();
    BgmAreaMap& map = *GetViewState(state).bgmAreas;
    if (state.TestFlags(1) || map.enabled != 1) return;
    const tagQN_3DVECTOR origin = state.worldOrigin.ToFloat();
    if (state.IsGroundArea()) {
        const float height = float(LocalToKmIndex(GetOwnPlayerTransform(state).translation.z));
        // A cell is 100 units of the origin, with y negated: an origin of (5050, -3050) is row 50,
        // cell 30.
        map.Lookup(BgmAreaMap::kEarth, 0.01f * origin.x, -0.01f * origin.y, height);
    } else {
        map.Lookup(BgmAreaMap::kSpace, origin.x, origin.y, origin.z);
    }
    // An area with music of its own overrides the grid's answer; -1 leaves the grid's.
    if (state.areaTable) {
        if (const AreaZone* area = state.areaTable->GetCurrentArea(); area && area->music != -1)
            map.last = static_cast<uint8_t>(area->music);
    }
    FollowLastValue(state);
}

void WatchBgmPackFixed() {
    GameState& state = *GetGameState();
    GetViewState(state).bgmPlayer->Update();
    FollowLastValue(state);
}

int SetBgmWatchMode(int32_t package) {
    SoundTaskData* data = SoundData();
    if (!data || !data->watchBgmPack) return 0;
    if (package == -1) {
        data->watchBgmPack->routine = WatchBGMPack;
    } else {
        // Only stored here; the change is heard when the watcher next runs and follows it.
        GetViewState().bgmAreas->last = static_cast<uint8_t>(package);
        data->watchBgmPack->routine = WatchBgmPackFixed;
    }
    return 1;
}

tagQN_TCB* CreateWatchBgmPackTcb() {
    SoundTaskData* data = SoundData();
    // One watcher at a time: a second call answers null and leaves the first in place.
    if (!data || data->watchBgmPack) return nullptr;
    data->watchBgmPack = GetGameState()->tasks[GameState::SlotSound]->CreateTcb(u"WatchBGMPack", WatchBGMPack,
                                                                                0, 0, 0, nullptr, nullptr);
    return data->watchBgmPack;
}

int DeleteWatchBgmPackTcb() {
    SoundTaskData* data = SoundData();
    // A watcher once made keeps driving the music for the rest of the run.
    if (!data || data->watchBgmPack) return 0;
    data->watchBgmPack = nullptr;
    return 1;
}
