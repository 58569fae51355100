// Textures, vertex buffers and model files of the render system.
#include <cstring>

#include "ImageDecoder.h"
#include "ResourceFile.h"
#include "platform/Paths.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/MeshPoint.h"
#include "qmxcore/ModelFile.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"

namespace qmxcore {

namespace {

const char* const kRenderSystemResourcesSource = "engine/RenderSystem";
// At this side the raw pixels take 256 MiB, so with 1 MiB for headers the file limit below is 257
// MiB, the number the log message shows.
constexpr int kMaxTextureSide = 8192;
// The largest texture the device takes, stored raw at four bytes a pixel, with room for
// headers: a larger file is no texture of ours, however valid its start.
constexpr size_t kMaxTextureFileBytes =
    size_t{4} * kMaxTextureSide * kMaxTextureSide + (size_t{1} << 20);

}  // namespace

// --- vertex buffers ---

void* CVertexBuffer::Lock(uint32_t offset, uint32_t size, uint32_t /*flags*/) {
    // Size 0 means everything from offset to the end: in a buffer of 100 bytes, offset 40 gives
    // 60. An offset past the end leaves 0 and is refused just below.
    if (size == 0) {
        size = GetSize() > offset ? GetSize() - offset : 0;
    }
    // The offset is checked first so that the subtraction cannot go below zero; adding offset and
    // size in 32 bits could wrap and pass.
    if (offset > mBytes.size() || size > mBytes.size() - offset) {
        return nullptr;
    }
    mLocked = true;
    return mBytes.data() + offset;
}

// Raising the version marks the contents as changed, and each draw passes it on as vertexVersion.
// An Unlock without a Lock before it changes nothing.
void CVertexBuffer::Unlock() {
    if (mLocked) {
        mLocked = false;
        ++mVersion;
    }
}

// Only keeps a record for AddLogInfoForBuffers to print; no buffer is made.
int CRenderSystem::AddInfoBuffer(int kind, uint32_t fvf, int count, uint32_t bytes) {
    mBufferInfos.push_back({kind, fvf, count, bytes});
    return 1;
}

// Makes a zero-filled buffer that this object owns; the caller gets a plain pointer and gives it
// back through ReleaseVertexBuffer. On a refusal the caller's pointer is null. The usage and pool
// are ignored.
int CRenderSystem::CreateVertexBuffer(uint32_t bytes, uint32_t stride, uint32_t /*usage*/,
                                      uint32_t fvf, int /*pool*/, CVertexBuffer** buffer) {
    if (!buffer) {
        return -1;
    }
    *buffer = nullptr;
    // 64 MB is far beyond any buffer the game asks for; more is a broken size.
    if (mRefusals.vertexBuffers || bytes == 0 || stride == 0 || bytes > (64u << 20)) {
        return -1;
    }
    auto created = std::unique_ptr<CVertexBuffer>(new CVertexBuffer());
    created->mBytes.assign(bytes, 0);
    created->mStride = stride;
    created->mFvf = fvf;
    *buffer = created.get();
    mVertexBuffers.push_back(std::move(created));
    return 1;
}

void CRenderSystem::ReleaseVertexBuffer(CVertexBuffer*& buffer) {
    if (!buffer) {
        return;
    }
    // Unbound before it is freed, so a later DrawPrimitive finds no buffer and returns -1 instead
    // of reading freed memory.
    if (mStream.buffer == buffer) {
        mStream = {};
    }
    for (auto it = mVertexBuffers.begin(); it != mVertexBuffers.end(); ++it) {
        if (it->get() == buffer) {
            if (mDevice && buffer->mDeviceHandle) {
                mDevice->DeleteVertices(buffer->mDeviceHandle);
            }
            // Erasing the entry frees the buffer, so its device copy had to go first, while the
            // handle could still be read. The loop must stop here because the iterator is no
            // longer valid.
            mVertexBuffers.erase(it);
            break;
        }
    }
    buffer = nullptr;
}

// Only stream 0 exists. A stride of 0 takes the buffer's own, and a null buffer then leaves 0,
// which DrawPrimitive refuses. The offset is not checked until the draw.
int CRenderSystem::SetVertexBuffer(int stream, CVertexBuffer* buffer, uint32_t offset,
                                   uint32_t stride) {
    if (stream != 0) {
        return -1;
    }
    mStream.buffer = buffer;
    mStream.offset = offset;
    mStream.stride = stride != 0 ? stride : (buffer ? buffer->mStride : 0);
    return 1;
}

// --- textures ---

const std::vector<uint32_t>& CTexture::GetPixels() const {
    // Decoding waits until the first caller needs pixels. An empty mEncoded means that mPixels is
    // already final, as it is from the start for a created texture.
    if (mEncoded.empty()) {
        return mPixels;
    }
    // Taking the bytes out of mEncoded makes the decode run once, even if it fails, and lets the
    // file's memory go when this call returns.
    std::vector<uint8_t> bytes = std::move(mEncoded);
    mEncoded.clear();
    int width = 0;
    int height = 0;
    bool hasAlpha = true;
    if (!DecodeImage(bytes.data(), bytes.size(), kMaxTextureSide, width, height, mPixels,
                     &hasAlpha) ||
        width != mWidth || height != mHeight) {
        // Its header read well when it was loaded; only the picture itself is broken.
        LogMessage(ELogSeverity::Error, kRenderSystemResourcesSource, __LINE__,
                   L"Texture %s is not a readable image.", mName.c_str());
        // Zeros fill the size given by mWidth and mHeight, so code that walks the pixels by those
        // sides stays inside the vector.
        mPixels.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0);
    }
    return mPixels;
}

