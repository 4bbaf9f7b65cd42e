#pragma once

#include <cstdint>
#include <memory>

#include "client/model/pool/ObjectDescriptor.h"
#include "client/npc/BackNpcObjectBase.h"

// Makes the world objects of the descriptor kinds it accepts.
class ObjectFactoryBase {
  public:
    ObjectFactoryBase() = default;
    virtual ~ObjectFactoryBase() = default;
    ObjectFactoryBase(const ObjectFactoryBase&) = delete;
    ObjectFactoryBase& operator=(const ObjectFactoryBase&) = delete;

    virtual bool Accepts(std::int32_t kind) const = 0;
    // A new object of the descriptor; null for a kind not accepted.
    virtual std::unique_ptr<BackNpcObjectBase> Create(const ObjectDescriptor& descriptor) const = 0;
};

// Makes a background NPC's object from a background-NPC descriptor (kind 1).
class BackNpcObjectFactory final : public ObjectFactoryBase {
  public:
    bool Accepts(std::int32_t kind) const override;
    std::unique_ptr<BackNpcObjectBase> Create(const ObjectDescriptor& descriptor) const override;
};
