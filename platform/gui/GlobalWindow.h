#pragma once
#include <cstddef>

// The global instance of a long-lived window that the start-up may leave
// unbuilt: it is then built the first time the program uses it (reads the
// pointer, calls through it), so the start-up builds only what the user sees.
// It reads and assigns like the plain pointer it replaces. Comparing it with
// a window never builds it: an unbuilt window equals no existing one.
template <class T>
class GlobalWindow {
public:
    using Builder = T* (*)();

    GlobalWindow() = default;
    GlobalWindow(const GlobalWindow&) = delete;
    GlobalWindow& operator=(const GlobalWindow&) = delete;

    GlobalWindow& operator=(T* window)
    {
        window_ = window;
        builder_ = nullptr;
        return *this;
    }

    // Leaves the window unbuilt; `builder` builds it and assigns it here.
    void BuildOnFirstUse(Builder builder)
    {
        window_ = nullptr;
        builder_ = builder;
    }

    T* get() const
    {
        if (!window_ && builder_) {
            const Builder build = builder_;
            builder_ = nullptr;  // the window's own constructor may read the instance
            build();
        }
        return window_;
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

    // The window when it is built, else null; builds nothing.
    T* Built() const { return window_; }
    bool Pending() const { return !window_ && builder_; }

    template <class P>
    friend bool operator==(const GlobalWindow& g, P* p)
    {
        return p ? g.window_ == p : g.get() == nullptr;
    }
    friend bool operator==(const GlobalWindow& g, std::nullptr_t) { return g.get() == nullptr; }

private:
    mutable T* window_ = nullptr;
    mutable Builder builder_ = nullptr;
};
