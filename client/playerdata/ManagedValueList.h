#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Values the server reports with a management flag each: the values, the
// flags as the server last reported them, and the flags the player has set
// in a window. Arithmetic is plain 32-bit; nothing clamps a value.
template <class Value>
struct ManagedValueList {
    // The server's flag where a record's array is too short.
    static constexpr std::int32_t kFlagBeyondRecord = 2;

    std::vector<Value> values;
    std::vector<std::int32_t> serverFlags;
    std::vector<std::int32_t> localFlags;

    explicit ManagedValueList(std::size_t count) : values(count), serverFlags(count), localFlags(count) {}

    // Values take the record's length; the server flags keep theirs.
    template <class Record, class CopyValues, class FlagOf>
    void SetFrom(const Record& record, CopyValues copyValues, FlagOf flagOf) {
        std::vector<std::uint32_t> received;
        (record.*copyValues)(received);
        values.assign(received.begin(), received.end());
        for (std::size_t i = 0; i < serverFlags.size(); ++i) {
            serverFlags[i] = (record.*flagOf)(static_cast<std::uint32_t>(i));
        }
    }

    bool AddValue(std::size_t index, std::int32_t increase) {
        if (index >= values.size()) return false;
        values[index] = static_cast<Value>(static_cast<std::uint32_t>(values[index]) +
                                           static_cast<std::uint32_t>(increase));
        return true;
    }

    // Calls changed(index, local flag) for each flag the player set differently.
    template <class Changed>
    void ForEachChangedFlag(Changed changed) const {
        for (std::size_t i = 0; i < localFlags.size() && i < serverFlags.size(); ++i) {
            if (localFlags[i] != serverFlags[i]) changed(i, localFlags[i]);
        }
    }
};
