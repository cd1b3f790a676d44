#include "engine/ui/Focus.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvents.h"

namespace koikoi::engine {

namespace {

constexpr int kHighlightSortOrder = 25000;  // above dialogs and banners, below the transition mask
constexpr float kBackdropShare = 0.8f;      // a control this much of the screen is a backdrop
constexpr float kFramePad = 5;              // canvas units between the element and its frame
constexpr float kOrthoWeight = 3;           // how much a sideways gap counts against a candidate
constexpr float kDefaultTie = 0.9f;         // controls this close to the largest count as large

struct Entry {
    Ref<Component> owner;
    Component* key = nullptr;  // owner, for comparisons after it may be gone
    int id = 0;
    Rect rect;  // screen pixels, y down
    bool backdrop = false;
    bool isDefault = false;
    bool neverDefault = false;
    FocusSource* source = nullptr;
    PointerHandler* handler = nullptr;
    ScrollView* scroll = nullptr;  // the list it is in, scrolled to show it when focused
    float canvasBottom = 0, canvasTop = 0;
};

Vec2 Center(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

Rect UnionOf(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rows from the top (centres within half the lower height of the row's first), then left to right.
void SortReadingOrder(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return Center(a.rect).y < Center(b.rect).y; });
    for (size_t row = 0; row < entries.size();) {
        const Entry& first = entries[row];
        size_t end = row + 1;
        while (end < entries.size() && Center(entries[end].rect).y - Center(first.rect).y <
                                           std::min(first.rect.height, entries[end].rect.height) / 2)
            ++end;
        std::stable_sort(entries.begin() + static_cast<long>(row), entries.begin() + static_cast<long>(end),
                         [](const Entry& a, const Entry& b) { return Center(a.rect).x < Center(b.rect).x; });
        row = end;
    }
}

// Four bars along the inside of the parent's rectangle, `inset` from its edges.
void AddRing(Node& parent, float inset, float thickness, Color color) {
    struct Bar {
        Vec2 anchorMin, anchorMax, pivot, size, position;
    };
    const Bar bars[] = {
        {{0, 1}, {1, 1}, {0.5f, 1}, {-2 * inset, thickness}, {0, -inset}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {-2 * inset, thickness}, {0, inset}},
        {{0, 0}, {0, 1}, {0, 0.5f}, {thickness, -2 * inset - 2 * thickness}, {inset, 0}},
        {{1, 0}, {1, 1}, {1, 0.5f}, {thickness, -2 * inset - 2 * thickness}, {-inset, 0}},
    };
    for (const Bar& b : bars) {
        Node& n = parent.CreateChild("Bar");
        RectTransform& rt = RectTransform::Of(n);
        rt.anchorMin = b.anchorMin;
        rt.anchorMax = b.anchorMax;
        rt.pivot = b.pivot;
        rt.sizeDelta = b.size;
        rt.SetAnchoredPosition(b.position);
        Image& image = n.AddComponent<Image>();
        image.color = color;
        image.raycastTarget = false;
    }
}

class FocusSystem : public Component {
public:
    std::vector<Ref<FocusSource>> sources;

    void Claim(Input::KeyCode key) {
        for (auto& c : _claims)
            if (c.first == key) {
                c.second = GetRuntime().Time().frameCount;
                return;
            }
        _claims.emplace_back(key, GetRuntime().Time().frameCount);
    }

    bool Shown() const { return _shown; }

    std::vector<FocusTarget> Targets() {
        Collect();
        std::vector<FocusTarget> out;
        for (const Entry& e : _entries) out.push_back({e.key, e.id, e.rect, e.backdrop});
        return out;
    }

    FocusTarget Focused() {
        Collect();
        Resolve();
        const Entry* e = Current();
        return e ? FocusTarget{e->key, e->id, e->rect, e->backdrop} : FocusTarget{};
    }

    bool Move(Focus::Direction d) {
        Collect();
        Resolve();
        const Entry* target = Nearest(d);
        if (target) SetFocus(*target);
        return target != nullptr;
    }

    bool Step(bool backwards) {
        Collect();
        Resolve();
        const size_t n = _entries.size();
        const Entry* now = Current();
        if (n == 0 || !now) return false;
        const size_t i = static_cast<size_t>(now - _entries.data());
        SetFocus(_entries[backwards ? (i + n - 1) % n : (i + 1) % n]);
        return n > 1;
    }

protected:
    void Awake() override;
    void Update() override;

private:
    bool Claimed(Input::KeyCode key) const {
        const std::int64_t frame = GetRuntime().Time().frameCount;
        for (const auto& c : _claims)
            if (c.first == key && c.second >= frame - 1) return true;
        return false;
    }
    void Collect();
    void CollectControls(Canvas& canvas);
    const Entry* Find(const Component* key, int id) const {
        for (const Entry& e : _entries)
            if (e.key == key && e.id == id && e.owner) return &e;
        return nullptr;
    }
    const Entry* Current() const { return _focusKey ? Find(_focusKey, _focusId) : nullptr; }
    // Makes sure something is focused (see the top of Focus.h); `navigating`: a key asks for it.
    void Resolve(bool navigating = true);
    // `automatic`: chosen by the rules above, not by the player or a source.
    void SetFocus(const Entry& e, bool automatic = false);
    // The main action among all entries, or among those that have just come (none: null).
    const Entry* DefaultEntry(bool onlyNew = false) const;
    bool IsNew(const Entry& e) const;
    const Entry* Nearest(Focus::Direction d) const;
    void Activate(const Entry& e);
    bool StepSlider(const Entry& e, int sign);
    void PlaceHighlight(bool show);

    std::vector<std::pair<Input::KeyCode, std::int64_t>> _claims;
    std::vector<Entry> _entries;
    std::vector<std::pair<const Component*, int>> _covered;  // what a dialog or another control covers
    // A source's request for an item that was covered when it came: kept until the item is
    // reachable (the dialog over it closed) or its source no longer lists it.
    Ref<FocusSource> _pendingSource;
    int _pendingId = -1;
    std::int64_t _collectedFrame = -1;
    std::int64_t _lastCollected = -1;  // the frame of the entries' last collection
    std::vector<std::pair<const Component*, int>> _previous;
    bool _previousValid = false;  // without a collection a frame ago nothing counts as new
    Ref<Component> _focusOwner;
    Component* _focusKey = nullptr;
    int _focusId = 0;
    FocusSource* _focusSource = nullptr;
    Rect _focusRect;
    bool _auto = false;
    struct Past {
        Ref<Component> owner;
        int id;
        bool automatic;
    };
    std::vector<Past> _history;  // most recent last
    Node* _highlight = nullptr;
    Canvas* _canvas = nullptr;
    RectTransform* _frame = nullptr;
    bool _shown = false;
};

void FocusSystem::Awake() {
    Node& node = GetNode().CreateChild("(focus highlight)");
    _highlight = &node;
    _canvas = &node.AddComponent<Canvas>(kHighlightSortOrder);
    Node& frame = node.CreateChild("Frame");
    _frame = &RectTransform::Of(frame);
    _frame->anchorMin = _frame->anchorMax = {0, 0};
    _frame->pivot = {0, 0};
    // A dark edge around a bright one, readable on the light washi pages and the dark table alike.
    AddRing(frame, 0, 7, Color{0.08f, 0.04f, 0.02f, 0.75f});
    AddRing(frame, 2, 3.5f, Color{1.0f, 0.82f, 0.28f, 1});
    node.SetActive(false);
}

void FocusSystem::CollectControls(Canvas& canvas) {
    struct Found {
        PointerHandler* handler;
        Rect own, any;
        bool hasOwn, hasAny;
        bool hidden;        // scrolled out of its list's view
        Rect clip;          // the list's view, canvas units
        float bottom, top;  // canvas units
    };
    std::vector<Found> found;
    canvas.ForEachGraphic([&](const Canvas::Visit& v) {
        if (!v.graphic->raycastTarget || !v.blocksRaycasts || !v.interactable) return;
        PointerHandler* h = UiEvents::ClickHandlerOf(v.graphic);
        if (!h || !h->TakesFocus() || !h->IsInteractable() || h->IsDestroying()) return;
        const Rect& r = v.localRect;
        const Vec2 corners[4] = {
            {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec2& c : corners) {
            const Vec2 p = v.toCanvas.Apply(c);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        const float fullBottom = y0, fullTop = y1;
        bool hidden = false;
        if (v.clipped) {
            const float cx0 = std::max(x0, v.clip.x), cy0 = std::max(y0, v.clip.y);
            const float cx1 = std::min(x1, v.clip.x + v.clip.width),
                        cy1 = std::min(y1, v.clip.y + v.clip.height);
            // Scrolled out of a list: still there for the focus, which scrolls to it.
            hidden = cx1 - cx0 < 1 || cy1 - cy0 < 1 || (cy1 - cy0) < (y1 - y0) / 2;
            if (!hidden) {
                x0 = cx0;
                y0 = cy0;
                x1 = cx1;
                y1 = cy1;
            }
        }
        if (x1 - x0 < 1 || y1 - y0 < 1) return;
        const Vec2 a = canvas.CanvasToPixel({x0, y1}), b = canvas.CanvasToPixel({x1, y0});
        const Rect pixels{a.x, a.y, b.x - a.x, b.y - a.y};
        const bool own = &v.graphic->GetNode() == &h->GetNode();
        auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.handler == h; });
        if (it == found.end()) {
            found.push_back({h, pixels, pixels, own, true, hidden, v.clip, fullBottom, fullTop});
            return;
        }
        it->hidden = it->hidden && hidden;
        it->bottom = std::min(it->bottom, fullBottom);
        it->top = std::max(it->top, fullTop);
        it->any = UnionOf(it->any, pixels);
        if (own) it->own = it->hasOwn ? UnionOf(it->own, pixels) : pixels;
        it->hasOwn = it->hasOwn || own;
    });
    Runtime& runtime = GetRuntime();
    const float screenArea =
        static_cast<float>(runtime.Screen().width) * static_cast<float>(runtime.Screen().height);
    for (const Found& f : found) {
        const Rect rect = f.hasOwn ? f.own : f.any;
        auto* scroll = f.handler->GetNode().GetComponentInParent<ScrollView>();
        if (f.hidden) {
            // Out of its list's view: within reach when the list itself is (nothing covers it).
            if (!scroll || !scroll->IsInteractable()) continue;
            const Vec2 viewCentre =
                canvas.CanvasToPixel({f.clip.x + f.clip.width / 2, f.clip.y + f.clip.height / 2});
            Graphic* hit = UiEvents::HitTest(runtime, viewCentre);
            bool inside = false;
            for (const Node* n = hit ? &hit->GetNode() : nullptr; n && !inside; n = n->Parent())
                inside = n == &scroll->GetNode();
            if (!inside) continue;
        } else {
            // Within reach: the pointer at its centre would press this very control.
            bool blocked = false, interactable = false;
            Graphic* hit = UiEvents::HitTest(runtime, Center(rect), &blocked, &interactable);
            if (!hit || !interactable || UiEvents::ClickHandlerOf(hit) != f.handler) {
                _covered.emplace_back(f.handler, 0);
                continue;
            }
        }
        Entry e;
        e.scroll = scroll;
        e.canvasBottom = f.bottom;
        e.canvasTop = f.top;
        e.owner = f.handler;
        e.key = f.handler;
        e.rect = rect;
        e.backdrop = rect.width * rect.height >= kBackdropShare * screenArea;
        e.isDefault = f.handler->GetComponent<FocusDefault>() != nullptr;
        e.neverDefault = f.handler->GetComponent<FocusNeverDefault>() != nullptr;
        e.handler = f.handler;
        _entries.push_back(e);
    }
}

void FocusSystem::Collect() {
    Runtime& runtime = GetRuntime();
    const std::int64_t frame = runtime.Time().frameCount;
    if (_collectedFrame == frame) return;
    // What was there a frame ago, to tell what has just come (a dialog) from what is back.
    _previous.clear();
    _previousValid = _lastCollected == frame - 1 || _lastCollected == frame;
    if (_previousValid)
        for (const Entry& e : _entries) _previous.emplace_back(e.key, e.id);
    _lastCollected = _collectedFrame = frame;
    _entries.clear();
    _covered.clear();
    for (Canvas* canvas : Canvas::All()) {
        if (canvas == _canvas || !canvas->IsActiveAndEnabled() ||
            (!canvas->IsRoot() && !canvas->OverrideSorting()))
            continue;
        if (&canvas->GetRuntime() != &runtime) continue;
        CollectControls(*canvas);
    }
    std::erase_if(sources, [](const Ref<FocusSource>& s) { return !s; });
    std::vector<FocusItem> items;
    for (const auto& ref : sources) {
        FocusSource* s = ref.Get();
        if (!s->IsActiveAndEnabled() || s->IsDestroying()) continue;
        items.clear();
        s->CollectFocus(items);
        for (const FocusItem& item : items) {
            // Out of reach under a dialog or a control, as a touch there would be.
            if (UiEvents::HitTest(runtime, Center(item.rect))) {
                _covered.emplace_back(s, item.id);
                continue;
            }
            Entry e;
            e.owner = s;
            e.key = s;
            e.id = item.id;
            e.rect = item.rect;
            e.source = s;
            _entries.push_back(e);
        }
    }
    // Backdrops only when nothing else can take the focus.
    if (std::any_of(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.backdrop; }))
        std::erase_if(_entries, [](const Entry& e) { return e.backdrop; });
    SortReadingOrder(_entries);
}

void FocusSystem::SetFocus(const Entry& e, bool automatic) {
    _auto = automatic;
    if (e.key == _focusKey && e.id == _focusId && _focusOwner) {
        _focusRect = e.rect;
        if (!_history.empty()) _history.back().automatic = automatic;
        return;
    }
    if (_focusSource && _focusOwner) _focusSource->OnFocusExit(_focusId);
    _focusOwner = e.owner;
    _focusKey = e.key;
    _focusId = e.id;
    _focusSource = e.source;
    _focusRect = e.rect;
    std::erase_if(_history,
                  [&](const Past& p) { return !p.owner || (p.owner.Get() == e.key && p.id == e.id); });
    _history.push_back({e.owner, e.id, automatic});
    if (_history.size() > 16) _history.erase(_history.begin());
    if (e.source) e.source->OnFocusEnter(e.id);
    if (e.scroll) e.scroll->Reveal(e.canvasBottom, e.canvasTop);
}

bool FocusSystem::IsNew(const Entry& e) const {
    return _previousValid && std::find(_previous.begin(), _previous.end(),
                                       std::pair<const Component*, int>{e.key, e.id}) == _previous.end();
}

const Entry* FocusSystem::DefaultEntry(bool onlyNew) const {
    const auto counts = [&](const Entry& e) { return !e.neverDefault && (!onlyNew || IsNew(e)); };
    for (const Entry& e : _entries)
        if (e.isDefault && counts(e)) return &e;
    // The screen's main action: the largest control, the first in reading order among equals.
    const Entry* best = nullptr;
    float largest = 0;
    for (const Entry& e : _entries)
        if (!e.source && counts(e)) largest = std::max(largest, e.rect.width * e.rect.height);
    for (const Entry& e : _entries)
        if (!best && !e.source && counts(e) && e.rect.width * e.rect.height >= kDefaultTie * largest)
            best = &e;
    if (best || onlyNew) return best;
    for (const Entry& e : _entries)
        if (!e.neverDefault) return &e;
    return _entries.empty() ? nullptr : &_entries.front();
}

void FocusSystem::Resolve(bool navigating) {
    // A main action that has just come (a dialog or a screen's button appearing) takes the focus.
    const Entry* arrived = nullptr;
    for (const Entry& e : _entries)
        if (!arrived && e.isDefault && IsNew(e)) arrived = &e;
    if (const Entry* now = Current()) {
        if (arrived && arrived != now) {
            SetFocus(*arrived, true);
            return;
        }
        _focusRect = now->rect;
        // A focus the player has not chosen follows the screen's default while it comes in.
        if (_auto)
            if (const Entry* d = DefaultEntry(); d && d != now) SetFocus(*d, true);
        return;
    }
    if (_entries.empty()) return;
    // A dialog opened over the focus (it is covered, not gone): the dialog's main action, even
    // where an element of it was focused the last time it was open.
    if (arrived && std::find(_covered.begin(), _covered.end(),
                             std::pair<const Component*, int>{_focusKey, _focusId}) != _covered.end()) {
        SetFocus(*arrived, true);
        return;
    }
    const bool anyNew =
        std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return IsNew(e); });
    // The last focused element that has just come back (a dialog closed over it).
    for (auto it = _history.rbegin(); anyNew && it != _history.rend(); ++it)
        if (const Entry* e = it->owner ? Find(it->owner.Get(), it->id) : nullptr; e && IsNew(*e)) {
            SetFocus(*e, it->automatic);
            return;
        }
    if (arrived) {
        SetFocus(*arrived, true);
        return;
    }
    // A source's item that went (a played card) leaves the focus with its source until the source
    // asks for it again (the next turn) or a key moves it.
    if (!navigating && _focusSource && _focusOwner && _focusSource->IsActiveAndEnabled()) return;
    // What has just come instead (a dialog opened, a new screen): its main action.
    if (anyNew)
        if (const Entry* e = DefaultEntry(true); e && !e->source) {
            SetFocus(*e, true);
            return;
        }
    // Else the last focused element still there.
    for (auto it = _history.rbegin(); it != _history.rend(); ++it)
        if (const Entry* e = it->owner ? Find(it->owner.Get(), it->id) : nullptr) {
            SetFocus(*e, it->automatic);
            return;
        }
    // The nearest item of the same source (a played card's neighbour).
    const Entry* best = nullptr;
    float bestDistance = 0;
    for (const Entry& e : _entries) {
        if (!e.source || e.key != _focusKey) continue;
        const float d = (Center(e.rect) - Center(_focusRect)).Length();
        if (!best || d < bestDistance) {
            best = &e;
            bestDistance = d;
        }
    }
    if (best) {
        SetFocus(*best);
        return;
    }
    SetFocus(*DefaultEntry(), true);
}

