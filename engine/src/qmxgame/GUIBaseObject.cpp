/*
 * Implements a form control: its pictures, click area, text, pointer handling and drawing. Create
 * fills it from a parsed description, Update turns cursor and button state into event bits and
 * pending commands, and TakeCommand hands those commands to the caller. Placement lies in the X-Z
 * plane with Z pointing up the screen, and UpdateTempMatrix passes it on to the pictures and the
 * click mesh. The control relies on its form for fonts, file names, text lookup and focus, so the
 * form has to outlive it.
 */
#include "qmxgame/GUIBaseObject.h"

#include <algorithm>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Font.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxmath/Vec4.h"

namespace qmxgame {

using qmxmath::Mat4;
using qmxmath::Rect2;
using qmxmath::Vec3;

namespace {
constexpr const char* kGUIBaseObjectSource = "engine/qmxgame/GUIBaseObject";

uint32_t WithAlpha(uint32_t color, float alpha) {
    // Scales the alpha in the top byte and keeps the colour below it. 0x80FFFFFF at alpha 0.5
    // gives 128 * 0.5 = 64, so 0x40FFFFFF; the added 0.5 rounds to the nearest step.
    float a = float(color >> 24) * std::clamp(alpha, 0.0f, 1.0f);
    return (uint32_t(a + 0.5f) << 24) | (color & 0x00FFFFFF);
}
}  // namespace

CGUIBaseObject::CGUIBaseObject(CGameCore* gameCore, CGUIBaseObject* parent)
    : CBaseGeometryObject(gameCore, parent) {}

CGUIBaseObject::~CGUIBaseObject() = default;

// The form must not be null, as its file names and fonts are read here. A picture or click mesh
// that fails to load is logged and left out, and the control is still created.
int CGUIBaseObject::Create(const SGUIControlInfo& info, CGUIForm* form, uint32_t flags) {
    mKind = info.kind;
    mForm = form;
    mName = info.name;
    mPosition = Vec3{info.x, 0.0f, info.z};
    const uint32_t modelFlags = flags | 8;
    for (const auto& [role, name] : info.models) {
        auto model = std::make_unique<CStaticObject3D>(mGameCore, this);
        // Only a positive result counts as loaded, so mModels holds no empty entries and its users
        // need not check for them.
        if (model->LoadModel(form->GetFileModel().c_str(), name.c_str(), modelFlags, 0) > 0) {
            mModels[role] = std::move(model);
        } else {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kGUIBaseObjectSource, __LINE__,
                                L"Load model %s from %s for control %s of %s", name.c_str(),
                                form->GetFileModel().c_str(), mName.c_str(),
                                form->GetPath().c_str());
        }
    }
    if (!info.triangle.empty()) {
        auto hit = std::make_unique<CTriangleObject3D>(mGameCore, this);
        if (hit->LoadModel(form->GetFileTriangle().c_str(), info.triangle.c_str(), modelFlags, 0) >
            0) {
            mHit = std::move(hit);
        } else {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kGUIBaseObjectSource, __LINE__,
                                L"Load click mesh %s from %s for control %s of %s",
                                info.triangle.c_str(), form->GetFileTriangle().c_str(),
                                mName.c_str(), form->GetPath().c_str());
        }
    }
    // The rectangle: the layout's size, else the normal picture's box, else the hit
    // area's, measured before the control is placed (so in its own frame).
    if (info.width > 0.0f && info.height > 0.0f) {
        // Centred on the control, with the larger z as the top edge: 200 by 50 gives left -100,
        // top 25, right 100, bottom -25.
        mLocalRect =
            Rect2(-info.width * 0.5f, info.height * 0.5f, info.width * 0.5f, -info.height * 0.5f);
    } else {
        CStaticObject3D* source = GetModel(L"");
        // With no normal picture, the first one in the map's order gives the size.
        if (!source && !mModels.empty()) {
            source = mModels.begin()->second.get();
        }
        if (!source) {
            source = mHit.get();
        }
        if (source) {
            // The box in the model's own space, placed as the model file places it (the
            // picture's world is still the identity here).
            qmxmath::AABBox3 box = source->GetAABBox(0).Transformed(source->GetTempMatrix());
            if (!box.IsEmpty()) {
                mLocalRect = Rect2(box.min.x, box.max.z, box.max.x, box.min.z);
            }
        }
    }
    mText = info.text;
    mTextSection = info.textSection;
    mTextKey = info.textKey;
    mFont = form->GetFont(info.font);
    mColor = info.color;
    mColorOver = info.colorOver;
    mColorDisable = info.colorDisable;
    mAlign = info.align;
    mWrap = info.wrap;
    mVisible = info.visible;
    mEnable = info.enable;
    mRender2D = info.render2D;
    mAlpha = info.alpha;
    mCommand = info.command;
    mCommandDisable = info.commandDisable;
    mCommandOver = info.commandOver;
    // The 2D flag was written directly to mRender2D, so the pictures and click mesh have to be
    // told of it here.
    for (auto& [role, model] : mModels) {
        model->SetRender2D(mRender2D);
    }
    if (mHit) {
        mHit->SetRender2D(mRender2D);
    }
    // A text found by key takes the place of the literal one.
    if (!mTextKey.empty()) {
        ReLoadTexts();
    }
    // Comes last: the position was set without a setter, and the pictures and click mesh now exist
    // to receive the matrix. Running it earlier would also upset the measuring above.
    UpdateTempMatrix();
    return 0;
}

