/*
 * Stands in for the scene operations of an episode with overrides that turn each call into one
 * line of text and append it to a list, so a test can check what was asked for and in what order.
 * Each override hands its format and its arguments, in parameter order, to a single variadic
 * helper that does the formatting and the append. No override calls its base version, so a
 * recorded operation has no other effect here.
 */
#pragma once
// An episode that records the scene operations every recording test episode shares, each
// call as "Name(arg, arg)".
#include <string>
#include <vector>

#include "Logic/BaseEpisod.h"
#include "qmxcore/Format.h"

namespace action_test {

class CSceneCallsRecorder : public CBaseEpisod {
public:
    // Holds the entries in call order, one per call, repeats included. Nothing in this class
    // empties it, so a test that checks several steps has to clear it between them.
    std::vector<std::wstring> calls;

    // Formats first and then appends, so SetObjUpdate with "a", "b", "c" and 1 is kept as
    // "SetObjUpdate(a, b, c, 1)". The placeholders must match the arguments in number, order and
    // kind. Strings are written without quotes, so an empty one leaves nothing between its
    // separators.
    template <class... Args>
    void Record(const wchar_t* format, const Args&... args) {
        calls.push_back(qmxcore::FormatWide(format, args...));
    }

    void SetObjUpdate(const std::wstring& b, const std::wstring& r, const std::wstring& o,
                      int v) override {
        Record(L"SetObjUpdate(%s, %s, %s, %d)", b, r, o, v);
    }
    void SetObjRender2D(const std::wstring& b, const std::wstring& r, const std::wstring& o,
                        int v) override {
        Record(L"SetObjRender2D(%s, %s, %s, %d)", b, r, o, v);
    }
    void SetObjTopRender(const std::wstring& b, const std::wstring& r, const std::wstring& o,
                         int v) override {
        Record(L"SetObjTopRender(%s, %s, %s, %d)", b, r, o, v);
    }
    void SetObjVisible(const std::wstring& b, const std::wstring& r, const std::wstring& o, int v,
                       const std::wstring& alpha, int reset) override {
        // An empty alpha still keeps its place: the entry then reads "SetObjVisible(b, r, o, 1, ,
        // 0)", with two separators in a row, and an expected text must contain both.
        Record(L"SetObjVisible(%s, %s, %s, %d, %s, %d)", b, r, o, v, alpha, reset);
    }
    void SetObjTriVisible(const std::wstring& b, const std::wstring& r, const std::wstring& o,
                          int v) override {
        Record(L"SetObjTriVisible(%s, %s, %s, %d)", b, r, o, v);
    }
    void SetObjVisibleMask(const std::wstring& b, const std::wstring& r, const std::wstring& m,
                           int v, const std::wstring& alpha, int reset, int first,
                           int last) override {
        // The mask and its range are written as given and not expanded: a call for first 1 and
        // last 5 makes one entry ending in "1, 5)", not five entries.
        Record(L"SetObjVisibleMask(%s, %s, %s, %d, %s, %d, %d, %d)", b, r, m, v, alpha, reset,
               first, last);
    }
    void SetObjTriVisibleMask(const std::wstring& b, const std::wstring& r, const std::wstring& m,
                              int v, int first, int last) override {
        Record(L"SetObjTriVisibleMask(%s, %s, %s, %d, %d, %d)", b, r, m, v, first, last);
    }
    void SetSimpleObjectTips(const std::wstring& p, const std::wstring& n,
                             const std::wstring& key) override {
        Record(L"SetSimpleObjectTips(%s, %s, %s)", p, n, key);
    }
    void SetComplexObjectTips(const std::wstring& p, const std::wstring& n,
                              const std::wstring& key) override {
        Record(L"SetComplexObjectTips(%s, %s, %s)", p, n, key);
    }
    void SetComplexPieceTips(const std::wstring& p, const std::wstring& n, int piece,
                             const std::wstring& key) override {
        // The piece number comes before the key, so %d stands third here, where the two tips calls
        // above have their last %s.
        Record(L"SetComplexPieceTips(%s, %s, %d, %s)", p, n, piece, key);
    }
    void AddSimpleObject(const std::wstring& p, const std::wstring& n, const std::wstring& key,
                         const std::wstring& target, int alwaysPick) override {
        Record(L"AddSimpleObject(%s, %s, %s, %s, %d)", p, n, key, target, alwaysPick);
    }
    void AddComplexObject(const std::wstring& p, const std::wstring& n, const std::wstring& key,
                          const std::wstring& target, int alwaysPick) override {
        Record(L"AddComplexObject(%s, %s, %s, %s, %d)", p, n, key, target, alwaysPick);
    }
    void DeleteSimpleObject(const std::wstring& p, const std::wstring& n) override {
        Record(L"DeleteSimpleObject(%s, %s)", p, n);
    }
    void DeleteComplexObject(const std::wstring& p, const std::wstring& n) override {
        Record(L"DeleteComplexObject(%s, %s)", p, n);
    }
    void DecBegCount(const std::wstring& b, const std::wstring& n) override {
        Record(L"DecBegCount(%s, %s)", b, n);
    }
    void DecEndCount(const std::wstring& b, const std::wstring& n) override {
        Record(L"DecEndCount(%s, %s)", b, n);
    }
    void AddPredmet(const std::wstring& item, const std::wstring& target) override {
        Record(L"AddPredmet(%s, %s)", item, target);
    }
    void StartRolik(const std::wstring& name, int fadeFirst, int keepMusic) override {
        Record(L"StartRolik(%s, %d, %d)", name, fadeFirst, keepMusic);
    }
    void PlayMusic(const std::wstring& name, int value) override {
        Record(L"PlayMusic(%s, %d)", name, value);
    }
};

}  // namespace action_test
