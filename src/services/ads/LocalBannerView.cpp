// The local banner: an indigo strip at a corner of the safe area (the top one with the game's board)
// with a promotion line that changes every few seconds (a short cross-fade).
#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Focus.h"
#include "frame/ResourceManager.h"
#include "frame/TextResize.h"
#include "services/ads/LocalAdsViews.h"
#include "services/ads/UiLayout.h"

namespace koikoi {

namespace {

using namespace engine;
using namespace uilayout;

// In canvas units, the same that Place converts screen pixels into.
constexpr Vec2 kBannerSize{620, 76};
// Wait after a failed load before the banner asks again.
constexpr double kReloadSeconds = 30;
// Length of one half of the cross-fade; out and in together take 0.7 seconds.
constexpr float kFadeSeconds = 0.35f;
// A card face for each promotion, shown at the strip's right end.
constexpr const char* kPromotionCards[] = {"Cards/Mar1", "Cards/Dec1", "Cards/Jun1", "Cards/Jan2",
                                           "Cards/Sep1"};

// Keeps the strip at its corner of the safe area and cycles the promotions.
class LocalBannerStrip : public Component {
public:
    LocalBannerStrip(std::shared_ptr<LocalAdsContext> context, BannerPosition position)
        : _context(std::move(context)), _position(position) {}

    void SetPosition(BannerPosition position) {
        _position = position;
        Place();
    }
    BannerPosition Position() const { return _position; }

    // Has to run before the first Update, which relies on the group, line and card set here.
    void Build() {
        Node& node = GetNode();
        _group = &node.AddComponent<CanvasGroup>();
        AddImage(node, "Sprites/UI/Panels/panel_indigo", Color::White());
        // The callback is looked up at the moment of the click, so the view can assign it after
        // Build.
        node.AddComponent<Button>().AddListener([this] {
            if (_onClick) _onClick();
        });
        // Reachable with the keys, but a screen's focus never starts on the advertisement.
        node.AddComponent<FocusNeverDefault>();
        Node& badge = Child(node, "Badge", {0, 0.5f}, {0, 0.5f}, {14, 0}, {112, 34});
        AddFlat(badge, Palette::Vermilion);
        Text& tag = AddText(FillChild(badge, "Label"), _context->Text("ads_label"), 18, Palette::Washi,
                            TextAlign::MiddleCenter, true);
        tag.wrap = false;
        // The badge ends at 14 + 112 = 126 and the line starts at 140. Its width is 620 - 140 - 64
        // = 416, so it ends at 556, 14 units before the card, which takes 38 units and a margin of
        // 12 at the right end.
        Node& line = Child(node, "Line", {0, 0.5f}, {0, 0.5f}, {140, 0}, {kBannerSize.x - 140 - 64, 60});
        _line = &AddText(line, "", 21, Palette::Washi, TextAlign::MiddleLeft, true);
        _line->wrap = false;
        _fit = &line.AddComponent<TextResize>(kBannerSize.x - 140 - 64);
        Node& card = Child(node, "Card", {1, 0.5f}, {1, 0.5f}, {-12, 0}, {38, 62});
        _card = &AddImage(card, kPromotionCards[0]);
        _card->raycastTarget = false;
        // Comes after the line, its fitter and the card are made, since it fills all three.
        ShowPromotion(0);
        Place();
    }

    std::function<void()> _onClick;

protected:
    void Update() override {
        // Placed anew each frame, so the strip follows changes of the window size and the safe
        // area.
        Place();
        // Unscaled time keeps the promotions changing while the game's time scale is 0.
        const float dt = GetRuntime().Time().unscaledDeltaTime;
        _elapsed += dt;
        // At least one second, so that a whole fade of 0.7 seconds fits into a cycle even when the
        // setting is 0.
        const float cycle = static_cast<float>(std::max(1.0, _context->settings.bannerCycleSeconds));
        if (_elapsed >= cycle) {
            // Counting restarts as the fade begins, not as it ends. With a cycle of 8 seconds the
            // fade starts at 8, the text changes at about 8.35, and the next fade starts at 16.
            _elapsed = 0;
            _fading = true;
            _fade = 0;
        }
        if (_fading) {
            _fade += dt;
            // Runs from 0 to 2, with the strip fully faded out at 1: 0.175 seconds in, t is 0.5
            // and alpha 0.5; at 0.525 seconds t is 1.5 and alpha is 0.5 again, now rising.
            const float t = std::clamp(_fade / kFadeSeconds, 0.0f, 2.0f);
            // The flag limits the change to one per fade. Testing for 1 or more means that a long
            // frame that skips the midpoint still changes the promotion.
            if (t >= 1 && !_swapped) {
                // Wraps to the first promotion after the last; the count is at least 1, so the
                // remainder is defined.
                ShowPromotion((_promotion + 1) % _context->PromotionCount());
                _swapped = true;
            }
            _group->alpha = t < 1 ? 1 - t : std::min(t - 1, 1.0f);
            if (t >= 2) _fading = _swapped = false, _group->alpha = 1;
        }
    }

private:
    void ShowPromotion(int promotion) {
        _promotion = promotion;
        _line->SetText(_context->Text(LocalAdsContext::PromotionKey(promotion, "banner")));
        // The new text may have another length, so its fit to the line's width is checked after
        // each change.
        if (_fit) _fit->Check();
        const int cards = static_cast<int>(std::size(kPromotionCards));
        // The cards repeat on their own count: promotion 5 uses card 0 again. If the sprite does
        // not load, the previous picture stays.
        if (auto sprite = ResourceManager::LoadSprite(kPromotionCards[promotion % cards]))
            _card->sprite = *sprite;
    }

