#pragma once
// One clip decoded with FFmpeg: Ogg (Theora) and Matroska/WebM (VP8, VP9) only, pictures
// only (a clip's sound plays as a named sound of the sound system). Opening reads the
// whole file's packet list once, so the frame count, the time of every frame and the
// keyframes are known, and a truncated or broken file is refused before it plays.
// Pictures are decoded when they are shown: each DecodeFrame decodes at most one frame,
// so a late clip catches up over the following frames (and jumps to a nearer keyframe)
// instead of stalling the game's frame.
// LIMITATIONS: no audio track; no threads of its own; frames must fit in 4096 x 4096.
#include <memory>
#include <string>
#include <vector>

#include "qmxvideo/IVideoBackend.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace qmxvideo {

class CFfmpegInput;

class CFfmpegVideoClip : public IVideoClip {
public:
    // Null when the bytes are not a playable clip; `error` then says why.
    static std::unique_ptr<CFfmpegVideoClip> Open(std::unique_ptr<CFfmpegInput> input,
                                                  std::wstring& error);
    ~CFfmpegVideoClip() override;
    CFfmpegVideoClip(const CFfmpegVideoClip&) = delete;
    CFfmpegVideoClip& operator=(const CFfmpegVideoClip&) = delete;

    const SVideoInfo& GetInfo() const override { return mInfo; }
    bool DecodeFrame(double time, std::vector<uint8_t>& rgba) override;
    void SetVolume(float) override {}  // pictures only

    int GetFrameCount() const { return static_cast<int>(mFrames.size()); }
    // Seconds from the clip's start at which frame `index` is due.
    double GetFrameTime(int index) const;
    // The frame due at `time` (the last one whose time has come).
    int FrameAt(double time) const;
    // The frame DecodeFrame handed out last (-1 before the first).
    int GetShownFrame() const { return mShown; }
    // Frames decoded so far, for checking the one-decode-per-call rule.
    int GetDecodeCount() const { return mDecodes; }

private:
    struct SFrameEntry {
        int64_t pts = 0;
        double time = 0.0;
        bool key = false;
    };

    CFfmpegVideoClip() = default;
    bool OpenStream(std::wstring& error);
    bool IndexPackets(std::wstring& error);
    bool CheckComplete(std::wstring& error);
    bool OpenDecoder(std::wstring& error);
    bool SeekToFrame(int index);
    // Decodes the next frame; its index, or -1 at the end or on an error.
    int DecodeNext();
    bool Convert();

    std::unique_ptr<CFfmpegInput> mInput;
    AVFormatContext* mFormat = nullptr;
    AVCodecContext* mCodec = nullptr;
    AVFrame* mFrame = nullptr;
    AVPacket* mPacket = nullptr;
    SwsContext* mScaler = nullptr;
    int mStream = -1;
    double mTimeBase = 0.0;
    SVideoInfo mInfo;
    std::vector<SFrameEntry> mFrames;
    int64_t mSkipBefore = 0;  // after a seek: packets before the keyframe are not decoded
    int mSeekIndex = 0;       // the keyframe the last seek went to
    bool mSkipping = false;
    bool mFlushed = false;
    int mDecoded = -1;  // index of the frame in mFrame
    int mShown = -1;
    int mConverted = -1;  // index of the frame in mRgba
    int mDecodes = 0;
    bool mFailureLogged = false;
    std::vector<uint8_t> mRgba;
    // The converter's rows, padded: it writes pixels in whole blocks, past a row's end.
    std::vector<uint8_t> mPadded;
};

}  // namespace qmxvideo
