/*
 * Checks a queue that takes calls from several threads and runs them on the thread that calls
 * dispatch(). One test covers order, thread and calls posted in mid-dispatch, the other cancelling
 * by owner, where the address of a variable serves as the key.
 */
#include "engine/services/main_thread_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vt {
namespace {

using ::testing::ElementsAre;

TEST(MainThreadQueue, RunsWhatOtherThreadsPostOnTheDispatchingThreadInOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue.post(nullptr, [&ran, &threads, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    // The outer call is the fourth in the queue. Running it posts the inner one, so the first
    // dispatch returns 4 and leaves 99 for the second.
    queue.post(nullptr, [&] { queue.post(nullptr, [&] { ran.push_back(99); }); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the dispatch";

    EXPECT_EQ(queue.dispatch(), 4u);
    EXPECT_THAT(ran, ElementsAre(0, 1, 2));
    for (std::thread::id id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(queue.dispatch(), 1u) << "a call posted during a dispatch waits for the next one";
    EXPECT_THAT(ran, ElementsAre(0, 1, 2, 99));
}

TEST(MainThreadQueue, ACancelledOwnerHearsNothingMoreEvenInTheDispatchUnderWay) {
    MainThreadQueue queue;
    int first = 0, second = 0;
    const int ownerA = 0, ownerB = 0;
    queue.post(&ownerA, [&] {
        ++first;
        // Both ownerB calls are already queued behind this one; they are dropped and not counted,
        // so dispatch() returns 2.
        queue.cancel(&ownerB);
    });
    queue.post(&ownerB, [&] { ++second; });
    queue.post(&ownerA, [&] { ++first; });
    queue.post(&ownerB, [&] { ++second; });
    EXPECT_EQ(queue.dispatch(), 2u);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue.pending(), 0u);
}

} // namespace
} // namespace vt
