/*
 * Draws one pattern frame per call and keeps the animation's time. DrawFrame blends the current
 * frame with the next, applies the note's transform and passes corners, colour and angle to
 * DrawSprite, which draws and then lets StepFrame move on when asked. frameIndex_ and frameStart_
 * carry the progress from call to call, so Start comes before the first draw, with a time from the
 * same clock as BrvNow.
 */
#include "client/ui/animation/BrvTrackPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/ui/ScreenUnits.h"
#include "client/ui/animation/BrvPattern.h"
#include "client/ui/animation/BrvSoundList.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/time/QnControlTimer.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kDegreesToRadians = 0.017453292f;
// Lies just above 1/255, so a channel multiplied by 255 does not truncate to one less than it was.
constexpr float kOneIn255 = 0.0039215689f;
constexpr int32_t kSoundMode = 2;

// Goes up with every frame sound, so no two plays share a key.
uintptr_t g_playCounter = 0;

// One axis of BrvPlacePoint. System 1 scales with the screen: size 800 and c 500 give 400 + 800 *
// 0.0005 * 500 = 600. The half is a whole number, so 801 has its centre at 400. The draw position
// counts in system 0 alone, and an unknown system gives 0.
float PlaceAxis(int32_t system, float size, float position, float c) {
    const float half = static_cast<float>(static_cast<uint32_t>(size) / 2);
    switch (system) {
        case 0:
            return position;
        case 1:
            return half + size * 0.0005f * c;
        case 2:
            return half + c;
        case 3:
            return c;
        case 4:
            return size + c;
        default:
            return 0.0f;
    }
}

}  // namespace

float BrvNow() {
    tagQN_CONTROLTIMER* timer = QN::g_pGlobal->pTimer;
    return timer ? timer->Control(tagQN_CONTROLTIMER::kRead) : 0.0f;
}

bool BrvCurveFactor(int32_t curve, float t, float d, float& factor) {
    // factor is left untouched here, and the blend functions then return their first value.
    if (curve < 1 || curve > 4) return false;
    // Also keeps the divisions below from dividing by zero.
    if (d <= 0.0f) {
        factor = 1.0f;
        return true;
    }
    switch (curve) {
        case 1:
            factor = t / d;
            break;
        case 2:
            factor = std::sin(t / d * kHalfPi);
            break;
        case 3:
            factor = 1.0f - std::cos(t / d * kHalfPi);
            break;
        default: {
            // Two quarter waves that meet at 0.5 in the middle. With d 100 and t 25, half is 50
            // and the factor is 0.5 * (1 - cos 45°), about 0.15.
            const float half = d / 2.0f;
            factor = t < half ? 0.5f * (1.0f - std::cos(t / half * kHalfPi))
                              : 0.5f + 0.5f * std::sin((t - half) / half * kHalfPi);
        }
    }
    return true;
}

uint32_t BrvBlendColor(uint32_t a, uint32_t b, float t, float d, int32_t curve) {
    float e = 0.0f;
    if (!BrvCurveFactor(curve, t, d, e)) return a;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        // Truncates rather than rounds: 0xFF toward 0x00 at factor 0.25 is 191.25 and becomes 191.
        // The step through int32_t keeps a negative sum from being cast straight to unsigned,
        // which is undefined.
        const auto channel = static_cast<uint32_t>(static_cast<int32_t>(ca + (cb - ca) * e)) & 0xFF;
        result |= channel << shift;
    }
    return result;
}

tagQN_2DVECTOR BrvBlendVector(tagQN_2DVECTOR a, tagQN_2DVECTOR b, float t, float d, int32_t curve) {
    float e = 0.0f;
    if (!BrvCurveFactor(curve, t, d, e)) return a;
    return {a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e};
}

uint32_t BrvModulateColor(uint32_t a, uint32_t b) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        result |= (static_cast<uint32_t>(ca * cb * kOneIn255) & 0xFF) << shift;
    }
    return result;
}

