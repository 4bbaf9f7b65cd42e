#pragma once

#include <cstdint>
#include <vector>

// zlib streams. Every form reports failure for a bad, truncated or oversized stream and never writes
// past the room it was given.
struct tagQN_COMPRESS {
    // Drops the held buffer.
    void Initialize(int reserved = 0);
    // Inflates into a buffer of exactly outSize bytes held by the object; the stream must end there.
    bool Uncompress(const void* source, uint32_t sourceSize, uint32_t outSize);
    // Inflates into the caller's buffer of capacity bytes; the stream must end within it. The bytes
    // produced go to *produced when given.
    bool Uncompress(const void* source, uint32_t sourceSize, void* destination, uint32_t capacity,
                    uint32_t* produced = nullptr);
    // Deflates into the held buffer.
    bool Compress(const void* source, uint32_t sourceSize, int level = -1);

    uint8_t* GetBuffer() { return buffer_.data(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(buffer_.size()); }
    // Hands the held buffer to the caller and holds none.
    std::vector<uint8_t> TakeBuffer();

  private:
    std::vector<uint8_t> buffer_;
};
