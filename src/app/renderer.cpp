// Tree drawing. Everything is drawn at the output's own pixel size (no SDL logical size),
// so text and icons are rasterised for the pixels they cover and stay sharp.
#include "app/renderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "app/texture_tag.h"
#include "platform/layout.h"

namespace ie::app {

namespace {

constexpr float kPi = 3.14159265358979f;

// Darkens the colour channels and leaves alpha alone, so a dimmed widget keeps its opacity. A
// channel of 200 at k 0.6 becomes 120. A factor of 1 or more returns the colour untouched, so this
// cannot brighten, and the product cannot overflow a byte.
Color Shade(Color c, float k) {
    if (k >= 1.0f) return c;
    auto f = [k](unsigned char v) { return static_cast<unsigned char>(std::lround(v * k)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// Scales the alpha the colour already has instead of replacing it: 0.5 on 255 gives 128, on 100
// gives 50. The clamp keeps the result inside a byte whatever fade factor comes in.
Color WithAlpha(Color c, float a) {
    c.a = static_cast<unsigned char>(std::lround(std::clamp(a, 0.0f, 1.0f) * c.a));
    return c;
}

Vec2 Centre(const RectF& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// Compares within 1e-4, because the ratios passed in are quotients of floats and seldom come out
// as exactly 1. Callers use it to choose an unscaled copy by whole pixels.
bool NearOne(float k) { return std::fabs(k - 1.0f) < 1e-4f; }

// SDL keeps these mods on the texture until they are set again, and cached textures are shared
// between items. So the tint has to be set before each copy, or a piece would show the colour of
// whoever used it last.
void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
}

// Recurses parent first, siblings in list order, so a later sibling paints over an earlier one and
// children paint over their parent. An inactive or destroyed node drops its whole subtree. DrawOne
// and the layer capture both rely on this order and on depth growing by one per level.
void Walk(const Node& parent, const layout::Xf& parentXf, int depth, bool clipped, const RectF& clip, Vec2 scale,
          const std::function<void(const DrawItem&)>& visit) {
    for (const auto& c : parent.children()) {
        if (!c->activeSelf() || c->destroyed()) continue;
        RectF r;
        layout::Xf content;
        layout::Place(*c, parentXf, &r, &content);
        // Scale accumulates down the tree as a product, per axis: a parent at 2 with a child at
        // scale 0.5 and scaleXY (3, 1) gives the child (3, 1).
        Vec2 s{scale.x * c->scale * c->scaleXY.x, scale.y * c->scale * c->scaleXY.y};
        DrawItem item;
        item.node = c.get();
        item.rect = r;
        item.scale = s;
        item.clipped = clipped;
        item.clip = clip;
        item.depth = depth;
        visit(item);
        // A scroll list clips its children even when its flag is off. The node's own item was
        // already visited with the outer clip, so a clipping node does not cut itself, just what
        // lies below it.
        bool clips = c->clipChildren || c->As<ScrollList>() != nullptr;
        RectF childClip = clips ? (clipped ? layout::Intersect(clip, r) : r) : clip;
        Walk(*c, content, depth + 1, clipped || clips, childClip, s, visit);
    }
}

} // namespace

// ---- transforms -------------------------------------------------------------------------

float Xform::Scale() const { return std::sqrt(a * a + c * c); }
float Xform::AngleDeg() const { return std::atan2(c, a) * 180.0f / kPi; }

// Applies this transform first and o after it, which is the matrix product o * this. Order
// matters: Translate(10, 0).Then(a scale by 2 about the origin) moves by 20, the other way round
// by 10.
Xform Xform::Then(const Xform& o) const {
    Xform r;
    r.a = o.a * a + o.b * c;
    r.b = o.a * b + o.b * d;
    r.c = o.c * a + o.d * c;
    r.d = o.c * b + o.d * d;
    r.tx = o.a * tx + o.b * ty + o.tx;
    r.ty = o.c * tx + o.d * ty + o.ty;
    return r;
}

Xform Xform::Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

// The offset p - s * p keeps p in place. Scaling by 2 about x = 50 gives tx = -50, so 50 maps to
// 100 - 50 = 50 and 60 maps to 70.
Xform Xform::ScaleAbout(Vec2 p, float s) { return {s, 0, 0, s, p.x - s * p.x, p.y - s * p.y}; }

// Positive degrees turn clockwise on screen (y grows downwards).
Xform Xform::RotateAbout(Vec2 p, float degrees) {
    float rad = degrees * kPi / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs, -sn, sn, cs, p.x - (cs * p.x - sn * p.y), p.y - (sn * p.x + cs * p.y)};
}

// Turns an animator's state and time into a movement on top of the layout, in the units of rect.
// It is worked out afresh from time on each call, so nothing accumulates. An empty, idle or
// unknown state gives the identity.
Xform AnimatorXform(const Animator& a, const RectF& rect) {
    const float t = a.time;
    const std::string& s = a.state;
    if (s.empty() || s == "idle") return {};
    if (s == "work") {
        // Two quick bobs a second at speed 1: the worker typing away.
        float bob = std::fabs(std::sin(2.0f * kPi * t * 1.5f));
        return Xform::Translate(0, -bob * std::min(rect.h * 0.04f, 14.0f));
    }
    if (s == "bounce") {
        // The absolute value folds the sine into hops that touch the ground between peaks, 1.2 of
        // them a second. The height is 15% of the rect but at most 40: a rect 200 high hops 30,
        // one 400 high hops 40.
        float hop = std::fabs(std::sin(kPi * t * 1.2f));
        return Xform::Translate(0, -hop * std::min(rect.h * 0.15f, 40.0f));
    }
    // One cycle per unit of time, between 0.94 and 1.06 of the size, about the centre so the node
    // does not drift. This is the kind of scale that DrawSprite and DrawText see as k differing
    // from 1.
    if (s == "pulse") return Xform::ScaleAbout(Centre(rect), 1.0f + 0.06f * std::sin(2.0f * kPi * t));
    if (s == "shake") return Xform::Translate(std::sin(2.0f * kPi * t * 10.0f) * std::min(rect.w * 0.03f, 12.0f), 0);
    return {};
}

// Roots are walked in the order given, so later roots lie on top. A root is not itself visited:
// its children come out at depth 0, with no clip and with the root's world scale as their starting
// scale. Null and inactive roots are skipped.
void VisitTreeDrawOrder(const std::vector<Node*>& roots, const std::function<void(const DrawItem&)>& visit) {
    for (Node* root : roots) {
        if (!root || !root->activeSelf()) continue;
        Walk(*root, layout::ContentXf(root), 0, false, RectF{}, root->WorldScaleXY(), visit);
    }
}

// ---- renderer ---------------------------------------------------------------------------

Renderer::Renderer(SDL_Renderer* renderer, const std::string& assetDir, SDL_Surface* screen)
    : r_(renderer),
      fonts_(assetDir + "/fonts"),
      labels_(renderer, &fonts_),
      sprites_(renderer, assetDir + "/icons"),
      shapes_(renderer),
      list_(renderer),
      pictureList_(renderer) {
    SDL_RendererInfo info;
    // A failed query counts as not software, which leads to the direct GPU way of drawing and
    // leaves the caches without kept pixels.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Drawing into the screen's memory needs both a software renderer and its surface. The caches
    // must then keep their pixels too, since our own blending reads pictures from memory and not
    // from SDL textures.
    if (software_ && screen) {
        list_.SetTarget(screen);
        labels_.SetKeepPixels(true);
        sprites_.SetKeepPixels(true);
        shapes_.SetKeepPixels(true);
    }
    // This list draws still layers into pictures, so it records first and may use nothing but our
    // own blending. A piece that would need SDL makes its Finish fail, which DrawPicture reports.
    pictureList_.SetDirect(false);
    pictureList_.SetOwnBlendingOnly(true);
    SetPartialFrames(true);
}

// A software screen keeps its pixels from one frame to the next, and its frames are
// recorded first; a GPU screen is drawn at once, whole.
void Renderer::SetPartialFrames(bool on) {
    partial_ = on;
    list_.SetDirect(!software_);
    list_.Forget();
    labels_.KeepDropped(software_);
    sprites_.KeepDropped(software_);
    shapes_.KeepDropped(software_);
}

Renderer::~Renderer() = default;

// Reads the output size again and fits the canvas into it. Call it after the output changes and
// before drawing or taking a signature, since transforms, clips and text sizes all derive from
// lb_.
void Renderer::FitOutput() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    lb_ = Letterbox::Fit(w, h);
}

Xform Renderer::Base() const { return {lb_.scale, 0, 0, lb_.scale, lb_.offsetX, lb_.offsetY}; }

// Changes to the clip go through here so that current_ matches what the list was told. Code that
// narrows the clip for a while saves current_ and hands it back to this method.
void Renderer::SetClip(const Clip& c) {
    current_ = c;
    list_.SetClipRect(c.on ? &c.rect : nullptr);
}

// Converts an item's clip from canvas units to output pixels, rounding outwards so that pixels
// partly covered are kept: at scale 1.5 and no offset, 11 to 21 becomes 16.5 to 31.5 and then 16
// to 32. The result is cut to the canvas, and an empty overlap is a clip of zero size, not an
// absent one.
Renderer::Clip Renderer::ClipFor(const ie::DrawItem& item) const {
    if (!item.clipped) return canvasClip_;
    Vec2 p0 = lb_.ToOutput(Vec2{item.clip.x, item.clip.y});
    Vec2 p1 = lb_.ToOutput(Vec2{item.clip.x + item.clip.w, item.clip.y + item.clip.h});
    SDL_Rect r{static_cast<int>(std::floor(p0.x)), static_cast<int>(std::floor(p0.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(p1.x)) - r.x;
    r.h = static_cast<int>(std::ceil(p1.y)) - r.y;
    Clip c;
    c.on = true;
    if (!SDL_IntersectRect(&r, &canvasClip_.rect, &c.rect)) c.rect = SDL_Rect{0, 0, 0, 0};
    return c;
}

void Renderer::DrawEngine(Engine& engine, const ParticleSystem* particles, const Overlay& overlay) {
    DrawFrame([&engine](const std::function<void(const ie::DrawItem&)>& f) { engine.VisitDrawOrder(f); }, particles,
              engine.time(), overlay);
}

void Renderer::DrawTrees(const std::vector<Node*>& roots, const ParticleSystem* particles, float time,
                         const Overlay& overlay) {
    DrawFrame([&roots](const std::function<void(const ie::DrawItem&)>& f) { VisitTreeDrawOrder(roots, f); }, particles,
              time, overlay);
}

// Draws one frame: visited items first, then the queued scrollbars and particles, open drop-down
// lists, and the overlay on top. Both public entry points end up here and differ just in how the
// nodes are visited. The queues and the transform stack are emptied first because they hold node
// pointers that are good for one frame.
void Renderer::DrawFrame(const DrawVisitor& visit, const ParticleSystem* particles, float time, const Overlay& overlay) {
    particles_ = particles;
    time_ = time;
    deferred_.clear();
    stack_.clear();
    pending_.clear();

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r_, &outW, &outH);
    list_.Begin(outW, outH);
    list_.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    canvasClip_.on = true;
    canvasClip_.rect = SDL_Rect{static_cast<int>(std::lround(lb_.offsetX)), static_cast<int>(std::lround(lb_.offsetY)),
                                static_cast<int>(std::lround(kCanvasWidth * lb_.scale)),
                                static_cast<int>(std::lround(kCanvasHeight * lb_.scale))};
    SetClip(canvasClip_);
    // Clearing is put off until something is about to be drawn, so that a picture covering the
    // whole screen can save the cost of it.
    clearPending_ = true;

    ++frameNo_;
    picturesCopied_ = 0;
    capture_.on = false;
    visit([this](const ie::DrawItem& item) { Visit(item); });
    // A capture ends when an item outside its layer arrives. A layer that comes last in the draw
    // order has no such item, so it is closed here.
    if (capture_.on) FinishCapture();
    // Does nothing if something was drawn already. It matters for an empty tree, where the overlay
    // would otherwise land on the previous frame's pixels.
    ClearScreen();
    // Queued entries have depth 0 or more, so -1 draws out the whole queue.
    FlushPending(-1);
    // Pictures of layers no longer drawn (another scene) go after a few seconds.
    std::erase_if(layers_, [this](const auto& kv) { return frameNo_ - kv.second.usedFrame > 300; });

    // Open drop-down lists cover everything else.
    SetClip(canvasClip_);
    for (const Deferred& d : deferred_) DrawDropdownList(d);
    DrawOverlay(overlay);
    list_.SetClipRect(nullptr);
    current_ = {};
    // With partial frames off, what the list remembers is dropped before it finishes, so that this
    // frame is not reduced to its differences from the last.
    if (!partial_) list_.Forget();
    list_.Finish();
    // Textures the caches let go of this frame were still to be drawn until now.
    labels_.ReleaseDropped();
    sprites_.ReleaseDropped();
    shapes_.ReleaseDropped();
}

// ---- still layers ---------------------------------------------------------------------
//
// A layer's subtree is gathered and fingerprinted (its geometry relative to the layer, so a
// layer moved as a whole, by whole pixels and within kPictureMargin, keeps its picture). A
// fingerprint seen twice in a row is drawn once into a picture; while it holds, the
// picture's opaque parts are copied without blending.
// A picture with translucent pixels would not match drawing over what lies beneath, so such
// a layer, and one that changes by itself (particles, a caret), is drawn directly.

void Renderer::SetStillLayers(bool on) {
    // Dropping the pictures in both directions frees their memory, and a layer must be seen twice
    // again before it gets a new one.
    stillLayers_ = on;
    layers_.clear();
}

uint64_t Renderer::Signature(Engine& engine, const ParticleSystem* particles, const Overlay& overlay) {
    return Signature([&engine](const std::function<void(const ie::DrawItem&)>& f) { engine.VisitDrawOrder(f); }, particles,
                     engine.time(), overlay);
}

uint64_t Renderer::TreeSignature(const std::vector<Node*>& roots, const ParticleSystem* particles, float time,
                                 const Overlay& overlay) {
    return Signature([&roots](const std::function<void(const ie::DrawItem&)>& f) { VisitTreeDrawOrder(roots, f); }, particles,
                     time, overlay);
}

// Hashes what a frame would show without drawing anything, so two calls can be compared to tell
// whether the picture changed. Whatever a drawing method reads has to be reflected here or in the
// item hash, or a change of it would go unnoticed.
uint64_t Renderer::Signature(const DrawVisitor& visit, const ParticleSystem* particles, float time, const Overlay& overlay) {
    DrawHash h;
    int w = 0, ht = 0;
    SDL_GetRendererOutputSize(r_, &w, &ht);
    // Width goes in the upper 32 bits and height in the lower, so 720 by 1280 and 1280 by 720 hash
    // differently.
    h.Add(static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(ht));
    h.Add(lb_.scale);
    h.Add(lb_.offsetX);
    h.Add(lb_.offsetY);
    // Half output pixels: output = design * scale + offset.
    const float scale = lb_.scale > 0 ? lb_.scale : 1.0f;
    // The origin is the canvas position of output pixel (0, 0), and the step is half an output
    // pixel: at scale 1.5 there are 3 steps to a canvas unit. Movements too small to show need not
    // change the hash.
    const HashGrid grid{Vec2{-lb_.offsetX / scale, -lb_.offsetY / scale}, 2.0f * scale};
    bool caret = false;
    visit([&](const ie::DrawItem& item) {
        HashItem(h, item, grid);
        if (particles && item.node->particles()) HashParticles(h, *particles, *item.node);
        if (auto* f = item.node->As<InputField>(); f && f->focused) caret = true;
    });
    // The blink's on or off state is hashed, not the time, so a focused field changes the
    // signature twice a second and not at each frame. The 0.6 must stay equal to the one in
    // DrawInput.
    if (caret) h.Add(static_cast<uint64_t>(std::fmod(time, 1.0f) < 0.6f)); // the caret's blink
    h.Add(static_cast<uint64_t>(overlay.videoShowing));
    if (overlay.videoShowing) {
        h.Add(overlay.videoProgress);
        h.Add(overlay.videoSeconds);
        h.Add(time); // the play sign breathes
        h.Add(std::string_view(overlay.videoTitle));
        for (const std::string& line : overlay.videoSlides) h.Add(std::string_view(line));
    }
    h.Add(std::string_view(overlay.notice));
    return h.value();
}

// The transform DrawOne would give this item, worked out without touching the stack, so that
// FinishCapture can place a layer before deciding whether to draw it. The two must stay in step,
// or a picture would be copied to another spot than the one its layer is drawn at.
Xform Renderer::ItemXform(const ie::DrawItem& item) const {
    const size_t depth = static_cast<size_t>(std::max(0, item.depth));
    Xform xf = depth == 0 || stack_.size() < depth ? Base() : stack_[depth - 1];
    const Node& n = *item.node;
    if (n.rotation != 0.0f) xf = Xform::RotateAbout(Centre(item.rect), n.rotation).Then(xf);
    // Then applies the left side first, so a point is animated, next turned by the node's rotation
    // and last carried by the parent. A bob on a node turned by 90 degrees therefore moves
    // sideways on screen.
    if (const Animator* a = n.animator()) xf = AnimatorXform(*a, item.rect).Then(xf);
    return xf;
}

// Either collects an item into the layer being captured or draws it at once. Deeper items belong
// to the layer; the first at the head's depth or above closes it and is then handled itself,
// possibly as the head of the next layer. A still layer nested in another is simply part of the
// outer one.
void Renderer::Visit(const ie::DrawItem& item) {
    if (capture_.on) {
        if (item.depth > capture_.head.depth) {
            capture_.items.push_back(item);
            // Hashed relative to the head's corner, so moving the layer as a whole leaves its hash
            // as it was.
            HashItem(capture_.hash, item, HashGrid{Vec2{capture_.head.rect.x, capture_.head.rect.y}});
            capture_.live = capture_.live || DrawsLive(item, particles_);
            return;
        }
        FinishCapture();
    }
    if (stillLayers_ && list_.ownBlending() && item.node->stillLayer) {
        capture_.on = true;
        capture_.head = item;
        capture_.items.assign(1, item);
        capture_.hash = DrawHash{};
        // The head is measured from its own corner, so its position is not in the fingerprint.
        // FinishCapture compares the position separately through the origin.
        HashItem(capture_.hash, item, HashGrid{Vec2{item.rect.x, item.rect.y}});
        capture_.live = DrawsLive(item, particles_);
        return;
    }
    ClearScreen();
    DrawOne(item);
}

// The letterbox bars black and the canvas its ground colour, before the first thing drawn,
// unless that is a picture that covers the whole screen.
void Renderer::ClearScreen() {
    if (!clearPending_) return;
    clearPending_ = false;
    // This can run in the middle of the tree, so the clip in force is put back once the ground is
    // painted.
    const Clip saved = current_;
    list_.SetClipRect(nullptr);
    list_.SetDrawColor(0, 0, 0, 255);
    list_.Clear();
    SetClip(canvasClip_);
    SetDrawColor(Color{240, 242, 247, 255});
    list_.FillRect(canvasClip_.rect);
    SetClip(saved);
}

// Decides how the captured layer reaches the screen: copied from its picture, drawn into a new
// picture and copied, or drawn item by item. In the last case the items go through DrawOne in the
// order they were visited.
void Renderer::FinishCapture() {
    capture_.on = false;
    const ie::DrawItem& head = capture_.head;
    StillLayer& layer = layers_[head.node];
    layer.usedFrame = frameNo_;
    const Xform xf = ItemXform(head);
    const Vec2 origin = xf.Apply(Vec2{head.rect.x, head.rect.y});
    // Only a layer moved (not turned or scaled) since its picture can reuse it.
    const bool still = !capture_.live && !xf.Rotated() && NearOne(xf.Scale() / lb_.scale);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    DrawHash hash = capture_.hash;
    // The layer's hash is in canvas units, but its picture is in output pixels, so the output size
    // and scale must count too. A resized window thus leads to a new picture.
    hash.Add(static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h));
    hash.Add(lb_.scale);
    const uint64_t fingerprint = hash.value();

    // A picture holds its layer out to a margin past the screen's edges: moved further than
    // that, what came into view was never drawn. Moved by part of a pixel, its edges would
    // round elsewhere than drawing there rounds them.
    auto reaches = [](float d) { return std::fabs(d) <= kPictureMargin && std::fabs(d - std::round(d)) < 1e-3f; };
    const bool near = reaches(origin.x - layer.origin.x) && reaches(origin.y - layer.origin.y);
    bool copy = false;
    // For an unchanging layer, the first frame notes the fingerprint and draws directly, the
    // second makes the picture, later ones take this branch. A picture found not copyable also
    // stays here, so it is not made again in vain each frame. A layer moved out of reach falls to
    // the next branch and is redrawn at its new origin.
    if (still && layer.pixels && layer.hash == fingerprint && near) {
        copy = layer.copyable;
    } else if (still && layer.seen == fingerprint) {
        copy = DrawPicture(layer, origin);
        layer.hash = fingerprint;
    } else {
        layer.seen = fingerprint;
        // Zero marks the picture as outdated, so an old one cannot be matched while the layer
        // keeps changing.
        layer.hash = 0;
    }
    if (copy) {
        if (!CoversScreen(layer, origin, head)) ClearScreen();
        // Needed also when the clear was skipped: left pending, it would be carried out before the
        // next item and wipe the picture just copied.
        clearPending_ = false;
        CopyPicture(layer, origin, head);
        ++picturesCopied_;
        return;
    }
    ClearScreen();
    for (const ie::DrawItem& item : capture_.items) DrawOne(item);
}

namespace {

// The opaque parts of an ARGB picture as rectangles (rows with the same runs merged);
// false when a pixel is neither opaque nor empty, or the parts are too scattered to pay.
bool OpaqueParts(const PixelView& px, std::vector<SDL_Rect>* out) {
    constexpr size_t kMaxParts = 512;
    const int w = px.w, h = px.h;
    auto opaque = [](Uint32 p) { return (p >> 24) == 255; };
    out->clear();
    std::vector<std::pair<int, int>> runs, last;
    std::vector<size_t> open; // index in *out of each run of the last row
    for (int y = 0; y < h; ++y) {
        runs.clear();
        const Uint32* row = px.Row(y);
        for (int x = 0; x < w;) {
            const Uint32 a = row[x] >> 24;
            if (a == 0) { ++x; continue; }
            if (!opaque(row[x])) return false;
            int x1 = x;
            while (x1 < w && opaque(row[x1])) ++x1;
            // The run stopped at a pixel that is not opaque. Unless that pixel is empty it is
            // translucent, such as a soft edge, and the whole picture is refused.
            if (x1 < w && (row[x1] >> 24) != 0) return false;
            runs.emplace_back(x, x1);
            x = x1;
        }
        // Identical rows just make the rectangles of the row above taller. An empty row also
        // becomes the last row, so the same runs below a gap start new rectangles.
        if (runs == last) {
            for (size_t i : open) ++(*out)[i].h;
            continue;
        }
        open.clear();
        for (const auto& [x0, x1] : runs) {
            open.push_back(out->size());
            out->push_back(SDL_Rect{x0, y, x1 - x0, 1});
        }
        if (out->size() > kMaxParts) return false;
        last = runs;
    }
    return true;
}

} // namespace

// The layer drawn by our own blending into its picture in memory; false when a piece of it
// needs SDL (turned or stretched), or the picture is not all opaque or empty pixels.
bool Renderer::DrawPicture(StillLayer& layer, Vec2 origin) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    const int m = static_cast<int>(kPictureMargin);
    // The margin is added on both sides, so a screen 720 wide gets a picture of 720 + 2m, with
    // screen pixel 0 at column m.
    w += 2 * m;
    h += 2 * m;
    if (!layer.pixels || layer.pixels->w != w || layer.pixels->h != h)
        layer.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!layer.pixels) return false;
    const Clip saved = current_;
    // DrawOne and the methods under it write to list_, so swapping the lists sends them into the
    // picture without their knowing. The second swap has to come before anything more is drawn for
    // the screen.
    std::swap(list_, pictureList_);
    list_.SetTarget(layer.pixels.get());
    list_.Begin(w, h);
    // One list serves the pictures of all layers, so what it remembers may belong to another
    // picture and is dropped.
    list_.Forget();
    list_.SetDrawBlendMode(SDL_BLENDMODE_NONE);
    // Leaves the pixels with zero alpha, which OpaqueParts takes as empty. Places the layer does
    // not cover thus stay out of the copy.
    list_.SetDrawColor(0, 0, 0, 0);
    list_.Clear();
    // Drawn m pixels right and down of the screen, and not cut at the canvas's edges: the
    // copy is cut where the layer is then.
    const Letterbox screenBox = lb_;
    const Clip screenClip = canvasClip_;
    // Base and ClipFor both read lb_, so this moves transforms and clips together by the margin.
    lb_.offsetX += static_cast<float>(m);
    lb_.offsetY += static_cast<float>(m);
    canvasClip_.rect = SDL_Rect{0, 0, w, h};
    const size_t parents = std::min(stack_.size(), static_cast<size_t>(std::max(0, capture_.head.depth)));
    // The ancestors' transforms were made from the unshifted base and are not worked out again, so
    // they need the margin added by hand. Entries from the layer's own depth on are rewritten by
    // DrawOne.
    for (size_t i = 0; i < parents; ++i) stack_[i].tx += static_cast<float>(m), stack_[i].ty += static_cast<float>(m);
    for (const ie::DrawItem& item : capture_.items) DrawOne(item);
    // Scrollbars queued by the layer's items belong in its picture, so they are drawn before the
    // list finishes. Entries of shallower nodes stay queued for the screen.
    FlushPending(capture_.head.depth);
    for (size_t i = 0; i < parents; ++i) stack_[i].tx -= static_cast<float>(m), stack_[i].ty -= static_cast<float>(m);
    lb_ = screenBox;
    canvasClip_ = screenClip;
    const bool drawn = list_.Finish();
    std::swap(list_, pictureList_);
    SurfaceChanged(layer.pixels.get());
    SetClip(saved);
    // Kept in screen pixels without the margin; later frames measure how far the layer has moved
    // from here.
    layer.origin = origin;
    layer.copyable = drawn && OpaqueParts(PixelView::Of(layer.pixels.get()), &layer.opaque);
    return layer.copyable;
}

