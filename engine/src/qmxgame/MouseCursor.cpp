/*
 * Loads cursor images and tooltip styles from an XML file, follows the mouse in 2D units and draws
 * the current image as a quad in the world. Update reads the mouse and ages the tooltip, and
 * Render draws and then resets the image choice for the next frame. A cursor, a hidden image or a
 * tooltip must therefore be asked for again in each frame that needs it. Mouse positions pass
 * through the window-to-2D factors in both directions, so a window of another size than the 2D
 * area still matches.
 */
#include "qmxgame/MouseCursor.h"

#include <cstdlib>

#include "../qmxcore/ResourceFile.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/ScopedMaterial.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

using qmxmath::Vec2;
using qmxmath::Vec3;

namespace {

const char* const kMouseCursorSource = "engine/MouseCursor";
// Drawn just below the camera so it covers the scene.
constexpr float kCursorHeight = 1000.0f;

// Names match without regard to case. The text returned belongs to the document, so callers copy
// what they keep.
const char* Attribute(const TiXmlElement* element, const char* name) {
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        if (qmxcore::EqualNoCase(std::string_view(a->Name()), std::string_view(name))) {
            return a->Value();
        }
    }
    return nullptr;
}

// A missing attribute is no error and leaves the default in out. A bad value is logged and leaves
// out unchanged too.
bool ReadFloat(const TiXmlElement* element, const char* name, float& out,
               const std::wstring& owner) {
    const char* text = Attribute(element, name);
    if (!text) {
        return true;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The whole text must be a number: "12px" stops at the p and is refused, and so is text
    // without digits.
    if (end == text || *end != '\0') {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kMouseCursorSource, __LINE__,
                            L"Cursor %s: bad value of %s.", owner.c_str(),
                            qmxcore::FromUtf8(name).c_str());
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Reads hexadecimal, so "FF" gives 255. As in ReadFloat, a missing attribute counts as success,
// but here the caller does the logging.
bool ReadColor(const TiXmlElement* element, const char* name, unsigned& out) {
    const char* text = Attribute(element, name);
    if (!text) {
        return true;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 16);
    if (end == text || *end != '\0') {
        return false;
    }
    out = static_cast<unsigned>(value);
    return true;
}

}  // namespace

CMouseCursor::CMouseCursor(CGameCore* gameCore) : mGameCore(gameCore) {
    // The first cursor made for a game core becomes its cursor; later ones leave it in place.
    if (gameCore && !gameCore->GetMouseCursor()) {
        gameCore->SetMouseCursor(this);
    }
}

CMouseCursor::~CMouseCursor() {
    Release();
    // Another cursor may be the registered one, and it must stay.
    if (mGameCore && mGameCore->GetMouseCursor() == this) {
        mGameCore->SetMouseCursor(nullptr);
    }
}

// The textures go back to the render system before the list is cleared, since the list holds the
// pointers to them. The tooltip text is left alone.
void CMouseCursor::Release() {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    for (SCursorImage& image : mImages) {
        if (render) {
            render->ReleaseTexture(image.loaded);
        }
        image.loaded = nullptr;
    }
    mImages.clear();
    mStyles.clear();
    mCurrent = 0;
}

// The old cursors are released first, so a failed load does not bring them back. Bad entries are
// logged and skipped, and the result is true if at least one cursor was read.
bool CMouseCursor::LoadCursors(const wchar_t* file) {
    Release();
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    const std::wstring path = file ? file : L"";
    std::vector<uint8_t> bytes;
    // Without a render system the file is read with no file system given, and the textures are not
    // loaded.
    if (!qmxcore::ReadResourceFile(render ? render->GetFileSystem() : nullptr, path,
                                   qmxfile::FILE_TYPE_XML, bytes)) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kMouseCursorSource, __LINE__,
                            L"No cursor file %s.", path.c_str());
        return false;
    }
    TiXmlDocument document;
    const bool parsed = qmxxml::ParseDocument(document, reinterpret_cast<const char*>(bytes.data()),
                                              bytes.size(), path);
    const TiXmlElement* root = parsed ? document.RootElement() : nullptr;
    if (!root ||
        !qmxcore::EqualNoCase(std::string_view(root->Value()), std::string_view("Cursors"))) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kMouseCursorSource, __LINE__,
                            L"Cursor file %s is not a Cursors document.", path.c_str());
        return false;
    }
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string_view kind(e->Value());
        const char* name = Attribute(e, "Name");
        if (!name || !*name) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kMouseCursorSource, __LINE__,
                                L"Cursor file %s: an entry without Name (line %i).", path.c_str(),
                                e->Row());
            continue;
        }
        if (qmxcore::EqualNoCase(kind, std::string_view("Cursor"))) {
            SCursorImage image;
            image.name = qmxcore::FromUtf8(name);
            const char* texture = Attribute(e, "Texture");
            image.texture = texture ? qmxcore::FromUtf8(texture) : L"";
            const char* system = Attribute(e, "System");
            // Only the exact text "1" marks a system cursor; "true" does not.
            image.system = system && std::string_view(system) == "1";
            // A failed texture is only logged. The entry is still added, so its name and index can
            // be selected.
            if (!image.texture.empty() && render &&
                render->LoadTexture(image.texture.c_str(), image.loaded) < 0) {
                qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kMouseCursorSource, __LINE__,
                                    L"Cursor %s: no texture %s.", image.name.c_str(),
                                    image.texture.c_str());
            }
            // The texture's size is set before the attributes are read, so Width and Height can
            // override it. A 64 by 64 texture with Width 32 is drawn 32 by 64.
            if (image.loaded) {
                image.width = static_cast<float>(image.loaded->GetWidth());
                image.height = static_cast<float>(image.loaded->GetHeight());
            }
            ReadFloat(e, "HotX", image.hotX, image.name);
            ReadFloat(e, "HotY", image.hotY, image.name);
            ReadFloat(e, "Width", image.width, image.name);
            ReadFloat(e, "Height", image.height, image.name);
            mImages.push_back(image);
        } else if (qmxcore::EqualNoCase(kind, std::string_view("TooltipStyle"))) {
            STooltipStyle style;
            style.name = qmxcore::FromUtf8(name);
            const char* font = Attribute(e, "Font");
            style.font = font ? qmxcore::FromUtf8(font) : L"";
            // A bad colour is reported, yet the style is kept with whatever was read and the
            // defaults for the rest.
            if (!ReadColor(e, "Color", style.color) ||
                !ReadColor(e, "Background", style.background)) {
                qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kMouseCursorSource, __LINE__,
                                    L"Tooltip style %s: bad colour.", style.name.c_str());
            }
            ReadFloat(e, "OffsetX", style.offsetX, style.name);
            ReadFloat(e, "OffsetY", style.offsetY, style.name);
            mStyles.push_back(style);
        } else {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kMouseCursorSource, __LINE__,
                                L"Cursor file %s: unknown element %s.", path.c_str(),
                                qmxcore::FromUtf8(e->Value()).c_str());
        }
    }
    // Styles alone are not enough, because the first image serves as the default cursor.
    if (mImages.empty()) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kMouseCursorSource, __LINE__,
                            L"Cursor file %s has no cursor.", path.c_str());
        return false;
    }
    return true;
}

