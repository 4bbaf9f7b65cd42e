// The info server's answers fed untrusted bodies: the first byte picks the answer id (0x8000 + byte), the
// rest is the body. Whatever arrives, the stored answers stay readable.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "infosvr_client/InfoServerConnection.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

namespace {

struct FuzzedConnection : InfoServerConnection {
    FuzzedConnection() : InfoServerConnection("fuzz-key", devUZI::chrScrambleTable::Default()) {}
    using InfoServerConnection::OnMessage;
};

// An answer as the info server writes it.
template <class Write>
std::string Seed(std::uint8_t answer, Write write) {
    serialbuffer body;
    serializer out;
    out.BeginWrite(body);
    write(out);
    out.End();
    std::string seed(1, static_cast<char>(answer));
    seed.append(reinterpret_cast<const char*>(body.Data()), body.Size());
    return seed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static FuzzedConnection connection;
    connection.OnMessage(data + 1, static_cast<std::uint32_t>(size - 1),
                         InfoServerConnection::kAnswerBase + data[0]);
    const InfoAnswers answers = connection.Answers();
    volatile std::size_t touched = answers.replyText1.size() + answers.replyText2.size();
    (void)touched;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    for (std::uint8_t answer : {0, 1, 4, 5, 6, 7, 8, 9}) {
        seeds.push_back(Seed(answer, [](serializer& out) { out.WriteUInt32(0) && out.WriteUInt32(7); }));
    }
    seeds.push_back(Seed(2, [](serializer& out) {
        out.WriteWString(u"メンテナンスのお知らせ") && out.WriteBool(true) && out.WriteUInt16(0x171E);
    }));
    seeds.push_back(Seed(3, [](serializer& out) { out.WriteWString(u"announcement"); }));
    seeds.push_back(Seed(10, [](serializer& out) { out.WriteUInt32(1); }));
    return seeds;
}
