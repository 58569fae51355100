// Named render settings and the "BaseSetings.xml" reader.
#include <cassert>
#include <cstdlib>
#include <string>

#include "ResourceFile.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxxml/XmlUpper.h"

namespace qmxcore {

// Keeps a table of named render settings, each a set of blend, alpha, depth, cull and texture
// stage states, and hands them out by integer id. The built-ins go in first so that they get their
// fixed ids; an XML file can then replace them or add more under the next free ids. Its reader
// turns attribute text into fields through small name tables and parsers. Binding a setting copies
// its fields into the render system's state arrays. An id is an index into the settings vector,
// and the name map must agree with it.
const wchar_t* const kSetingDefault = L"MT_DEFAULT";
const wchar_t* const kSetingOverlay = L"MT_OVERLAY";
const wchar_t* const kSetingShadow = L"MT_SHADOW";
const wchar_t* const kSetingTruncate = L"MT_TRUNCATE";

namespace {

const char* const kRenderSystemSetingsSource = "engine/RenderSetings";

struct SNamedValue {
    const char* name;
    uint32_t value;
};

const SNamedValue kBlendNames[] = {
    {"Zero", kBlendZero},           {"One", kBlendOne},
    {"SrcColor", kBlendSrcColor},   {"InvSrcColor", kBlendInvSrcColor},
    {"SrcAlpha", kBlendSrcAlpha},   {"InvSrcAlpha", kBlendInvSrcAlpha},
    {"DestAlpha", kBlendDestAlpha}, {"InvDestAlpha", kBlendInvDestAlpha},
    {"DestColor", kBlendDestColor}, {"InvDestColor", kBlendInvDestColor},
};
const SNamedValue kCompareNames[] = {
    {"Never", kCmpNever},
    {"Less", kCmpLess},
    {"Equal", kCmpEqual},
    {"LessEqual", kCmpLessEqual},
    {"Greater", kCmpGreater},
    {"NotEqual", kCmpNotEqual},
    {"GreaterEqual", kCmpGreaterEqual},
    {"Always", kCmpAlways},
};
const SNamedValue kCullNames[] = {{"None", kCullNone}, {"CW", kCullCW}, {"CCW", kCullCCW}};
const SNamedValue kOpNames[] = {
    {"Disable", kTopDisable},   {"SelectArg1", kTopSelectArg1}, {"SelectArg2", kTopSelectArg2},
    {"Modulate", kTopModulate}, {"Modulate2x", kTopModulate2x}, {"Modulate4x", kTopModulate4x},
    {"Add", kTopAdd},           {"AddSigned", kTopAddSigned},   {"Subtract", kTopSubtract},
};
const SNamedValue kArgNames[] = {
    {"Diffuse", kTaDiffuse},
    {"Current", kTaCurrent},
    {"Texture", kTaTexture},
    {"TFactor", kTaTFactor},
};
const SNamedValue kFilterNames[] = {{"Point", kTexfPoint}, {"Linear", kTexfLinear}};
const SNamedValue kAddressNames[] = {
    {"Wrap", kTaddressWrap}, {"Mirror", kTaddressMirror}, {"Clamp", kTaddressClamp}};

// Scans the table in order, ignoring case; N is deduced from the array, so a new row needs no
// count changed elsewhere. On a miss out stays as it was, which lets a misspelt value keep the
// setting's default.
template <size_t N>
bool Lookup(const SNamedValue (&table)[N], const char* text, uint32_t& out) {
    for (const SNamedValue& entry : table) {
        if (EqualNoCase(std::string_view(entry.name), std::string_view(text))) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

// Other text, such as "yes" or an empty string, returns false and leaves out unchanged.
bool ParseBool(const char* text, bool& out) {
    const std::string_view value(text);
    if (value == "1" || EqualNoCase(value, std::string_view("true"))) {
        out = true;
        return true;
    }
    if (value == "0" || EqualNoCase(value, std::string_view("false"))) {
        out = false;
        return true;
    }
    return false;
}

bool ParseByte(const char* text, uint32_t& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be one decimal number: "128" gives 128, "0x80" stops at the x and fails,
    // "" leaves end at the start and fails, "256" is out of range. A number too big for long comes
    // back from strtol clamped to its limit, so the range test refuses it too.
    if (end == text || *end != '\0' || value < 0 || value > 255) {
        return false;
    }
    out = static_cast<uint32_t>(value);
    return true;
}

// One attribute into the setting; false when the name is unknown or the value broken.
enum class EAttr { Ok, UnknownName, BadValue };

// Tries the known names in turn and passes the value to the parser of that field. A BadValue
// leaves the setting untouched, so the caller can log it and go on. A new field needs its own
// branch here, or its attribute is reported as unknown.
EAttr ApplyAttribute(SRenderSeting& s, const char* name, const char* value) {
    const std::string_view n(name);
    auto is = [&](const char* candidate) { return EqualNoCase(n, std::string_view(candidate)); };
    auto result = [](bool ok) { return ok ? EAttr::Ok : EAttr::BadValue; };
    // The caller has already taken the name; it is accepted here so that it is not logged as
    // unknown.
    if (is("Name")) {
        return EAttr::Ok;
    }
    if (is("Blend"))
        return result(ParseBool(value, s.blend));
    if (is("SrcBlend"))
        return result(Lookup(kBlendNames, value, s.srcBlend));
    if (is("DestBlend"))
        return result(Lookup(kBlendNames, value, s.destBlend));
    if (is("AlphaTest"))
        return result(ParseBool(value, s.alphaTest));
    if (is("AlphaRef"))
        return result(ParseByte(value, s.alphaRef));
    if (is("AlphaFunc"))
        return result(Lookup(kCompareNames, value, s.alphaFunc));
    if (is("ZWrite"))
        return result(ParseBool(value, s.zWrite));
    if (is("ZTest"))
        return result(ParseBool(value, s.zTest));
    if (is("ZFunc"))
        return result(Lookup(kCompareNames, value, s.zFunc));
    if (is("Cull"))
        return result(Lookup(kCullNames, value, s.cull));
    if (is("ColorWrite"))
        return result(ParseBool(value, s.colorWrite));
    if (is("Lighting"))
        return result(ParseBool(value, s.lighting));
    if (is("Specular"))
        return result(ParseBool(value, s.specular));
    if (is("Filter"))
        return result(Lookup(kFilterNames, value, s.filter));
    if (is("Address"))
        return result(Lookup(kAddressNames, value, s.address));
    for (int stage = 0; stage < 2; ++stage) {
        // Stage 0 names have no suffix and stage 1 names end in an extra 1: ColorArg1 is the first
        // argument of stage 0, ColorArg11 the first of stage 1 and ColorArg21 the second of stage
        // 1.
        const std::string suffix = stage == 0 ? "" : "1";
        auto isStage = [&](const char* base) { return is((std::string(base) + suffix).c_str()); };
        if (isStage("ColorOp"))
            return result(Lookup(kOpNames, value, s.colorOp[stage]));
        if (isStage("ColorArg1"))
            return result(Lookup(kArgNames, value, s.colorArg1[stage]));
        if (isStage("ColorArg2"))
            return result(Lookup(kArgNames, value, s.colorArg2[stage]));
        if (isStage("AlphaOp"))
            return result(Lookup(kOpNames, value, s.alphaOp[stage]));
        if (isStage("AlphaArg1"))
            return result(Lookup(kArgNames, value, s.alphaArg1[stage]));
        if (isStage("AlphaArg2"))
            return result(Lookup(kArgNames, value, s.alphaArg2[stage]));
    }
    return EAttr::UnknownName;
}

}  // namespace

// Expects an empty table: the order of the four AddSeting calls decides the ids, and these must
// equal the kSeting...Id constants. A setting added before or between them would shift the ids
// that follow.
void CRenderSystem::AddBuiltInSetings() {
    SRenderSeting plain;
    plain.name = kSetingDefault;
    AddSeting(plain);

    SRenderSeting overlay;
    overlay.name = kSetingOverlay;
    // A destination factor of one keeps the frame's colour whole under the blend, so the overlay
    // adds to what is there instead of covering it.
    overlay.destBlend = kBlendOne;
    AddSeting(overlay);

    // A shadow is the texture's alpha in the material's colour.
    SRenderSeting shadow;
    shadow.name = kSetingShadow;
    // Only the colour operation of stage 0 changes. The arguments and the alpha operation come
    // from the defaults of SRenderSeting, so changing those changes the shadow too.
    shadow.colorOp[0] = kTopSelectArg2;
    AddSeting(shadow);

    // A mask: writes depth where its texture is opaque, draws no colour.
    SRenderSeting truncate;
    truncate.name = kSetingTruncate;
    truncate.blend = false;
    truncate.alphaTest = true;
    // With GreaterEqual a texel of alpha 128 passes and one of 127 is dropped before it can write
    // depth.
    truncate.alphaRef = 0x80;
    truncate.alphaFunc = kCmpGreaterEqual;
    truncate.zWrite = true;
    truncate.zTest = true;
    truncate.colorWrite = false;
    AddSeting(truncate);
    assert(GetRenderSetingID(kSetingDefault) == kSetingDefaultId &&
           GetRenderSetingID(kSetingOverlay) == kSetingOverlayId &&
           GetRenderSetingID(kSetingShadow) == kSetingShadowId &&
           GetRenderSetingID(kSetingTruncate) == kSetingTruncateId);
}

// A name added twice replaces the entry in place and keeps its id, so ids handed out earlier stay
// valid and now stand for the new states. States already copied by a bind change only at the next
// bind.
int CRenderSystem::AddSeting(const SRenderSeting& seting) {
    const auto found = mSetingIds.find(std::wstring_view(seting.name));
    if (found != mSetingIds.end()) {
        mSetings[found->second] = seting;
        return found->second;
    }
    // The id is the size before the push, so it is the index the new entry is about to get: 0 for
    // the first, 4 after the four built-ins.
    const int id = static_cast<int>(mSetings.size());
    mSetings.push_back(seting);
    mSetingIds.emplace(seting.name, id);
    return id;
}

// Returns -1 when the file cannot be read or parsed or has the wrong root, and 1 otherwise, even
// if elements were skipped or attributes refused. Settings go into the table one by one as they
// are read.
int CRenderSystem::LoadSetingsFromXml(const wchar_t* file, int /*flag*/) {
    // A null file becomes an empty path, which the resource reader reports as missing, so it ends
    // in the same error as an absent file.
    const std::wstring path = file ? file : L"";
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(mFileSystem, path, qmxfile::FILE_TYPE_XML, bytes)) {
        LogMessage(ELogSeverity::Error, kRenderSystemSetingsSource, __LINE__,
                   L"No render setings file %s.", path.c_str());
        return -1;
    }
    // The guarded parse logs why it refused; the built-in settings stay.
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                               path)) {
        LogMessage(ELogSeverity::Error, kRenderSystemSetingsSource, __LINE__,
                   L"Render setings file %s is not readable XML.", path.c_str());
        return -1;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || !EqualNoCase(std::string_view(root->Value()), std::string_view("RenderSetings"))) {
        LogMessage(ELogSeverity::Error, kRenderSystemSetingsSource, __LINE__,
                   L"Render setings file %s has no RenderSetings element.", path.c_str());
        return -1;
    }
    for (const TiXmlElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        if (!EqualNoCase(std::string_view(element->Value()), std::string_view("Seting"))) {
            LogMessage(ELogSeverity::Error, kRenderSystemSetingsSource, __LINE__,
                       L"Render setings file %s: unknown element %s.", path.c_str(),
                       FromUtf8(element->Value()).c_str());
            continue;
        }
        const char* name = nullptr;
        // The name is found in a pass of its own because it may stand after other attributes, and
        // the messages of the second pass need it.
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
            if (EqualNoCase(std::string_view(a->Name()), std::string_view("Name"))) {
                name = a->Value();
            }
        }
        if (!name || !*name) {
            LogMessage(ELogSeverity::Error, kRenderSystemSetingsSource, __LINE__,
                       L"Render setings file %s: a Seting without Name (line %i).", path.c_str(),
                       element->Row());
            continue;
        }
        // Starts from the defaults even when the name is already in the table. Nothing is
        // inherited from the old entry, so an element that redefines a built-in must give each
        // state that differs from the defaults.
        SRenderSeting seting;
        seting.name = FromUtf8(name);
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
            switch (ApplyAttribute(seting, a->Name(), a->Value())) {
                case EAttr::Ok:
                    break;
                case EAttr::UnknownName:
                    LogMessage(ELogSeverity::Error, kRenderSystemSetingsSource, __LINE__,
                               L"Render seting %s: unknown attribute %s.", seting.name.c_str(),
                               FromUtf8(a->Name()).c_str());
                    break;
                case EAttr::BadValue:
                    LogMessage(ELogSeverity::Error, kRenderSystemSetingsSource, __LINE__,
                               L"Render seting %s: bad value \"%s\" of %s, default kept.",
                               seting.name.c_str(), FromUtf8(a->Value()).c_str(),
                               FromUtf8(a->Name()).c_str());
                    break;
            }
        }
        AddSeting(seting);
    }
    return 1;
}

