#pragma once
// The engine's object base: what scenes, effects and windows derive from. Every operation
// has a harmless default so a derived class overrides only what it does.
#include <cstdint>
#include <string>

class TiXmlElement;

namespace qmxgame {

class CGameCore;
class CMouseCursor;

class CBaseObject {
public:
    explicit CBaseObject(CGameCore* gameCore);
    virtual ~CBaseObject();
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    // Own settings from the object's XML element (after the base read its part).
    virtual int LoadProperty(TiXmlElement* element);
    // Resource load (textures, buffers) with the owner's flags.
    virtual int Load(uint32_t flags);
    // From an XML element with the default model file; negative fails.
    virtual int Load(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags, int extra);
    virtual int Load();
    virtual int Render();
    virtual int Update(float dt, CMouseCursor* cursor = nullptr);
    virtual int Release();
    virtual void SetVisible(int visible);
    virtual int GetVisible() const;
    virtual const std::wstring& GetName() const;
    virtual void SetName(const std::wstring& name);
    virtual int UnLoad(uint32_t flags);
    virtual int LoadTransformForMesh();
    virtual void SetAlpha(float alpha);
    virtual float GetAlpha() const;
    virtual int Stop(int mode);
    virtual int Pause();
    virtual int UnPause();
    // Device resources made again after a display change.
    virtual int ReInit();
    // Pressed and hover states dropped.
    virtual void ClearState();

    CGameCore* GetGameCore() const { return mGameCore; }

protected:
    CGameCore* mGameCore = nullptr;
    std::wstring mName;
    int mVisible = 1;
    float mAlpha = 1.0f;
};

}  // namespace qmxgame
