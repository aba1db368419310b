/*
 * Counts an object's owners and deletes it with the last one; the tick's list is itself such an
 * owner.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

std::vector<Ptr<Object>>& tickObjects() {
    static auto& objects = *new std::vector<Ptr<Object>>;
    return objects;
}

}  // namespace

void Object::keepForTick() {
    if (!ending_) tickObjects().emplace_back(this);
}

void Object::releaseTickObjects() {
    // Destructors may keep further objects.
    while (!tickObjects().empty()) std::exchange(tickObjects(), {});
}

void Object::dropOwner() {
    if (--owners_ > 0 || ending_) return;
    // Set before deletion, so that pointers made and dropped by the destructor can't delete the
    // object again.
    ending_ = true;
    // Weak pointers read null from here on, even during the destructor.
    lifeToken_.reset();
    delete this;
}

std::weak_ptr<void> Object::lifeToken() {
    if (!lifeToken_ && !ending_) lifeToken_ = std::make_shared<char>();
    return lifeToken_;
}

}  // namespace engine
