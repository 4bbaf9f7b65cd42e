#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "serial/CompactList.h"
#include "serial/WideText.h"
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
// w.Codec(writer, reader, fields...); a codec of a few plain numbers (NumberRunWriter and NumberRunReader)
// is walked as those numbers themselves. Numbers use the archive's operation of
// their type, a nested record its own field list (no bytes of its own), a
// std::vector or CompactList a count and then its elements, a std::array its elements alone.
// Every walk stops at the first failure; fields read before it keep their new
// values, the others their old ones.
namespace record {

// The lists that travel as a count and then their elements.
template <class L>
inline constexpr bool kIsCountedList = false;
template <class T, class A>
inline constexpr bool kIsCountedList<std::vector<T, A>> = true;
template <class T>
inline constexpr bool kIsCountedList<CompactList<T>> = true;

// A shared codec of a few plain numbers, one after another, each as a field of its type travels. A walk
// writes and reads them as the fields themselves, so that a record holding one keeps its room made at
// once; called directly, each is a codec as any other.
template <class... T>
struct NumberRunWriter {
    bool operator()(serializer& out, T... values) const;
};
template <class... T>
struct NumberRunReader {
    bool operator()(serializer& in, T&... values) const;
};
template <class C>
inline constexpr bool kIsNumberRun = false;
template <class... T>
inline constexpr bool kIsNumberRun<NumberRunWriter<T...>> = true;
template <class... T>
inline constexpr bool kIsNumberRun<NumberRunReader<T...>> = true;

template <class Out>
class BasicWriter;
class ArchiveOut;
using Writer = BasicWriter<ArchiveOut>;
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

// What a field walk writes to: big-endian integers, counts, runs of bytes, and the fields a codec of their
// own writes. Writing goes to the archive, each piece checked for room (ArchiveOut); counting adds up the
// bytes instead (SizeOut); and with room made for all of them at once, the bytes go in unchecked (RoomOut).
class ArchiveOut {
  public:
    explicit ArchiveOut(serializer& out) : out_(out) {}
    template <class T>
    bool Number(T v) {
        return out_.WriteNumber(v);
    }
    bool Count(std::uint32_t n) { return out_.WriteCount(n); }
    bool Bytes(const void* bytes, std::size_t n) { return out_.WriteBytes(bytes, n); }
    template <class Write, class... Field>
    bool Codec(Write write, const Field&... fields) {
        return write(out_, fields...);
    }

  private:
    serializer& out_;
};

// A codec's bytes cannot be counted without writing them: the count fails there.
class SizeOut {
  public:
    template <class T>
    bool Number(T) {
        bytes_ += sizeof(T);
        return true;
    }
    bool Count(std::uint32_t n) {
        bytes_ += serializer::CountBytes(n);
        return true;
    }
    bool Bytes(const void*, std::size_t n) {
        bytes_ += n;
        return true;
    }
    template <class Write, class... Field>
    bool Codec(Write, const Field&...) {
        return false;
    }
    std::size_t Total() const { return bytes_; }

  private:
    std::size_t bytes_ = 0;
};

class RoomOut {
  public:
    explicit RoomOut(std::uint8_t* at) : at_(at) {}
    template <class T>
    bool Number(T v) {
        serializer::PutBigEndian(at_, v);
        return true;
    }
    bool Count(std::uint32_t n) {
        serializer::PutCount(at_, n);
        return true;
    }
    bool Bytes(const void* bytes, std::size_t n) {
        serializer::PutBytes(at_, bytes, n);
        return true;
    }
    template <class Write, class... Field>
    bool Codec(Write, const Field&...) {
        return false;
    }

  private:
    std::uint8_t* at_;
};

template <class Out>
class BasicWriter {
  public:
    explicit BasicWriter(Out out) : out_(out) {}
    explicit BasicWriter(serializer& out) requires std::same_as<Out, ArchiveOut> : out_(out) {}

    template <class T, class... Dump>
    bool operator()(const T& field, const Dump&...) {
        return Write(field);
    }

    template <class WriteCodec, class ReadCodec, class... Field>
    bool Codec(WriteCodec write, ReadCodec, const Field&... fields) {
        if constexpr (kIsNumberRun<WriteCodec>) {
            static_assert(std::same_as<WriteCodec, NumberRunWriter<Field...>>,
                          "the run's numbers are the fields");
            return (Write(fields) && ...);
        } else {
            return out_.Codec(write, fields...);
        }
    }

    bool Text(const char*) { return true; }
    template <class... Value>
    bool Line(const char*, const Value&...) {
        return true;
    }

    const Out& Output() const { return out_; }

