#include <gtest/gtest.h>
#include <malloc.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/StartupHeap.h"

namespace {

// Whether the system may back the mapping holding `address` with large pages
// (the kernel's own "THPeligible" of that mapping); none where it does not say.
std::optional<bool> LargePagesAllowedAt(const void* address)
{
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-')
            inside = at >= from && at < to;
        else if (inside && line.rfind("THPeligible:", 0) == 0)
            return std::stoi(line.substr(12)) == 1;
    }
    return std::nullopt;
}

}  // namespace

// The start's blocks, a window's picture as well, come from the part of the
// heap laid out for large pages; a block larger than the start's need is
// still mapped apart, as the allocator does by itself.
TEST(StartupHeapTest, TheStartsBlocksLieInLargePages)
{
    StartupHeap heap;
    if (!heap.Prepared())
        GTEST_SKIP() << "the system gives no large pages on request";
    ASSERT_NE(heap.LargeBegin(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(heap.LargeBegin()) % (uintptr_t(2) << 20), 0u);
    EXPECT_GE(heap.LargeEnd() - heap.LargeBegin(), 6 << 20);
    EXPECT_NE(LargePagesAllowedAt(heap.LargeBegin()), std::optional<bool>(false));

    // The main window's picture, 820 × 657 pixels of four bytes.
    const size_t pictureBytes = size_t(820) * 657 * 4;
    const size_t mappedBefore = mallinfo2().hblkhd;
    auto* picture = static_cast<char*>(std::malloc(pictureBytes));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    EXPECT_GE(picture, heap.LargeBegin());
    EXPECT_LE(picture + pictureBytes, heap.LargeEnd());

    void* large = std::malloc(size_t(16) << 20);
    ASSERT_NE(large, nullptr);
    EXPECT_GT(mallinfo2().hblkhd, mappedBefore);
    std::free(large);

    heap.Release();
    heap.Release();
    EXPECT_FALSE(heap.Prepared());
    std::free(picture);
}
