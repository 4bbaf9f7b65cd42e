/*
 * Makes the process ignore SIGPIPE, so writing to a broken connection returns an error.
 */
#include <csignal>

#include "chrThread/chrSocket.h"

namespace devUZI {

bool chrSocket::Startup() {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

void chrSocket::Cleanup() {}

}  // namespace devUZI
