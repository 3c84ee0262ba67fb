#include "platform/win32/system/InstanceMutex.h"

#include <gtest/gtest.h>
#include <optional>

using canvasfall::win32::InstanceMutex;

TEST(InstanceMutex, TellsALaterInstanceThatAnotherRuns)
{
    std::optional<InstanceMutex> first;
    first.emplace();
    EXPECT_FALSE(first->anotherInstanceRunning());

    const InstanceMutex second;
    EXPECT_TRUE(second.anotherInstanceRunning());

    // Once the first has gone, the one still holding the mutex counts as running.
    first.reset();
    const InstanceMutex third;
    EXPECT_TRUE(third.anotherInstanceRunning());
}

TEST(InstanceMutex, IsFreeAgainOnceEveryHolderHasEnded)
{
    {
        const InstanceMutex earlier;
    }
    const InstanceMutex later;
    EXPECT_FALSE(later.anotherInstanceRunning());
}
