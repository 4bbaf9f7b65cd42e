#include "client/player/BodyParameters.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/KQC_PlayerUtility.h"

namespace {

constexpr int32_t kBodyParamCount = 4;
// The pilot who lacks the machine's skills gets this share of its acceleration and speed.
constexpr float kLimitedAbility = 0.3f;

// What the getters answer in human form; speeds in km/h.
struct HumanBody {
    float limited, speedKmh, turnRate, limitKmh, cruiseKmh, param;
};
constexpr HumanBody kHuman[kBodyParamCount] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {10.0f, 15.0f, 1.0f, 15.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {10.0f, 50.0f, 0.0f, 0.0f, 10.0f, 1.0f},
};

const ObjectDataManager* Objects() {
    const GameState* state = FindGameState();
    return state ? state->objectDataManager : nullptr;
}

const PlayerObject* OwnPlayer() {
    const GameState* state = FindGameState();
    return state ? state->GetOwnPlayer() : nullptr;
}

bool InHumanForm() {
    const PlayerObject* own = OwnPlayer();
    return own && own->installedForm == PlayerObject::kHumanForm;
}

// The parameter's object data manager, null for N outside 0 to 3.
const ObjectDataManager* ObjectsFor(int32_t n) { return n >= 0 && n < kBodyParamCount ? Objects() : nullptr; }

// 0.3 while the ability flag is set and the pilot lacks the installed machine's skills, else 1.0.
float AbilityFactor(const ObjectDataManager& objects) {
    if (!objects.applyAbilityLimit) return 1.0f;
    const PlayerObject* own = OwnPlayer();
    const KQC_PlayerUtility* data = SessionPort::Get().OwnPlayerData();
    return own && data && data->IsLimitAbility(uint32_t(own->installedForm)) ? kLimitedAbility : 1.0f;
}

}  // namespace

float ConvertKmhToMps(float kmh) { return kmh * 0.27777779f; }

float GetLoadRatio() {
    const ObjectDataManager* objects = Objects();
    const PlayerObject* own = OwnPlayer();
    const KQC_PlayerUtility* data = SessionPort::Get().OwnPlayerData();
    if (!objects || !own || InHumanForm() || !data) return 0.0f;
    const float weight = float(data->otherItemWeight) * 0.001f;
    const float capacity = float(objects->MachineCapacity());
    // A machine that carries nothing: empty is no load, anything is the full overload.
    if (capacity == 0.0f) return weight == 0.0f ? 0.0f : 150.0f;
    return weight / capacity * 100.0f;
}

float GetLoadSpeedFactor() {
    const ObjectDataManager* objects = Objects();
    if (!objects) return 0.0f;
    if (!objects->applyLoadFactor) return 1.0f;
    const float r = GetLoadRatio();
    if (r <= 100.0f) return 1.0f;
    if (r >= 150.0f) return 0.0f;
    return (r - 100.0f) * 0.02f * -0.91f + 1.0f;
}

float GetBodyParamLimited(int32_t n) {
    const ObjectDataManager* objects = ObjectsFor(n);
    if (!objects) return 0.0f;
    if (InHumanForm()) return kHuman[n].limited;
    return objects->GetBodyParamX(n) * AbilityFactor(*objects);
}

float GetBodySpeedParam(int32_t n) {
    const ObjectDataManager* objects = ObjectsFor(n);
    if (!objects) return 0.0f;
    if (InHumanForm()) return ConvertKmhToMps(kHuman[n].speedKmh);
    const float factor = objects->applyAbilityLimit ? AbilityFactor(*objects) * GetLoadSpeedFactor() : 1.0f;
    return ConvertKmhToMps(objects->GetBodyParamY(n)) * factor;
}

float GetBodyTurnRate(int32_t n) {
    const ObjectDataManager* objects = ObjectsFor(n);
    if (!objects) return 0.0f;
    return InHumanForm() ? kHuman[n].turnRate : objects->GetBodyParamB(n);
}

float LimitBodySpeed(int32_t n, float x) {
    const ObjectDataManager* objects = ObjectsFor(n);
    if (!objects) return 0.0f;
    if (InHumanForm()) return ConvertKmhToMps(kHuman[n].limitKmh);
    if (!objects->applyLoadFactor) return x;
    return std::min(x, ConvertKmhToMps(objects->GetBodyParamY(n)) * GetLoadSpeedFactor());
}

float GetBodyParam(int32_t n) {
    const ObjectDataManager* objects = ObjectsFor(n);
    if (!objects) return 0.0f;
    return InHumanForm() ? kHuman[n].param : objects->GetBodyParamA(n);
}

float GetBodyCruiseSpeed(int32_t n) {
    const ObjectDataManager* objects = ObjectsFor(n);
    if (!objects) return 0.0f;
    if (InHumanForm()) return ConvertKmhToMps(kHuman[n].cruiseKmh);
    float factor = 1.0f;
    if (objects->applyAbilityLimit) factor = AbilityFactor(*objects) * GetLoadSpeedFactor();
    return ConvertKmhToMps(objects->GetBodyParamZ(n)) * factor;
}
