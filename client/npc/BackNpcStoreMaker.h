#pragma once

#include <memory>

#include "client/core/BackNpcPort.h"
#include "client/npc/BackNpcManager.h"

// Gives each object directory a background-NPC manager as its kind-0 store; the shell installs it.
class BackNpcStoreMaker final : public BackNpcPort {
  public:
    void MakeStore(std::unique_ptr<BackNpcStore>& store) override {
        store = std::make_unique<BackNpcManager>();
    }
};
