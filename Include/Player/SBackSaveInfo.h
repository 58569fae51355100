/*
 * Keeps the remembered object states of a level, split into one list for the level itself and one
 * list per close-up region. The arguments choose the list: a call that starts with a region name
 * works on that region's map entry, and a call without one works on the level's own list. From
 * there the SBaseSaveInfo operation of the same name finds the record and reads or changes it.
 * Lists are separate, so one object name can hold different states in the level and in a region.
 * Region queries can insert, which is why they are not const while the level's own queries are.
 */
#pragma once
// The saved object states of one level and of each close-up region opened over it. Every
// operation of SBaseSaveInfo comes in a pair: the region form (the region's name first)
// and the level's own form. A region form inserts an empty entry for a region it does not
// know, whatever the operation, and Save writes it.
#include <map>
#include <string>

#include "Player/SBaseSaveInfo.h"
#include "qmxcore/BinaryStream.h"

struct SBackSaveInfo {
    // Ordered by plain code-unit comparison, case-sensitive: R1 and r1 are two regions.
    std::map<std::wstring, SBaseSaveInfo> RegionInfos;
    // Held by value and present from construction, so the forms without a region have no list to
    // create first, at most a record.
    SBaseSaveInfo OwnInfo;

    // The region's list, inserted empty when absent. Always true.
    bool FindRegion(const std::wstring& region, SBaseSaveInfo*& list);

    // An existence check that can still change the store, since an unknown region is added by it.
    // The region must be a real string: a null wchar_t pointer would convert to std::wstring,
    // which needs a valid one. The object names may be null.
    bool HasRecord(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    bool HasRecord(const wchar_t* name, const wchar_t* altName) const;
    // False is not a failure here: it means the record was appended, while true means one of the
    // same Name was already there and was copied into.
    bool PutRecord(const std::wstring& region, const SObjectSaveInfo& record);
    bool PutRecord(const SObjectSaveInfo& record);
    bool SetVisible(const std::wstring& region, const wchar_t* name, const wchar_t* altName, int v);
    bool SetVisible(const wchar_t* name, const wchar_t* altName, int v);
    // State keeps four bits, which gives v a useful range of 0 to 15: 15 is kept as it is, while
    // 16 is stored as 0.
    bool SetState(const std::wstring& region, const wchar_t* name, const wchar_t* altName, int v);
    bool SetState(const wchar_t* name, const wchar_t* altName, int v);
    bool SetClickable(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                      int v);
    bool SetClickable(const wchar_t* name, const wchar_t* altName, int v);
    bool SetUpdate(const std::wstring& region, const wchar_t* name, const wchar_t* altName, int v);
    bool SetUpdate(const wchar_t* name, const wchar_t* altName, int v);
    bool SetRender2D(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                     int v);
    bool SetRender2D(const wchar_t* name, const wchar_t* altName, int v);
    bool SetTopRender(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                      int v);
    bool SetTopRender(const wchar_t* name, const wchar_t* altName, int v);
    bool SetAlwaysPick(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                       int v);
    bool SetAlwaysPick(const wchar_t* name, const wchar_t* altName, int v);
    bool SetInt(const std::wstring& region, const wchar_t* name, const wchar_t* altName, int v);
    bool SetInt(const wchar_t* name, const wchar_t* altName, int v);
    // The float and int kinds have separate fields and Mask bits (0x040 and 0x010), so one object
    // can hold both at once.
    bool SetFloat(const std::wstring& region, const wchar_t* name, const wchar_t* altName, float v);
    bool SetFloat(const wchar_t* name, const wchar_t* altName, float v);
    bool SetPosition(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                     const qmxmath::Vec3& v);
    bool SetPosition(const wchar_t* name, const wchar_t* altName, const qmxmath::Vec3& v);
    // The record argument is both question and answer: fill in its Name before the call, and on a
    // match the stored record is copied over it.
    bool GetRecord(const std::wstring& region, SObjectSaveInfo& record);
    bool GetRecord(SObjectSaveInfo& record) const;
    // The result says whether a record was found, not whether out was written. With out preset to
    // 1 and a record whose Mask is 0x004 (position alone), the call returns true and out is still
    // 1.
    bool GetVisible(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                    int& out);
    bool GetVisible(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetState(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                  int& out);
    bool GetState(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetClickable(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                      int& out);
    bool GetClickable(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetUpdate(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                   int& out);
    bool GetUpdate(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetRender2D(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                     int& out);
    bool GetRender2D(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetTopRender(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                      int& out);
    bool GetTopRender(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetAlwaysPick(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                       int& out);
    bool GetAlwaysPick(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetInt(const std::wstring& region, const wchar_t* name, const wchar_t* altName, int& out);
    bool GetInt(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetFloat(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                  float& out);
    bool GetFloat(const wchar_t* name, const wchar_t* altName, float& out) const;
    bool GetPosition(const std::wstring& region, const wchar_t* name, const wchar_t* altName,
                     qmxmath::Vec3& out);
    bool GetPosition(const wchar_t* name, const wchar_t* altName, qmxmath::Vec3& out) const;
    bool RemoveRecord(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    bool RemoveRecord(const wchar_t* name, const wchar_t* altName);
    // Clearing can remove the whole record. With Mask 0x003, clearing Visible leaves 0x002 and the
    // record stays; clearing Clickable next leaves 0, the record is erased, and later getters
    // return false instead of true.
    void ClearVisible(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearVisible(const wchar_t* name, const wchar_t* altName);
    void ClearClickable(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearClickable(const wchar_t* name, const wchar_t* altName);
    void ClearUpdate(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearUpdate(const wchar_t* name, const wchar_t* altName);
    void ClearRender2D(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearRender2D(const wchar_t* name, const wchar_t* altName);
    void ClearTopRender(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearTopRender(const wchar_t* name, const wchar_t* altName);
    void ClearAlwaysPick(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearAlwaysPick(const wchar_t* name, const wchar_t* altName);
    void ClearState(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearState(const wchar_t* name, const wchar_t* altName);
    void ClearPosition(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearPosition(const wchar_t* name, const wchar_t* altName);
    void ClearInt(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearInt(const wchar_t* name, const wchar_t* altName);
    void ClearFloat(const std::wstring& region, const wchar_t* name, const wchar_t* altName);
    void ClearFloat(const wchar_t* name, const wchar_t* altName);

    // The own list, a region count, then per region its 60-byte name and its list.
    bool Save(qmxcore::CBinaryWriter& out) const;
    // Empties first; the first of two regions of one name stays.
    bool Load(qmxcore::CBinaryReader& in);

    // An empty region entry counts in the comparison: after a mere query for an unknown R1, this
    // store has one region and an otherwise identical copy has none, so the two are unequal.
    bool operator==(const SBackSaveInfo&) const = default;

private:
    // Returns a reference, so it cannot report a missing region and has to supply an entry. Map
    // nodes do not move, so the reference outlasts insertions of other regions, but not the
    // removal of its own entry.
    SBaseSaveInfo& Region(const std::wstring& region);
};
