#pragma once
// Asks an info server, before any download, whether the update service is open.
#include <cstdint>

namespace platform::dialog {
class Dialog;
}

namespace updater {

inline constexpr int kStatusAttempts = 3;
// How long one attempt waits for the server's reply before it counts as failed.
inline constexpr std::uint32_t kStatusReplyWaitMs = 10000;
inline constexpr std::uint32_t kStatusPollMs = 100;

// The info server's status: 0 open, 1 scheduled maintenance, 2 maintenance (any other value it sends is
// passed on), or -1 when none could be had. The server is the first service record of the settings' info
// service name at their DNS server; when that look-up fails, a box over the dialog says so. Up to three
// attempts, each followed, when it failed, by a pause of 1000 to 1499 ms. Blocks the calling thread.
std::int32_t CheckServerStatus(platform::dialog::Dialog* dialog);

// The connection's completion routine: a reply is in.
void OnStatusAnswered(std::uint32_t messageId);

}  // namespace updater
