#pragma once
// The scene's error entries, all from one source name.
#include "qmxcore/DebugLog.h"

template <class... Args>
void BackError(int line, const wchar_t* format, Args... args) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/BaseBack", line, format,
                        args...);
}
