// The scene's logic file: <back>.xml and its binary twin <back>.dat, read into the records,
// the two name indexes and the two logic maps; and the twin's writers.
#include <algorithm>

#include "BaseBackLog.h"
#include "Levels/BackTwin.h"
#include "Levels/BaseBack.h"
#include "Utils/Utils.h"
#include "platform/Paths.h"
#include "qmxcore/BinaryStream.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

using qmxcore::CBinaryReader;
using qmxcore::CBinaryWriter;

namespace {

// The twin's header is read past and never looked at; ours carries a tag and a version.
constexpr size_t kTwinHeaderBytes = 8;

// Least bytes one entry of each twin list takes, so a hostile count is refused before any
// loop: an object is two lines, a prefix block a line and a count, a simple entry a line
// and two ints, a complex entry a line and a count, a piece three ints.
constexpr size_t kObjectEntryBytes = 4;
// A line takes at least 2 bytes and an int 4, so a prefix block needs 2 + 4 = 6. A change to the
// entry layout in the writers has to be matched in these sizes, or valid counts may be refused.
constexpr size_t kPrefixBlockBytes = 6;
constexpr size_t kSimpleEntryBytes = 10;
constexpr size_t kComplexEntryBytes = 6;
constexpr size_t kPieceBytes = 12;

// A line that reads back as written: the reader drops a trailing carriage return, and
// refuses lines over its length or holding a newline.
bool WriteTwinLine(CBinaryWriter& out, std::wstring_view text) {
    // Refused here, because "door" with a carriage return would be read back as plain "door" and
    // no longer match.
    if (!text.empty() && text.back() == L'\r')
        return false;
    return out.WriteLine(text);
}

// With five records, 0 to 4 pass while -1 and 5 fail; with no records nothing passes.
bool IndexInRange(int32_t index, size_t count) {
    return index >= 0 && static_cast<size_t>(index) < count;
}

// A selection index that names no record becomes "none".
int32_t CheckedSelection(int32_t indSel, size_t count, const std::wstring& prefix,
                         const qmxcore::CSmallWString& name) {
    // -1 is the regular way to say "none" and passes without a log entry. With 10 records, 10 or
    // -2 is logged and turned into -1, and the object itself stays.
    if (indSel == -1 || IndexInRange(indSel, count))
        return indSel;
    BackError(__LINE__,
              L"Logic object %s of prefix %s names selection record %d of %d; none taken.",
              name.c_str(), prefix.c_str(), indSel, static_cast<int>(count));
    return -1;
}

// Unlike a selection, the record itself is required, so -1 fails here too. The callers drop the
// entry on false and carry on with the next one.
bool CheckedObject(int32_t ind, size_t count, const std::wstring& prefix,
                   const qmxcore::CSmallWString& name) {
    if (IndexInRange(ind, count))
        return true;
    BackError(__LINE__, L"Logic object %s of prefix %s names record %d of %d; dropped.",
              name.c_str(), prefix.c_str(), ind, static_cast<int>(count));
    return false;
}

// Only the record index is checked; num is there for the log and may hold any value.
bool CheckedPiece(int32_t num, int32_t ind, size_t count, const std::wstring& prefix,
                  const qmxcore::CSmallWString& name) {
    if (IndexInRange(ind, count))
        return true;
    BackError(__LINE__, L"Piece %d of %s of prefix %s names record %d of %d; dropped.", num,
              name.c_str(), prefix.c_str(), ind, static_cast<int>(count));
    return false;
}

}  // namespace

// The index must be the position the new record takes, which is the size of the list before the
// call. LoadLogicXml keeps its counter in step by raising it once after each call.
void CBaseBack::AddRecord(std::wstring_view nameModel, std::wstring_view triangleModel, int index) {
    SRenderObject& record = mRenderObjects.emplace_back();
    record.NameModel = nameModel;
    record.TriangleModel = triangleModel;
    // The first record of a name keeps it, on both roads.
    mNameIndex.Add(mRenderObjects, index);
    // Both indexes work from the list and a position, so the record and its names must be in place
    // before they are told of it.
    mTriangleIndex.Add(mRenderObjects, index);
}

