/*
 * Shows queued hint boxes one at a time beside a target point, with an optional arrow that can
 * swing. A load reads the message box, the hint definitions and the arrow from XML; SetCurrentHint
 * then picks a hint by name and Show queues a copy of the prepared entry. Update drives only the
 * first entry through its State: -1 waiting to be placed, 0 fading in, 1 shown, 2 fading out.
 * Removing the first entry lets the next one be placed by the following Update. Positions have x
 * to the right and z up, with the origin at the screen's centre.
 */
#include "Interface/HintMenu.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Interface/TextKeys.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ModelAnimation3D.h"
#include "qmxgame/ModelAnimationStore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TextManager.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/MathConstants.h"
#include "qmxsound/SoundSystem.h"
#include "qmxxml/XmlUpper.h"

CHintMenu* HintMenu = nullptr;
CHintMenu* HintMenuRegion = nullptr;
CHintMenu* HintMenuMiniGame = nullptr;

namespace {

constexpr const char* kHintMenuSource = "Source/Interface/HintMenu";
using qmxmath::kPi;
// The bit in the box's result that says it was closed. Update also returns it alone while the
// queue is empty.
constexpr int kResultClosed = 0x80;

void LogHintError(int line, const wchar_t* format, const wchar_t* argument = nullptr) {
    if (argument) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kHintMenuSource, line, format, argument);
    } else {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kHintMenuSource, line, format);
    }
}

// Codes as the message box takes them: horizontal 0, 1, 2; vertical 0, 4, 8.
int HorizontalIndex(int horizontal) {
    return std::clamp(horizontal, 0, 2);
}
int VerticalIndex(int vertical) {
    // Anything but 0 and 8 counts as the middle, so an unknown code cannot index past the tables.
    return vertical == 0 ? 0 : (vertical == 8 ? 2 : 1);
}
int VerticalCode(int vertical) {
    // Brings any value to one of the three codes: 5 becomes 4.
    return VerticalIndex(vertical) * 4;
}

// Turn of the arrow by (horizontal, vertical), clockwise on the screen (x right, z up)
// from pointing its body up. RotateAxisY turns the other way, hence the minus where it is
// applied; with it the box always lands on the side the codes align it to.
constexpr float kArrowTurn[3][3] = {
    {-2.3561945f, -kPi / 2.0f, -0.7853982f},
    {-kPi, 0.0f, 0.0f},
    {2.3561945f, kPi / 2.0f, 0.7853982f},
};

// From the box towards the target, before normalising, for boxes without an arrow.
constexpr qmxmath::Vec3 kBoxDirection[3][3] = {
    {{-1.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, -1.0f}},
    {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.0f}},
};

qmxmath::Vec3 BoxDirection(int horizontal, int vertical) {
    // Horizontal 0 means the target is to the left, so the box lies to its right; vertical 0 puts
    // the box below. Corner directions are scaled to length 1, so a distance holds for corners as
    // for sides: 100 moves a corner box by about 70.7 along each axis.
    return qmxmath::Normalize(kBoxDirection[HorizontalIndex(horizontal)][VerticalIndex(vertical)]);
}

bool Has(const TiXmlElement* element, const char* name) {
    return qmxxml::HasAttribute(element, name);
}

// An empty name means no sound, so hints without one need no check by the caller.
void PlayHintSound(qmxgame::CGameCore* core, const std::wstring& name) {
    qmxsound::CSoundSystem* sound = core ? core->GetSoundSystem() : nullptr;
    if (sound && !name.empty()) {
        sound->Play(name, 0.0f, 1);
    }
}

}  // namespace

// The render system is taken once, here. Without it Place reckons with a screen of 1280 by 960.
CHintMenu::CHintMenu(qmxgame::CGameCore* gameCore)
    : mGameCore(gameCore), mRender(gameCore ? gameCore->GetRenderSystem() : nullptr) {}

CHintMenu::~CHintMenu() {
    Release();
}

// Puts back what a load or a placement fills in. Release calls it, so a file without an arrow or
// its movement inherits nothing from the file before.
void CHintMenu::ResetDefaults() {
    mDefault = SHintInfo{};
    mArrowExtent = 0.0f;
    mBobEnabled = 0;
    mBobSpeed = 0.0f;
    mBobDelta = 0.0f;
    mBobPhase = 0.0f;
    mArrowDir = {};
    mArrowBase = {};
    mArrowShown = 0;
    mShown = 0;
}

