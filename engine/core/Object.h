#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace engine {

/// The base of everything that is reference counted. Main thread only.
///
/// `make` and `create` return a plain pointer that stays valid to the end of the tick; a parent node or
/// a `Ptr` keeps the object beyond that. Plain pointers never own.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Keeps the object alive to the end of this tick, whoever lets go of it meanwhile.
    void keepForTick();

    /// Lets go of everything kept for the tick. The director calls it.
    static void releaseTickObjects();

private:
    template <class T>
    friend class Ptr;
    template <class T>
    friend class Weak;

    void addOwner() { ++owners_; }
    void dropOwner();
    std::weak_ptr<void> lifeToken();

    int owners_ = 0;
    bool ending_ = false;
    std::shared_ptr<void> lifeToken_;
};

/// Shares the ownership of an Object. `T` may be incomplete where the pointer is only declared, copied
/// or destroyed.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* target) : Ptr(target, target) {}
    Ptr(const Ptr& other) : Ptr(other.target_, other.object_) {}
    Ptr(Ptr&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
    template <std::derived_from<T> U>
    Ptr(const Ptr<U>& other) : Ptr(other.get()) {}

    ~Ptr() {
        if (object_) object_->dropOwner();
    }

    Ptr& operator=(Ptr other) noexcept {
        std::swap(target_, other.target_);
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return target_; }
    T* operator->() const { return target_; }
    T& operator*() const { return *target_; }
    operator T*() const { return target_; }

private:
    Ptr(T* target, Object* object) : target_(target), object_(object) {
        if (object_) object_->addOwner();
    }

    T* target_ = nullptr;
    Object* object_ = nullptr;
};

/// Watches an Object without owning it: for callbacks that may come after it is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) : target_(target) {
        if (target) life_ = static_cast<Object*>(target)->lifeToken();
    }

    /// The object, or null once it is being destroyed.
    T* get() const { return life_.expired() ? nullptr : target_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

/// Constructs an object that lives to the end of the tick unless something keeps it.
template <class T, class... Args>
T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->keepForTick();
    return object;
}

/// Two-phase construction: the default constructor, then `init(args...)`. Null when `init` fails.
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = make<T>();
    return object->init(std::forward<Args>(args)...) ? object : nullptr;
}

}  // namespace engine
