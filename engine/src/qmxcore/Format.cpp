/*
 * Formats wide strings with vswprintf after rewriting the format so that a plain "%s" or "%c"
 * takes a wide argument. FormatWideC collects its arguments for FormatWideV, which rewrites the
 * format once and then retries with larger buffers. A null format gives an empty string.
 */
#include "qmxcore/Format.h"

#include <cwchar>
#include <vector>

namespace qmxcore {

namespace {

// glibc's wide printf reads "%s" as a narrow string; the game's formats mean a wide one.
std::wstring ToGlibcFormat(const wchar_t* format) {
    std::wstring out;
    for (const wchar_t* p = format; *p; ++p) {
        out += *p;
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%') {
            out += *p;
            continue;
        }
        bool hasLengthL = false;
        while (*p && std::wcschr(L"-+ #0123456789.*", *p))
            out += *p++;
        while (*p && std::wcschr(L"hlLqjzt", *p)) {
            if (*p == L'l')
                hasLengthL = true;
            out += *p++;
        }
        // A format that ends inside a conversion stops here; otherwise the loop's ++p would step
        // past the terminator.
        if (!*p)
            break;
        // "%-5s" becomes "%-5ls", while "%ls" is already wide and stays as it is.
        if ((*p == L's' || *p == L'c') && !hasLengthL) {
            out += L'l';
            out += *p;
        } else if (*p == L'S' || *p == L'C') {
            out += static_cast<wchar_t>(*p == L'S' ? L's' : L'c');
        } else if (*p == L'n') {
            out.pop_back();  // never write through a pointer from a data-driven format
            out += L"%%n";
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

std::wstring FormatWideV(const wchar_t* format, va_list args) {
    if (!format)
        return {};
    const std::wstring fixed = ToGlibcFormat(format);
    std::vector<wchar_t> buffer(256);
    constexpr size_t kLimit = 1 << 20;
    while (true) {
        va_list copy;
        // Each try uses up the list it is given, so it gets a fresh copy.
        va_copy(copy, args);
        const int n = std::vswprintf(buffer.data(), buffer.size(), fixed.c_str(), copy);
        va_end(copy);
        if (n >= 0)
            return std::wstring(buffer.data(), static_cast<size_t>(n));
        // A negative result does not tell a short buffer from a format error, so the buffer grows
        // from 256 by fours up to 1 << 20. After that the rewritten format is returned unfilled.
        if (buffer.size() >= kLimit)
            return fixed;
        buffer.resize(buffer.size() * 4);
    }
}

std::wstring FormatWideC(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring out = FormatWideV(format, args);
    va_end(args);
    return out;
}

}  // namespace qmxcore
