#pragma once

#include "serial/RecordFields.h"

// Master-data rows walk their fields with the archive's shared record walker.
using FieldWriter = record::Writer;
using FieldReader = record::Reader;

template <class R>
concept WalkableRecord = record::Walkable<R>;

template <WalkableRecord R>
bool WriteRecordFields(serializer& out, const R& record) {
    return record::WriteFields(out, record);
}

template <WalkableRecord R>
bool ReadRecordFields(serializer& in, R& record) {
    return record::ReadFields(in, record);
}
