#pragma once
// Size, frame rate and running time of an Ogg Theora file from its headers and its last
// page, for backends that do not decode (the null backend plays clips by this length).
#include <cstddef>

#include "qmxvideo/IVideoBackend.h"

namespace qmxvideo {

bool ReadTheoraInfo(const unsigned char* data, size_t size, SVideoInfo& info);

}  // namespace qmxvideo
