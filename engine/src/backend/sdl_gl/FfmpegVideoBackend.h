#pragma once
// Video on FFmpeg: clip files opened through our own reader and decoded by
// CFfmpegVideoClip. A file that cannot be played is logged in the video log with the
// reason, and the player treats it as a clip that ended at once.
// LIMITATIONS: Ogg Theora and WebM/Matroska VP8 and VP9 only; pictures only.
#include <memory>
#include <string>

#include "FfmpegVideoClip.h"
#include "qmxvideo/IVideoBackend.h"

namespace qmxvideo {

class CFfmpegVideoBackend : public IVideoBackend {
public:
    CFfmpegVideoBackend();
    std::unique_ptr<IVideoClip> OpenClip(const std::wstring& path) override;
    // The same, keeping the FFmpeg type (tests ask it for frame counts and times).
    std::unique_ptr<CFfmpegVideoClip> OpenFfmpegClip(const std::wstring& path);
};

}  // namespace qmxvideo
