#pragma once

#include <cstdint>
#include <string>

#include "serial/FieldCodecs.h"
#include "serial/serializer.h"

// An entry of ModelList.dat: the file of the model that NPC data records name by Model ID.
struct BackNpcModel {
    std::int32_t modelId = -1;
    std::u16string fileName;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteEntry, ReadEntry, modelId, fileName);
    }
    bool operator==(const BackNpcModel&) const = default;

  private:
    // The entry travels as the archive's id-and-name pair; the id is held signed, as the records name it.
    static bool WriteEntry(serializer& out, std::int32_t id, const std::u16string& name) {
        return WriteIdNamePair(out, static_cast<std::uint32_t>(id), name);
    }
    static bool ReadEntry(serializer& in, std::int32_t& id, std::u16string& name) {
        std::uint32_t read = 0;
        if (!ReadIdNamePair(in, read, name)) return false;
        id = static_cast<std::int32_t>(read);
        return true;
    }
};
