#include "client/ui/UiPtrList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Walks of a, b, c, d stepping with Next (or Previous) of the element held, the list changed along the way:
// each step answers what the list holds after that element now, and null once the element has left.
TEST(UiPtrListTest, StepsFollowTheListAsItChangesDuringAWalk) {
    int a = 0, b = 0, c = 0, d = 0, x = 0;
    const auto name = [&](const int* item) -> std::string {
        if (!item) return "null";
        if (item == &a) return "a";
        if (item == &b) return "b";
        if (item == &c) return "c";
        if (item == &d) return "d";
        return item == &x ? "x" : "?";
    };
    struct Case {
        const char* what;
        // Runs after each step with the element the step answered, and may change the list.
        std::function<void(CUiPtrList<int>&, const int*)> change;
        bool backwards;
        std::string walk;
    };
    const Case cases[] = {
        {"nothing changes", [](CUiPtrList<int>&, const int*) {}, false, "abcd"},
        {"backwards", [](CUiPtrList<int>&, const int*) {}, true, "dcba"},
        {"the element held leaves",
         [&](CUiPtrList<int>& list, const int* at) {
             if (at == &b) list.Remove(&b);
         },
         false, "ab"},
        {"the element held leaves, backwards",
         [&](CUiPtrList<int>& list, const int* at) {
             if (at == &c) list.Remove(&c);
         },
         true, "dc"},
        {"the next element leaves",
         [&](CUiPtrList<int>& list, const int* at) {
             if (at == &b) list.Remove(&c);
         },
         false, "abd"},
        {"one joins after the element held",
         [&](CUiPtrList<int>& list, const int* at) {
             if (at == &b) list.InsertBefore(&c, &x);
         },
         false, "abxcd"},
        {"the element held leaves and comes back at the end",
         [&](CUiPtrList<int>& list, const int* at) {
             if (at != &b) return;
             list.Remove(&b);
             list.Append(&b);
         },
         false, "ab"},
    };
    for (const Case& c0 : cases) {
        CUiPtrList<int> list;
        for (int* item : {&a, &b, &c, &d}) list.Append(item);
        std::string walk;
        for (const int* at = c0.backwards ? list.Back() : list.Front(); at;
             at = c0.backwards ? list.Previous(at) : list.Next(at)) {
            walk += name(at);
            c0.change(list, at);
        }
        EXPECT_EQ(walk, c0.walk) << c0.what;
    }
}

}  // namespace
