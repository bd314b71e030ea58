// Game data in content/*.json (shop rows, freelancer slots, investments...): parsed once at
// start and read through typed accessors. The first problem is kept as a message naming
// the file and the field: "shop.json: rows[3].price: expected a whole number from 0 to 500".
//
//   ie::ContentFile file;
//   if (!file.Load("shop.json")) return Fail(file.error());
//   for (const ie::ContentValue& row : file.Array(file.root(), "rows").elements()) {
//       int price = file.Int(row, "price", 0);
//       std::string name = file.Text(row, "name");
//   }
//   if (!file.ok()) return Fail(file.error());
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ie {

// One JSON value with the path it was found at ("rows[3].price").
class ContentValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    bool boolean() const { return bool_; }
    double number() const { return number_; }
    bool isInteger() const { return integer_; } ///< written without a fraction or exponent
    const std::string& text() const { return text_; }
    const std::vector<ContentValue>& elements() const { return elements_; } ///< of an array
    const std::vector<std::pair<std::string, ContentValue>>& members() const { return members_; } ///< of an object
    const ContentValue* Find(std::string_view name) const; ///< an object member, or null

private:
    friend struct ContentBuilder;
    Kind kind_ = Kind::Null;
    std::string path_;
    bool bool_ = false;
    bool integer_ = false;
    double number_ = 0.0;
    std::string text_;
    std::vector<ContentValue> elements_;
    std::vector<std::pair<std::string, ContentValue>> members_;
};

class ContentFile {
public:
    bool Load(const std::string& name); ///< ContentDir() + "/" + name
    bool LoadText(const std::string& json, const std::string& sourceName);
    const ContentValue& root() const { return root_; }

    // Fields of an object. A missing or mistyped field records the error (the first one
    // is kept) and gives 0, false or "", so a loader reads on and reports once at the end.
    int Int(const ContentValue& object, const char* field, int min = INT_MIN, int max = INT_MAX);
    int64_t Int64(const ContentValue& object, const char* field, int64_t min = INT64_MIN, int64_t max = INT64_MAX);
    double Number(const ContentValue& object, const char* field);
    bool Bool(const ContentValue& object, const char* field);
    std::string Text(const ContentValue& object, const char* field, bool allowEmpty = false);
    const ContentValue& Array(const ContentValue& object, const char* field); ///< an empty array on error
    const ContentValue& Object(const ContentValue& object, const char* field); ///< an empty object on error
    // The list `field` of `object`, each element a non-empty text; one that is not records
    // "expected <what>" at it. A `length` other than 0 is how many the list must hold: another
    // length records "<field>: expected <lengthText>" at the object first.
    std::vector<std::string> Names(const ContentValue& object, const char* field, const char* what, size_t length = 0,
                                   const char* lengthText = "");
    bool Has(const ContentValue& object, const char* field) const;

    // Records a problem found by the loader's own checks ("must be sorted by price").
    void Fail(const ContentValue& at, const std::string& what);
    void Fail(const std::string& what); ///< about the whole file

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& sourceName() const { return source_; }

private:
    const ContentValue* Field(const ContentValue& object, const char* field, ContentValue::Kind kind,
                              const char* expected);

    std::string source_;
    ContentValue root_;
    std::string error_;
};

// The raw text of ContentDir() + "/" + name; false with *error naming the file.
bool LoadContentFile(const std::string& name, std::string* jsonText, std::string* error);

// One subsystem's content file parsed into T: read at start (a bad file stops the start), or
// on first use by a screen that was built without the start's check (a test, a tool).
// The reader fills T and records its problems in the file; only a file without problems
// replaces what was loaded, so a bad reload keeps the last good values.
//
//   void ReadShop(ie::ContentFile& file, ShopContent& out) { out.price = file.Int(file.root(), "price", 0); }
//   ie::ContentSlot<ShopContent> g_shop{"shop.json", ReadShop};
//   bool LoadShopContent(std::string* error) { return g_shop.Load(error); }
//   const ShopContent& ShopSettings() { return g_shop.Get(); }
template <class T> class ContentSlot {
public:
    using Reader = void (*)(ContentFile& file, T& out);
    ContentSlot(const char* fileName, Reader read) : fileName_(fileName), read_(read) {}

    bool Load(std::string* error) {
        std::string text;
        if (!LoadContentFile(fileName_, &text, error)) return false;
        return LoadText(text, fileName_, error);
    }

    bool LoadText(const std::string& json, const std::string& sourceName, std::string* error) {
        ContentFile file;
        if (file.LoadText(json, sourceName)) {
            T parsed{};
            read_(file, parsed);
            if (file.ok()) {
                value_ = std::move(parsed);
                loaded_ = true;
                return true;
            }
        }
        if (error) *error = file.error();
        return false;
    }

    const T& Get() {
        if (!loaded_) Load(nullptr);
        return value_;
    }

private:
    const char* fileName_;
    Reader read_;
    T value_{};
    bool loaded_ = false;
};

} // namespace ie
