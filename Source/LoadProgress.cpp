/*
 * Shows the logo and then a progress bar while the game loads. Init sets up the logo, the tracker
 * and the models listed in an XML file; Update is then called repeatedly, takes the next
 * percentage from the tracker and draws what changed. target is the tracker's latest answer, shown
 * the percentage on display, and startPercent the point where the bar took over. fromRender tells
 * Update that the caller has a frame open; otherwise it opens and closes its own. Finish saves the
 * tracker and sets progress to 100.
 */
#include "LoadProgress.h"

#include <algorithm>
#include <string>

#include "AppSetting.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "Logo.h"
#include "ProgressTracker.h"
#include "StaticObjects.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace {

constexpr const char* kLoadProgressSource = "Source/LoadProgress";
// The device test's answer for a device that can be reset (a display change).
constexpr int kLoadDeviceNotReset = static_cast<int>(0x8876086C);
// A loading step draws at most this often (below the display's pace), counted from the end
// of its previous frame, and only when what it shows changed.
constexpr double kMinDrawGap = 0.04;
// Keeps the logo's fade from jumping after a long blocking load: 2 seconds count as 0.1.
constexpr float kMaxStepDt = 0.1f;

}  // namespace

CLoadProgress::CLoadProgress(qmxgame::CGameCore* gameCore)
    : gameCore(gameCore), timer(gameCore ? gameCore->GetClock() : qmxcore::SteadyClock()) {}

CLoadProgress::~CLoadProgress() {
    // Release leaves the tracker alone, so it is deleted here.
    Release();
    delete tracker;
    tracker = nullptr;
}

qmxgame::CStaticObject3D* CLoadProgress::GetModel(int i) const {
    // Null also stands for a model that failed to load, so callers test the result even for a
    // valid index.
    return i >= 0 && i < static_cast<int>(models.size()) ? models[static_cast<size_t>(i)] : nullptr;
}

bool CLoadProgress::Init() {
    delete logo;
    logo = new CLogo(ConfigApp.GetLogoTimePlus(), ConfigApp.GetLogoTimeMinus(),
                     ConfigApp.GetLogoTimeVisible(), ConfigApp.GetLogoSkip());
    // A logo that fails to load is no error: with a null logo, Update goes straight to the bar.
    if (!logo->Load(L"DataLoc\\Logo", mRenderSys, mInputSys)) {
        delete logo;
        logo = nullptr;
    }
    delete tracker;
    tracker = gameCore ? new CProgressTracker(gameCore->GetClock()) : new CProgressTracker();
    tracker->Start();
    shown = target = 0.0f;
    timer.ZeroTimer();

    TiXmlDocument document;
    const std::wstring file = L"Data\\Interface\\LoadProgress.xml";
    const bool loaded = mFileSystem ? qmxxml::LoadDocument(document, file, *mFileSystem)
                                    : qmxxml::LoadDocument(document, file);
    // On failure the tracker and logo are already new, while the earlier models are still in
    // place.
    if (!loaded) {
        return false;
    }
    for (qmxgame::CStaticObject3D* model : models) {
        delete model;
    }
    models.clear();
    modelCount = 0;
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Models");
    const std::wstring modelFile = qmxxml::GetAttributeText(root, "QMXM");
    for (const TiXmlElement* element = qmxxml::IterateChildrenElementUpper(root, "Model", nullptr);
         element; element = qmxxml::IterateChildrenElementUpper(root, "Model", element)) {
        std::wstring name = qmxxml::GetAttributeText(element, "NameCE");
        // NameCE takes precedence over Name; an element with neither gets no index.
        if (name.empty()) {
            name = qmxxml::GetAttributeText(element, "Name");
        }
        if (name.empty()) {
            continue;
        }
        auto* model = new qmxgame::CStaticObject3D(gameCore);
        if (!model->LoadModel(modelFile.c_str(), name.c_str(), 11, 0)) {
            delete model;
            // A failed model still takes its entry as null, since barIndex and the fixed indices
            // in Draw count on the order of the list.
            model = nullptr;
        }
        models.push_back(model);
        // If several elements set Alpha, the last one becomes the bar.
        if (qmxxml::GetAttributeInt(element, "Alpha", 0) != 0) {
            barIndex = modelCount;
        }
        ++modelCount;
    }
    // Restarted so that the time spent loading the models does not count in the first step.
    timer.ZeroTimer();
    return true;
}

