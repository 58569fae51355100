#pragma once
// Scene effect "MAX_ANIM": plays motion exported from a 3D package, one sample a frame of a
// model's position, orientation, scale, opacity, texture offset and, optionally, its vertex
// positions. The samples come from a <MaxAnimation> XML file, whose keyed channels are baked
// into them, or from the ".anim" cache beside it. The motion goes onto the effect's own model
// or onto a scene object the story hands it; it plays once, loops, or plays and holds.
#include <cstdint>
#include <string>
#include <vector>

#include "Objects/HeldModel.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CBinaryReader;
}

// One frame of the animation.
struct SMaxAnimSample {
    qmxmath::Vec3 position;
    qmxmath::Vec3 direction{0.0f, 0.0f, 1.0f};
    qmxmath::Vec3 up{0.0f, 1.0f, 0.0f};
    qmxmath::Vec3 scale{1.0f, 1.0f, 1.0f};
    float alpha = 1.0f;
    // Positions of every vertex of the own model's first part; empty when the sample has none.
    std::vector<qmxmath::Vec3> vertices;
    float u = 0.0f;
    float v = 0.0f;
};

// A key of a keyed channel: its sample index and value; the first key carries the channel's
// out-of-range mode before the keys, the last key the mode after them.
template <class T>
struct SMaxAnimKey {
    int32_t frame = 0;
    T value{};
    int32_t outOfRangeBefore = 0;
    int32_t outOfRangeAfter = 0;
};

class CMaxAnim : public qmxgame::CBaseGeometryObject {
public:
    // Out-of-range modes of the keyed channels.
    enum EOutOfRange : int32_t {
        kOutOfRangeNone = 0,
        kOutOfRangeConstant = 1,
        kOutOfRangeOscillate = 2,
        kOutOfRangeLoop = 3,
        kOutOfRangeLinear = 4,
        kOutOfRangeRelativeRepeat = 5,
    };
    // Playback states.
    enum EState : int {
        kStateHold = 1,
        kStateOnce = 2,
        kStatePlayAndHold = 3,
        kStateLoop = 4,
        kStateStopped = 5,
    };
    // What Load answers when the animation cannot be read (E_FAIL).
    static constexpr int kLoadFailed = static_cast<int32_t>(0x80004005u);
    // Flags ORed into the own model's load.
    static constexpr uint32_t kModelFlags = 9;

    explicit CMaxAnim(qmxgame::CGameCore* gameCore);
    ~CMaxAnim() override;
    CMaxAnim(const CMaxAnim&) = delete;
    CMaxAnim& operator=(const CMaxAnim&) = delete;

    // --- playback (MaxAnim.cpp) ---
    int Load(uint32_t flags) override;
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    int LoadTransformForMesh() override;
    void SetAlpha(float alpha) override;
    void UpdateTempMatrix() override;
    void SetRender2D(int render2D) override;

    // Draws the own model as a depth mask, unless stopped and not always visible.
    virtual int RenderTruncateTexture();

    // The scene object the animation poses from now on; without one nothing changes.
    virtual void SetModel(qmxgame::CBaseGeometryObject* model);
    // 0 play once, 1 loop, 2 play and hold, 3 go to the end; other values nothing.
    virtual int PlayAnim(int kind);
    void PlayOnce();
    void PlayAndHold();
    void PlayLoop();
    void GoToEnd();
    virtual int StopAnim();
    qmxmath::Vec3 GetCurrentPosition() const { return mCurrentPosition; }

    // --- data (MaxAnimData.cpp) ---
    // Fills the data from the cache or the XML: 1, or 0 when neither can be read.
    int LoadAnimation(const std::wstring& file, const std::wstring& node);
    // Reads the cache: 1 when every read succeeded, 0 otherwise.
    int LoadAnimBinary(const std::wstring& file, const std::wstring& node);
    // Reads one <Node>: its samples and/or its keyed controllers.
    void LoadNode(const TiXmlElement* node, bool readSamples, bool readControllers);
    // Reads one vertex controller; the vertex is found by its position, not by the index.
    void LoadVertexKeys(const TiXmlElement* controller, int vertexIndex);
    // The system never writes caches: 0.
    int SaveAnimBinary(const std::wstring& file, const std::wstring& node);
    // The cache's name: what comes before the file name's first ".", then ".node.anim".
    static std::wstring CacheName(const std::wstring& file, const std::wstring& node);
    // Writes the data in the cache's layout (the data tools write caches with it).
    std::vector<uint8_t> CacheBytes() const;

    // --- what tests and tools read ---
    const std::vector<SMaxAnimSample>& GetSamples() const { return mSamples; }
    int GetFrameRate() const { return mFrameRate; }
    int GetTicksPerFrame() const { return mTicksPerFrame; }
    float GetDuration() const { return mDuration; }
    int HasUV() const { return mHasUV; }
    int HasVertices() const { return mHasVertices; }
    const std::vector<SMaxAnimKey<float>>& GetAlphaKeys() const { return mKeyAlpha; }
    const std::vector<SMaxAnimKey<qmxmath::Vec3>>& GetScaleKeys() const { return mKeyScale; }
    const std::vector<SMaxAnimKey<float>>& GetUKeys() const { return mKeyU; }
    const std::vector<SMaxAnimKey<float>>& GetVKeys() const { return mKeyV; }
    int GetState() const { return mState; }
    float GetTime() const { return mTime; }
    float GetSampleAlpha() const { return mSampleAlpha; }
    float GetEffectAlpha() const { return mEffectAlpha; }
    float GetCurrentU() const { return mCurrentU; }
    float GetCurrentV() const { return mCurrentV; }
    qmxgame::CStaticObject3D* GetOwnModel() const { return mOwnModel.Get(); }
    qmxgame::CBaseGeometryObject* GetTarget() const { return mTarget; }
    int GetAlwaysVisible() const { return mAlwaysVisible; }
    float GetOverlayAlpha() const { return mOverlayAlpha; }
    float GetSpeed() const { return mSpeed; }
    int GetRotate() const { return mRotate; }

private:
    void ReleaseData();
    bool ReadCache(qmxcore::CBinaryReader& file);
    // The sample the pose of `time` starts from and the weight of the next one.
    void ApplyPose(float time);
    void ApplySampleVertices(int frame, int next, float weight);
    void SetTargetAlpha(float sampleAlpha);
    bool ReadNodeFromFile(const std::wstring& file, const std::wstring& node);

    // Animation data.
    int32_t mFrameRate = 30;
    int32_t mTicksPerFrame = 160;
    std::vector<SMaxAnimSample> mSamples;
    float mDuration = 1.0f;
    int32_t mHasUV = 0;
    int32_t mHasVertices = 0;
    std::vector<SMaxAnimKey<float>> mKeyAlpha;
    std::vector<SMaxAnimKey<qmxmath::Vec3>> mKeyScale;
    std::vector<SMaxAnimKey<float>> mKeyU;
    std::vector<SMaxAnimKey<float>> mKeyV;

    // Playback.
    CHeldModel mOwnModel;
    qmxgame::CBaseGeometryObject* mTarget = nullptr;
    float mEffectAlpha = 1.0f;
    float mSampleAlpha = 1.0f;
    float mCurrentU = 0.0f;
    float mCurrentV = 0.0f;
    float mTime = 0.0f;
    qmxmath::Vec3 mCurrentPosition;
    int mState = kStateStopped;
    int mAlwaysVisible = 0;
    int mOverlayWithNormal = 0;
    float mOverlayAlpha = 0.0f;
    float mSpeed = 1.0f;
    int mRotate = 1;
};
