#pragma once

// The memory the start fills, taken in large pages where the system gives
// them on request (transparent huge pages not switched off). The start
// writes several megabytes for the first time (its windows and grids, the
// pictures the two windows are painted into), and each small page written
// for the first time costs a page fault, which on a virtual machine can
// cost more than the work done on the page. From construction until
// Release() the allocator keeps blocks of up to 16 MiB in its heap, which is
// extended once by the start's usual need, aligned so that what follows
// lies in large pages. Release() (or the destructor) gives the allocator its
// usual settings back, and with them the heap's unused end.
class StartupHeap {
public:
    StartupHeap();
    ~StartupHeap();
    StartupHeap(const StartupHeap&) = delete;
    StartupHeap& operator=(const StartupHeap&) = delete;

    // Back to the allocator's usual ways; again does nothing.
    void Release();
    // The heap was prepared: the system gives large pages on request.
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
