#pragma once

// The protocol's dump descriptors; the walk itself is shared with master data.
#include "serial/RecordFields.h"

namespace record {

// Dump descriptors. A plain format string prints one line with the field's
// value filling every conversion; for a nested record it is the text printed
// before the record's own dump.
struct Secret {  // a ticket or key: every conversion prints the mask instead
    const char* format;
};
struct Items {  // a sequence: the header once (the size fills it), then line per element value
    const char* header;
    const char* line;
};
struct IndexedItems {  // the same with the element's index first (a nested record's dump follows it)
    const char* header;
    const char* line;
};

}  // namespace record
