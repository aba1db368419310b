/*
 * Ties a node to the shared action runner and scheduler, which hold its actions and timed calls
 * under the node's own address. Two flags record whether the node ever used either service, so
 * nodes without any skip most of those calls. The flags may stay set after the work has ended, so
 * the queries still ask the service. Pausing changes a field first and then lets syncSchedules
 * pass the new state on.
 */
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr const char* kUpdateKey = "Node::update";

}  // namespace

void Node::run(Action action, int tag) {
    hadActions_ = true;
    actionRunner().start(*this, std::move(action), tag);
}

void Node::stopActions(int tag) {
    if (hadActions_) actionRunner().stop(*this, tag);
}

void Node::stopAllActions() {
    if (std::exchange(hadActions_, false)) actionRunner().stop(*this);
}

bool Node::hasAction(int tag) const {
    return hadActions_ && actionRunner().has(*this, tag);
}

bool Node::hasActions() const {
    return hadActions_ && actionRunner().has(*this);
}

void Node::schedule(std::string key, Timing timing, std::function<void(float)> function) {
    hadSchedules_ = true;
    scheduler().schedule(this, std::move(key), timing, std::move(function));
    // A call added while the node's time stands still must be paused at once, or it would run
    // before the node does.
    if (!isTimeRunning()) syncSchedules();
}

void Node::scheduleOnce(std::string key, float delay, Callback function) {
    hadSchedules_ = true;
    scheduler().scheduleOnce(this, std::move(key), delay, std::move(function));
    if (!isTimeRunning()) syncSchedules();
}

void Node::unschedule(std::string_view key) {
    scheduler().cancel(this, key);
}

void Node::unscheduleAll() {
    if (std::exchange(hadSchedules_, false)) scheduler().cancelAll(this);
}

bool Node::isScheduled(std::string_view key) const {
    return scheduler().isScheduled(this, key);
}

void Node::startUpdates() {
    // A second start is ignored. update receives the fixed kTickSeconds, not the time that the
    // scheduler passes.
    if (!isScheduled(kUpdateKey)) schedule(kUpdateKey, {}, [this](float) { update(kTickSeconds); });
}

void Node::pause() {
    paused_ = true;
    syncSchedules();
}

void Node::resume() {
    // This clears only the node's own pause; isTimeRunning still decides whether the schedules
    // run.
    paused_ = false;
    syncSchedules();
}

void Node::stopTimeInTree() {
    stopAllActions();
    unscheduleAll();
    for (const Ptr<Node>& child : children_) child->stopTimeInTree();
}

void Node::syncSchedules() {
    if (!hadSchedules_) return;
    if (isTimeRunning()) {
        scheduler().resume(this);
    } else {
        scheduler().pause(this);
    }
}

}  // namespace engine
