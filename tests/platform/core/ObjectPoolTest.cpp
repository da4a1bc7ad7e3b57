#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/ObjectPool.h"

using platform::ObjectPool;

namespace {

// Sizes no object of the engine has, so the counts below are the test's alone.
struct SizeCase {
    std::size_t size;
    std::size_t rounded;
};

}  // namespace

TEST(ObjectPool, HandsOutSeparateAlignedBlocksAndReusesFreedOnesWithoutNewChunks) {
    for (const SizeCase c : {SizeCase{1000, 1008}, SizeCase{993, 1008}, SizeCase{1, 16}, SizeCase{0, 16}}) {
        SCOPED_TRACE(c.size);
        const std::size_t inUse = ObjectPool::BlocksInUse(c.size);
        // More than one chunk's worth, each block filled with its own number.
        constexpr int kCount = 100;
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < kCount; ++i) {
            auto* block = static_cast<unsigned char*>(ObjectPool::Allocate(c.size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % ObjectPool::kStep, 0u);
            std::memset(block, i, std::max<std::size_t>(c.size, 1));
            blocks.push_back(block);
        }
        EXPECT_EQ(ObjectPool::BlocksInUse(c.size), inUse + kCount);
        // No two overlap: every block still holds its own number, and they lie a whole block apart.
        for (int i = 0; i < kCount; ++i) {
            for (std::size_t b = 0; b < std::max<std::size_t>(c.size, 1); ++b)
                ASSERT_EQ(blocks[i][b], static_cast<unsigned char>(i)) << "block " << i << " byte " << b;
        }
        std::vector<unsigned char*> sorted = blocks;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i)
            EXPECT_GE(static_cast<std::size_t>(sorted[i] - sorted[i - 1]), c.rounded);

        const std::size_t chunks = ObjectPool::ChunkCount(c.size);
        for (unsigned char* block : blocks)
            ObjectPool::Free(block, c.size);
        EXPECT_EQ(ObjectPool::BlocksInUse(c.size), inUse);
        std::set<unsigned char*> again;
        for (int i = 0; i < kCount; ++i)
            again.insert(static_cast<unsigned char*>(ObjectPool::Allocate(c.size)));
        EXPECT_EQ(again, std::set<unsigned char*>(blocks.begin(), blocks.end())) << "the freed blocks come back";
        EXPECT_EQ(ObjectPool::ChunkCount(c.size), chunks);
        for (unsigned char* block : again)
            ObjectPool::Free(block, c.size);
    }
}

TEST(ObjectPool, BlocksOfOneSizeComeFromChunksOfTheirOwnAndLargeOnesFromTheHeap) {
    // Side by side in the order asked for, from a chunk that starts on a cache line, whatever is asked
    // for of other sizes in between (968 bytes: a size nothing else here asks for).
    void* first = ObjectPool::Allocate(968);
    void* other = ObjectPool::Allocate(984);
    void* second = ObjectPool::Allocate(968);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 64, 0u);
    EXPECT_EQ(static_cast<char*>(second) - static_cast<char*>(first), 976);
    EXPECT_EQ(ObjectPool::ChunkCount(968), 1u);
    ObjectPool::Free(first, 968);
    ObjectPool::Free(other, 984);
    ObjectPool::Free(second, 968);

    const std::size_t large = ObjectPool::kLargest + 1;
    void* big = ObjectPool::Allocate(large);
    std::memset(big, 1, large);
    EXPECT_EQ(ObjectPool::ChunkCount(large), 0u);
    EXPECT_EQ(ObjectPool::BlocksInUse(large), 0u);
    ObjectPool::Free(big, large);
}
