#pragma once

#include "client/model/CompressibleArray.h"

// The scenes' growable array of pointers: the client's array, addressed through ElementAt.
class PtrArray : public CompressibleArray<void*> {
  public:
    using CompressibleArray<void*>::CompressibleArray;

    // The address of item n; the array grows by its step and counts n in when n lies beyond them (new
    // slots are null).
    void** ElementAt(uint32_t n) { return &(*this)[n]; }
};
