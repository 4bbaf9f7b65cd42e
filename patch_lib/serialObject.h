#pragma once
// What is written to a file and read back whole: the file lists and their parts.
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

// The objects are values held in containers, never destroyed through this base (it has no virtual
// destructor); each kind is final.
class serialObject {
  public:
    // Empties the buffer and writes the object into it.
    virtual bool SerializeToBuffer(serialbuffer& buffer) const = 0;
    // Reads the object from the buffer's read position; bytes after it are left alone.
    virtual bool DeserializeFromBuffer(serialbuffer& buffer) = 0;

  protected:
    ~serialObject() = default;
};

// The two operations for an object whose fields are written by WriteFields and read by ReadFields.
template <class Object>
bool SerializeFieldsToBuffer(const Object& object, serialbuffer& buffer) {
    buffer.Clear();
    serializer out;
    out.BeginWrite(buffer);
    const bool written = object.WriteFields(out);
    return out.End() && written;
}

template <class Object>
bool DeserializeFieldsFromBuffer(Object& object, serialbuffer& buffer) {
    serializer in;
    in.BeginRead(buffer);
    const bool read = object.ReadFields(in);
    return in.End() && read;
}