void CHintMenu::Release() {
    mBox.reset();
    mArrowModel.reset();
    mArrowAnimation.reset();
    mArrowAnimName.clear();
    mHints.clear();
    mQueue.clear();
    mPrepared = SHintQueueEntry{};
    ResetDefaults();
}

// Everything held is released before reading, so a failed load leaves the menu empty and not with
// its earlier hints. Returns 1 on success and 0 otherwise.
int CHintMenu::Load(const wchar_t* path) {
    Release();
    TiXmlDocument document;
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    const std::wstring name = path ? path : L"";
    const bool read = !name.empty() && (files ? qmxxml::LoadDocument(document, name, *files)
                                              : qmxxml::LoadDocument(document, name));
    if (!read) {
        LogHintError(__LINE__, L"Load info hint menu for xml %s", name.c_str());
        return 0;
    }
    return LoadRoot(document.RootElement());
}

// Does the same as Load for a document already in memory, including the release up front; both end
// in LoadRoot.
int CHintMenu::LoadFromBytes(const char* bytes, size_t size, const std::wstring& name) {
    Release();
    TiXmlDocument document;
    if (!bytes || !qmxxml::ParseDocument(document, bytes, size, name)) {
        LogHintError(__LINE__, L"Load info hint menu for xml %s", name.c_str());
        return 0;
    }
    return LoadRoot(document.RootElement());
}

// The order matters: the box comes first, because texts take their key section from it and the
// arrow its model file. The defaults come before the hints, which start as copies of them. A
// missing arrow is no failure.
int CHintMenu::LoadRoot(TiXmlElement* root) {
    // A file of another window: nothing to say, the caller names the stage.
    if (!root || !qmxcore::EqualNoCase(std::string_view(root->Value()), "HintMenu")) {
        return 0;
    }
    TiXmlElement* boxElement = qmxxml::FirstChildElementUpper(root, "MessageBox");
    if (!boxElement) {
        LogHintError(__LINE__, L"No find teg <MessageBox> for xml hint menu");
        return 0;
    }
    mBox = std::make_unique<qmxgame::CGUIMessageBox>(mGameCore, nullptr);
    if (mBox->Load(boxElement, 3, 0) < 0) {
        mBox.reset();
        LogHintError(__LINE__, L"Load message box for hint menu.");
        return 0;
    }

    ReadHintRecord(qmxxml::FirstChildElementUpper(root, "DefaultProperty"), mDefault);

    for (TiXmlElement* text = qmxxml::IterateChildrenElementUpper(root, "Text", nullptr); text;
         text = qmxxml::IterateChildrenElementUpper(root, "Text", text)) {
        if (!Has(text, "Name")) {
            continue;
        }
        const std::wstring name = qmxxml::GetAttributeText(text, "Name");
        if (mHints.count(name) != 0) {
            continue;  // the first definition of a name stands
        }
        SHintInfo info = mDefault;
        const std::wstring& section = mBox->GetKeyText();
        // A literal Value wins over a key, and its emptied key makes ReLoadTexts leave the text
        // alone. A text from a key is looked up now and again on each reload. The title below
        // follows the same rule.
        if (Has(text, "Value")) {
            info.Text = qmxxml::GetAttributeText(text, "Value");
            info.TextKey.Set(L"", L"");
        } else if (Has(text, "NameText")) {
            ReadTextKey(text, info.TextKey, section);
            info.Text = LookUp(info.TextKey);
        }
        if (Has(text, "Title")) {
            info.Title = qmxxml::GetAttributeText(text, "Title");
            info.TitleKey.Set(L"", L"");
        } else if (Has(text, "NameTitle")) {
            LoadKeyText(info.TitleKey, text, section, "NameTitle");
            info.Title = LookUp(info.TitleKey);
        }
        ReadHintRecord(text, info);
        mHints.emplace(name, std::move(info));
    }

    LoadArrow(qmxxml::FirstChildElementUpper(root, "Arrow"));
    return 1;
}

