// The null backend's factories: linking this library gives the core a headless window,
// a recording render device and scripted input. It opens nothing and reads no device.
#include "NullRenderDevice.h"
#include "NullWindowSystem.h"
#include "ScriptedInput.h"

namespace qmxcore {

std::unique_ptr<CWindowSystem> CreateWindowSystem() {
    return std::make_unique<qmxnull::CNullWindowSystem>();
}

std::unique_ptr<CInputBackend> CreateInputBackend() {
    return std::make_unique<qmxnull::CScriptedInput>();
}

std::unique_ptr<CRenderDevice> CreateRenderDevice() {
    return std::make_unique<qmxnull::CNullRenderDevice>();
}

}  // namespace qmxcore
