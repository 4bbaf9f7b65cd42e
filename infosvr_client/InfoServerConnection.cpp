/*
 * Sends the info server's small requests and files each answer into one InfoAnswers record.
 * Answers come in through OnMessage on the receive thread, which decodes the body by its id,
 * stores the fields under lock_ and only then runs the completion routine. Readers take a copy
 * through Answers under the same lock, so they never see half of an answer. A field keeps its last
 * stored value until another answer for it arrives.
 */
#include "infosvr_client/InfoServerConnection.h"

#include "chrCommon/chrConfig.h"
#include "chrCommon/chrOutput.h"
#include "chrCommon/chrPath.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

namespace {

// A result and a value, each 0xFFFFFFFF until read, so a body too short for the result stores nothing.
struct ResultPair {
    std::uint32_t result = 0xFFFFFFFF;
    std::uint32_t value = 0xFFFFFFFF;
};

ResultPair ReadPair(serializer& in) {
    ResultPair pair;
    // The && stops at the first failed read. A body holding only a zero result leaves value at
    // 0xFFFFFFFF, which the callers then store as -1, as a true flag or as 0xFFFF.
    in.ReadUInt32(pair.result) && in.ReadUInt32(pair.value);
    return pair;
}

// A text that did not arrive whole is no text.
std::u16string ReadText(serializer& in) {
    std::u16string text;
    if (!in.ReadWString(text)) text.clear();
    return text;
}

}  // namespace

InfoServerConnection::InfoServerConnection(std::string_view protocolKey,
                                           std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable,
                                           MessageRoutine onMessage)
    : chrTCPMsgClient(1, protocolKey, std::move(scrambleTable)), onMessage_(onMessage) {}

// Closes while lock_, answers_ and this class's overrides still exist; by the time the base
// destructor runs they are gone.
InfoServerConnection::~InfoServerConnection() { Close(); }

InfoAnswers InfoServerConnection::Answers() const {
    std::lock_guard guard(lock_);
    return answers_;
}

void InfoServerConnection::SendRequest(std::uint32_t code) {
    serialbuffer body;
    serializer out;
    out.BeginWrite(body);
    // The body is the same zero word for every request; only the code tells them apart.
    out.WriteUInt32(0);
    out.End();
    Send(body.Data(), static_cast<std::uint32_t>(body.Size()), code);
}

void InfoServerConnection::OnMessage(const std::uint8_t* body, std::uint32_t bodyLength, std::uint32_t id) {
    // Past this check the subtraction below gives 0 to 9, and each of these has its case. An
    // unknown id returns before the completion routine, so nobody waiting for an answer is woken
    // by it.
    if (id < kAnswerBase || id > kLastAnswer) {
        devUZI::chrDbgPrint("***unknown message*** msgID:0x%04x(%d)\n", id, static_cast<int>(id));
        return;
    }
    serialbuffer buffer(body, bodyLength);
    serializer in;
    in.BeginRead(buffer);
    {
        // The guard ends with this block, before onMessage_ runs, so the routine may call Answers
        // itself. std::mutex is not recursive, and calling it with the lock held would deadlock.
        std::lock_guard guard(lock_);
        switch (id - kAnswerBase) {
            case 0:
            case 8:
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.replyValue = static_cast<std::int32_t>(pair.value);
                break;
            case 1:
            case 9:
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.statusValue = static_cast<std::int32_t>(pair.value);
                break;
            case 2: {
                // What was read before a short body ended is stored too.
                answers_.replyText1 = ReadText(in);
                // Reset first, so a notice cut off after its text does not keep the flag and
                // number of an earlier one.
                answers_.replyFlag2 = false;
                answers_.replyNumber = 0;
                in.ReadBool(answers_.replyFlag2) && in.ReadUInt16(answers_.replyNumber);
                break;
            }
            case 3:
                answers_.replyText2 = ReadText(in);
                break;
            case 4:
            case 5:
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.replyFlag1 = pair.value != 0;
                break;
            case 6:
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.replyFlag2 = pair.value != 0;
                break;
            case 7:
                // The cast keeps the low 16 bits.
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.replyNumber = static_cast<std::uint16_t>(pair.value);
                break;
        }
    }
    in.End();
    if (onMessage_) onMessage_(id);
}

std::string ShippedInfoProtocolKey() {
    const devUZI::chrMString program = devUZI::chrGetProgramPath();
    const devUZI::chrPathParts parts = devUZI::chrSplitPath(program.GetText());
    devUZI::chrConfig config;
    std::string key;
    // The folder text is joined without a slash, so it has to end in one.
    if (config.Load((std::string(parts.folder.GetText()) + "data/gameclient.cfg").c_str()))
        config.GetString("ProtocolKey", key);
    return key;
}
