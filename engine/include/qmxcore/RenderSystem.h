#pragma once
// The render system the game draws through. It keeps the resources (textures, meshes,
// vertex buffers, model files), the named render settings, the transforms and states, and
// the 2D-space sizes; each draw is handed, fully described, to the linked device.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qmxcore/DevInitParams.h"
#include "qmxcore/RenderDevice.h"
#include "qmxcore/RenderRegistration.h"
#include "qmxcore/RenderSeting.h"
#include "qmxcore/RenderTypes.h"
#include "qmxcore/TextRenderer.h"
#include "qmxcore/WideText.h"
#include "qmxmath/AABBox3.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Rect2.h"

namespace qmxfile {
class CFileSystem;
}

namespace qmxcore {

class CFont;
class CMesh;
class CMeshPoint;
class CSubMesh;
class CTexture;
class CWindowSystem;
struct SModelFile;

// Vertex declarations by name.
constexpr int kDeclXYZDiffuseTex1 = 0;
constexpr int kDeclXYZTex1 = 1;

// Built-in render settings, there before any settings file is read (a file may redefine
// them): plain textured alpha, additive overlay, flat shadow, depth-only mask.
extern const wchar_t* const kSetingDefault;
extern const wchar_t* const kSetingOverlay;
extern const wchar_t* const kSetingShadow;
extern const wchar_t* const kSetingTruncate;
// Their ids, fixed: they are added first, and a file that redefines one keeps its id.
constexpr int kSetingDefaultId = 0;
constexpr int kSetingOverlayId = 1;
constexpr int kSetingShadowId = 2;
constexpr int kSetingTruncateId = 3;

class CVertexBuffer {
public:
    uint32_t GetSize() const { return static_cast<uint32_t>(mBytes.size()); }
    uint32_t GetStride() const { return mStride; }
    uint32_t GetFvf() const { return mFvf; }
    // A pointer to `offset` within the buffer; null when the range does not fit.
    void* Lock(uint32_t offset, uint32_t size, uint32_t flags);
    void Unlock();
    const std::vector<uint8_t>& GetBytes() const { return mBytes; }
    uint32_t GetVersion() const { return mVersion; }

    uintptr_t mDeviceHandle = 0;

private:
    friend class CRenderSystem;
    CVertexBuffer() = default;
    std::vector<uint8_t> mBytes;
    uint32_t mStride = 0;
    uint32_t mFvf = 0;
    uint32_t mVersion = 0;
    bool mLocked = false;
};

// What AddInfoBuffer reserves (kept for the statistics logged at exit).
struct SBufferInfo {
    int kind = 0;
    uint32_t fvf = 0;
    int count = 0;
    uint32_t bytes = 0;
};

class CRenderSystem : public IRenderSettingsSink {
public:
    explicit CRenderSystem(std::unique_ptr<CRenderDevice> device);
    ~CRenderSystem() override;
    CRenderSystem(const CRenderSystem&) = delete;
    CRenderSystem& operator=(const CRenderSystem&) = delete;

    // --- device ---
    // Display modes of at least minWidth x minHeight (format and bits are the game's 22/32).
    int FindMode(std::vector<SDisplayModeI>& modes, int format, int bits, int minWidth,
                 int minHeight, int fullScreen);
    int Init(CWindowSystem* window, const SDeviceParams& params);
    int Init(CWindowSystem* window, const SDevInitParams& params);
    int ReInit(CWindowSystem* window, const SDeviceParams& params, int flag);
    int ReInit(CWindowSystem* window, const SDevInitParams& params, int flag);
    // Where models, textures and settings are read from (none: the disk as given).
    void SetFileSystem(const qmxfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }
    const qmxfile::CFileSystem* GetFileSystem() const { return mFileSystem; }
    int TestCooperativeLevel();
    bool IsDeviceLost();
    int Clear(uint32_t color = 0xFF000000);
    int Begin();
    int End();
    void Release();
    bool IsInit() const { return mInit; }
    CRenderDevice* GetDevice() const { return mDevice.get(); }
    const SDeviceParams& GetDeviceParams() const { return mParams; }
    void SetSaveDirectory(const std::wstring& folder) { mSaveDirectory = folder; }
    // Logs what the vertex buffers reserved and used.
    void AddLogInfoForBuffers();

