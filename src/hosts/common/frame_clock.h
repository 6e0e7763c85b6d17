#pragma once
// The pace of the frame loop. While something changed in the last second,
// or a sound plays, frames come at the display's rate; otherwise the loop
// sleeps until an event or a short timeout, and the next tick gets the real
// time that went by. The duel clocks must follow the wall, so a stall (a
// window drag, a suspended machine) is handed on whole; the behaviours are
// built for long frames. Only an absurd gap is cut, to keep floats sane.
namespace duelboard {

class FrameClock {
public:
    // Idle wake-ups: often enough for a clock shown in seconds to look right.
    static constexpr int kIdleWaitMs = 80;
    static constexpr double kBusyFor = 1.0;
    static constexpr float kLongestFrame = 24 * 3600.0f;

    explicit FrameClock(int refreshHz) : frame_(1.0 / (refreshHz > 0 ? refreshHz : 60)) {}

    void BeginFrame(double now) { frameStart_ = now; }
    // Whether frames should come at full rate.
    bool Busy(bool soundPlaying) const { return soundPlaying || frameStart_ - lastChange_ < kBusyFor; }
    // Seconds since the previous call; 0 on the first.
    float Elapsed(double now) {
        const double dt = lastTick_ < 0 ? 0.0 : now - lastTick_;
        lastTick_ = now;
        if (!(dt > 0)) return 0.0f;
        return dt > kLongestFrame ? kLongestFrame : static_cast<float>(dt);
    }
    void Changed(double now) { lastChange_ = now; }
    // What is left of this frame's share of time, in whole milliseconds.
    int BusyWaitMs(double now) const {
        const double left = frame_ - (now - frameStart_);
        return left > 0.001 ? static_cast<int>(left * 1000.0) : 0;
    }

private:
    double frame_;
    double frameStart_ = 0;
    double lastTick_ = -1;
    double lastChange_ = -1e9;
};

}  // namespace duelboard
