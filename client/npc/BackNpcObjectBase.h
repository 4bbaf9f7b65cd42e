#pragma once

#include <cstdint>
#include <string>

#include "qn/math/QnMath.h"

// A live background NPC as the manager drives it: asked for its kind and whether it is to be drawn, updated
// once a frame with the game hour, placed, animated, moved with the world origin and drawn. The defaults
// answer as an object that is nothing: kind 0, nationality 3, never drawn.
class BackNpcObjectBase {
  public:
    BackNpcObjectBase() = default;
    virtual ~BackNpcObjectBase() = default;
    BackNpcObjectBase(const BackNpcObjectBase&) = delete;
    BackNpcObjectBase& operator=(const BackNpcObjectBase&) = delete;

    virtual std::int32_t GetKind() const { return 0; }
    virtual std::int32_t GetNationality() const { return 3; }
    virtual void GetName(std::u16string& /*name*/) const {}
    virtual const std::u16string* GetNameText() const { return nullptr; }
    virtual void GetTransform(tagQN_3DQST& /*transform*/) const {}
    virtual bool IsVisible() const { return false; }
    // One frame of the time step (seconds) at the game hour; true.
    virtual bool Update(float /*timeStep*/, std::int32_t /*hour*/) { return false; }
    virtual bool SetTransform(const tagQN_3DQST& /*transform*/) { return false; }
    virtual void Animate() {}
    virtual void Move(const tagQN_3DVECTOR& /*offset*/) {}
    virtual void Render() {}
    virtual void Dump(std::int32_t /*level*/) const {}
};
