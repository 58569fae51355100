/*
 * One pass over the image sorts pixels into gold and cream by colour and grows a bounding box for
 * each. The shape tests then use only those two boxes and one centre pixel, so size and position
 * on screen do not matter. The pixel counts are checked first, because the later tests need boxes
 * that are not empty.
 */
#include "LogoSignature.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace appdesktop {

namespace {

// Colours read from Logo001.jpg.
constexpr SRgb kRingGold{240, 200, 89};
constexpr SRgb kSkyInsideRing{19, 30, 58};
constexpr SRgb kNameCream{255, 241, 212};
// Texture filtering at the shapes' edges and the logo's alpha of 254/255 at full strength.
constexpr int kTolerance = 20;
constexpr int kMinRingPixels = 200;
constexpr int kMinNamePixels = 100;

// Each channel is compared alone and the limit is inclusive: gold takes blue 69 to 109 and cream
// 192 to 232, so no pixel can match both.
bool Near(const SRgb& a, const SRgb& b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

// Edges are inclusive, and the initial right and bottom of -1 make an empty box 0 wide and 0 high.
struct SBox {
    int count = 0;
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    void Add(int x, int y) {
        if (count++ == 0) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

}  // namespace

bool ShowsFirstLogo(const SScreenImage& image, std::string& why) {
    SBox ring;
    SBox name;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const SRgb& pixel = image.At(x, y);
            if (Near(pixel, kRingGold)) {
                ring.Add(x, y);
            } else if (Near(pixel, kNameCream)) {
                name.Add(x, y);
            }
        }
    }
    if (ring.count < kMinRingPixels || name.count < kMinNamePixels) {
        why = "gold pixels " + std::to_string(ring.count) + ", cream pixels " +
              std::to_string(name.count);
        return false;
    }
    const int side = std::max(ring.Width(), ring.Height());
    // The sides may differ by at most a seventh of the longer one: 70 x 60 passes (10 * 7 = 70),
    // 70 x 59 fails (77).
    if (std::abs(ring.Width() - ring.Height()) * 7 > side) {
        why = "the gold is not round: " + std::to_string(ring.Width()) + " x " +
              std::to_string(ring.Height());
        return false;
    }
    const SRgb& middle = image.At((ring.left + ring.right) / 2, (ring.top + ring.bottom) / 2);
    if (!Near(middle, kSkyInsideRing)) {
        why = "the gold is not a ring round the sky";
        return false;
    }
    const int nameMiddle = (name.left + name.right) / 2;
    // Rows count downwards, so even one cream pixel level with the ring or above it fails the
    // test.
    if (name.top <= ring.bottom || nameMiddle < ring.left || nameMiddle > ring.right) {
        why = "the name is not centred below the ring";
        return false;
    }
    return true;
}

void SavePpm(const SScreenImage& image, const std::string& path) {
    // Binary mode matters: a colour byte of 10 must not be translated as a line end.
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (const SRgb& pixel : image.pixels) {
        out.put(static_cast<char>(pixel.r));
        out.put(static_cast<char>(pixel.g));
        out.put(static_cast<char>(pixel.b));
    }
}

}  // namespace appdesktop
