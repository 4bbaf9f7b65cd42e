/*
 * Computes MD5 digests of byte runs and of whole streams. Input passes through update, which
 * gathers a partial block in buffer_ and hands full 64-byte blocks to transform, which folds each
 * one into state_. The bit count in count_ also tells how full buffer_ is, so the two must change
 * together. An object goes through init, which the constructor calls, then updates, finalize and
 * raw_digest; finalized_ guards that order, and a call out of turn writes a message and changes
 * nothing in the object.
 */
#include "md5/MD5.h"

#include <bit>
#include <cstring>
#include <vector>

#include "platform/output/Output.h"

namespace {

// MD5 takes its words low byte first. Both the block load in transform and EncodeWords copy memory
// without swapping bytes, so they rely on this.
static_assert(std::endian::native == std::endian::little, "the message words are read as they lie");

void Complain(const char* text) { platform::output::Write(platform::output::Stream::Err, text); }

// F and G are the selections (x & y) | (~x & z) and (x & z) | (y & ~z), F written with one operation
// fewer. G's two halves share no bit, so they are added rather than joined: the half without x (the word
// the step before made) then goes into the step's sum early, and one operation instead of three lies
// between x and the rotation.
constexpr std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return ((y ^ z) & x) ^ z; }
constexpr std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) + (y & ~z); }
constexpr std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
constexpr std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

// One step of a round: a := b + ((a + f(b, c, d) + x + t) <<< s). The message word and constant are
// added first: they do not wait for b, the word the step before made.
template <std::uint32_t (*f)(std::uint32_t, std::uint32_t, std::uint32_t), int s>
[[gnu::always_inline]] inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                        std::uint32_t x, std::uint32_t t) {
    // The sums wrap modulo 2^32, as MD5 requires. The word written here is passed as b to the next
    // step.
    a = b + std::rotl(a + x + t + f(b, c, d), s);
}

// Writes 4 * count bytes, so out must have that much room: 8 for the message length, 16 for the
// digest.
void EncodeWords(std::uint8_t* out, const std::uint32_t* words, std::size_t count) {
    std::memcpy(out, words, count * sizeof(std::uint32_t));
}

}  // namespace

void MD5::init() {
    // buffer_ and digest_ keep their old bytes. With count_ at zero the buffer is refilled from
    // its start, and raw_digest refuses until finalize has overwritten digest_.
    finalized_ = 0;
    count_[0] = count_[1] = 0;
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
}

void MD5::update(const std::uint8_t* input, std::uint32_t length) {
    if (finalized_) {
        Complain("MD5::update:  Can't update a finalized digest!\n");
        return;
    }
    // Bytes already waiting in buffer_, 0 to 63: the bit count divided by 8, modulo 64. It must be
    // taken before count_ grows.
    std::uint32_t index = (count_[0] >> 3) & 0x3F;
    const std::uint32_t bits = length << 3;
    // A sum smaller than what was added has wrapped, so it carries into the high word. The shift
    // by 3 dropped the top three bits of length, which the next line adds: a length of 0x20000000
    // gives bits 0 and raises the high word by 1.
    if ((count_[0] += bits) < bits) ++count_[1];
    count_[1] += length >> 29;

    const std::uint32_t room = 64 - index;
    std::uint32_t i = 0;
    // With 60 bytes waiting and 10 coming, room is 4: four bytes complete the buffered block, it
    // is transformed, and the other six go to the front of buffer_.
    if (length >= room) {
        std::memcpy(buffer_ + index, input, room);
        transform(buffer_);
        for (i = room; i + 63 < length; i += 64) transform(input + i);
        index = 0;
    }
    // A zero length, or input that ends on a block boundary, leaves nothing to copy.
    if (length > i) std::memcpy(buffer_ + index, input + i, length - i);
}

void MD5::updateFromStream(std::FILE* stream) {
    // Large pieces straight from the file: the stream's own buffer would only copy them once more.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    std::vector<std::uint8_t> piece(kStreamPieceBytes);
    std::size_t got;
    while ((got = std::fread(piece.data(), 1, piece.size(), stream)) != 0) {
        // The cast loses nothing, since got is at most kStreamPieceBytes.
        update(piece.data(), static_cast<std::uint32_t>(got));
    }
    std::fclose(stream);
}

void MD5::finalize() {
    if (finalized_) {
        Complain("MD5::finalize:  Already finalized this digest!\n");
        return;
    }
    std::uint8_t bits[8];
    // The length must be saved before padding, because update counts the padding bytes too.
    EncodeWords(bits, count_, 2);
    static constexpr std::uint8_t kPadding[64] = {0x80};
    const std::uint32_t index = (count_[0] >> 3) & 0x3F;
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. An index of 55 takes one
    // byte and 56 takes 64, the most needed and the full size of kPadding.
    update(kPadding, index < 56 ? 56 - index : 120 - index);
    // These 8 bytes fill the block, so update transforms it and state_ is final.
    update(bits, 8);
    EncodeWords(digest_.data(), state_, 4);
    // Set last, since update refuses input once this is set.
    finalized_ = 1;
}

std::optional<MD5::Digest> MD5::raw_digest() const {
    if (!finalized_) {
        Complain("MD5::raw_digest:  Can't get digest if you haven't finalized the digest!\n");
        return std::nullopt;
    }
    return digest_;
}

