#pragma once

#include <cstdint>
#include <vector>

#include "serial/RecordFields.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

// The mirror of TemplateFileReader.h: a master-data file holding the given rows
// (records or plain numbers), for tools and tests that make table files.
template <class R>
serialbuffer WriteTemplateFile(const std::vector<R>& rows, std::uint32_t header = 1) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    record::Writer writer(out);
    out.WriteUInt32(header);
    out.WriteCount(static_cast<std::uint32_t>(rows.size()));
    for (const R& row : rows) writer(row);
    out.End();
    return buffer;
}
