// Widget behaviour that is more than plain state: clamping, text editing, scrolling.
#include "platform/widgets.h"

#include <algorithm>
#include <cmath>

namespace ie {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t Utf8SequenceAt(const std::string& s, size_t i, char32_t* cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    size_t len;
    char32_t c;
    if (b0 < 0x80) { *cp = b0; return 1; }
    // C0 and C1 are left out because they could only begin overlong forms. Bytes C3 A9 give c = 3,
    // then 3 << 6 | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; c = b0 & 0x1F; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; c = b0 & 0x0F; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; c = b0 & 0x07; }
    else return 0;
    // A sequence cut off by the end of the string is rejected before its missing bytes are read.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point.
    if ((len == 3 && c < 0x800) || (len == 4 && c < 0x10000) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *cp = c;
    return len;
}

// Counts every byte that is not a continuation byte, which equals the code points only for valid
// UTF-8.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Appends the acceptable code points of t to text while the limit allows.
void AppendClean(std::string& text, const std::string& t, int limit) {
    size_t count = CodePoints(text);
    for (size_t i = 0; i < t.size();) {
        char32_t cp = 0;
        size_t len = Utf8SequenceAt(t, i, &cp);
        if (len == 0) { ++i; continue; } // a stray byte: drop it
        if (!IsControl(cp)) {
            // Tested before appending a whole sequence, so the limit never splits a character.
            // Zero or less means no limit.
            if (limit > 0 && count >= static_cast<size_t>(limit)) break;
            text.append(t, i, len);
            ++count;
        }
        i += len;
    }
}

} // namespace

void Slider::SetValue(float v) {
    // A maximum below the minimum collapses the range to minValue, since std::clamp needs lo <=
    // hi.
    float lo = minValue, hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and differ from any stored value, notifying on every call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (v == value_) return;
    value_ = v;
    if (onValueChanged) onValueChanged(value_);
}

void InputField::OnText(const std::string& t) {
    std::string before = text;
    AppendClean(text, t, characterLimit);
    if (text != before && onValueChanged) onValueChanged(text);
}

void InputField::OnKey(int key) {
    if (key == 8) {
        if (text.empty()) return;
        // Steps back over continuation bytes to the lead byte: for 61 C3 A9, i goes from 2 to 1
        // and 61 remains.
        size_t i = text.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
        text.erase(i);
        if (onValueChanged) onValueChanged(text);
    } else if (key == 13) {
        // Cleared before the callbacks, so one that sets focused again keeps it.
        focused = false;
        if (onEndEdit) onEndEdit(text);
        if (onSubmit) onSubmit(text);
    }
}

void InputField::SetText(const std::string& t) {
    std::string next;
    AppendClean(next, t, characterLimit);
    if (next == text) return;
    text = std::move(next);
    if (onValueChanged) onValueChanged(text);
}

void Dropdown::SetValue(int v, bool notify) {
    int last = options.empty() ? 0 : static_cast<int>(options.size()) - 1;
    v = std::clamp(v, 0, last);
    // Closes the list even when the current value is picked again.
    expanded = false;
    if (v == value_) return;
    value_ = v;
    if (notify && onValueChanged) onValueChanged(value_);
}

RectF Dropdown::OptionRect(size_t i) const {
    if (!node) return {};
    RectF r = node->WorldRect();
    // With a top of 100 and a height of 40, row 0 starts at 140 and row 1 at 180.
    r.y += r.h * static_cast<float>(i + 1);
    return r;
}

int Dropdown::OptionAt(Vec2 p) const {
    if (!node || !expanded) return -1;
    for (size_t i = 0; i < options.size(); ++i)
        if (OptionRect(i).Contains(p.x, p.y)) return static_cast<int>(i);
    return -1;
}

float ScrollList::ContentHeight() const {
    if (contentHeight > 0 || !node) return contentHeight;
    float bottom = 0;
    for (auto& c : node->children()) {
        if (!c->activeSelf()) continue;
        // A child's scale works about its centre: its bottom moves by half the change.
        float h = c->size.y * c->scale * c->scaleXY.y;
        // For pos.y 20, height 100 and scale 0.5, h is 50 and the bottom is 20 + 75 = 95.
        bottom = std::max(bottom, c->pos.y + (c->size.y + h) * 0.5f);
    }
    return bottom;
}

float ScrollList::MaxScroll() const {
    if (!node) return 0;
    // Content shorter than the node gives 0, which also keeps the clamp range in OnDrag valid.
    return std::max(0.0f, ContentHeight() - node->size.y);
}

void ScrollList::OnDrag(Vec2 delta) {
    float s = node ? node->WorldScaleXY().y : 1.0f;
    if (s <= 0) return;
    // The drag is divided by the world scale to get the list's own units: a delta of -30 at scale
    // 2 adds 15 to scroll.
    scroll = std::clamp(scroll - delta.y / s, 0.0f, MaxScroll());
}

} // namespace ie