// Gives the count without forcing a decode. While the file bytes are still packed it comes from
// the header's sides, which is also the size GetPixels gives a broken picture.
size_t CTexture::GetPixelCount() const {
    return mEncoded.empty() ? mPixels.size()
                            : static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
}

uint32_t* CTexture::Lock(uint32_t flags, int* pitch) {
    // Calling GetPixels does more than test: it decodes a packed texture, so that mPixels is
    // filled before its address is handed out.
    if (GetPixels().empty()) {
        return nullptr;
    }
    mLocked = true;
    // Kept for Unlock, which sends the pixels to the device only after a lock that allowed
    // writing.
    mLockReadOnly = (flags & kLockReadOnly) != 0;
    // The pitch is in bytes, four a pixel: a texture 256 wide gives 1024.
    if (pitch) {
        *pitch = mWidth * 4;
    }
    return mPixels.data();
}

void CTexture::Unlock() {
    if (!mLocked) {
        return;
    }
    mLocked = false;
    if (!mLockReadOnly && mOwner) {
        mOwner->TextureUnlocked(*this);
    }
}

// Returns 1 even when the texture was already on the device, and 0 once Release has cleared the
// owner.
int CTexture::Load() {
    if (!mOwner) {
        return 0;
    }
    mOwner->PutTextureOnDevice(*this);
    return 1;
}

int CTexture::UnLoad() {
    if (!mOwner) {
        return 0;
    }
    mOwner->TakeTextureOffDevice(*this);
    return 1;
}

// Uploads whether or not the texture is marked as loaded, unlike PutTextureOnDevice, because the
// pixels may have been changed under the lock.
void CRenderSystem::TextureUnlocked(CTexture& texture) {
    if (mDevice && mInit) {
        mDevice->UploadTexture(texture);
    }
    texture.mLoaded = true;
}

void CRenderSystem::PutTextureOnDevice(CTexture& texture) {
    if (texture.mLoaded) {
        return;
    }
    if (mDevice && mInit) {
        mDevice->UploadTexture(texture);
    }
    // Marked even while the device is down. That mark is what makes Init upload a texture from
    // mTextures later.
    texture.mLoaded = true;
}

