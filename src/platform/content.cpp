// Content files: JSON parsed into ContentValue trees (the JSON library stays in this file).
#include "platform/content.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/config.h"
#include "platform/json_text.h"

namespace ie {

// Object members keep the order of the file: rows are often listed in display order.
using Json = nlohmann::ordered_json;

// Turns JSON text into a tree of ContentValue nodes that each know their own path, and checks it
// field by field as a loader asks. ContentFile::Load fetches the text and passes it to LoadText,
// which parses it and has ContentBuilder, a friend of ContentValue, fill the private fields. The
// typed accessors go through Field, which tests presence and kind before a value is used. Problems
// end up in error_, where the first one found while reading stays, so a loader can read everything
// and test ok() once at the end.
struct ContentBuilder {
    static ContentValue Build(const Json& j, std::string path) {
        ContentValue v;
        // Set before descending, because the children build their paths from it: "rows", then
        // "rows[3]", then "rows[3].price". The root's path is empty, so its members get their bare
        // names without a leading dot.
        v.path_ = std::move(path);
        switch (j.type()) {
        case Json::value_t::boolean: v.kind_ = ContentValue::Kind::Bool; v.bool_ = j.get<bool>(); break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            v.kind_ = ContentValue::Kind::Number;
            v.integer_ = true;
            // This double serves Number and rounds above 2^53: 9007199254740993 becomes
            // 9007199254740992 here, while text_ keeps every digit.
            v.number_ = j.get<double>();
            if (j.is_number_unsigned()) v.text_ = std::to_string(j.get<uint64_t>());
            else v.text_ = std::to_string(j.get<int64_t>()); // exact, for Int64
            break;
        case Json::value_t::number_float:
            // integer_ stays false and text_ empty for a number written as 5.0 or 1e3, which sends
            // Int64 down its double branch.
            v.kind_ = ContentValue::Kind::Number;
            v.number_ = j.get<double>();
            break;
        case Json::value_t::string: v.kind_ = ContentValue::Kind::String; v.text_ = j.get<std::string>(); break;
        case Json::value_t::array:
            v.kind_ = ContentValue::Kind::Array;
            for (size_t i = 0; i < j.size(); ++i)
                v.elements_.push_back(Build(j[i], v.path_ + "[" + std::to_string(i) + "]"));
            break;
        case Json::value_t::object:
            v.kind_ = ContentValue::Kind::Object;
            for (const auto& [name, child] : j.items())
                v.members_.emplace_back(name, Build(child, v.path_.empty() ? name : v.path_ + "." + name));
            break;
        // The kind stays Null, so a field set to null is found by Find and reported as being of
        // the wrong kind, not as missing.
        default: break; // null
        }
        return v;
    }
    // Array and Object return references, so after an error they need something that outlives the
    // call. These two are built once and last until the program ends; a loop over their elements
    // runs zero times, which lets a loader carry on.
    static const ContentValue& Empty(ContentValue::Kind kind) {
        static const ContentValue array = Make(ContentValue::Kind::Array);
        static const ContentValue object = Make(ContentValue::Kind::Object);
        return kind == ContentValue::Kind::Array ? array : object;
    }
    static ContentValue Make(ContentValue::Kind kind) {
        ContentValue v;
        v.kind_ = kind;
        return v;
    }
};

namespace {

const char* KindName(ContentValue::Kind k) {
    switch (k) {
    case ContentValue::Kind::Null: return "nothing (null)";
    case ContentValue::Kind::Bool: return "true or false";
    case ContentValue::Kind::Number: return "a number";
    case ContentValue::Kind::String: return "a text";
    case ContentValue::Kind::Array: return "a list";
    case ContentValue::Kind::Object: return "an object";
    }
    return "?";
}

// For a field that is not there, and so has no ContentValue to supply its path.
std::string FieldPath(const ContentValue& object, const char* field) {
    return object.path().empty() ? std::string(field) : object.path() + "." + field;
}

} // namespace

// Scans the members in file order. The pointer leads into this value's own storage, so loading the
// file again makes it invalid.
const ContentValue* ContentValue::Find(std::string_view name) const {
    for (const auto& [n, v] : members_)
        if (n == name) return &v;
    return nullptr;
}

bool LoadContentFile(const std::string& name, std::string* jsonText, std::string* error) {
    const std::string path = ContentDir() + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": the content file is missing or unreadable";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error) *error = path + ": the content file cannot be read";
        return false;
    }
    *jsonText = ss.str();
    return true;
}

bool ContentFile::Load(const std::string& name) {
    std::string text;
    if (!LoadContentFile(name, &text, &error_)) {
        // LoadText does this reset on the normal path, but it is not reached here; without it the
        // file would still show the previous content next to the new error.
        source_ = name;
        root_ = ContentValue();
        return false;
    }
    return LoadText(text, name);
}

bool ContentFile::LoadText(const std::string& json, const std::string& sourceName) {
    source_ = sourceName;
    error_.clear();
    // Emptied before parsing, so broken JSON leaves a Null root and not the tree of the file
    // loaded before.
    root_ = ContentValue();
    Json j;
    std::string problem;
    if (!ParseJsonText(json, &j, &problem)) {
        error_ = source_ + ": " + problem;
        return false;
    }
    // The root may be of any kind at this point; if it is not an object, the first accessor called
    // on it reports that.
    root_ = ContentBuilder::Build(j, "");
    return true;
}

