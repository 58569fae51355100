#include "qmxcore/SmallWString.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace qmxcore {

CSmallWString::CSmallWString(CSmallWString&& other) noexcept : CSmallWString() {
    *this = std::move(other);
}

CSmallWString& CSmallWString::operator=(const CSmallWString& other) {
    if (this != &other)
        assign(other.view());
    return *this;
}

CSmallWString& CSmallWString::operator=(CSmallWString&& other) noexcept {
    if (this == &other)
        return *this;
    if (other.OnHeap()) {
        // The heap block changes hands; the other keeps its own inline room, empty.
        Free();
        mData = other.mData;
        mSize = other.mSize;
        mCapacity = other.mCapacity;
        other.mData = other.mInline;
        other.mCapacity = kInlineChars;
    } else {
        // Inline text is copied; a heap block of ours is kept for reuse.
        std::memcpy(mData, other.mData, (other.mSize + 1) * sizeof(wchar_t));
        mSize = other.mSize;
    }
    other.clear();
    return *this;
}

wchar_t* CSmallWString::Grow(size_t size) {
    if (size > std::numeric_limits<uint32_t>::max() - 1)
        throw std::length_error("CSmallWString");
    auto* grown = new wchar_t[size + 1];
    std::memcpy(grown, mData, mSize * sizeof(wchar_t));
    Free();
    mData = grown;
    mCapacity = static_cast<uint32_t>(size);
    mSize = static_cast<uint32_t>(size);
    mData[size] = L'\0';
    return mData;
}

void CSmallWString::assign(const wchar_t* text, size_t size) {
    if (size > std::numeric_limits<uint32_t>::max() - 1)
        throw std::length_error("CSmallWString");
    if (size > mCapacity) {
        // The text may lie inside our own block: it is copied before that block goes.
        auto* grown = new wchar_t[size + 1];
        std::memcpy(grown, text, size * sizeof(wchar_t));
        Free();
        mData = grown;
        mCapacity = static_cast<uint32_t>(size);
    } else if (size > 0) {
        std::memmove(mData, text, size * sizeof(wchar_t));
    }
    mSize = static_cast<uint32_t>(size);
    mData[size] = L'\0';
}

}  // namespace qmxcore
