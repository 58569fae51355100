#pragma once
// What the video player needs from a decoder: open a clip file, tell its size and running
// time, and give the picture at a time. Clocks, looping and pausing are the player's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qmxvideo {

struct SVideoInfo {
    int width = 0;
    int height = 0;
    double length = 0.0;  // seconds
    double fps = 0.0;
};

class IVideoClip {
public:
    virtual ~IVideoClip() = default;
    virtual const SVideoInfo& GetInfo() const = 0;
    // The picture shown at `time` as RGBA rows (width x height x 4 bytes). false when the
    // backend has no pictures (the null backend) or the frame cannot be decoded.
    virtual bool DecodeFrame(double time, std::vector<uint8_t>& rgba) = 0;
    // Volume 0..1 of the clip's own sound track, if it has one.
    virtual void SetVolume(float volume) = 0;
};

class IVideoBackend {
public:
    virtual ~IVideoBackend() = default;
    // Null (the reason logged in the video log) when the file cannot be played.
    virtual std::unique_ptr<IVideoClip> OpenClip(const std::wstring& path) = 0;
};

// Defined by the linked backend library (null or FFmpeg).
std::unique_ptr<IVideoBackend> CreateVideoBackend();

}  // namespace qmxvideo