// Every setting falls back to the value already in info. The same function can therefore read the
// default record and later lay a hint's own attributes over a copy of it. A null element changes
// nothing.
void CHintMenu::ReadHintRecord(const TiXmlElement* element, SHintInfo& info) const {
    if (!element) {
        return;
    }
    info.ButtonOk = qmxxml::GetAttributeText(element, "ButtonOk", info.ButtonOk);
    info.ButtonCancel = qmxxml::GetAttributeText(element, "ButtonCancel", info.ButtonCancel);
    info.ButtonClose = qmxxml::GetAttributeText(element, "ButtonClose", info.ButtonClose);
    // Either attribute turns the check box on and nothing here turns it off, so a default record
    // with a check box gives one to every hint of the file.
    if (Has(element, "CheckText")) {
        info.CheckText = qmxxml::GetAttributeText(element, "CheckText");
        info.CheckKey.Set(L"", L"");
        info.HasCheck = 1;
    } else if (Has(element, "CheckNameText")) {
        // Even an empty key asks for the check box.
        LoadKeyText(info.CheckKey, element, mBox ? mBox->GetKeyText() : std::wstring(),
                    "CheckNameText");
        info.CheckText = LookUp(info.CheckKey);
        info.HasCheck = 1;
    }
    info.MaxLenghtText = qmxxml::GetAttributeFloat(element, "MaxLenghtText", info.MaxLenghtText);
    info.MaxLenghtTitle = qmxxml::GetAttributeFloat(element, "MaxLenghtTitle", info.MaxLenghtTitle);
    info.PerenosText = qmxxml::GetAttributeInt(element, "PerenosText", info.PerenosText);
    info.PerenosTitle = qmxxml::GetAttributeInt(element, "PerenosTitle", info.PerenosTitle);
    info.SoundOpen = qmxxml::GetAttributeText(element, "SoundOpen", info.SoundOpen);
    info.SoundClose = qmxxml::GetAttributeText(element, "SoundClose", info.SoundClose);
}

// An Object3D child is preferred, and Animation3D is looked at only when there is none, so at most
// one of the two is held. An arrow that fails to load is left out and the hints still work.
void CHintMenu::LoadArrow(const TiXmlElement* arrow) {
    if (!arrow || !mBox) {
        return;
    }
    if (const TiXmlElement* object = qmxxml::FirstChildElementUpper(arrow, "Object3D")) {
        auto model = std::make_unique<qmxgame::CStaticObject3D>(mGameCore);
        const std::wstring name = qmxxml::GetAttributeText(object, "NameModel");
        if (!mBox->GetFileModel().empty() &&
            model->LoadModel(mBox->GetFileModel().c_str(), name.c_str(), 11, 0) > 0) {
            // The size along z is the arrow's length before it is turned; PlaceArrowAndBox sets
            // the box this far from the target.
            mArrowExtent = std::fabs(model->GetAABBox(0).Size().z);
            mArrowModel = std::move(model);
        }
    } else if (const TiXmlElement* animation =
                   qmxxml::FirstChildElementUpper(arrow, "Animation3D")) {
        const std::wstring file = qmxxml::GetAttributeText(animation, "FileAnim");
        mArrowAnimName = qmxxml::GetAttributeText(animation, "NameAnim");
        qmxgame::CModelAnimationStore* store =
            mGameCore ? mGameCore->GetModelAnimationStore() : nullptr;
        if (store && !file.empty()) {
            store->Load(file);
        }
        auto anim = std::make_unique<qmxgame::CModelAnimation3D>(mGameCore);
        if (!mArrowAnimName.empty() && anim->LoadAnimation(mArrowAnimName, 3, 2) > 0) {
            anim->SetAllSmooth(0);
            const qmxmath::AABBox3 box = anim->GetAABBox();
            mArrowExtent = box.IsEmpty() ? 0.0f : std::fabs(box.Size().z);
            mArrowAnimation = std::move(anim);
        }
    }
    // An explicit Width replaces the measured length, and with it both the gap to the box and the
    // room that Place reckons with.
    mArrowExtent = qmxxml::GetAttributeFloat(arrow, "Width", mArrowExtent);
    if (const TiXmlElement* move = qmxxml::FirstChildElementUpper(arrow, "Move")) {
        mBobDelta = qmxxml::GetAttributeFloat(move, "Delta", 0.0f);
        mBobSpeed = qmxxml::GetAttributeFloat(move, "Speed", 0.0f);
        // Without a Delta there is no way to swing, so a Speed alone has no effect.
        mBobEnabled = mBobDelta != 0.0f ? 1 : 0;
    }
}