const Entry* FocusSystem::Nearest(Focus::Direction d) const {
    const Entry* now = Current();
    if (!now) return nullptr;
    const Vec2 c = Center(now->rect);
    const bool horizontal = d == Focus::Direction::Left || d == Focus::Direction::Right;
    const float sign = d == Focus::Direction::Right || d == Focus::Direction::Down ? 1.0f : -1.0f;
    const Entry* best = nullptr;
    float bestScore = 0;
    for (const Entry& e : _entries) {
        if (&e == now) continue;
        const Vec2 p = Center(e.rect);
        const float along = (horizontal ? p.x - c.x : p.y - c.y) * sign;
        // Its near edge must lie past the current centre: what only sticks out a little is beside it.
        const float nearEdge = horizontal ? (sign > 0 ? e.rect.x : e.rect.x + e.rect.width)
                                          : (sign > 0 ? e.rect.y : e.rect.y + e.rect.height);
        if (along < 1 || (nearEdge - (horizontal ? c.x : c.y)) * sign < 0) continue;
        // The gap across the direction: none while the two overlap sideways.
        const float lo = horizontal ? now->rect.y : now->rect.x;
        const float hi = lo + (horizontal ? now->rect.height : now->rect.width);
        const float elo = horizontal ? e.rect.y : e.rect.x;
        const float ehi = elo + (horizontal ? e.rect.height : e.rect.width);
        const float gap = std::max(0.0f, std::max(elo - hi, lo - ehi));
        const float across = std::abs(horizontal ? p.y - c.y : p.x - c.x);
        const float score = along + kOrthoWeight * gap + 0.25f * across;
        if (!best || score < bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    return best;
}

bool FocusSystem::StepSlider(const Entry& e, int sign) {
    auto* slider = dynamic_cast<Slider*>(e.handler);
    if (!slider) return false;
    const float range = slider->MaxValue() - slider->MinValue();
    const float step = slider->WholeNumbers() && range <= 20 ? 1.0f : range / 10;
    const float flip = slider->direction == Slider::Direction::RightToLeft ? -1.0f : 1.0f;
    slider->SetValue(slider->Value() + flip * static_cast<float>(sign) * step);
    return true;
}

void FocusSystem::Activate(const Entry& e) {
    if (e.source) {
        e.source->Activate(e.id);
        return;
    }
    if (!e.handler || dynamic_cast<Slider*>(e.handler)) return;  // a slider is set with Left/Right
    // As a tap at its centre: press, release, click.
    Ref<Component> alive = e.owner;
    PointerHandler* h = e.handler;
    const float ppu = std::max(1, GetRuntime().Screen().height) / 720.0f;
    const Vec2 c = Center(e.rect);
    PointerEvent event;
    event.position =
        event.pressPosition = {c.x / ppu, (static_cast<float>(GetRuntime().Screen().height) - c.y) / ppu};
    h->OnPointerDown(event);
    if (alive) h->OnPointerUp(event);
    if (alive && h->IsInteractable()) h->OnPointerClick(event);
}

void FocusSystem::PlaceHighlight(bool show) {
    const Entry* now = show ? Current() : nullptr;
    _shown = now && !now->backdrop;
    if (_highlight->ActiveSelf() != _shown) _highlight->SetActive(_shown);
    if (!_shown) return;
    const float ppu = _canvas->PixelsPerUnit();
    const Rect& r = now->rect;
    const Vec2 bottomLeft = _canvas->PixelToCanvas({r.x, r.y + r.height});
    _frame->SetAnchoredPosition(bottomLeft - Vec2{kFramePad, kFramePad});
    _frame->sizeDelta = {r.width / ppu + 2 * kFramePad, r.height / ppu + 2 * kFramePad};
}

void FocusSystem::Update() {
    Runtime& runtime = GetRuntime();
    Input& input = runtime.GetInput();
    _collectedFrame = -1;  // what tests or tools asked for since may be out of date
    std::erase_if(_claims, [&](const auto& c) { return c.second < runtime.Time().frameCount - 1; });
    std::erase_if(sources, [](const Ref<FocusSource>& s) { return !s; });
    const bool enabled = input.IsInputEnabled();
    if (!enabled) {  // a scene change: nothing moves, and the sources' requests wait
        PlaceHighlight(false);
        return;
    }
    const Entry* requested = nullptr;
    FocusSource* requestSource = nullptr;
    int requestId = -1;
    for (const auto& ref : sources) {
        const int id = ref->TakeFocusRequest();
        if (id >= 0) {
            requestSource = ref.Get();
            requestId = id;
        }
    }

    struct Key {
        Focus::Direction dir;
        Input::KeyCode key;
        int pad;
    };
    constexpr Key kKeys[] = {{Focus::Direction::Up, SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
                             {Focus::Direction::Down, SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                             {Focus::Direction::Left, SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                             {Focus::Direction::Right, SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
    const bool alt = input.KeyHeld(SDLK_LALT) || input.KeyHeld(SDLK_RALT);
    bool anyNav = false;
    for (const Key& k : kKeys)
        anyNav = anyNav || (input.KeyPressedOrRepeated(k.key) && !Claimed(k.key)) ||
                 input.PadPressedOrRepeated(k.pad);
    const bool tab = input.KeyPressedOrRepeated(SDLK_TAB);
    const Input::KeyCode confirmKeys[] = {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE};
    bool confirmKey = false;
    for (const auto k : confirmKeys) confirmKey = confirmKey || (input.KeyDown(k) && !alt);
    const bool confirmPad = input.PadDown(SDL_CONTROLLER_BUTTON_A);
    anyNav = anyNav || tab || confirmKey || confirmPad;

    const bool show = input.LastDevice() != InputDevice::Pointer;
    if (!show && !anyNav && !requestSource) {
        PlaceHighlight(false);
        return;
    }
    Collect();
    if (requestSource) {
        _pendingSource = Ref<FocusSource>(requestSource);
        _pendingId = requestId;
    }
    if (_pendingSource) {
        const std::pair<const Component*, int> item{_pendingSource.Get(), _pendingId};
        if ((requested = Find(item.first, item.second))) {
            SetFocus(*requested);
            _pendingSource = {};
        } else if (std::find(_covered.begin(), _covered.end(), item) == _covered.end()) {
            _pendingSource = {};  // withdrawn: the source's choice is over
        }
    }
    Resolve(anyNav);
    if (anyNav) {
        for (const Key& k : kKeys) {
            const bool key = input.KeyPressedOrRepeated(k.key) && !Claimed(k.key);
            const bool pad = input.PadPressedOrRepeated(k.pad);
            if (!key && !pad) continue;
            const Entry* now = Current();
            const bool sideways = k.dir == Focus::Direction::Left || k.dir == Focus::Direction::Right;
            bool used = now && sideways && StepSlider(*now, k.dir == Focus::Direction::Right ? 1 : -1);
            if (!used)
                if (const Entry* target = Nearest(k.dir)) {
                    SetFocus(*target);
                    used = true;
                }
            if (!used) continue;  // nowhere to go: the screen may use the key
            if (key) input.ConsumeKey(k.key);
            if (pad) input.ConsumePad(k.pad);
        }
        if (tab) {
            Step(input.KeyHeld(SDLK_LSHIFT) || input.KeyHeld(SDLK_RSHIFT));
            input.ConsumeKey(SDLK_TAB);
        }
        if ((confirmKey || confirmPad) && Current()) {
            const Entry target = *Current();
            for (const auto k : confirmKeys) input.ConsumeKey(k);
            input.ConsumePad(SDL_CONTROLLER_BUTTON_A);
            Activate(target);
            _collectedFrame = -1;  // the use may have changed what is on screen
            Collect();
            Resolve(false);
        }
    }
    PlaceHighlight(show);
}

FocusSystem* SystemOf(Runtime& runtime) {
    return runtime.FindObjectOfType<FocusSystem>(true);
}

}  // namespace

void FocusSource::Awake() {
    Focus::Install(GetRuntime());
    if (FocusSystem* system = SystemOf(GetRuntime())) system->sources.emplace_back(this);
}

void FocusSource::OnDestroy() {
    if (FocusSystem* system = SystemOf(GetRuntime()))
        std::erase_if(system->sources, [this](const Ref<FocusSource>& s) { return !s || s.Get() == this; });
}

void Focus::Install(Runtime& runtime) {
    if (SystemOf(runtime)) return;
    Node& node = runtime.Scenes().Persistent().CreateNode("(focus)");
    node.AddComponent<FocusSystem>();
}

void Focus::ClaimKeys(Runtime& runtime, std::initializer_list<Input::KeyCode> keys) {
    if (FocusSystem* system = SystemOf(runtime))
        for (const auto k : keys) system->Claim(k);
}

bool Focus::HighlightShown(Runtime& runtime) {
    const FocusSystem* system = SystemOf(runtime);
    return system && system->Shown();
}

InputDevice Focus::PromptDevice(Runtime& runtime) {
    return runtime.GetInput().LastDevice();
}

std::vector<FocusTarget> Focus::Targets(Runtime& runtime) {
    FocusSystem* system = SystemOf(runtime);
    return system ? system->Targets() : std::vector<FocusTarget>{};
}

FocusTarget Focus::Focused(Runtime& runtime) {
    FocusSystem* system = SystemOf(runtime);
    return system ? system->Focused() : FocusTarget{};
}

bool Focus::Move(Runtime& runtime, Direction direction) {
    FocusSystem* system = SystemOf(runtime);
    return system && system->Move(direction);
}

bool Focus::Step(Runtime& runtime, bool backwards) {
    FocusSystem* system = SystemOf(runtime);
    return system && system->Step(backwards);
}

}  // namespace koikoi::engine
