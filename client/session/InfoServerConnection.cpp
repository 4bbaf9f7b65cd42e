/*
 * Sends one-number requests to the info server and turns its answers into the snapshot that
 * Answers() copies out. OnMessage decodes an answer, stores it in answers_ under lock_ and tells
 * the owner's routine once the lock is free again. A result pair changes its field only when the
 * result is 0, so a refused request keeps the earlier value, while a notice or announcement answer
 * replaces its text even with an empty one.
 */
#include "client/session/InfoServerConnection.h"

#include "chrCommon/chrOutput.h"

#include "client/protocol/InfoServerCodecs.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

namespace {

// A result and a value, (0xFFFFFFFF, 0xFFFFFFFF) until read, so a short body stores nothing.
struct ResultPair {
    std::uint32_t result = 0xFFFFFFFF;
    std::uint32_t value = 0xFFFFFFFF;
};

ResultPair ReadPair(serializer& in) {
    std::pair<std::uint32_t, std::uint32_t> pair{0xFFFFFFFF, 0xFFFFFFFF};
    ReadUInt32Pair(in, pair);
    return {pair.first, pair.second};
}

// A text that did not arrive whole is no text.
std::u16string ReadText(serializer& in) {
    std::u16string text;
    if (!ReadWStringValue(in, text)) text.clear();
    return text;
}

}  // namespace

InfoServerConnection::InfoServerConnection(std::string_view protocolKey,
                                           std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable,
                                           MessageRoutine onMessage)
    : chrTCPMsgClient(1, protocolKey, std::move(scrambleTable)), onMessage_(onMessage) {}

// Close runs while lock_, answers_ and this class's overrides still exist; by the time the base
// destructor runs they are gone.
InfoServerConnection::~InfoServerConnection() { Close(); }

InfoAnswers InfoServerConnection::Answers() const {
    // The copy is made under the lock so that the receive thread cannot change a text halfway
    // through it.
    std::lock_guard guard(lock_);
    return answers_;
}

void InfoServerConnection::SendRequest(std::uint32_t code) {
    serialbuffer body;
    serializer out;
    out.BeginWrite(body);
    WriteUInt32Value(out, 0);
    out.End();
    Send(body.Data(), static_cast<std::uint32_t>(body.Size()), code);
}

void InfoServerConnection::OnMessage(const std::uint8_t* body, std::uint32_t bodyLength, std::uint32_t id) {
    // Ten ids are accepted, 0x8000 to 0x8009. Any other id changes no answer and does not reach
    // the message routine.
    if (id < kAnswerBase || id > kAnswerBase + 9) {
        devUZI::chrDbgPrint("***unknown message*** msgID:0x%04x(%d)\n", id, static_cast<int>(id));
        return;
    }
    serialbuffer buffer(body, bodyLength);
    serializer in;
    in.BeginRead(buffer);
    {
        std::lock_guard guard(lock_);
        // An answer's offset from the base matches its request code: 0x8002 gives 2, the notice
        // that kServerNotice asks for.
        switch (id - kAnswerBase) {
            case 0:
            case 8:
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.serverState = static_cast<std::int32_t>(pair.value);
                break;
            case 1:
            case 9:
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.auxState = static_cast<std::int32_t>(pair.value);
                break;
            case 2: {
                // What was read before a short body ended is stored too.
                answers_.noticeText = ReadText(in);
                answers_.noticeStopSet = false;
                answers_.noticeStopTime = 0;
                // The time is read only after the flag was read, so a body that ends behind the
                // text leaves no stop time set. A time of 0x161E means 22:30.
                in.ReadBool(answers_.noticeStopSet) && in.ReadUInt16(answers_.noticeStopTime);
                break;
            }
            case 3:
                answers_.announcementText = ReadText(in);
                break;
            case 4:
            case 5:
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.auxFlag = pair.value != 0;
                break;
            case 6:
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.noticeStopSet = pair.value != 0;
                break;
            case 7:
                if (const ResultPair pair = ReadPair(in); pair.result == 0)
                    answers_.noticeStopTime = static_cast<std::uint16_t>(pair.value);
                break;
        }
    }
    in.End();
    // Called outside the guarded block: a routine that calls Answers() would otherwise lock the
    // same non-recursive mutex twice on one thread.
    if (onMessage_) onMessage_(id);
}
