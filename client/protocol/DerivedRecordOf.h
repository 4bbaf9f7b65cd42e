#pragma once

#include "client/protocol/MessageRecord.h"

// What a record class R derives from when it extends another record class
// Base: R declares its own field list (normally Base's fields as a nested
// record, then its own) and overrides Dump, Serialize and Deserialize with
// it, so an R held as a Base still writes, reads and dumps as an R.
template <class R, class Base>
class DerivedRecordOf : public Base {
  public:
    void Dump() const override { record::DumpRecord(Self()); }

    bool Serialize(serialbuffer& out) const override {
        out.Clear();
        serializer s;
        s.BeginWrite(out);
        const bool written = record::WriteFields(s, Self());
        s.End();
        return written;
    }

    bool Deserialize(serialbuffer& in) override {
        serializer s;
        s.BeginRead(in);
        const bool read = record::ReadFields(s, static_cast<R&>(*this));
        s.End();
        return read;
    }

  private:
    const R& Self() const { return static_cast<const R&>(*this); }
};