std::wstring CHintMenu::LookUp(const qmxgame::SInitInfoKeyText& key) const {
    qmxgame::CTextManager* texts = mGameCore ? mGameCore->GetTextManager() : nullptr;
    // Without a text manager or a key the result is an empty text.
    if (!texts || key.Key[0] == 0) {
        return std::wstring();
    }
    return texts->GetText(key);
}

// Only texts that came from a key are fetched again; literal ones have an empty key and stay as
// they are.
void CHintMenu::ReLoadHintTexts(SHintInfo& info) const {
    if (!info.TextKey.IsEmpty()) {
        info.Text = LookUp(info.TextKey);
    }
    if (!info.TitleKey.IsEmpty()) {
        info.Title = LookUp(info.TitleKey);
    }
    if (!info.CheckKey.IsEmpty()) {
        info.CheckText = LookUp(info.CheckKey);
    }
}

int CHintMenu::ReInit() {
    if (mBox) {
        mBox->ReInit();
    }
    if (mArrowModel) {
        mArrowModel->ReInit();
    }
    if (mArrowAnimation) {
        mArrowAnimation->ReInit();
    }
    return 0;
}

void CHintMenu::ReLoadTexts() {
    // The default record is filled by ReadHintRecord, which reads no text or title, so only its
    // check text can need renewing.
    if (!mDefault.CheckKey.IsEmpty()) {
        mDefault.CheckText = LookUp(mDefault.CheckKey);
    }
    for (auto& [name, info] : mHints) {
        ReLoadHintTexts(info);
    }
    if (!mBox) {
        return;
    }
    mBox->ReLoadTexts();
    // The box was given the first hint's texts when it was filled, so the renewed ones must be
    // handed over again. Entries behind it refer to their hint by name and get the new texts in
    // FillBox.
    if (!mQueue.empty()) {
        if (const SHintInfo* info = FindHint(mQueue.front().Name)) {
            ApplyTexts(*info);
            mBox->ReInit();
        }
    }
}

const SHintInfo* CHintMenu::FindHint(const std::wstring& name) const {
    auto found = mHints.find(name);
    return found != mHints.end() ? &found->second : nullptr;
}

// An unknown name returns 0 and leaves the prepared name empty, so that a following Show does
// nothing instead of repeating the previous hint.
int CHintMenu::SetCurrentHint(const std::wstring& name) {
    mPrepared.Name.clear();
    if (mHints.count(name) == 0) {
        return 0;
    }
    mPrepared.Name = name;
    return 1;
}

// Queues a copy of mPrepared, which is kept, so the same hint can be shown again without a new
// SetCurrentHint. Returns 0 without a box or a prepared name, and 1 once the hint is queued. The
// horizontal and vertical codes count only when autoPlace is 0.
int CHintMenu::Show(const qmxmath::Vec3& target, int clearQueue, int useArrow, int autoPlace,
                    float distance, float fadeSpeed, int horizontal, int vertical) {
    if (!mBox || mPrepared.Name.empty()) {
        return 0;
    }
    PlayHintSound(mGameCore, L"I_Poyavlenie_hinta");
    if (clearQueue) {
        mQueue.clear();
    }
    mPrepared.Target = target;
    mPrepared.UseArrow = useArrow;
    mPrepared.AutoPlace = autoPlace;
    mPrepared.Distance = distance;
    mPrepared.FadeSpeed = fadeSpeed;
    mPrepared.Horizontal = horizontal;
    mPrepared.Vertical = vertical;
    // Tells Update to fill and place the box when this entry reaches the front; until then it just
    // waits.
    mPrepared.State = -1;
    mPrepared.Fade = 0.0f;
    mQueue.push_back(mPrepared);
    // A hint that is first now is placed in this frame.
    Update(0.0f, nullptr);
    return 1;
}

// For a box already in use: unlike FillBox it neither clears the box nor touches its buttons.
void CHintMenu::ApplyTexts(const SHintInfo& info) {
    mBox->SetText3D(info.Text, info.PerenosText, L"", info.MaxLenghtText);
    mBox->SetTitle3D(info.Title, info.PerenosTitle, L"", info.MaxLenghtTitle);
    mBox->SetCheckProperty(info.HasCheck, info.CheckText);
}

