/*
 * Simulates a flame on a grid of heat values and shows it as a texture on one quad. Load turns XML
 * into SFireParams, using the named mesh just to measure the quad, and Init creates the texture,
 * palette, grid and material. Update runs Step at a fixed interval and copies mColors to the
 * texture, which Render draws. The grid holds palette indices and mColors their looked-up colours,
 * so Set writes both together, and the palette must be in place before Step runs.
 */
#include "Objects/Fire.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/ScopedMaterial.h"
#include "qmxcore/Texture.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace fire_effect {

constexpr const char* kSource = "Source/Objects/Fire";
constexpr int kEFail = static_cast<int>(0x80004005);
constexpr float kDefaultDeltaTime = 0.1f;
constexpr uint32_t kLockDiscard = 0x800;

void Log(qmxcore::ELogSeverity severity, int line, const wchar_t* format, const wchar_t* text) {
    qmxcore::InitError(format, text);
    qmxcore::ErrorAddFileAndLine(kSource, line);
    if (severity == qmxcore::ELogSeverity::Warning)
        qmxcore::AddDebugWarning();
    else
        qmxcore::AddDebugError();
}

void Error(int line, const wchar_t* format, const wchar_t* text = L"") {
    Log(qmxcore::ELogSeverity::Error, line, format, text);
}

qmxcore::CRenderSystem* RenderOf(const qmxgame::CGameCore* core) {
    return core != nullptr ? core->GetRenderSystem() : nullptr;
}

}  // namespace fire_effect

CFire::CFire(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {
    mMaterial.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    mMaterial.ambient = {1.0f, 1.0f, 1.0f, 1.0f};
}

CFire::~CFire() {
    CFire::Release();
}

int CFire::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t /*flags*/,
                int /*extra*/) {
    using fire_effect::Error;
    qmxcore::CRenderSystem* render = fire_effect::RenderOf(mGameCore);
    if (render == nullptr) {
        Error(__LINE__, L"Null render system");
        return fire_effect::kEFail;
    }
    if (properties == nullptr) {
        Error(__LINE__, L"Null xml element.");
        return fire_effect::kEFail;
    }
    if (!qmxxml::HasAttribute(properties, "NameModel")) {
        Error(__LINE__, L"No_find attribute NameModel");
        return fire_effect::kEFail;
    }
    SFireParams params;
    const std::wstring file =
        qmxxml::GetAttributeText(properties, "NameFile", modelFile != nullptr ? modelFile : L"");
    const std::wstring name = qmxxml::GetAttributeText(properties, "NameModel");
    params.DeltaTime =
        qmxxml::GetAttributeFloat(properties, "DeltaTime", fire_effect::kDefaultDeltaTime);
    // Written as a negated test so that NaN is caught as well; with a NaN interval the loop in
    // Update would not run a single step. The message repeats the value of kDefaultDeltaTime.
    if (!(params.DeltaTime > 0.0f)) {
        fire_effect::Log(qmxcore::ELogSeverity::Warning, __LINE__,
                         L"Fire %s: DeltaTime must be above 0, 0.1 kept.", name.c_str());
        params.DeltaTime = fire_effect::kDefaultDeltaTime;
    }
    params.TSizeX = qmxxml::GetAttributeInt(properties, "TSizeX", 0);
    params.TSizeY = qmxxml::GetAttributeInt(properties, "TSizeY", 0);
    params.KoefRand = qmxxml::GetAttributeFloat(properties, "KoefRand", 0.1f);
    if (!(params.KoefRand > 0.0f))
        params.KoefRand = 0.1f;
    params.KoefUgasanie = qmxxml::GetAttributeInt(properties, "KoefUgasanie", 1);
    if (params.KoefUgasanie <= 0)
        params.KoefUgasanie = 1;
    params.Alpha = std::clamp(qmxxml::GetAttributeFloat(properties, "Alpha", 1.0f), 0.0f, 1.0f);
    // std::clamp lets NaN through, because its comparisons with NaN are false.
    if (std::isnan(params.Alpha))
        params.Alpha = 1.0f;
    params.RenderSeting = qmxxml::GetAttributeText(properties, "NameRender", L"MT_FIRE");
    params.TexturePalitra = qmxxml::GetAttributeText(properties, "TexturePalitra");

    qmxcore::CMesh* mesh = nullptr;
    if (render->LoadMesh(file.c_str(), mesh, name.c_str(), 3, 0) < 0 || mesh == nullptr) {
        Error(__LINE__, L"Load mesh for fire");
        return fire_effect::kEFail;
    }
    const qmxmath::AABBox3& box = mesh->GetBox();
    // Upper and lower come from z, while left pairs min x with min y and right max x with max y,
    // so the quad crosses the box diagonally. The values are copied before the mesh behind box is
    // deleted.
    params.UpperLeft = {box.min.x, box.min.y, box.max.z};
    params.UpperRight = {box.max.x, box.max.y, box.max.z};
    params.LowerLeft = {box.min.x, box.min.y, box.min.z};
    params.LowerRight = {box.max.x, box.max.y, box.min.z};
    params.Position = mesh->GetTransform().GetTranslation();
    delete mesh;
    params.BuiltInPalette = 1;
    mModelFile = file;
    mModelName = name;
    // Init reports success as 1 and failure as 0, while Load itself returns 0 for success.
    if (Init(params) == 0) {
        Error(__LINE__, L"Init fire from xml.");
        return fire_effect::kEFail;
    }
    return 0;
}

