#pragma once
// What the configuration hands to the render system at start-up: render-setting files and
// fonts. The render system implements this; CRecordingRenderSettings keeps the calls for
// tests and for running without a renderer. Negative results are failures.
#include <string>
#include <vector>

namespace qmxcore {

class IRenderSettingsSink {
public:
    virtual ~IRenderSettingsSink() = default;

    virtual int LoadSetingsFromXml(const wchar_t* file, int flag) = 0;
    // A font known by a name, one call per file set.
    virtual int AddResourceFont(const wchar_t* name, const wchar_t* fileFont,
                                const wchar_t* fileMetrik, const wchar_t* language) = 0;
    virtual int AddResourceFontEffect(const wchar_t* name, const wchar_t* fileFont,
                                      const wchar_t* fileEffect, const wchar_t* fileMetrik,
                                      const wchar_t* language) = 0;
    // A plain font, known by its file.
    virtual int AddResourceFont(const wchar_t* fileFont, const wchar_t* fileMetrik,
                                const wchar_t* language) = 0;
    virtual int AddResourceFontEffect(const wchar_t* fileFont, const wchar_t* fileEffect,
                                      const wchar_t* fileMetrik, const wchar_t* language) = 0;
};

class CRecordingRenderSettings : public IRenderSettingsSink {
public:
    struct SCall {
        std::wstring function;  // the member called
        std::vector<std::wstring> args;
        int flag = 0;  // LoadSetingsFromXml only
    };

    int LoadSetingsFromXml(const wchar_t* file, int flag) override {
        Record(L"LoadSetingsFromXml", {file}).flag = flag;
        return mResult;
    }
    int AddResourceFont(const wchar_t* name, const wchar_t* fileFont, const wchar_t* fileMetrik,
                        const wchar_t* language) override {
        Record(L"AddResourceFont", {name, fileFont, fileMetrik, language});
        return mResult;
    }
    int AddResourceFontEffect(const wchar_t* name, const wchar_t* fileFont,
                              const wchar_t* fileEffect, const wchar_t* fileMetrik,
                              const wchar_t* language) override {
        Record(L"AddResourceFontEffect", {name, fileFont, fileEffect, fileMetrik, language});
        return mResult;
    }
    int AddResourceFont(const wchar_t* fileFont, const wchar_t* fileMetrik,
                        const wchar_t* language) override {
        Record(L"AddResourceFont", {fileFont, fileMetrik, language});
        return mResult;
    }
    int AddResourceFontEffect(const wchar_t* fileFont, const wchar_t* fileEffect,
                              const wchar_t* fileMetrik, const wchar_t* language) override {
        Record(L"AddResourceFontEffect", {fileFont, fileEffect, fileMetrik, language});
        return mResult;
    }

    // Every later call answers this (tests make registration fail with -1).
    void SetResult(int result) { mResult = result; }
    const std::vector<SCall>& Calls() const { return mCalls; }
    void Clear() { mCalls.clear(); }

private:
    SCall& Record(const wchar_t* function, std::initializer_list<const wchar_t*> args) {
        SCall call;
        call.function = function;
        for (const wchar_t* arg : args)
            call.args.emplace_back(arg ? arg : L"");
        mCalls.push_back(std::move(call));
        return mCalls.back();
    }

    std::vector<SCall> mCalls;
    int mResult = 1;
};

}  // namespace qmxcore
