#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One step of an NPC action: the motion the NPC object plays and the mode it plays it with.
struct BackNpcActionStep {
    std::u16string motion;
    std::uint8_t mode = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(motion) && w(mode);
    }
    bool operator==(const BackNpcActionStep&) const = default;
};

// An action of ActionList.dat: motion steps played one after the other, named by a login schedule's
// Action ID list.
struct BackNpcAction {
    std::vector<BackNpcActionStep> steps;
    std::u16string name;
    std::int32_t actionId = -1;

    // Copies the step at the position; false when the position is not below the number of steps.
    bool GetStep(std::size_t position, BackNpcActionStep& step) const {
        if (position >= steps.size()) return false;
        step = steps[position];
        return true;
    }

    template <class Walk>
    bool Fields(Walk& w) {
        return w(actionId) && w(name) && w(steps);
    }
    bool operator==(const BackNpcAction&) const = default;
};
