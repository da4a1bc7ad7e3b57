#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/ObjRef.h"

using platform::ObjRef;
using platform::detail::LivenessTable;

namespace {

// The least an object is: enough to be made, referred to and destroyed.
class Plain : public platform::Object {
public:
    const std::string& name() const override { return _name; }
    std::string TypeName() const override { return "Plain"; }

private:
    std::string _name = "plain";
};

}  // namespace

// A destroyed object's slot goes to the next object made: references to the first must still read it
// gone, and the new one's references read it alive.
TEST(ObjectLiveness, AReferenceToADestroyedObjectStaysGoneWhenItsSlotIsTakenAgain) {
    auto first = std::make_unique<Plain>();
    const ObjRef<Plain> toFirst = first.get();
    const platform::detail::Liveness firstLiveness = first->liveness();
    first.reset();
    EXPECT_EQ(toFirst.get(), nullptr);

    auto second = std::make_unique<Plain>();
    ASSERT_EQ(second->liveness().slot, firstLiveness.slot) << "the last slot released is taken first";
    EXPECT_NE(second->liveness(), firstLiveness) << "a pair names one object for good";
    const ObjRef<Plain> toSecond = second.get();
    EXPECT_EQ(toFirst.get(), nullptr);
    EXPECT_FALSE(toFirst);
    EXPECT_EQ(toSecond.get(), second.get());
    EXPECT_FALSE(LivenessTable::IsAlive(platform::detail::Liveness{}));
}

// Objects made and destroyed all the time, more of them over time than a chunk of slots holds, use the
// slots released before them: the table grows no further than the most alive at once.
TEST(ObjectLiveness, ReleasedSlotsComeBackSoMakingAndDestroyingObjectsNeedsNoNewChunks) {
    const std::size_t inUse = LivenessTable::SlotsInUse();
    std::vector<std::unique_ptr<Plain>> crowd;
    crowd.reserve(100);
    for (int i = 0; i < 100; ++i)
        crowd.push_back(std::make_unique<Plain>());
    EXPECT_EQ(LivenessTable::SlotsInUse(), inUse + 100);
    crowd.clear();
    EXPECT_EQ(LivenessTable::SlotsInUse(), inUse);

    const std::size_t chunks = LivenessTable::ChunkCount();
    for (std::uint32_t round = 0; round < 3 * LivenessTable::kChunkSlots / 100; ++round) {
        for (int i = 0; i < 100; ++i)
            crowd.push_back(std::make_unique<Plain>());
        crowd.clear();
    }
    EXPECT_EQ(LivenessTable::ChunkCount(), chunks);
    EXPECT_EQ(LivenessTable::SlotsInUse(), inUse);
}