void CGUIBaseObject::UpdateTempMatrix() {
    CBaseGeometryObject::UpdateTempMatrix();
    for (auto& [role, model] : mModels) {
        // The parts hold their own copy of the world matrix, so without this they would stay
        // behind when the control moves.
        model->SetWorldMatrix3D(mTemp);
    }
    if (mHit) {
        mHit->SetWorldMatrix3D(mTemp);
    }
}

int CGUIBaseObject::Update(float /*dt*/, CMouseCursor* cursor) {
    UpdatePointer(cursor);
    return 0;
}

bool CGUIBaseObject::CursorPoint(CMouseCursor* cursor, Vec3& point) const {
    if (!cursor) {
        return false;
    }
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (mRender2D || !render) {
        qmxmath::Vec2 p = cursor->GetPosition2D();
        float w = render ? render->Get2DWidth() : 1280.0f;
        float h = render ? render->Get2DHeight() : 960.0f;
        // Moves the origin from the top left corner to the middle and turns y upwards. On a 1280
        // by 960 screen (0,0) becomes x -640, z 480, and (640,480) becomes the origin.
        point = Vec3{p.x - w * 0.5f, 0.0f, h * 0.5f - p.y};
    } else {
        cursor->GetPosition3D(point, 1);
    }
    return true;
}

bool CGUIBaseObject::ToLocal(const Vec3& point, Vec3& local) const {
    Mat4 inverse;
    // Fails when the matrix has no inverse, for instance with a scale of 0 on one axis; HitTest
    // then reports a miss.
    if (!mTemp.Inverse(inverse)) {
        return false;
    }
    local = qmxmath::TransformCoord(point, inverse);
    return true;
}

bool CGUIBaseObject::HitTest(const Vec3& point) const {
    // A click mesh replaces the rectangle entirely. Without one the point is taken into the
    // control's own frame, so the test follows its turn and scale.
    if (mHit) {
        return mHit->PickOrthoPointY(point);
    }
    Vec3 local;
    return ToLocal(point, local) && mLocalRect.Contains(local.x, local.z);
}

void CGUIBaseObject::SetPointerState(const SPointerState& state) {
    mOver = state.over;
    mPressed = state.pressed;
}

void CGUIBaseObject::OnClick() {
    if (!mCommand.empty()) {
        RequestCommand(mCommand, 0, 0);
    }
}

int CGUIBaseObject::LoadStandalone(TiXmlElement* element, EGUIControlKind kind,
                                   const wchar_t* modelFile, uint32_t flags) {
    // Runs before mOwnForm is replaced, because it still asks the old form about focus.
    Release();
    // The form here only supplies context such as file names and fonts. The control owns it
    // because mForm points to it from Create onwards.
    mOwnForm = std::make_unique<CGUIForm>(mGameCore, nullptr);
    mOwnForm->ReadContext(element, modelFile);
    SGUIControlInfo info;
    ReadGUIControl(element, kind, info);
    return Create(info, mOwnForm.get(), flags);
}

