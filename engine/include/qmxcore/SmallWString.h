#pragma once
// Wide text that keeps a short name inside itself. A scene holds two names for each of its
// records, and std::wstring keeps at most 3 wide characters inline, so every one of them
// cost a heap block to load and another call to free; the game's names are far shorter
// than kInlineChars. Longer text lives on the heap and behaves the same.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qmxcore {

class CSmallWString {
public:
    static constexpr size_t kInlineChars = 27;

    CSmallWString() noexcept { mInline[0] = L'\0'; }
    CSmallWString(std::wstring_view text) : CSmallWString() { assign(text); }
    CSmallWString(const wchar_t* text) : CSmallWString(std::wstring_view(text)) {}
    CSmallWString(const std::wstring& text) : CSmallWString(std::wstring_view(text)) {}
    CSmallWString(const CSmallWString& other) : CSmallWString(other.view()) {}
    CSmallWString(CSmallWString&& other) noexcept;
    ~CSmallWString() { Free(); }

    CSmallWString& operator=(const CSmallWString& other);
    CSmallWString& operator=(CSmallWString&& other) noexcept;
    CSmallWString& operator=(std::wstring_view text) {
        assign(text);
        return *this;
    }
    CSmallWString& operator=(const wchar_t* text) { return *this = std::wstring_view(text); }
    CSmallWString& operator=(const std::wstring& text) { return *this = std::wstring_view(text); }

    void assign(const wchar_t* text, size_t size);
    void assign(std::wstring_view text) { assign(text.data(), text.size()); }
    // The text becomes `size` characters long, the first of them kept as they were (up to
    // the old length), the rest for the caller to write; returns where to write them.
    // Inline when the room is there already: readers call it for every name they decode.
    wchar_t* ResizeForOverwrite(size_t size) {
        if (size > mCapacity)
            return Grow(size);
        mSize = static_cast<uint32_t>(size);
        mData[size] = L'\0';
        return mData;
    }
    void clear() noexcept {
        mSize = 0;
        mData[0] = L'\0';
    }

    const wchar_t* c_str() const noexcept { return mData; }
    const wchar_t* data() const noexcept { return mData; }
    size_t size() const noexcept { return mSize; }
    size_t length() const noexcept { return mSize; }
    bool empty() const noexcept { return mSize == 0; }
    const wchar_t* begin() const noexcept { return mData; }
    const wchar_t* end() const noexcept { return mData + mSize; }
    wchar_t operator[](size_t index) const noexcept { return mData[index]; }
    wchar_t back() const noexcept { return mData[mSize - 1]; }

    std::wstring_view view() const noexcept { return std::wstring_view(mData, mSize); }
    operator std::wstring_view() const noexcept { return view(); }
    std::wstring str() const { return std::wstring(mData, mSize); }
    // True when the text did not fit inside and took a heap block.
    bool OnHeap() const noexcept { return mData != mInline; }

    friend bool operator==(const CSmallWString& a, const CSmallWString& b) noexcept {
        return a.view() == b.view();
    }
    friend bool operator==(const CSmallWString& a, std::wstring_view b) noexcept {
        return a.view() == b;
    }
    friend bool operator==(const CSmallWString& a, const wchar_t* b) noexcept {
        return a.view() == std::wstring_view(b);
    }
    friend bool operator==(const CSmallWString& a, const std::wstring& b) noexcept {
        return a.view() == std::wstring_view(b);
    }
    friend std::strong_ordering operator<=>(const CSmallWString& a,
                                            const CSmallWString& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const CSmallWString& a, std::wstring_view b) noexcept {
        return a.view() <=> b;
    }

    friend std::wstring operator+(const wchar_t* a, const CSmallWString& b) {
        return std::wstring(a).append(b.view());
    }
    friend std::wstring operator+(const std::wstring& a, const CSmallWString& b) {
        return std::wstring(a).append(b.view());
    }
    friend std::wstring operator+(const CSmallWString& a, const wchar_t* b) {
        return a.str().append(b);
    }
    friend std::wstring operator+(const CSmallWString& a, const std::wstring& b) {
        return a.str().append(b);
    }

private:
    // ResizeForOverwrite past the room there is.
    wchar_t* Grow(size_t size);
    void Free() noexcept {
        if (OnHeap())
            delete[] mData;
    }

    wchar_t* mData = mInline;
    uint32_t mSize = 0;
    uint32_t mCapacity = kInlineChars;  // characters, without the terminating 0
    wchar_t mInline[kInlineChars + 1];
};

}  // namespace qmxcore
