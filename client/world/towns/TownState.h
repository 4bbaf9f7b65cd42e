#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/world/towns/MineBlockGrid.h"
#include "client/world/towns/TownPart.h"

// What a part list record gives to make its part.
struct TownPartRecord {
    int32_t id = 0;
    tagQN_3DVECTOR worldPosition;
    std::u16string modelSetName;
};

// The "RendTown" task's data: every loaded town part in creation order, the number of running area TCBs,
// the level-of-detail factor and the mining grid of the current area.
class TownState {
  public:
    static constexpr float kInitialLodFactor = 0.4f;

    TownPart* FindPart(int32_t id) const;
    TownPart* GetPartAt(std::size_t index) const {
        return index < parts_.size() ? parts_[index].get() : nullptr;
    }
    std::size_t PartCount() const { return parts_.size(); }
    // The part with the record's id, made (its model set read) when there is none.
    TownPart* FindOrAddPart(const TownPartRecord& record);
    void RemovePart(int32_t id);

    int32_t areaTcbCount = 0;
    float lodFactor = kInitialLodFactor;
    float mineGridOriginX = 0.0f;
    float mineGridOriginY = 0.0f;
    int32_t mineGridAreaId = -1;
    MineBlockGrid mineGrid;

  private:
    std::vector<std::unique_ptr<TownPart>> parts_;
};

// The state of the task in the game state's RendTown slot; null when there is none.
TownState* GetTownState();
// Stored when a state exists.
void SetTownLodFactor(float value);