void CLoadProgress::CheckLostDevice() {
    // Repeats until the device stops giving this answer, the orientation agrees or the correction
    // succeeds.
    while (GameApp && mRenderSys && mRenderSys->TestCooperativeLevel() == kLoadDeviceNotReset) {
        int width = DesktopWidth;
        int height = DesktopHeight;
        if (mWindowSys) {
            mWindowSys->UpdateSizeDesktop(0);
            width = mWindowSys->GetDesktopWidth();
            height = mWindowSys->GetDesktopHeight();
        }
        qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kLoadProgressSource, __LINE__,
                            L"LoadProgres. w = %i h = %i wb = %i hb = %i", width, height,
                            DesktopWidth, DesktopHeight);
        // Only the orientation is compared: 1920x1080 agrees with 1280x720, while 1080x1920 does
        // not. Without a window system the sizes are the stored ones and always agree.
        if ((width > height) == (DesktopWidth > DesktopHeight)) {
            return;
        }
        qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kLoadProgressSource, __LINE__,
                            L"LoadProgres. Correct display");
        std::swap(DesktopWidth, DesktopHeight);
        if (mWindowSys) {
            mWindowSys->UpdateSizeDesktop(1);
        }
        if (GameApp->CorrectDisplaySetings()) {
            return;
        }
        // The correction failed, so the stored size is put back before the next round compares it
        // again.
        std::swap(DesktopWidth, DesktopHeight);
        if (mWindowSys) {
            mWindowSys->UpdateSizeDesktop(1);
        }
        GameApp->Sleep(100);
        GameApp->PumpMessages();
    }
}

// Returns 0 only once abort is set, and 1 in all other cases.
int CLoadProgress::Update(int fromRender) {
    if (mInputSys) {
        mInputSys->SetVisibleSystemCursor(true);
    }
    if (mMouseCursor) {
        mMouseCursor->SetCursor(L"cur_def", 0);
        mMouseCursor->SetVisible(1);
        mMouseCursor->Update(0.0f);
    }
    if (abort) {
        return 0;
    }
    if (!fromRender) {
        if (GameApp) {
            GameApp->PumpMessages();
        }
        CheckLostDevice();
    }
    const float elapsed = timer.GetElapsedTime();
    float dt = 0.0f;
    // Without an application (tools, tests) nothing is ever inactive.
    const bool active = !GameApp || GameApp->IsActive();
    // While the application is inactive or the device is lost, dt stays 0 and the logo's timing
    // stands still.
    if (active && mRenderSys && !mRenderSys->IsDeviceLost()) {
        InitCamera();
        dt = elapsed;
    }
    dt = std::min(dt, kMaxStepDt);
    if (tracker) {
        target = tracker->NextPoint();
    }
    if (logo) {
        if (logo->Update(dt, fromRender ? 0 : 1)) {
            // A gain below one point ends the call with the logo undrawn: from 40, a target of
            // 40.6 waits and 41 goes on.
            if (target > 0.0f && target < shown + 1.0f && shown < 100.0f) {
                return 1;
            }
            // A loading step shows the logo again only when its picture changed (another
            // image, another fade), at most every 40 ms; the loading runs between.
            const int picture =
                logo->GetIndex() * 256 + static_cast<int>(logo->GetQuad()[0].diffuse >> 24);
            // The picture number joins the image index and the top byte of its colour: image 1 at
            // 128 gives 384. An open frame is drawn regardless, as it starts without the previous
            // picture.
            if (fromRender) {
                logo->Render(fromRender);
            } else if (picture != drawnPicture && DrawDue()) {
                logo->Render(fromRender);
                drawnPicture = picture;
                lastDrawEnd = timer.GetAbsoluteTime();
            }
            if (target > 0.0f) {
                shown = target;
            }
            return 1;
        }
        // The logo is over; the same call carries on with the bar.
        delete logo;
        logo = nullptr;
    }
    // Unlike the logo's test above, this one lets an open frame through, so the bar is still drawn
    // in it.
    if (target > 0.0f && target < shown + 1.0f && shown < 100.0f && !fromRender) {
        return 1;
    }
    if (target > 0.0f) {
        shown = target;
    }
    if (!started) {
        started = 1;
        // The first call past the logo only notes where the bar starts, so that the bar spans the
        // rest of the loading and not 0 to 100.
        startPercent = shown;
        return 1;
    }
    if (shown < 0.0f) {
        return 1;
    }
    shown = std::min(shown, 100.0f);
    if (fromRender) {
        Draw(fromRender, elapsed);
    } else if (shown != drawnShown && DrawDue()) {
        // Only a bar that moved is drawn again, at most every 40 ms (counted from
        // the end of the previous one, so a slow device still loads between its frames).
        Draw(fromRender, elapsed);
        drawnShown = shown;
        drawnPicture = -1;
        lastDrawEnd = timer.GetAbsoluteTime();
    }
    return 1;
}