void CRenderSystem::TakeTextureOffDevice(CTexture& texture) {
    if (!texture.mLoaded) {
        return;
    }
    // Only the device copy goes (the pixels stay for the next Load or draw); a device that
    // is not up holds none.
    if (mDevice && mInit) {
        mDevice->DeleteTexture(texture);
    }
    texture.mLoaded = false;
}

CTexture* CRenderSystem::FindTexture(const std::wstring& key) const {
    const auto found = mTextures.find(key);
    return found == mTextures.end() ? nullptr : found->second;
}

// Looks for the texture by the name as asked, then by the place of its file, and reads the file
// only when both fail. Success returns 1 and adds one reference, which the caller gives back with
// ReleaseTexture. An empty name or a file that cannot be found or read gives -1; one that is too
// large or no usable image gives -2.
int CRenderSystem::LoadTexture(const wchar_t* name, CTexture*& texture, bool loadNow,
                               bool /*flag*/) {
    texture = nullptr;
    if (!name || !*name) {
        return -1;
    }
    const std::wstring path(name);
    // ASCII case does not matter: "Ship.PNG" and "ship.png" make the same entry in mTextureNames.
    const std::wstring asked = ToLowerAscii(path);
    const auto known = mTextureNames.find(asked);
    if (known != mTextureNames.end()) {
        if (CTexture* found = FindTexture(known->second)) {
            ++found->mRefs;
            if (loadNow) {
                PutTextureOnDevice(*found);
            }
            texture = found;
            return 1;
        }
    }
    // Keyed by where the file is, so every spelling of one file shares one texture and a
    // loaded texture is never looked for on disk again.
    std::wstring key =
        mFileSystem ? mFileSystem->Locate(path, qmxfile::FILE_TYPE_TEXTURE) : std::wstring();
    // Reached with no file system set, or when it does not know the path; the platform's own
    // lookup gets a try before the name is given up.
    if (key.empty())
        key = platform::ResolveExistingPath(path);
    if (key.empty())
        return -1;
    if (CTexture* found = FindTexture(key)) {
        // A new spelling of a file that is already loaded. Storing it lets the next request with
        // this spelling stop at the first lookup.
        mTextureNames.insert_or_assign(asked, key);
        ++found->mRefs;
        if (loadNow) {
            PutTextureOnDevice(*found);
        }
        texture = found;
        return 1;
    }
    // A file that failed once fails again: it is not read and decoded at every use.
    if (mFailedTextures.count(key) != 0) {
        return -2;
    }
    std::vector<uint8_t> bytes;
    const platform::EFileRead read = ReadResourceFileAtMost(
        mFileSystem, path, qmxfile::FILE_TYPE_TEXTURE, kMaxTextureFileBytes, bytes);
    if (read == platform::EFileRead::TooLarge) {
        mFailedTextures.insert(key);
        LogMessage(ELogSeverity::Error, kRenderSystemResourcesSource, __LINE__,
                   L"Texture %s is larger than the %d MiB a texture file may hold.", path.c_str(),
                   static_cast<int>(kMaxTextureFileBytes >> 20));
        return -2;
    }
    // Unlike a file that is too large or broken, a failed read is not put into mFailedTextures, so
    // a later request tries again.
    if (read != platform::EFileRead::Read) {
        return -1;
    }
    // Only the header is read now: the pixels are decoded when first needed.
    int width = 0;
    int height = 0;
    bool hasAlpha = true;
    // Both sides must lie between 1 and kMaxTextureSide: a picture of 16384 x 256 is refused for
    // its width alone. Later requests then stop at mFailedTextures, so the message is logged once
    // for each file.
    if (!ReadImageSize(bytes.data(), bytes.size(), width, height, &hasAlpha) || width <= 0 ||
        height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        mFailedTextures.insert(key);
        if (width > kMaxTextureSide || height > kMaxTextureSide) {
            LogMessage(ELogSeverity::Error, kRenderSystemResourcesSource, __LINE__,
                       L"Texture %s is %d x %d, larger than the %d x %d a texture may be.",
                       path.c_str(), width, height, kMaxTextureSide, kMaxTextureSide);
        } else {
            LogMessage(ELogSeverity::Error, kRenderSystemResourcesSource, __LINE__,
                       L"Texture %s is not a readable image.", path.c_str());
        }
        return -2;
    }
    CTexture* created = new CTexture();
    created->mOwner = this;
    created->mName = path;
    created->mKey = key;
    created->mWidth = width;
    created->mHeight = height;
    // As Direct3D loads them: a file without alpha gives an X8R8G8B8 texture.
    created->mFormat = hasAlpha ? kFormatA8R8G8B8 : kFormatX8R8G8B8;
    // The texture keeps the packed file until GetPixels is first called; mPixels stays empty until
    // then.
    created->mEncoded = std::move(bytes);
    created->mRefs = 1;
    mTextures.emplace(key, created);
    mTextureNames.insert_or_assign(asked, key);
    if (loadNow) {
        PutTextureOnDevice(*created);
    }
    texture = created;
    return 1;
}

