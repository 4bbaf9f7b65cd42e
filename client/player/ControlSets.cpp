/*
 * Keeps a table of installer functions by body and side, filled by the control sets and read when
 * a player changes form. Access from outside goes through a range check, so a body or side out of
 * range stores nothing and installs nothing.
 */
#include "client/player/ControlSets.h"

namespace {

constexpr auto kBodies = static_cast<std::size_t>(ControlBody::kCount);
constexpr auto kSides = static_cast<std::size_t>(ControlSide::kCount);

ControlSetInstaller& Entry(ControlBody body, ControlSide side) {
    // Static inside the function, so the table exists before the first registration, with null in
    // every entry.
    static ControlSetInstaller installers[kBodies][kSides] = {};
    return installers[static_cast<std::size_t>(body)][static_cast<std::size_t>(side)];
}

bool InRange(ControlBody body, ControlSide side) {
    return body >= ControlBody::kNoBody && body < ControlBody::kCount && side >= ControlSide::kOwn &&
           side < ControlSide::kCount;
}

}  // namespace

void DoNothing() {}

void SetControlSetInstaller(ControlBody body, ControlSide side, ControlSetInstaller installer) {
    if (InRange(body, side)) Entry(body, side) = installer;
}

ControlSetInstaller GetControlSetInstaller(ControlBody body, ControlSide side) {
    return InRange(body, side) ? Entry(body, side) : nullptr;
}

ControlBody MachineControlBody(std::int32_t kind) {
    constexpr std::int32_t kFirstKind = 1, kLastKind = 4;
    if (kind < kFirstKind || kind > kLastKind) return ControlBody::kCount;
    // Kind 3 gives 2 + 3 - 1 = 4, kGroundVehicle, so the enum must keep the machine kinds in the
    // order of their numbers.
    return static_cast<ControlBody>(static_cast<std::int32_t>(ControlBody::kBattleFrame) + kind - kFirstKind);
}

void InstallControlSet(PlayerObject* player, ControlBody body, ControlSide side) {
    if (ControlSetInstaller installer = GetControlSetInstaller(body, side)) installer(player);
}
