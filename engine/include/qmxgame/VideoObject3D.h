#pragma once
// A static object that shows a video clip: a quad of the clip's size in the scene, with
// the clip's picture as its texture. The clip's clock is the video player's (so every
// clip stops while the player is frozen); its named sound plays, pauses and stops with it.
#include <memory>
#include <string>
#include <vector>

#include "qmxgame/StaticObject3D.h"
#include "qmxvideo/VideoClip.h"

namespace qmxcore {
class CTexture;
}

namespace qmxgame {

class CVideoObject3D : public CStaticObject3D {
public:
    explicit CVideoObject3D(CGameCore* gameCore);
    ~CVideoObject3D() override;

    // (width, height of the quad, clip name, clip file, flags). 1, or 0 when the file
    // cannot be played (logged in the video log).
    int CreateClip(int width, int height, const wchar_t* name, const wchar_t* file, int flags);
    // A scene's VIDEO_OBJ Properties: File, Name, Width, Height, X, Y, Z, Sound, Loop and
    // Play (1: starts at once). 0, or negative when the clip cannot be made.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    using CStaticObject3D::Load;

    // From `start` seconds; 1 when there is a clip.
    int Play(float start);
    int PlayLoop(float start);
    int Stop(int mode) override;
    int Pause() override;
    int UnPause() override;
    bool IsStopped() const;
    bool IsPaused() const;
    float GetTimeToDisplay() const;
    // The sound (a name of the sound system) started with the clip; empty for none.
    void SetSound(const std::wstring& name) { mSound = name; }
    const std::wstring& GetSound() const { return mSound; }

    // A clip has no mesh: its rest placement is where its properties put it, so a scene that
    // puts its objects back to rest keeps the clip in place.
    int LoadTransformForMesh() override;
    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;

    qmxvideo::CVideoClip* GetClip() const { return mClip.get(); }
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }

private:
    int Start(float start, bool loop);
    void UploadFrame();

    std::unique_ptr<qmxvideo::CVideoClip> mClip;
    std::wstring mSound;
    qmxmath::Vec3 mRestPosition;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    qmxcore::CTexture* mTexture = nullptr;
    bool mTextureFailed = false;
    double mShownTime = -1.0;
    std::vector<uint8_t> mFrame;
};

}  // namespace qmxgame
