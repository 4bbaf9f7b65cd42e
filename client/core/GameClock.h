#pragma once

#include <cstdint>

#include "qn/time/QnControlTimer.h"

// The in-game time of day, counted from a reference time: a game day lasts scale / 24 real days (scale 24:
// one real day; scale 1: one real hour). `minutes` is the game time in minutes since the reference.
//
// The base form counts real time on the calendar clock; the form the game state holds counts it on an
// engine control timer, so it pauses and resumes with it and tests move it with the manual clock.
class GameClockBase {
  public:
    GameClockBase() = default;
    virtual ~GameClockBase() = default;

    // The game time in seconds from now on.
    virtual void Set(int64_t baseSeconds);
    virtual void Update();

    int64_t baseTime = 0;
    int64_t wallTimeAtSet = 0;
    int64_t referenceTime = 0;
    uint32_t scale = 24;
    int64_t currentTime = 0;
    uint32_t minutes = 0;
};

class GameClock : public GameClockBase {
  public:
    // Scale 24, reference 0, timer started.
    GameClock();

    void Set(int64_t baseSeconds) override;
    void Update() override;

    tagQN_CONTROLTIMER timer;
    // The part of the game day that has passed, 0 to below 1.
    float dayFraction = 0.0f;
};