void MD5::transform(const std::uint8_t* block) {
    std::uint32_t x[16];
    // Copied rather than read through a cast pointer, because block may point anywhere into the
    // caller's input and need not be aligned for words.
    std::memcpy(x, block, sizeof x);
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

    Step<F, 7>(a, b, c, d, x[0], 0xd76aa478);
    Step<F, 12>(d, a, b, c, x[1], 0xe8c7b756);
    Step<F, 17>(c, d, a, b, x[2], 0x242070db);
    Step<F, 22>(b, c, d, a, x[3], 0xc1bdceee);
    Step<F, 7>(a, b, c, d, x[4], 0xf57c0faf);
    Step<F, 12>(d, a, b, c, x[5], 0x4787c62a);
    Step<F, 17>(c, d, a, b, x[6], 0xa8304613);
    Step<F, 22>(b, c, d, a, x[7], 0xfd469501);
    Step<F, 7>(a, b, c, d, x[8], 0x698098d8);
    Step<F, 12>(d, a, b, c, x[9], 0x8b44f7af);
    Step<F, 17>(c, d, a, b, x[10], 0xffff5bb1);
    Step<F, 22>(b, c, d, a, x[11], 0x895cd7be);
    Step<F, 7>(a, b, c, d, x[12], 0x6b901122);
    Step<F, 12>(d, a, b, c, x[13], 0xfd987193);
    Step<F, 17>(c, d, a, b, x[14], 0xa679438e);
    Step<F, 22>(b, c, d, a, x[15], 0x49b40821);

    // Each round uses all sixteen words once, in its own order. Here the index advances by 5 from
    // 1, modulo 16; the next round advances by 3 from 5, and the last by 7 from 0.
    Step<G, 5>(a, b, c, d, x[1], 0xf61e2562);
    Step<G, 9>(d, a, b, c, x[6], 0xc040b340);
    Step<G, 14>(c, d, a, b, x[11], 0x265e5a51);
    Step<G, 20>(b, c, d, a, x[0], 0xe9b6c7aa);
    Step<G, 5>(a, b, c, d, x[5], 0xd62f105d);
    Step<G, 9>(d, a, b, c, x[10], 0x02441453);
    Step<G, 14>(c, d, a, b, x[15], 0xd8a1e681);
    Step<G, 20>(b, c, d, a, x[4], 0xe7d3fbc8);
    Step<G, 5>(a, b, c, d, x[9], 0x21e1cde6);
    Step<G, 9>(d, a, b, c, x[14], 0xc33707d6);
    Step<G, 14>(c, d, a, b, x[3], 0xf4d50d87);
    Step<G, 20>(b, c, d, a, x[8], 0x455a14ed);
    Step<G, 5>(a, b, c, d, x[13], 0xa9e3e905);
    Step<G, 9>(d, a, b, c, x[2], 0xfcefa3f8);
    Step<G, 14>(c, d, a, b, x[7], 0x676f02d9);
    Step<G, 20>(b, c, d, a, x[12], 0x8d2a4c8a);

    Step<H, 4>(a, b, c, d, x[5], 0xfffa3942);
    Step<H, 11>(d, a, b, c, x[8], 0x8771f681);
    Step<H, 16>(c, d, a, b, x[11], 0x6d9d6122);
    Step<H, 23>(b, c, d, a, x[14], 0xfde5380c);
    Step<H, 4>(a, b, c, d, x[1], 0xa4beea44);
    Step<H, 11>(d, a, b, c, x[4], 0x4bdecfa9);
    Step<H, 16>(c, d, a, b, x[7], 0xf6bb4b60);
    Step<H, 23>(b, c, d, a, x[10], 0xbebfbc70);
    Step<H, 4>(a, b, c, d, x[13], 0x289b7ec6);
    Step<H, 11>(d, a, b, c, x[0], 0xeaa127fa);
    Step<H, 16>(c, d, a, b, x[3], 0xd4ef3085);
    Step<H, 23>(b, c, d, a, x[6], 0x04881d05);
    Step<H, 4>(a, b, c, d, x[9], 0xd9d4d039);
    Step<H, 11>(d, a, b, c, x[12], 0xe6db99e5);
    Step<H, 16>(c, d, a, b, x[15], 0x1fa27cf8);
    Step<H, 23>(b, c, d, a, x[2], 0xc4ac5665);

    Step<I, 6>(a, b, c, d, x[0], 0xf4292244);
    Step<I, 10>(d, a, b, c, x[7], 0x432aff97);
    Step<I, 15>(c, d, a, b, x[14], 0xab9423a7);
    Step<I, 21>(b, c, d, a, x[5], 0xfc93a039);
    Step<I, 6>(a, b, c, d, x[12], 0x655b59c3);
    Step<I, 10>(d, a, b, c, x[3], 0x8f0ccc92);
    Step<I, 15>(c, d, a, b, x[10], 0xffeff47d);
    Step<I, 21>(b, c, d, a, x[1], 0x85845dd1);
    Step<I, 6>(a, b, c, d, x[8], 0x6fa87e4f);
    Step<I, 10>(d, a, b, c, x[15], 0xfe2ce6e0);
    Step<I, 15>(c, d, a, b, x[6], 0xa3014314);
    Step<I, 21>(b, c, d, a, x[13], 0x4e0811a1);
    Step<I, 6>(a, b, c, d, x[4], 0xf7537e82);
    Step<I, 10>(d, a, b, c, x[11], 0xbd3af235);
    Step<I, 15>(c, d, a, b, x[2], 0x2ad7d2bb);
    Step<I, 21>(b, c, d, a, x[9], 0xeb86d391);

    // The block's result is added to the state it started from, so each block depends on those
    // before it and blocks must come in message order.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}