    // --- 2D space ---
    void SetSizeGraphicsInfo(float width, float height);
    void Set2DSizeInfo(float width, float height);
    void Set2DOrthoInfo(float width, float height);
    void UpdateWideKoef();
    void UpdateSizeDesktop(int rotated);
    float GetWideKoefX() const { return mWideKoefX; }
    float GetWideKoefY() const { return mWideKoefY; }
    float GetBaseWidth() const { return mBaseWidth; }
    float GetBaseHeight() const { return mBaseHeight; }
    float Get2DWidth() const { return m2DWidth; }
    float Get2DHeight() const { return m2DHeight; }
    float Get2DOrthoWidth() const { return mOrthoWidth; }
    float Get2DOrthoHeight() const { return mOrthoHeight; }
    // What the camera takes as its field of view: for the orthographic camera, the width
    // and height of the 2D space it shows.
    float GetFovX() const { return mOrthoWidth; }
    float GetFovY() const { return mOrthoHeight; }

    // --- transforms and states ---
    void SetTransform(int state, const qmxmath::Mat4& matrix);
    const qmxmath::Mat4& GetTransform(int state) const;
    // World transform for an object drawn in the 2D space (snapped to its pixels).
    void SetTransform3DWorld2D(const qmxmath::Mat4& world, int flag);
    void SetTransform2DWorld2D(const qmxmath::Mat4& world);
    bool IsWorld2D() const { return mWorld2D; }
    void SetRenderState(int state, uint32_t value);
    uint32_t GetRenderState(int state) const;
    void SetTextureStageState(int stage, int type, uint32_t value);
    uint32_t GetTextureStageState(int stage, int type) const;
    void SetTexture(int stage, CTexture* texture);
    CTexture* GetTexture(int stage) const;
    void SetZEnable(int enable);
    void SetMaterial(const SMaterial& material);
    const SMaterial& GetMaterial() const { return mMaterial; }
    void SetLight(const SLight& light) { mLight = light; }
    const SLight& GetLight() const { return mLight; }

    // --- render settings ---
    // Reads named settings; a missing or unreadable file is negative, a bad entry or
    // value is logged and the setting keeps its defaults there.
    int LoadSetingsFromXml(const wchar_t* file, int flag) override;
    int GetRenderSetingID(const wchar_t* name) const;  // -1 when unknown; no heap work
    const SRenderSeting* GetRenderSeting(int id) const;
    int GetRenderSetingCount() const { return static_cast<int>(mSetings.size()); }
    // Applies the setting's states; the arguments after the id are the game's (1, 0, 1).
    int BindRenderSeting(int id, int applyStates = 1, int flag2 = 0, int flag3 = 1);
    int GetBoundRenderSeting() const { return mBoundSeting; }

    // --- declarations and vertex buffers ---
    int GetDeclarationID(const wchar_t* name) const;
    int BindDeclaration(int id);
    int AddInfoBuffer(int kind, uint32_t fvf, int count, uint32_t bytes);
    const std::vector<SBufferInfo>& GetBufferInfos() const { return mBufferInfos; }
    int CreateVertexBuffer(uint32_t bytes, uint32_t stride, uint32_t usage, uint32_t fvf, int pool,
                           CVertexBuffer** buffer);
    void ReleaseVertexBuffer(CVertexBuffer*& buffer);
    int SetVertexBuffer(int stream, CVertexBuffer* buffer, uint32_t offset, uint32_t stride);
    int DrawPrimitive(int primitiveType, uint32_t startVertex, uint32_t primitiveCount);
    int DrawPrimitiveUP(int primitiveType, uint32_t primitiveCount, const void* vertices,
                        uint32_t stride);

