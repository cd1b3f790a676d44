// The local rewarded showing: a short "video" of turning cards with a countdown and a progress bar.
// The reward is granted when the countdown reaches its end; closing earlier gives nothing.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/Format.h"
#include "engine/Runtime.h"
#include "services/ads/LocalFullScreen.h"
#include "services/ads/UiLayout.h"

namespace koikoi {

namespace {

using namespace engine;
using namespace uilayout;

// Build makes one card node per entry, and the entry's index fixes its place on the ring, so
// adding a picture only narrows the spacing: six cards stand 60 degrees apart.
constexpr std::array<const char*, 6> kCards = {"Cards/Jan1", "Cards/Mar1", "Cards/Aug1",
                                               "Cards/Nov1", "Cards/Dec1", "Cards/Sep1"};
constexpr Vec2 kCardSize{78, 128};

// Runs the countdown and the card animation of one showing.
class RewardedPlayer : public Component {
public:
    // The state is shared with the ad object, so it stays valid here even if the ad is deleted
    // while this component still exists.
    RewardedPlayer(std::shared_ptr<LocalFullScreenState> state, std::function<void(const AdReward&)> earned)
        : _state(std::move(state)), _earned(std::move(earned)) {}

    // Build fills these pointers after the component is created, and none of them is owned here.
    // Refresh and Finish test the single widgets for null, but the entries of cards are used
    // untested and must not be null.
    Text* countdown = nullptr;
    Text* heading = nullptr;
    Image* progress = nullptr;
    Node* closeEarly = nullptr;
    Node* closeDone = nullptr;
    std::vector<Node*> cards;

    bool Rewarded() const { return _rewarded; }
    double Remaining() const { return std::max(0.0, Duration() - _elapsed); }

    // Derives the whole picture from _elapsed and changes no timing, so it can run at any moment;
    // Build relies on this for the first picture.
    void Refresh() {
        const double duration = Duration();
        // A zero duration counts as a full bar, which also avoids dividing by zero. With 5 of 20
        // seconds gone the bar stands at 0.25.
        const float t = duration > 0 ? static_cast<float>(std::min(_elapsed / duration, 1.0)) : 1.0f;
        if (progress) progress->fillAmount = t;
        // Rounding up shows 5 while 4.2 seconds remain, and 0 only when nothing is left.
        if (countdown)
            countdown->SetText(Format(_state->context->Text("ads_reward_countdown"),
                                      static_cast<int>(std::ceil(Remaining()))));
        // The cards circle the middle of the screen, each turning on its own.
        const float spin = static_cast<float>(_elapsed) * 0.9f;
        // The ring is a flat ellipse, 250 to each side and 58 up and down. At the start card 0 is
        // at (250, 0) and card 1, at 60 degrees, is at about (125, 50).
        for (size_t i = 0; i < cards.size(); ++i) {
            const float a = spin + static_cast<float>(i) * 2 * kPi / static_cast<float>(cards.size());
            cards[i]->SetLocalPosition({std::cos(a) * 250, std::sin(a) * 58, 0});
            // Runs from 0.56 at the bottom of the ellipse to 1.0 at the top.
            const float depth = 0.78f + 0.22f * std::sin(a);
            // Only the width follows the cosine, which makes the card seem to turn about its
            // upright axis. At 60 degrees the cosine of 90 is zero, and the added 0.04 leaves a
            // thin edge instead of nothing.
            cards[i]->SetLocalScale({std::abs(std::cos(a * 1.5f)) * depth + 0.04f, depth, 1});
            cards[i]->SetLocalEulerAngles({0, 0, 0.18f * std::cos(a)});
        }
        // Nearer cards in front.
        std::vector<Node*> order = cards;
        // The y scale is exactly the depth computed above. A copy is sorted because the order of
        // cards itself decides each card's angle.
        std::sort(order.begin(), order.end(),
                  [](Node* a, Node* b) { return a->LocalScale().y < b->LocalScale().y; });
        // Moving each card to the end in turn leaves the largest one last among its siblings.
        for (Node* n : order) n->SetAsLastSibling();
    }

protected:
    void Update() override {
        // Once the reward is granted the cards stand still and Finish can't run a second time.
        if (_rewarded) return;
        // Unscaled time keeps the countdown running when the game's time scale is slowed or zero.
        _elapsed += GetRuntime().Time().unscaledDeltaTime;
        // Finish comes first so that Refresh draws the last picture from the exact end time, with
        // a full bar.
        if (_elapsed >= Duration()) Finish();
        Refresh();
    }

private:
    // A negative setting counts as zero, and then the first Update already finishes the showing.
    double Duration() const { return std::max(0.0, _state->context->settings.rewardSeconds); }

    void Finish() {
        // Drops the overshoot of the last frame, so 10.02 seconds of 10 become exactly 10.
        _elapsed = Duration();
        _rewarded = true;
        if (heading) heading->SetText(_state->context->Text("ads_reward_granted"));
        // Both buttons occupy the same spot, so one is hidden as the other appears.
        if (closeEarly) closeEarly->SetActive(false);
        if (closeDone) closeDone->SetActive(true);
        if (countdown) countdown->GetNode().SetActive(false);
        // The callback runs after the flag and the widgets are switched, so it finds the showing
        // already finished. An ad destroyed in the meantime grants nothing.
        if (_earned && !_state->destroyed) _earned(AdReward{"print draw", 1});
    }

