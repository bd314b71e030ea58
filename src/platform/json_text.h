// Reading the game's own JSON files (content and settings): nesting is capped, so a file
// nested thousands deep is an error with a message rather than a stack overflow in the
// code that walks the tree. Only platform files include this (it brings the JSON library).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ie {

constexpr int kMaxJsonDepth = 64; // the game's files nest a few levels

// Parses text (comments allowed) into *out. On failure *problem says why, without the
// file's name: "not valid JSON (at byte 12)", "nested more than 64 deep".
template <class Json>
bool ParseJsonText(const std::string& text, Json* out, std::string* problem) {
    struct TooDeep {};
    // The parser calls back as each value starts; stopping there keeps it from going deeper.
    auto limit = [](int depth, typename Json::parse_event_t event, Json&) {
        if (depth >= kMaxJsonDepth && (event == Json::parse_event_t::object_start ||
                                       event == Json::parse_event_t::array_start))
            throw TooDeep{};
        return true;
    };
    try {
        *out = Json::parse(text, limit, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        return true;
    } catch (const typename Json::parse_error& e) {
        *problem = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const TooDeep&) {
        *problem = "nested more than " + std::to_string(kMaxJsonDepth) + " deep";
    }
    return false;
}

} // namespace ie
