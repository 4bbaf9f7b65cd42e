#pragma once
// The info server's message connection, shared by the client (its logon and game polls) and the updater
// (its server status check).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "chrComms/chrTCPMsgClient.h"

// What the info server last answered. The client reads replyValue as the server state of the logon scene,
// replyText1 as the server notice with its stop time (replyFlag2 set, replyNumber hour in the high byte
// and minute in the low byte) and replyText2 as the announcement; the updater reads statusValue as the
// update service's status (0 open, 1 scheduled maintenance, 2 maintenance).
struct InfoAnswers {
    std::int32_t replyValue = -1;
    std::int32_t statusValue = -1;
    std::u16string replyText1;
    std::u16string replyText2;
    bool replyFlag1 = false;
    bool replyFlag2 = false;
    std::uint16_t replyNumber = 0;
};

// The connection to the info server, opened for one request and its answer at a time. Answers arrive on
// the receive thread; readers take them as one copied snapshot after the completion routine has run.
class InfoServerConnection : public devUZI::chrTCPMsgClient {
  public:
    // Runs on the receive thread after an answer (ids 0x8000 to 0x8009) was stored.
    using MessageRoutine = void (*)(std::uint32_t messageId);
    enum Request : std::uint32_t { kServerState = 0, kStatus = 1, kServerNotice = 2, kAnnouncement = 3 };
    static constexpr std::uint32_t kAnswerBase = 0x8000;
    static constexpr std::uint32_t kLastAnswer = kAnswerBase + 9;

    InfoServerConnection(std::string_view protocolKey,
                         std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable,
                         MessageRoutine onMessage = nullptr);
    ~InfoServerConnection() override;

    void SetMessageRoutine(MessageRoutine routine) { onMessage_ = routine; }
    void RequestServerState() { SendRequest(kServerState); }
    void RequestStatus() { SendRequest(kStatus); }
    void RequestServerNotice() { SendRequest(kServerNotice); }
    void RequestAnnouncement() { SendRequest(kAnnouncement); }

    InfoAnswers Answers() const;

    // Raised by the owner's routine when an answer is in; cleared by the poll that takes it.
    std::atomic<std::int32_t> messageFlag{0};

  protected:
    void OnClose() override {}
    void OnMessage(const std::uint8_t* body, std::uint32_t bodyLength, std::uint32_t messageCode) override;

  private:
    void SendRequest(std::uint32_t code);

    MessageRoutine onMessage_;
    mutable std::mutex lock_;
    InfoAnswers answers_;
};

// The shipped key of every framed connection: ProtocolKey of data/gameclient.cfg beside the program; empty
// when the file or the key is missing.
std::string ShippedInfoProtocolKey();