void CGUIBaseObject::UpdatePointer(CMouseCursor* cursor) {
    // Events are built anew on each call, so a bit such as the click lasts until the next update
    // only.
    mEvent = 0;
    mOverPending = false;
    // A hidden control drops its press, so it cannot click when shown again with the button still
    // down.
    if (!mVisible) {
        mOver = false;
        mPressed = false;
        return;
    }
    qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr;
    Vec3 point;
    bool over = TakesInput() && CursorPoint(cursor, point) && HitTest(point);
    if (over) {
        mEvent |= GUI_EVENT_OVER;
        // Compares with the state from the last update, so mOver may be overwritten only after
        // this.
        if (!mOver) {
            mEvent |= GUI_EVENT_ENTER;
        }
        // Set on every update with the cursor over the control, not just on entry.
        mOverPending = !mCommandOver.empty();
    }
    mOver = over;
    if (!input || !TakesInput()) {
        return;
    }
    const bool down = input->IsButton(0, qmxcore::kInputDown);
    const bool released = input->IsButton(0, qmxcore::kInputReleased);
    if (over && down) {
        // Recorded for a disabled control too, so that its release can ask for mCommandDisable.
        mPressed = true;
        if (mEnable) {
            mEvent |= GUI_EVENT_DOWN;
            if (TakesFocus()) {
                SetFocus(1);
            }
        }
    }
    // Does not ask for the cursor to be over the control, so the bit stays on while a held button
    // is dragged off it.
    if (mPressed && mEnable && input->IsButton(0, qmxcore::kInputHeld)) {
        mEvent |= GUI_EVENT_HELD;
    }
    if (released) {
        // A click needs the press and the release on the same control. Sliding off and releasing
        // cancels it; sliding back before the release still counts.
        if (mPressed && over) {
            if (mEnable) {
                mEvent |= GUI_EVENT_CLICK;
                OnClick();
            } else if (!mCommandDisable.empty()) {
                RequestCommand(mCommandDisable, 0, 0);
            }
        }
        mPressed = false;
    }
}

void CGUIBaseObject::RequestCommand(const std::wstring& name, int value1, int value2) {
    // There is one slot, so a second request replaces a first that was not taken yet.
    mCommandPending = true;
    mPendingName = name;
    mPendingEvent = SCommandEvent{this, value1, value2};
}

bool CGUIBaseObject::TakeCommand(std::wstring& name, SCommandEvent& event) {
    // The hover command first, so a click in the same update follows it.
    if (mOverPending) {
        mOverPending = false;
        name = mCommandOver;
        event = SCommandEvent{this, 0, 0};
        return true;
    }
    if (!mCommandPending) {
        return false;
    }
    mCommandPending = false;
    name = mPendingName;
    event = mPendingEvent;
    return true;
}

void CGUIBaseObject::ClearState() {
    mEvent = 0;
    mOver = false;
    mPressed = false;
    // Commands not yet taken are lost here.
    mCommandPending = false;
    mOverPending = false;
}

void CGUIBaseObject::SetEnable(int enable) {
    mEnable = enable != 0 ? 1 : 0;
    if (!mEnable) {
        // Disabling in the middle of a press cancels it, so the release asks for no command.
        mPressed = false;
    }
}