  private:
    bool Write(std::int8_t v) { return out_.Number(v); }
    bool Write(std::uint8_t v) { return out_.Number(v); }
    bool Write(bool v) { return out_.Number(static_cast<std::uint8_t>(v ? 1 : 0)); }
    bool Write(std::int16_t v) { return out_.Number(v); }
    bool Write(std::uint16_t v) { return out_.Number(v); }
    bool Write(std::int32_t v) { return out_.Number(v); }
    bool Write(std::uint32_t v) { return out_.Number(v); }
    bool Write(std::int64_t v) { return out_.Number(v); }
    bool Write(std::uint64_t v) { return out_.Number(v); }
    // Floating-point values travel as their bit patterns.
    bool Write(float v) { return out_.Number(std::bit_cast<std::uint32_t>(v)); }
    bool Write(double v) { return out_.Number(std::bit_cast<std::uint64_t>(v)); }
    bool Write(const std::string& v) {
        return out_.Count(static_cast<std::uint32_t>(v.size())) && out_.Bytes(v.data(), v.size());
    }
    // Units travel little-endian, as they lie in memory.
    bool Write(std::u16string_view v) {
        static_assert(std::endian::native == std::endian::little);
        return out_.Count(static_cast<std::uint32_t>(v.size())) &&
               out_.Bytes(v.data(), v.size() * sizeof(char16_t));
    }
    bool Write(const std::u16string& v) { return Write(std::u16string_view(v)); }
    bool Write(const WideText& v) { return Write(v.view()); }

    template <Walkable R>
    bool Write(const R& nested) {
        // Fields() serves reading too and so is not const; writing only reads the members.
        return const_cast<R&>(nested).Fields(*this);
    }

    template <class List>
    requires kIsCountedList<List>
    bool Write(const List& list) {
        if (!out_.Count(static_cast<std::uint32_t>(list.size()))) return false;
        return WriteEach(list);
    }

    template <class T, std::size_t N>
    bool Write(const std::array<T, N>& array) {
        return WriteEach(array);
    }

    template <class T, std::size_t N>
    bool Write(const Counted<T, N>& counted) {
        return out_.Count(static_cast<std::uint32_t>(N)) && WriteEach(counted.array);
    }

    template <class List>
    bool WriteEach(const List& list) {
        for (const auto& element : list) {
            if (!Write(element)) return false;
        }
        return true;
    }

    Out out_;
};

// The fewest bytes a field can take in the stream: a number its width, a text or a counted list its count
// (one byte at least), a fixed array its elements, a nested record the sum of its fields. A codec is taken
// to write each of its fields at least as the plain walk would, and a field of a type the walk does not
// know counts nothing, so the figure never exceeds what a record really takes.
class LeastSize {
  public:
    template <class T, class... Dump>
    bool operator()(const T& field, const Dump&...) {
        bytes_ += Of(field);
        return true;
    }
    template <class Write, class Read, class... Field>
    bool Codec(Write, Read, const Field&... fields) {
        (operator()(fields), ...);
        return true;
    }
    bool Text(const char*) { return true; }
    template <class... Value>
    bool Line(const char*, const Value&...) {
        return true;
    }
    std::size_t Total() const { return bytes_; }

  private:
    template <class T>
    static std::size_t Of(const T& field) {
        if constexpr (std::is_arithmetic_v<T>) {
            return sizeof(T);
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::u16string> ||
                             std::is_same_v<T, std::u16string_view> || std::is_same_v<T, WideText> ||
                             kIsCountedList<T>) {
            return 1;
        } else if constexpr (Walkable<T>) {
            LeastSize nested;
            const_cast<T&>(field).Fields(nested);  // the walk only reads the fields
            return nested.Total();
        } else {
            return 0;
        }
    }
    template <class T, std::size_t N>
    static std::size_t Of(const std::array<T, N>& array) {
        return N == 0 ? 0 : N * Of(array[0]);
    }
    template <class T, std::size_t N>
    static std::size_t Of(const Counted<T, N>&) {
        return 1;
    }

    std::size_t bytes_ = 0;
};

// The least size of one element of type T in a list (at least one byte, so a count never outruns the bytes
// left); worked out once per type from a fresh element.
template <class T>
std::size_t LeastElementBytes() {
    if constexpr (std::is_arithmetic_v<T>) {
        return sizeof(T);
    } else if constexpr (Walkable<T> && std::is_default_constructible_v<T>) {
        static const std::size_t least = [] {
            LeastSize size;
            size(T{});
            return std::max<std::size_t>(size.Total(), 1);
        }();
        return least;
    } else {
        return 1;
    }
}

// What a list count is held to before any element is read. By default the bytes left must hold that many
// elements of a number's width, or of one byte for anything else, so that a list cut short keeps the whole
// elements before the cut. With LeastSize each element counts its least size, and a count that the bytes
// left cannot fit fails the list with no element read.
enum class ListCounts { OneByteAnElement, LeastSize };

// The reads of single numbers, nested records and codec runs are taken inline by force: a record's walk is
// too large for the compiler to take them in unasked, and a call per field costs more than its read.
class Reader {
  public:
    // WideText and CompactList fields are read into the pool when one is given, into blocks of their own
    // otherwise.
    explicit Reader(serializer& in, FieldPool* pool = nullptr) : in_(in), pool_(pool) {}
    Reader(serializer& in, ListCounts counts) : in_(in), pool_(nullptr), counts_(counts) {}

    template <class T, class... Dump>
    [[gnu::always_inline]] bool operator()(T&& field, const Dump&...) {
        return Read(field);
    }

