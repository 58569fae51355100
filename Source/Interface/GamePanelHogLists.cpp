// The panel's hidden-object lists: eight lines in "hog" mode, four beside the item row in
// "hog2" mode; their colours by where each object is, the count left, and the animation of
// a find (the object pops, its line is struck through, both fade).
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>

#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/SHogListEntry.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/MathConstants.h"

namespace {

using qmxmath::kPi;
// Line numbers in the records run from 1 to this.
constexpr int kLines = 8;
constexpr int kHog2Lines = 4;
// Durations of the pop, the strike and the fade.
constexpr float kPopTime = 0.5f;
// The two strokes of the cross share this time, a quarter of a second each. Pop, strike and fade
// together take 2.5 seconds.
constexpr float kStrikeTime = 0.5f;
constexpr float kFadeTime = 1.5f;
// The strike model's length in its own units.
constexpr float kStrikeLength = 128.0f;
// Text colours by where the line's object is: gone, in the scene, in a close-up.
constexpr uint32_t kColours[3] = {0xFF800000u, 0xFF000000u, 0xFF000080u};

// The number appears only from two pieces up: a text "Key" gives "Key (3)" for three pieces and
// plain "Key" for one.
std::wstring LineText(const std::wstring& text, size_t pieces) {
    return pieces > 1 ? text + L" (" + std::to_wstring(pieces) + L")" : text;
}

}  // namespace

// Binds the labels, then fetches the task's records and fills the count and the lines from them.
// An empty name leaves the current list standing.
void CGamePanel::SetHogList(const std::wstring& taskName) {
    Record(L"SetHogList " + taskName);
    if (taskName.empty()) {
        return;
    }
    // The labels are looked up on each call because they depend on the mode: in GPM_HOG2 the first
    // four lines use L_Hog2_L1 to L_Hog2_L4, and lines from the fifth on keep the L_Hog names.
    for (int i = 0; i < static_cast<int>(mHogLines.size()); ++i) {
        wchar_t name[16];
        if (mMode == GPM_HOG2 && i < kHog2Lines) {
            std::swprintf(name, 16, L"L_Hog2_L%i", i + 1);
        } else {
            std::swprintf(name, 16, L"L_Hog_L%i", i + 1);
        }
        mHogLines[i].label = GetChild(name);
    }
    // OnHogItemFound accepts finds under this name only.
    mHogListName = taskName;
    if (mEpisod == nullptr) {
        return;
    }
    std::vector<SHogListEntry> records;
    if (mEpisod->GetHogList(records, taskName) == 0 || records.empty()) {
        LogError(__LINE__, L"Invalid complex object hog %s", taskName.c_str());
        return;
    }
    int left = 0;
    for (const SHogListEntry& record : records) {
        const bool onLine = !record.Active.empty() && record.Line != 0;
        const bool doneOffLine = record.Active.empty() && record.Line == 0;
        left += onLine || doneOffLine ? 1 : 0;
    }
    if (mLOstalos != nullptr) {
        // Appended, not formatted: a template is translators' text.
        mLOstalos->SetText(mOstalosTemplate + L" " + std::to_wstring(left));
    }
    for (int f = 1; f <= static_cast<int>(mHogLines.size()) && f <= kLines; ++f) {
        SHogLine& line = mHogLines[f - 1];
        // Each line is emptied first, so one without a matching record ends up blank and holds no
        // pieces that could be found.
        line.empty = 1;
        line.text.clear();
        line.pieces.clear();
        if (line.label != nullptr) {
            line.label->SetText(L"");
        }
        for (const SHogListEntry& record : records) {
            if (record.Active.empty() || record.Line != f) {
                continue;
            }
            wchar_t key[128];
            // The key is built from the first piece, padded to two digits: task "room" with piece
            // 7 gives THK_room_07. UpdateHogLineColours looks the object up by it.
            std::swprintf(key, 128, L"THK_%ls_%.2d", taskName.c_str(), record.Active.front());
            line.key = key;
            line.text = record.Text;
            line.empty = 0;
            line.pieces.assign(record.Active.begin(), record.Active.end());
            // The starting alpha comes from the record; UpdateHogLineColours then raises it to 1.
            line.alpha = record.LineFade;
            if (line.label != nullptr) {
                line.label->SetText(LineText(line.text, line.pieces.size()));
            }
        }
    }
}

