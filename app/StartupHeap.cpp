#include "app/StartupHeap.h"

#include <sys/mman.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The allocator laid out here is the C library's; under the address
// sanitizer its own allocator is in charge.
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
#define STARTUP_HEAP_LAYOUT 1
#endif

namespace {

#if defined(STARTUP_HEAP_LAYOUT)
// What the start allocates up to the main window's first paint (some 6 MiB,
// the two windows' pictures included) and the head before the first
// large-page boundary: three large pages of it are used nearly whole, so the
// start's peak memory grows by less than one.
constexpr size_t kStartHeap = size_t(8) << 20;
constexpr uintptr_t kLargePage = uintptr_t(2) << 20;

// The setting chosen in one of the system's huge-page files ("always
// [madvise] never"), empty when the file cannot be read.
std::string ChosenSetting(const char* file)
{
    FILE* f = std::fopen(file, "r");
    if (!f)
        return {};
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    const char* open = read ? std::strchr(line, '[') : nullptr;
    const char* close = open ? std::strchr(open, ']') : nullptr;
    return close ? std::string(open + 1, close) : std::string();
}

bool LargePagesOnRequest()
{
    // Newer systems set each page size apart; "inherit" follows the whole.
    const std::string size = ChosenSetting("/sys/kernel/mm/transparent_hugepage/hugepages-2048kB/enabled");
    const std::string chosen =
        size.empty() || size == "inherit" ? ChosenSetting("/sys/kernel/mm/transparent_hugepage/enabled") : size;
    return chosen == "always" || chosen == "madvise";
}
#endif

}  // namespace

StartupHeap::StartupHeap()
{
#if defined(STARTUP_HEAP_LAYOUT)
    if (!LargePagesOnRequest())
        return;
    // A block of the start's size mapped and given back raises the
    // allocator's own limit for mapping blocks apart above it (its usual way
    // after a large block is freed): the windows' pictures then come from the
    // heap, and so does the next block, which extends the heap.
    void* volatile probe = std::malloc(kStartHeap);  // volatile: kept, not folded away
    std::free(probe);
    char* block = static_cast<char*>(std::malloc(kStartHeap));
    if (!block)
        return;
    // The block's head, up to the first large-page boundary, stays taken and
    // is never written, so it is never in memory; the rest goes back to the
    // heap's end, where the start's blocks then come from.
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (start + kStartHeap) & ~(kLargePage - 1);
    // A block's header comes before it: the next block starts at the boundary.
    const size_t head = first - start;
    void* const shrunk = std::realloc(block, head > 2 * sizeof(size_t) ? head - 2 * sizeof(size_t) : 1);
    head_ = shrunk ? shrunk : block;
    if (end > first && madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE) == 0) {
        largeBegin_ = reinterpret_cast<const char*>(first);
        largeEnd_ = reinterpret_cast<const char*>(end);
        prepared_ = true;
    }
#endif
}

StartupHeap::~StartupHeap()
{
    Release();
}

void StartupHeap::Release()
{
    prepared_ = false;
    std::free(head_);
    head_ = nullptr;
    largeBegin_ = largeEnd_ = nullptr;
}
