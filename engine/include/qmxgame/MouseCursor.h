#pragma once
// The game's mouse cursor: named images with hot spots from "Data\Cursors\Cursors.xml",
// the position in the 2D space and in the scene, the image chosen for the frame, and a
// tooltip. The system cursor can stand in for the image (the player's setting).
#include <string>
#include <vector>

#include "qmxmath/Vec2.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CTexture;
}

namespace qmxgame {

class CGameCore;

struct SCursorImage {
    std::wstring name;
    std::wstring texture;
    float hotX = 0.0f;  // hot spot, pixels from the image's top left
    float hotY = 0.0f;
    float width = 32.0f;  // drawn size in 2D units (default: the texture's)
    float height = 32.0f;
    bool system = false;  // shows the system cursor instead of an image
    qmxcore::CTexture* loaded = nullptr;
};

struct STooltipStyle {
    std::wstring name;
    std::wstring font;
    unsigned color = 0xFFFFFFFF;       // ARGB of the text
    unsigned background = 0xC0000000;  // ARGB of the box
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

class CMouseCursor {
public:
    explicit CMouseCursor(CGameCore* gameCore);
    ~CMouseCursor();
    CMouseCursor(const CMouseCursor&) = delete;
    CMouseCursor& operator=(const CMouseCursor&) = delete;

    // Reads the cursor file; false (logged) when it is missing or has no cursor.
    bool LoadCursors(const wchar_t* file);
    void Release();

    // Follows the mouse (window pixels to the 2D space) and ages the tooltip.
    int Update(float dt);
    // Image (unless the system cursor stands in) and tooltip.
    int Render();
    // Only the tooltip.
    int RenderHint();

    // With in2D 1 the point in the 2D space (what the game uses), else window pixels.
    void GetPosition2D(qmxmath::Vec2& out, int in2D) const;
    qmxmath::Vec2 GetPosition2D() const { return mPosition; }
    void SetPosition2D(const qmxmath::Vec2& position);
    // The scene point under the cursor (through the camera); flag as the game passes it.
    void GetPosition3D(qmxmath::Vec3& out, int flag) const;
    void SetPosition3D(const qmxmath::Vec3& position, int flag);

    // The image for this frame, by name or index; restart 1 restarts an animated one.
    bool SetCursor(const wchar_t* name, int restart);
    bool SetCursor(int index, int restart);
    const std::wstring& GetCursorName() const;
    int GetCursorIndex() const { return mCurrent; }
    int GetCursorCount() const { return static_cast<int>(mImages.size()); }

    void SetVisible(int visible) { mVisible = visible != 0; }
    int GetVisible() const { return mVisible ? 1 : 0; }
    // Hides or shows the image only, for this frame (an attached object stands in for it).
    void SetVisibleImage(int visible) { mImageVisible = visible != 0; }
    int GetVisibleImage() const { return mImageVisible ? 1 : 0; }
    // The player's "use the Windows cursor" setting.
    void SetUseSystemCursor(int use) { mUseSystem = use != 0; }
    int GetUseSystemCursor() const { return mUseSystem ? 1 : 0; }
    // True when the current image asks for the system cursor.
    bool IsTempSystemCursor() const;

    // A tooltip for this frame: text in a style at a scene point (inScene 1) or a 2D point.
    void SetHint(const std::wstring& text, const wchar_t* style, const qmxmath::Vec3& at,
                 int inScene, int align);
    void ClearHint();
    const std::wstring& GetHintText() const { return mHintText; }
    const std::wstring& GetHintStyle() const { return mHintStyle; }
    qmxmath::Vec3 GetHintPosition() const { return mHintAt; }
    const STooltipStyle* FindTooltipStyle(const std::wstring& name) const;
    const SCursorImage* FindImage(const std::wstring& name) const;

private:
    // Back to the default image, shown, once a frame is drawn.
    void EndFrame();
    float WindowToWidth() const;
    float WindowToHeight() const;

    CGameCore* mGameCore = nullptr;
    std::vector<SCursorImage> mImages;
    std::vector<STooltipStyle> mStyles;
    qmxmath::Vec2 mPosition;
    int mCurrent = 0;
    bool mVisible = true;
    bool mImageVisible = true;
    bool mUseSystem = false;
    std::wstring mHintText;
    std::wstring mHintStyle;
    qmxmath::Vec3 mHintAt;
    int mHintInScene = 1;
    int mHintAlign = 0;
    bool mHintSetThisFrame = false;
};

}  // namespace qmxgame