// Makes a blank texture with one reference, held by the caller. It gets no mKey, which is how
// ReleaseTexture knows to take it out of mCreatedTextures rather than mTextures.
int CRenderSystem::CreateTexture(int width, int height, int format, CTexture*& texture) {
    texture = nullptr;
    if (mRefusals.createdTextures || width <= 0 || height <= 0 || width > kMaxTextureSide ||
        height > kMaxTextureSide) {
        return -1;
    }
    CTexture* created = new CTexture();
    created->mOwner = this;
    created->mWidth = width;
    created->mHeight = height;
    created->mFormat = format;
    created->mPixels.assign(static_cast<size_t>(width) * height, 0);
    created->mRefs = 1;
    mCreatedTextures.push_back(created);
    PutTextureOnDevice(*created);
    texture = created;
    return 1;
}

void CRenderSystem::AddRefTexture(CTexture* texture) {
    if (texture) {
        ++texture->mRefs;
    }
}

// Clears the caller's pointer in every case, but deletes the texture only when the last reference
// goes. Each LoadTexture, CreateTexture or AddRefTexture needs one matching call.
void CRenderSystem::ReleaseTexture(CTexture*& texture) {
    if (!texture) {
        return;
    }
    CTexture* t = texture;
    texture = nullptr;
    if (--t->mRefs > 0) {
        return;
    }
    // A stage holds no reference of its own, so it must be emptied here or the next draw would use
    // a deleted texture.
    for (int stage = 0; stage < 2; ++stage) {
        if (mStageTextures[stage] == t) {
            mStageTextures[stage] = nullptr;
        }
    }
    if (mDevice) {
        mDevice->DeleteTexture(*t);
    }
    if (!t->mKey.empty()) {
        mTextures.erase(t->mKey);
        // Several spellings may lead to one key, so all entries with it go, not just the name the
        // texture was first loaded by. This must happen before the delete, as the test reads mKey.
        std::erase_if(mTextureNames, [t](const auto& entry) { return entry.second == t->mKey; });
    } else {
        std::erase(mCreatedTextures, t);
    }
    delete t;
}

void CRenderSystem::ReleaseTextures() {
    // Only drops what nobody holds any more; held textures stay valid.
    std::vector<CTexture*> unused;
    // Collected first and released afterwards, because ReleaseTexture erases from mTextures and
    // would break a loop still walking it.
    for (auto& [key, texture] : mTextures) {
        if (texture->mRefs <= 0) {
            unused.push_back(texture);
        }
    }
    for (CTexture* texture : unused) {
        // Lifts a count of 0 to 1, so that the decrement in ReleaseTexture brings it back to 0 and
        // the texture is deleted by the usual path.
        ++texture->mRefs;
        ReleaseTexture(texture);
    }
}