// Tries the binary twin first and falls back to the XML. A twin that can't be opened is passed
// over quietly; one that opens but fails to load is cleared away and the XML read in its place.
// Returns 1 on success and 0 when the XML road fails too.
int CBaseBack::LoadLogic(const std::wstring& xmlPath) {
    // Set before anything is read, so by itself it says nothing about success.
    mLogicLoaded = 1;
    mNameIndex.Clear();
    mTriangleIndex.Clear();
    if (mForceXml == 0) {
        const std::wstring datPath = BackTwinPath(xmlPath);
        std::vector<unsigned char> bytes;
        const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
        const bool opened = files != nullptr ? files->ReadFile(datPath, bytes)
                                             : platform::ReadWholeFile(datPath, bytes);
        if (opened) {
            if (LoadLogicDat(xmlPath, datPath, bytes) != 0)
                return 1;
            // The XML road appends to the record list, so leftovers must go first. With 40 records
            // left from a broken twin, the first XML record would get index 40 while the logic
            // entries still call it 0.
            ClearLogic();
            // Stays set after this call, so while it is set a later load goes straight to the XML
            // and does not try the broken twin again.
            mForceXml = 1;
        }
    }
    return LoadLogicXml(xmlPath);
}

// A failed part does not stop the others: each one that fails is logged and turns the result to 0.
// What was read by then stays in the members, and LoadLogic clears it.
int CBaseBack::LoadLogicDat(const std::wstring& /*xmlPath*/, const std::wstring& datPath,
                            std::vector<unsigned char>& bytes) {
    CBinaryReader file(std::span<const uint8_t>(bytes.data(), bytes.size()));
    int ok = 1;
    if (!file.Skip(kTwinHeaderBytes))
        ok = 0;
    AllLoadedFromXml = 0;
    // The objects come first in the bytes and must also be loaded first, because LoadLogicInfoDat
    // checks its indexes against the number of records.
    if (LoadObjectsDat(&file) == 0) {
        BackError(__LINE__, L"Fail to load objects from file %s", datPath.c_str());
        ok = 0;
    }
    if (LoadLogicInfoDat(&file) == 0) {
        BackError(__LINE__, L"Fail to load logic info from file %s", datPath.c_str());
        ok = 0;
    }
    return ok;
}

