#pragma once
// Whether a draw would leave the screen and the depth buffer as they were: its final alpha
// is 0 and its blend (or its alpha test) keeps such a pixel out. The render system skips
// these draws before they reach the device.
#include "qmxcore/RenderDevice.h"

namespace qmxcore {

// Read as the fixed pipeline reads the draw: the material alpha through both texture
// stages' alpha operations, then the alpha test, the blend and the depth write. Only an
// alpha that is 0 whatever the texture holds counts.
bool IsInvisibleDraw(const SDrawCall& call);

}  // namespace qmxcore
