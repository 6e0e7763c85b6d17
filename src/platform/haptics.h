#pragma once
// The device's buzz, where it has one: players feel a change of life points
// without looking, and a total brought to 0 more strongly. A host without a
// buzz takes the calls and does nothing.
#include <cstdint>
#include <vector>

namespace duelboard {

enum class Buzz : std::uint8_t {
    Tick,  // a change of life points
    Long,  // a total brought to 0
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Pulse(Buzz kind) = 0;
};

// A device without a buzz.
class NoHaptics : public Haptics {
public:
    void Pulse(Buzz) override {}
};

// Keeps every pulse asked for, for the tests.
class RecordingHaptics : public Haptics {
public:
    void Pulse(Buzz kind) override { pulses_.push_back(kind); }
    const std::vector<Buzz>& Pulses() const { return pulses_; }
    void Clear() { pulses_.clear(); }

private:
    std::vector<Buzz> pulses_;
};

}  // namespace duelboard
