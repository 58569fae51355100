// Highlights: the selection model of an object glows while the pointer stays on the
// object, fading in over a third of a second, pulsing, and fading out when it leaves.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Levels/BaseBack.h"
#include "qmxcore/Random.h"
#include "qmxmath/MathConstants.h"

namespace {

using qmxmath::kHalfPi;

}  // namespace

// A key has at most one highlight. A second call for a listed key ignores the new selection and
// only puts the entry in state -1, unless it is in -2, already on its way out; then nothing
// changes.
void CBaseBack::SetSparkleKey(int key, int selection) {
    if (selection == -1)
        return;
    for (SHighlight& highlight : mHighlights)
        if (highlight.Key == key) {
            if (highlight.State != -2)
                highlight.State = -1;
            return;
        }
    SHighlight highlight;
    // The quotient lies between 0 and 1, so Phase starts between 3 and 7: a draw at half of
    // kRandMax gives 0.5 * 4 + 3 = 5.
    highlight.Phase =
        static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax) * 4.0f + 3.0f;
    highlight.Key = key;
    highlight.Selection = selection;
    mHighlights.push_back(highlight);
    if (IsValidIndex(selection)) {
        mRenderObjects[selection].RenderKind = 1;
        mRenderObjects[selection].CustomRender = 1;
    }
}

// The request holds for one update, since UpdateHighlights clears it, so an object stays lit only
// while this is called again before each update. An entry in state -2 takes no request and goes on
// to its removal.
void CBaseBack::KeepHighlight(int key) {
    for (SHighlight& highlight : mHighlights)
        if (highlight.Key == key) {
            if (highlight.State != -2)
                highlight.LitRequest = 1;
            return;
        }
}

void CBaseBack::KeepAllHighlights() {
    for (SHighlight& highlight : mHighlights)
        if (highlight.State != -2)
            highlight.LitRequest = 1;
}

void CBaseBack::FlashHighlight(int key) {
    for (SHighlight& highlight : mHighlights)
        if (highlight.Key == key) {
            if (highlight.State != -2) {
                highlight.LitRequest = 1;
                // The pulse in UpdateHighlights takes one off after each full rise and fall, about
                // a second of lit time.
                highlight.FlashCount = 3;
            }
            return;
        }
}

