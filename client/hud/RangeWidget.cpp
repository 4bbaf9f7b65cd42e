/*
 * Computes and draws a range gauge from a value, its maximum and a screen position. Setup gives
 * the style and sources, SetMode picks the sprite sequence from mode and style, and Draw works out
 * the sprite places afresh from the stored value and position. Setup must come before SetMode,
 * because a later change of style does not replace the sequence already chosen. The label shares
 * the gauge's position and value but is drawn with the font set instead of the animation player.
 */
#include "client/hud/RangeWidget.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "client/ui/animation/BrvLibrary.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

namespace {

constexpr int32_t kOwnPlayMode = 5;
constexpr int32_t kEdgeBand = 96;
constexpr int32_t kLabelFont = 5;
// The dial column by mode; the bar's ids are 0x10 higher.
constexpr uint32_t kDialSequences[4] = {0x2011, 0x2012, 0x2014, 0x2013};

int16_t Trunc16(float value) { return static_cast<int16_t>(static_cast<int32_t>(value)); }

}  // namespace

void RangeWidget::Setup(int32_t newStyle, CBrvPatternSet* patterns, CBrvSoundList* sounds,
                        tagQN_STATEBLOCK* block) {
    style = newStyle;
    SetSources(patterns, sounds);
    textBlock = block;
}

uint32_t RangeWidget::SequenceId(int32_t mode, int32_t style) {
    if (mode < 0 || mode > 3) return 0;
    // The table is indexed by mode and its last two ids are not in rising order: mode 2 as a dial
    // is 0x2014 and as a bar 0x2024, mode 3 is 0x2013 and 0x2023.
    return kDialSequences[mode] + (style == kBar ? 0x10 : 0);
}

void RangeWidget::SetMode(int32_t newMode) {
    mode = newMode;
    const uint32_t id = SequenceId(mode, style);
    SetSequence(id ? CBrvLibrary::GetInstance().Find(id) : nullptr, 0);
}

void RangeWidget::SetValue(float newValue) {
    // The limit is the maximum at the time of the call; changing the maximum later does not clamp
    // the stored value again.
    if (newValue < 0.0f)
        value = 0.0f;
    else if (newValue > maximum)
        value = maximum;
    else
        value = newValue;
}

void RangeWidget::SetPosition(int16_t x, int16_t y) {
    const int32_t height = static_cast<int32_t>(QN::g_pGlobal->screenHeight);
    if (y < kEdgeBand || y > height - kEdgeBand) labelAbove = y <= height / 2 ? 1 : 0;
    position = {x, y};
}

tagQN_FX2DVECTOR RangeWidget::BarPoint() const {
    // A maximum of 0 would divide by zero, so it counts as an empty bar. Otherwise the point
    // travels 67 pixels: value 0 gives x - 33, the full value x + 34, and half gives x itself, as
    // 33.5 is cut to 33.
    const float fraction = maximum == 0.0f ? 0.0f : 1.0f / maximum * value;
    return {static_cast<int16_t>(position.x + static_cast<int32_t>(fraction * 67.0f) - 33), position.y};
}

RangeWidget::DialPoints RangeWidget::Dial() const {
    const float a = maximum == 0.0f ? 0.0f : (maximum - value) * (1.0f / maximum) * 90.0f;
    const float theta = (a + 180.0f) * 0.01745329f;
    constexpr float kRadius = 47.952f;
    // The angle runs from 180 degrees at the maximum to 270 at value 0, and the sine is subtracted
    // because screen y grows downwards. At half the maximum a is 45 and the point lies 33 left of
    // and 33 below the centre.
    int32_t ax = position.x + static_cast<int32_t>(std::cos(theta) * kRadius);
    int32_t ay = position.y - static_cast<int32_t>(std::sin(theta) * kRadius);
    // At the maximum the offset is cut to 47 and this step brings the point one pixel inwards, to
    // x - 46. The second point mirrors the first about the centre, so it moves inwards to x + 46.
    if (a == 0.0f)
        ++ax;
    else if (a == 90.0f)
        --ay;
    return {{int16_t(ax), int16_t(ay)}, {int16_t(2 * position.x - ax), int16_t(ay)}, a};
}

tagQN_FX2DVECTOR RangeWidget::LabelPoint() const {
    const bool dial = style == kDial;
    const int32_t offset = labelAbove ? (dial ? -23 : -37) : (dial ? 7 : 20);
    return {static_cast<int16_t>(position.x + 1), static_cast<int16_t>(position.y + offset)};
}

uint32_t RangeWidget::LabelColour(int32_t mode) {
    switch (mode) {
        case 0:
            return 0xffffc800;
        case 1:
            return 0xff80ff00;
        case 3:
            return 0xffff4000;
        default:
            return 0xff00c0ff;
    }
}

void RangeWidget::Draw() {
    if (mode != kLocked) return;
    if (style == kBar) {
        CBrvPlayer::Draw(BarPoint(), kOwnPlayMode, nullptr);
    } else if (style == kDial) {
        const DialPoints dial = Dial();
        CBrvDrawParams params;
        // The two halves turn in opposite directions: at the maximum they stand at 0 and 180
        // degrees, at value 0 at -90 and 270, which is the same rotation.
        params.rotate = -dial.angle;
        CBrvPlayer::Draw(dial.a, kOwnPlayMode, &params);
        params.rotate = dial.angle + 180.0f;
        CBrvPlayer::Draw(dial.b, kOwnPlayMode, &params);
    } else {
        return;
    }
    if (labelShown) DrawLabel(LabelPoint());
}

void RangeWidget::DrawLabel(tagQN_FX2DVECTOR at) const {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return;
    const int32_t saved = fonts->GetExtraFont();
    fonts->SetExtraFont(kLabelFont);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", value);
    // The formatted number is plain ASCII, so widening it character by character gives valid
    // UTF-16.
    const std::u16string text(digits, digits + std::char_traits<char>::length(digits));
    tagQN_FX2DVECTOR size;
    // The text is measured under the label font, since its width is needed for centring. If that
    // fails nothing is drawn, but the saved font is still restored below.
    if (fonts->GetStringRectSize(text.c_str(), size))
        fonts->DrawString({static_cast<int16_t>(at.x - size.x / 2), at.y}, text.c_str(), LabelColour(mode),
                          -1, textBlock);
    fonts->SetExtraFont(saved);
}
