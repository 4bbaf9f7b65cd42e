/*
 * Gives ParseAnswer raw replies, built by a test encoder and then often patched by hand, to check
 * compressed names, broken framing and the limit on alias chains.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/dns/DnsQuery.h"
#include "tests/peers/DnsResponder.h"

namespace platform::dns {
namespace {

using Bytes = std::vector<std::uint8_t>;

QueryResult Parse(const Bytes& bytes, const char* name, std::uint16_t type) {
    return ParseAnswer(bytes.data(), bytes.size(), name, type);
}

TEST(ParseAnswer, CompressedNamesAreFollowed) {
    // Owner of the answer is a pointer to the question name at offset 12.
    Bytes message = testpeers::EncodeResponse(1, "h.test", kTypeA, 0, {});
    // Bytes 6 and 7 of the header are the answer count; this sets it to 1 for the record appended
    // by hand.
    message[7] = 1;
    // The two top bits of 0xC0 mark a pointer, here to offset 12. Type 1, class 1, a lifetime of
    // 60 and a data length of 4 follow, then the address.
    const Bytes answer = {0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 127, 0, 0, 3};
    message.insert(message.end(), answer.begin(), answer.end());
    const QueryResult r = Parse(message, "h.test", kTypeA);
    EXPECT_EQ(r.error, kSuccess);
    ASSERT_EQ(r.addresses.size(), 1u);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&r.addresses[0]);
    // Compared as bytes because the value is in network order, so the check does not depend on the
    // machine's byte order.
    EXPECT_EQ(Bytes(b, b + 4), (Bytes{127, 0, 0, 3}));
}

TEST(ParseAnswer, MalformedMessagesAreRefusedWithoutReadingPastThem) {
    const Bytes good =
        testpeers::EncodeResponse(1, "h.test", kTypeA, 0, {testpeers::ARecord("h.test", "127.0.0.1")});
    struct Case {
        const char* what;
        Bytes bytes;
        int error;
    };
    // The record still announces 4 address bytes but only 2 remain.
    Bytes truncated(good.begin(), good.end() - 2);
    Bytes longData = good;
    longData[longData.size() - 5] = 0x40;  // data length 64 with 4 bytes behind it
    Bytes loop = testpeers::EncodeResponse(1, "h.test", kTypeA, 0, {});
    loop[7] = 1;
    // The pointer's offset is the size of the message before it is appended, which is exactly
    // where the pointer itself will stand.
    const Bytes selfPointer = {
        0xC0, static_cast<std::uint8_t>(loop.size()), 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 1, 2, 3, 4};
    loop.insert(loop.end(), selfPointer.begin(), selfPointer.end());
    Bytes manyAnswers = good;
    // Only one record is present, so reading the second owner name starts at the end and fails.
    manyAnswers[7] = 200;
    // Its length field agrees with its data, so the record is skipped and the message is not
    // refused.
    Bytes shortAddress = testpeers::EncodeResponse(1, "h.test", kTypeA, 0, {{"h.test", kTypeA, {127, 0}}});
    const Case cases[] = {
        {"header only in part", Bytes(good.begin(), good.begin() + 11), kErrorBadPacket},
        {"answer cut short", truncated, kErrorBadPacket},
        {"data length past the end", longData, kErrorBadPacket},
        {"name pointing at itself", loop, kErrorBadPacket},
        {"more answers announced than present", manyAnswers, kErrorBadPacket},
        {"address of two bytes", shortAddress, kInfoNoRecords},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.bytes, "h.test", kTypeA).error, c.error) << c.what;
}

TEST(ParseAnswer, AliasChainsAreBounded) {
    std::vector<testpeers::DnsRecord> records;
    // The chain runs from n0 to n20. Eight hops reach n8, so the address owned by n20 is not
    // matched; without the limit it would be found.
    for (int i = 0; i < 20; ++i) {
        records.push_back(testpeers::CnameRecord("n" + std::to_string(i), "n" + std::to_string(i + 1)));
    }
    records.push_back(testpeers::ARecord("n20", "127.0.0.1"));
    const Bytes message = testpeers::EncodeResponse(1, "n0", kTypeA, 0, records);
    EXPECT_EQ(Parse(message, "n0", kTypeA).error, kInfoNoRecords);
}

}  // namespace
}  // namespace platform::dns
