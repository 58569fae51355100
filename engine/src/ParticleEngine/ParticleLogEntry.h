#pragma once
// Core-log entries from the particle sources, one call each.
#include "qmxcore/DebugLog.h"

#define QMX_PARTICLE_WARNING(source, ...) \
    qmxcore::CoreLog().Log(qmxcore::ELogSeverity::Warning, source, __LINE__, __VA_ARGS__)
#define QMX_PARTICLE_ERROR(source, ...) \
    qmxcore::CoreLog().Log(qmxcore::ELogSeverity::Error, source, __LINE__, __VA_ARGS__)
