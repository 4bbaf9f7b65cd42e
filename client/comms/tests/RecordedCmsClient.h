#pragma once
// The chat client over a recorded transport: SendMsg keeps each payload with its user code instead of
// queueing it, and a test hands server data packets straight to the user handler, as the transport's
// receive thread does.
#include <cstdint>
#include <vector>

#include "client/comms/cmsClientEx.h"
#include "tests/support/Bytes.h"
#include "tests/support/ShippedFiles.h"

class RecordedCmsClient : public cmsClientEx {
  public:
    struct Sent {
        std::uint32_t userCode = 0;
        testsupport::Bytes payload;
    };

    RecordedCmsClient() : cmsClientEx(testsupport::ShippedScrambleTable()) {}

    std::int32_t SendMsg(const void* payload, std::int32_t length, std::uint32_t userCode) override {
        const auto* bytes = static_cast<const std::uint8_t*>(payload);
        sent.push_back({userCode, testsupport::Bytes(bytes, bytes + length)});
        return sendResult;
    }
    // A server data packet of the user code, as the transport delivers it.
    void Receive(std::uint32_t userCode, const testsupport::Bytes& payload, std::int32_t threadIndex = 0) {
        CmhRecvDataBase record;
        record.SetKind(CMH_DATA);
        record.SetUserCode(userCode);
        record.SetVersion(kCmhVersion);
        record.SetRecvData(payload.data(), static_cast<std::int32_t>(payload.size()));
        record.threadIndex = threadIndex;
        OnRecvUserData(record);
    }
    // Logged in through a login result of (0, 0).
    void LogIn(std::int32_t playerId) {
        Login(playerId);
        Receive(cms_code::kLoginResult, testsupport::Bytes(8, 0));
    }

    std::vector<Sent> sent;
    std::int32_t sendResult = 0;
};