// A missing file, Level element, FileRender or FileTriangle ends the load with 0. Faulty objects
// and pieces further down are only skipped, so one bad entry does not cost the whole scene.
int CBaseBack::LoadLogicXml(const std::wstring& xmlPath) {
    TiXmlDocument document;
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    const bool loaded = files != nullptr ? qmxxml::LoadDocument(document, xmlPath, *files)
                                         : qmxxml::LoadDocument(document, xmlPath);
    if (!loaded) {
        BackError(__LINE__, L"No find xml file %s.", xmlPath.c_str());
        return 0;
    }
    TiXmlElement* level = qmxxml::FirstChildElementUpper(&document, "Level");
    if (level == nullptr) {
        BackError(__LINE__, L"No find teg <Level> file xml %s", xmlPath.c_str());
        return 0;
    }
    // Each road clears the flag of the other: this one AllLoadedFromDat, the twin's
    // AllLoadedFromXml.
    AllLoadedFromDat = 0;
    const TiXmlAttribute* fileRender = qmxxml::FindUpper(level, "FileRender");
    if (fileRender == nullptr) {
        BackError(__LINE__, L"No find attribute FileRender");
        return 0;
    }
    mFileRender = qmxxml::ValueUnicode(fileRender);
    const TiXmlAttribute* fileTriangle = qmxxml::FindUpper(level, "FileTriangle");
    if (fileTriangle == nullptr) {
        BackError(__LINE__, L"No find attribute FileTriangle");
        return 0;
    }
    mFileTriangle = qmxxml::ValueUnicode(fileTriangle);

    const TiXmlElement* objects = qmxxml::FirstChildElementUpper(level, "RenderObject");
    // Without a record list this counts as success, and the Info part is not read either.
    if (objects == nullptr)
        return 1;
    // Room for every child up front: grown a record at a time, the list would copy its
    // records, two inline names each, over and over and leave the old blocks to the heap.
    size_t listed = mRenderObjects.size();
    // Counts each child element, also those of another tag or without names, so the result may be
    // too high but never too low for the loop below.
    for (const TiXmlElement* child = objects->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        ++listed;
    mRenderObjects.reserve(listed);
    mNameIndex.Reserve(listed);
    mTriangleIndex.Reserve(listed);
    int index = static_cast<int>(mRenderObjects.size());
    for (const TiXmlElement* object =
             qmxxml::IterateChildrenElementUpper(objects, "Object", nullptr);
         object != nullptr;
         object = qmxxml::IterateChildrenElementUpper(objects, "Object", object)) {
        const std::wstring nameModel = qmxxml::GetAttributeText(object, "NameModel");
        const std::wstring triangleModel = qmxxml::GetAttributeText(object, "TriangleModel");
        // Such an entry takes no index. For A, a nameless one and B, the records are A = 0 and B =
        // 1, and the logic entries must count the same way.
        if (nameModel.empty() && triangleModel.empty())
            continue;
        AddRecord(nameModel, triangleModel, index);
        ++index;
    }
    // Has to follow the record loop: run earlier, it would find too few records and drop valid
    // entries.
    if (LoadLogicInfo(level) == 0) {
        BackError(__LINE__, L"Load logic info from xml = %s.", xmlPath.c_str());
        return 0;
    }
    return 1;
}

// Fills the two logic maps from the children of Info. The tag of each child is the prefix its
// objects are filed under. An object with an "ind" attribute is a simple one with a single record;
// without it the object is complex and made of Kusok pieces. No Info element counts as success.
int CBaseBack::LoadLogicInfo(TiXmlElement* level) {
    const TiXmlElement* info = level ? qmxxml::FirstChildElementUpper(level, "Info") : nullptr;
    if (info == nullptr)
        return 1;
    const size_t count = mRenderObjects.size();
    for (const TiXmlElement* group = info->FirstChildElement(); group != nullptr;
         group = group->NextSiblingElement()) {
        const std::wstring prefix = qmxxml::ValueUnicode(group->Value());
        if (prefix.empty())
            continue;
        for (const TiXmlElement* object =
                 qmxxml::IterateChildrenElementUpper(group, "Object", nullptr);
             object != nullptr;
             object = qmxxml::IterateChildrenElementUpper(group, "Object", object)) {
            const TiXmlAttribute* nameAttribute = qmxxml::FindUpper(object, "Name");
            if (nameAttribute == nullptr)
                continue;
            const std::wstring name = qmxxml::ValueUnicode(nameAttribute);
            if (name.empty()) {
                BackError(__LINE__, L"Empty name object. teg = %s", prefix.c_str());
                continue;
            }
            // The presence of the attribute decides, not its value: an object with a bad "ind" is
            // dropped below, and any pieces it has are not tried.
            if (qmxxml::HasAttribute(object, "ind")) {
                SLogicObject simple;
                simple.Name = name;
                simple.ind = qmxxml::GetAttributeInt(object, "ind", -1);
                if (!CheckedObject(simple.ind, count, prefix, simple.Name))
                    continue;
                simple.ind_sel = CheckedSelection(qmxxml::GetAttributeInt(object, "ind_sel", -1),
                                                  count, prefix, simple.Name);
                // The map entry is made only when an object is kept, so a prefix whose objects are
                // all dropped does not appear in the map.
                mSimpleLogic[prefix].push_back(simple);
                continue;
            }
            SLogicComplexObject complex;
            complex.Name = name;
            for (const TiXmlElement* piece =
                     qmxxml::IterateChildrenElementUpper(object, "Kusok", nullptr);
                 piece != nullptr;
                 piece = qmxxml::IterateChildrenElementUpper(object, "Kusok", piece)) {
                // Both attributes are required; a piece lacking either is logged and left out
                // while the other pieces of the object stay.
                if (!qmxxml::HasAttribute(piece, "ind")) {
                    BackError(__LINE__, L"No find attr <ind> prefix = %s object = %s",
                              prefix.c_str(), name.c_str());
                    continue;
                }
                if (!qmxxml::HasAttribute(piece, "num")) {
                    BackError(__LINE__, L"No find attr <num> prefix = %s object = %s",
                              prefix.c_str(), name.c_str());
                    continue;
                }
                SLogicKusok kusok;
                kusok.num = qmxxml::GetAttributeInt(piece, "num", 0);
                kusok.ind = qmxxml::GetAttributeInt(piece, "ind", -1);
                if (!CheckedPiece(kusok.num, kusok.ind, count, prefix, complex.Name))
                    continue;
                kusok.ind_sel = CheckedSelection(qmxxml::GetAttributeInt(piece, "ind_sel", -1),
                                                 count, prefix, complex.Name);
                // Pieces keep their file order; they are neither sorted by num nor checked for a
                // repeated one.
                complex.pieces.push_back(kusok);
            }
            // An object left without a valid piece is not stored, so no stored complex object has
            // an empty piece list.
            if (!complex.pieces.empty())
                mComplexLogic[prefix].push_back(complex);
        }
    }
    return 1;
}

// Expects what SaveObjectsDat writes: the count, the two file lines, then two name lines for each
// record. Any failed read returns 0 and leaves the records read so far, to be cleared by
// LoadLogic.
int CBaseBack::LoadObjectsDat(CBinaryReader* file) {
    if (file == nullptr) {
        BackError(__LINE__, L"CBaseBack. Null pointer to binary file!!!");
        return 0;
    }
    int32_t count = 0;
    // A count of 1000 needs at least 1000 * 4 = 4000 bytes still to come, or it is refused.
    if (!file->ReadCount(count, kObjectEntryBytes))
        return 0;
    if (!file->ReadLine(mFileRender) || !file->ReadLine(mFileTriangle))
        return 0;
    const size_t first = mRenderObjects.size();
    // The count is bounded by the bytes left, so reserving for it is safe.
    const size_t total = first + static_cast<size_t>(count);
    // The reserve is also needed for correctness: the name pointers gathered below point into the
    // records, and a list that moved while a block was being added would leave them dangling.
    mRenderObjects.reserve(total);
    // Names are decoded straight into the records, a block of them a read; a damaged twin
    // leaves the records to be cleared with the rest.
    constexpr size_t kBlock = 32;
    qmxcore::CSmallWString* names[2 * kBlock];
    for (size_t start = first; start < total; start += kBlock) {
        // The last block takes the rest: 70 records are read as 32, 32 and 6.
        const size_t block = std::min(kBlock, total - start);
        for (size_t k = 0; k < block; ++k) {
            SRenderObject& record = mRenderObjects.emplace_back();
            // Name and triangle model alternate, in the order the writer puts them out: record k
            // has slots 2k and 2k + 1.
            names[2 * k] = &record.NameModel;
            names[2 * k + 1] = &record.TriangleModel;
        }
        if (!file->ReadLines(names, 2 * block))
            return 0;
        // An entry without names would take an index without a record and shift every
        // later one; the writer never writes one, so such a twin is damaged.
        for (size_t k = 0; k < block; ++k) {
            if (names[2 * k]->empty() && names[2 * k + 1]->empty())
                return 0;
        }
    }
    // Indexed in one pass each once all are read, the first record of a name keeping it.
    mNameIndex.AddFrom(mRenderObjects, first);
    mTriangleIndex.AddFrom(mRenderObjects, first);
    return 1;
}

// Reads the simple blocks, then the complex ones. Two kinds of trouble are kept apart: a read that
// fails returns 0 and gives up the whole twin, while an index naming no record drops just that
// entry or selection.
int CBaseBack::LoadLogicInfoDat(CBinaryReader* file) {
    if (file == nullptr) {
        BackError(__LINE__, L"CBaseBack. Null pointer to binary file!!!");
        return 0;
    }
    const size_t count = mRenderObjects.size();
    int32_t simpleBlocks = 0;
    if (!file->ReadCount(simpleBlocks, kPrefixBlockBytes))
        return 0;
    for (int32_t block = 0; block < simpleBlocks; ++block) {
        std::wstring prefix;
        int32_t entries = 0;
        if (!file->ReadLine(prefix) || !file->ReadCount(entries, kSimpleEntryBytes))
            return 0;
        // Read in place (an object holds its name inline, so a move costs a copy); a
        // prefix left without objects leaves no entry, as on the XML road.
        const auto list = mSimpleLogic.try_emplace(std::move(prefix)).first;
        std::vector<SLogicObject>& objects = list->second;
        // A prefix that comes twice finds its earlier list and adds to it, so the room asked for
        // includes what is already there.
        objects.reserve(objects.size() + static_cast<size_t>(entries));
        for (int32_t e = 0; e < entries; ++e) {
            SLogicObject& simple = objects.emplace_back();
            // All fields are read before any check, so that after a dropped entry the reader
            // stands at the start of the next one.
            if (!file->ReadLine(simple.Name) || !file->ReadInt32(simple.ind) ||
                !file->ReadInt32(simple.ind_sel))
                return 0;
            // The prefix is taken from the map key, as the local string may have been moved into
            // it.
            if (!CheckedObject(simple.ind, count, list->first, simple.Name)) {
                objects.pop_back();
                continue;
            }
            simple.ind_sel = CheckedSelection(simple.ind_sel, count, list->first, simple.Name);
        }
        // Tests the whole list and not this block: if an earlier block of the same prefix left
        // objects, the entry stays.
        if (objects.empty())
            mSimpleLogic.erase(list);
    }
    int32_t complexBlocks = 0;
    if (!file->ReadCount(complexBlocks, kPrefixBlockBytes))
        return 0;
    for (int32_t block = 0; block < complexBlocks; ++block) {
        std::wstring prefix;
        int32_t entries = 0;
        if (!file->ReadLine(prefix) || !file->ReadCount(entries, kComplexEntryBytes))
            return 0;
        const auto list = mComplexLogic.try_emplace(std::move(prefix)).first;
        std::vector<SLogicComplexObject>& objects = list->second;
        objects.reserve(objects.size() + static_cast<size_t>(entries));
        for (int32_t e = 0; e < entries; ++e) {
            // The entry is added before its pieces are known, and the piece loop adds nothing to
            // this list, so the reference holds until the pop below.
            SLogicComplexObject& complex = objects.emplace_back();
            int32_t pieces = 0;
            if (!file->ReadLine(complex.Name) || !file->ReadCount(pieces, kPieceBytes))
                return 0;
            complex.pieces.reserve(static_cast<size_t>(pieces));
            for (int32_t p = 0; p < pieces; ++p) {
                SLogicKusok kusok;
                if (!file->ReadInt32(kusok.num) || !file->ReadInt32(kusok.ind) ||
                    !file->ReadInt32(kusok.ind_sel))
                    return 0;
                if (!CheckedPiece(kusok.num, kusok.ind, count, list->first, complex.Name))
                    continue;
                kusok.ind_sel = CheckedSelection(kusok.ind_sel, count, list->first, complex.Name);
                complex.pieces.push_back(kusok);
            }
            // Drops a complex object left without pieces, which LoadLogicInfo does not store
            // either.
            if (complex.pieces.empty())
                objects.pop_back();
        }
        if (objects.empty())
            mComplexLogic.erase(list);
    }
    return 1;
}

// Writes no header. LoadLogicDat skips 8 bytes before the objects, so the caller has to put those
// out first, then call this and then SaveLogicInfoDat. On 0 the output is cut short and must not
// be used as a twin.
int CBaseBack::SaveObjectsDat(CBinaryWriter* file) const {
    if (file == nullptr) {
        BackError(__LINE__, L"CBaseBack. Null pointer to binary file!!!");
        return 0;
    }
    file->WriteInt32(static_cast<int32_t>(mRenderObjects.size()));
    // Both file lines always: the reader reads them whatever the count.
    if (!WriteTwinLine(*file, mFileRender) || !WriteTwinLine(*file, mFileTriangle))
        return 0;
    for (const SRenderObject& record : mRenderObjects) {
        // The position in the file becomes the record index, so a nameless record can't just be
        // left out: every later index in the logic part would be off by one. The write fails
        // instead.
        if (record.NameModel.empty() && record.TriangleModel.empty())
            return 0;
        if (!WriteTwinLine(*file, record.NameModel) || !WriteTwinLine(*file, record.TriangleModel))
            return 0;
    }
    return 1;
}

// The order of fields here is the format that LoadLogicInfoDat reads, with no tags between them,
// so the two must change together.
int CBaseBack::SaveLogicInfoDat(CBinaryWriter* file) const {
    if (file == nullptr) {
        BackError(__LINE__, L"CBaseBack. Null pointer to binary file!!!");
        return 0;
    }
    // This is the number of prefixes, not of objects. Two prefixes with 3 and 5 objects write 2
    // here, then 3 and 5 each after its own prefix line.
    file->WriteInt32(static_cast<int32_t>(mSimpleLogic.size()));
    for (const auto& [prefix, objects] : mSimpleLogic) {
        if (!WriteTwinLine(*file, prefix))
            return 0;
        file->WriteInt32(static_cast<int32_t>(objects.size()));
        for (const SLogicObject& simple : objects) {
            if (!WriteTwinLine(*file, simple.Name))
                return 0;
            file->WriteInt32(simple.ind);
            file->WriteInt32(simple.ind_sel);
        }
    }
    // Written even when it is 0, since the reader expects a second count after the simple blocks.
    file->WriteInt32(static_cast<int32_t>(mComplexLogic.size()));
    for (const auto& [prefix, objects] : mComplexLogic) {
        if (!WriteTwinLine(*file, prefix))
            return 0;
        file->WriteInt32(static_cast<int32_t>(objects.size()));
        for (const SLogicComplexObject& complex : objects) {
            if (!WriteTwinLine(*file, complex.Name))
                return 0;
            file->WriteInt32(static_cast<int32_t>(complex.pieces.size()));
            for (const SLogicKusok& kusok : complex.pieces) {
                file->WriteInt32(kusok.num);
                file->WriteInt32(kusok.ind);
                file->WriteInt32(kusok.ind_sel);
            }
        }
    }
    return 1;
}
