#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "chrComms/chrTCPMsgClient.h"

// What the info server last answered: a server state for the logon scene, a server notice with an
// optional stop time (hour in the high byte, minute in the low byte) and an announcement.
struct InfoAnswers {
    std::int32_t serverState = -1;
    std::int32_t auxState = -1;
    std::u16string noticeText;
    std::u16string announcementText;
    bool auxFlag = false;
    bool noticeStopSet = false;
    std::uint16_t noticeStopTime = 0;
};

// The connection to the info server, opened for one request and its answer at a time. Answers arrive on
// the receive thread; the main thread reads them as one copied snapshot, after the message flag that the
// owner's routine raises.
class InfoServerConnection : public devUZI::chrTCPMsgClient {
  public:
    using MessageRoutine = void (*)(std::uint32_t messageId);
    enum Request : std::uint32_t { kServerState = 0, kServerNotice = 2, kAnnouncement = 3 };
    static constexpr std::uint32_t kAnswerBase = 0x8000;

    InfoServerConnection(std::string_view protocolKey,
                         std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable,
                         MessageRoutine onMessage = nullptr);
    ~InfoServerConnection() override;

    void SetMessageRoutine(MessageRoutine routine) { onMessage_ = routine; }
    void RequestServerState() { SendRequest(kServerState); }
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