    std::shared_ptr<LocalFullScreenState> _state;
    std::function<void(const AdReward&)> _earned;
    double _elapsed = 0;
    bool _rewarded = false;
};

void AddButtonLabel(Node& button, const std::string& text, Color color) {
    AddText(FillChild(button, "Label", 18, 10, 18, 14), text, 26, color, TextAlign::MiddleCenter, true).wrap =
        false;
}

class LocalRewardedAd : public IRewardedAd {
public:
    LocalRewardedAd(std::shared_ptr<LocalAdsContext> context, int serial)
        : _state(std::make_shared<LocalFullScreenState>()), _serial(serial) {
        _state->context = std::move(context);
    }
    // Destroy makes the same call, so an ad that is destroyed and then deleted passes its state to
    // DestroyFullScreen twice.
    ~LocalRewardedAd() override { DestroyFullScreen(_state); }

    void SetEvents(FullScreenEvents events) override { _state->events = std::move(events); }
    std::string ResponseInfo() const override { return Format("local bonus video (load {0})", _serial); }
    bool CanShowAd() const override { return !_state->shown && !_state->destroyed; }
    void Show(std::function<void(const AdReward&)> earned) override {
        // The parameter is captured by reference and then moved from, so the builder must run
        // before Show returns, and only once.
        OpenFullScreen(_state, [this, &earned] { Build(std::move(earned)); });
    }
    void Destroy() override { DestroyFullScreen(_state); }

private:
    void Build(std::function<void(const AdReward&)> earned) {
        LocalAdsContext& context = *_state->context;
        Node& screen = BuildFullScreen(_state, LocalAdsProvider::kRewardedName, 0.92f);
        const Vec2 size{FullScreenPanelWidth(screen), 600};

        Node& panel = Child(screen, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        AddImage(panel, "Sprites/UI/Panels/panel_indigo");
        // The player sits on the screen node and takes over the callback. Its widget pointers are
        // still null here and are set as each widget is made below.
        auto& player = screen.AddComponent<RewardedPlayer>(_state, std::move(earned));

        Node& heading = Child(panel, "Heading", {0.5f, 1}, {0.5f, 1}, {0, -34}, {size.x - 80, 58});
        player.heading = &AddText(heading, context.Text("ads_reward_title"), 40, Palette::GoldLight,
                                  TextAlign::MiddleCenter, true);
        Node& body = Child(panel, "Body", {0.5f, 1}, {0.5f, 1}, {0, -94}, {size.x - 80, 40});
        AddText(body, context.Text("ads_reward_body"), 24, Palette::Washi);

        Node& stage = Child(panel, "Stage", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 26}, {size.x - 80, 240});
        for (size_t i = 0; i < kCards.size(); ++i) {
            Node& card = Child(stage, Format("Card{0}", static_cast<int>(i)), {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0, 0}, kCardSize);
            AddImage(card, kCards[i]).raycastTarget = false;
            player.cards.push_back(&card);
        }

        // The narrower width and the shift to the left end the bar 220 units before the panel's
        // right edge, which leaves that side to the countdown.
        Node& track = Child(panel, "Progress", {0.5f, 0}, {0.5f, 0}, {-70, 142}, {size.x - 300, 26});
        AddImage(track, "Sprites/UI/Widgets/slider_track").raycastTarget = false;
        Node& fill = FillChild(track, "Fill");
        Image& fillImage = AddImage(fill, "Sprites/UI/Widgets/slider_fill");
        // Refresh moves the bar through fillAmount, which shows only on an image of the Filled
        // type.
        fillImage.type = Image::Type::Filled;
        fillImage.fillMethod = Image::FillMethod::Horizontal;
        fillImage.fillAmount = 0;
        fillImage.raycastTarget = false;
        player.progress = &fillImage;
        Node& countdown = Child(panel, "Countdown", {1, 0}, {1, 0}, {-44, 130}, {180, 50});
        player.countdown = &AddText(countdown, "", 26, Palette::Washi, TextAlign::MiddleRight, true);

        Node& early = Child(panel, "CloseEarly", {0.5f, 0}, {0.5f, 0}, {0, 30}, {380, 88});
        AddArtButton(early, "button_secondary", FullScreenCloser(_state));
        AddButtonLabel(early, context.Text("ads_reward_close_early"), Palette::Sumi);
        player.closeEarly = &early;

        Node& done = Child(panel, std::string(LocalAdsProvider::kCloseButtonName), {0.5f, 0}, {0.5f, 0},
                           {0, 30}, {300, 88});
        AddArtButton(done, "button_primary", FullScreenCloser(_state));
        AddButtonLabel(done, context.Text("ads_close"), Palette::Washi);
        // Stays hidden until Finish swaps it with the early button.
        done.SetActive(false);
        player.closeDone = &done;
        // Without this the cards would lie stacked in the middle and the countdown would be blank
        // until the first Update.
        player.Refresh();
    }

    std::shared_ptr<LocalFullScreenState> _state;
    int _serial;
};

}  // namespace

std::unique_ptr<IRewardedAd> MakeLocalRewarded(std::shared_ptr<LocalAdsContext> context, int serial) {
    return std::make_unique<LocalRewardedAd>(std::move(context), serial);
}

}  // namespace koikoi
