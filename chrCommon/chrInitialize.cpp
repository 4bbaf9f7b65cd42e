#include "chrCommon/chrInitialize.h"

#include <mutex>

#include "chrCommon/chrEnvironment.h"
#include "chrCommon/chrOutput.h"
#include "platform/net/Socket.h"

namespace devUZI {

namespace {
// Starts that have not been stopped yet. Only the first start and its matching last stop do the work: the
// updater holds the library twice at once (around a run and around a status check).
std::mutex startsLock;
std::uint32_t starts = 0;
}  // namespace

void chrInitialize(std::int32_t logSwitch, std::uint8_t comSwitch) {
    std::lock_guard guard(startsLock);
    if (starts++ != 0) return;
    chrInitLogFile(logSwitch);
    chrDbgLog("[devUZI] chrInitialize()\n");
    chrDbgLog("[devUZI] memory manager initialized\n");
    chrDbgLog("[devUZI] logfile initialized\n");
    // There is no component runtime to start here; the line stays so logs read the same.
    if (comSwitch == 1) chrDbgLog("[devUZI] initialized com\n");
    platform::net::Startup();
    chrDbgLog("[devUZI] socket initialized\n");
    chrEnvironment::LogSystemInformation();
    chrDbgLog("[devUZI] environment initialized\n");
    // No line break: the next line of the file follows on this one.
    chrDbgLog("[devUZI] initialized devUZIn");
}

void chrTerminate(std::uint8_t comSwitch) {
    std::lock_guard guard(startsLock);
    // A stop without a start of its own is harmless.
    if (starts == 0 || --starts != 0) return;
    chrDbgLog("[devUZI] chrTerminate()\n");
    chrDbgLog("[devUZI] cleanup sockets\n");
    chrDbgLog("[devUZI] cleanup memory manager\n");
    chrTerminateLogFile();
    chrDbgLog("[devUZI] cleanup logfile\n");
    if (comSwitch == 1) chrDbgLog("[devUZI] uninitialized com\n");
    chrDbgLog("[devUZI] Terminated devUZI\n");
}

}  // namespace devUZI
