// Node hierarchy and layout without an engine, and animator clocks with one.
#include <gtest/gtest.h>

#include "engine/fakes.h"

namespace ie::test {
namespace {

// Names are joined without a separator, so single-letter names read directly as the child order,
// such as "cabd".
std::string ChildNames(const Node& n) {
    std::string s;
    for (auto& c : n.children()) s += c->name();
    return s;
}

TEST(Node, SiblingIndexMovesWithinTheParent) {
    Node root("root");
    for (const char* n : {"a", "b", "c", "d"}) root.CreateChild(n);
    Node* c = root.child(2);
    EXPECT_EQ(c->siblingIndex(), 2);
    c->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(root), "cabd");
    // Out-of-range positions are clamped: 99 puts c last, giving "abdc", and -4 further down puts
    // a first. Each step starts from the order the previous one left, so the checks cannot be
    // reordered.
    c->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(root), "abdc");
    root.child(0)->SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), "bdca");
    root.child(3)->SetSiblingIndex(-4);
    EXPECT_EQ(ChildNames(root), "abdc");
    EXPECT_EQ(root.child(4), nullptr);
}

TEST(Node, DetachAndReparentAndFind) {
    Node root("root");
    Node* a = root.CreateChild("a");
    Node* b = root.CreateChild("b");
    Node* x = a->CreateChild("x");
    x->CreateChild("deep");
    x->SetParent(b);
    EXPECT_EQ(ChildNames(*a), "");
    EXPECT_EQ(x->parent(), b);
    EXPECT_EQ(root.FindDescendant("deep")->Path(), "root/b/x/deep");
    EXPECT_EQ(root.FindChild("deep"), nullptr);
    b->SetParent(x); // into its own subtree: refused
    EXPECT_EQ(b->parent(), &root);
    // The caller now owns b, which is why b can still be read below while out is in scope. A
    // second Detach finds no parent to leave and returns null.
    std::unique_ptr<Node> out = b->Detach();
    ASSERT_EQ(out.get(), b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(ChildNames(root), "a");
    EXPECT_EQ(b->Detach(), nullptr);
}

TEST(Node, WorldRectNestsPositionsAndScales) {
    Node root("root");
    root.size = {720, 1280};
    Node* p = root.CreateChild("p");
    p->SetRect(100, 200, 400, 400);
    p->scaleXY = {2.0f, 1.0f}; // about its centre (300, 400): 800 x 400 from (-100, 200)
    // The child's offset and size are scaled along with the parent: x is -100 + 10 * 2 = -80 and
    // the width 50 * 2 = 100. The y scale is 1, so y is 200 + 20 = 220 and the height stays 50.
    Node* c = p->CreateChild("c");
    c->SetRect(10, 20, 50, 50);
    RectF pr = p->WorldRect();
    EXPECT_FLOAT_EQ(pr.x, -100);
    EXPECT_FLOAT_EQ(pr.w, 800);
    RectF cr = c->WorldRect();
    EXPECT_FLOAT_EQ(cr.x, -100 + 10 * 2);
    EXPECT_FLOAT_EQ(cr.y, 200 + 20);
    EXPECT_FLOAT_EQ(cr.w, 100);
    EXPECT_FLOAT_EQ(cr.h, 50);
    EXPECT_FLOAT_EQ(c->WorldScale(), 1.0f);
    Node inactive("n");
    inactive.CreateChild("k")->SetActive(false);
    EXPECT_FALSE(inactive.child(0)->activeInHierarchy());
}

TEST(Node, AnimatorClockRunsOnlyWhileActive) {
    Engine e({});
    Node* n = e.sceneRoot().CreateChild("Char");
    Animator* a = n->AddAnimator();
    // A second call returns the existing animator, so code may ask for one without checking first.
    EXPECT_EQ(n->AddAnimator(), a);
    a->speed = 2.0f;
    e.timeScale = 0.5f;
    e.Frame(0.1f);
    // Engine scale and animator speed multiply: 0.1 * 0.5 * 2 = 0.1.
    EXPECT_FLOAT_EQ(a->time, 0.1f);
    n->SetActive(false);
    e.Frame(0.1f);
    EXPECT_FLOAT_EQ(a->time, 0.1f);
    // Parameters can be set while the node is inactive, although the clock stands still; one that
    // was never set reads as false.
    a->SetBool("Working", true);
    EXPECT_TRUE(a->GetBool("Working"));
    EXPECT_FALSE(a->GetBool("HardWork"));
}

} // namespace
} // namespace ie::test