// Factor from window pixels to 2D units. A 2D width of 1024 in a window of 2048 gives 0.5, so
// mouse x 600 becomes 300. A missing system or a window without width gives 1, which also avoids a
// division by zero.
float CMouseCursor::WindowToWidth() const {
    qmxcore::CWindowSystem* window = mGameCore ? mGameCore->GetWindowSystem() : nullptr;
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (!window || !render || window->GetWidth() <= 0) {
        return 1.0f;
    }
    return render->Get2DWidth() / static_cast<float>(window->GetWidth());
}

// Height has its own factor, as window and 2D area may differ in shape.
float CMouseCursor::WindowToHeight() const {
    qmxcore::CWindowSystem* window = mGameCore ? mGameCore->GetWindowSystem() : nullptr;
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (!window || !render || window->GetHeight() <= 0) {
        return 1.0f;
    }
    return render->Get2DHeight() / static_cast<float>(window->GetHeight());
}

// Without an input system the last position stays, but the tooltip still ages.
int CMouseCursor::Update(float /*dt*/) {
    if (qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr) {
        mPosition = {static_cast<float>(input->GetMouseX()) * WindowToWidth(),
                     static_cast<float>(input->GetMouseY()) * WindowToHeight()};
    }
    // A tooltip lasts the frame it was asked for.
    if (!mHintSetThisFrame) {
        ClearHint();
    }
    mHintSetThisFrame = false;
    return 0;
}