int CFire::Init(const SFireParams& params) {
    using fire_effect::Error;
    qmxcore::CRenderSystem* render = fire_effect::RenderOf(mGameCore);
    if (render == nullptr) {
        Error(__LINE__, L"Null render system.");
        return 0;
    }
    // Rejected sizes leave the current fire untouched. Step lights 16 columns around the middle of
    // row 2, so kMinSize has to guarantee at least 16 columns and three rows.
    if (params.TSizeX < kMinSize || params.TSizeY < kMinSize || params.TSizeX > kMaxSize ||
        params.TSizeY > kMaxSize)
        return 0;
    mW = params.TSizeX;
    mH = params.TSizeY;
    mKoefRand = params.KoefRand;
    render->ReleaseTexture(mTexture);
    if (render->CreateTexture(mW, mH, qmxcore::kFormatA8R8G8B8, mTexture) < 0 ||
        mTexture == nullptr) {
        Error(__LINE__, L"Create texture fire");
        return 0;
    }
    // The corners are in triangle strip order. v is 0 on the lower edge, so the first grid rows
    // lie at the bottom of the quad and heat moving to higher rows climbs.
    mQuad[0] = {params.UpperLeft.x, params.UpperLeft.y, params.UpperLeft.z, 0.0f, 0.99f};
    mQuad[1] = {params.UpperRight.x, params.UpperRight.y, params.UpperRight.z, 1.0f, 0.99f};
    mQuad[2] = {params.LowerLeft.x, params.LowerLeft.y, params.LowerLeft.z, 0.0f, 0.0f};
    mQuad[3] = {params.LowerRight.x, params.LowerRight.y, params.LowerRight.z, 1.0f, 0.0f};

    bool builtIn = params.BuiltInPalette != 0;
    mPalette.clear();
    if (!params.TexturePalitra.empty()) {
        qmxcore::CTexture* palette = nullptr;
        if (render->LoadTexture(params.TexturePalitra.c_str(), palette, true, false) < 0 ||
            palette == nullptr) {
            // A palette that cannot be loaded falls back to the built-in one. One with another
            // format, or that cannot be locked, leaves mPalette empty and ends up there too.
            builtIn = true;
        } else {
            if (palette->GetFormat() == qmxcore::kFormatA8R8G8B8) {
                int pitch = 0;
                if (const uint32_t* pixels = palette->Lock(fire_effect::kLockDiscard, &pitch)) {
                    const size_t count =
                        static_cast<size_t>(palette->GetWidth()) * palette->GetHeight();
                    mPalette.assign(pixels, pixels + count);
                    builtIn = false;
                }
                palette->Unlock();
            }
            render->ReleaseTexture(palette);
        }
    }
    if (builtIn || mPalette.empty())
        BuildBuiltInPalette();

    const size_t cells = static_cast<size_t>(mW) * static_cast<size_t>(mH);
    // Old indices may lie beyond the end of a new palette, so the grid restarts cold whenever the
    // palette is replaced.
    mGrid.assign(cells, 0);
    mColors.assign(cells, 0);
    int pitch = 0;
    if (uint32_t* pixels = mTexture->Lock(fire_effect::kLockDiscard, &pitch)) {
        // Clears the texture so that a draw before the first step shows transparent black.
        std::memset(pixels, 0, cells * sizeof(uint32_t));
        mTexture->Unlock();
    }
    mStepInterval = params.DeltaTime;
    mAccumulator = 0.0f;
    mKoefUgasanie = params.KoefUgasanie;

    mRenderSeting = render->GetRenderSetingID(params.RenderSeting.c_str());
    if (mRenderSeting == -1) {
        Error(__LINE__, L"No find render seting %s", params.RenderSeting.c_str());
        return 0;
    }
    mDeclaration = render->GetDeclarationID(L"XYZTex1");
    if (mDeclaration == -1) {
        Error(__LINE__, L"No find declaration XYZTex1");
        return 0;
    }
    mMaterial = qmxcore::SMaterial{};
    mMaterial.diffuse = {1.0f, 1.0f, 1.0f, params.Alpha};
    mMaterial.ambient = {1.0f, 1.0f, 1.0f, params.Alpha};
    mMaterial.specular = {0.0f, 0.0f, 0.0f, 0.0f};
    mMaterial.emissive = {0.0f, 0.0f, 0.0f, 0.0f};
    mMaterial.power = 0.0f;

    mFirePosition = params.Position;
    ResetPlacement();
    SetPosition3D(params.Position);
    return 1;
}