// Takes the piece off the first line that holds it and starts the animation. With pieces 4, 7 and
// 9, finding 7 changes the number to (2), and finding 4 then removes it. Returns false for another
// task or a piece on no line, so reporting the same piece twice does nothing the second time.
bool CGamePanel::OnHogItemFound(const std::wstring& taskName, int piece,
                                qmxgame::CBaseGeometryObject* object) {
    if (taskName != mHogListName) {
        return false;
    }
    for (SHogLine& line : mHogLines) {
        const auto found = std::find(line.pieces.begin(), line.pieces.end(), piece);
        if (found == line.pieces.end()) {
            continue;
        }
        line.pieces.erase(found);
        if (line.pieces.empty()) {
            // The label keeps its text until the list is built again.
            line.empty = 1;
        } else if (line.label != nullptr) {
            line.label->SetText(LineText(line.text, line.pieces.size()));
        }
        AddMovingText(line, object);
        return true;
    }
    return false;
}

// The slide is added once here, so the text stays where the line stood even if the panel moves.
// The object is held as a plain pointer and drawn until the animation ends, so it must live that
// long or ClearMovingTexts must be called first.
void CGamePanel::AddMovingText(SHogLine& line, qmxgame::CBaseGeometryObject* object) {
    SMovingText moving;
    moving.duration = kPopTime;
    moving.text = line.text;
    if (line.label != nullptr) {
        moving.position = line.label->GetPosition3D() + qmxmath::Vec3{0.0f, 0.0f, mSlidePosition};
    }
    moving.object = object;
    mMovingTexts.push_back(moving);
}

void CGamePanel::ClearMovingTexts() {
    mMovingTexts.clear();
}

void CGamePanel::UpdateHogLineColours(float dt) {
    if (mMode == GPM_DIALOG || mMode == GPM_DIALOG2) {
        return;
    }
    for (SHogLine& line : mHogLines) {
        const int where = mEpisod != nullptr ? mEpisod->FindInCurrentBack(line.key) : 0;
        // A line fades in at one per second, whatever colour it has.
        line.alpha = std::clamp(line.alpha + dt, 0.0f, 1.0f);
        if (line.label != nullptr) {
            // The clamp keeps the index within the three colours. Without an episode the lookup
            // counts as 0, the colour for gone.
            line.label->SetColorText(kColours[std::clamp(where, 0, 2)]);
            line.label->SetAlpha(line.alpha);
        }
    }
}

// Each entry goes through pop (0), strike (1) and fade (2) to done (3). The time restarts at zero
// with every stage, and duration always belongs to the current stage, which is what the drawing
// divides by.
void CGamePanel::UpdateMovingTexts(float dt) {
    for (SMovingText& moving : mMovingTexts) {
        switch (moving.state) {
            case 0:
                moving.time += dt;
                if (moving.time > moving.duration) {
                    moving.time = 0.0f;
                    moving.state = 1;
                    moving.duration = kStrikeTime;
                }
                break;
            case 1:
                moving.time += dt;
                if (moving.time >= moving.duration) {
                    moving.time = 0.0f;
                    moving.state = 2;
                    moving.duration = kFadeTime;
                }
                break;
            case 2:
                moving.time += dt;
                if (moving.time >= moving.duration) {
                    moving.time = moving.duration;
                    moving.state = 3;
                }
                break;
            default:
                break;
        }
    }
    // Erased after the loop, so the vector does not change while it is walked, and a finished
    // entry is not drawn again.
    std::erase_if(mMovingTexts, [](const SMovingText& moving) { return moving.state == 3; });
}