// A nonzero in2D gives 2D units, and zero converts back to window pixels.
void CMouseCursor::GetPosition2D(Vec2& out, int in2D) const {
    if (in2D) {
        out = mPosition;
    } else {
        out = {mPosition.x / WindowToWidth(), mPosition.y / WindowToHeight()};
    }
}

// Moves the real mouse as well; otherwise the next Update would read the old place back.
void CMouseCursor::SetPosition2D(const Vec2& position) {
    mPosition = position;
    if (qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr) {
        // Adding 0.5 before the cast rounds to the nearest pixel, so 299.6 becomes 300.
        input->SetMousePosition(static_cast<int>(position.x / WindowToWidth() + 0.5f),
                                static_cast<int>(position.y / WindowToHeight() + 0.5f));
    }
}

void CMouseCursor::GetPosition3D(Vec3& out, int flag) const {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    CCamera* camera = mGameCore ? mGameCore->GetCamera() : nullptr;
    if (!render || !camera) {
        // With no camera or render system, 2D x becomes world x and 2D y becomes negative z, so
        // (10, 20) gives (10, 0, -20).
        out = {mPosition.x, 0.0f, -mPosition.y};
        return;
    }
    camera->OrthoScreenToWorld(out, render->Get2DWidth(), render->Get2DHeight(), mPosition, flag);
}

// Goes through 2D units to SetPosition2D, so this also moves the real mouse. Without a camera or
// render system nothing changes.
void CMouseCursor::SetPosition3D(const Vec3& position, int /*flag*/) {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    CCamera* camera = mGameCore ? mGameCore->GetCamera() : nullptr;
    if (!render || !camera) {
        return;
    }
    Vec2 screen;
    camera->OrthoWorldToScreen(screen, render->Get2DWidth(), render->Get2DHeight(), position);
    SetPosition2D(screen);
}