// Looks the hint up by name only when its turn has come. False, for a missing box or an unknown
// name, makes Update drop the entry.
bool CHintMenu::FillBox(SHintQueueEntry& entry) {
    entry.SoundOpen.clear();
    entry.SoundClose.clear();
    const SHintInfo* found = mBox ? FindHint(entry.Name) : nullptr;
    if (!found) {
        return false;
    }
    const SHintInfo info = *found;
    mBox->Clear();
    mBox->SetText3D(info.Text, info.PerenosText, L"", info.MaxLenghtText);
    mBox->SetTitle3D(info.Title, info.PerenosTitle, L"", info.MaxLenghtTitle);
    mBox->SetButtonProperty(info.ButtonOk, info.ButtonCancel, info.ButtonClose);
    mBox->SetCheckProperty(info.HasCheck, info.CheckText);
    entry.SoundOpen = info.SoundOpen;
    entry.SoundClose = info.SoundClose;
    return true;
}

void CHintMenu::SetArrowPosition(const qmxmath::Vec3& position) {
    if (mArrowModel) {
        mArrowModel->SetPosition3D(position);
    }
    if (mArrowAnimation) {
        mArrowAnimation->SetPosition3D(position);
    }
}

// Turns the arrow to the chosen side, puts it at the target and sets the box an arrow's length
// away. Takes codes and not table indexes, so vertical is 0, 4 or 8.
void CHintMenu::PlaceArrowAndBox(const qmxmath::Vec3& point, int horizontal, int vertical) {
    const int h = HorizontalIndex(horizontal);
    const int v = VerticalIndex(vertical);
    // The box keeps its own y; only x and z follow the target.
    const qmxmath::Vec3 boxY{0.0f, mBox->GetPosition3D().y, 0.0f};
    if (h == 1 && v == 1) {
        // Centred on the target: no side to point from.
        mBox->SetPosition3D(qmxmath::Vec3{point.x, boxY.y, point.z});
        return;
    }
    const qmxmath::Mat4 turn = qmxmath::Mat4::RotationY(-kArrowTurn[h][v]);
    qmxmath::Vec3 direction;
    if (mArrowModel) {
        // The direction is read back from the turned object, so the turn has to be set first.
        mArrowModel->SetOrientationMatrix3D(turn);
        direction = mArrowModel->GetDirection3D();
    }
    if (mArrowAnimation) {
        mArrowAnimation->SetOrientationMatrix3D(turn);
        mArrowAnimation->PlayLoop(mArrowAnimName, true, false, 0.0f, nullptr, nullptr);
        if (!mArrowModel) {
            direction = mArrowAnimation->GetDirection3D();
        }
    }
    SetArrowPosition(point);
    // mArrowDir points from the box to the target. The swing's base lies mBobDelta short of the
    // target, and the box stands mArrowExtent back: a target at x 100, a direction of -1 and a
    // length of 80 put the box at x 180.
    mArrowDir = -qmxmath::Normalize(direction);
    mArrowBase = point - mArrowDir * mBobDelta;
    const qmxmath::Vec3 box = point - mArrowDir * mArrowExtent;
    mBox->SetPosition3D(qmxmath::Vec3{box.x, boxY.y, box.z});
    mArrowShown = 1;
}

