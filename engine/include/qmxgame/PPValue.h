#pragma once
// One key of a key curve (CPPMoveSystemTimeOld): how long the segment it starts lasts, the value
// the curve reaches at its end, and whether the curve moves there linearly or holds the value
// before. Each of the two is drawn per channel by a value generator: constant, random between
// two bounds, or swept by a phase.
#include <cstddef>
#include <vector>

#include "qmxcore/Random.h"

namespace qmxgame {

template <class T>
class CPPValueGenerator {
public:
    static constexpr size_t kChannelCapacity = 10;

    CPPValueGenerator() {
        values.reserve(kChannelCapacity);
        phases.reserve(kChannelCapacity);
    }

    // Speed 0 and random 0: every channel shares value1.
    bool IsConstant() const { return speed == 0 && random == 0; }

    // A slot for a new channel; a constant generator keeps its one shared slot.
    void AddSlot() {
        if (IsConstant() && !values.empty())
            return;
        values.push_back(value1);
        phases.push_back(T(0));
    }

    void ResetPhase(size_t channel) {
        if (reset == 0 || phases.empty())
            return;
        if (IsConstant())
            phases[0] = T(0);
        else if (channel < phases.size())
            phases[channel] = T(0);
    }

    void NextValue(size_t channel) {
        if (values.empty())
            return;
        if (IsConstant()) {
            values[0] = value1;
            return;
        }
        if (channel >= values.size())
            return;
        T& phase = phases[channel];
        if (speed == 0) {
            values[channel] =
                value1 + (value2 - value1) * T(qmxcore::Rand()) / T(qmxcore::kRandMax);
        } else if (random != 0) {
            values[channel] = value1 * (T(1) - phase) + value2 * phase;
            phase += speed;
            if (phase > T(1))
                phase = T(0);
        } else {
            values[channel] = value1 + phase;
            phase += speed;
        }
    }

    // The drawn value of the channel: its slot, or value1 for a constant generator or a channel
    // without a slot.
    T Value(size_t channel) const {
        if (IsConstant() || channel >= values.size())
            return value1;
        return values[channel];
    }

    std::vector<T> values;
    std::vector<T> phases;
    T value1 = T(0);
    T value2 = T(0);
    T speed = T(0);
    int random = 0;
    int reset = 1;
};

template <class T>
class CPPValue {
public:
    void ResetPhase(size_t channel) {
        duration.ResetPhase(channel);
        value.ResetPhase(channel);
    }

    CPPValueGenerator<T> duration;
    CPPValueGenerator<T> value;
    int interpolate = 1;
};

}  // namespace qmxgame
