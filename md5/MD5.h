#pragma once
// The MD5 message digest of RFC 1321, which names file contents in the update lists.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

class MD5 {
  public:
    static constexpr std::size_t kStreamPieceBytes = 64 * 1024;
    using Digest = std::array<std::uint8_t, 16>;

    MD5() { init(); }

    void init();
    // Adds bytes to the message; a finalized digest only says so on the standard error stream.
    void update(const std::uint8_t* input, std::uint32_t length);
    // Adds everything the stream still holds, kStreamPieceBytes at a time, and closes it.
    void updateFromStream(std::FILE* stream);
    // Pads the message and takes the digest; once only.
    void finalize();
    // The digest once finalized; none before.
    std::optional<Digest> raw_digest() const;

  private:
    void transform(const std::uint8_t* block);

    std::uint32_t state_[4];
    // Bits added so far, low word first.
    std::uint32_t count_[2];
    std::uint8_t buffer_[64];
    Digest digest_{};
    std::uint8_t finalized_ = 0;
};