bool CHintMenu::Place(SHintQueueEntry& entry) {
    if (!mBox) {
        return false;
    }
    const float w = mRender ? mRender->Get2DWidth() : 1280.0f;
    const float hgt = mRender ? mRender->Get2DHeight() : 960.0f;
    const float boxY = mBox->GetPosition3D().y;
    // Nothing of the previous hint may carry over: the swing starts anew, and both flags stay down
    // until the new place is set.
    mBobPhase = 0.0f;
    mArrowShown = 0;
    mShown = 0;
    qmxmath::Vec3 p = entry.Target;
    const float d = entry.Distance;
    const bool arrow = entry.UseArrow != 0 && HasArrow();
    if (entry.AutoPlace) {
        // The choice of a side depends on the box's size, so the box is first set up with the
        // centre codes and measured.
        mBox->VisibleBox(1, 4);
        const qmxmath::Rect2 rect = mBox->GetRectRender2D(1, 1);
        const float bw = rect.Width();
        const float bh = rect.Height();
        // A target off the screen is pulled to its edge: at a width of 1280, x is kept between
        // -640 and 640.
        p.x = std::clamp(p.x, -w * 0.5f, w * 0.5f);
        p.z = std::clamp(p.z, -hgt * 0.5f, hgt * 0.5f);
        // The box goes towards the screen's centre, centred on the axis where the room
        // from the target to the far edge is too small.
        auto codes = [&](float reach, int& h, int& v) {
            v = p.z >= 0.0f ? 0 : 8;
            h = p.x <= 0.0f ? 0 : 2;
            // On a height of 960 with the target at z 100 the room is 580, so a box of 500 with a
            // reach of 100 does not fit and is centred vertically. Because of the else only one
            // axis is ever centred, so an arrow always has a side to point from.
            if (bh + reach > hgt * 0.5f + std::fabs(p.z)) {
                v = 4;
            } else if (bw + reach > w * 0.5f + std::fabs(p.x)) {
                h = 1;
            }
        };
        int h = 1, v = 4;
        if (arrow) {
            codes(mArrowExtent, h, v);
            PlaceArrowAndBox(p, h, v);
            mBox->VisibleBox(h, v);
        } else if (d == 0.0f) {
            // Centred on the target, moved back onto the screen where it would hang off.
            float x = p.x;
            float z = p.z;
            // With a screen of 1280, a box of 300 and x at -600, the left edge would be at -750,
            // past -640, so x becomes -490.
            if (x - bw * 0.5f < -w * 0.5f) {
                x = bw * 0.5f - w * 0.5f;
            } else if (x + bw * 0.5f > w * 0.5f) {
                x = w * 0.5f - bw * 0.5f;
            }
            if (z - bh * 0.5f < -hgt * 0.5f) {
                z = bh * 0.5f - hgt * 0.5f;
            } else if (z + bh * 0.5f > hgt * 0.5f) {
                z = hgt * 0.5f - bh * 0.5f;
            }
            mBox->SetPosition3D(qmxmath::Vec3{x, boxY, z});
            mBox->VisibleBox(1, 4);
        } else {
            // Without an arrow the side is chosen the same way, with the requested distance as the
            // reach.
            codes(d, h, v);
            const qmxmath::Vec3 at = p - BoxDirection(h, v) * d;
            mBox->SetPosition3D(qmxmath::Vec3{at.x, boxY, at.z});
            mBox->VisibleBox(h, v);
        }
    } else {
        // The caller's codes are brought into range and then followed; the box is not moved back
        // onto the screen in this branch.
        const int h = HorizontalIndex(entry.Horizontal);
        const int v = VerticalCode(entry.Vertical);
        if (arrow) {
            PlaceArrowAndBox(p, h, v);
        } else {
            const qmxmath::Vec3 at = p - BoxDirection(h, v) * d;
            mBox->SetPosition3D(qmxmath::Vec3{at.x, boxY, at.z});
        }
        mBox->VisibleBox(h, v);
    }
    mShown = 1;
    return true;
}

// Box and arrow get the same alpha, so they fade as one.
void CHintMenu::SetAlphas(float alpha) {
    if (mBox) {
        mBox->SetAlpha(alpha);
    }
    if (mArrowModel) {
        mArrowModel->SetAlpha(alpha);
    }
    if (mArrowAnimation) {
        mArrowAnimation->SetAlpha(alpha);
    }
}

// With both flags down nothing is drawn or stepped until Update has placed the entry that is now
// first.
void CHintMenu::RemoveFirst() {
    if (!mQueue.empty()) {
        mQueue.erase(mQueue.begin());
    }
    if (mBox) {
        mBox->CloseBox();
    }
    mShown = 0;
    mArrowShown = 0;
}