bool CLoadProgress::DrawDue() const {
    // A negative time means nothing has been drawn yet, so the first frame is due at once.
    return lastDrawEnd < 0.0 || timer.GetAbsoluteTime() - lastDrawEnd >= kMinDrawGap;
}

void CLoadProgress::Draw(int fromRender, float elapsed) {
    float a = 0.0f;
    // Near 100 the division below would be by almost zero; a then stays 0.
    if (startPercent < 99.99f) {
        // The share still to load: starting at 20, a shown 60 gives 1 - 40 / 80 = 0.5. The bar
        // model therefore shrinks as loading advances.
        a = std::clamp(1.0f - (shown - startPercent) / (100.0f - startPercent), 0.0f, 1.0f);
    }
    if (qmxgame::CStaticObject3D* bar = GetModel(barIndex)) {
        bar->SetScaleX(a);
    }
    // These indices follow the order of the XML list, so reordering it changes which models fade.
    for (int i : {2, 3}) {
        if (qmxgame::CStaticObject3D* model = GetModel(i)) {
            model->SetAlpha(a);
        }
    }
    if (!mRenderSys) {
        return;
    }
    mRenderSys->SetTransform(qmxcore::kTransformWorld, qmxmath::Mat4());
    if (mMouseCursor) {
        mMouseCursor->Update(elapsed);
    }
    auto drawModels = [this] {
        mRenderSys->SetZEnable(1);
        for (int i = 0; i < static_cast<int>(models.size()); ++i) {
            if (qmxgame::CStaticObject3D* model = models[static_cast<size_t>(i)]) {
                if (i == barIndex) {
                    model->RenderTruncateTexture();
                } else {
                    model->Render();
                }
            }
        }
        mRenderSys->SetZEnable(0);
    };
    // The caller clears, begins and ends this frame; doing so here would break into it.
    if (fromRender) {
        drawModels();
        return;
    }
    // Negative results are failures. The order matters: End is reached only after a Begin that
    // succeeded.
    if (mRenderSys->TestCooperativeLevel() < 0 || mRenderSys->Clear() < 0 ||
        mRenderSys->Begin() < 0) {
        return;
    }
    drawModels();
    if (mWideBack) {
        mWideBack->Render();
    }
    mRenderSys->End();
}

void CLoadProgress::UpdateLogo() {
    if (logo) {
        logo->Update(0.0f, 0);
    }
}

int CLoadProgress::GetState() const {
    // startPercent at 100 means loading was done before the bar began; tested first, because the
    // next condition can hold as well.
    if (shown >= 100.0f && startPercent >= 100.0f) {
        return 2;
    }
    if (!logo || (started && shown >= 100.0f)) {
        return 1;
    }
    return 0;
}

void CLoadProgress::Finish() {
    if (tracker) {
        tracker->Save();
        delete tracker;
        tracker = nullptr;
    }
    // With the tracker gone, Update keeps this target, and shown at 100 gets past its wait for a
    // whole point.
    shown = target = 100.0f;
}

void CLoadProgress::Release() {
    for (qmxgame::CStaticObject3D* model : models) {
        delete model;
    }
    // modelCount and barIndex keep their old values; GetModel checks against the emptied list and
    // returns null.
    models.clear();
    delete logo;
    logo = nullptr;
}
