// Clip bytes through the video backend's whole road: our memory reader, the Ogg and
// Matroska demuxers, the packet index, the completeness checks, the decoders and the
// picture conversion, at a few display times forward, back (a loop) and past a keyframe.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "backend/sdl_gl/FfmpegInput.h"
#include "backend/sdl_gl/FfmpegVideoClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    av_log_set_level(AV_LOG_QUIET);
    std::wstring error;
    auto clip =
        qmxvideo::CFfmpegVideoClip::Open(qmxvideo::CFfmpegInput::FromMemory(data, size), error);
    if (clip == nullptr) {
        return 0;
    }
    const double length = clip->GetInfo().length;
    std::vector<uint8_t> rgba;
    for (double at :
         {0.0, 0.05, 0.1, length * 0.5, length * 0.5 + 0.1, length, 0.0, length * 0.9}) {
        clip->DecodeFrame(at, rgba);
    }
    return 0;
}
