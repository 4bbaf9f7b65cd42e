/*
 * Keeps a fixed grid of sea cells and draws the marked ones with a small pool of tile models. Mark
 * records a cell's spiral index in marked_, Draw sorts that list so the inner rings come first,
 * and each drawn cell takes the next near or far slot. A slot therefore belongs to a place in the
 * drawing order, not to a cell, and its model may stand elsewhere on the next frame.
 */
#include "client/world/terrain/OceanGrid.h"

#include <algorithm>
#include <cstdlib>

#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr const char16_t* kNearTile = u"./OBJECT/Terrain/SEA_NEAR.DET";
constexpr const char16_t* kFarTile = u"./OBJECT/Terrain/SEA_FAR.DET";

CQnfHierarchy* Hierarchy() { return QN::g_pGlobal ? QN::g_pGlobal->pHierarchy : nullptr; }

}  // namespace

OceanGrid::OceanGrid() : elements_(kSlotCount, nullptr), cells_(kCellCount) {
    for (int b = -kReach; b <= kReach; ++b) {
        for (int a = -kReach; a <= kReach; ++a) {
            cells_[CellIndex(a, b)] = {kCellSize / 2 + kCellSize * static_cast<float>(a),
                                       kCellSize / 2 + kCellSize * static_cast<float>(b), false};
        }
    }
}

OceanGrid::~OceanGrid() { DeleteElements(); }

std::uint32_t OceanGrid::CellIndex(int a, int b) {
    if (a < -kReach || a > kReach || b < -kReach || b > kReach) return kNone;
    const int k = std::max(std::abs(a), std::abs(b));
    if (k == 0) return 0;
    // Rings 0 to k - 1 fill a square of side 2k - 1, so ring k starts at that square's area and
    // holds 8k cells: ring 1 takes indexes 1 to 8, ring 2 starts at 9.
    const int base = (2 * k - 1) * (2 * k - 1);
    int along;
    // Each side takes 2k cells, and the order of the tests settles the corners: (-k, -k) fails the
    // first one and ends the ring. For (-1, -1) the last branch gives 6 + 0 + 1 = 7, index 8.
    if (a == -k && b > -k)
        along = b + k - 1;
    else if (b == k)
        along = 2 * k + a + k - 1;
    else if (a == k)
        along = 4 * k + k - 1 - b;
    else
        along = 6 * k + k - 1 - a;
    return static_cast<std::uint32_t>(base + along);
}

int OceanGrid::Mark(int a, int b) {
    const std::uint32_t index = CellIndex(a, b);
    if (index == kNone) return 0;
    if (!cells_[index].marked) {
        cells_[index].marked = true;
        marked_.push_back(index);
    }
    return 1;
}

bool OceanGrid::IsNear(const tagQN_3DVECTOR& camera, std::uint32_t nearUsed, std::uint32_t index) const {
    // Only the centre cell and its first ring can be near.
    if (nearUsed >= kNearSlots || index >= 9) return false;
    const float dx = cells_[index].centreX - camera.x;
    const float dy = cells_[index].centreY - camera.y;
    const float dz = kSeaLevel - camera.z;
    // The bounds are open and 1500 wide, so with centres 1000 apart at most two fit on each axis,
    // four cells in all.
    const auto within = [](float d) { return -kNearDistance < d && d < kNearDistance; };
    return within(dx) && within(dy) && within(dz);
}

void OceanGrid::Draw(const tagQN_3DVECTOR& camera, bool clear) {
    if (marked_.empty()) return;
    SortIndexList(marked_, 0, -1);
    tagQN_3DQST transform;
    transform.translation.z = kSeaLevel;
    // Once a tile had to be loaded, the rest of the frame's tiles wait for the next frame.
    bool mayDraw = true;
    std::uint32_t nearUsed = 0, farUsed = 0;
    for (const std::uint32_t index : marked_) {
        Cell& cell = cells_[index];
        // Done before the skip below: the list is cleared at the end for skipped cells too, and a
        // flag left set would keep Mark from listing the cell again.
        cell.marked = cell.marked != clear;
        if (!mayDraw) continue;
        tagQNF_DRAWELEMENT* element = nullptr;
        if (IsNear(camera, nearUsed, index)) {
            // Asked before the create call, which fills the slot; a tile loaded just now is still
            // drawn.
            if (!GetNearElement(nearUsed)) mayDraw = false;
            element = CreateNearElement(nearUsed++);
        } else {
            if (kNearSlots + farUsed < kSlotCount && !GetFarElement(farUsed)) mayDraw = false;
            element = CreateFarElement(farUsed++);
        }
        if (!element) {
            mayDraw = false;
            continue;
        }
        transform.translation.x = cell.centreX;
        transform.translation.y = cell.centreY;
        element->UpdateDrawElement(transform, 3, 0.0f);
        element->RenderDrawElement();
    }
    if (clear) marked_.clear();
}

tagQNF_DRAWELEMENT* OceanGrid::GetNearElement(std::uint32_t n) const {
    return n < kNearSlots ? elements_[n] : nullptr;
}

tagQNF_DRAWELEMENT* OceanGrid::CreateNearElement(std::uint32_t n) {
    return n < kNearSlots ? CreateElement(n, kNearTile) : nullptr;
}

tagQNF_DRAWELEMENT* OceanGrid::GetFarElement(std::uint32_t n) const {
    return kNearSlots + n < kSlotCount ? elements_[kNearSlots + n] : nullptr;
}

tagQNF_DRAWELEMENT* OceanGrid::CreateFarElement(std::uint32_t n) {
    return kNearSlots + n < kSlotCount ? CreateElement(kNearSlots + n, kFarTile) : nullptr;
}

tagQNF_DRAWELEMENT* OceanGrid::CreateElement(std::uint32_t slot, const char16_t* path) {
    // A slot stays empty when there is no hierarchy or no element comes back, so the next request
    // tries again.
    if (!elements_[slot]) {
        if (CQnfHierarchy* hierarchy = Hierarchy())
            elements_[slot] = hierarchy->CreateDrawElement(path, 1, 0, 1);
    }
    return elements_[slot];
}

void OceanGrid::DeleteElements() {
    CQnfHierarchy* hierarchy = Hierarchy();
    for (tagQNF_DRAWELEMENT*& element : elements_) {
        if (element && hierarchy) hierarchy->DeleteDrawElement(element);
        element = nullptr;
    }
    marked_.clear();
}

void SortIndexList(std::vector<std::uint32_t>& list, std::int32_t first, std::int32_t last) {
    const auto count = static_cast<std::int32_t>(list.size());
    if (count == 0 || last >= count) return;
    if (first < 0) first = 0;
    if (last < 0) last = count - 1;
    if (first > last) return;
    // last is inclusive, hence the + 1: for five entries, -1 becomes 4 and the whole list is
    // sorted.
    std::sort(list.begin() + first, list.begin() + last + 1);
}
