#pragma once
// Builds expected binary forms by hand in tests, independently of the code under test.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct CByteBuilder {
    std::vector<uint8_t> bytes;

    CByteBuilder& Int(int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    CByteBuilder& Float(float v) {
        uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        return Int(static_cast<int32_t>(u));
    }
    // ASCII text into a fixed field of `size` bytes, zero padded.
    CByteBuilder& Text(const std::string& text, size_t size) {
        const size_t start = bytes.size();
        bytes.resize(start + size, 0);
        for (size_t i = 0; i < text.size(); ++i)
            bytes[start + 2 * i] = uint8_t(text[i]);
        return *this;
    }
    CByteBuilder& Raw(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};