void CFire::BuildBuiltInPalette() {
    // Transparent black below index 10; then red from 90 and, past 65, green climbing to a
    // yellow core, each level at most 254; alpha rises with the index and is whole from 49 on.
    mPalette.assign(kBuiltInPaletteSize, 0);
    for (int i = 10; i < kBuiltInPaletteSize - 1; ++i) {
        const float red = std::min(254.0f, 90.0f + 1.58f * static_cast<float>(i - 10));
        const float green = i <= 65 ? 0.0f : std::min(254.0f, 7.28f * static_cast<float>(i - 65));
        const float alpha = std::min(255.0f, 255.0f * static_cast<float>(i - 9) / 40.0f);
        // The casts drop fractions, and each part stays within 8 bits. Index 20 gives red 105 (90
        // + 15.8), no green and alpha 70 (255 * 11 / 40).
        mPalette[i] = (uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8);
    }
    mPalette[kBuiltInPaletteSize - 1] = mPalette[kBuiltInPaletteSize - 2];
}

// value is used as an index without a check, so callers must keep it from 0 to the palette's last
// entry.
void CFire::Set(size_t cell, int32_t value) {
    mGrid[cell] = value;
    mColors[cell] = mPalette[static_cast<size_t>(value)];
}

void CFire::Step() {
    const int hottest = static_cast<int>(mPalette.size()) - 1;
    const size_t w = static_cast<size_t>(mW);
    const size_t seedRow = 2 * w;
    // Feeds the flame from 16 columns, 24 to 39 at width 64. mKoefRand is the chance per column
    // and step, so 0.1 lights between one and two of them on average.
    for (int i = mW / 2 - 8; i <= mW / 2 + 7; ++i) {
        const float r = static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
        if (mKoefRand > r)
            Set(seedRow + static_cast<size_t>(i), hottest);
    }
    const size_t cells = mGrid.size();
    // Works in place and in rising order, so heat just written to the right or above can be picked
    // up and spread again within the same step.
    for (size_t j = 0; j < cells; ++j) {
        // The mask has four bits and all must be 0, so about one cell in 16 is handled per step,
        // which gives the flame its flicker.
        if ((qmxcore::Rand() & 0x311) != 0 || mGrid[j] < 1)
            continue;
        // With cooling 2, a cell at 50 drops to 48, gives 48 to the row below and the two above,
        // and 45 to its sides. Neighbours are overwritten even if they were hotter.
        const int32_t value = std::max(0, mGrid[j] - mKoefUgasanie);
        const int32_t side = std::max(0, value - 3);
        Set(j, value);
        if (j >= w)
            Set(j - w, value);
        // The limits stop one row earlier than the grid's end requires, so spreading heat does not
        // reach the last row and the top edge stays clear.
        if (j + 2 * w < cells)
            Set(j + w, value);
        if (j + 3 * w < cells)
            Set(j + 2 * w, value);
        if (j % w != 0)
            Set(j - 1, side);
        // Keeps the spread from wrapping into the next row and also spares the last column.
        if ((j + 1) % w != 0 && (j + 2) % w != 0)
            Set(j + 1, side);
    }
}

