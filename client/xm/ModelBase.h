#pragma once

#include <cstdint>

class CXmPartsLinkManager;

// The common base of every model and the listener a 3D object and a parts manager tell of their changes:
// a new level of detail, and a batch of parts applied. A 3D object is its own listener until a model
// takes its place and passes the calls on. Both are empty unless a model needs them.
class ModelBase {
  public:
    virtual ~ModelBase() = default;
    virtual void OnLODChanged(uint32_t /*oldLevel*/, uint32_t /*newLevel*/) {}
    virtual void OnPartsLinkChanged(uint32_t /*oldAttachPartsFlag*/, CXmPartsLinkManager* /*manager*/) {}
};
