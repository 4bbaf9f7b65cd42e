#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "chrComms/chrTCPContext.h"
#include "chrThread/chrCrtSection.h"
#include "chrThread/chrIocp.h"

namespace devUZI {

// The table of connection contexts and the completion handlers that feed them.
class chrTCPBase : public chrIocp {
  public:
    chrTCPBase();
    ~chrTCPBase() override = default;

    void SuccessIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped) override;
    void FailureIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped,
                     int error) override;

    // Runs once per context, with its lock held.
    virtual void OnSocketClose(std::uint32_t socketId) = 0;
    // True when the bytes were taken; runs on a worker with the context lock held.
    virtual bool OnSocketReceive(std::uint32_t socketId, const std::uint8_t* data, std::uint32_t length) = 0;
    // Runs before one read's bytes go to OnSocketReceive in pieces, with all of them, and after the pieces
    // with none (null, 0); same thread and lock. By default nothing.
    virtual void OnSocketReceiveRun(std::uint32_t, const std::uint8_t*, std::uint32_t) {}
    // Asked once as a socket is registered, before its first read: the block size of the rewriting its
    // bytes go through where the port takes them from the socket (OnSocketReadAhead), or 0 for none.
    virtual std::uint32_t OnSocketReadAheadBlock(std::uint32_t) { return 0; }
    // Rewrites bytes in place as the port takes them, whole blocks, before the reads that hand them over: on
    // the port's reader thread while a worker handles the read before, and on that worker beside it, the
    // two at once on different pieces of the same read.
    virtual void OnSocketReadAhead(std::uint32_t, std::uint8_t*, std::uint32_t) {}

    bool RegisterCompPort(const std::shared_ptr<chrTCPContext>& context);
    std::shared_ptr<chrTCPContext> FindContext(std::uint32_t socketId);
    void EraseContext(std::uint32_t socketId);
    bool ExistContext(std::uint32_t socketId);
    void CloseContext(std::uint32_t socketId);
    // Closes every context, then stops and ends the worker threads.
    void CloseAllContexts();

  private:
    // Hands one read's bytes to the receive hook in order, in pieces of at most the receive size,
    // until they are all taken or the hook closed the connection; true when the hook took any.
    bool DeliverInPieces(std::uint32_t socketId, chrTCPContext& context, std::uint32_t length);

    std::unordered_map<std::uint32_t, std::shared_ptr<chrTCPContext>> contexts_;
    chrCrtSection tableLock_;
};

}  // namespace devUZI
