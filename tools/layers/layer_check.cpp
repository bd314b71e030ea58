/*
 * Turns the text of a layer table into a set of rules and then scans the source tree for quoted
 * includes that break them. ParseRules fills a Rules object, Check walks the folders under a root
 * against it, and Describe turns one finding into a line of text. Only the first part of a path
 * counts, both for the including file and for the included one, so nested folders share the row of
 * their top folder. Parsing has to succeed before Check is run, since a failed parse leaves the
 * rules partly filled.
 */
#include "layer_check.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace layers {
namespace {

// Carriage returns are stripped too, so a table with Windows line ends parses the same.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string AllowedList(const Rules& rules, const std::string& folder) {
    auto it = rules.allowed.find(folder);
    std::string out;
    if (it != rules.allowed.end())
        for (const std::string& f : it->second) out += (out.empty() ? "" : " ") + f;
    return out.empty() ? "nothing else" : out;
}

bool IsSource(const std::filesystem::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

} // namespace

bool ParseRules(const std::string& text, Rules* rules, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        // Without a colon the folder stays empty and the test below rejects the line, so the later
        // substr(colon + 1) is reached with a real colon. A slash is refused because Check
        // compares just the first path part.
        const size_t colon = line.find(':');
        const std::string folder = colon == std::string::npos ? "" : Trim(line.substr(0, colon));
        if (folder.empty() || folder.find_first_of(" \t/") != std::string::npos) {
            *error = "line " + std::to_string(number) + ": expected \"folder: folders it may include\"";
            return false;
        }
        if (rules->allowed.count(folder)) {
            *error = "line " + std::to_string(number) + ": folder \"" + folder + "\" is listed twice";
            return false;
        }
        // Creates the row even when nothing follows the colon: "kit:" is a folder that may include
        // itself alone.
        std::set<std::string>& may = rules->allowed[folder];
        std::istringstream names(line.substr(colon + 1));
        for (std::string name; names >> name;) {
            if (name == "*") rules->anything.insert(folder);
            else may.insert(name);
        }
    }
    // Every folder named on the right must have a row of its own.
    for (const auto& [folder, may] : rules->allowed)
        for (const std::string& name : may)
            if (!rules->allowed.count(name)) {
                *error = "folder \"" + folder + "\" may include \"" + name + "\", which has no row";
                return false;
            }
    return true;
}

std::vector<Violation> Check(const std::filesystem::path& root, const Rules& rules) {
    namespace fs = std::filesystem;
    // The backslash before the last quote keeps the characters )" from ending the raw string
    // early; the regex still matches a plain quote.
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Violation> out;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        if (!rules.allowed.count(folder)) {
            out.push_back({folder, 0, "", "folder \"" + folder + "\" has no row in the layer table"});
            continue;
        }
        for (const fs::directory_entry& f : fs::recursive_directory_iterator(entry.path()))
            if (f.is_regular_file() && IsSource(f.path())) files.push_back(f.path());
    }
    // Directory iteration has no fixed order; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string rel = fs::relative(path, root).generic_string();
        const std::string folder = rel.substr(0, rel.find('/'));
        const bool any = rules.anything.count(folder) != 0;
        // at() finds its row, because files were collected from listed folders only.
        const std::set<std::string>& may = rules.allowed.at(folder);
        std::ifstream in(path);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(text, m, kInclude)) continue;
            const std::string included = m[1].str();
            const size_t slash = included.find('/');
            if (slash == std::string::npos) continue; // a file beside this one
            const std::string target = included.substr(0, slash);
            // Passes targets outside the table, the file's own folder, folders marked "*" and
            // listed targets. With "core: base", core/a.cpp may include "base/x.h", while "ui/b.h"
            // is reported if ui has a row.
            if (!rules.allowed.count(target) || target == folder || any || may.count(target)) continue;
            out.push_back({rel, number, included, folder + " may include " + AllowedList(rules, folder)});
        }
    }
    return out;
}

std::string Describe(const Violation& v) {
    // An empty include marks a folder without a row, which has no line to point at.
    if (v.included.empty()) return v.file + ": " + v.message;
    return v.file + ":" + std::to_string(v.line) + ": includes \"" + v.included + "\" (" + v.message + ")";
}

} // namespace layers
