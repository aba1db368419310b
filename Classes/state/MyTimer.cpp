/*
 * Keeps a timer's value by adding up the time between steps. `schedule` sets a reference moment on
 * each of two clocks, and the scheduler then calls `runTaskOnce`, where `calcSecond` moves the
 * value and both references up to now before the tick hears of it. Since a count starts from the
 * last reference, extra calls count no moment twice. A pause freezes now, and resuming shifts the
 * references past it.
 */
#include "Classes/state/MyTimer.h"

#include <fmt/core.h>
#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"

namespace {

constexpr char kKey[] = "Timer0";
/// A count-down with less than this left is over.
constexpr double kEndSeconds = 0.2;
/// Seconds by which the wall clock's count may pass the monotonic one's before the wall clock counts as set
/// back: more than the rounding of the two readings and the moment between them.
constexpr double kClockNoise = 0.01;

constexpr double kMicrosPerSecond = 1e6;
constexpr long long kSecondsPerMinute = 60;
constexpr long long kSecondsPerHour = 3600;
constexpr long long kSecondsPerDay = 86400;

}  // namespace

std::vector<MyTimer*>& MyTimer::_list() {
    static auto& timers = *new std::vector<MyTimer*>;
    return timers;
}

MyTimer::MyTimer() {
    _list().push_back(this);
}

MyTimer::~MyTimer() {
    // The scheduled lambda holds `this`, so it has to go before the timer does.
    engine::scheduler().cancelAll(this);
    std::erase(_list(), this);
}

void MyTimer::schedule(Tick onTick, double delay, double interval, double value, Mode mode,
                       std::function<void()> onEnd) {
    engine::scheduler().cancelAll(this);
    onTick_ = std::move(onTick);
    onEnd_ = std::move(onEnd);
    scheduled_ = true;
    paused_ = false;
    value_ = value;
    ceiling_ = value;
    mode_ = mode;
    delay = std::max(delay, 0.0);
    // Both references lie ahead by the delay, so the wait is not counted: after a delay of 3 s, a
    // step 5 s from the start counts 2.
    reference_ = engine::clock::wallSeconds() + delay;
    steadyReference_ = engine::clock::monotonicSeconds() + delay;
    const engine::Timing timing{.interval = static_cast<float>(interval), .delay = static_cast<float>(delay)};
    engine::scheduler().schedule(this, kKey, timing, [this](float) { runTaskOnce(); });
}

double MyTimer::unschedule() {
    // This comes before the flags are cleared, so that a paused timer is counted to its pause and
    // not to now. A stopped one keeps its value.
    if (scheduled_) calcSecond();
    engine::scheduler().cancelAll(this);
    scheduled_ = false;
    paused_ = false;
    return value_;
}

void MyTimer::runTaskOnce() {
    if (!scheduled_) return;
    calcSecond();
    engine::notify(onTick_, double{value_});

    // The tick may have stopped or destroyed the timer, and only the scheduler can tell.
    if (!engine::scheduler().isScheduled(this, kKey)) return;
    if (mode_ == Mode::CountDown && value_ < kEndSeconds) {
        // Stopping first lets the end function start the timer again without that run being
        // cancelled. No member is touched afterwards, as the function may destroy the timer.
        unschedule();
        engine::notify(onEnd_);
    }
}

void MyTimer::calcSecond() {
    const double now = paused_ ? pausedAt_ : engine::clock::wallSeconds();
    const double steadyNow = paused_ ? steadyPausedAt_ : engine::clock::monotonicSeconds();
    const double elapsed = now - std::exchange(reference_, now);
    const double steadyElapsed = steadyNow - std::exchange(steadyReference_, steadyNow);
    if (mode_ == Mode::CountDown) {
        ceiling_ -= steadyElapsed;
        const double byWall = value_ - elapsed;
        // Say 10 s are left and one passes. With the wall clock set back by 5, `byWall` is 14 and
        // the ceiling of 9 is taken; set forward by 5, `byWall` is 4 and stands.
        const double left = byWall > ceiling_ + kClockNoise ? ceiling_ : byWall;
        value_ = left < kEndSeconds ? 0 : left;
    } else {
        value_ += elapsed;
    }
}

void MyTimer::pause() {
    if (!scheduled_ || paused_) return;
    paused_ = true;
    pausedAt_ = engine::clock::wallSeconds();
    steadyPausedAt_ = engine::clock::monotonicSeconds();
    engine::scheduler().pause(this);
}

void MyTimer::resume() {
    if (!scheduled_ || !paused_) return;
    paused_ = false;
    // With the reference at 100, a pause at 104 and a resume at 110, it moves to 106, so a step at
    // 111 counts 5 s.
    reference_ += engine::clock::wallSeconds() - pausedAt_;
    steadyReference_ += engine::clock::monotonicSeconds() - steadyPausedAt_;
    engine::scheduler().resume(this);
}

double MyTimer::timevalToSecond(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / kMicrosPerSecond;
}

timeval MyTimer::secondToTimeval(double seconds) {
    const auto whole = static_cast<time_t>(seconds);
    return {whole, static_cast<suseconds_t>((seconds - static_cast<double>(whole)) * kMicrosPerSecond)};
}

std::string MyTimer::format(double seconds, Style style) {
    // Unlike rounding, this shows no -1 for a timer that has just run out.
    const auto whole = static_cast<long long>(std::trunc(seconds + 0.5));
    if (style == Style::Days) {
        const long long days = whole / kSecondsPerDay;
        return fmt::format("{} {}", days, days <= 1 ? "Day" : "Days");
    }
    if (style != Style::Clock && style != Style::FullClock) return fmt::format("{:02}", whole);

    const long long hours = whole / kSecondsPerHour;
    const std::string clock =
        fmt::format("{:02}:{:02}", whole % kSecondsPerHour / kSecondsPerMinute, whole % kSecondsPerMinute);
    // The hours come from the rounded seconds, so 3599.6 s give "01:00:00" in either clock style.
    return style == Style::Clock && hours <= 0 ? clock : fmt::format("{:02}:{}", hours, clock);
}
