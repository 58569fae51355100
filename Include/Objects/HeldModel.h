#pragma once
// One scene model that an effect loads, places and draws itself (the effects' model-holder
// pattern). The effect takes over the model's placement: the model's stored location becomes
// the effect's, the model keeps the identity and is drawn with the effect's temporary matrix as
// its world matrix, so moving, scaling or turning the effect moves the model. An effect that
// poses the model itself loads it in place instead: the model keeps its own placement.
#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

namespace qmxgame {
class CBaseGeometryObject;
class CGameCore;
class CStaticObject3D;
}  // namespace qmxgame

class CHeldModel {
public:
    // NameModel is held in a field of 50 wide characters.
    static constexpr size_t kMaxNameChars = 49;
    // What every effect ORs into its load flags (CMaxAnim passes 9).
    static constexpr uint32_t kSceneModelFlags = 8;

    explicit CHeldModel(qmxgame::CGameCore* gameCore);
    ~CHeldModel();
    CHeldModel(const CHeldModel&) = delete;
    CHeldModel& operator=(const CHeldModel&) = delete;

    // NameModel (required for a model) and FileModel (default: defaultFile) of the properties;
    // the model is loaded with (file, name, flags | addFlags, extra), 3D, smoothing off, and the
    // effect takes its placement. A model that does not load is dropped: false, and the effect
    // goes on without it. No NameModel: false, nothing loaded.
    bool Load(qmxgame::CBaseGeometryObject& effect, const TiXmlElement* properties,
              const wchar_t* defaultFile, uint32_t flags, int extra,
              uint32_t addFlags = kSceneModelFlags);
    // The same with the names given.
    bool LoadNamed(qmxgame::CBaseGeometryObject& effect, const std::wstring& name,
                   const std::wstring& file, uint32_t flags, int extra,
                   uint32_t addFlags = kSceneModelFlags);

    // The model loaded as Load does, but left its own placement: no take-over, and Follow
    // leaves it alone.
    bool LoadInPlace(const TiXmlElement* properties, const wchar_t* defaultFile, uint32_t flags,
                     int extra, uint32_t addFlags = kSceneModelFlags);

    // Take-over form: the model re-reads its stored transform, the effect takes that location
    // again and the model goes back to the identity.
    int LoadTransformTakeOver(qmxgame::CBaseGeometryObject& effect);
    // Plain form (after the effect's own base operation): the model gets its stored transform
    // back.
    int LoadTransformPlain();
    // The effect's temporary matrix as the model's world matrix (the effect's UpdateTempMatrix).
    void Follow(const qmxgame::CBaseGeometryObject& effect);

    void SetAlpha(float alpha);
    void SetRender2D(int render2D);
    int Render();
    // Resource load and unload with the owner's flags: the model's result, 1 without one.
    int Load(uint32_t flags);
    int UnLoad(uint32_t flags);
    // Appends the model's name when there is a model.
    void AppendName(std::vector<std::wstring>& names) const;
    // Deletes the model.
    void Release();

    qmxgame::CStaticObject3D* Get() const { return mModel; }
    const std::wstring& GetNameModel() const { return mName; }
    const std::wstring& GetFileModel() const { return mFile; }

private:
    // Loads, 3D, smoothing off; no placement change.
    bool LoadModelOnly(const std::wstring& name, const std::wstring& file, uint32_t flags,
                       int extra, uint32_t addFlags);

    qmxgame::CGameCore* mGameCore = nullptr;
    qmxgame::CStaticObject3D* mModel = nullptr;
    std::wstring mName;
    std::wstring mFile;
    bool mTakeOver = true;
};
