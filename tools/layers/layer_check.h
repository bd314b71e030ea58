// The include rule between the folders of src/: a table says which folders each folder's
// files may include, and Check() lists every quoted include that goes against it.
//
//   # comment
//   core: platform base kit      (core may include these and itself)
//   app: *                       (anything)
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Rules {
    std::map<std::string, std::set<std::string>> allowed; ///< folder -> folders it may include
    std::set<std::string> anything;                       ///< folders that may include any folder
};

struct Violation {
    std::string file;     ///< relative to the checked root
    int line = 0;
    std::string included; ///< as written, or empty for a folder the table does not list
    std::string message;
};

// Reads the table; false with a message naming the line when it is malformed.
bool ParseRules(const std::string& text, Rules* rules, std::string* error);

// Every include under root that breaks the rules. Includes of paths whose first part is not
// a folder in the table (system and library headers) are not judged; a folder under root
// that the table does not list is a violation of its own.
std::vector<Violation> Check(const std::filesystem::path& root, const Rules& rules);

std::string Describe(const Violation& v); ///< "core/a.cpp:3: includes "ui/b.h" (core may include ...)"

} // namespace layers
