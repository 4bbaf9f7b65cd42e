// Linked into every client test program: the tests run with the upper layers' managers installed in the
// client hub, as the program runs, and the client's long-lived objects end when the tests end, as the
// program's owner ends them, before the system library's own objects go.
#include <gtest/gtest.h>

#include "client/app/ClientHubInstall.h"
#include "client/core/LongLived.h"

namespace {

class ClientHubEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { InstallClientHub(); }
    void TearDown() override { longlived::EndAll(); }
};

const ::testing::Environment* const kClientHub =
    ::testing::AddGlobalTestEnvironment(new ClientHubEnvironment);

}  // namespace