    // --- textures ---
    // Shared by name (ignoring case); negative when the file is missing or not an image (or
    // an image over 8192 pixels a side, refused from its header). A file that is not an
    // image is tried once. With loadNow off a new texture waits for its Load or its first
    // draw before it goes onto the device.
    int LoadTexture(const wchar_t* name, CTexture*& texture, bool loadNow = true,
                    bool flag = false);
    int CreateTexture(int width, int height, int format, CTexture*& texture);
    void AddRefTexture(CTexture* texture);
    void ReleaseTexture(CTexture*& texture);
    void ReleaseTextures();
    int GetTextureCount() const { return static_cast<int>(mTextures.size()); }
    int GetCreatedTextureCount() const { return static_cast<int>(mCreatedTextures.size()); }

    // --- models ---
    // A mesh of the model file: the named model (ignoring case), or with a null or empty
    // name every model of the file in one mesh. 1 on success, negative on failure.
    int LoadMesh(const wchar_t* file, CMesh*& mesh, const wchar_t* name, uint32_t flags, int extra);
    int LoadMesh(const wchar_t* file, CMeshPoint*& mesh, const wchar_t* name, uint32_t flags,
                 int extra);
    // Number of models in the file; negative when it cannot be read.
    int GetCountModel(const wchar_t* file);
    int GetMatrixTransform(const wchar_t* folder, qmxmath::Mat4& out, const wchar_t* file,
                           const wchar_t* name);
    int GetAABBox(const wchar_t* folder, qmxmath::AABBox3& out, const wchar_t* file,
                  const wchar_t* name);
    // Drops the parsed model files (meshes already made keep their own copies).
    void ReleaseModelFiles();
    int GetModelFileCount() const { return static_cast<int>(mModelFiles.size()); }

    // Draws every part of the mesh with the current world transform: keepTextures 1 leaves
    // the textures the caller bound, bindSeting 1 binds each part's render setting.
    int RenderMesh(CMesh* mesh, int keepTextures, int bindSeting);
    // keepTextures, keepSeting (0 binds each part's), useMaterial (the caller's material
    // times the part alpha instead of the part alpha alone), applyAlpha, applyStates.
    int RenderMeshEx(CMesh* mesh, int keepTextures, int keepSeting, int useMaterial, int applyAlpha,
                     int applyStates);
    // Draws one part (used by the static object's special passes).
    int RenderSubMesh(const std::wstring& what, CSubMesh& sub, bool bindTextures, bool bindSeting,
                      bool useMaterial, float alpha);

    // --- fonts and text (RenderSystemText.cpp) ---
    // Registrations from the configuration: a named font (one call per file set) and a
    // plain one, known by the name in its metrics file. Negative when the files are
    // unusable (logged).
    int AddResourceFont(const wchar_t* name, const wchar_t* fileFont, const wchar_t* fileMetrik,
                        const wchar_t* language) override;
    int AddResourceFontEffect(const wchar_t* name, const wchar_t* fileFont,
                              const wchar_t* fileEffect, const wchar_t* fileMetrik,
                              const wchar_t* language) override;
    int AddResourceFont(const wchar_t* fileFont, const wchar_t* fileMetrik,
                        const wchar_t* language) override;
    int AddResourceFontEffect(const wchar_t* fileFont, const wchar_t* fileEffect,
                              const wchar_t* fileMetrik, const wchar_t* language) override;
    // The font of a registered name at a pixel height (0: its own size); negative fails.
    int CreateFontW(CFont* font, const wchar_t* name, int height, int bold, int dynamic,
                    int resource, unsigned maxChar, unsigned flags);
    // Text in a rectangle of the 2D render space under the current 2D world transform
    // (qmxcore/TextRenderer.h); count -1 draws it all.
    int Draw2DText2D(CFont* font, const std::wstring& text, const qmxmath::Rect2& rect, int mode,
                     int count, unsigned format, uint32_t color = 0xFFFFFFFF);
    CTextRenderer& GetTextRenderer() { return mText; }
    // Interface scales: render-space pixels per unit of the 2D space.
    float GetKW() const { return mText.GetKW(); }
    float GetKH() const { return mText.GetKH(); }
    // Every registration as it was made.
    struct SFontResource {
        std::wstring name;  // empty for a font known by its file
        std::wstring fileFont;
        std::wstring fileEffect;
        std::wstring fileMetrik;
        std::wstring language;
    };
    const std::vector<SFontResource>& GetFontResources() const { return mFonts; }

