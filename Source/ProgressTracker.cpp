#include "ProgressTracker.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "AppGlobals.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "qmxcore/DebugLog.h"

namespace {

constexpr const char* kProgressTrackerSource = "Source/LoadProgress";
// A start-up takes a few hundred steps; a longer file is not ours.
constexpr size_t kMaxTimes = 65536;
// Steps closer together than this leave the bar where it is.
constexpr float kMinStepGap = 0.01f;
// Without a reference the bar follows 1 - 1 / (t / 5 + 1): near 100 % late, never there.
constexpr float kFormulaSeconds = 5.0f;

}  // namespace

CProgressTracker::CProgressTracker() = default;

CProgressTracker::CProgressTracker(const qmxcore::IClock& clock) : timer(clock) {}

std::wstring CProgressTracker::SavedPath() {
    return std::wstring(SaveFolder) + L"\\progressInfo";
}

std::wstring CProgressTracker::DefaultPath() {
    return std::wstring(StartDirectory) + L"\\Data\\progressInfo";
}

void CProgressTracker::Start() {
    haveReference = true;
    reference.clear();
    std::FILE* file = platform::OpenFile(SavedPath(), "rb");
    if (!file && platform::LookAtFile(SavedPath(), SIZE_MAX) == platform::EFileRead::NotRegular) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kProgressTrackerSource, __LINE__,
                            L"Loading times %s is not a plain file; the installed ones are used",
                            SavedPath().c_str());
    }
    if (!file) {
        file = platform::OpenFile(DefaultPath(), "rb");
    }
    if (file) {
        ReadTimes(file);
    } else {
        haveReference = false;
    }
    timer.ZeroTimer();
    startTime = GetTime();
    lastTime = -kMinStepGap;
    total = 5.0f;
    if (!reference.empty()) {
        total = reference.back();
        // A last time of 0, below 0 or not a number would be divided by: such a file
        // says nothing about how long loading takes, so pace by the formula.
        if (!std::isfinite(total) || total <= 0.0f) {
            haveReference = false;
            reference.clear();
            total = 5.0f;
        }
    }
    pointIndex = 0;
}

void CProgressTracker::ReadTimes(std::FILE* file) {
    unsigned char bytes[4];
    while (reference.size() < kMaxTimes && std::fread(bytes, 1, 4, file) == 4) {
        const uint32_t bits = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) |
                              (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
        float value;
        std::memcpy(&value, &bits, 4);
        reference.push_back(value);
    }
    std::fclose(file);
}

float CProgressTracker::NextPoint() {
    recorded = true;
    const float t = GetTime() - startTime;
    recordedTimes.push_back(t);
    float p;
    if (haveReference) {
        if (pointIndex == reference.size()) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kProgressTrackerSource, __LINE__,
                                L"more load progress points detected!");
            p = 0.99f;
        } else if (pointIndex < reference.size()) {
            p = reference[pointIndex] / total;
        } else {
            p = 0.99f;
        }
    } else {
        p = 1.0f - 1.0f / (t / kFormulaSeconds + 1.0f);
    }
    if (t - lastTime < kMinStepGap) {
        p = -1.0f;
    } else {
        lastTime = t;
    }
    ++pointIndex;
    // A reference time that is not a number, or far past the last one, places the bar
    // nowhere: it stays where it is.
    const float percent = p * 100.0f;
    return std::isfinite(percent) ? percent : -100.0f;
}

void CProgressTracker::Save() {
    if (!recorded) {
        return;
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(recordedTimes.size() * 4);
    for (float value : recordedTimes) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<unsigned char>(bits >> shift));
        }
    }
    // Through a temporary file and a rename: a crash never leaves half a reference.
    const std::wstring path = SavedPath();
    if (!platform::WriteFileAtomically(path, bytes.data(), bytes.size())) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kProgressTrackerSource, __LINE__,
                            L"can't open file %s for save load progress", path.c_str());
    }
}

float CProgressTracker::GetTime() const {
    return static_cast<float>(timer.GetAbsoluteTime());
}
