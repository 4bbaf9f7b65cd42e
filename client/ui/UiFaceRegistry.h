#pragma once

#include <cstdint>

#include "client/ui/UiIdMap.h"
#include "client/ui/UiSpriteSet.h"

// The faces by sprite-set id, held by the UI manager and rebuilt by each loading pass. Each Clear starts a
// new generation: a control holding a face of an older one no longer draws with it until it looks its id
// up again.
class CUiFaceRegistry : public CUiIdMap<CUiSpriteSet> {
  public:
    void Clear() {
        CUiIdMap<CUiSpriteSet>::Clear();
        ++generation_;
    }
    uint32_t Generation() const { return generation_; }

  private:
    uint32_t generation_ = 0;
};
