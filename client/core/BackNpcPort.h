#pragma once

#include <memory>

#include "client/core/ClientHub.h"

class BackNpcStore;

// What the object directory asks of the background-NPC layer: the store its kind-0 requests go to. Without
// that layer the directory keeps its plain store, which makes no NPC.
class BackNpcPort : public HubPort<BackNpcPort> {
  public:
    // Puts a new store into the holder; the port without the layer leaves it as it is.
    virtual void MakeStore(std::unique_ptr<BackNpcStore>& /*store*/) {}
};