void ContentFile::Fail(const ContentValue& at, const std::string& what) {
    if (!error_.empty()) return; // the first problem is the one worth fixing first
    // Gives "shop.json: rows[3].price: must not be empty"; for the root, whose path is empty, the
    // middle part is left out.
    error_ = source_ + ": " + (at.path().empty() ? std::string() : at.path() + ": ") + what;
}

void ContentFile::Fail(const std::string& what) {
    if (error_.empty()) error_ = source_ + ": " + what;
}

bool ContentFile::Has(const ContentValue& object, const char* field) const { return object.Find(field) != nullptr; }

// Returns null once a problem is recorded, and the accessors turn that into 0, false, an empty
// text or an empty container. Reading from the empty object that Object gives after an error lands
// in the "missing" case, but the earlier message stands.
const ContentValue* ContentFile::Field(const ContentValue& object, const char* field, ContentValue::Kind kind,
                                       const char* expected) {
    if (object.kind() != ContentValue::Kind::Object) {
        Fail(object, std::string("expected an object with \"") + field + "\", found " + KindName(object.kind()));
        return nullptr;
    }
    const ContentValue* v = object.Find(field);
    if (!v) {
        if (error_.empty()) error_ = source_ + ": " + FieldPath(object, field) + ": missing";
        return nullptr;
    }
    if (v->kind() != kind) {
        Fail(*v, std::string("expected ") + expected + ", found " + KindName(v->kind()));
        return nullptr;
    }
    return v;
}

int ContentFile::Int(const ContentValue& object, const char* field, int min, int max) {
    return static_cast<int>(Int64(object, field, min, max)); // within min..max, or 0
}

// The bounds are inclusive. An error gives 0 even when 0 lies outside min..max, so the result
// means nothing until ok() has been checked.
int64_t ContentFile::Int64(const ContentValue& object, const char* field, int64_t min, int64_t max) {
    const ContentValue* v = Field(object, field, ContentValue::Kind::Number, "a whole number");
    if (!v) return 0;
    // Whole numbers are read from their exact text; a double cannot hold every int64.
    int64_t n = 0;
    if (v->isInteger()) {
        // strtoll clamps a number that is too large and tells so through errno, which it does not
        // reset on success; a stale ERANGE would reject a good value. The largest unsigned number,
        // 18446744073709551615, is caught this way.
        errno = 0;
        char* end = nullptr;
        long long parsed = std::strtoll(v->text().c_str(), &end, 10);
        if (errno == ERANGE || !end || *end) {
            Fail(*v, "number too large");
            return 0;
        }
        n = parsed;
    } else if (std::isfinite(v->number()) && v->number() == std::floor(v->number()) &&
               std::fabs(v->number()) < 9.0e15) {
        // Below 9.0e15, just under 2^53, a double holds whole numbers exactly, so the cast loses
        // nothing. 1e16 is therefore refused, though the same number written out in digits is
        // accepted.
        n = static_cast<int64_t>(v->number()); // 5.0 is a whole number too
    } else {
        Fail(*v, "expected a whole number");
        return 0;
    }
    if (n < min || n > max) {
        Fail(*v, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
                     std::to_string(n));
        return 0;
    }
    return n;
}

// Whole numbers pass as well, since 5 and 5.0 are both of kind Number.
double ContentFile::Number(const ContentValue& object, const char* field) {
    const ContentValue* v = Field(object, field, ContentValue::Kind::Number, "a number");
    return v ? v->number() : 0.0;
}

bool ContentFile::Bool(const ContentValue& object, const char* field) {
    const ContentValue* v = Field(object, field, ContentValue::Kind::Bool, "true or false");
    return v && v->boolean();
}

// Just the empty text is refused; one made of spaces is accepted.
std::string ContentFile::Text(const ContentValue& object, const char* field, bool allowEmpty) {
    const ContentValue* v = Field(object, field, ContentValue::Kind::String, "a text");
    if (!v) return "";
    if (!allowEmpty && v->text().empty()) {
        Fail(*v, "must not be empty");
        return "";
    }
    return v->text();
}

std::vector<std::string> ContentFile::Names(const ContentValue& object, const char* field, const char* what,
                                            size_t length, const char* lengthText) {
    // Array returns a reference into the tree or to the shared empty list, not a temporary, so
    // this reference stays good for the whole loop.
    const std::vector<ContentValue>& list = Array(object, field).elements();
    // Recorded before the elements are looked at, so a wrong length wins over a bad element. If
    // the field itself was missing, that message is already held and this one is dropped.
    if (length != 0 && list.size() != length) Fail(object, std::string(field) + ": expected " + lengthText);
    std::vector<std::string> names;
    for (const ContentValue& v : list) {
        if (v.kind() != ContentValue::Kind::String || v.text().empty()) {
            Fail(v, std::string("expected ") + what);
            // The result can be shorter than length after this, so index into it only once ok()
            // holds.
            break;
        }
        names.push_back(v.text());
    }
    return names;
}

// The reference points into root_ and lasts until the file is loaded again or destroyed.
const ContentValue& ContentFile::Array(const ContentValue& object, const char* field) {
    const ContentValue* v = Field(object, field, ContentValue::Kind::Array, "a list");
    return v ? *v : ContentBuilder::Empty(ContentValue::Kind::Array);
}

const ContentValue& ContentFile::Object(const ContentValue& object, const char* field) {
    const ContentValue* v = Field(object, field, ContentValue::Kind::Object, "an object");
    return v ? *v : ContentBuilder::Empty(ContentValue::Kind::Object);
}

} // namespace ie
