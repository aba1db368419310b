/*
 * Hands functions to the engine's scheduler as one-shot timers. Delayed calls get numbered keys
 * that keep them apart, while keyed calls are posted first and reach the timer only when the
 * posted task runs.
 */
#include "Classes/state/AsyncUtils.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kLastCallNumber = 1'000'000;

void scheduleOnce(const std::string& key, float delay, std::function<void()> function) {
    engine::scheduler().scheduleOnce(&engine::director(), key, std::max(delay, 0.0f),
                                     [function = std::move(function)] { engine::notify(function); });
}

}  // namespace

void AsyncUtils::delayCall(float delay, std::function<void()> function) {
    if (!function) return;
    static int callNumber = 0;
    // Counts from 1 to 1,000,000 and then starts over: 1,000,000 % 1,000,000 + 1 is 1, so the
    // number cannot overflow.
    callNumber = callNumber % kLastCallNumber + 1;
    scheduleOnce("asyncUtilsDelayCall" + std::to_string(callNumber), delay, std::move(function));
}

void AsyncUtils::call(const std::string& key, float delay, std::function<void()> function) {
    engine::scheduler().post(
        [key, delay, function = std::move(function)] { scheduleOnce(key, delay, function); });
}

void AsyncUtils::call(const std::string& key, std::function<void()> function) {
    call(key, 0, std::move(function));
}
