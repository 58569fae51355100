// Headless video: clips are read for their size and running time only (Ogg Theora
// headers) and played on the engine's frame clock.
// LIMITATIONS: no pictures are decoded (DecodeFrame fails) and no clip sound is heard.
#include <memory>
#include <vector>

#include "platform/Paths.h"
#include "qmxvideo/IVideoBackend.h"
#include "qmxvideo/VideoFileInfo.h"

namespace qmxvideo {

namespace {

class CNullVideoClip : public IVideoClip {
public:
    explicit CNullVideoClip(const SVideoInfo& info) : mInfo(info) {}
    const SVideoInfo& GetInfo() const override { return mInfo; }
    bool DecodeFrame(double, std::vector<uint8_t>&) override { return false; }
    void SetVolume(float) override {}  // nothing is heard

private:
    SVideoInfo mInfo;
};

class CNullVideoBackend : public IVideoBackend {
public:
    std::unique_ptr<IVideoClip> OpenClip(const std::wstring& path) override {
        std::vector<unsigned char> bytes;
        SVideoInfo info;
        if (!platform::ReadWholeFile(path, bytes) ||
            !ReadTheoraInfo(bytes.data(), bytes.size(), info) || !(info.length > 0.0)) {
            return nullptr;
        }
        return std::make_unique<CNullVideoClip>(info);
    }
};

}  // namespace

std::unique_ptr<IVideoBackend> CreateVideoBackend() {
    return std::make_unique<CNullVideoBackend>();
}

}  // namespace qmxvideo
