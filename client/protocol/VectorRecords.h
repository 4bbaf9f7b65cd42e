#pragma once

#include <cstdint>

#include "client/protocol/MessageRecord.h"
#include "serial/FieldCodecs.h"

// A rotation: three 16-bit components.
struct Vect3D : RecordOf<Vect3D> {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t z = 0;

    static constexpr record::DumpFrame kDump = record::Bracket("[Vect3D]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteI16Triple, ReadI16Triple, x, y, z) && w.Line(" >x,y,z : %d, %d, %d\n", x, y, z);
    }
};

// A coordinate: three 32-bit components. It prints the same lines as Vect3D.
struct Vect3DB : RecordOf<Vect3DB> {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    static constexpr record::DumpFrame kDump = record::Bracket("[Vect3D]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteI32Triple, ReadI32Triple, x, y, z) && w.Line(" >x,y,z : %d, %d, %d\n", x, y, z);
    }
};

// A coordinate in floating point: three 64-bit components, as the space-item store keeps positions.
struct Vect3DF : RecordOf<Vect3DF> {
    double x = 0;
    double y = 0;
    double z = 0;

    static constexpr record::DumpFrame kDump = record::Bracket("[Vect3D]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteF64Triple, ReadF64Triple, x, y, z) && w.Line(" >x,y,z : %f, %f, %f\n", x, y, z);
    }
};