tagQN_2DVECTOR BrvPlacePoint(int32_t systemX, int32_t systemY, tagQN_2DVECTOR coordinate,
                             tagQN_FX2DVECTOR position) {
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    return {PlaceAxis(systemX, static_cast<float>(g.screenWidth), position.x, coordinate.x),
            PlaceAxis(systemY, static_cast<float>(g.screenHeight), position.y, coordinate.y)};
}

void CBrvTrackPlayer::Start(int32_t startFrame, float now) {
    const auto count = static_cast<int32_t>(pattern_.frames.Count());
    // Start frame 2 becomes index 1. No sound is played here; sounds come from StepFrame, when a
    // frame is reached by stepping.
    frameIndex_ = startFrame >= 1 && startFrame <= count ? startFrame - 1 : 0;
    frameStart_ = now;
}

void CBrvTrackPlayer::DrawFrame(tagQN_FX2DVECTOR position, int32_t mode, const CBrvTransform& note,
                                tagQN_STATEBLOCK* block) {
    const CBrvFrame* frame =
        frameIndex_ >= 0 ? pattern_.frames.At(static_cast<uint32_t>(frameIndex_)) : nullptr;
    if (!frame) return;
    uint32_t colour = frame->colour;
    tagQN_2DVECTOR offset = frame->offset;
    tagQN_2DVECTOR scale = frame->scale;
    float rotate = frame->rotate;
    tagQN_2DVECTOR rotateCentre = frame->rotateCentre;
    if (mode != 4) {
        const CBrvFrame* next = pattern_.frames.At(static_cast<uint32_t>(frameIndex_) + 1);
        // The last frame blends toward the first, so a looping pattern joins without a jump.
        if (!next) next = pattern_.frames.At(0);
        // Both d and t are in milliseconds, while the timer gives seconds. A delay of 200 at time
        // scale 2 makes d 400.
        const float d = static_cast<float>(frame->delay) * timeScale_;
        float t = frameStart_ == 0.0f ? 0.0f : (BrvNow() - frameStart_) * 1000.0f;
        // A late draw would otherwise carry the blend past the next frame's values.
        t = std::min(t, d);
        colour = BrvBlendColor(frame->colour, next->colour, t, d, frame->colourType);
        offset = BrvBlendVector(frame->offset, next->offset, t, d, frame->offsetType);
        scale = BrvBlendVector(frame->scale, next->scale, t, d, frame->scaleType);
        // The angle travels in the x of a vector to reuse the blend. The centre follows the
        // rotation's curve too, so the two move together.
        rotate = BrvBlendVector({frame->rotate, 0.0f}, {next->rotate, 0.0f}, t, d, frame->rotateType).x;
        rotateCentre = BrvBlendVector(frame->rotateCentre, next->rotateCentre, t, d, frame->rotateType);
    }
    // Bit 1 mirrors left to right and bit 2 top to bottom. The sign of the frame's scale goes into
    // these bits, so the sizes below use its absolute value.
    uint32_t flips = (scale.x < 0.0f ? 1u : 0u) | (scale.y < 0.0f ? 2u : 0u);
    const float w = frame->width * std::fabs(scale.x);
    const float h = frame->height * std::fabs(scale.y);
    const bool step = mode >= 0 && mode <= 3;

    float left = note.scale.x * (offset.x - w / 2.0f) + note.offset.x;
    float right = note.scale.x * (offset.x + w / 2.0f) + note.offset.x;
    float top = note.scale.y * (offset.y - h / 2.0f) + note.offset.y;
    float bottom = note.scale.y * (offset.y + h / 2.0f) + note.offset.y;
    // A negative note scale turns the edges round. Swapping them restores their order and toggling
    // the bit mirrors the picture, so a note scale of -1 on a frame scale of -1 ends unmirrored.
    if (left > right) {
        std::swap(left, right);
        flips ^= 1u;
    }
    if (top > bottom) {
        std::swap(top, bottom);
        flips ^= 2u;
    }
    const float angle = note.rotate + rotate;
    const tagQN_2DVECTOR centre{rotateCentre.x + note.rotateCentre.x, rotateCentre.y + note.rotateCentre.y};
    const tagQN_2DVECTOR at = BrvPlacePoint(note.coordSystemX, note.coordSystemY, note.coordinate, position);
    const int32_t indexBefore = frameIndex_;
    // The bottom-right corner is the last pixel covered, hence the - 1: a sprite 64 wide centred
    // at x 100 runs from 68 to 131. The centre is moved from the sprite's middle to an offset from
    // its top-left corner, here 31.5 plus the rotation centre.
    DrawSprite({at.x + left, at.y + top}, {at.x + right - 1.0f, at.y + bottom - 1.0f},
               BrvModulateColor(colour, note.colour), flips, step,
               {centre.x + (right - 1.0f - left) / 2.0f, centre.y + (bottom - 1.0f - top) / 2.0f},
               angle * kDegreesToRadians, block);
    // An index that went to 0 from another one has wrapped after the last frame; putting it back
    // keeps the last frame showing.
    if (mode == 2 && frameIndex_ != indexBefore && frameIndex_ == 0) frameIndex_ = indexBefore;
}

