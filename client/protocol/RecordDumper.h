#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "client/protocol/RecordWalk.h"

namespace record {

// One value for the conversions of a dump line.
class DumpArg {
  public:
    enum class Kind { Signed, Unsigned, Real, Narrow, Wide, Mask };

    template <class T>
    requires std::is_arithmetic_v<T> DumpArg(T v) {
        if constexpr (std::is_floating_point_v<T>) {
            kind_ = Kind::Real;
            real_ = v;
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            integer_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
        } else {
            kind_ = Kind::Unsigned;
            integer_ = v;
        }
    }
    DumpArg(const std::string& text) : kind_(Kind::Narrow), narrow_(text) {}
    DumpArg(const std::u16string& text) : kind_(Kind::Wide), wide_(text) {}

    static DumpArg Mask() { return DumpArg(Kind::Mask); }

    Kind GetKind() const { return kind_; }
    std::int64_t AsSigned() const;
    std::uint64_t AsUnsigned() const;
    double AsReal() const;
    std::string_view Narrow() const { return narrow_; }
    std::u16string_view Wide() const { return wide_; }

  private:
    explicit DumpArg(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::Unsigned;
    std::uint64_t integer_ = 0;
    double real_ = 0;
    std::string_view narrow_;
    std::u16string_view wide_;
};

// Formats one dump line in the system's printf conventions ("%I64u" is
// 64-bit, a plain "%d"/"%u"/"%x" takes the low 32 bits as printf would).
// Conversions take the values in order; once they run out the last value
// fills the rest, so " > _user_id : %u(0x%x)\n" shows one field twice.
// A masked value prints "********" for the whole conversion. A line with a
// wide text is formatted wide.
std::string FormatDumpLine(const char* format, std::initializer_list<DumpArg> args);
std::u16string FormatDumpLineW(const char* format, std::initializer_list<DumpArg> args);

// Prints one line through DumpPrint, or DumpPrintW when a value is wide text;
// a null or empty format prints nothing.
void PrintDumpLine(const char* format, std::initializer_list<DumpArg> args);

inline constexpr const char* kDumpMask = "********";

// The title and closing lines of a record's dump.
struct DumpFrame {
    const char* open;
    const char* close;
};
constexpr DumpFrame Bracket(const char* title) { return {title, nullptr}; }
constexpr DumpFrame Banner(const char* line) { return {line, line}; }
constexpr DumpFrame Framed(const char* open, const char* close) { return {open, close}; }

// Walks a record's Fields (or its DumpFields, where the dump differs from
// the stream) and prints each field's dump line.
class Dumper {
  public:
    // A field without a dump descriptor is not printed.
    template <class T>
    bool operator()(const T&) {
        return true;
    }

    template <class T>
    bool operator()(const T& field, const char* format) {
        if constexpr (Walkable<T>) {
            Text(format);
            field.Dump();
        } else {
            PrintDumpLine(format, {DumpArg(field)});
        }
        return true;
    }

    template <class T>
    bool operator()(const T&, Secret secret) {
        PrintDumpLine(secret.format, {DumpArg::Mask()});
        return true;
    }

    template <class List>
    bool operator()(const List& list, Items items) {
        return DumpList(Elements(list), items.header, items.line, false);
    }

    template <class List>
    bool operator()(const List& list, IndexedItems items) {
        return DumpList(Elements(list), items.header, items.line, true);
    }

    template <class Write, class Read, class... Field>
    bool Codec(Write, Read, const Field&...) {
        return true;
    }

    bool Text(const char* text) {
        PrintDumpLine(text, {});
        return true;
    }

    template <class... Value>
    bool Line(const char* format, const Value&... values) {
        PrintDumpLine(format, {DumpArg(values)...});
        return true;
    }

    // A line with the number of elements of a sequence.
    template <class T>
    bool Size(const char* format, const std::vector<T>& list) {
        PrintDumpLine(format, {DumpArg(static_cast<std::uint32_t>(list.size()))});
        return true;
    }

    // A line about one position of a sequence, printed only when the position is there.
    template <class T>
    bool Element(const char* format, const std::vector<T>& list, std::size_t position) {
        if (position < list.size()) PrintDumpLine(format, {DumpArg(list[position])});
        return true;
    }

  private:
    template <class T>
    static const std::vector<T>& Elements(const std::vector<T>& list) {
        return list;
    }
    template <class T, std::size_t N>
    static const std::array<T, N>& Elements(const std::array<T, N>& array) {
        return array;
    }
    template <class T, std::size_t N>
    static const std::array<T, N>& Elements(const Counted<T, N>& counted) {
        return counted.array;
    }

    template <class List>
    bool DumpList(const List& list, const char* header, const char* line, bool indexed) {
        if (header) PrintDumpLine(header, {DumpArg(static_cast<std::uint32_t>(list.size()))});
        std::int32_t index = 0;
        for (const auto& element : list) {
            if constexpr (Walkable<std::remove_cvref_t<decltype(element)>>) {
                if (indexed) {
                    PrintDumpLine(line, {DumpArg(index)});
                } else {
                    Text(line);
                }
                element.Dump();
            } else if (indexed) {
                PrintDumpLine(line, {DumpArg(index), DumpArg(element)});
            } else {
                PrintDumpLine(line, {DumpArg(element)});
            }
            ++index;
        }
        return true;
    }
};

template <class R>
concept HasDumpFields = requires(const R& r, Dumper& d) {
    r.DumpFields(d);
};

// True while dump output is switched on; nothing is formatted otherwise.
bool DumpEnabled();

template <class R>
void DumpRecord(const R& r) {
    if (!DumpEnabled()) return;
    Dumper dumper;
    dumper.Text(R::kDump.open);
    if constexpr (HasDumpFields<R>) {
        r.DumpFields(dumper);
    } else {
        const_cast<R&>(r).Fields(dumper);  // the dumper only reads the fields
    }
    dumper.Text(R::kDump.close);
}

}  // namespace record
