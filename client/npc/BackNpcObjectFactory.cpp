/*
 * Turns a background-NPC descriptor into a live world object; a descriptor of another type or
 * another kind gives null, so callers must test the result.
 */
#include "client/npc/BackNpcObjectFactory.h"

#include "client/npc/BackNpcDescriptor.h"
#include "client/npc/BackNpcObject.h"

bool BackNpcObjectFactory::Accepts(std::int32_t kind) const { return kind == BackNpcDescriptor::kKind; }

std::unique_ptr<BackNpcObjectBase> BackNpcObjectFactory::Create(const ObjectDescriptor& descriptor) const {
    const auto* npc = dynamic_cast<const BackNpcDescriptor*>(&descriptor);
    if (!npc || !Accepts(descriptor.Kind())) return nullptr;
    return std::make_unique<BackNpcObject>(*npc);
}
