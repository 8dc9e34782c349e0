#pragma once

// The memory the start fills, taken in large pages where the system gives
// them on request (transparent huge pages not switched off). The start
// writes several megabytes for the first time (its windows and grids, the
// pictures the two windows are painted into), and each small page written
// for the first time costs a page fault, which on a virtual machine can
// cost more than the work done on the page. On construction the heap is
// extended once by the start's usual need, aligned so that what follows lies
// in large pages, and blocks of up to that size come from it (as the C
// library arranges itself once such a block has been freed). Release() (or
// the destructor) frees the head left before the first large page.
class StartupHeap {
public:
    StartupHeap();
    ~StartupHeap();
    StartupHeap(const StartupHeap&) = delete;
    StartupHeap& operator=(const StartupHeap&) = delete;

    // The start is over; again does nothing.
    void Release();
    // The heap was laid out in large pages (the system gives them on request).
    bool Prepared() const { return prepared_; }
    // The heap's range advised for large pages, empty when not prepared.
    const char* LargeBegin() const { return largeBegin_; }
    const char* LargeEnd() const { return largeEnd_; }

private:
    bool prepared_ = false;
    void* head_ = nullptr;
    const char* largeBegin_ = nullptr;
    const char* largeEnd_ = nullptr;
};