void CGUIBaseObject::SetAlpha(float alpha) {
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CGUIBaseObject::SetRender2D(int render2D) {
    CBaseGeometryObject::SetRender2D(render2D);
    for (auto& [role, model] : mModels) {
        model->SetRender2D(render2D);
    }
    if (mHit) {
        mHit->SetRender2D(render2D);
    }
}

// A form's SetAlpha passes its alpha on to every child, so a child draws with its own.
float CGUIBaseObject::GetDrawAlpha() const {
    return mAlpha;
}

void CGUIBaseObject::SetFocus(int focus) {
    if (!mForm) {
        return;
    }
    if (focus) {
        mForm->SetFocusControl(this);
    } else if (mForm->GetFocus() == this) {
        mForm->SetFocusControl(nullptr);
    }
}

bool CGUIBaseObject::HasFocus() const {
    return mForm && mForm->GetFocus() == this;
}

void CGUIBaseObject::SetText(const std::wstring& text) {
    mText = text;
}

void CGUIBaseObject::SetTextKey(const std::wstring& section, const std::wstring& key) {
    mTextSection = section;
    mTextKey = key;
    ReLoadTexts();
}

void CGUIBaseObject::ReLoadTexts() {
    if (mTextKey.empty() || !mForm) {
        return;
    }
    // The control's own section comes first, and the form's key section stands in when it is
    // empty.
    SetText(mForm->LookUpText(mTextSection.empty() ? mForm->GetKeyText() : mTextSection, mTextKey));
}

float CGUIBaseObject::GetTextLenght3D() const {
    float width = 0.0f, height = 0.0f;
    if (mFont) {
        mFont->GetTextSize(mText, width, height);
    }
    // Stays 0 without a font.
    return width;
}

float CGUIBaseObject::GetTextHeight3D() const {
    float width = 0.0f, height = 0.0f;
    if (mFont) {
        mFont->GetTextSize(mText, width, height);
    }
    return height;
}

const std::wstring& CGUIBaseObject::GetFirstNameModel() const {
    if (CStaticObject3D* normal = GetModel(L"")) {
        return normal->GetNameModel();
    }
    if (!mModels.empty()) {
        return mModels.begin()->second->GetNameModel();
    }
    // A member is returned because the result is a reference; a local empty string would be gone
    // by then.
    return mNoName;
}

std::vector<std::wstring> CGUIBaseObject::GetListModelName() const {
    std::vector<std::wstring> names;
    // The normal picture is put first and skipped in the loop, so it is not listed twice. The
    // others follow in the map's order.
    if (CStaticObject3D* normal = GetModel(L"")) {
        names.push_back(normal->GetNameModel());
    }
    for (const auto& [role, model] : mModels) {
        if (!role.empty()) {
            names.push_back(model->GetNameModel());
        }
    }
    return names;
}

CStaticObject3D* CGUIBaseObject::GetModel(const std::wstring& role) const {
    auto found = mModels.find(role);
    return found == mModels.end() ? nullptr : found->second.get();
}

Rect2 CGUIBaseObject::ToRender2D(const Rect2& designRect, int mode, const Mat4& placement) const {
    const Vec3 corners[4] = {{designRect.x0, 0.0f, designRect.y0},
                             {designRect.x1, 0.0f, designRect.y0},
                             {designRect.x0, 0.0f, designRect.y1},
                             {designRect.x1, 0.0f, designRect.y1}};
    // All four corners are placed and their bounding box taken, so a turned rectangle yields an
    // upright box that can be larger than itself.
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (int i = 0; i < 4; ++i) {
        Vec3 p = qmxmath::TransformCoord(corners[i], placement);
        minX = i == 0 ? p.x : std::min(minX, p.x);
        maxX = i == 0 ? p.x : std::max(maxX, p.x);
        minZ = i == 0 ? p.z : std::min(minZ, p.z);
        maxZ = i == 0 ? p.z : std::max(maxZ, p.z);
    }
    // Mode 1 stays in the X-Z plane with the larger z on top; other modes go on to screen units.
    if (mode == 1) {
        return Rect2(minX, maxZ, maxX, minZ);
    }
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    const float w = render ? render->Get2DWidth() : 1280.0f;
    const float h = render ? render->Get2DHeight() : 960.0f;
    const float kw = render ? render->GetKW() : 1.0f;
    const float kh = render ? render->GetKH() : 1.0f;
    // The largest z becomes the top edge. On 1280 by 960 with both factors 1, the rectangle -100,
    // 25, 100, -25 becomes 540, 455, 740, 505.
    return Rect2((minX + w * 0.5f) * kw, (h * 0.5f - maxZ) * kh, (maxX + w * 0.5f) * kw,
                 (h * 0.5f - minZ) * kh);
}

Rect2 CGUIBaseObject::GetRectRender2D(int mode, int flag) const {
    Mat4 placement = mTemp;
    if (!flag) {
        // Relative to the form at rest: the form's own placement and world left out.
        Mat4 formInverse;
        if (mForm && mForm != this && mForm->GetTempMatrix().Inverse(formInverse)) {
            // Multiplying by the form's inverse cancels the form's part of the matrix. If the
            // form's matrix has no inverse, the full placement is used.
            placement = mTemp * formInverse;
        } else if (mForm == this) {
            placement = Mat4::Identity();
        }
    }
    return ToRender2D(mLocalRect, mode, placement);
}

void CGUIBaseObject::RenderModel(CStaticObject3D* model, const Mat4& inControl) const {
    if (!model) {
        return;
    }
    // inControl acts first, in the control's own frame, and mTemp then places the result. The
    // picture's world matrix is overwritten on each draw.
    model->SetWorldMatrix3D(inControl * mTemp);
    model->SetAlpha(GetDrawAlpha());
    model->Render();
}

void CGUIBaseObject::RenderModel(const std::wstring& role) const {
    // A role without a picture gives null, which draws nothing.
    RenderModel(GetModel(role), Mat4::Identity());
}

void CGUIBaseObject::RenderText(const std::wstring& text, const Rect2& localRect, unsigned align,
                                int wrap, uint32_t color) const {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (!render || text.empty()) {
        return;
    }
    const unsigned format = align | (wrap ? qmxcore::TEXT_WORDBREAK : 0u);
    const uint32_t shown = WithAlpha(color, GetDrawAlpha());
    // A font registered with an outline or a shadow draws them: a label that stands on any
    // scene reads on light ones too.
    const qmxcore::SFontEffect* effect = mFont != nullptr ? &mFont->GetEffect() : nullptr;
    const int mode = effect != nullptr && (effect->outline > 0 || effect->shadowX != 0.0f ||
                                           effect->shadowY != 0.0f)
                         ? qmxcore::TEXT_MODE_EFFECT
                         : qmxcore::TEXT_MODE_PLAIN;
    if (mRender2D && mForm) {
        Mat4 formInverse;
        Mat4 placement = mTemp;
        // The form's placement is taken out of the rectangle because it is supplied separately as
        // the 2D world matrix below; leaving it in both would apply it twice.
        if (mForm != this && mForm->GetTempMatrix().Inverse(formInverse)) {
            placement = mTemp * formInverse;
        }
        render->SetTransform2DWorld2D(mForm->GetWorldMatrix2D());
        render->Draw2DText2D(mFont, text, ToRender2D(localRect, 0, placement), mode, -1, format,
                             shown);
    } else {
        // Set back to the identity, so a matrix left by another control's form does not shift this
        // text.
        render->SetTransform2DWorld2D(Mat4::Identity());
        render->Draw2DText2D(mFont, text, ToRender2D(localRect, 0, mTemp), mode, -1, format, shown);
    }
}

void CGUIBaseObject::RenderText() const {
    // The disabled colour wins even while the cursor is over the control.
    uint32_t color = !mEnable ? mColorDisable : (mOver ? mColorOver : mColor);
    RenderText(mText, mLocalRect, mAlign, mWrap, color);
}

int CGUIBaseObject::Render() {
    if (!mVisible) {
        return 0;
    }
    return RenderAlways();
}

int CGUIBaseObject::RenderAlways() {
    // The picture is drawn before the text, so the text lies on top.
    RenderModel(L"");
    RenderText();
    return 0;
}

int CGUIBaseObject::ReInit() {
    return 0;
}

int CGUIBaseObject::Release() {
    // Done first, so the form does not keep a focused control whose parts are gone. mForm itself
    // stays set.
    if (mForm && mForm->GetFocus() == this) {
        mForm->SetFocusControl(nullptr);
    }
    mModels.clear();
    mHit.reset();
    mFont = nullptr;
    ClearState();
    return 0;
}

}  // namespace qmxgame
