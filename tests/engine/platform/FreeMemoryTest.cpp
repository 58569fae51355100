// A level let go leaves its freed blocks in the middle of the heap, below blocks still in use,
// where the allocator keeps their pages resident until they are handed back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FreeMemory.h"
#include "support/Sanitizers.h"

namespace {

// The process's resident anonymous memory, in kB (-1 when /proc cannot tell).
long FreeMemoryTestResidentAnonKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0)
            return std::atol(line.c_str() + 8);
    }
    return -1;
}

TEST(FreeMemory, HandsTheFreedMiddleOfTheHeapBackToTheSystem) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc's heap is handed back";
#endif
    if (testing_support::kAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine";
    if (FreeMemoryTestResidentAnonKb() < 0)
        GTEST_SKIP() << "no /proc/self/status";

    // 64 MB in blocks small enough for the heap itself, written so their pages are resident,
    // and one block above them still in use: the heap's top cannot simply shrink.
    constexpr size_t kBlock = 1024;
    constexpr size_t kBlocks = 64 * 1024;
    std::vector<void*> blocks(kBlocks);
    for (void*& block : blocks) {
        block = std::malloc(kBlock);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kBlock);
    }
    void* above = std::malloc(kBlock);
    ASSERT_NE(above, nullptr);
    std::memset(above, 1, kBlock);
    volatile char seen = 0;  // read back, so that no block can be left out as unused
    for (void* block : blocks) {
        seen = seen + static_cast<const char*>(block)[kBlock - 1];
        std::free(block);
    }

    const long before = FreeMemoryTestResidentAnonKb();
    EXPECT_TRUE(platform::ReturnFreeMemory());
    const long after = FreeMemoryTestResidentAnonKb();
    std::free(above);
    EXPECT_GT(before - after, 32 * 1024)
        << "resident before " << before << " kB, after " << after << " kB";
}

}  // namespace
