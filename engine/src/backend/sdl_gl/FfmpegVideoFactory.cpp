// Linking the desktop backends gives the video player FFmpeg. A file of its own, so a
// program that links the null backend's factory can still use the FFmpeg class directly.
#include "FfmpegVideoBackend.h"

namespace qmxvideo {

std::unique_ptr<IVideoBackend> CreateVideoBackend() {
    return std::make_unique<CFfmpegVideoBackend>();
}

}  // namespace qmxvideo
