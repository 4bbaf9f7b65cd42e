/*
 * Turns real time into game time: Set stores the base second and the point to count from, and
 * Update derives the current time and the minutes from them. The results stay as they were until
 * the next Update, also after a Set.
 */
#include "client/core/GameClock.h"

#include "qn/time/QnClock.h"

namespace {

constexpr int64_t kMsPerDay = 86'400'000;

}  // namespace

void GameClockBase::Set(int64_t baseSeconds) {
    baseTime = baseSeconds;
    wallTimeAtSet = QnGetWallTime();
}

void GameClockBase::Update() {
    currentTime = baseTime + (QnGetWallTime() - wallTimeAtSet);
    uint64_t gameSeconds = static_cast<uint64_t>(currentTime - referenceTime) / scale;
    minutes = static_cast<uint32_t>(gameSeconds * 24 / 60);
}

GameClock::GameClock() {
    timer.Control(0);
    timer.Control(1);
}

void GameClock::Set(int64_t baseSeconds) {
    baseTime = baseSeconds;
    timer.Control(2);
    timer.Control(0);
    timer.Control(1);
}

void GameClock::Update() {
    timer.Control(3);
    double elapsed = timer.ElapsedSeconds();
    currentTime = baseTime + static_cast<int64_t>(elapsed);
    // Multiplying before dividing keeps the milliseconds. At scale 1, 1800 seconds past the
    // reference give 43,200,000 game ms: minute 720, day fraction 0.5.
    int64_t gameMs = 24 * (1000 * (baseTime - referenceTime) + static_cast<int64_t>(elapsed * 1000)) / scale;
    minutes = static_cast<uint32_t>(gameMs / 60000);
    dayFraction = static_cast<float>(gameMs % kMsPerDay) * (1.0f / static_cast<float>(kMsPerDay));
}
