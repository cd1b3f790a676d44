// The local interstitial: a washi panel over the dimmed screen that presents one feature of the game
// with its pictures, and a close button.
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

// The pictures of each promotion: prints, the five lights, boar-deer-butterfly, the red poem
// ribbons, and the cards of the viewing house rules.
const std::array<std::array<const char*, 5>, 5> kPictures = {{
    {"Sprites/Hanga/Rank3/Thumbnail/hanga03_01_tmb", "Sprites/Hanga/Rank3/Thumbnail/hanga03_02_tmb",
     "Sprites/Hanga/Rank3/Thumbnail/hanga03_03_tmb", nullptr, nullptr},
    {"Cards/Jan1", "Cards/Mar1", "Cards/Aug1", "Cards/Nov1", "Cards/Dec1"},
    {"Cards/Jun1", "Cards/Jul1", "Cards/Oct1", nullptr, nullptr},
    {"Cards/Jan2", "Cards/Feb2", "Cards/Mar2", nullptr, nullptr},
    {"Cards/Mar1", "Cards/Sep1", "Cards/Aug1", nullptr, nullptr},
}};

constexpr Vec2 kCardSize{92, 151};
constexpr Vec2 kPrintSize{150, 150};

// Lays the promotion's pictures out in a centred row near the panel's bottom. The set repeats
// after five promotions, so promotion 6 uses row 6 % 5 = 1, the five cards beginning with
// "Cards/Jan1".
void BuildPictures(Node& panel, int promotion) {
    const auto& set = kPictures[static_cast<size_t>(promotion) % kPictures.size()];
    // The loop below takes the first count entries, so the nullptr fillers of a row must stay
    // behind its names.
    const int count =
        static_cast<int>(std::count_if(set.begin(), set.end(), [](const char* p) { return p; }));
    // Only the first row holds square prints; a new row of prints placed elsewhere would get the
    // card size and the fan.
    const bool prints = promotion % static_cast<int>(kPictures.size()) == 0;
    const Vec2 size = prints ? kPrintSize : kCardSize;
    // Cards stand 92 * 0.82 = 75.44 apart and so overlap, while prints stand 150 * 1.15 = 172.5
    // apart, which leaves gaps of 22.5.
    const float spacing = size.x * (prints ? 1.15f : 0.82f);
    Node& row = Child(panel, "Pictures", {0.5f, 0}, {0.5f, 0}, {0, 48}, {spacing * count, size.y + 20});
    for (int i = 0; i < count; ++i) {
        // Distance from the middle of the row in steps. Five cards get -2, -1, 0, 1, 2, so the
        // first lies at x = -150.88, 12 units lower than the middle one and turned by 0.18, like a
        // held fan. Prints stay level and turn only a third as much.
        const float offset = (i - (count - 1) / 2.0f);
        Node& picture = Child(row, Format("Picture{0}", i), {0.5f, 0.5f}, {0.5f, 0.5f},
                              {offset * spacing, -std::abs(offset) * (prints ? 0 : 6)}, size);
        picture.SetLocalEulerAngles({0, 0, -offset * (prints ? 0.03f : 0.09f)});
        if (prints) {
            // The print lies on its thumbnail frame.
            AddImage(FillChild(picture, "Frame", -8, -8, -8, -8), "Sprites/UI/Panels/frame_thumbnail")
                .raycastTarget = false;
        }
        AddImage(FillChild(picture, "Image"), set[static_cast<size_t>(i)]).raycastTarget = false;
    }
}

// Keeps the promotion chosen at load time, so later loads do not change what this advertisement
// shows. Opening, closing and dropping go through the shared full-screen functions; only the
// pictures are made here.
class LocalInterstitialAd : public IInterstitialAd {
public:
    LocalInterstitialAd(std::shared_ptr<LocalAdsContext> context, int promotion, int serial)
        : _state(std::make_shared<LocalFullScreenState>()), _promotion(promotion), _serial(serial) {
        _state->context = std::move(context);
    }
    ~LocalInterstitialAd() override { DestroyFullScreen(_state); }

    void SetEvents(FullScreenEvents events) override { _state->events = std::move(events); }
    std::string ResponseInfo() const override {
        // Promotion index 0 from the third load reads "local house promotion 1 (load 3)".
        return Format("local house promotion {0} (load {1})", _promotion + 1, _serial);
    }
    void Show() override {
        // Capturing this is enough, because OpenFullScreen calls the function before it returns
        // and does not store it. A second Show does not build again.
        OpenFullScreen(_state, [this] { Build(); });
    }
    void Destroy() override { DestroyFullScreen(_state); }

private:
    void Build() {
        LocalAdsContext& context = *_state->context;
        // Comes first because the panel hangs under this node, and because closing or destroying
        // removes the whole showing through the node recorded in the state.
        Node& screen = BuildFullScreen(_state, LocalAdsProvider::kInterstitialName, 0.8f);
        const Vec2 size{FullScreenPanelWidth(screen), 580};
        Node& panel = Child(screen, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -6}, size);
        AddImage(panel, "Sprites/UI/Panels/panel_washi");

        Node& badge = Child(panel, "Badge", {0, 1}, {0, 1}, {36, -30}, {128, 38});
        AddFlat(badge, Palette::Vermilion);
        AddText(FillChild(badge, "Label"), context.Text("ads_label"), 20, Palette::Washi,
                TextAlign::MiddleCenter, true)
            .wrap = false;

        // The blocks are placed by their distance from the panel's top: title 74 to 138, rule 146
        // to 156, body 166 to 316. The pictures take up 361 to 532 of the 580 units when they are
        // cards, so a taller body has 45 units to grow.
        Node& title = Child(panel, "Title", {0.5f, 1}, {0.5f, 1}, {0, -74}, {size.x - 160, 64});
        AddText(title, context.Text(LocalAdsContext::PromotionKey(_promotion, "title")), 44, Palette::Sumi,
                TextAlign::MiddleCenter, true);
        Node& rule = Child(panel, "Rule", {0.5f, 1}, {0.5f, 1}, {0, -146}, {520, 10});
        AddImage(rule, "Sprites/UI/Panels/result_line").raycastTarget = false;
        Node& body = Child(panel, "Body", {0.5f, 1}, {0.5f, 1}, {0, -166}, {size.x - 140, 150});
        Text& text = AddText(body, context.Text(LocalAdsContext::PromotionKey(_promotion, "body")), 26,
                             Palette::Sumi, TextAlign::UpperCenter);
        text.lineSpacing = 1.15f;
        BuildPictures(panel, _promotion);

        // The button is centred 18 units inside the corner and is 84 wide, so it reaches 42 - 18 =
        // 24 units beyond the panel's edges.
        Node& closeNode = Child(panel, std::string(LocalAdsProvider::kCloseButtonName), {1, 1}, {0.5f, 0.5f},
                                {-18, -18}, {84, 84});
        AddArtButton(closeNode, "round_close", FullScreenCloser(_state));
    }

    // The lasting owner of the state: the close button, the back key and the queued events hold it
    // weakly, so it goes with this object.
    std::shared_ptr<LocalFullScreenState> _state;
    int _promotion;
    int _serial;
};

}  // namespace

std::unique_ptr<IInterstitialAd> MakeLocalInterstitial(std::shared_ptr<LocalAdsContext> context,
                                                       int promotion, int serial) {
    return std::make_unique<LocalInterstitialAd>(std::move(context), promotion, serial);
}

}  // namespace koikoi
