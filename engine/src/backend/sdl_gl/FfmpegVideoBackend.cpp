/*
 * Turns a clip path into a playable clip in two steps: the file is opened as a byte source, then
 * handed over to the clip, which checks and decodes it. A failure in either step is logged with
 * the path and comes back as null.
 */
#include "FfmpegVideoBackend.h"

extern "C" {
#include <libavutil/log.h>
}

#include "FfmpegInput.h"
#include "qmxcore/DebugLog.h"

namespace qmxvideo {

namespace {
constexpr const char* kFfmpegVideoBackendSource = "backend/sdl_gl/FfmpegVideoBackend";
}

// The level is global to libavutil, so creating one backend quiets FFmpeg for the whole process.
CFfmpegVideoBackend::CFfmpegVideoBackend() {
    // FFmpeg would print its complaints about a broken clip to the console; ours go to the
    // video log with the reason.
    av_log_set_level(AV_LOG_QUIET);
}

std::unique_ptr<IVideoClip> CFfmpegVideoBackend::OpenClip(const std::wstring& path) {
    return OpenFfmpegClip(path);
}

std::unique_ptr<CFfmpegVideoClip> CFfmpegVideoBackend::OpenFfmpegClip(const std::wstring& path) {
    std::unique_ptr<CFfmpegInput> input = CFfmpegInput::FromFile(path);
    if (input == nullptr) {
        VideoLog().Log(qmxcore::ELogSeverity::Error, kFfmpegVideoBackendSource, __LINE__,
                       L"Open video %s: the file cannot be read", path.c_str());
        return nullptr;
    }
    std::wstring error;
    // The clip takes ownership of the input, also when opening fails; the reason comes back in
    // error.
    std::unique_ptr<CFfmpegVideoClip> clip = CFfmpegVideoClip::Open(std::move(input), error);
    if (clip == nullptr) {
        VideoLog().Log(qmxcore::ELogSeverity::Error, kFfmpegVideoBackendSource, __LINE__,
                       L"Open video %s: %s", path.c_str(), error.c_str());
    }
    return clip;
}

}  // namespace qmxvideo
