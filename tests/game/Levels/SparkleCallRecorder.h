#pragma once
// A scene that records each call of the sparkle and highlight operations ("Name(args)")
// before doing it, so a test can check what the logic objects ask for.
#include <string>

#include "Levels/BaseBack.h"
#include "qmxcore/Format.h"

template <class Base>
class CSparkleCallRecorder : public Base {
public:
    using Base::Base;
    void AddZoneSparkle(int index, int flag) override {
        this->RecordCall(qmxcore::FormatWide(L"AddZoneSparkle(%d, %d)", index, flag));
        Base::AddZoneSparkle(index, flag);
    }
    void RemoveZoneSparkle(int index, int flag) override {
        this->RecordCall(qmxcore::FormatWide(L"RemoveZoneSparkle(%d, %d)", index, flag));
        Base::RemoveZoneSparkle(index, flag);
    }
    void SetSparkleKey(int key, int selection) override {
        this->RecordCall(qmxcore::FormatWide(L"SetSparkleKey(%d, %d)", key, selection));
        Base::SetSparkleKey(key, selection);
    }
    void RemoveHighlight(int key) override {
        this->RecordCall(qmxcore::FormatWide(L"RemoveHighlight(%d)", key));
        Base::RemoveHighlight(key);
    }
};