    void Place() {
        RectTransform& rect = RectTransform::Of(GetNode());
        const ScreenInfo& screen = GetRuntime().Screen();
        // The lower bound keeps the divisions below from dividing by zero.
        const float ppu = std::max(screen.ReferenceScale(), 0.01f);
        const float left = screen.safeArea.left / ppu;
        if (_position == BannerPosition::TopLeft) {
            // The left edge of a middle of at most kBannerWidestContent : 1 (in 720-high units).
            const float width = static_cast<float>(screen.width) / ppu;
            // With a scale of 1.5, a screen 2560 pixels wide is about 1707 units; less 1440 and
            // halved, that puts the edge at about 133. At 1920 pixels the difference is negative
            // and becomes 0, so the safe area decides.
            const float middle = std::max(0.0f, (width - 720.0f * kBannerWidestContent) * 0.5f);
            rect.Anchor({0, 1}).Pivot({0, 1}).Position({std::max(left, middle), -screen.safeArea.top / ppu});
        } else {
            rect.Anchor({0, 0}).Pivot({0, 0}).Position({left, screen.safeArea.bottom / ppu});
        }
        rect.Size(kBannerSize);
    }

    std::shared_ptr<LocalAdsContext> _context;
    BannerPosition _position;
    CanvasGroup* _group = nullptr;
    Text* _line = nullptr;
    TextResize* _fit = nullptr;
    Image* _card = nullptr;
    int _promotion = 0;
    float _elapsed = 0;
    float _fade = 0;
    bool _fading = false;
    bool _swapped = false;
};

// Joins the banner interface to a strip on the overlay. Loading and showing are independent flags,
// and Apply activates the strip's node only when both are set and the view is not destroyed.
class LocalBannerView : public IBannerView {
public:
    LocalBannerView(std::shared_ptr<LocalAdsContext> context, BannerPosition position)
        : _context(std::move(context)), _alive(std::make_shared<bool>(true)) {
        engine::Node& node =
            _context->Overlay().Root().CreateChild(std::string(LocalAdsProvider::kBannerName));
        _strip = &node.AddComponent<LocalBannerStrip>(_context, position);
        _strip->Build();
        _strip->_onClick = [this] {
            if (_events.clicked) _events.clicked();
        };
        // Stays inactive until a load has succeeded and Show has been called, in either order.
        node.SetActive(false);
    }
    ~LocalBannerView() override { Destroy(); }

    void SetEvents(Events events) override { _events = std::move(events); }

    void LoadAd() override {
        if (_destroyed) return;
        // The overlay keeps the delayed action and may run it after this view is gone, so the
        // action tests this weak pointer before it touches any member.
        std::weak_ptr<bool> alive = _alive;
        _context->Overlay().Later(_context->settings.loadSeconds, [this, alive] {
            if (alive.expired()) return;
            // Read when the answer is due, not when the load was asked for, so a change of the
            // setting during the delay counts.
            if (!_context->settings.networkReachable) {
                if (_events.failed) _events.failed(AdError{2, "No network connection"});
                // Banners refresh by themselves; an empty one asks again a little later.
                _context->Overlay().Later(kReloadSeconds, [this, alive] {
                    if (!alive.expired()) LoadAd();
                });
                return;
            }
            _loaded = true;
            Apply();
            if (_events.loaded) _events.loaded();
        });
    }
    void Show() override {
        _visible = true;
        Apply();
    }
    void Hide() override {
        _visible = false;
        Apply();
    }
    bool IsVisible() const override { return _visible && _loaded && !_destroyed; }
    void SetPosition(BannerPosition position) override {
        if (auto* strip = _strip.Get()) strip->SetPosition(position);
        // Kept here as well, so that Position still answers once the strip is gone.
        _position = position;
    }
    BannerPosition Position() const override { return _position; }
    void Destroy() override {
        // The destructor calls this too, so a second call has to do nothing.
        if (_destroyed) return;
        _destroyed = true;
        // Drops the only owning pointer, which turns the pending load and reload actions into
        // no-ops.
        _alive.reset();
        if (auto* strip = _strip.Get()) strip->GetNode().Destroy();
    }

private:
    void Apply() {
        if (auto* strip = _strip.Get()) strip->GetNode().SetActive(IsVisible());
    }

    std::shared_ptr<LocalAdsContext> _context;
    // Its value is never read; only whether it still exists matters.
    std::shared_ptr<bool> _alive;
    engine::Ref<LocalBannerStrip> _strip;
    Events _events;
    BannerPosition _position = BannerPosition::BottomLeft;
    bool _loaded = false;
    bool _visible = false;
    bool _destroyed = false;
};

}  // namespace

std::unique_ptr<IBannerView> MakeLocalBanner(std::shared_ptr<LocalAdsContext> context,
                                             BannerPosition position) {
    auto banner = std::make_unique<LocalBannerView>(std::move(context), position);
    // The constructor hands the corner to the strip alone. Without this call Position would report
    // BottomLeft for a banner made at the top left.
    banner->SetPosition(position);
    return banner;
}

}  // namespace koikoi