// Where a part of the picture goes on the screen, the layer's head now at origin.
SDL_Rect Renderer::PartOnScreen(const StillLayer& layer, const SDL_Rect& part, Vec2 origin) const {
    const int m = static_cast<int>(kPictureMargin);
    const int dx = static_cast<int>(std::lround(origin.x - layer.origin.x)) - m;
    const int dy = static_cast<int>(std::lround(origin.y - layer.origin.y)) - m;
    return SDL_Rect{part.x + dx, part.y + dy, part.w, part.h};
}

// True when a single opaque part hides the whole output, so clearing first would be wasted. The
// clip must equal the screen as well, because letterbox bars lie outside the canvas clip and still
// need painting. Parts that cover the screen just between them answer false, which costs a clear
// but no wrong pixel.
bool Renderer::CoversScreen(const StillLayer& layer, Vec2 origin, const ie::DrawItem& head) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    const SDL_Rect screen{0, 0, w, h};
    const Clip clip = ClipFor(head);
    if (!clip.on || !SDL_RectEquals(&clip.rect, &screen)) return false;
    for (const SDL_Rect& part : layer.opaque) {
        const SDL_Rect at = PartOnScreen(layer, part, origin);
        SDL_Rect covered;
        if (SDL_IntersectRect(&at, &screen, &covered) && SDL_RectEquals(&covered, &screen)) return true;
    }
    return false;
}