// Returns kResultClosed while the queue is empty, the box's own result while a hint is fading in
// or shown, and 0 while one is being placed, faded out or removed.
int CHintMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (mQueue.empty()) {
        mShown = 0;
        mArrowShown = 0;
        return kResultClosed;
    }
    SHintQueueEntry& entry = mQueue.front();
    if (entry.State == -1) {
        // Filling comes before placing, because the placement measures the box with its texts. An
        // entry that cannot be set up is dropped, and the next one gets its turn on the following
        // call.
        if (!FillBox(entry) || !Place(entry)) {
            RemoveFirst();
            return 0;
        }
        PlayHintSound(mGameCore, entry.SoundOpen);
        // A FadeSpeed of 0 or less means no fade: the hint starts at full alpha.
        entry.State = entry.FadeSpeed <= 0.0f ? 1 : 0;
        entry.Fade = entry.FadeSpeed <= 0.0f ? 1.0f : 0.0f;
        SetAlphas(entry.Fade);
        return 0;
    }
    if (entry.State == 0) {
        // FadeSpeed is alpha per unit of dt: a speed of 4 with a dt of 0.05 adds 0.2, so the fade
        // takes about five steps.
        entry.Fade += dt * entry.FadeSpeed;
        if (entry.Fade >= 1.0f) {
            entry.Fade = 1.0f;
            entry.State = 1;
        }
        SetAlphas(entry.Fade);
    } else if (entry.State == 2) {
        entry.Fade -= dt * entry.FadeSpeed;
        if (entry.Fade <= 0.0f) {
            SetAlphas(0.0f);
            // This erases the element that entry refers to, so the function must return without
            // using it again.
            RemoveFirst();
            return 0;
        }
        SetAlphas(entry.Fade);
    }
    // The flag is already down during a fade-out, so the arrow stops moving and the box takes no
    // more input.
    if (!mShown) {
        return 0;
    }
    if (mArrowShown) {
        if (mArrowAnimation) {
            mArrowAnimation->Update(dt);
        }
        if (mBobEnabled) {
            mBobPhase += mBobSpeed * dt;
            // Only the fraction matters to the sine: 1.3 becomes 0.3, and the phase stays small
            // however long the hint is up.
            if (mBobPhase > 1.0f) {
                mBobPhase -= std::floor(mBobPhase);
            }
            // Runs between 0 and 1. A phase of 0.25 gives 1, with the arrow at the target; 0.75
            // gives 0, with the arrow mBobDelta short of it.
            const float swing = (std::sin(2.0f * kPi * mBobPhase) + 1.0f) * 0.5f;
            SetArrowPosition(mArrowBase + mArrowDir * (mBobDelta * swing));
        }
    }
    // A box that fades in is already there for the player: the first click on its button
    // counts. Only a press made on the box itself does: one from before it showed does not.
    if (entry.State != 0 && entry.State != 1) {
        return 0;
    }
    const int result = mBox->UpdateBox(dt, cursor);
    if (result & kResultClosed) {
        // Lowered at once, so that a closed box is not updated again while it fades; Render then
        // goes by State 2.
        mShown = 0;
        PlayHintSound(mGameCore, entry.SoundClose);
        if (entry.FadeSpeed > 0.0f) {
            entry.State = 2;
        } else {
            // Nothing to fade: gone now, so the hints behind it can come.
            RemoveFirst();
        }
    }
    return result;
}

// With all set the whole queue goes at once and fadeSpeed is not used. Otherwise only the first
// hint goes: a positive speed replaces its own and fades it from the alpha it has now, so one
// still fading in does not jump to full first. Neither way plays the hint's closing sound.
void CHintMenu::Hide(int all, float fadeSpeed) {
    if (all) {
        mQueue.clear();
        if (mBox) {
            mBox->CloseBox();
        }
        mArrowShown = 0;
    } else if (!mQueue.empty()) {
        if (fadeSpeed > 0.0f) {
            mQueue.front().State = 2;
            mQueue.front().FadeSpeed = fadeSpeed;
        } else {
            RemoveFirst();
        }
    }
    mShown = 0;
}

void CHintMenu::Render() {
    if (mQueue.empty() || !mBox) {
        return;
    }
    // During a fade-out mShown is 0, so the box is drawn through RenderAlways. mArrowShown is
    // still set then, and the arrow fades along with the box.
    if (mShown) {
        mBox->Render();
    } else if (mQueue.front().State == 2) {
        mBox->RenderAlways();
    } else {
        return;
    }
    if (mArrowShown) {
        if (mArrowModel) {
            mArrowModel->Render();
        }
        if (mArrowAnimation) {
            mArrowAnimation->Render();
        }
    }
}

int CHintMenu::GetCheck() const {
    return mBox ? mBox->GetCheck() : 0;
}

// The rectangle is both written to out and returned. With an empty queue or no box it is a default
// one, which also overwrites what out held.
qmxmath::Rect2 CHintMenu::GetRect(qmxmath::Rect2& out, int mode) const {
    out = !mQueue.empty() && mBox ? mBox->GetRectRender2D(mode, 1) : qmxmath::Rect2();
    return out;
}
