/*
 * Computes the sunlight, fog, wind, clouds and texture factor for the current game time and hands
 * them to the 3D render chains. Initialisation loads the light sets, the engine's light and fog
 * records and the time sheets. Each run of the update routine then advances the clock, writes the
 * results into one shared state, and queues a one-shot routine on each chain that copies them to
 * the device and the shader constants. The update writes through the current light and fog, so
 * both must exist before anything is computed, and the end routine clears them again.
 */
#include "client/render/LightTask.h"

#include <algorithm>
#include <bit>
#include <numbers>

#include "client/core/GameState.h"
#include "client/core/LongLived.h"
#include "client/model/DeviceLight.h"
#include "client/render/LightSetFile.h"
#include "client/xm/XmLights.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnResourceFile.h"
#include "qn/graphics/QnConstants.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/task/QnTask.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr int64_t kClockEpoch = 1104505200;  // 2005-01-01 00:00 at UTC+9
constexpr uint32_t kRealHoursPerGameDay = 5;

// Shader-constant entries.
constexpr uint32_t kWindEntry = 149, kCloudEntry = 150, kDayPhaseEntry = 167;

constexpr const char16_t* kLightSetFiles[] = {
    u"resource/DATA/DAT_0007/Light_Daylight.lit", u"resource/DATA/DAT_0007/Light_Twilight.lit",
    u"resource/DATA/DAT_0007/Light_Noctilucence.lit", u"resource/DATA/DAT_0007/Light_Universe.lit",
    u"resource/DATA/DAT_0007/Light_Thumbnail.lit"};

// Asked for anew at each use, because the graphics object may be absent and callers check for
// null.
CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

D3DCOLORVALUE Colour(const tagQN_4DVECTOR& v) { return {v.x, v.y, v.z, v.w}; }

// The day's phase shifted by 135 degrees, beside the phase in entry 167.
float ShiftedPhase() { return GetDayAngle(135.0f) * (1.0f / kPi) * 0.5f; }

tagQN_3DVECTOR Turned(const tagQN_3DVECTOR& v, const tagQN_3DVECTOR& angles) {
    return tagQN_4DMATRIX::Rotation(angles).TransformPoint(v);
}

void BlendSunLight(LightTaskState& s, float phase) {
    const std::span<const LightKey> keys = s.lightSheet.Elements();
    tagQN_LIGHT& sun = *s.currentSunLight;
    // An empty sheet leaves the sun as it is; a single key is copied whole, as there is nothing to
    // blend with.
    if (keys.empty()) return;
    if (keys.size() == 1) {
        sun = *keys[0].light;
        return;
    }
    const TimeBracket b = BracketTime(KeyTimes(keys), phase);
    const tagQN_LIGHT& previous = *keys[b.previous].light;
    const tagQN_LIGHT& next = *keys[b.next].light;
    // At either end of the bracket the whole record is copied, including type, range and
    // attenuation, and not just the colours.
    if (b.weight <= 0.0f) {
        sun = previous;
    } else if (b.weight >= 1.0f) {
        sun = next;
    } else {
        // Only the colours blend; the rest stays as last assigned.
        for (size_t k = 0; k < sun.colours.size(); ++k)
            sun.colours[k] = LerpVector4(previous.colours[k], next.colours[k], b.weight);
        // The record holds its colours twice, so the blended ones are copied into the device light
        // as well; otherwise the device would receive the old colours. The array's order is
        // ambient, diffuse, specular.
        sun.light.Ambient = Colour(sun.colours[0]);
        sun.light.Diffuse = Colour(sun.colours[1]);
        sun.light.Specular = Colour(sun.colours[2]);
    }
}

