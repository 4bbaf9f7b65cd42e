/*
 * Works out where an open panel stands and fills a key track with one of four slides between that
 * place and a screen edge. Key times are fractions of the duration, counted from the clock at
 * set-up. Input is disabled here and not enabled again, so that is left to the caller's side.
 */
#include "client/logon/PanelSlide.h"

#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/time/QnClock.h"

namespace {

constexpr std::uint32_t kSlideInMs = 150;
constexpr std::uint32_t kSlideOutMs = 300;
constexpr std::int16_t kHalfPanelWidth = 400;
constexpr std::int16_t kHalfPanelHeight = 300;

}  // namespace

std::uint32_t LogonClockMs() { return static_cast<std::uint32_t>(QnGetAudioTime() / 10000); }
std::int16_t LogonScreenWidth() { return static_cast<std::int16_t>(QN::g_pGlobal->screenWidth); }
std::int16_t LogonScreenHeight() { return static_cast<std::int16_t>(QN::g_pGlobal->screenHeight); }
// Centres the panel: a 1024 x 768 screen gives x = 512 - 400 = 112 and y = 384 - 300 = 84. A
// screen narrower than 800 gives a negative x.
std::int16_t PanelOpenX() { return static_cast<std::int16_t>(LogonScreenWidth() / 2 - kHalfPanelWidth); }
std::int16_t PanelOpenY() { return static_cast<std::int16_t>(LogonScreenHeight() / 2 - kHalfPanelHeight); }

void SetUpPanelSlide(CUiKeyTrack& track, PanelSlide slide) {
    CUiManager::GetInstance().DisableInput();
    const float open = PanelOpenX(), right = LogonScreenWidth(), left = kPanelOffLeft;
    track.SetLoop(0);
    track.SetStartTime(LogonClockMs());
    switch (slide) {
        case PanelSlide::InForward:
        case PanelSlide::InBack:
            track.SetKeyCount(2);
            track.SetKey(0, 0.0f, slide == PanelSlide::InForward ? right : left);
            track.SetKey(1, 1.0f, open);
            track.SetDuration(kSlideInMs);
            break;
        case PanelSlide::OutForward:
        case PanelSlide::OutBack:
            track.SetKeyCount(3);
            track.SetKey(0, 0.0f, open);
            // Two equal keys make the pause: the panel stays put for 150 ms, then covers the way
            // out in the other 150 ms.
            track.SetKey(1, 0.5f, open);
            track.SetKey(2, 1.0f, slide == PanelSlide::OutForward ? left : right);
            track.SetDuration(kSlideOutMs);
            break;
    }
}
