#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "serial/serialbuffer.h"

// One fuzz target over many record classes: the first input byte picks the class, the rest is the body.
// What a record reads must write back to bytes that read back into a record writing the same bytes.
namespace fuzz {

// Base: the class whose Serialize and Deserialize a record is read and written through. A record of the set
// not derived from it (a value record nested in rows) is read and written through its own.
template <class Base, class R>
using ReadThrough = std::conditional_t<std::is_base_of_v<Base, R>, Base, R>;

template <class Base, class R>
void ExpectReadBackOf(const std::uint8_t* data, std::size_t size) {
    if constexpr (std::is_default_constructible_v<R>) {
        using Via = ReadThrough<Base, R>;
        R record;
        serialbuffer in(data, size);
        if (!static_cast<Via&>(record).Deserialize(in)) return;
        serialbuffer written;
        if (!static_cast<const Via&>(record).Serialize(written)) std::abort();
        R again;
        serialbuffer reread(written.Data(), written.Size());
        serialbuffer rewritten;
        if (!static_cast<Via&>(again).Deserialize(reread) || reread.Remaining() != 0 ||
            !static_cast<const Via&>(again).Serialize(rewritten) || rewritten.Bytes() != written.Bytes())
            std::abort();
    }
}

template <class Base, class... Records>
struct RecordSet {
    static constexpr std::size_t kCount = sizeof...(Records);

    static void Fuzz(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return;
        const std::size_t pick = data[0] % kCount;
        std::size_t index = 0;
        ((index++ == pick ? ExpectReadBackOf<Base, Records>(data + 1, size - 1) : void()), ...);
    }

    // A seed per class: its default record's bytes, behind the byte that picks it.
    static std::vector<std::string> Seeds() {
        std::vector<std::string> seeds;
        std::size_t index = 0;
        (AddSeed<Records>(seeds, index++), ...);
        return seeds;
    }

  private:
    template <class R>
    static void AddSeed(std::vector<std::string>& seeds, std::size_t index) {
        if constexpr (std::is_default_constructible_v<R>) {
            serialbuffer bytes;
            const R record;
            if (!static_cast<const ReadThrough<Base, R>&>(record).Serialize(bytes)) return;
            std::string seed(1, static_cast<char>(index));
            seed.append(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
            seeds.push_back(std::move(seed));
        }
    }
};

}  // namespace fuzz
