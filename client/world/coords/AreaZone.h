#pragma once

#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

class AdiRecord;

// One numbered area of the world as a simple volume: a box on the ground, a sphere in space. Zones nest;
// a zone answers whether a position enters it and which zone a position is in as seen from it. Positions
// are area positions in kilometres; extents are stored in hundredths of a kilometre.
class AreaZone {
  public:
    static constexpr std::int32_t kGround = 1;
    static constexpr std::int32_t kSpace = 2;

    virtual ~AreaZone() = default;

    // The zone the position is in, seen from here: the parent when it left this zone's stay volume, the
    // first child whose entry volume it is in, else this zone. Moves at most one level.
    AreaZone* Locate(const tagQN_3DVECTOR& position);
    // Whether the position is in the entry volume.
    virtual bool Contains(const tagQN_3DVECTOR& position) const = 0;

    void AddChild(AreaZone* child) {
        child->parent = this;
        children.push_back(child);
    }

    AreaZone* parent = nullptr;
    const AdiRecord* attributes = nullptr;
    std::vector<AreaZone*> children;
    tagQN_3DVECTOR centre{};
    std::int32_t id = -1;
    std::int32_t code = -1;
    // The area's background music; -1 when it has none of its own.
    std::int32_t music = -1;
    float scale = 1.0f;

  protected:
    static constexpr float kHundredths = 0.01f;

    tagQN_3DVECTOR Relative(const tagQN_3DVECTOR& position) const;

  private:
    virtual bool Stays(const tagQN_3DVECTOR& position) const = 0;
};

class BoxAreaZone : public AreaZone {
  public:
    bool Contains(const tagQN_3DVECTOR& position) const override;

    tagQN_3DVECTOR stayMaximum{};
    tagQN_3DVECTOR stayMinimum{};
    tagQN_3DVECTOR entryMaximum{};
    tagQN_3DVECTOR entryMinimum{};

  private:
    bool Stays(const tagQN_3DVECTOR& position) const override;
};

class SphereAreaZone : public AreaZone {
  public:
    static constexpr std::uint32_t kUnbounded = 0xFFFFFFFF;

    bool Contains(const tagQN_3DVECTOR& position) const override;

    std::uint32_t stayRadius = kUnbounded;
    // 0 enters nothing.
    std::uint32_t entryRadius = 0;

  private:
    bool Stays(const tagQN_3DVECTOR& position) const override;
};
