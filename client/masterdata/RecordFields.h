#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "serial/serializer.h"

// A record declares its fields once, in stream order:
//
//     template <class Walk> bool Fields(Walk& w) { return w(id) && w(name) && w(entries); }
//
// FieldWriter and FieldReader walk that list over an open archive. Numbers use
// the archive's operation of their type, wide strings its wide-string codec, a
// nested record its own field list (no bytes of its own), a std::vector a count
// and then its elements. A field that several records share a codec for is
// declared with w.Codec(writer, reader, fields...). Every walk stops at the
// first failure and answers false; fields read before it keep their new values,
// the others their old ones.

class FieldWriter;
class FieldReader;

template <class R>
concept WalkableRecord = requires(R& record, FieldWriter& writer, FieldReader& reader) {
    { record.Fields(writer) } -> std::same_as<bool>;
    { record.Fields(reader) } -> std::same_as<bool>;
};

class FieldWriter {
  public:
    explicit FieldWriter(serializer& out) : out_(out) {}

    bool operator()(std::int8_t v) { return out_.WriteInt8(v); }
    bool operator()(std::uint8_t v) { return out_.WriteUInt8(v); }
    bool operator()(bool v) { return out_.WriteBool(v); }
    bool operator()(std::int16_t v) { return out_.WriteInt16(v); }
    bool operator()(std::uint16_t v) { return out_.WriteUInt16(v); }
    bool operator()(std::int32_t v) { return out_.WriteInt32(v); }
    bool operator()(std::uint32_t v) { return out_.WriteUInt32(v); }
    bool operator()(std::int64_t v) { return out_.WriteInt64(v); }
    bool operator()(std::uint64_t v) { return out_.WriteUInt64(v); }
    bool operator()(float v) { return out_.WriteFloat(v); }
    bool operator()(const std::u16string& v) { return out_.WriteWString(v); }

    template <WalkableRecord R>
    bool operator()(const R& record) {
        // Fields() is shared with the reader and so not const; writing only reads the members.
        return const_cast<R&>(record).Fields(*this);
    }

    template <class T>
    bool operator()(const std::vector<T>& list) {
        if (!out_.WriteCount(static_cast<std::uint32_t>(list.size()))) return false;
        for (const T& element : list) {
            if (!(*this)(element)) return false;
        }
        return true;
    }

    template <class Write, class Read, class... Field>
    bool Codec(Write write, Read, const Field&... fields) {
        return write(out_, fields...);
    }

  private:
    serializer& out_;
};

class FieldReader {
  public:
    explicit FieldReader(serializer& in) : in_(in) {}

    bool operator()(std::int8_t& v) { return in_.ReadInt8(v); }
    bool operator()(std::uint8_t& v) { return in_.ReadUInt8(v); }
    bool operator()(bool& v) { return in_.ReadBool(v); }
    bool operator()(std::int16_t& v) { return in_.ReadInt16(v); }
    bool operator()(std::uint16_t& v) { return in_.ReadUInt16(v); }
    bool operator()(std::int32_t& v) { return in_.ReadInt32(v); }
    bool operator()(std::uint32_t& v) { return in_.ReadUInt32(v); }
    bool operator()(std::int64_t& v) { return in_.ReadInt64(v); }
    bool operator()(std::uint64_t& v) { return in_.ReadUInt64(v); }
    bool operator()(float& v) { return in_.ReadFloat(v); }
    bool operator()(std::u16string& v) { return in_.ReadWString(v); }

    // A nested record is read in place, into the member itself.
    template <WalkableRecord R>
    bool operator()(R& record) {
        return record.Fields(*this);
    }

    // The list is emptied before its count is read (its storage stays); each
    // element is read into a fresh default element and appended only when whole.
    template <class T>
    bool operator()(std::vector<T>& list) {
        list.clear();
        std::uint32_t count = 0;
        if (!in_.ReadSequenceCount(count, MinimumElementBytes<T>())) return false;
        if constexpr (std::is_arithmetic_v<T>) list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            T element{};
            if (!(*this)(element)) return false;
            list.push_back(std::move(element));
        }
        return true;
    }

    template <class Write, class Read, class... Field>
    bool Codec(Write, Read read, Field&... fields) {
        return read(in_, fields...);
    }

  private:
    // The fewest bytes one element can take: a count can never claim more
    // elements than the remaining bytes could hold.
    template <class T>
    static constexpr std::size_t MinimumElementBytes() {
        if constexpr (std::is_arithmetic_v<T>) return sizeof(T);
        return 1;
    }

    serializer& in_;
};

// The field writer and field reader of any record class.
template <WalkableRecord R>
bool WriteRecordFields(serializer& out, const R& record) {
    FieldWriter writer(out);
    return writer(record);
}

template <WalkableRecord R>
bool ReadRecordFields(serializer& in, R& record) {
    FieldReader reader(in);
    return reader(record);
}
