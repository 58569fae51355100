// The desktop backend's factories: linking this library gives the core an SDL window with
// SDL input and an OpenGL 3.3 render device.
#include "GlRenderDevice.h"
#include "SdlInput.h"
#include "SdlWindowSystem.h"

namespace qmxcore {

std::unique_ptr<CWindowSystem> CreateWindowSystem() {
    return std::make_unique<qmxsdl::CSdlWindowSystem>();
}

std::unique_ptr<CInputBackend> CreateInputBackend() {
    return std::make_unique<qmxsdl::CSdlInput>();
}

std::unique_ptr<CRenderDevice> CreateRenderDevice() {
    return std::make_unique<qmxsdl::CGlRenderDevice>();
}

}  // namespace qmxcore
