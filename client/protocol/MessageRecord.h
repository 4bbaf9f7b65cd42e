#pragma once

#include "client/protocol/RecordDumper.h"
#include "client/protocol/RecordWalk.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

// The body of one message, or one record nested in a body. Records are plain
// values: copied, assigned and destroyed member by member.
class MessageRecord {
  public:
    virtual ~MessageRecord() = default;

    // Prints the record's fields through the dump printers (while dump output is on).
    virtual void Dump() const = 0;
    // Empties out, then writes the record's fields into it.
    virtual bool Serialize(serialbuffer& out) const = 0;
    // Reads the record's fields from the buffer's current read position on;
    // after a failure the fields read before keep their new values.
    virtual bool Deserialize(serialbuffer& in) = 0;

  protected:
    MessageRecord() = default;
    MessageRecord(const MessageRecord&) = default;
    MessageRecord& operator=(const MessageRecord&) = default;
};

// What every record class R derives from: its Dump, Serialize and Deserialize
// all come from R's one declaration of its fields (see RecordWalk.h) and its
// dump frame `static constexpr record::DumpFrame kDump`. A record that extends
// another record class names it as Base (R's field list then normally starts
// with Base's fields as a nested record), so an R held as a Base still writes,
// reads and dumps as an R.
template <class R, class Base = MessageRecord>
class RecordOf : public Base {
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