// Only an entry resting in state 0 is erased here. From 1, 2 or -1 it moves to -2 and
// UpdateHighlights erases it when the fade ends, so the key stays listed until then.
void CBaseBack::RemoveHighlight(int key) {
    for (size_t i = 0; i < mHighlights.size(); ++i) {
        SHighlight& highlight = mHighlights[i];
        if (highlight.Key != key)
            continue;
        if (highlight.State == 0) {
            if (IsValidIndex(highlight.Selection)) {
                SRenderObject& selection = mRenderObjects[highlight.Selection];
                selection.Visible = 0;
                selection.RenderKind = 0;
                selection.CustomRender = 0;
            }
            mHighlights.erase(mHighlights.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (highlight.State == 2) {
            // A lit highlight fades out first; its selection hides when the fade ends.
            highlight.Phase = 1.0f;
            highlight.State = -2;
        } else if (highlight.State == 1 || highlight.State == -1) {
            // Phase is kept, so the fade goes down from where it stood: 0.6 reaches 0 in 0.6 / 3 =
            // 0.2 seconds.
            highlight.State = -2;
        }
        return;
    }
}

// Reaches the entries listed now; one added later starts with the default of SHighlight.
void CBaseBack::SetHighlightAlpha(float alpha) {
    for (SHighlight& highlight : mHighlights)
        highlight.Alpha = alpha;
}

void CBaseBack::UpdateHighlights(float dt) {
    const float step = 3.0f * dt;
    // One half wave takes half a second: with dt = 0.1 the timer grows by 0.2 and wraps after
    // about five updates. At timer 0.5 a rising half gives sin(pi / 4), about 0.71, and a falling
    // half 0.29.
    const auto pulse = [dt](SHighlight& highlight) {
        highlight.PulseTimer += 2.0f * dt;
        if (highlight.PulseTimer >= 1.0f) {
            highlight.PulseTimer -= 1.0f;
            // The finished half ends exactly on its target, 1 after a rise and 0 after a fall,
            // before the direction turns; the timer keeps what ran over.
            highlight.Pulse = highlight.PulseDirection;
            if (highlight.PulseDirection == 1.0f) {
                highlight.PulseDirection = 0.0f;
            } else {
                highlight.PulseDirection = 1.0f;
                if (highlight.FlashCount > 0)
                    --highlight.FlashCount;
            }
        } else {
            const float s = std::sin(highlight.PulseTimer * kHalfPi);
            highlight.Pulse = highlight.PulseDirection == 1.0f ? s : 1.0f - s;
        }
    };
    for (size_t i = 0; i < mHighlights.size();) {
        SHighlight& highlight = mHighlights[i];
        SRenderObject* selection =
            IsValidIndex(highlight.Selection) ? &mRenderObjects[highlight.Selection] : nullptr;
        const bool hasObject = selection != nullptr && selection->Object != nullptr;
        if (selection != nullptr && IsValidIndex(highlight.Key)) {
            // The key is also a record index here. The selection follows the kind of its key
            // object on each update, 0 giving 1 and 2 giving 3; other kinds leave it alone.
            const int keyKind = mRenderObjects[highlight.Key].RenderKind;
            if (keyKind == 0)
                selection->RenderKind = 1;
            else if (keyKind == 2)
                selection->RenderKind = 3;
        }
        const auto setVisible = [selection](int v) {
            if (selection != nullptr)
                selection->Visible = v;
        };
        bool removed = false;
        // State 0 is hidden, 1 fades in, 2 is lit, -1 fades out to hidden and -2 fades out to
        // removal. An entry makes at most one move an update.
        switch (highlight.State) {
            case 0:
                setVisible(0);
                if (highlight.LitRequest != 0) {
                    highlight.Phase = 0.0f;
                    highlight.Intensity = 0.0f;
                    highlight.PulseTimer = 0.0f;
                    highlight.Pulse = 0.0f;
                    highlight.FlashCount = 0;
                    highlight.PulseDirection = 1.0f;
                    highlight.State = 1;
                }
                break;
            case 1:
                setVisible(1);
                // LitRequest is not looked at here, so a fade in runs to its end even if the
                // pointer has left; state 2 then starts the fade out.
                highlight.Phase += step;
                if (highlight.Phase >= 1.0f) {
                    highlight.State = 2;
                    highlight.Phase = 0.0f;
                    highlight.Intensity = 1.0f;
                    pulse(highlight);
                } else if (hasObject) {
                    highlight.Intensity = std::sin(highlight.Phase * kHalfPi);
                }
                break;
            case 2:
                setVisible(1);
                if (highlight.LitRequest != 0) {
                    pulse(highlight);
                } else {
                    highlight.State = -1;
                    highlight.Phase = 1.0f;
                }
                break;
            case -1:
            case -2: {
                setVisible(1);
                if (highlight.State == -1 && highlight.LitRequest != 0) {
                    // Phase is not reset, so a pointer coming back at 0.4 lifts the glow from 0.4
                    // and not from dark.
                    highlight.State = 1;
                    break;
                }
                highlight.Phase -= step;
                const float e = std::sin(highlight.Phase * kHalfPi);
                if (highlight.Phase <= 0.0f) {
                    if (highlight.State == -2) {
                        if (selection != nullptr) {
                            selection->Visible = 0;
                            selection->RenderKind = 0;
                            selection->CustomRender = 0;
                        }
                        removed = true;
                    } else {
                        highlight.State = 0;
                    }
                }
                if (!removed && hasObject)
                    highlight.Intensity = e;
                break;
            }
            default:
                break;
        }
        if (removed) {
            // The next entry slides into this position, so i must stay; stepping on would skip
            // that entry for this update.
            mHighlights.erase(mHighlights.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        highlight.LitRequest = 0;
        ++i;
    }
}