void Renderer::CopyPicture(const StillLayer& layer, Vec2 origin, const ie::DrawItem& head) {
    SetClip(ClipFor(head));
    for (const SDL_Rect& part : layer.opaque) {
        const SDL_Rect dst = PartOnScreen(layer, part, origin);
        list_.CopyPixels(layer.pixels.get(), part, dst);
    }
}

// Draws the queued scrollbars and particles of subtrees that are complete, deepest first. With a
// list at depth 2, its rows at depth 3 leave its scrollbar waiting, and the next node at depth 2
// draws it out. So it lies over the rows but under the following siblings.
void Renderer::FlushPending(int depth) {
    while (!pending_.empty() && pending_.back().depth >= depth) {
        Pending p = pending_.back();
        pending_.pop_back();
        Clip saved = current_;
        SetClip(p.clip);
        if (p.scrollbar) DrawScrollbar(p);
        else DrawParticles(p);
        SetClip(saved);
    }
}

void Renderer::DrawOne(const ie::DrawItem& item) {
    FlushPending(item.depth);
    const Node& n = *item.node;
    const size_t depth = static_cast<size_t>(std::max(0, item.depth));
    Xform xf = depth == 0 || stack_.size() < depth ? Base() : stack_[depth - 1];
    const RectF& rect = item.rect;
    if (n.rotation != 0.0f) xf = Xform::RotateAbout(Centre(rect), n.rotation).Then(xf);
    if (const Animator* a = n.animator()) xf = AnimatorXform(*a, rect).Then(xf);
    // Cuts off what an earlier, deeper branch left behind and makes room for this depth. The entry
    // is stored before the clip test below, so the item's children find their parent's transform
    // whichever way this method returns.
    stack_.resize(depth + 1);
    stack_[depth] = xf;

    Clip clip = ClipFor(item);
    if (clip.on && (clip.rect.w <= 0 || clip.rect.h <= 0)) return; // wholly clipped away
    SetClip(clip);
    // Text sizes, corner radii and line widths take a single factor. With unequal axes the smaller
    // one is used, so that they do not outgrow the narrower side.
    const float scale = std::min(item.scale.x, item.scale.y);

    if (const Widget* w = n.widget()) {
        bool visible = true;
        if (!xf.Rotated()) {
            // Cheap culling of widgets outside the clip (most rows of a long list).
            Vec2 p0 = xf.Apply({rect.x, rect.y});
            float s = xf.Scale();
            SDL_Rect out{static_cast<int>(std::floor(p0.x)), static_cast<int>(std::floor(p0.y)),
                         static_cast<int>(std::ceil(rect.w * s)) + 1, static_cast<int>(std::ceil(rect.h * s)) + 1};
            // Labels are exempt from culling because DrawText places a texture by its own size,
            // which need not equal the rect. The extra pixel in the test box makes up for rounding
            // its position down.
            visible = SDL_HasIntersection(&out, &clip.rect) || dynamic_cast<const Label*>(w) != nullptr;
        }
        if (visible) DrawWidget(*w, rect, xf, scale);
        const std::type_info& type = typeid(*w);
        auto* list = type == typeid(Image) || type == typeid(Label) ? nullptr : dynamic_cast<const ScrollList*>(w);
        if (list && list->MaxScroll() > 0)
            pending_.push_back({item.depth, &n, clip, true, rect, xf, scale});
    }
    if (n.particles() && particles_ && particles_->Of(&n)) pending_.push_back({item.depth, &n, clip, false, rect, xf, scale});
}

