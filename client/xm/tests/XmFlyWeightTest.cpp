/*
 * Checks a cache that shares one loaded object per key, counts its users and keeps a bounded
 * number of released objects for reuse. ThingOps supplies the making, copying and destroying, and
 * records each in g_counts, so a test can tell a revived object from a new load. CXmUSFlyWeight is
 * tested with the same operations but hands out copies of the shared object. The fixture resets
 * the counters and collects the reported codes.
 */
#include "client/xm/XmFlyWeight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Objects that count their making and going.
struct Thing {
    std::u16string key;
    // Stays 0 for a loaded object; Copy sets it to 1.
    int copyOf = 0;
};
struct Counts {
    int created = 0, destroyed = 0, copied = 0;
    // Switches that make Create or Copy return null; such a call leaves the counters alone.
    bool failCreate = false, failCopy = false;
};
Counts g_counts;

struct ThingOps {
    static Thing* Create(const std::u16string& key) {
        if (g_counts.failCreate) return nullptr;
        ++g_counts.created;
        return new Thing{key};
    }
    // Takes the pointer by reference and nulls it, so the caller's variable does not dangle.
    static void Destroy(Thing*& thing) {
        ++g_counts.destroyed;
        delete thing;
        thing = nullptr;
    }
    static Thing* Copy(Thing* shared) {
        if (g_counts.failCopy) return nullptr;
        ++g_counts.copied;
        return new Thing{shared->key, 1};
    }
};

using Things = CXmFlyWeight<Thing, ThingOps>;

std::u16string Key(int i) {
    const std::string text = "p" + std::to_string(i);
    return std::u16string(text.begin(), text.end());
}
using CopiedThings = CXmUSFlyWeight<Thing, ThingOps>;

class XmFlyWeightTest : public testing::Test {
  protected:
    XmFlyWeightTest() {
        // The counters are global and would otherwise carry over from the previous test.
        g_counts = {};
        CXmRootManager::GetInstance().GetErrorLog().SetHandler(
            [this](int32_t code, const char16_t*, const char16_t*) { return codes.push_back(code), 0; });
    }
    ~XmFlyWeightTest() override { CXmRootManager::GetInstance().GetErrorLog().SetHandler(nullptr); }
    std::vector<int32_t> codes;
};

TEST_F(XmFlyWeightTest, OneKeyIsLoadedOnceAndRevivedAfterItsLastRelease) {
    Things things(5);
    Thing* a = things.GetObject(u"a.DET");
    Thing* again = things.GetObject(u"a.DET");
    EXPECT_EQ(a, again);
    EXPECT_EQ(g_counts.created, 1);
    EXPECT_EQ(things.RefCount(u"a.DET"), 2);
    things.Release(a);
    EXPECT_EQ(a, nullptr) << "the caller's pointer";
    EXPECT_EQ(things.RefCount(u"a.DET"), 1) << "still in use";
    // Release nulls the variable it is given, so the address is saved here to recognise the
    // revived object.
    Thing* kept = again;
    things.Release(again);
    EXPECT_EQ(things.ReleasedCount(), 1u);
    EXPECT_EQ(things.GetObject(u"a.DET"), kept) << "revived";
    EXPECT_EQ(g_counts.created, 1) << "without a load";
}

// With a size of 5, releasing k0 to k4 destroys nothing and releasing k5 pushes out k0, the
// oldest. Asking for k0 again is therefore the seventh creation after the first six.
TEST_F(XmFlyWeightTest, ThePoolSizeBoundsTheReleasedObjects) {
    Things things(5);
    std::vector<Thing*> held;
    for (int i = 0; i < 6; ++i)
        held.push_back(things.GetObject(u"k" + std::u16string(1, char16_t(u'0' + i))));
    for (int i = 0; i < 5; ++i) things.Release(held[i]);
    EXPECT_EQ(g_counts.destroyed, 0);
    things.Release(held[5]);
    EXPECT_EQ(g_counts.destroyed, 1) << "the first released goes at the sixth";
    EXPECT_EQ(things.ReleasedCount(), 5u);
    things.GetObject(u"k0");
    EXPECT_EQ(g_counts.created, 7) << "the evicted one loads anew";
}

// A failed load reports 10201 and leaves the 64 records free. Releasing a pointer the cache never
// gave out reports 10306 and does not null it.
TEST_F(XmFlyWeightTest, FailuresReportAndForeignPointersAreKept) {
    Things things(5);
    g_counts.failCreate = true;
    EXPECT_EQ(things.GetObject(u"none.DET"), nullptr);
    EXPECT_EQ(things.Pool().FreeCount(), 64u) << "no record used";
    Thing foreign;
    Thing* pointer = &foreign;
    things.Release(pointer);
    EXPECT_EQ(pointer, &foreign);
    EXPECT_EQ(codes, (std::vector<int32_t>{10201, 10306}));
}

TEST_F(XmFlyWeightTest, RecordsExtendByThirtyTwoAndReleaseAllDestroysEverything) {
    Things things(100);
    std::vector<Thing*> held;
    for (int i = 0; i < 65; ++i) held.push_back(things.GetObject(Key(i)));
    EXPECT_EQ(things.Pool().MasterCount(), 96u) << "the 65th extends by 32";
    things.ReleaseAll();
    EXPECT_EQ(g_counts.destroyed, 65) << "held ones too";
    EXPECT_EQ(things.InUseCount(), 0u);
    // The 96 records all lie free after ReleaseAll, and giving back 32 leaves 64.
    EXPECT_EQ(things.Pool().FreeCount(), 64u) << "more than 64 lying free gave 32 back";
    EXPECT_NE(things.GetObject(Key(0)), nullptr);
    EXPECT_EQ(g_counts.created, 66) << "loaded anew after ReleaseAll";
}

TEST_F(XmFlyWeightTest, UnsharedRequestsGetCopiesOfOneSharedLoad) {
    CopiedThings things(5);
    Thing* first = things.GetObject(u"m.DET");
    Thing* second = things.GetObject(u"m.DET");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->copyOf, 1);
    EXPECT_EQ(g_counts.created, 1);
    EXPECT_EQ(things.RefCount(u"m.DET"), 2);
    things.Release(first);
    things.Release(second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(things.ReleasedCount(), 1u) << "the shared one released";
    // The shared object is not among the two destroyed: it waits in the released list until
    // ReleaseAll.
    EXPECT_EQ(g_counts.destroyed, 2) << "both copies";

    g_counts.failCopy = true;
    EXPECT_EQ(things.GetObject(u"m.DET"), nullptr);
    EXPECT_EQ(things.RefCount(u"m.DET"), 0) << "the shared reference given back";
    g_counts.failCopy = false;
    things.GetObject(u"m.DET");
    things.ReleaseAll();
    EXPECT_EQ(things.CopyCount(), 0u);
    EXPECT_EQ(things.ReleasedCount(), 0u);
}

}  // namespace
