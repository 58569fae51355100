/*
 * Turns an HTML log into plain message strings and checks them. ReadFile loads the text,
 * LogRowMessages cuts the message out of each row, and InOrder, Count and CountContaining work on
 * the resulting list. Nothing is kept between calls, so a log that has grown must be read and
 * parsed again.
 */
#pragma once
// Reading the engine's HTML logs in tests: the message of every row, and checks on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The message column of every row of an HTML log's text.
inline std::vector<std::string> LogRowMessages(const std::string& html) {
    std::vector<std::string> messages;
    size_t at = 0;
    while (at < html.size()) {
        size_t next = html.find('\n', at);
        if (next == std::string::npos) {
            next = html.size();
        }
        const std::string line = html.substr(at, next - at);
        at = next + 1;
        // The backward searches pick the last cell, so a row with the cells 12:00 and Ready gives
        // Ready. A row must stand whole on one line to be found.
        const size_t end = line.rfind("</td></tr>");
        const size_t start = line.rfind("<td>", end);
        if (line.rfind("<tr class", 0) == 0 && end != std::string::npos &&
            start != std::string::npos) {
            messages.push_back(line.substr(start + 4, end - start - 4));
        }
    }
    return messages;
}

// Each expected line appears after the one before it.
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) {
            ++at;
        }
        if (at == lines.size()) {
            return ::testing::AssertionFailure() << "missing or out of order: \"" << want << "\"";
        }
        // A matched line is used up, so a text expected twice must be logged twice; other lines
        // may stand in between.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

inline int Count(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines) {
        count += line == text ? 1 : 0;
    }
    return count;
}

// A line counts once, however often it holds the part.
inline int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int count = 0;
    for (const std::string& line : lines) {
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace testing_support