void BlendFog(LightTaskState& s, float phase) {
    const std::span<const FogKey> keys = s.fogSheet.Elements();
    tagQN_FOG& fog = *s.currentFog;
    if (keys.empty()) return;
    if (keys.size() == 1) {
        fog = *keys[0].fog;
        return;
    }
    const TimeBracket b = BracketTime(KeyTimes(keys), phase);
    const tagQN_FOG& previous = *keys[b.previous].fog;
    const tagQN_FOG& next = *keys[b.next].fog;
    if (b.weight >= 1.0f) {
        fog = next;
        return;
    }
    // Starting from the earlier key means its flags, start and end hold until the weight reaches
    // 1; only colour and density move gradually. Halfway between densities 0.002 and 0.006 the fog
    // has 0.004.
    fog = previous;
    if (b.weight <= 0.0f) return;
    // The packed colour is split into channels first, since blending the packed integer would
    // carry from one channel into the next.
    fog.colour = PackColor(LerpVector4(UnpackColor(previous.colour), UnpackColor(next.colour), b.weight));
    fog.density = previous.density + (next.density - previous.density) * b.weight;
}

void SetDirection(tagQN_LIGHT& light, const tagQN_3DVECTOR& direction) {
    // Direct3D expects a direction of nonzero length; the unit vector also keeps later lighting
    // sums independent of the input's length.
    const tagQN_3DVECTOR unit = direction.Normalized();
    light.light.Direction = {unit.x, unit.y, unit.z};
}

void UpdateGroundLight(LightTaskState& s) {
    // The origin's longitude is added to the time of day, so places further along the map are at a
    // different hour at the same moment.
    const float dayAngle = GetDayAngle(GetOriginLongitude());
    const float phase = DayPhase();
    g_CBSems.Set(kDayPhaseEntry, phase, ShiftedPhase(), 0.0f, 0.0f);
    BlendSunLight(s, phase);
    const float latitude = GetOriginLatitude() * (kPi / 180.0f);
    // This must follow the blend, which may have copied a key's whole light, direction included.
    // The base vector is tilted by latitude about x and then turned by the day angle about y; with
    // both angles at 0 it stays (0, 0, 1).
    SetDirection(*s.currentSunLight, Turned(Turned({0, 0, 1}, {-latitude, 0, 0}), {0, -dayAngle, 0}));
    BlendFog(s, phase);
    // Cleared before sampling so that nothing of the previous run's wind carries over.
    s.windVector = {};
    SampleColorTimeSheet(s.windSheet, phase, s.windVector, false);
    s.cloudVector = {};
    SampleColorTimeSheet(s.cloudSheet, phase, s.cloudVector, true);
    tagQN_4DVECTOR factor;
    SampleColorTimeSheet(s.textureFactorSheet, phase, factor, true);
    s.textureFactorColor = PackColor(factor);
}

// Space has no local time: the phase sent to the shaders is 0 and the texture factor is sampled at
// time 0. The sun still moves, driven by the clock's day fraction alone, without the origin's
// longitude.
void UpdateSpaceLight(LightTaskState& s) {
    g_CBSems.Set(kDayPhaseEntry, 0.0f, ShiftedPhase(), 0.0f, 0.0f);
    // The template is copied on each run, so its direction has to be replaced afterwards, not
    // before.
    if (s.spaceLight) *s.currentSunLight = *s.spaceLight;
    // One game day is one full turn about z: a day fraction of 0.25 turns the light by a quarter
    // circle, in the negative sense.
    const float dayTurn = kTwoPi * GetGameState()->gameClock.dayFraction;
    SetDirection(*s.currentSunLight,
                 Turned(Turned({0, -1, 0}, {0, 0, -3.0f * kPi / 4.0f}), {0, 0, -dayTurn}));
    if (s.spaceFog) *s.currentFog = *s.spaceFog;
    s.windVector = s.cloudVector = {};
    tagQN_4DVECTOR factor;
    SampleColorTimeSheet(s.textureFactorSpaceSheet, 0.0f, factor, true);
    s.textureFactorColor = PackColor(factor);
}

