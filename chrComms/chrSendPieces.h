#pragma once
// One message handed to a connection a piece at a time: each piece is queued as soon as it is made, so the
// writer sends the first while the rest are made, and no other sender's bytes come between the pieces.
#include <cstdint>
#include <span>

namespace devUZI {

class chrBlowfish;

class chrSendPieces {
  public:
    virtual ~chrSendPieces() = default;
    // The next piece, valid until the next call; empty once the message is complete.
    virtual std::span<const std::uint8_t> Next() = 0;
    // The cipher the pieces go out enciphered with; none: as they are.
    virtual const chrBlowfish* Cipher() const { return nullptr; }
};

}  // namespace devUZI
