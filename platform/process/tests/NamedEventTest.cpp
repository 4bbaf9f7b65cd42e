#include "platform/process/NamedEvent.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using platform::NamedEvent;

TEST(NamedEventTest, AutoResetLetsOneWaiterThroughManualResetStaysSignalled) {
    NamedEvent once = NamedEvent::Create("test.auto", false, false);
    EXPECT_FALSE(once.Wait(1));
    std::thread setter([] { NamedEvent::Open("test.auto").Set(); });
    EXPECT_TRUE(once.Wait(5000)) << "signalled from another thread under the same name";
    setter.join();
    EXPECT_FALSE(once.Wait(1)) << "and reset by the wait";

    NamedEvent open = NamedEvent::Create("test.manual", true, true);
    EXPECT_TRUE(open.Wait(1));
    EXPECT_TRUE(open.Wait(1)) << "still signalled";
    NamedEvent::Create("test.manual", false, false).Reset();  // an existing name keeps its kind
    EXPECT_FALSE(open.Wait(1));

    EXPECT_FALSE(NamedEvent::Open("test.none").IsValid());
    EXPECT_FALSE(NamedEvent::Open("test.none").Wait(1));
}

}  // namespace
