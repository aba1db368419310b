#pragma once

#include <functional>
#include <string>
#include <vector>

struct timeval;

/// Counts wall-clock seconds down or up, stepped by the scheduler, so that a stall does not slow it.
///
/// A count-down never has more left than its start value less the monotonic seconds since its start, so that
/// a wall clock set back while it runs does not lengthen it; one set forward still ends it early, and time
/// asleep still counts. Main thread only. A timer may be a global, and its functions may restart, stop or
/// destroy it.
class MyTimer {
public:
    enum class Mode { CountUp = 0, CountDown = 1 };
    enum class Style {
        Days = 0,       ///< "2 Days"
        Seconds = 1,    ///< "08"
        Clock = 2,      ///< "01:00", with hours only from the first one on
        FullClock = 3,  ///< "00:01:00"
    };
    using Tick = std::function<void(double seconds)>;

    MyTimer();
    ~MyTimer();
    MyTimer(const MyTimer&) = delete;
    MyTimer& operator=(const MyTimer&) = delete;

    /// Starts or restarts from `value`. An interval of 0 is every frame. A count-down ends, with a last
    /// tick of 0 and then `onEnd`, at the first step with less than 0.2 s left.
    void schedule(Tick onTick, double delay, double interval, double value, Mode mode,
                  std::function<void()> onEnd = {});
    /// Stops without calling the end function, and returns the value.
    double unschedule();
    /// One step, at once.
    void runTaskOnce();
    /// Brings the value up to date.
    void calcSecond();
    /// Seconds left or counted, as of the last step.
    double getValue() const { return value_; }

    bool isScheduled() const { return scheduled_; }
    bool isScheduled2() const { return false; }
    /// Time spent paused is not counted.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    /// Rounds to whole seconds.
    static std::string format(double seconds, Style style);
    static double timevalToSecond(const timeval& time);
    /// Cuts off at whole microseconds.
    static timeval secondToTimeval(double seconds);

    /// Every live timer. Never destroyed, so that global timers may come and go in any order.
    static std::vector<MyTimer*>& _list();

    std::string name;

private:
    std::function<void()> onEnd_;
    Tick onTick_;
    bool scheduled_ = false;
    bool paused_ = false;
    double value_ = 0;
    double reference_ = 0;  ///< The wall-clock moment up to which the value is counted.
    double pausedAt_ = 0;
    /// Seconds: the most that a count-down may have left, counted on the monotonic clock.
    double ceiling_ = 0;
    double steadyReference_ = 0;  ///< The monotonic moment up to which the ceiling is counted.
    double steadyPausedAt_ = 0;
    Mode mode_ = Mode::CountUp;
};
