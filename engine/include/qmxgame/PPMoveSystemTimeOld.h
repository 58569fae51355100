#pragma once
// A key curve: a list of keys played through per channel. Each key starts a segment of a drawn
// length at whose end the channel reaches the key's drawn value; after the last key the keys
// start again as often as the repeat count says (-1 forever). Time is handed to a channel
// before its Update; what crosses a segment end is carried into the next segment.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "qmxgame/PPValue.h"

namespace qmxgame {

template <class T>
struct SChannelState {
    T time = T(0);
    T segmentStart = T(0);
    T segmentEnd = T(0);
    T timeToConsume = T(0);
    T fromValue = T(0);
    T toValue = T(0);
    int keyIndex = 0;
    int repeatsLeft = 0;  // -1 forever
};

template <class TKey, class T>
class CPPMoveSystemTimeOld {
public:
    static constexpr size_t kChannelCapacity = 10;
    // Passes through the keys in one call before the rest of its time is dropped.
    static constexpr int kMaxWraps = 10;
    // Segments one call may start, whatever the keys hold: zero-length segments of three or
    // more keys would otherwise keep one call turning for ever.
    static constexpr int kMaxSegmentsPerCall = 4096;

    CPPMoveSystemTimeOld() { channels.reserve(kChannelCapacity); }
    virtual ~CPPMoveSystemTimeOld() = default;

    void AddChannel() {
        SChannelState<T> channel;
        channel.repeatsLeft = repeatCount;
        channels.push_back(channel);
        for (TKey& key : keys) {
            key.duration.AddSlot();
            key.value.AddSlot();
        }
    }

    // -1: no keys, no such channel, or the keys ran out; -2: the key index is past the last
    // key; 1: a segment started in this call; 0 otherwise.
    int Update(size_t index) {
        if (keys.empty() || index >= channels.size())
            return -1;
        SChannelState<T>& c = channels[index];
        if (c.keyIndex >= static_cast<int>(keys.size()))
            return -2;
        int result = 0;
        int wraps = 0;
        int segments = 0;
        while (c.timeToConsume > T(0)) {
            if (c.time + c.timeToConsume < c.segmentEnd) {
                c.time += c.timeToConsume;
                c.timeToConsume = T(0);
                break;
            }
            ++c.keyIndex;
            if (c.keyIndex > 2)
                wraps = 0;
            c.timeToConsume = (c.time + c.timeToConsume) - c.segmentEnd;
            c.time = c.segmentEnd;
            if (c.keyIndex >= static_cast<int>(keys.size())) {
                if (c.repeatsLeft == 0)
                    return -1;
                c.keyIndex = 0;
                if (++wraps > kMaxWraps)
                    c.timeToConsume = T(0);
                if (c.repeatsLeft > 0)
                    --c.repeatsLeft;
            }
            if (++segments > kMaxSegmentsPerCall)
                c.timeToConsume = T(0);
            TKey& key = keys[static_cast<size_t>(c.keyIndex)];
            key.duration.ResetPhase(index);
            key.duration.NextValue(index);
            c.segmentStart = c.segmentEnd;
            c.segmentEnd += key.duration.Value(index);
            c.fromValue = c.toValue;
            key.value.ResetPhase(index);
            key.value.NextValue(index);
            c.toValue = key.value.Value(index);
            result = 1;
        }
        return result;
    }

    virtual T GetValue(size_t index) const {
        if (keys.empty() || index >= channels.size())
            return T(0);
        const SChannelState<T>& c = channels[index];
        if (c.keyIndex >= static_cast<int>(keys.size()))
            return c.toValue;
        if (keys[static_cast<size_t>(c.keyIndex)].interpolate == 0)
            return c.fromValue;
        const T length = c.segmentEnd - c.segmentStart;
        const T f =
            length > T(0) ? std::clamp((c.time - c.segmentStart) / length, T(0), T(1)) : T(1);
        return c.fromValue + (c.toValue - c.fromValue) * f;
    }

    // Whether the channel's key index has run past the last key.
    bool IsPastLastKey(size_t index) const {
        return index < channels.size() && channels[index].keyIndex >= static_cast<int>(keys.size());
    }

    std::vector<TKey> keys;
    std::vector<SChannelState<T>> channels;
    int repeatCount = 0;
};

}  // namespace qmxgame