// Picks the drawing method by type. The dropdown, input field, slider, toggle and button all count
// as images, since DrawImageLook takes them, so the test for Image must stay last or they would
// lose their own look.
void Renderer::DrawWidget(const Widget& w, const RectF& rect, const Xform& xf, float scale) {
    // Plain pictures and labels are most of a frame: told apart without walking the casts.
    const std::type_info& type = typeid(w);
    if (type == typeid(Image)) {
        DrawImageLook(static_cast<const Image&>(w), rect, xf, scale, 1.0f);
        return;
    }
    if (auto* l = type == typeid(Label) ? static_cast<const Label*>(&w) : dynamic_cast<const Label*>(&w)) {
        DrawText(l->text, rect, xf, l->fontSize * scale, l->color, l->align, l->valign, l->bold, l->wrap, l->shrinkToFit);
    } else if (auto* d = dynamic_cast<const Dropdown*>(&w)) {
        DrawDropdown(*d, rect, xf, scale);
    } else if (auto* f = dynamic_cast<const InputField*>(&w)) {
        DrawInput(*f, rect, xf, scale);
    } else if (auto* s = dynamic_cast<const Slider*>(&w)) {
        DrawSlider(*s, rect, xf, scale);
    } else if (auto* t = dynamic_cast<const Toggle*>(&w)) {
        DrawToggle(*t, rect, xf, scale);
    } else if (auto* b = dynamic_cast<const Button*>(&w)) {
        // A button that cannot be used is dimmed to 0.6 even while pressed; the 0.8 for a press
        // applies to usable ones.
        DrawImageLook(*b, rect, xf, scale, !b->interactable ? 0.6f : b->pressed ? 0.8f : 1.0f);
    } else if (auto* img = dynamic_cast<const Image*>(&w)) {
        DrawImageLook(*img, rect, xf, scale, 1.0f);
    }
}

