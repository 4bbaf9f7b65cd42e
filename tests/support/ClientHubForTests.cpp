// Linked into every client test program: the tests run with the upper layers' managers installed in the
// client hub, as the program runs.
#include <gtest/gtest.h>

#include "client/app/ClientHubInstall.h"

namespace {

class ClientHubEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { InstallClientHub(); }
};

const ::testing::Environment* const kClientHub =
    ::testing::AddGlobalTestEnvironment(new ClientHubEnvironment);

}  // namespace
