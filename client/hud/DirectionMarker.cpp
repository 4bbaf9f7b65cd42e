/*
 * Picks the arrow's sequence and offsets by type, then places arrow and label on the line from the
 * centre of the free screen area to a projected point. SetType has to come before
 * PlaceOnScreenEdge, which uses the offsets it sets. Draw plays the sequence with the position and
 * rotation stored last.
 */
#include "client/hud/DirectionMarker.h"

#include <cmath>

#include "client/ui/animation/BrvLibrary.h"
#include "qn/QnGlobal.h"

namespace {

// The bottom of the screen the overlays leave free.
constexpr int32_t kBottomBand = 24;
constexpr float kDegreesPerRadian = 57.29578f;

// Drops the fraction toward zero, so 1016.8 becomes 1016.
int16_t Trunc16(float value) { return static_cast<int16_t>(static_cast<int32_t>(value)); }

}  // namespace

uint32_t DirectionMarker::SequenceId(int32_t type, int32_t kind) {
    if ((type != 1 && type != 2) || kind < 0 || kind > 2) return 0;
    // By kind 0 (unknown), 1 (other faction), 2 (same faction).
    static constexpr uint32_t kIds[2][3] = {{0x3003, 0x3001, 0x3002}, {0x3013, 0x3011, 0x3012}};
    // Types count from 1 and kinds from 0: type 2 with kind 1 gives 0x3011.
    return kIds[type - 1][kind];
}

void DirectionMarker::SetType(int32_t newType, int32_t newKind) {
    type = newType;
    kind = newKind;
    // Any other type keeps the offsets set before and ends up with a null sequence.
    if (type == 1 || type == 2) {
        edgeOffset = 8.0f;
        labelOffset = type == 1 ? 40.0f : 14.0f;
    }
    const uint32_t id = SequenceId(type, kind);
    SetSequence(id ? CBrvLibrary::GetInstance().Find(id) : nullptr, int32_t(id));
}

void DirectionMarker::PlaceOnScreenEdge(const tagQN_2DVECTOR& p, tagQN_FX2DVECTOR* label) {
    const float width = static_cast<float>(QN::g_pGlobal->screenWidth);
    const float height = static_cast<float>(static_cast<int32_t>(QN::g_pGlobal->screenHeight) - kBottomBand);
    const float cx = width / 2.0f, cy = height / 2.0f;
    const float dx = p.x - cx, dy = p.y - cy;
    const float w = edgeOffset, h = labelOffset;
    float markX, markY, labelX, labelY, angle;
    // The straight up-down and left-right cases come first because the general case divides by dx
    // and by the slope.
    if (dx == 0.0f) {
        const bool above = p.y <= cy;
        markX = labelX = p.x;
        markY = above ? w : height - w;
        labelY = above ? h : height - h;
        angle = above ? 360.0f : 180.0f;
    } else if (dy == 0.0f) {
        const bool left = p.x <= cx;
        markY = labelY = p.y;
        markX = left ? w : width - w;
        labelX = left ? h : width - h;
        angle = left ? 270.0f : 90.0f;
    } else {
        const float k = dy / dx;
        const float y0 = cy - k * cx;
        // The line's crossing with the side facing the point; past a corner, with the top or bottom.
        const float ySide = p.x > cx ? y0 + k * width : y0;
        // On a 1024 x 768 screen the free area is 744 high with its centre at (512, 372). A point
        // at (1536, 884) gives slope 0.5, y0 116 and ySide 628, so the line leaves at (1024, 628).
        // With an edge offset of 8 the arrow lands at (1016, 624), turned about 116.6 degrees.
        float ex, ey;
        if (ySide < 0.0f) {
            ex = -y0 / k;
            ey = 0.0f;
        } else if (ySide > height) {
            ex = (height - y0) / k;
            ey = height;
        } else {
            ex = p.x > cx ? width : 0.0f;
            ey = ySide;
        }
        ex = static_cast<float>(static_cast<int32_t>(ex));
        ey = static_cast<float>(static_cast<int32_t>(ey));
        const float distance = std::sqrt((ex - cx) * (ex - cx) + (ey - cy) * (ey - cy));
        const float markScale = (distance - w) / distance;
        const float labelScale = (distance - h) / distance;
        markX = cx + (ex - cx) * markScale;
        markY = cy + (ey - cy) * markScale;
        labelX = cx + (ex - cx) * labelScale;
        labelY = cy + (ey - cy) * labelScale;
        // atan2 measures from the right with y growing downward, so 90 is added to make up zero. A
        // point up and to the left gives a negative angle, such as -45 for 315.
        angle = std::atan2(dy, dx) * kDegreesPerRadian + 90.0f;
    }
    position = {Trunc16(markX), Trunc16(markY)};
    transform.rotate = angle;
    if (label) *label = {Trunc16(labelX), Trunc16(labelY)};
}

int32_t DirectionMarker::Draw() {
    if (!active) return 0;
    CBrvPlayer::Draw(position, 5, &transform);
    return 1;
}