// --- models ---

const SModelFile* CRenderSystem::GetModelFile(const wchar_t* file) {
    // Returns the parsed file from mModelFiles, reading it at the first request. The map keeps
    // ownership, so the pointer holds until ReleaseModelFiles or Release. Failures are logged but
    // not remembered, so the next request reads the file again.
    if (!file || !*file) {
        return nullptr;
    }
    const std::wstring path(file);
    const std::wstring key = ToLowerAscii(path);
    const auto found = mModelFiles.find(key);
    if (found != mModelFiles.end()) {
        return found->second.get();
    }
    std::vector<uint8_t> bytes;
    const platform::EFileRead read = ReadResourceFileAtMost(
        mFileSystem, path, qmxfile::FILE_TYPE_MODEL, kMaxModelFileBytes, bytes);
    if (read == platform::EFileRead::TooLarge) {
        LogMessage(ELogSeverity::Error, kRenderSystemResourcesSource, __LINE__,
                   L"Model file %s is larger than the %d MiB a model file may hold.", path.c_str(),
                   static_cast<int>(kMaxModelFileBytes >> 20));
        return nullptr;
    }
    if (read != platform::EFileRead::Read) {
        LogMessage(ELogSeverity::Error, kRenderSystemResourcesSource, __LINE__,
                   L"No model file %s.", path.c_str());
        return nullptr;
    }
    const std::wstring folder = ResourceFolder(path);
    const ModelBufferReader reader = [this, &folder](const std::string& uri,
                                                     std::vector<uint8_t>& out) {
        // A uri with ".." could lead out of the model's folder and is refused; the plain test also
        // turns down a name like "a..b.bin".
        if (uri.find("..") != std::string::npos) {
            return false;
        }
        return ReadResourceFileAtMost(mFileSystem, folder + FromUtf8(uri), qmxfile::FILE_TYPE_MODEL,
                                      kMaxModelFileBytes, out) == platform::EFileRead::Read;
    };
    auto model = std::make_unique<SModelFile>();
    std::string error;
    if (!ParseModelFile(bytes.data(), bytes.size(), reader, *model, error)) {
        LogMessage(ELogSeverity::Error, kRenderSystemResourcesSource, __LINE__,
                   L"Model file %s: %s", path.c_str(), FromUtf8(error).c_str());
        return nullptr;
    }
    // Taken before the move, which leaves model empty. The object itself does not move, so this
    // pointer stays good when more files are added to the map.
    const SModelFile* result = model.get();
    mModelFiles.emplace(key, std::move(model));
    return result;
}

// Pointers from GetModelFile end here. Meshes made by LoadMesh go on working, since they have
// their own copies of the vertices and indices.
void CRenderSystem::ReleaseModelFiles() {
    mModelFiles.clear();
}

// Loads the file if needed, so the first call can be slow. Returns -1 for a file that cannot be
// loaded, which differs from 0 for one without nodes.
int CRenderSystem::GetCountModel(const wchar_t* file) {
    const SModelFile* model = GetModelFile(file);
    return model ? static_cast<int>(model->nodes.size()) : -1;
}

// On -1, for a missing file, a null name or an unknown node, out is left untouched. GetAABBox
// follows the same rule.
int CRenderSystem::GetMatrixTransform(const wchar_t* /*folder*/, qmxmath::Mat4& out,
                                      const wchar_t* file, const wchar_t* name) {
    const SModelFile* model = GetModelFile(file);
    const SModelNode* node = model && name ? model->Find(name) : nullptr;
    if (!node) {
        return -1;
    }
    out = node->transform;
    return 1;
}

int CRenderSystem::GetAABBox(const wchar_t* /*folder*/, qmxmath::AABBox3& out, const wchar_t* file,
                             const wchar_t* name) {
    const SModelFile* model = GetModelFile(file);
    const SModelNode* node = model && name ? model->Find(name) : nullptr;
    if (!node) {
        return -1;
    }
    out = node->box;
    return 1;
}

