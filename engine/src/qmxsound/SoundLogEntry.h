#pragma once
// Sound-log entries from the sound sources, one call each.
#include "qmxcore/DebugLog.h"

#define QMX_SOUND_WARNING(source, ...) \
    qmxsound::SoundLog().Log(qmxcore::ELogSeverity::Warning, source, __LINE__, __VA_ARGS__)
#define QMX_SOUND_ERROR(source, ...) \
    qmxsound::SoundLog().Log(qmxcore::ELogSeverity::Error, source, __LINE__, __VA_ARGS__)
