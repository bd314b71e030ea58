// Draws the node tree onto an SDL renderer: the scene first, then the persistent objects
// (top bar, head-up display) above it, then open drop-down lists and the video overlay. On a
// software screen the frame's calls are recorded and drawn again only where they changed
// (draw_list.h); given the screen's surface, our own blending draws them (raster.h).
//
// Animator clips the renderer knows (state name, moved by animator time and speed):
//   "idle"   still
//   "work"   a quick bob and tilt, the worker typing
//   "bounce" hops up and lands
//   "pulse"  grows and shrinks gently
//   "shake"  shakes sideways
// Any other state draws still.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/draw_list.h"
#include "app/draw_signature.h"
#include "app/fonts.h"
#include "app/label_cache.h"
#include "app/letterbox.h"
#include "app/particles.h"
#include "app/sdl_util.h"
#include "app/sprite_cache.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace ie::app {

// Rotation, uniform scale and translation: design coordinates to output pixels.
struct Xform {
    float a = 1, b = 0, c = 0, d = 1; ///< linear part: x' = a x + b y, y' = c x + d y
    float tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    float Scale() const; ///< length of a unit vector after the transform
    float AngleDeg() const;
    bool Rotated() const { return b != 0 || c != 0; }
    Xform Then(const Xform& outer) const; ///< this first, then outer
    static Xform Translate(float x, float y);
    static Xform ScaleAbout(Vec2 centre, float s);
    static Xform RotateAbout(Vec2 centre, float degrees);
};

// The extra movement an animator state gives its node (and subtree), about rect.
Xform AnimatorXform(const Animator& a, const RectF& rect);

// Walks bare trees like Engine::VisitDrawOrder: active nodes, parents first, clipping
// ancestors (clipChildren or a ScrollList) recorded.
void VisitTreeDrawOrder(const std::vector<Node*>& roots, const std::function<void(const DrawItem&)>& visit);

// What the frame shows above the game: a video being watched, a message to the player.
struct Overlay {
    bool videoShowing = false;
    float videoProgress = 0;  ///< 0 to 1
    float videoSeconds = 3;   ///< length of the video, for the countdown
    // What the video card says about the game: a title, three slides shown in turn, the
    // line under the bar and how to close it early. Empty texts are left out.
    std::string videoTitle, videoHint, videoClose;
    std::array<std::string, 3> videoSlides;
    std::string notice;       ///< shown in a panel at the top when not empty
};

class Renderer {
public:
    // screen: the ARGB8888 surface a software renderer draws into, when the caller made it;
    // its fills and copies are then blended by our own code, and still layers are kept.
    Renderer(SDL_Renderer* renderer, const std::string& assetDir, SDL_Surface* screen = nullptr);
    ~Renderer();

    void SetLetterbox(const Letterbox& lb) { lb_ = lb; }
    const Letterbox& letterbox() const { return lb_; }
    // Fits the canvas into the renderer's current output size.
    void FitOutput();

    // Clears, draws what visit hands over (in drawing order), open drop-down lists, then
    // the overlay. time is in seconds (caret blink). particles may be null.
    using DrawVisitor = std::function<void(const std::function<void(const DrawItem&)>&)>;
    void DrawFrame(const DrawVisitor& visit, const ParticleSystem* particles, float time, const Overlay& overlay);
    // The engine's tree in its own drawing order (the geometry its hit tests use).
    void DrawEngine(Engine& engine, const ParticleSystem* particles, const Overlay& overlay);
    // Bare trees that no engine holds (benchmarks, tests), with the same rules.
    void DrawTrees(const std::vector<Node*>& roots, const ParticleSystem* particles, float time, const Overlay& overlay);

    // A fingerprint of what DrawEngine would show now: equal values draw the same frame, so
    // the frame loop draws only when it changes.
    uint64_t Signature(Engine& engine, const ParticleSystem* particles, const Overlay& overlay);
    uint64_t Signature(const DrawVisitor& visit, const ParticleSystem* particles, float time, const Overlay& overlay);
    uint64_t TreeSignature(const std::vector<Node*>& roots, const ParticleSystem* particles, float time, const Overlay& overlay);

    // Subtrees marked stillLayer are kept as pictures (on by default; tests compare both ways).
    void SetStillLayers(bool on);
    // How many still layers the last frame copied from their picture.
    int picturesCopied() const { return picturesCopied_; }

    // A software screen is drawn again only where the frame changed (on by default; tests
    // compare both ways). A GPU screen is always drawn whole.
    void SetPartialFrames(bool on);
    // The screen no longer shows the last frame (a window shown again): the next is whole.
    void ForgetScreen() { list_.Forget(); }
    // The share of the output the last frame drew again, 0 to 1.
    double lastDrawnShare() const { return list_.direct() ? 1.0 : list_.lastDrawnShare(); }
    // Whether fills and copies are blended by our own code (a software screen in memory).
    bool ownBlending() const { return list_.ownBlending(); }

