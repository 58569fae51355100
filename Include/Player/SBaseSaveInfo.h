#pragma once
// The saved states of the objects of one scene (or one close-up region), in the order the
// records were made. Every name-based operation takes the object's two names, either may
// be null: a record written under one is found under both. Names compare exactly.
#include <vector>

#include "Player/NamedList.h"
#include "Player/SObjectSaveInfo.h"
#include "qmxcore/BinaryStream.h"

struct SBaseSaveInfo {
    // Read in order by the scenes' restore; two records of one name may come from a file,
    // and every operation acts on the first. Lookups go through an index by name: records
    // may be appended here directly, every other change goes through the operations.
    CNamedList<SObjectSaveInfo> Records;

    // The first record named name, else altName. With create, appends one named name (or
    // altName when name is null or empty) when none matches; false when both are empty.
    // The pointer is valid until the list changes or is read as a whole.
    bool FindRecord(const wchar_t* name, const wchar_t* altName, SObjectSaveInfo*& record,
                    bool create);
    bool HasRecord(const wchar_t* name, const wchar_t* altName) const;
    // Copies into the record of the same Name (true), or appends a copy (false).
    bool PutRecord(const SObjectSaveInfo& record);

    // Find or create the record, then set; false only when no record could be made.
    bool SetVisible(const wchar_t* name, const wchar_t* altName, int v);
    bool SetState(const wchar_t* name, const wchar_t* altName, int v);
    bool SetClickable(const wchar_t* name, const wchar_t* altName, int v);
    bool SetUpdate(const wchar_t* name, const wchar_t* altName, int v);
    bool SetRender2D(const wchar_t* name, const wchar_t* altName, int v);
    bool SetTopRender(const wchar_t* name, const wchar_t* altName, int v);
    bool SetAlwaysPick(const wchar_t* name, const wchar_t* altName, int v);
    bool SetInt(const wchar_t* name, const wchar_t* altName, int v);
    bool SetFloat(const wchar_t* name, const wchar_t* altName, float v);
    bool SetPosition(const wchar_t* name, const wchar_t* altName, const qmxmath::Vec3& v);

    // Copies the record of the same Name into record; false (record unchanged) when none.
    bool GetRecord(SObjectSaveInfo& record) const;

    // True when the object has a record, whether or not it holds the kind: out is left
    // untouched when the kind is absent, so callers preset it with their default.
    bool GetVisible(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetState(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetClickable(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetUpdate(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetRender2D(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetTopRender(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetAlwaysPick(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetInt(const wchar_t* name, const wchar_t* altName, int& out) const;
    bool GetFloat(const wchar_t* name, const wchar_t* altName, float& out) const;
    bool GetPosition(const wchar_t* name, const wchar_t* altName, qmxmath::Vec3& out) const;

    bool RemoveRecord(const wchar_t* name, const wchar_t* altName);

    // A record whose last value is cleared is erased.
    void ClearVisible(const wchar_t* name, const wchar_t* altName);
    void ClearClickable(const wchar_t* name, const wchar_t* altName);
    void ClearUpdate(const wchar_t* name, const wchar_t* altName);
    void ClearRender2D(const wchar_t* name, const wchar_t* altName);
    void ClearTopRender(const wchar_t* name, const wchar_t* altName);
    void ClearAlwaysPick(const wchar_t* name, const wchar_t* altName);
    void ClearState(const wchar_t* name, const wchar_t* altName);
    void ClearPosition(const wchar_t* name, const wchar_t* altName);
    void ClearInt(const wchar_t* name, const wchar_t* altName);
    void ClearFloat(const wchar_t* name, const wchar_t* altName);

    // A count, then the 128-byte records in list order.
    bool Save(qmxcore::CBinaryWriter& out) const;
    // Empties the list first; on failure keeps the records read whole.
    bool Load(qmxcore::CBinaryReader& in);

    bool operator==(const SBaseSaveInfo&) const = default;

private:
    // Index of the matching record, or -1.
    int IndexOf(const wchar_t* name, const wchar_t* altName) const;
    template <class Value>
    bool Set(const wchar_t* name, const wchar_t* altName, void (SObjectSaveInfo::*setter)(Value),
             Value v);
    template <class Value>
    bool Get(const wchar_t* name, const wchar_t* altName,
             bool (SObjectSaveInfo::*getter)(Value&) const, Value& out) const;
    void Clear(const wchar_t* name, const wchar_t* altName, void (SObjectSaveInfo::*clearer)());
};
