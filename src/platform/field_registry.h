// Named access to the game's static fields ("GameManager._Para") for the script driver's
// `get` command and for tests. Each class registers its fields from its state table
// (base/state_table.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace ie {

using FieldPtr = std::variant<bool*, int*, int64_t*, float*, double*, std::string*>;

class FieldRegistry {
public:
    static FieldRegistry& Instance();
    void Add(const std::string& name, FieldPtr field);
    bool Has(const std::string& name) const;
    // The value as text ("1000", "true", "0.5"); false when the name is unknown.
    bool Read(const std::string& name, std::string* out) const;
    // The value of a number field as a double, without going through its text (per-frame
    // readers); a text field gives the number its text starts with. False when the name is
    // unknown, the field is a flag, or the text holds no number.
    bool ReadNumber(std::string_view name, double* out) const;
    // Parses text into the field; false when unknown or the text does not fit the type.
    bool Write(std::string_view name, const std::string& text);
    const std::map<std::string, FieldPtr, std::less<>>& all() const { return fields_; }

private:
    std::map<std::string, FieldPtr, std::less<>> fields_;
};

// Text of a double that reads back exactly and prints whole numbers without a fraction.
std::string FormatNumber(double v);

} // namespace ie