void CBrvTrackPlayer::DrawSprite(tagQN_2DVECTOR topLeft, tagQN_2DVECTOR bottomRight, uint32_t colour,
                                 uint32_t flips, bool step, tagQN_2DVECTOR centre, float angle,
                                 tagQN_STATEBLOCK* block) {
    const CBrvFrame* frame =
        frameIndex_ >= 0 ? pattern_.frames.At(static_cast<uint32_t>(frameIndex_)) : nullptr;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (frame && sprites) {
        const tagQN_FX2DVECTOR corner{Truncate16(topLeft.x), Truncate16(topLeft.y)};
        // The engine turns about a screen point; the centre is kept from the top-left corner.
        sprites->Draw2DSprite(corner, {Truncate16(bottomRight.x), Truncate16(bottomRight.y)},
                              static_cast<int32_t>(frame->sprite), colour,
                              {Truncate16(topLeft.x + centre.x), Truncate16(topLeft.y + centre.y)}, angle,
                              flips, block);
    }
    // Steps after drawing, so the frame that is running out is still shown in this call. It also
    // steps when nothing could be drawn, which keeps the pattern in time.
    if (step) StepFrame();
}

void CBrvTrackPlayer::StepFrame() {
    const CBrvFrame* frame =
        frameIndex_ >= 0 ? pattern_.frames.At(static_cast<uint32_t>(frameIndex_)) : nullptr;
    if (!frame) return;
    const float now = BrvNow();
    // The length belongs to the frame being left, so it is taken before the index moves. One call
    // moves on by one frame at most; after a long pause, successive calls catch up.
    const float length = static_cast<float>(frame->delay) * 0.001f * timeScale_;
    if (now - frameStart_ < length) return;
    ++frameIndex_;
    if (frameIndex_ >= static_cast<int32_t>(pattern_.frames.Count())) frameIndex_ = 0;
    const CBrvFrame* next = pattern_.frames.At(static_cast<uint32_t>(frameIndex_));
    // Sound 0 means the frame has none; an id the list does not know leaves the frame silent.
    if (sounds_ && next && next->sound != 0) {
        if (tagQN_SOUND* sound = sounds_->Find(static_cast<uint32_t>(next->sound)))
            sound->Play(++g_playCounter + reinterpret_cast<uintptr_t>(this), 0, 0, kSoundMode);
    }
    // Adding the length instead of taking now stops delays from piling up: a 0.1 s frame begun at
    // 10.0 and left at 10.13 gives the next one the start 10.1.
    frameStart_ += length;
}