// The device's fog states from the fog, in the device's order.
void SetFogRenderStates(QnDevice& device, const tagQN_FOG& fog) {
    // Flag bits: 0 enables fog, 1 picks vertex instead of table fog, 2 asks for range-based fog,
    // and 4 to 7 hold the mode. 0x35 means enabled, table fog, range-based, mode 3, which is
    // linear.
    const uint32_t mode = (fog.flags >> 4) & 15;
    device.SetRenderState(D3DRS_FOGENABLE, fog.flags & 1);
    device.SetRenderState(D3DRS_FOGCOLOR, fog.colour);
    device.SetRenderState((fog.flags & 2) ? D3DRS_FOGVERTEXMODE : D3DRS_FOGTABLEMODE, mode);
    // Render states take 32-bit integers, so floats are passed by their bit pattern; a numeric
    // conversion would turn 0.5 into 0.
    const auto value = [](float f) { return std::bit_cast<uint32_t>(f); };
    if (mode == D3DFOG_EXP || mode == D3DFOG_EXP2) {
        device.SetRenderState(D3DRS_FOGDENSITY, value(fog.density));
    } else if (mode == D3DFOG_LINEAR) {
        device.SetRenderState(D3DRS_FOGSTART, value(fog.start));
        device.SetRenderState(D3DRS_FOGEND, value(fog.end));
    } else {
        // For other modes the values go back to Direct3D's defaults, so those of an earlier fog do
        // not linger.
        device.SetRenderState(D3DRS_FOGSTART, value(0.0f));
        device.SetRenderState(D3DRS_FOGEND, value(1.0f));
        device.SetRenderState(D3DRS_FOGDENSITY, value(1.0f));
    }
    device.SetRenderState(D3DRS_RANGEFOGENABLE, (fog.flags >> 2) & 1);
}

// The one-shot that hands the frame's light, fog and vectors to a chain; the back scene takes the clouds.
void SetParamForChain(bool backScene) {
    const LightTaskState& s = GetLightTaskState();
    if (CQnGraphics* graphics = Graphics()) {
        ApplyLight(0, s.currentSunLight, 1);
        if (s.currentFog) SetFogRenderStates(*graphics->GetDevice(), *s.currentFog);
        graphics->SetCurrentFog(s.currentFog);
        const tagQN_4DVECTOR& wind = s.windVector;
        g_CBSems.Set(kWindEntry, wind.x, wind.y, wind.z, wind.w);
        if (backScene) {
            const tagQN_4DVECTOR& cloud = s.cloudVector;
            g_CBSems.Set(kCloudEntry, cloud.x, cloud.y, cloud.z, cloud.w);
        }
        graphics->GetDevice()->SetRenderState(D3DRS_TEXTUREFACTOR, s.textureFactorColor);
    }
    // Runs even without graphics. The update queues new routines on each run, so any that stayed
    // would pile up in the chain.
    QnDeleteCurrentTcb();
}

// A light or fog sheet from its file: the records it held go back to the engine first; names the engine
// does not define are dropped.
template <class Key, class Record>
int LoadRecordSheet(const char16_t* path, CompressibleArray<Key>& sheet, Record* Key::*field,
                    Record* (CQnGraphics::*search)(const char16_t*) const,
                    void (CQnGraphics::*remove)(Record*)) {
    CQnGraphics* graphics = Graphics();
    const std::optional<std::vector<uint8_t>> bytes = QnReadFile(path);
    // Both conditions are checked before anything is removed, so a missing file leaves the old
    // sheet and its records usable.
    if (!graphics || !bytes) return 0;
    for (const Key& key : sheet.Elements()) (graphics->*remove)(key.*field);
    sheet.RemoveAll();
    for (const NamedTimeKey& named : ReadNamedTimeSheet(*bytes)) {
        // The sheet stores pointers to records the engine already has, so the resource file that
        // defines these names must be applied before the sheet is loaded.
        if (Record* record = (graphics->*search)(named.name.c_str())) {
            Key key;
            key.*field = record;
            key.time = named.time;
            sheet.Append(key);
        }
    }
    return 1;
}

}  // namespace

LightTaskState& GetLightTaskState() {
    static LongLivedSlot<LightTaskState> state;
    return state.Get();
}