    LabelCache& labels() { return labels_; }
    SpriteCache& sprites() { return sprites_; }
    SDL_Renderer* sdl() const { return r_; }

private:
    struct Clip {
        bool on = false;
        SDL_Rect rect{};
    };
    struct Deferred {
        const Dropdown* dropdown;
        Xform xf;
        float scale;
    };
    // Drawn once the subtree of the node at depth is done: particles above their emitter's
    // children, a scroll bar above the list's rows.
    struct Pending {
        int depth;
        const Node* node;
        Clip clip;
        bool scrollbar;
        RectF rect;
        Xform xf;
        float scale;
    };
    // A still layer's picture: what its subtree drew, kept while its fingerprint holds.
    struct StillLayer {
        uint64_t hash = 0;          ///< fingerprint of the picture
        uint64_t seen = 0;          ///< fingerprint of the last frame it was drawn directly
        SurfacePtr pixels;          ///< the output and kPictureMargin around it
        Vec2 origin;                ///< the layer's output position when the picture was drawn
        bool copyable = false;      ///< only opaque and empty pixels: copied without blending
        std::vector<SDL_Rect> opaque; ///< the opaque parts, in picture pixels
        uint64_t usedFrame = 0;
    };
    // The subtree of a still layer, gathered before it is drawn or copied.
    struct Capture {
        bool on = false;
        ie::DrawItem head;
        std::vector<ie::DrawItem> items;
        DrawHash hash;
        bool live = false;
    };
    void Visit(const ie::DrawItem& item);
    void FinishCapture();
    bool DrawPicture(StillLayer& layer, Vec2 origin);
    void CopyPicture(const StillLayer& layer, Vec2 origin, const ie::DrawItem& head);
    bool CoversScreen(const StillLayer& layer, Vec2 origin, const ie::DrawItem& head) const;
    SDL_Rect PartOnScreen(const StillLayer& layer, const SDL_Rect& part, Vec2 origin) const;
    static constexpr float kPictureMargin = 32; ///< output pixels a picture holds past each edge
    void ClearScreen();
    Xform ItemXform(const ie::DrawItem& item) const;
    void FillRect(const SDL_Rect& r, Color col);
    void DrawOne(const ie::DrawItem& item);
    void DrawWidget(const Widget& w, const RectF& rect, const Xform& xf, float scale);
    void DrawImageLook(const Image& img, const RectF& rect, const Xform& xf, float scale, float shade);
    void DrawBox(const RectF& rect, const Xform& xf, Color fill, float radius, Color outline, float outlineWidth,
                 float fill01 = 1.0f);
    void DrawSprite(const std::string& name, const RectF& rect, const Xform& xf, Color tint, bool preserveAspect,
                    float fill01 = 1.0f, bool flipX = false);
    // Returns the width drawn (output pixels) of the last line, for carets.
    int DrawText(const std::string& text, const RectF& rect, const Xform& xf, float sizeDesign, Color color, Align align,
                 VAlign valign, bool bold, bool wrap, bool shrink, RectF* drawn = nullptr);
    void DrawSlider(const Slider& s, const RectF& rect, const Xform& xf, float scale);
    void DrawToggle(const Toggle& t, const RectF& rect, const Xform& xf, float scale);
    void DrawInput(const InputField& f, const RectF& rect, const Xform& xf, float scale);
    void DrawDropdown(const Dropdown& d, const RectF& rect, const Xform& xf, float scale);
    void DrawDropdownList(const Deferred& d);
    void DrawScrollbar(const Pending& p);
    void SetDrawColor(Color col);
    void FillRounded(int x0, int y0, int x1, int y1, int r, Color col);
    void OutlineRounded(int x0, int y0, int x1, int y1, int r, int t, Color col);
    void DrawTriangle(Vec2 a, Vec2 b, Vec2 c, Color col, const Xform& xf);
    void DrawLine(Vec2 a, Vec2 b, float width, Color col, const Xform& xf);
    void DrawParticles(const Pending& p);
    void FlushPending(int depth);
    void DrawOverlay(const Overlay& o);
    void SetClip(const Clip& c);
    Clip ClipFor(const ie::DrawItem& item) const;
    Xform Base() const;

    // Shapes drawn into whichever clip is current.
    Clip current_;

    SDL_Renderer* r_;
    Letterbox lb_;
    FontSet fonts_;
    LabelCache labels_;
    SpriteCache sprites_;
    ShapeCache shapes_;
    DrawList list_;           ///< every drawing call of the frame goes through here
    DrawList pictureList_;    ///< swapped in while a still layer's picture is drawn
    bool partial_ = false;
    const ParticleSystem* particles_ = nullptr;
    float time_ = 0;
    Clip canvasClip_;
    std::vector<Deferred> deferred_;
    std::vector<Xform> stack_;   ///< transform of each depth of the current path
    std::vector<Pending> pending_;
    bool software_ = false;   ///< SDL's software renderer: the screen keeps its pixels between frames
    bool stillLayers_ = true;
    bool clearPending_ = false; ///< the screen is cleared before the first thing drawn on it
    std::unordered_map<const Node*, StillLayer> layers_;
    Capture capture_;
    uint64_t frameNo_ = 0;
    int picturesCopied_ = 0;
};

} // namespace ie::app
