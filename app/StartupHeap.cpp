#include "app/StartupHeap.h"

#include <sys/mman.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The allocator laid out here is the C library's; under the address
// sanitizer its own allocator is in charge.
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
#define STARTUP_HEAP_LAYOUT 1
#endif

namespace {

#if defined(STARTUP_HEAP_LAYOUT)
// About what the start allocates up to the main window's first paint, the
// two windows' pictures included: no more, so that the last large page is
// used and the start's peak memory stays what it was.
constexpr size_t kStartHeap = size_t(6) << 20;
constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
// Blocks up to this size come from the heap while the start runs.
constexpr int kStartMmapThreshold = 16 << 20;
// The allocator's own defaults.
constexpr int kMmapThreshold = 128 * 1024;
constexpr int kTrimThreshold = 128 * 1024;

bool LargePagesOnRequest()
{
    FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!f)
        return false;
    char line[128] = {};
    const bool given = std::fgets(line, sizeof line, f) && !std::strstr(line, "[never]");
    std::fclose(f);
    return given;
}
#endif

}  // namespace

StartupHeap::StartupHeap()
{
#if defined(STARTUP_HEAP_LAYOUT)
    if (!LargePagesOnRequest())
        return;
    mallopt(M_MMAP_THRESHOLD, kStartMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, 2 * kStartMmapThreshold);
    // One block extends the heap by the start's need. Its head, up to the
    // first large-page boundary, stays taken and is never written, so it is
    // never in memory; the rest goes back to the heap's end, where the
    // start's blocks then come from.
    char* block = static_cast<char*>(std::malloc(kStartHeap));
    if (!block) {
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
        return;
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (start + kStartHeap) & ~(kLargePage - 1);
    // A block's header comes before it: the next block starts at the boundary.
    const size_t head = first - start;
    head_ = std::realloc(block, head > 2 * sizeof(size_t) ? head - 2 * sizeof(size_t) : 1);
    if (!head_)
        head_ = block;  // still the whole reserve: it is freed on release
    if (end > first && madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE) == 0) {
        largeBegin_ = reinterpret_cast<const char*>(first);
        largeEnd_ = reinterpret_cast<const char*>(end);
    }
    prepared_ = true;
#endif
}

StartupHeap::~StartupHeap()
{
    Release();
}

void StartupHeap::Release()
{
#if defined(STARTUP_HEAP_LAYOUT)
    if (!prepared_)
        return;
    prepared_ = false;
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    std::free(head_);
    head_ = nullptr;
    largeBegin_ = largeEnd_ = nullptr;
#endif
}
