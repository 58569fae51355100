#pragma once
// Times the loading steps of a start-up and paces the loading bar by the times of the
// previous one, kept in "progressInfo": 32-bit little-endian floats, one per step, the
// seconds from the start of loading at which that step came.
#include <cstdio>
#include <string>
#include <vector>

#include "qmxcore/Timer.h"

class CProgressTracker {
public:
    CProgressTracker();
    explicit CProgressTracker(const qmxcore::IClock& clock);

    // Reads the reference from the save folder, else the installation's default.
    void Start();
    void ReadTimes(std::FILE* file);
    // The bar's percent for the step that happens now; negative: leave the bar.
    float NextPoint();
    // Writes this run's times to the save folder (only when a step was recorded).
    void Save();
    float GetTime() const;

    bool HasReference() const { return haveReference; }
    const std::vector<float>& GetReferenceTimes() const { return reference; }
    const std::vector<float>& GetRecordedTimes() const { return recordedTimes; }
    float GetTotal() const { return total; }

    static std::wstring SavedPath();
    static std::wstring DefaultPath();

private:
    qmxcore::CTimer timer;
    std::vector<float> reference;
    std::vector<float> recordedTimes;
    bool haveReference = false;
    bool recorded = false;
    size_t pointIndex = 0;
    float total = 5.0f;
    float startTime = 0.0f;
    float lastTime = -0.01f;
};
