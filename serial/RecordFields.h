#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "serial/serializer.h"

// The one mechanism behind every record that travels through the archive
// (message records and master-data rows). A record declares its fields once,
// in stream order, optionally each with what its dump prints:
//
//     template <class Walk> bool Fields(Walk& w) {
//         return w(_itemID, " > _itemID : %I64u\n") && w(_templateID, " > _templateID : %u\n");
//     }
//
// record::Writer and record::Reader walk that list over an open archive. They
// ignore whatever follows a field (dump descriptors) and the dump-only items
// (Text, Line); a field several records share a codec for is declared with
// w.Codec(writer, reader, fields...). Numbers use the archive's operation of
// their type, a nested record its own field list (no bytes of its own), a
// std::vector a count and then its elements, a std::array its elements alone.
// Every walk stops at the first failure; fields read before it keep their new
// values, the others their old ones.
namespace record {

class Writer;
class Reader;

// A nested record: anything that declares its fields. It adds no byte of its own.
template <class R>
concept Walkable = requires(R& r, Writer& w) {
    { r.Fields(w) } -> std::same_as<bool>;
};

// A fixed array that travels as a count equal to its length and then its
// elements; a reader takes any count up to the length and fills that many
// leading positions.
template <class T, std::size_t N>
struct Counted {
    std::array<T, N>& array;
};
template <class T, std::size_t N>
Counted<T, N> CountedArray(std::array<T, N>& array) {
    return {array};
}

class Writer {
  public:
    explicit Writer(serializer& out) : out_(out) {}

    template <class T, class... Dump>
    bool operator()(const T& field, const Dump&...) {
        return Write(field);
    }

    template <class Write, class Read, class... Field>
    bool Codec(Write write, Read, const Field&... fields) {
        return write(out_, fields...);
    }

    bool Text(const char*) { return true; }
    template <class... Value>
    bool Line(const char*, const Value&...) {
        return true;
    }

  private:
    bool Write(std::int8_t v) { return out_.WriteInt8(v); }
    bool Write(std::uint8_t v) { return out_.WriteUInt8(v); }
    bool Write(bool v) { return out_.WriteBool(v); }
    bool Write(std::int16_t v) { return out_.WriteInt16(v); }
    bool Write(std::uint16_t v) { return out_.WriteUInt16(v); }
    bool Write(std::int32_t v) { return out_.WriteInt32(v); }
    bool Write(std::uint32_t v) { return out_.WriteUInt32(v); }
    bool Write(std::int64_t v) { return out_.WriteInt64(v); }
    bool Write(std::uint64_t v) { return out_.WriteUInt64(v); }
    bool Write(float v) { return out_.WriteFloat(v); }
    bool Write(double v) { return out_.WriteDouble(v); }
    bool Write(const std::string& v) { return out_.WriteString(v); }
    bool Write(const std::u16string& v) { return out_.WriteWString(v); }

    template <Walkable R>
    bool Write(const R& nested) {
        // Fields() serves reading too and so is not const; writing only reads the members.
        return const_cast<R&>(nested).Fields(*this);
    }

    template <class T>
    bool Write(const std::vector<T>& list) {
        if (!out_.WriteCount(static_cast<std::uint32_t>(list.size()))) return false;
        return WriteEach(list);
    }

    template <class T, std::size_t N>
    bool Write(const std::array<T, N>& array) {
        return WriteEach(array);
    }

    template <class T, std::size_t N>
    bool Write(const Counted<T, N>& counted) {
        return out_.WriteCount(static_cast<std::uint32_t>(N)) && WriteEach(counted.array);
    }

    template <class List>
    bool WriteEach(const List& list) {
        for (const auto& element : list) {
            if (!Write(element)) return false;
        }
        return true;
    }

    serializer& out_;
};

class Reader {
  public:
    explicit Reader(serializer& in) : in_(in) {}

    template <class T, class... Dump>
    bool operator()(T&& field, const Dump&...) {
        return Read(field);
    }

    template <class Write, class Read, class... Field>
    bool Codec(Write, Read read, Field&... fields) {
        return read(in_, fields...);
    }

    bool Text(const char*) { return true; }
    template <class... Value>
    bool Line(const char*, const Value&...) {
        return true;
    }

  private:
    bool Read(std::int8_t& v) { return in_.ReadInt8(v); }
    bool Read(std::uint8_t& v) { return in_.ReadUInt8(v); }
    bool Read(bool& v) { return in_.ReadBool(v); }
    bool Read(std::int16_t& v) { return in_.ReadInt16(v); }
    bool Read(std::uint16_t& v) { return in_.ReadUInt16(v); }
    bool Read(std::int32_t& v) { return in_.ReadInt32(v); }
    bool Read(std::uint32_t& v) { return in_.ReadUInt32(v); }
    bool Read(std::int64_t& v) { return in_.ReadInt64(v); }
    bool Read(std::uint64_t& v) { return in_.ReadUInt64(v); }
    bool Read(float& v) { return in_.ReadFloat(v); }
    bool Read(double& v) { return in_.ReadDouble(v); }
    bool Read(std::string& v) { return in_.ReadString(v); }
    bool Read(std::u16string& v) { return in_.ReadWString(v); }

    // A nested record is read in place: on a failure its earlier fields keep their new values.
    template <Walkable R>
    bool Read(R& nested) {
        return nested.Fields(*this);
    }

    // The old elements go first; each element is read into a fresh default
    // element and appended only when whole. The archive refuses a count that
    // the remaining bytes cannot hold, so a hostile count allocates nothing.
    template <class T>
    bool Read(std::vector<T>& list) {
        list.clear();
        std::uint32_t count = 0;
        if constexpr (std::is_arithmetic_v<T>) {
            if (!in_.ReadSequenceCount(count, sizeof(T))) return false;
            list.reserve(count);
        } else {
            if (!in_.ReadSequenceCount(count, 1)) return false;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            T element{};
            if (!Read(element)) return false;
            list.push_back(std::move(element));
        }
        return true;
    }

    template <class T, std::size_t N>
    bool Read(std::array<T, N>& array) {
        for (T& element : array) {
            if (!Read(element)) return false;
        }
        return true;
    }

    // A count above the array's length fails before any element is touched.
    template <class T, std::size_t N>
    bool Read(Counted<T, N>& counted) {
        std::uint32_t count = 0;
        if (!in_.ReadCount(count) || count > N) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!Read(counted.array[i])) return false;
        }
        return true;
    }

    serializer& in_;
};

// The field writer and field reader of any record (or any sequence of them):
// its fields inline, nothing before or after them.
template <class R>
bool WriteFields(serializer& out, const R& fields) {
    Writer writer(out);
    return writer(fields);
}

template <class R>
bool ReadFields(serializer& in, R& fields) {
    Reader reader(in);
    return reader(fields);
}

}  // namespace record
