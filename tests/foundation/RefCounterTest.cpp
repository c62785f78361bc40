/*
 * Tests reference counting by hand, from two threads and through RefPtr. Counted raises a counter
 * owned by the test when it is destroyed, so a deletion can be seen without touching the object
 * afterwards. An object starts with a count of 1, which its creator must give up or hand to a
 * pointer.
 */
#include "foundation/RefCounter.h"
#include "foundation/RefPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class Counted : public RefCounter {
public:
    explicit Counted(std::atomic<int>& deletions) : deletions_(deletions) {}
    ~Counted() override { ++deletions_; }

private:
    std::atomic<int>& deletions_;
};

} // namespace

TEST(RefCounterTest, LastDecRefDeletes)
{
    std::atomic<int> deletions{0};
    auto* once = new Counted(deletions);
    EXPECT_EQ(once->GetRefCount(), 1);
    once->DecRef();
    EXPECT_EQ(deletions, 1);

    auto* twice = new Counted(deletions);
    twice->IncRef();
    twice->DecRef();
    EXPECT_EQ(deletions, 1);
    twice->DecRef();
    EXPECT_EQ(deletions, 2);
}

TEST(RefCounterTest, TwoThreadsHammeringOneObject)
{
    // The mended fault: a plain count loses updates when proxies are
    // referenced and released on several threads, giving a double delete or
    // a leak. The sanitizers catch either.
    std::atomic<int> deletions{0};
    auto* object = new Counted(deletions);
    std::atomic<bool> go{false};
    auto hammer = [&] {
        while (!go) {
        }
        for (int i = 0; i < 200000; ++i) {
            // Each pass is balanced and the creator's reference stays, so the count moves between
            // 1 and 5 and must be back at 1 after the joins.
            object->IncRef();
            object->IncRef();
            object->DecRef();
            object->DecRef();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back(hammer);
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(object->GetRefCount(), 1);
    object->DecRef();
    EXPECT_EQ(deletions, 1);
}

TEST(RefCounterTest, RefPtrHoldsAndReleases)
{
    std::atomic<int> deletions{0};
    {
        RefPtr<Counted> first = MakeRef<Counted>(deletions);
        EXPECT_EQ(first->GetRefCount(), 1);
        RefPtr<Counted> copy = first;
        EXPECT_EQ(first->GetRefCount(), 2);
        RefPtr<RefCounter> base = copy;
        EXPECT_EQ(first->GetRefCount(), 3);
        RefPtr<Counted> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(first->GetRefCount(), 3);
        // Share adds a reference of its own, 3 to 4, where the move above only passed one on.
        RefPtr<Counted> shared = RefPtr<Counted>::Share(first.get());
        EXPECT_EQ(first->GetRefCount(), 4);
        shared = moved;
        EXPECT_EQ(first->GetRefCount(), 4);
        base.reset();
        EXPECT_EQ(first->GetRefCount(), 3);
        // Leaves moved and shared, a count of 2, so nothing is deleted until the block ends.
        first = nullptr;
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);

    Counted* raw = new Counted(deletions);
    // Adopt takes over the creator's reference and release hands it back uncounted, so one DecRef
    // deletes.
    RefPtr<Counted> adopted = RefPtr<Counted>::Adopt(raw);
    EXPECT_EQ(adopted.release(), raw);
    raw->DecRef();
    EXPECT_EQ(deletions, 2);
}