    // Draws sent to the device, and draws left out as invisible (qmxcore/InvisibleDraw.h).
    uint64_t GetDrawCount() const { return mDrawCount; }
    uint64_t GetSkippedDraws() const { return mSkippedDraws; }
    // On unless switched off: benchmarks and pixel comparisons set the old road beside it.
    void SetSkipInvisibleDraws(bool skip) { mSkipInvisible = skip; }
    bool GetSkipInvisibleDraws() const { return mSkipInvisible; }

    // For tests: what the render system refuses while set, as a device out of memory or
    // without the vertex format would. The game never sets them.
    struct SRefusals {
        bool declarations = false;
        bool vertexBuffers = false;
        bool createdTextures = false;
    };
    void SetRefusals(const SRefusals& refusals) { mRefusals = refusals; }

private:
    friend class CTexture;
    friend class CMesh;
    friend class CSubMesh;

    struct SStream {
        CVertexBuffer* buffer = nullptr;
        uint32_t offset = 0;
        uint32_t stride = 0;
    };

    void AddBuiltInSetings();
    int AddSeting(const SRenderSeting& seting);
    const SModelFile* GetModelFile(const wchar_t* file);
    void FillCall(SDrawCall& call) const;
    int Submit(SDrawCall& call);
    void TextureUnlocked(CTexture& texture);
    void PutTextureOnDevice(CTexture& texture);
    void TakeTextureOffDevice(CTexture& texture);
    CTexture* FindTexture(const std::wstring& key) const;

    std::unique_ptr<CRenderDevice> mDevice;
    CWindowSystem* mWindow = nullptr;
    SDeviceParams mParams;
    bool mInit = false;
    bool mInFrame = false;
    std::wstring mSaveDirectory;
    const qmxfile::CFileSystem* mFileSystem = nullptr;

    float mBaseWidth = 1280.0f;
    float mBaseHeight = 960.0f;
    float m2DWidth = 1280.0f;
    float m2DHeight = 960.0f;
    float mOrthoWidth = 1280.0f;
    float mOrthoHeight = 960.0f;
    float mWideKoefX = 1.0f;
    float mWideKoefY = 1.0f;

    qmxmath::Mat4 mWorld;
    qmxmath::Mat4 mView;
    qmxmath::Mat4 mProjection;
    qmxmath::Mat4 mTextureTransform[2];
    bool mWorld2D = false;
    std::vector<uint32_t> mRenderStates;
    std::vector<uint32_t> mStageStates[2];
    CTexture* mStageTextures[2] = {nullptr, nullptr};
    SMaterial mMaterial;
    SLight mLight;

    std::vector<SRenderSeting> mSetings;
    std::map<std::wstring, int, LessNoCase> mSetingIds;  // name (any case) -> id
    int mBoundSeting = -1;
    int mDeclaration = kDeclXYZDiffuseTex1;

    std::vector<SBufferInfo> mBufferInfos;
    std::vector<std::unique_ptr<CVertexBuffer>> mVertexBuffers;
    SStream mStream;

    std::unordered_map<std::wstring, CTexture*> mTextures;         // where the file is -> texture
    std::unordered_map<std::wstring, std::wstring> mTextureNames;  // folded name -> where
    std::unordered_set<std::wstring> mFailedTextures;              // where, not an image
    std::vector<CTexture*> mCreatedTextures;
    std::map<std::wstring, std::unique_ptr<SModelFile>> mModelFiles;  // folded path

    uint64_t mDrawCount = 0;
    uint64_t mSkippedDraws = 0;
    bool mSkipInvisible = true;
    SRefusals mRefusals;
    std::vector<SFontResource> mFonts;
    CTextRenderer mText{*this};
};

}  // namespace qmxcore
