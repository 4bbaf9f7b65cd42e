#pragma once
// The packet scramble's table of 65,536 16-bit words. Both ends of a connection must hold the
// same table, so it ships as a data file (little-endian words) instead of living in the code.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace devUZI {

class chrScrambleTable {
  public:
    static constexpr std::size_t kEntries = 65536;
    static constexpr std::size_t kFileBytes = kEntries * 2;

    // Null unless the file holds exactly kFileBytes bytes.
    static std::shared_ptr<const chrScrambleTable> Load(const std::string& path);
    // The table from the program's data folder (data/scramble.tbl beside the program), loaded
    // on first use; null when that file is missing or malformed.
    static std::shared_ptr<const chrScrambleTable> Default();
    static std::string DefaultPath();

    std::uint16_t operator[](std::uint16_t index) const { return entries_[index]; }
    // Starts bringing an entry into the cache ahead of its use: the table is larger than the first two
    // cache levels, and a stream of received bytes pushes it out of them.
    void Prefetch(std::uint16_t index) const { __builtin_prefetch(&entries_[index]); }

  private:
    std::array<std::uint16_t, kEntries> entries_{};
};

}  // namespace devUZI