// 43200 units are a full circle: an x of 10800 gives 90 degrees.
float GetOriginLongitude() { return float(GetGameState()->worldOrigin.x) * (1.0f / 43200.0f) * 360.0f; }
// 21600 units span 180 degrees, shifted by 90: a y of 0 gives 90 degrees and a y of -10800 gives
// 0.
float GetOriginLatitude() {
    return float(GetGameState()->worldOrigin.y) * (1.0f / 21600.0f) * 180.0f + 90.0f;
}

// The result lies from 0 up to, but not including, a full turn. It is wrapped once, which is
// enough for a day fraction from 0 to 1 and degrees of less than one turn either way. A fraction
// of 0.75 with 135 degrees makes 405, which wraps to 45 degrees, returned in radians.
float GetDayAngle(float degrees) {
    float angle = kTwoPi * GetGameState()->gameClock.dayFraction + degrees * (kPi / 180.0f);
    if (angle < 0.0f) {
        angle += kTwoPi;
    } else if (angle >= kTwoPi) {
        angle -= kTwoPi;
    }
    return angle;
}

// Dividing the angle by two pi gives the 0 to 1 scale on which the time sheets are sampled.
float DayPhase() { return GetDayAngle(GetOriginLongitude()) * (1.0f / kPi) * 0.5f; }

int LoadLightTimeSheet(const char16_t* path, LightTimeSheet& sheet) {
    return LoadRecordSheet(path, sheet, &LightKey::light, &CQnGraphics::SearchLight,
                           &CQnGraphics::DeleteLight);
}

int LoadFogTimeSheet(const char16_t* path, FogTimeSheet& sheet) {
    return LoadRecordSheet(path, sheet, &FogKey::fog, &CQnGraphics::SearchFog, &CQnGraphics::DeleteFog);
}

int LoadColorTimeSheet(const char16_t* path, ColorTimeSheet& sheet, ColorSheetForm form) {
    const std::optional<std::vector<uint8_t>> bytes = QnReadFile(path);
    if (!bytes) return 0;
    // The sheet is emptied once the file is read but before it is parsed: a missing file keeps the
    // old keys, while one that does not parse leaves none.
    sheet.RemoveAll();
    const std::optional<std::vector<ColorKey>> keys = ReadColorTimeSheet(*bytes, form);
    if (!keys) return 0;
    for (const ColorKey& key : *keys) sheet.Append(key);
    return 1;
}

void LoadLightResources() {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    LightTaskState& s = GetLightTaskState();
    // Applied before the search and the light sheet below, which both look up lights by name. The
    // fog file further down has the same place before its own lookups.
    graphics->ApplyResourceDefiner(u"resource/DATA/DAT_0007/light.rdr");
    s.spaceLight = graphics->SearchLight(u"LIT_SPACE");
    LoadLightTimeSheet(u"resource/DATA/DAT_0007/LightTimeSheet.dat", s.lightSheet);
    D3DLIGHT9 sun;
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Direction = {0.0f, -1.0f, 0.0f};
    // This separate light is the one the update overwrites, so the key lights and the space light
    // stay unchanged as sources. The current fog plays the same part for the fog records.
    s.currentSunLight = graphics->CreateLight(u"KQ_CURRENT_SUN_LIGHT", sun, 1);
    graphics->ApplyResourceDefiner(u"resource/DATA/DAT_0007/fog.rdr");
    s.spaceFog = graphics->SearchFog(u"FOG_SPACE");
    LoadFogTimeSheet(u"resource/DATA/DAT_0007/FogTimeSheet.dat", s.fogSheet);
    s.currentFog = graphics->CreateFog(u"KQ_CURRENT_FOG", 0, 0, 0, 0, 0, 0.0f, 1.0f, 0.0f, 1);
    LoadColorTimeSheet(u"resource/DATA/DAT_0007/WindTimeSheet.dat", s.windSheet, ColorSheetForm::Vector);
    LoadColorTimeSheet(u"resource/DATA/DAT_0007/CloudTimeSheet.dat", s.cloudSheet, ColorSheetForm::Vector);
    LoadColorTimeSheet(u"resource/DATA/DAT_0007/TextureFactorTimeSheet.dat", s.textureFactorSheet,
                       ColorSheetForm::Colour);
    LoadColorTimeSheet(u"resource/DATA/DAT_0007/TextureFactorSpaceTimeSheet.dat", s.textureFactorSpaceSheet,
                       ColorSheetForm::Colour);
}