// All entries share one label and one strike model, so text, place and alpha are set anew for each
// entry before it is drawn.
void CGamePanel::RenderMovingTexts() {
    for (const SMovingText& moving : mMovingTexts) {
        const float t = moving.time;
        // Guards the divisions below against a zero duration.
        const float T = moving.duration > 0.0f ? moving.duration : 1.0f;
        if (mLMoveText != nullptr) {
            mLMoveText->SetText(moving.text);
            mLMoveText->SetPosition3D(moving.position);
            mLMoveText->SetAlpha(1.0f);
        }
        // Null when there is no object or it is of another type; then just the text is animated.
        auto* model = dynamic_cast<qmxgame::CStaticObject3D*>(moving.object);
        float stroke1 = 1.0f;
        float stroke2 = 1.0f;
        if (moving.state == 0) {
            if (model != nullptr) {
                // Half a sine wave: the scale goes from 1 to 1.25 at the middle of the pop and
                // back to 1. It is reset after the draw because the object is not the panel's own
                // copy.
                const float s = 1.0f + 0.25f * std::sin(kPi * t / T);
                model->SetScaleX(s);
                model->SetScaleZ(s);
                model->SetAlpha(1.0f);
                model->Render();
                model->SetScaleX(1.0f);
                model->SetScaleZ(1.0f);
            }
            if (mLMoveText != nullptr) {
                mLMoveText->RenderAlways();
            }
            // There is no strike during the pop, so the rest is skipped.
            continue;
        }
        if (moving.state == 1) {
            if (model != nullptr) {
                model->SetAlpha(1.0f);
                model->Render();
                // The overlay swells to 0.5 halfway through the strike and is back at zero at its
                // end, so the fade starts without a jump.
                model->RenderAsOverlay(0.5f * std::sin(kPi * t / T));
                model->SetAlpha(1.0f);
            }
            if (mPoloskaHog != nullptr) {
                mPoloskaHog->SetAlpha(1.0f);
            }
            // The first stroke grows in the first half and the second in the other: at t = 0.125
            // of 0.5 they stand at 0.5 and 0, at t = 0.375 at 1 and 0.5.
            stroke1 = std::min(1.0f, 2.0f * t / T);
            stroke2 = std::max(0.0f, 2.0f * t / T - 1.0f);
        } else if (moving.state == 2) {
            // Falls from 1 to 0 for object, text and strokes alike; at t = 0.5 of 1.5 it is 0.67.
            // Both strokes keep their full length of 1 from above.
            const float a = (T - t) / T;
            if (model != nullptr) {
                model->SetAlpha(a);
                model->Render();
                model->SetAlpha(1.0f);
            }
            if (mLMoveText != nullptr) {
                mLMoveText->SetAlpha(a);
            }
            if (mPoloskaHog != nullptr) {
                mPoloskaHog->SetAlpha(a);
            }
        }
        if (mLMoveText != nullptr) {
            mLMoveText->RenderAlways();
        }
        if (mPoloskaHog == nullptr || mLMoveText == nullptr) {
            continue;
        }
        // Measured after SetText, so the cross fits this entry's text.
        const float w = mLMoveText->GetTextLenght3D();
        const float h = mLMoveText->GetTextHeight3D();
        const qmxmath::Vec3 at = moving.position;
        // The two diagonals of the text's box, which is centred on the position. A text 100 wide
        // and 20 high at the origin gets one from (-50, -10) to (50, 10) and one from (-50, 10) to
        // (50, -10), in x and z.
        const qmxmath::Vec3 strokes[2][2] = {
            {{at.x - w / 2, at.y, at.z - h / 2}, {at.x + w / 2, at.y, at.z + h / 2}},
            {{at.x - w / 2, at.y, at.z + h / 2}, {at.x + w / 2, at.y, at.z - h / 2}}};
        const float progress[2] = {stroke1, stroke2};
        for (int i = 0; i < 2; ++i) {
            const qmxmath::Vec3 along = strokes[i][1] - strokes[i][0];
            const float length = std::hypot(along.x, along.z);
            // A text without any size has no direction, and the division below would fail.
            if (length <= 0.0f) {
                continue;
            }
            // The model lies along its own x: its direction is the stroke turned a quarter.
            mPoloskaHog->SetDirection3D({-along.z / length, 0.0f, along.x / length});
            mPoloskaHog->SetPosition3D(strokes[i][0]);
            // Scales the model to the part drawn so far: a stroke 64 long at half progress gives
            // 64 * 0.5 / 128 = 0.25. It is placed at the stroke's start and grows from there.
            mPoloskaHog->SetScale({length * progress[i] / kStrikeLength, 0.0f, 0.5f});
            mPoloskaHog->Render();
        }
    }
}

// Draws what the mode calls for: eight lines, the row of four with its four lines, or the row of
// small pictures alone. In the remaining modes nothing is drawn.
void CGamePanel::RenderHogLists() {
    auto drawLine = [this](const SHogLine& line, float alpha, bool setAlpha) {
        if (line.label == nullptr) {
            return;
        }
        // In GPM_HOG the labels keep the alpha from UpdateHogLineColours; in GPM_HOG2 it is
        // replaced, so the lines fade against the inventory label.
        if (setAlpha) {
            line.label->SetAlpha(alpha);
        }
        line.label->AddPositionZ3D(mSlidePosition);
        line.label->Render();
        line.label->AddPositionZ3D(-mSlidePosition);
    };
    if (mMode == GPM_HOG) {
        for (const SHogLine& line : mHogLines) {
            drawLine(line, 1.0f, false);
        }
    } else if (mMode == GPM_HOG2) {
        RenderStripHog2Items();
        for (int i = 0; i < kHog2Lines && i < static_cast<int>(mHogLines.size()); ++i) {
            drawLine(mHogLines[i], 1.0f - mInventoryBlend, true);
        }
    } else if (mMode == GPM_HPUSH) {
        RenderStripHogPushItems();
    }
}