// Gives -1 for a null or unknown name, an id that GetRenderSeting and BindRenderSeting both
// refuse.
int CRenderSystem::GetRenderSetingID(const wchar_t* name) const {
    if (!name) {
        return -1;
    }
    const auto found = mSetingIds.find(std::wstring_view(name));
    return found == mSetingIds.end() ? -1 : found->second;
}

// The pointer leads into the vector: adding a setting under a new name may move the storage, so do
// not keep it across AddSeting.
const SRenderSeting* CRenderSystem::GetRenderSeting(int id) const {
    return id >= 0 && id < static_cast<int>(mSetings.size()) ? &mSetings[id] : nullptr;
}

int CRenderSystem::BindRenderSeting(int id, int applyStates, int /*flag2*/, int /*flag3*/) {
    const SRenderSeting* s = GetRenderSeting(id);
    if (!s) {
        return -1;
    }
    mBoundSeting = id;
    // Without applyStates only the bound id is recorded, and the state arrays keep the values of
    // whatever was applied before.
    if (!applyStates) {
        return 1;
    }
    mRenderStates[kRsAlphaBlendEnable] = s->blend;
    mRenderStates[kRsSrcBlend] = s->srcBlend;
    mRenderStates[kRsDestBlend] = s->destBlend;
    mRenderStates[kRsAlphaTestEnable] = s->alphaTest;
    mRenderStates[kRsAlphaRef] = s->alphaRef;
    mRenderStates[kRsAlphaFunc] = s->alphaFunc;
    mRenderStates[kRsZWriteEnable] = s->zWrite;
    mRenderStates[kRsZFunc] = s->zFunc;
    mRenderStates[kRsCullMode] = s->cull;
    mRenderStates[kRsLighting] = s->lighting;
    mRenderStates[kRsSpecularEnable] = s->specular;
    // The mask has one bit for each of the four colour channels. Zero stops colour output but not
    // depth writes, which the truncate setting relies on.
    mRenderStates[kRsColorWriteEnable] = s->colorWrite ? 0xF : 0;
    for (int stage = 0; stage < 2; ++stage) {
        std::vector<uint32_t>& st = mStageStates[stage];
        st[kTssColorOp] = s->colorOp[stage];
        st[kTssColorArg1] = s->colorArg1[stage];
        st[kTssColorArg2] = s->colorArg2[stage];
        st[kTssAlphaOp] = s->alphaOp[stage];
        st[kTssAlphaArg1] = s->alphaArg1[stage];
        st[kTssAlphaArg2] = s->alphaArg2[stage];
        // A setting has one filter and one address mode, used for both stages, for enlarging and
        // shrinking, and for both texture axes.
        st[kTssMagFilter] = s->filter;
        st[kTssMinFilter] = s->filter;
        st[kTssAddressU] = s->address;
        st[kTssAddressV] = s->address;
    }
    return 1;
}

}  // namespace qmxcore