    template <class WriteCodec, class ReadCodec, class... Field>
    [[gnu::always_inline]] bool Codec(WriteCodec, ReadCodec read, Field&... fields) {
        if constexpr (kIsNumberRun<ReadCodec>) {
            static_assert(std::same_as<ReadCodec, NumberRunReader<Field...>>,
                          "the run's numbers are the fields");
            return (Read(fields) && ...);
        } else {
            return read(in_, fields...);
        }
    }

    bool Text(const char*) { return true; }
    template <class... Value>
    bool Line(const char*, const Value&...) {
        return true;
    }

  private:
    [[gnu::always_inline]] bool Read(std::int8_t& v) { return in_.ReadInt8(v); }
    [[gnu::always_inline]] bool Read(std::uint8_t& v) { return in_.ReadUInt8(v); }
    [[gnu::always_inline]] bool Read(bool& v) { return in_.ReadBool(v); }
    [[gnu::always_inline]] bool Read(std::int16_t& v) { return in_.ReadInt16(v); }
    [[gnu::always_inline]] bool Read(std::uint16_t& v) { return in_.ReadUInt16(v); }
    [[gnu::always_inline]] bool Read(std::int32_t& v) { return in_.ReadInt32(v); }
    [[gnu::always_inline]] bool Read(std::uint32_t& v) { return in_.ReadUInt32(v); }
    [[gnu::always_inline]] bool Read(std::int64_t& v) { return in_.ReadInt64(v); }
    [[gnu::always_inline]] bool Read(std::uint64_t& v) { return in_.ReadUInt64(v); }
    [[gnu::always_inline]] bool Read(float& v) { return in_.ReadFloat(v); }
    [[gnu::always_inline]] bool Read(double& v) { return in_.ReadDouble(v); }
    bool Read(std::string& v) { return in_.ReadString(v); }
    bool Read(std::u16string& v) { return in_.ReadWString(v); }
    bool Read(WideText& v) {
        std::uint32_t n = 0;
        const std::uint8_t* units = in_.ReadSequenceBytes(n, sizeof(char16_t));
        v = units ? WideText::FromBytes(units, n, pool_) : WideText();
        return units != nullptr;
    }

    // A nested record is read in place: on a failure its earlier fields keep their new values.
    template <Walkable R>
    [[gnu::always_inline]] bool Read(R& nested) {
        return nested.Fields(*this);
    }

    // The old elements go first; each element is read into a fresh default
    // element and appended only when whole. The archive refuses a count that
    // the remaining bytes cannot hold, so a hostile count allocates nothing.
    template <class T>
    bool Read(std::vector<T>& list) {
        list.clear();
        std::uint32_t count = 0;
        if (!ReadListCount<T>(count)) return false;
        if constexpr (std::is_arithmetic_v<T>) list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            T element{};
            if (!Read(element)) return false;
            list.push_back(std::move(element));
        }
        return true;
    }

    // The count of a list of T, refused when the bytes left cannot hold that many elements: a number takes
    // its width, a record at least one byte, or its least size when the counts are held to it.
    template <class T>
    bool ReadListCount(std::uint32_t& count) {
        if (counts_ == ListCounts::LeastSize) return in_.ReadSequenceCount(count, LeastElementBytes<T>());
        return in_.ReadSequenceCount(count, std::is_arithmetic_v<T> ? sizeof(T) : 1);
    }

    // The same for a compact list, whose elements are read where they stay.
    template <class T>
    bool Read(CompactList<T>& list) {
        std::uint32_t count = 0;
        if (!ReadListCount<T>(count)) {
            list = {};
            return false;
        }
        return list.Fill(count, pool_, [this](T& element) { return Read(element); });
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
    FieldPool* pool_;
    ListCounts counts_ = ListCounts::OneByteAnElement;
};

template <class... T>
bool NumberRunWriter<T...>::operator()(serializer& out, T... values) const {
    Writer writer(out);
    return (writer(values) && ...);
}

template <class... T>
bool NumberRunReader<T...>::operator()(serializer& in, T&... values) const {
    Reader reader(in);
    return (reader(values) && ...);
}

// The field writer and field reader of any record (or any sequence of them):
// its fields inline, nothing before or after them.
// Room for a record is made once, for the bytes its fields were counted to take; a record with a codec of
// its own is written piece by piece instead. The writer is taken into its caller, most often a loop over
// records or a message's one sender: a call per record cost a fifth of writing a list of small records.
template <class R>
[[gnu::always_inline]] inline bool WriteFields(serializer& out, const R& fields) {
    BasicWriter<SizeOut> sizer{SizeOut{}};
    if (!sizer(fields)) return Writer(out)(fields);
    const std::size_t total = sizer.Output().Total();
    if (total == 0) return true;
    std::uint8_t* room = out.Room(total);
    if (room == nullptr) return false;
    BasicWriter<RoomOut>{RoomOut{room}}(fields);
    out.Took(total);
    return true;
}

// The whole walk is one body, so that the archive's read position stays in a register from field to field.
template <class R>
[[gnu::flatten]] bool ReadFields(serializer& in, R& fields) {
    Reader reader(in);
    return reader(fields);
}

}  // namespace record
