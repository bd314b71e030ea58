/*
 * Maps names to typed pointers, so that variables living elsewhere can be read as text or numbers
 * and set from text. Only addresses are stored: each access goes to the variable itself, which
 * must outlive its entry. Add fills the table; the accessors look a name up and let std::visit
 * choose the conversion for the pointer's type. Nothing here takes a lock.
 */
#include "platform/field_registry.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ie {

FieldRegistry& FieldRegistry::Instance() {
    static FieldRegistry registry; // built on first use, safe during static init
    return registry;
}

// Adding a name again replaces the earlier pointer.
void FieldRegistry::Add(const std::string& name, FieldPtr field) { fields_[name] = field; }

bool FieldRegistry::Has(const std::string& name) const { return fields_.count(name) != 0; }

std::string FormatNumber(double v) {
    // Keeps whole numbers out of exponent form: 100000 prints as "100000", where to_chars would
    // give "1e+05". The 1e18 limit keeps the text within buf.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e18) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back exactly
    return std::string(buf, res.ptr);
}

bool FieldRegistry::Read(const std::string& name, std::string* out) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return false;
    // A float is widened to double first, so 0.1f reads as "0.10000000149011612".
    std::visit(
        [out](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool>) *out = *p ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) *out = *p;
            else if constexpr (std::is_floating_point_v<T>) *out = FormatNumber(static_cast<double>(*p));
            else *out = std::to_string(*p);
        },
        it->second);
    return true;
}

bool FieldRegistry::ReadNumber(std::string_view name, double* out) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return false;
    return std::visit(
        [out](auto* p) -> bool {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool>) {
                return false;
            } else if constexpr (std::is_same_v<T, std::string>) {
                char* end = nullptr;
                const double v = std::strtod(p->c_str(), &end);
                // strtod leaves end at the start when it finds no number: "12abc" gives 12, "abc"
                // fails.
                if (end == p->c_str()) return false;
                *out = v;
                return true;
            } else {
                *out = static_cast<double>(*p);
                return true;
            }
        },
        it->second);
}

template <class T> static bool ParseWhole(const std::string& text, T* out) {
    T v{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole text and fit T: for an int, "12" passes, while "12x", " 12"
    // and "1.5" fail. On failure *out keeps its old value.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    *out = v;
    return true;
}

bool FieldRegistry::Write(std::string_view name, const std::string& text) {
    auto it = fields_.find(name);
    if (it == fields_.end()) return false;
    return std::visit(
        [&text](auto* p) -> bool {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool>) {
                // Flags accept just these four spellings, in lower case; other text leaves the
                // flag unchanged.
                if (text == "true" || text == "1") *p = true;
                else if (text == "false" || text == "0") *p = false;
                else return false;
                return true;
            } else if constexpr (std::is_same_v<T, std::string>) {
                *p = text;
                return true;
            } else {
                return ParseWhole(text, p);
            }
        },
        it->second);
}

} // namespace ie
