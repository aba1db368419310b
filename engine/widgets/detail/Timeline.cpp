/*
 * Plays keyed tracks: update adds up the time and applies to each living target the value that
 * valueAt finds between the two nearest keys.
 */
#include "engine/widgets/detail/Timeline.h"

#include <algorithm>

namespace engine {
namespace {

Timeline::Value valueAt(const std::vector<Timeline::Key>& keys, double elapsed) {
    const float length = keys.back().seconds;
    // The last key's time is the length of a round. It is 0 for a lone key at 0, and fmod by zero
    // would give NaN.
    const auto seconds = static_cast<float>(length > 0 ? std::fmod(elapsed, length) : 0);
    const auto next = std::ranges::upper_bound(keys, seconds, {}, &Timeline::Key::seconds);
    if (next == keys.begin()) return next->value;
    const auto previous = next - 1;
    Timeline::Value value = previous->value;
    if (next == keys.end()) return value;

    // Keys at 1 s and 3 s with values 10 and 20 give at 1.5 s a share of 0.25, so 12.5. The next
    // key is strictly later than this moment, so the divisor is above zero.
    const float share = (seconds - previous->seconds) / (next->seconds - previous->seconds);
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = std::lerp(value[i], next->value[i], share);
    return value;
}

}  // namespace

Timeline::Timeline(std::vector<Track> tracks) : tracks_(std::move(tracks)) {
    setName(kName);
    setVisible(false);
}

void Timeline::play() {
    elapsed_ = 0;
    Timeline::update(0);
    startUpdates();
}

void Timeline::update(float seconds) {
    elapsed_ += seconds;
    for (const Track& track : tracks_) {
        if (Node* target = track.target.get()) track.apply(*target, valueAt(track.keys, elapsed_));
    }
}

}  // namespace engine