void InitLightTask(tagQN_TASK* task) {
    if (CXmLightManager* lights = CXmRootManager::GetInstance().LightManager()) {
        CXmLightSet set;
        for (int32_t id = 0; id < int32_t(std::size(kLightSetFiles)); ++id) {
            // Ids follow the file list, 0 to 4, so reordering the list would change which set
            // SetOperateSet(0) selects; at present that is daylight.
            set.id = id;
            LoadLightSetFile(kLightSetFiles[id], set);
            lights->RegistSet(set);
        }
        lights->SetOperateSet(0);
    }
    LoadLightResources();
    GameClock& clock = GetGameState()->gameClock;
    clock.referenceTime = kClockEpoch;
    clock.scale = kRealHoursPerGameDay;
    task->CreateTcb(u"UpdateLightTcb", UpdateLightTcb, 4, 0, 0, nullptr, nullptr);
}

void EndLightTask(tagQN_TASK*) {
    if (CXmLightManager* lights = CXmRootManager::GetInstance().LightManager()) lights->OperateSet().Reset();
    LightTaskState& s = GetLightTaskState();
    CQnGraphics* graphics = Graphics();
    if (graphics) {
        // The sheets only hold pointers, so their records are deleted one by one before the arrays
        // are emptied.
        for (const LightKey& key : s.lightSheet.Elements()) graphics->DeleteLight(key.light);
        for (const FogKey& key : s.fogSheet.Elements()) graphics->DeleteFog(key.fog);
        for (tagQN_LIGHT* light : {s.currentSunLight, s.spaceLight}) graphics->DeleteLight(light);
        for (tagQN_FOG* fog : {s.currentFog, s.spaceFog}) graphics->DeleteFog(fog);
    }
    s.lightSheet.RemoveAll();
    s.fogSheet.RemoveAll();
    // With these cleared, a later run of the update skips its light and fog work instead of
    // writing through deleted records.
    s.currentSunLight = s.spaceLight = nullptr;
    s.currentFog = s.spaceFog = nullptr;
}

void UpdateLightTcb() {
    GameState& state = *GetGameState();
    LightTaskState& s = GetLightTaskState();
    // The clock goes first, because the day angle and the space sun both read its day fraction.
    state.gameClock.Update();
    // The ground and space updates write through both pointers without checking them again, so
    // this test guards them.
    if (s.currentSunLight && s.currentFog) {
        if (state.IsGroundArea()) {
            UpdateGroundLight(s);
        } else {
            UpdateSpaceLight(s);
        }
    }
    struct OneShot {
        GameState::TaskSlot chain;
        const char16_t* name;
        QnTcbRoutine routine;
    };
    // The two game scene chains share one routine and name; the back scene has its own because it
    // also takes the cloud vector. They are queued even when nothing was computed above, and the
    // state then holds its earlier values.
    constexpr OneShot kOneShots[] = {
        {GameState::SlotRend3DBs, u"SetParamForRendBSTcb", SetParamForRendBSTcb},
        {GameState::SlotRend3DGbs, u"SetParamForRendGSTcb", SetParamForRendGSTcb},
        {GameState::SlotRend3DGs, u"SetParamForRendGSTcb", SetParamForRendGSTcb}};
    for (const OneShot& shot : kOneShots) {
        // A chain without a task is skipped, and the others still get their routine.
        if (tagQN_TASK* chain = state.tasks[shot.chain])
            chain->CreateTcb(shot.name, shot.routine, 4, 0, 0, nullptr, nullptr);
    }
}

void SetParamForRendBSTcb() { SetParamForChain(true); }
void SetParamForRendGSTcb() { SetParamForChain(false); }
