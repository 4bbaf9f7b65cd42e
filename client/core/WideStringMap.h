#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Texts by 32-bit id, remembering how each entry came to be: state 1 when a text was assigned, state 2
// when the id was erased (it then holds an empty text). Ids never touched have no entry.
class WideStringMap {
  public:
    static constexpr int32_t kAssigned = 1;
    static constexpr int32_t kErased = 2;

    void Assign(uint32_t id, std::u16string_view text);
    void Erase(uint32_t id);
    // 0 without an entry (out is left alone); else the entry's state, with its text copied to out.
    int32_t Lookup(uint32_t id, std::u16string& out) const;

  private:
    struct Entry {
        int32_t state;
        std::u16string text;
    };
    std::map<uint32_t, Entry> entries_;
};