int CFire::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (mGrid.empty() || mColors.empty() || mPalette.empty())
        return 0;
    mAccumulator += dt;
    int steps = 0;
    // The remainder carries over: at interval 0.1, a dt of 0.25 runs two steps and keeps 0.05 for
    // the next update.
    while (mAccumulator >= mStepInterval) {
        mAccumulator -= mStepInterval;
        Step();
        if (++steps == kMaxStepsPerUpdate) {
            // A long frame runs five steps and drops the rest, so it cannot stall the game.
            mAccumulator = 0.0f;
            break;
        }
    }
    if (steps > 0 && mTexture != nullptr) {
        int pitch = 0;
        if (uint32_t* pixels = mTexture->Lock(fire_effect::kLockDiscard, &pitch)) {
            std::memcpy(pixels, mColors.data(), mColors.size() * sizeof(uint32_t));
            mTexture->Unlock();
        }
    }
    return 0;
}

int CFire::Render() {
    qmxcore::CRenderSystem* render = fire_effect::RenderOf(mGameCore);
    if (render == nullptr || mTexture == nullptr)
        return 0;
    render->SetTransform(qmxcore::kTransformWorld, GetTempMatrix());
    // Its alpha for its own quad only: the draws after it keep the material they had.
    const qmxcore::CScopedMaterial own(*render, mMaterial);
    render->BindDeclaration(mDeclaration);
    render->BindRenderSeting(mRenderSeting, 1, 0, 1);
    render->SetTexture(0, mTexture);
    render->DrawPrimitiveUP(qmxcore::kPrimTriangleStrip, 2, mQuad, sizeof(qmxcore::SVertexXYZTex1));
    return 0;
}

// Values outside 0 to 1 are ignored rather than clamped, unlike the Alpha attribute in Load.
void CFire::SetAlpha(float alpha) {
    if (alpha < 0.0f || alpha > 1.0f)
        return;
    mAlpha = alpha;
    mMaterial.diffuse.a = alpha;
    mMaterial.ambient.a = alpha;
}

// Accepts 1 to 49 and otherwise keeps the current cooling. The value given to Init does not pass
// this upper limit.
void CFire::SetKoefUgasanie(int koef) {
    if (koef > 0 && koef < 50)
        mKoefUgasanie = koef;
}

// Gives the middle of the flame's base, not of the quad: with x from -2 to 4 the offset is 1, and
// z is the lower edge. Both are added to the position stored by Init.
qmxmath::Vec3 CFire::GetCenter() const {
    const qmxcore::SVertexXYZTex1& upperLeft = mQuad[0];
    const qmxcore::SVertexXYZTex1& upperRight = mQuad[1];
    const qmxcore::SVertexXYZTex1& lowerLeft = mQuad[2];
    return {upperLeft.x + (upperRight.x - upperLeft.x) / 2.0f + mFirePosition.x, mFirePosition.y,
            lowerLeft.z + mFirePosition.z};
}

// Loads the mesh again just to read its transform, then deletes it. This needs the file and model
// names that Load stored, so a fire set up through Init alone is skipped.
int CFire::LoadTransformForMesh() {
    qmxgame::CBaseGeometryObject::LoadTransformForMesh();
    qmxcore::CRenderSystem* render = fire_effect::RenderOf(mGameCore);
    if (render == nullptr || mModelFile.empty() || mModelName.empty())
        return 0;
    qmxcore::CMesh* mesh = nullptr;
    if (render->LoadMesh(mModelFile.c_str(), mesh, mModelName.c_str(), 3, 0) < 0 ||
        mesh == nullptr) {
        fire_effect::Error(__LINE__, L"Load mesh for fire");
        return 0;
    }
    SetLocationMatrix3D(mesh->GetTransform());
    delete mesh;
    return 0;
}

int CFire::Release() {
    // clear keeps the capacity, so shrink_to_fit asks for the memory back. Empty buffers also make
    // Update return early.
    mGrid.clear();
    mGrid.shrink_to_fit();
    mColors.clear();
    mColors.shrink_to_fit();
    mPalette.clear();
    mPalette.shrink_to_fit();
    if (qmxcore::CRenderSystem* render = fire_effect::RenderOf(mGameCore))
        render->ReleaseTexture(mTexture);
    mTexture = nullptr;
    mModelFile.clear();
    mModelName.clear();
    return qmxgame::CBaseGeometryObject::Release();
}