// Names match without regard to case, and the first match wins. A null or unknown name returns
// false and keeps the current image.
bool CMouseCursor::SetCursor(const wchar_t* name, int /*restart*/) {
    if (!name) {
        return false;
    }
    for (size_t i = 0; i < mImages.size(); ++i) {
        if (qmxcore::EqualNoCase(mImages[i].name, name)) {
            mCurrent = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// The index follows the order of the usable Cursor elements in the file, from 0. One out of range
// changes nothing.
bool CMouseCursor::SetCursor(int index, int /*restart*/) {
    if (index < 0 || index >= static_cast<int>(mImages.size())) {
        return false;
    }
    mCurrent = index;
    return true;
}

const std::wstring& CMouseCursor::GetCursorName() const {
    // The method returns a reference, so the empty name has to outlive the call.
    static const std::wstring none;
    return mCurrent >= 0 && mCurrent < static_cast<int>(mImages.size()) ? mImages[mCurrent].name
                                                                        : none;
}

// The range check matters because the list can be empty while mCurrent is 0.
bool CMouseCursor::IsTempSystemCursor() const {
    return mCurrent >= 0 && mCurrent < static_cast<int>(mImages.size()) && mImages[mCurrent].system;
}

// The pointer aims into the list, so loading or releasing cursors makes it invalid.
const SCursorImage* CMouseCursor::FindImage(const std::wstring& name) const {
    for (const SCursorImage& image : mImages) {
        if (qmxcore::EqualNoCase(image.name, name)) {
            return &image;
        }
    }
    return nullptr;
}

const STooltipStyle* CMouseCursor::FindTooltipStyle(const std::wstring& name) const {
    for (const STooltipStyle& style : mStyles) {
        if (qmxcore::EqualNoCase(style.name, name)) {
            return &style;
        }
    }
    return nullptr;
}

// Only stores the request, and a later call in the same frame replaces it. A null style becomes an
// empty name.
void CMouseCursor::SetHint(const std::wstring& text, const wchar_t* style, const Vec3& at,
                           int inScene, int align) {
    mHintText = text;
    mHintStyle = style ? style : L"";
    mHintAt = at;
    mHintInScene = inScene;
    mHintAlign = align;
    mHintSetThisFrame = true;
}

// Place and alignment are left as they are, since the next SetHint sets them all.
void CMouseCursor::ClearHint() {
    mHintText.clear();
    mHintStyle.clear();
}

int CMouseCursor::RenderHint() {
    // The tooltip's text is drawn by the GUI's fonts; without them there is nothing to draw.
    // The game draws the cursor last in each frame, through here in every case.
    EndFrame();
    return 0;
}

void CMouseCursor::EndFrame() {
    // An image, and the hiding of it, last the frame they were asked for: a pointer that
    // has left a portal or a clickable object shows the first (default) image again.
    if (!mImages.empty()) {
        mCurrent = 0;
    }
    mImageVisible = true;
}

int CMouseCursor::Render() {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    // A system cursor is not drawn here. This exit still goes through RenderHint, so the per-frame
    // reset happens even when nothing is drawn.
    if (!render || !mVisible || !mImageVisible || mUseSystem || IsTempSystemCursor() ||
        mCurrent < 0 || mCurrent >= static_cast<int>(mImages.size())) {
        return RenderHint();
    }
    const SCursorImage& image = mImages[mCurrent];
    Vec3 at;
    GetPosition3D(at, 1);
    // The hot spot sits on the pointer; the image hangs right and down from it.
    const float left = at.x - image.hotX;
    // World z grows towards the top of the screen, so the hot spot is added here and the height
    // subtracted below. A pointer at x 100, z 50 with hot spot (4, 6) and a 32 by 32 image gives
    // left 96, top 56, right 128 and bottom 24.
    const float top = at.z + image.hotY;
    const float right = left + image.width;
    const float bottom = top - image.height;
    // The corners follow strip order, top pair before bottom pair, so that two triangles cover the
    // quad. White vertices leave the texture's colours unchanged under plain modulation.
    const qmxcore::SVertexXYZDiffuseTex1 quad[4] = {
        {left, kCursorHeight, top, 0xFFFFFFFF, 0.0f, 0.0f},
        {right, kCursorHeight, top, 0xFFFFFFFF, 1.0f, 0.0f},
        {left, kCursorHeight, bottom, 0xFFFFFFFF, 0.0f, 1.0f},
        {right, kCursorHeight, bottom, 0xFFFFFFFF, 1.0f, 1.0f},
    };
    // The corners are already in world coordinates, so a matrix left by an earlier draw must not
    // move them.
    render->SetTransform(qmxcore::kTransformWorld, qmxmath::Mat4::Identity());
    render->BindRenderSeting(qmxcore::kSetingDefaultId);
    render->BindDeclaration(qmxcore::kDeclXYZDiffuseTex1);
    render->SetTexture(0, image.loaded);
    {
        // The block limits the scoped material to this one draw.
        const qmxcore::CScopedMaterial plain(*render);
        render->DrawPrimitiveUP(qmxcore::kPrimTriangleStrip, 2, quad, sizeof(quad[0]));
    }
    // Unbinding keeps later draws from picking up the cursor's texture.
    render->SetTexture(0, nullptr);
    return RenderHint();
}

}  // namespace qmxgame
