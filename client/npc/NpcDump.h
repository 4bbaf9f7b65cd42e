#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/RecordDumper.h"
#include "client/protocol/RecordWalk.h"

// The dumps of the NPC data records. Every line begins with a prefix of (level + 1) spaces, which fills the
// first "%s" of each format, and every dump is framed by a start and an end line naming the record. A
// record declares its start and end lines as kDump (record::Framed) and its dumped fields with their formats
// in Fields:
//
//     w(npcDataId, "%s NPC Data ID = %d\r\n")                          the prefix, then the value
//     w(ids, record::IndexedItems{"%s Count = %d\r\n", "%s  [%d]:ID = %d\r\n"})
//                                                                      the count, then each position and
//                                                                      value
//     w(ids, record::Items{"%s Count = %d\r\n", "%s  ID = %d\r\n"})    the count, then each value
//
// Nothing is printed while the dumps are off (the -t switch).
namespace npc {

class NpcDumper {
  public:
    explicit NpcDumper(std::int32_t level)
        : prefix_(level < 0 ? 0 : static_cast<std::size_t>(level) + 1, ' ') {}

    template <class T>
    bool operator()(const T&) {
        return true;
    }

    template <class T>
    bool operator()(const T& field, const char* format) {
        record::PrintDumpLine(format, {record::DumpArg(prefix_), record::DumpArg(field)});
        return true;
    }

    template <class T>
    bool operator()(const std::vector<T>& list, record::Items items) {
        Line(items.header, static_cast<std::int32_t>(list.size()));
        for (const T& element : list) Line(items.line, element);
        return true;
    }

    template <class T>
    bool operator()(const std::vector<T>& list, record::IndexedItems items) {
        Line(items.header, static_cast<std::int32_t>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) Line(items.line, static_cast<std::int32_t>(i), list[i]);
        return true;
    }

    template <class Write, class Read, class... Field>
    bool Codec(Write, Read, const Field&...) {
        return true;
    }

    bool Text(const char* format) {
        record::PrintDumpLine(format, {record::DumpArg(prefix_)});
        return true;
    }

    template <class... Value>
    bool Line(const char* format, const Value&... values) {
        record::PrintDumpLine(format, {record::DumpArg(prefix_), record::DumpArg(values)...});
        return true;
    }

  private:
    std::string prefix_;
};

// Prints the record's framed dump at the level; body(dumper) prints what lies between the frame lines, the
// record's dumped fields when no body is given.
template <class R, class Body>
void DumpFramed(const R&, std::int32_t level, Body body) {
    if (!record::DumpEnabled()) return;
    NpcDumper dumper(level);
    dumper.Text(R::kDump.open);
    body(dumper);
    dumper.Text(R::kDump.close);
}

template <class R>
void DumpFields(const R& r, std::int32_t level) {
    DumpFramed(r, level, [&r](NpcDumper& dumper) { const_cast<R&>(r).Fields(dumper); });  // reads only
}

}  // namespace npc
