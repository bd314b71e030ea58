// Widgets: what a node shows and how it takes input. Plain state the renderer draws;
// the engine routes pointer and text events to them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/node.h"

namespace ie {

enum class Align { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

class Widget {
public:
    virtual ~Widget() = default;
    Node* node = nullptr;           ///< set when attached
    bool raycastTarget = false;     ///< takes pointer events (buttons, input fields...)
    virtual bool Interactable() const { return raycastTarget; }
    // Pointer events, in design coordinates. Return true when handled.
    virtual void OnPointerDown(Vec2) {}
    virtual void OnPointerUp(Vec2) {}
    virtual void OnClick() {}
    virtual void OnDrag(Vec2 /*delta*/) {}
    virtual void OnText(const std::string&) {}
    virtual void OnKey(int /*key: 8 backspace, 13 enter*/) {}
};

// A coloured or pictured rectangle. sprite is an icon name ("laptop") or "" for colour only.
class Image : public Widget {
public:
    Color color{255, 255, 255, 255};
    std::string sprite;
    float cornerRadius = 0.0f;
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0.0f;
    bool preserveAspect = true;
    bool flipX = false; ///< the sprite drawn mirrored left to right
    // Horizontal fill from 0 to 1 (progress bars drawn as images).
    float fillAmount = 1.0f;
    Image() = default;
    Image(Color c, float radius = 0.0f) : color(c), cornerRadius(radius) {}
    Image(std::string spr) : sprite(std::move(spr)) {}
};

class Label : public Widget {
public:
    std::string text;
    float fontSize = 32.0f;   ///< design pixels
    Color color{30, 30, 40, 255};
    Align align = Align::Centre;
    VAlign valign = VAlign::Middle;
    bool bold = false;
    bool wrap = true;
    bool shrinkToFit = true;  ///< the renderer lowers the size until the text fits
    Label() = default;
    Label(std::string t, float size = 32.0f, Color c = {30, 30, 40, 255}) : text(std::move(t)), fontSize(size), color(c) {}
};

class Button : public Image {
public:
    bool interactable = true;
    bool pressed = false; ///< between pointer down and up
    std::function<void()> onClick;
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    Button() { raycastTarget = true; }
    Button(Color c, float radius = 0.0f) : Image(c, radius) { raycastTarget = true; }
    bool Interactable() const override { return interactable; }
    void OnPointerDown(Vec2) override { pressed = true; if (onPointerDown) onPointerDown(); }
    void OnPointerUp(Vec2) override { pressed = false; if (onPointerUp) onPointerUp(); }
    void OnClick() override { if (onClick) onClick(); }
};

class Toggle : public Image {
public:
    bool isOn = false;
    bool interactable = true;
    std::function<void(bool)> onValueChanged;
    Toggle() { raycastTarget = true; }
    bool Interactable() const override { return interactable; }
    void OnClick() override { SetIsOn(!isOn); }
    void SetIsOn(bool on, bool notify = true) {
        if (on == isOn) return;
        isOn = on;
        if (notify && onValueChanged) onValueChanged(isOn);
    }
};

// Also the progress bar: a slider that nobody drags (interactable false).
class Slider : public Image {
public:
    float minValue = 0.0f, maxValue = 1.0f;
    Color fillColor{80, 200, 120, 255};
    bool interactable = false;
    std::function<void(float)> onValueChanged;
    float value() const { return value_; }
    void SetValue(float v);
    float Normalized() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f; }
    bool Interactable() const override { return interactable; }
private:
    float value_ = 0.0f;
};

class InputField : public Image {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0; ///< 0: no limit; counted in code points
    bool focused = false;
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    std::function<void(const std::string&)> onSubmit; ///< Enter, after onEndEdit (leaving the field is no submit)
    InputField() { raycastTarget = true; }
    bool Interactable() const override { return interactable; }
    void OnClick() override { focused = true; }
    // Appends typed text: valid UTF-8 only, control characters dropped, cut at the limit.
    void OnText(const std::string& t) override;
    void OnKey(int key) override; ///< 8 removes the last code point; 13 ends the edit
    void SetText(const std::string& t); ///< cut to the limit; notifies when it changes
};

class Dropdown : public Image {
public:
    std::vector<std::string> options;
    bool expanded = false;
    bool interactable = true;
    std::function<void(int)> onValueChanged;
    Dropdown() { raycastTarget = true; }
    int value() const { return value_; }
    void SetValue(int v, bool notify = true);
    bool Interactable() const override { return interactable; }
    void OnClick() override { expanded = !expanded; }
    // While expanded, the option list is drawn over everything: row i has the dropdown's
    // own width and height and sits i + 1 rows below its top. Renderer and hit test share it.
    RectF OptionRect(size_t i) const;
    int OptionAt(Vec2 p) const; ///< the option row under p, or -1
private:
    int value_ = 0;
};

// A clipped list whose children scroll vertically by dragging.
class ScrollList : public Image {
public:
    float scroll = 0.0f;        ///< content offset, 0 at the top
    float contentHeight = 0.0f; ///< set by the owner, or computed from children when 0
    ScrollList() { raycastTarget = true; }
    void OnDrag(Vec2 delta) override; ///< dragging up scrolls down; clamped to 0..MaxScroll
    float MaxScroll() const;
    float ContentHeight() const; ///< contentHeight, or the lowest active child's bottom
};

} // namespace ie