// The look shared by image-like widgets. With a sprite, the outline is a second box with a
// transparent fill on top; without one, a single DrawBox paints both. Radius and outline width are
// given in canvas units here, and DrawBox turns them into pixels.
void Renderer::DrawImageLook(const Image& img, const RectF& rect, const Xform& xf, float scale, float shade) {
    Color c = Shade(img.color, shade);
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (!img.sprite.empty()) {
        DrawSprite(img.sprite, rect, xf, c, img.preserveAspect, fill, img.flipX);
        if (img.outlineWidth > 0 && img.outline.a > 0)
            DrawBox(rect, xf, Color{0, 0, 0, 0}, img.cornerRadius * scale, img.outline, img.outlineWidth * scale);
    } else {
        DrawBox(rect, xf, c, img.cornerRadius * scale, img.outline, img.outlineWidth * scale, fill);
    }
}

// ---- primitives -------------------------------------------------------------------------

// Opaque fills skip blending: SDL's software blend-fill is several times slower than a fill.
void Renderer::SetDrawColor(Color col) {
    list_.SetDrawBlendMode(col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    list_.SetDrawColor(col.r, col.g, col.b, col.a);
}

// Where SDL blends a software screen (a window), large translucent fills are copies of a
// solid tile with an alpha mod, several times faster than SDL's blended fill and the same to
// the eye (SDL's two blends round differently by at most one step of a channel). Our own
// blending fills them directly.
void Renderer::FillRect(const SDL_Rect& r, Color col) {
    constexpr int kTileFromArea = 4096;
    SDL_Texture* tile = nullptr;
    // Not making a tile for small fills saves a texture where a plain fill is cheap: the limit is
    // the area of a 64 by 64 square. If no tile can be had, the plain fill below does the job.
    if (software_ && !list_.ownBlending() && col.a < 255 && r.w * r.h >= kTileFromArea) tile = shapes_.Solid(col);
    if (!tile) {
        SetDrawColor(col);
        list_.FillRect(r);
        return;
    }
    SDL_SetTextureAlphaMod(tile, col.a);
    constexpr int T = ShapeCache::kSolidTile;
    for (int y = r.y; y < r.y + r.h; y += T) {
        for (int x = r.x; x < r.x + r.w; x += T) {
            // Tiles at the right and bottom edges are cut to what is left, so a fill two and a
            // half tiles wide takes two whole copies and a half one, and nothing spills outside r.
            SDL_Rect src{0, 0, std::min(T, r.x + r.w - x), std::min(T, r.y + r.h - y)};
            SDL_Rect dst{x, y, src.w, src.h};
            list_.Copy(tile, &src, &dst);
        }
    }
}

// Without our own blending, a box is three bands and four quarter corners that do not overlap, so
// a translucent colour is blended once per pixel. A 100 by 40 box with r 10 has one band of 100 by
// 20, two of 80 by 10 and four 10 by 10 corners. This needs r to be at most half of each side,
// which DrawBox ensures.
void Renderer::FillRounded(int x0, int y0, int x1, int y1, int r, Color col) {
    const int w = x1 - x0, h = y1 - y0;
    if (r <= 0) {
        FillRect(SDL_Rect{x0, y0, w, h}, col);
        return;
    }
    SDL_Texture* corner = shapes_.Corner(r, 0);
    if (!corner) return;
    Tint(corner, col);
    if (list_.ownBlending()) {
        // One call for the whole box: a frame of boxes is a few hundred calls fewer to match.
        SetDrawColor(col);
        list_.RoundedBox(SDL_Rect{x0, y0, w, h}, r, corner);
        return;
    }
    SDL_Rect bands[3] = {{x0, y0 + r, w, h - 2 * r}, {x0 + r, y0, w - 2 * r, r}, {x0 + r, y1 - r, w - 2 * r, r}};
    for (const SDL_Rect& b : bands)
        if (b.w > 0 && b.h > 0) FillRect(b, col);
    SDL_Rect src[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    SDL_Rect dst[4] = {{x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
    for (int i = 0; i < 4; ++i) list_.Copy(corner, &src[i], &dst[i]);
}

void Renderer::OutlineRounded(int x0, int y0, int x1, int y1, int r, int t, Color col) {
    const int w = x1 - x0, h = y1 - y0;
    // Once the two opposite lines meet there is no hole left, so the ring is a filled box: 5 thick
    // on a box 10 wide is already solid.
    if (2 * t >= w || 2 * t >= h) {
        FillRounded(x0, y0, x1, y1, r, col);
        return;
    }
    SetDrawColor(col);
    if (r <= 0) {
        // The upright sides leave out the rows that the top and bottom cover, so a translucent
        // outline is not darker in its corners. For 100 by 40 and t 3 they are 34 high.
        SDL_Rect sides[4] = {{x0, y0, w, t}, {x0, y1 - t, w, t}, {x0, y0 + t, t, h - 2 * t}, {x1 - t, y0 + t, t, h - 2 * t}};
        for (const SDL_Rect& side : sides) list_.FillRect(side);
        return;
    }
    if (t >= r) {
        // A ring thicker than its corners: one whole piece is simplest and rare.
        SDL_Texture* box = shapes_.Box(w, h, r, t);
        if (!box) return;
        Tint(box, col);
        SDL_Rect dst{x0, y0, w, h};
        list_.Copy(box, nullptr, &dst);
        return;
    }
    // The straight sides stop r short of each end, where the quarter rings take over. A side of no
    // length is skipped, as on a box that is all corner.
    SDL_Rect sides[4] = {{x0 + r, y0, w - 2 * r, t}, {x0 + r, y1 - t, w - 2 * r, t}, {x0, y0 + r, t, h - 2 * r},
                         {x1 - t, y0 + r, t, h - 2 * r}};
    for (const SDL_Rect& s : sides)
        if (s.w > 0 && s.h > 0) list_.FillRect(s);
    SDL_Texture* corner = shapes_.Corner(r, t);
    if (!corner) return;
    Tint(corner, col);
    SDL_Rect src[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    SDL_Rect dst[4] = {{x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
    for (int i = 0; i < 4; ++i) list_.Copy(corner, &src[i], &dst[i]);
}

// Takes canvas units and paints the fill first, the outline over it. An upright box is put
// together from whole-pixel pieces; a turned one is copied from a ready-made picture. A fill01
// below 1 shows just that left part of the fill, while the outline stays whole.
void Renderer::DrawBox(const RectF& rect, const Xform& xf, Color fill, float radius, Color outline, float outlineWidth,
                       float fill01) {
    const bool hasFill = fill.a > 0 && fill01 > 0;
    const bool hasOutline = outlineWidth > 0 && outline.a > 0;
    if (!hasFill && !hasOutline) return;
    const float s = xf.Scale();
    if (!xf.Rotated()) {
        Vec2 o = xf.Apply({rect.x, rect.y});
        int x0 = static_cast<int>(std::lround(o.x)), y0 = static_cast<int>(std::lround(o.y));
        // Each edge is rounded, not the width. Neighbours from 0 to 10.4 and 10.4 to 20.8 get
        // edges at 0, 10 and 21 and meet without a gap.
        int x1 = static_cast<int>(std::lround(o.x + rect.w * s)), y1 = static_cast<int>(std::lround(o.y + rect.h * s));
        if (x1 <= x0 || y1 <= y0) return;
        // Half the shorter side is the limit, and it turns a square into a disc. Callers draw
        // knobs and dots that way, with a radius of half the size.
        int r = std::clamp(static_cast<int>(std::lround(radius * s)), 0, std::min(x1 - x0, y1 - y0) / 2);
        if (hasFill) {
            Clip saved = current_;
            if (fill01 < 1.0f) {
                // A part fill is the whole rounded box seen through a narrower clip, so the left
                // end keeps its curve and the right is cut straight: 0.25 of 200 pixels shows the
                // first 50.
                SDL_Rect part{x0, y0, static_cast<int>(std::lround((x1 - x0) * fill01)), y1 - y0};
                Clip c;
                c.on = true;
                if (!saved.on) c.rect = part;
                else if (!SDL_IntersectRect(&part, &saved.rect, &c.rect)) c.rect = SDL_Rect{0, 0, 0, 0};
                SetClip(c);
            }
            if (!current_.on || (current_.rect.w > 0 && current_.rect.h > 0)) FillRounded(x0, y0, x1, y1, r, fill);
            if (fill01 < 1.0f) SetClip(saved);
        }
        // The floor of one pixel keeps a thin outline visible on a small screen.
        if (hasOutline) OutlineRounded(x0, y0, x1, y1, r, std::max(1, static_cast<int>(std::lround(outlineWidth * s))), outline);
        return;
    }
    // Turned boxes: a whole antialiased piece, turned and coloured once, then copied.
    auto drawPiece = [&](const RectF& rc, Color col, int ring) {
        int w = static_cast<int>(std::lround(rc.w * s)), h = static_cast<int>(std::lround(rc.h * s));
        if (w <= 0 || h <= 0) return;
        int tw = 0, th = 0;
        SDL_Texture* t = shapes_.TurnedBox(w, h, static_cast<int>(std::lround(radius * s)), ring, xf.AngleDeg(), col, &tw, &th);
        if (!t) return;
        Vec2 c = xf.Apply(Centre(rc));
        // A turned box needs a larger upright picture around it, so the piece is placed by its
        // centre and its own size, tw by th, and not by the rect's corner.
        SDL_Rect dst{static_cast<int>(std::lround(c.x - tw * 0.5f)), static_cast<int>(std::lround(c.y - th * 0.5f)), tw, th};
        list_.Copy(t, nullptr, &dst);
    };
    if (hasFill) {
        RectF part = rect;
        // A turned box cannot be cut with an upright clip, so here the rect itself gets narrower
        // and both its ends are rounded.
        part.w *= std::min(fill01, 1.0f);
        drawPiece(part, fill, 0);
    }
    if (hasOutline) drawPiece(rect, outline, std::max(1, static_cast<int>(std::lround(outlineWidth * s))));
}

// Looks for a sprite drawn at the layout's pixel size and then places it with the item's
// transform. Whole-pixel copies are preferred; stretching or turning is left for when the size,
// angle or flip asks for it.
void Renderer::DrawSprite(const std::string& name, const RectF& rect, const Xform& xf, Color tint, bool preserveAspect,
                          float fill01, bool flipX) {
    if (tint.a == 0 || fill01 <= 0) return;
    const float L = lb_.scale;
    const float k = xf.Scale() / L; // movement beyond layout (a pulse) stretches the copy
    int pw = static_cast<int>(std::lround(rect.w * L)), ph = static_cast<int>(std::lround(rect.h * L));
    if (pw <= 0 || ph <= 0) return;
    const SpriteTexture* st = sprites_.Get(name, pw, ph);
    if (!st || !st->texture) {
        // A sprite that cannot be had shows as a grey box over its rect, with the tint's alpha so
        // that it still fades along with its owner.
        DrawBox(rect, xf, Color{205, 208, 218, tint.a}, std::min(rect.w, rect.h) * 0.15f, Color{150, 154, 168, tint.a}, 2.0f);
        return;
    }
    // With the aspect kept, the size comes from the picture, which may be smaller than the rect on
    // one axis; otherwise it is stretched to the full rect.
    float dw = preserveAspect ? static_cast<float>(st->w) : static_cast<float>(pw);
    float dh = preserveAspect ? static_cast<float>(st->h) : static_cast<float>(ph);
    Vec2 c = xf.Apply(Centre(rect));
    float W = dw * k, H = dh * k;
    SDL_FRect dst{c.x - W * 0.5f, c.y - H * 0.5f, W, H};
    SDL_Rect src{0, 0, st->w, st->h};
    if (fill01 < 1.0f) {
        // A small fill still takes one column of the picture, since a source of zero width would
        // show nothing.
        src.w = std::max(1, static_cast<int>(std::lround(st->w * fill01)));
        dst.w = W * fill01;
    }
    if (!xf.Rotated() && !flipX && !NearOne(k) && preserveAspect && fill01 >= 1.0f) {
        // Grown or shrunk (a pulse): the icon drawn at that size, copied by whole pixels. It
        // looks sharper than a stretched copy, and a partial frame can redraw part of it.
        const int sw = static_cast<int>(std::lround(rect.w * L * k)), sh = static_cast<int>(std::lround(rect.h * L * k));
        // If the size rounds to nothing or the picture cannot be had, control falls through to the
        // stretched copy below.
        if (const SpriteTexture* sized = sw > 0 && sh > 0 ? sprites_.Get(name, sw, sh) : nullptr; sized && sized->texture) {
            Tint(sized->texture.get(), tint);
            SDL_Rect d{static_cast<int>(std::lround(c.x - sized->w * 0.5f)), static_cast<int>(std::lround(c.y - sized->h * 0.5f)),
                       sized->w, sized->h};
            list_.Copy(sized->texture.get(), nullptr, &d);
            return;
        }
    }
    Tint(st->texture.get(), tint);
    if (!xf.Rotated() && !flipX) {
        if (NearOne(k) && (preserveAspect || (st->w == pw && st->h == ph))) {
            // Whole pixels keep the copy on SDL's fast unscaled path.
            SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), src.w, st->h};
            list_.Copy(st->texture.get(), &src, &d);
        } else {
            list_.CopyF(st->texture.get(), &src, &dst);
        }
    } else {
        // The pivot is the centre of the whole sprite, even when a part fill has made dst
        // narrower. Left to its default, SDL would turn the part about its own middle and move it
        // off its place.
        SDL_FPoint centre{W * 0.5f, H * 0.5f};
        list_.CopyEx(st->texture.get(), &src, &dst, xf.AngleDeg(), &centre, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

// Returns the width of the last line in output pixels, before any animation scale, or 0 when
// nothing is drawn; DrawInput puts its caret there. The rect handed out through drawn is the place
// before turning.
int Renderer::DrawText(const std::string& text, const RectF& rect, const Xform& xf, float sizeDesign, Color color,
                       Align align, VAlign valign, bool bold, bool wrap, bool shrink, RectF* drawn) {
    if (text.empty() || color.a == 0) return 0;
    const float L = lb_.scale;
    const float k = xf.Scale() / L;
    LabelKeyView key;
    // The key holds what shapes the text, in layout pixels. Colour and animation are left out
    // because they are applied while copying, so a fading or pulsing label keeps its texture.
    key.text = text;
    key.sizePx = static_cast<int>(std::lround(sizeDesign * L));
    key.boxW = std::max(1, static_cast<int>(std::lround(rect.w * L)));
    key.boxH = std::max(1, static_cast<int>(std::lround(rect.h * L)));
    key.bold = bold;
    key.wrap = wrap;
    key.shrink = shrink;
    key.align = align;
    if (key.sizePx < 2) return 0;
    const LabelTexture* lt = labels_.Get(key);
    if (!lt || !lt->texture) return 0;
    float ox = align == Align::Left ? 0.0f : align == Align::Centre ? (key.boxW - lt->w) * 0.5f : static_cast<float>(key.boxW - lt->w);
    float oy = valign == VAlign::Top ? 0.0f : valign == VAlign::Middle ? (key.boxH - lt->h) * 0.5f : static_cast<float>(key.boxH - lt->h);
    // Goes from pixels inside the box back to canvas units, since the transform expects those. At
    // L 1.5, centred text 100 wide in a box 300 wide has ox 100, and its middle lies 150 pixels or
    // 100 units right of rect.x.
    Vec2 local{rect.x + (ox + lt->w * 0.5f) / L, rect.y + (oy + lt->h * 0.5f) / L};
    Vec2 c = xf.Apply(local);
    float W = lt->w * k, H = lt->h * k;
    SDL_FRect dst{c.x - W * 0.5f, c.y - H * 0.5f, W, H};
    if (drawn) *drawn = RectF{dst.x, dst.y, dst.w, dst.h};
    Tint(lt->texture.get(), color);
    if (!xf.Rotated()) {
        if (NearOne(k)) {
            SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), lt->w, lt->h};
            list_.Copy(lt->texture.get(), nullptr, &d);
        } else {
            list_.CopyF(lt->texture.get(), nullptr, &dst);
        }
    } else {
        list_.CopyEx(lt->texture.get(), nullptr, &dst, xf.AngleDeg(), nullptr, SDL_FLIP_NONE);
    }
    return lt->lastLineWidth;
}

void Renderer::DrawTriangle(Vec2 a, Vec2 b, Vec2 c, Color col, const Xform& xf) {
    SDL_Color sc{col.r, col.g, col.b, col.a};
    Vec2 p[3] = {xf.Apply(a), xf.Apply(b), xf.Apply(c)};
    SDL_Vertex v[3];
    for (int i = 0; i < 3; ++i) v[i] = SDL_Vertex{SDL_FPoint{p[i].x, p[i].y}, sc, SDL_FPoint{0, 0}};
    list_.Geometry(v, 3);
}

// Draws a line as a quad of two triangles, pushed out by half the width along the normal. From (0,
// 0) to (10, 0) with width 4 the corners are (0, 2), (10, 2), (10, -2) and (0, -2). A line of no
// length returns early, as its direction would be a division by zero.
void Renderer::DrawLine(Vec2 a, Vec2 b, float width, Color col, const Xform& xf) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    Vec2 p0{a.x + nx, a.y + ny}, p1{b.x + nx, b.y + ny}, p2{b.x - nx, b.y - ny}, p3{a.x - nx, a.y - ny};
    DrawTriangle(p0, p1, p2, col, xf);
    DrawTriangle(p0, p2, p3, col, xf);
}

// ---- widgets ----------------------------------------------------------------------------

void Renderer::DrawSlider(const Slider& s, const RectF& rect, const Xform& xf, float scale) {
    DrawImageLook(s, rect, xf, scale, 1.0f);
    float v = std::clamp(s.Normalized(), 0.0f, 1.0f);
    // The filled part uses the track's own rect and radius with a part fill, so its left end
    // follows the track's curve exactly.
    if (v > 0) DrawBox(rect, xf, s.fillColor, s.cornerRadius * scale, Color{0, 0, 0, 0}, 0, v);
    if (s.interactable) {
        float d = rect.h * 1.4f;
        // The knob is centred on the value and wider than the track is high, so it hangs over at
        // both ends: on a 200 by 20 track it is 28 across and at value 0 runs from -14 to 14.
        RectF knob{rect.x + rect.w * v - d * 0.5f, rect.y + rect.h * 0.5f - d * 0.5f, d, d};
        DrawBox(knob, xf, Color{255, 255, 255, 255}, d * 0.5f, Color{120, 124, 140, 255}, 2.0f * scale);
    }
}

void Renderer::DrawToggle(const Toggle& t, const RectF& rect, const Xform& xf, float scale) {
    const float shade = t.interactable ? 1.0f : 0.6f;
    // The shape decides when there is no sprite: 59 by 40 is a check box, 60 by 40 already a
    // switch.
    const bool box = !t.sprite.empty() || rect.w < rect.h * 1.5f;
    if (box) {
        // A check box: its own look, and a tick when on.
        DrawImageLook(t, rect, xf, scale, shade);
        if (t.isOn) {
            float m = std::min(rect.w, rect.h);
            Vec2 c = Centre(rect);
            Vec2 a{c.x - m * 0.28f, c.y + m * 0.02f}, b{c.x - m * 0.08f, c.y + m * 0.22f}, e{c.x + m * 0.3f, c.y - m * 0.22f};
            Color tick = Shade(Color{40, 160, 90, 255}, shade);
            DrawLine(a, b, m * 0.13f, tick, xf);
            DrawLine(b, e, m * 0.13f, tick, xf);
        }
        return;
    }
    // A switch: the track turns green and the knob slides right when on.
    Color track = t.isOn ? Color{76, 190, 110, 255} : t.color;
    DrawBox(rect, xf, Shade(track, shade), rect.h * 0.5f, t.outline, t.outlineWidth * scale);
    // Knob and gap add up to the full height. On an 80 by 40 switch the knob is 32 across and sits
    // at x 4 when off and at 44 when on.
    float d = rect.h * 0.8f, m = rect.h * 0.1f;
    RectF knob{t.isOn ? rect.x + rect.w - m - d : rect.x + m, rect.y + m, d, d};
    DrawBox(knob, xf, Shade(Color{255, 255, 255, 255}, shade), d * 0.5f, Color{0, 0, 0, 50}, 2.0f * scale);
}

void Renderer::DrawInput(const InputField& f, const RectF& rect, const Xform& xf, float scale) {
    DrawImageLook(f, rect, xf, scale, f.interactable ? 1.0f : 0.7f);
    const float pad = std::min(14.0f * scale, rect.w * 0.1f);
    RectF tr{rect.x + pad, rect.y, std::max(1.0f, rect.w - 2 * pad), rect.h};
    const bool empty = f.text.empty();
    const float size = rect.h * 0.48f;
    int lw = DrawText(empty ? f.placeholder : f.text, tr, xf, size, empty ? Color{120, 122, 135, 200} : Color{30, 30, 40, 255},
                      Align::Left, VAlign::Middle, false, false, true);
    if (f.focused && std::fmod(time_, 1.0f) < 0.6f) {
        // DrawText gives pixels, so they are divided by the canvas scale to place the caret in
        // canvas units. An empty field shows its placeholder, yet the caret stays at the start,
        // and the next line holds it inside the field when the text is long.
        float x = tr.x + (empty ? 0.0f : lw / lb_.scale) + 1.0f;
        RectF caret{std::min(x, tr.x + tr.w), rect.y + rect.h * 0.2f, std::max(2.0f, 2.0f * scale), rect.h * 0.6f};
        DrawBox(caret, xf, Color{30, 30, 40, 255}, 0, Color{0, 0, 0, 0}, 0);
    }
}

void Renderer::DrawDropdown(const Dropdown& d, const RectF& rect, const Xform& xf, float scale) {
    DrawImageLook(d, rect, xf, scale, d.interactable ? 1.0f : 0.7f);
    const float pad = std::min(14.0f * scale, rect.w * 0.1f);
    const int v = d.value();
    // A value outside the options, such as a negative one, shows as empty text. The conditional
    // yields a temporary string, and binding it to a const reference keeps it alive to the end of
    // the method.
    const std::string& text = v >= 0 && static_cast<size_t>(v) < d.options.size() ? d.options[static_cast<size_t>(v)] : std::string();
    RectF tr{rect.x + pad, rect.y, std::max(1.0f, rect.w - 2 * pad - rect.h * 0.5f), rect.h};
    DrawText(text, tr, xf, rect.h * 0.45f, Color{30, 30, 40, 255}, Align::Left, VAlign::Middle, false, false, true);
    float cx = rect.x + rect.w - pad - rect.h * 0.18f, cy = rect.y + rect.h * 0.5f, s = rect.h * 0.14f;
    Color arrow{60, 62, 80, 255};
    if (d.expanded) DrawTriangle({cx - s, cy + s * 0.5f}, {cx + s, cy + s * 0.5f}, {cx, cy - s * 0.5f}, arrow, xf);
    else DrawTriangle({cx - s, cy - s * 0.5f}, {cx + s, cy - s * 0.5f}, {cx, cy + s * 0.5f}, arrow, xf);
    // An open list is put off to the end of the frame, where it lies over nodes drawn later and is
    // clipped by the canvas instead of by the parents. The transform is saved along with it
    // because the stack will have changed by then.
    if (d.expanded && !d.options.empty()) deferred_.push_back({&d, xf, scale});
}

void Renderer::DrawDropdownList(const Deferred& def) {
    const Dropdown& d = *def.dropdown;
    for (size_t i = 0; i < d.options.size(); ++i) {
        RectF r = d.OptionRect(i);
        bool selected = static_cast<int>(i) == d.value();
        DrawBox(r, def.xf, selected ? Color{214, 228, 250, 255} : Color{255, 255, 255, 255}, 0, Color{170, 174, 190, 255},
                1.0f * def.scale);
        const float pad = std::min(14.0f * def.scale, r.w * 0.1f);
        DrawText(d.options[i], RectF{r.x + pad, r.y, std::max(1.0f, r.w - 2 * pad), r.h}, def.xf, r.h * 0.45f,
                 Color{30, 30, 40, 255}, Align::Left, VAlign::Middle, false, false, true);
    }
}

void Renderer::DrawScrollbar(const Pending& p) {
    auto* list = p.node->As<ScrollList>();
    if (!list) return;
    float content = list->ContentHeight(), view = p.node->size.y;
    if (content <= 0 || view <= 0) return;
    const RectF& r = p.rect;
    // The thumb is to the track as the view is to the content, but not below a length that stays
    // visible. A 400 high view onto 1600 of content gets a thumb of 100, and halfway down it
    // starts at (400 - 100) * 0.5 = 150.
    float h = std::max(30.0f * p.scale, r.h * std::min(1.0f, view / content));
    float max = list->MaxScroll();
    float at = max > 0 ? std::clamp(list->scroll / max, 0.0f, 1.0f) : 0.0f;
    RectF thumb{r.x + r.w - 9.0f * p.scale, r.y + (r.h - h) * at, 6.0f * p.scale, h};
    DrawBox(thumb, p.xf, Color{0, 0, 0, 70}, 3.0f * p.scale, Color{0, 0, 0, 0}, 0);
}

void Renderer::DrawParticles(const Pending& p) {
    const auto* list = particles_ ? particles_->Of(p.node) : nullptr;
    if (!list) return;
    const std::string& sprite = particles_->SpriteOf(p.node);
    // Particles are drawn with the canvas transform, not with that of the node they belong to, so
    // turning or animating the node does not carry them along.
    const Xform base = Base();
    for (const Particle& q : *list) {
        float life = q.lifetime > 0 ? q.age / q.lifetime : 1.0f;
        // Fades in over the first tenth of a life and out over the last four tenths: with 2
        // seconds, full from 0.2 to 1.2 and gone at 2. A lifetime of zero counts as ended, so such
        // a particle is invisible.
        float alpha = life < 0.1f ? life / 0.1f : life > 0.6f ? 1.0f - (life - 0.6f) / 0.4f : 1.0f;
        RectF r{q.pos.x - q.size * 0.5f, q.pos.y - q.size * 0.5f, q.size, q.size};
        if (sprite.empty()) DrawBox(r, base, WithAlpha(Color{255, 220, 110, 255}, alpha), q.size * 0.5f, Color{0, 0, 0, 0}, 0);
        else DrawSprite(sprite, r, base, WithAlpha(Color{255, 255, 255, 255}, alpha), true);
    }
}

void Renderer::DrawOverlay(const Overlay& o) {
    const Xform b = Base();
    const Color none{0, 0, 0, 0};
    if (o.videoShowing) {
        // The rewarded "video": a card about the game, its slides in turn, a progress bar
        // and the seconds left.
        static constexpr const char* kSlideIcons[3] = {"e-mail", "video-game", "balloon"};
        const Color white{255, 255, 255, 255};
        DrawBox({0, 0, kCanvasWidth, kCanvasHeight}, b, Color{10, 10, 20, 255}, 0, none, 0); // a video fills the screen
        DrawBox({60, 250, 600, 730}, b, Color{34, 36, 54, 255}, 32, Color{90, 96, 140, 255}, 3);
        if (!o.videoTitle.empty())
            DrawText(o.videoTitle, {90, 272, 540, 70}, b, 44, Color{255, 214, 90, 255}, Align::Centre, VAlign::Middle, true,
                     false, true);
        DrawBox({100, 356, 520, 360}, b, Color{58, 84, 150, 255}, 20, none, 0);
        const float p = std::clamp(o.videoProgress, 0.0f, 1.0f);
        // Each slide has a third of the progress: 0.33 is still slide 0 and 0.34 is slide 1. At
        // exactly 1 the product is 3, which the limit holds at the last index.
        const int slide = std::min(2, static_cast<int>(p * 3.0f));
        const std::string& line = o.videoSlides[static_cast<size_t>(slide)];
        if (line.empty()) {
            float wob = 1.0f + 0.08f * std::sin(time_ * 5.0f);
            float s = 56 * wob;
            DrawTriangle({360 - s * 0.6f, 536 - s}, {360 - s * 0.6f, 536 + s}, {360 + s, 536}, Color{255, 255, 255, 230}, b);
        } else {
            const float wob = 1.0f + 0.05f * std::sin(time_ * 4.0f);
            const float s = 170 * wob;
            DrawSprite(kSlideIcons[slide], {360 - s / 2, 458 - s / 2, s, s}, b, white, true);
            DrawText(line, {130, 560, 460, 150}, b, 32, white, Align::Centre, VAlign::Middle, true, true, true);
        }
        DrawBox({100, 740, 520, 26}, b, Color{80, 82, 104, 255}, 13, none, 0);
        DrawBox({100, 740, 520, 26}, b, Color{250, 200, 60, 255}, 13, none, 0, p);
        // Rounds up, so the last second reads 1 until it is over. The small subtraction absorbs
        // float noise: 15.00001 seconds left should read 15, not 16.
        int left = static_cast<int>(std::ceil(std::max(0.0f, o.videoSeconds * (1.0f - p)) - 1e-3f));
        DrawText(std::to_string(std::max(0, left)), {100, 776, 520, 70}, b, 52, white, Align::Centre, VAlign::Middle, true,
                 false, true);
        if (!o.videoHint.empty())
            DrawText(o.videoHint, {90, 856, 540, 50}, b, 24, Color{200, 204, 230, 255}, Align::Centre, VAlign::Middle, false,
                     false, true);
        if (!o.videoClose.empty())
            DrawText(o.videoClose, {90, 910, 540, 50}, b, 24, Color{150, 156, 190, 255}, Align::Centre,
                     VAlign::Middle, false, false, true);
    }
    // Drawn after the video card, so a notice can be read even while one is showing.
    if (!o.notice.empty()) {
        DrawBox({30, 140, 660, 230}, b, Color{40, 44, 62, 242}, 24, Color{255, 200, 80, 255}, 3);
        DrawText(o.notice, {56, 160, 608, 190}, b, 30, Color{255, 255, 255, 255}, Align::Centre, VAlign::Middle, false, true,
                 true);
    }
}

} // namespace ie::app
