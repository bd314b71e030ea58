// Input routing: hit testing order, clipping and scrolling, taps, drop-downs, text entry.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fakes.h"

namespace ie::test {
namespace {

// The tests build small node trees by hand, send them input frames and compare which widget
// reacted and in what order. AddButton makes a button that logs its down, up and click, TapAt
// makes a press and release at one point, and HitName asks the engine who would receive a point.
// Many tests check the log as a whole, so an event reaching the wrong widget fails as surely as a
// missing one. Rectangles are relative to the parent node.
Button* AddButton(Node& parent, const std::string& name, RectF r, EventLog* log) {
    Node* n = parent.CreateChild(name);
    n->SetRect(r.x, r.y, r.w, r.h);
    Button* b = n->SetWidget<Button>();
    b->onPointerDown = [log, name] { log->Add(name + ".down"); };
    b->onPointerUp = [log, name] { log->Add(name + ".up"); };
    b->onClick = [log, name] { log->Add(name + ".click"); };
    return b;
}

// Down and Up arrive in the same frame, so one Frame call is enough for a full click.
InputFrame TapAt(float x, float y) {
    InputFrame in;
    in.pointer = {{PointerEvent::Down, {x, y}}, {PointerEvent::Up, {x, y}}};
    return in;
}

// Gives "-" when nothing takes the point, which also covers a widget that swallows it without
// being a target.
std::string HitName(Engine& e, float x, float y) {
    Node* n = e.HitTest({x, y});
    return n ? n->name() : "-";
}

// The point 150,150 lies in A, in its child A1 and in B. B wins because it is a later sibling of
// A, and being deeper helps A1 only against its own parent, as shown once B is inactive.
TEST(HitTest, LaterSiblingsAndDeeperNodesWin) {
    EventLog log;
    Engine e({});
    Node& s = e.sceneRoot();
    Button* a = AddButton(s, "A", {0, 0, 200, 200}, &log);
    AddButton(*a->node, "A1", {120, 120, 50, 50}, &log);
    Button* b = AddButton(s, "B", {100, 100, 200, 200}, &log);
    Node* hud = s.CreateChild("Hud");
    hud->SetRect(0, 0, 720, 100);
    AddButton(*hud, "Top", {0, 0, 50, 50}, &log);
    // Hud was created after A and B, so the order of siblings alone would put it on top as well.
    // The draw order test below checks the persistent group too.
    e.DontDestroyOnLoad(hud);

    EXPECT_EQ(HitName(e, 150, 150), "B");
    EXPECT_EQ(HitName(e, 130, 130), "B");
    EXPECT_EQ(HitName(e, 20, 20), "Top"); // persistent nodes are drawn over the scene
    EXPECT_EQ(HitName(e, 60, 60), "A");
    EXPECT_EQ(HitName(e, 500, 500), "-");
    b->node->SetActive(false);
    EXPECT_EQ(HitName(e, 130, 130), "A1");
    EXPECT_EQ(HitName(e, 110, 110), "A");
}

// Under reaches from 0 to 300 both ways, so it lies beneath all three probes. Only the label lets
// the tap through to it. The disabled button and the dim panel stop it, and neither leaves a line
// in the log.
TEST(HitTest, NonInteractableTargetsSwallowTapsAndLabelsDoNot) {
    EventLog log;
    Engine e({});
    Node& s = e.sceneRoot();
    AddButton(s, "Under", {0, 0, 300, 300}, &log);
    Node* label = s.CreateChild("Label");
    label->SetRect(0, 0, 100, 100);
    label->SetWidget<Label>("hi");
    Button* off = AddButton(s, "Off", {200, 200, 100, 100}, &log);
    off->interactable = false;
    Node* blocker = s.CreateChild("Dim");
    blocker->SetRect(0, 250, 300, 50);
    // raycastTarget is what makes a plain image take taps, as a dimming panel behind a dialog
    // needs.
    blocker->SetWidget<Image>(Color{0, 0, 0, 128})->raycastTarget = true;

    EXPECT_EQ(HitName(e, 50, 50), "Under");
    EXPECT_EQ(HitName(e, 210, 210), "-");
    EXPECT_EQ(HitName(e, 10, 260), "Dim"); // a blocking panel takes the tap itself
    e.Frame(0.1f, TapAt(210, 210));
    e.Frame(0.1f, TapAt(10, 260));
    e.Frame(0.1f, TapAt(50, 50));
    EXPECT_EQ(log.Join(), "Under.down Under.up Under.click");
}

// The parent spans 100 to 300 with its centre at 200, so half size puts it at 150 to 250. The
// point 140 would hit the child if scale were ignored, and 210 is inside the drawn parent but past
// the child's end at 200.
TEST(HitTest, ScaleWorksAboutTheCentre) {
    EventLog log;
    Engine e({});
    Node* p = e.sceneRoot().CreateChild("P");
    p->SetRect(100, 100, 200, 200);
    p->scale = 0.5f; // drawn at 150..250
    AddButton(*p, "C", {0, 0, 100, 100}, &log); // parent's local 0..100 -> 150..200
    RectF r = p->child(0)->WorldRect();
    EXPECT_FLOAT_EQ(r.x, 150);
    EXPECT_FLOAT_EQ(r.w, 50);
    EXPECT_EQ(HitName(e, 140, 140), "-");
    EXPECT_EQ(HitName(e, 160, 160), "C");
    EXPECT_EQ(HitName(e, 210, 210), "-");
    EXPECT_FLOAT_EQ(p->child(0)->WorldScale(), 0.5f);
}

// Row2 is drawn from 350, below the list's end at 300, so a tap at 360 must find nothing even
// though it is within the row.
TEST(HitTest, ClippingAndScrollOffset) {
    EventLog log;
    Engine e({});
    Node* listNode = e.sceneRoot().CreateChild("List");
    listNode->SetRect(0, 100, 300, 200); // 100..300 on the canvas
    auto* list = listNode->SetWidget<ScrollList>();
    AddButton(*listNode, "Row0", {0, 0, 300, 100}, &log);
    AddButton(*listNode, "Row2", {0, 250, 300, 100}, &log); // 350..450: clipped away
    Node* panel = e.sceneRoot().CreateChild("Panel");
    panel->SetRect(400, 0, 100, 100);
    // Clipping works without a scroll list too: Wide would reach from 400 to 700 but is cut at the
    // panel's edge, 500.
    panel->clipChildren = true;
    AddButton(*panel, "Wide", {0, 0, 300, 100}, &log);

    EXPECT_EQ(HitName(e, 50, 150), "Row0");
    EXPECT_EQ(HitName(e, 50, 360), "-");
    EXPECT_EQ(HitName(e, 450, 50), "Wide");
    EXPECT_EQ(HitName(e, 550, 50), "-");
    EXPECT_FLOAT_EQ(list->MaxScroll(), 150.0f); // content 350 high in a 200 view
    // Row2 moves to 100 + 250 - 150 = 200, and Row0 to -50, where it ends at 50, above the list's
    // top edge.
    list->scroll = 150;
    EXPECT_EQ(HitName(e, 50, 250), "Row2"); // now at 200..300
    EXPECT_EQ(HitName(e, 50, 150), "List"); // Row0 scrolled above the clip
    EXPECT_FLOAT_EQ(listNode->child(1)->WorldRect().y, 200.0f);
}

TEST(Pointer, DragScrollsTheListAndCancelsTheClick) {
    EventLog log;
    Engine e({});
    Node* listNode = e.sceneRoot().CreateChild("List");
    listNode->SetRect(0, 0, 300, 200);
    auto* list = listNode->SetWidget<ScrollList>();
    // A content height of 1000 in a view of 200 leaves 800 to scroll, so the drag of 60 is not
    // limited by the end of the list.
    list->contentHeight = 1000;
    AddButton(*listNode, "Row", {0, 0, 300, 100}, &log);

    InputFrame drag;
    drag.pointer = {{PointerEvent::Down, {50, 50}}, {PointerEvent::Move, {50, 20}},
                    {PointerEvent::Move, {50, -10}}, {PointerEvent::Up, {50, -10}}};
    e.Frame(0.1f, drag);
    EXPECT_FLOAT_EQ(list->scroll, 60.0f);
    // The row still gets its up event, so a pressed look can be undone, but no click.
    EXPECT_EQ(log.Join(), "Row.down Row.up");

    InputFrame back;
    // Dragging 750 down from a scroll of 60 would give -690, which is held at 0.
    back.pointer = {{PointerEvent::Down, {50, 150}}, {PointerEvent::Move, {50, 900}}, {PointerEvent::Up, {50, 900}}};
    e.Frame(0.1f, back);
    EXPECT_FLOAT_EQ(list->scroll, 0.0f); // clamped at the top
}

// The release lands on B, yet A is the one told about it. B hears nothing, since it was never
// pressed.
TEST(Pointer, ClickOnlyWhenReleasedOverThePressedWidget) {
    EventLog log;
    Engine e({});
    AddButton(e.sceneRoot(), "A", {0, 0, 100, 100}, &log);
    AddButton(e.sceneRoot(), "B", {200, 0, 100, 100}, &log);
    InputFrame slide;
    slide.pointer = {{PointerEvent::Down, {50, 50}}, {PointerEvent::Up, {250, 50}}};
    e.Frame(0.1f, slide);
    EXPECT_EQ(log.Join(), "A.down A.up");
}

TEST(Pointer, PressedWidgetFreedBeforeTheReleaseIsForgotten) {
    EventLog log;
    Engine e({});
    Button* a = AddButton(e.sceneRoot(), "A", {0, 0, 100, 100}, &log);
    // Index 0 puts Under behind A although it was created later, so A takes the first press.
    AddButton(e.sceneRoot(), "Under", {0, 0, 100, 100}, &log)->node->SetSiblingIndex(0);
    InputFrame down;
    down.pointer = {{PointerEvent::Down, {50, 50}}, {PointerEvent::Move, {60, 50}}};
    e.Frame(0.1f, down);
    // Detach hands over ownership of the node and reset destroys it at once, with the button
    // inside. The engine still has to handle a release for a press on a widget that no longer
    // exists.
    a->node->Detach().reset(); // freed by hand while pressed
    InputFrame up;
    up.pointer = {{PointerEvent::Move, {70, 50}}, {PointerEvent::Up, {70, 50}}};
    e.Frame(0.1f, up); // the sanitizer build catches a use of the freed button
    EXPECT_EQ(log.Join(), "A.down");
    // A new tap reaches Under, so the lost press has not left the pointer stuck.
    e.Frame(0.1f, TapAt(50, 50));
    EXPECT_EQ(log.Join(), "A.down Under.down Under.up Under.click");
}

// Tap goes straight to the given node without hit testing: Off covers the same square as Ok and
// comes later, yet Ok is still clicked. A refusal returns false with a reason.
TEST(Tap, SendsDownUpClickOrSaysWhyNot) {
    EventLog log;
    Engine e({});
    Button* ok = AddButton(e.sceneRoot(), "Ok", {0, 0, 10, 10}, &log);
    Button* off = AddButton(e.sceneRoot(), "Off", {0, 0, 10, 10}, &log);
    off->interactable = false;
    Button* hidden = AddButton(e.sceneRoot(), "Hidden", {0, 0, 10, 10}, &log);
    hidden->node->SetActive(false);
    Node* label = e.sceneRoot().CreateChild("Label");
    label->SetWidget<Label>("x");

    std::string why;
    EXPECT_TRUE(e.Tap(ok->node, &why));
    EXPECT_EQ(log.Join(), "Ok.down Ok.up Ok.click");
    struct Case {
        Node* node;
        const char* why;
    };
    const Case cases[] = {
        {nullptr, "no such node"},
        {off->node, "\"Off\" is not interactable"},
        {hidden->node, "\"Hidden\" is inactive"},
        {label, "\"Label\" has nothing to tap"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(e.Tap(c.node, &why));
        EXPECT_EQ(why, c.why);
    }
    // Still the three lines from Ok, so the refused taps sent no events.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(Dropdown, OptionRowsBelowAnExpandedListPickAValue) {
    EventLog log;
    Engine e({});
    // Fills the whole area behind the list, so any tap the drop-down lets through would show in
    // the log.
    AddButton(e.sceneRoot(), "Behind", {0, 0, 720, 1280}, &log);
    Node* n = e.sceneRoot().CreateChild("Lang");
    n->SetRect(100, 100, 200, 50);
    auto* dd = n->SetWidget<Dropdown>();
    dd->options = {"English", "Russian", "Turkish", "Spanish"};
    std::vector<int> picked;
    dd->onValueChanged = [&](int v) { picked.push_back(v); };

    e.Frame(0.1f, TapAt(150, 120));
    EXPECT_TRUE(dd->expanded);
    RectF row2 = dd->OptionRect(2);
    // Rows have the height of the closed box and start below it: 100 + 50 + 2 * 50 = 250 for row
    // 2.
    EXPECT_FLOAT_EQ(row2.y, 250.0f);
    EXPECT_FLOAT_EQ(row2.h, 50.0f);
    // The point is outside the node's own rectangle, which ends at 150, but an open list takes
    // hits for its rows as well.
    EXPECT_EQ(e.HitTest({150, 260}), n);
    e.Frame(0.1f, TapAt(150, 260)); // row 2
    EXPECT_FALSE(dd->expanded);
    EXPECT_EQ(dd->value(), 2);

    e.Frame(0.1f, TapAt(150, 120));
    EXPECT_TRUE(dd->expanded);
    e.Frame(0.1f, TapAt(600, 1000)); // outside: closes, and the tap goes no further
    EXPECT_FALSE(dd->expanded);
    EXPECT_EQ(dd->value(), 2);
    // Closing the list by a tap outside reports no value, so the only entry is the pick of row 2.
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(log.Join(), "");
    e.Frame(0.1f, TapAt(600, 1000));
    EXPECT_EQ(log.Join(), "Behind.down Behind.up Behind.click");
}

// The character limit counts code points, not bytes. The five that fit take eight bytes, and the
// two exclamation marks after them are cut.
TEST(InputField, TypingGoesToTheFocusedField) {
    EventLog log;
    Engine e({});
    Node* n = e.sceneRoot().CreateChild("Name");
    n->SetRect(0, 0, 400, 80);
    auto* f = n->SetWidget<InputField>();
    f->characterLimit = 5;
    std::vector<std::string> changes;
    f->onValueChanged = [&](const std::string& t) { changes.push_back(t); };
    f->onEndEdit = [&](const std::string& t) { log.Add("end:" + t); };
    AddButton(e.sceneRoot(), "Other", {0, 500, 100, 100}, &log);
    bool escaped = false;
    e.onEscape = [&] { escaped = true; };

    InputFrame typed;
    typed.text = "ignored";
    e.Frame(0.1f, typed); // nothing focused
    EXPECT_EQ(f->text, "");

    e.Frame(0.1f, TapAt(10, 10));
    EXPECT_EQ(e.focusedField(), f);
    typed.text = "\xC5\x9E\xC3\xBCk\x01r\xFF\xC3\xBC!!"; // Şük, a control char, r, a stray byte, ü!!
    e.Frame(0.1f, typed);
    EXPECT_EQ(f->text, "\xC5\x9E\xC3\xBCkr\xC3\xBC"); // five code points
    InputFrame keys;
    // 8 is backspace, 13 is enter and 27 is escape, as in ASCII.
    keys.keys = {{8}};
    e.Frame(0.1f, keys);
    EXPECT_EQ(f->text, "\xC5\x9E\xC3\xBCkr"); // one code point of two bytes removed
    keys.keys = {{13}};
    e.Frame(0.1f, keys);
    EXPECT_EQ(e.focusedField(), nullptr);
    EXPECT_FALSE(f->focused);
    EXPECT_EQ(log.Join(), "end:\xC5\x9E\xC3\xBCkr");
    // One notice for the whole typed text and one for the backspace. Taking focus and ending the
    // edit are not changes.
    ASSERT_EQ(changes.size(), 2u);

    log.Clear();
    e.Frame(0.1f, TapAt(10, 10));
    e.Frame(0.1f, TapAt(50, 550)); // a press elsewhere ends the edit
    EXPECT_EQ(e.focusedField(), nullptr);
    // The old field ends its edit before the pressed button hears anything, so a button's handler
    // can rely on the finished text.
    EXPECT_EQ(log.Join(), "end:\xC5\x9E\xC3\xBCkr Other.down Other.up Other.click");

    // No field has the focus now, so the key reaches the engine's escape handler.
    keys.keys = {{27}};
    e.Frame(0.1f, keys);
    EXPECT_TRUE(escaped);
}

// The field is used without an engine or a node. The empty backspace, the cut to three characters
// and the repeated text together give a single notice.
TEST(InputField, SetTextAndBackspaceEdges) {
    InputField f;
    f.characterLimit = 3;
    int changes = 0;
    f.onValueChanged = [&](const std::string&) { ++changes; };
    f.OnKey(8); // empty: nothing
    f.SetText("abcdef");
    EXPECT_EQ(f.text, "abc");
    f.SetText("abc");
    EXPECT_EQ(changes, 1);
    // 0 means no limit, so a fourth character now fits.
    f.characterLimit = 0;
    f.OnText("\xF0\x9F\x98\x80"); // a four-byte code point
    f.OnText("\xE0\x80\xAF");     // an overlong form: dropped
    f.OnText("\xED\xA0\x80");     // a surrogate: dropped
    EXPECT_EQ(f.text, "abc\xF0\x9F\x98\x80");
    // Removes all four bytes of the last code point, not just one.
    f.OnKey(8);
    EXPECT_EQ(f.text, "abc");
}

TEST(Widgets, SliderClampsAndNotifiesOnChange) {
    struct Case {
        float min, max, in, want;
    };
    // With the limits crossed, as in 10 and 5, the minimum wins, and NAN also falls to the minimum
    // instead of being stored.
    const Case cases[] = {
        {0, 100, 50, 50}, {0, 100, 150, 100}, {0, 100, -5, 0}, {10, 5, 7, 10}, {0, 1, NAN, 0},
    };
    for (const Case& c : cases) {
        Slider s;
        s.minValue = c.min;
        s.maxValue = c.max;
        s.SetValue(c.in);
        EXPECT_FLOAT_EQ(s.value(), c.want) << c.in;
    }
    Slider s;
    s.maxValue = 10;
    int calls = 0;
    s.onValueChanged = [&](float) { ++calls; };
    s.SetValue(4);
    s.SetValue(4);
    // 11 is held at 10, which still differs from 4 and so gives the second notice.
    s.SetValue(11);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(s.Normalized(), 1.0f);
}

TEST(Widgets, DropdownSetValueClampsAndNotifiesOnlyOnChange) {
    Dropdown d;
    d.options = {"a", "b"};
    int calls = 0;
    d.onValueChanged = [&](int) { ++calls; };
    // Past the end means the last option, index 1, so the next call with 1 changes nothing.
    d.SetValue(5);
    EXPECT_EQ(d.value(), 1);
    d.SetValue(1);
    // The value does move, from 1 to 0, but the false argument keeps it from being reported.
    d.SetValue(-2, false);
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(calls, 1);
}

// The inactive child is not visited, and Hud starts again at depth 0 as a root of its own group.
// A1's rectangle arrives in canvas coordinates: 10 + 5 = 15 across and 20 + 5 = 25 down.
TEST(Draw, VisitOrderIsSceneThenPersistentWithHitTestGeometry) {
    Engine e({});
    Node* a = e.sceneRoot().CreateChild("A");
    a->SetRect(10, 20, 100, 100);
    a->CreateChild("A1")->SetRect(5, 5, 10, 10);
    a->CreateChild("Off")->SetActive(false);
    Node* hud = e.sceneRoot().CreateChild("Hud");
    e.DontDestroyOnLoad(hud);
    std::vector<std::string> order;
    RectF a1;
    e.VisitDrawOrder([&](const DrawItem& d) {
        order.push_back(d.node->name() + ":" + std::to_string(d.depth));
        if (d.node->name() == "A1") a1 = d.rect;
    });
    EXPECT_EQ(order, (std::vector<std::string>{"A:0", "A1:1", "Hud:0"}));
    EXPECT_FLOAT_EQ(a1.x, 15);
    EXPECT_FLOAT_EQ(a1.y, 25);
}

} // namespace
} // namespace ie::test