// Builds a mesh from one named node, or from every node when the name is null or empty. A named
// mesh keeps its node's transform and box apart from the vertices; a whole one has the transforms
// worked into them. Returns -1, with mesh null, when there is nothing to build from.
int CRenderSystem::LoadMesh(const wchar_t* file, CMesh*& mesh, const wchar_t* name,
                            uint32_t /*flags*/, int /*extra*/) {
    mesh = nullptr;
    const SModelFile* model = GetModelFile(file);
    if (!model) {
        return -1;
    }
    const bool whole = !name || !*name;
    std::vector<const SModelNode*> nodes;
    if (whole) {
        for (const SModelNode& node : model->nodes) {
            nodes.push_back(&node);
        }
    } else if (const SModelNode* node = model->Find(name)) {
        nodes.push_back(node);
    }
    if (nodes.empty()) {
        return -1;
    }
    const std::wstring folder = ResourceFolder(file);
    CMesh* result = new CMesh(this);
    result->mFile = file;
    if (whole) {
        // Every model in one mesh: each part baked into scene space, no stored transform.
        result->mName = nodes.size() == 1 ? nodes[0]->name : std::wstring();
    } else {
        result->mName = nodes[0]->name;
        result->mTransform = nodes[0]->transform;
        result->mBox = nodes[0]->box;
    }
    for (const SModelNode* node : nodes) {
        for (const SModelPart& part : node->parts) {
            std::unique_ptr<CSubMesh> sub(new CSubMesh());
            sub->mOwner = this;
            sub->mVertices = part.vertices;
            sub->mIndices = part.indices;
            sub->mPrimitiveType = part.primitiveType;
            if (whole) {
                // Nodes with different transforms share one mesh here, so each must be applied to
                // its own vertices: (1, 0, 0) in a node shifted by (10, 0, 0) becomes (11, 0, 0).
                // The box grows by the moved points.
                for (SVertexXYZDiffuseTex1& v : sub->mVertices) {
                    const qmxmath::Vec3 p =
                        qmxmath::TransformCoord({v.x, v.y, v.z}, node->transform);
                    v.x = p.x;
                    v.y = p.y;
                    v.z = p.z;
                    result->mBox.Extend(p);
                }
            }
            if (!part.texture.empty()) {
                CTexture* texture = nullptr;
                // The model's own folder is tried first, then the name as written. When both fail
                // the texture stays null and the mesh is still built, with a warning in the log.
                if (LoadTexture((folder + part.texture).c_str(), texture) < 0 &&
                    LoadTexture(part.texture.c_str(), texture) < 0) {
                    LogMessage(ELogSeverity::Warning, kRenderSystemResourcesSource, __LINE__,
                               L"Texture %s of model %s in %s not found.", part.texture.c_str(),
                               node->name.c_str(), file);
                }
                // The reference that LoadTexture added now belongs to this part.
                sub->mTextures[0] = texture;
            }
            result->mSubMeshes.push_back(std::move(sub));
        }
    }
    mesh = result;
    return 1;
}

// Builds a point mesh from a single node. A null or empty name takes the first node alone, where
// the CMesh form would take them all.
int CRenderSystem::LoadMesh(const wchar_t* file, CMeshPoint*& mesh, const wchar_t* name,
                            uint32_t /*flags*/, int /*extra*/) {
    mesh = nullptr;
    const SModelFile* model = GetModelFile(file);
    if (!model) {
        return -1;
    }
    const SModelNode* node = nullptr;
    if (name && *name) {
        node = model->Find(name);
    } else if (!model->nodes.empty()) {
        node = &model->nodes.front();
    }
    if (!node) {
        return -1;
    }
    mesh = new CMeshPoint();
    // The points are passed on as stored, with the transform beside them rather than applied.
    mesh->Set(node->name, node->points, node->transform);
    return 1;
}

}  // namespace qmxcore
