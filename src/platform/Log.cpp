/*
 * Decides by category name whether diagnostics go to std::clog or into a stream that drops them.
 * One process-wide state holds the patterns, filled from the environment on first use and extended
 * by Enable. Each request for a stream checks the category against the patterns in turn, and the
 * first match is enough.
 */
#include "platform/Log.h"

#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

namespace vnt::log {
namespace {

// Swallows everything, so a disabled category costs only the formatting.
class NullBuffer final : public std::streambuf {
protected:
    // Returning anything but end-of-file tells the stream the write succeeded; otherwise it would
    // go into an error state.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

struct LogState;
void AddPatterns(LogState& state, std::string_view list);

struct LogState {
    explicit LogState(const char* environment) {
        if (environment)
            AddPatterns(*this, environment);
    }
    std::vector<std::string> patterns;
    NullBuffer nullBuffer;
    // Declared after nullBuffer, because members are built in this order and the stream takes the
    // buffer's address.
    std::ostream nullStream{&nullBuffer};
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Blanks around items and empty items are dropped, so "vnt.net.*, ,vnt.script" adds two patterns.
// Duplicates are kept and do no more than repeat a comparison.
void AddPatterns(LogState& state, std::string_view list) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        const auto item = Trim(list.substr(0, comma));
        if (!item.empty())
            state.patterns.emplace_back(item);
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
}

// The environment is read once per process; Enable() adds to what it named.
LogState& State() {
    static LogState state(std::getenv("VNT_LOG"));
    return state;
}

// "vnt.net.*" is compared as the prefix "vnt.net.", so it matches "vnt.net.frames" but not
// "vnt.net". A lone "*" leaves an empty prefix, which matches every category.
bool Matches(std::string_view pattern, std::string_view category) {
    if (!pattern.empty() && pattern.back() == '*') {
        pattern.remove_suffix(1);
        return category.substr(0, pattern.size()) == pattern;
    }
    return pattern == category;
}

} // namespace

bool Enabled(std::string_view category) {
    for (const auto& pattern : State().patterns)
        if (Matches(pattern, category))
            return true;
    return false;
}

std::ostream& Stream(std::string_view category) {
    if (!Enabled(category))
        return State().nullStream;
    // The tag is written on each call, so a message built in several steps should keep the
    // returned reference.
    std::clog << '[' << category << "] ";
    return std::clog;
}

void Enable(std::string_view pattern) {
    AddPatterns(State(), pattern);
}

} // namespace vnt::log
