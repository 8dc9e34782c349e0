#pragma once
#include <memory>
#include <utility>

// The working object of a window (the global the rest of the program reads,
// such as Asfalt): the one the start-up made, which outlives the window,
// else one the window makes from `args` and owns.
template <class M>
class WorkingObject {
public:
    template <class... Args>
    explicit WorkingObject(M*& global, Args&&... args) : global_(global)
    {
        if (!global_) {
            own_ = std::make_unique<M>(std::forward<Args>(args)...);
            global_ = own_.get();
        }
        object_ = global_;
    }
    ~WorkingObject()
    {
        if (own_ && global_ == own_.get())
            global_ = nullptr;
    }
    WorkingObject(const WorkingObject&) = delete;
    WorkingObject& operator=(const WorkingObject&) = delete;

    // Whether the object is the window's own rather than the start-up's.
    bool Owned() const { return own_ != nullptr; }
    M* get() const { return object_; }
    M* operator->() const { return object_; }
    M& operator*() const { return *object_; }

private:
    M*& global_;
    std::unique_ptr<M> own_;
    M* object_;
};
