/*
 * Collects decision views by playing whole games, then runs the search over them and condenses the
 * results into one signature. BenchPositions installs a Recorder as the engine's opponent while an
 * AutoPlayer acts for the other seat. RunBench needs only the views, so the same list can be
 * searched again with other budgets or seeds.
 */
#include "ai/BenchPositions.h"

#include <cstring>

#include "ai/Search.h"
#include "match/AutoPlayer.h"
#include "match/KoikoiMain.h"
#include "rules/GameRandom.h"

namespace koikoi::ai {
namespace {

// Plays as the seed's opponent and keeps the view of every decision.
class Recorder final : public IOpponent {
public:
    explicit Recorder(std::vector<SideView>& out) : _out(out) {}
    int SelectTefuda(const KoikoiMain& main, int side) override {
        _out.push_back(SideView::Of(main, side, SideView::Decision::PlayHand));
        return _standard.SelectTefuda(main, side);
    }
    int SelectTarget(const KoikoiMain& main, int side) override {
        // The engine asks for both kinds of target through this one method, so its state tells a
        // played card from a drawn one.
        const bool hand = main.GetState() == KoikoiMain::State::WaitMultiTefuda;
        _out.push_back(
            SideView::Of(main, side, hand ? SideView::Decision::HandTarget : SideView::Decision::DrawTarget));
        return _standard.SelectTarget(main, side);
    }
    bool SelectKoikoi(const KoikoiMain& main, int side) override {
        _out.push_back(SideView::Of(main, side, SideView::Decision::Koikoi));
        return _standard.SelectKoikoi(main, side);
    }

private:
    std::vector<SideView>& _out;
    StandardOpponent _standard;
};

}  // namespace

std::vector<SideView> BenchPositions(int count, std::uint32_t seed) {
    std::vector<SideView> views;
    Recorder recorder(views);
    GameRandom& random = GameRandom::Instance();
    // Seeding before the first game fixes the random sequence for all the games that follow, since
    // it is not seeded again between them.
    random.SetSeed(seed);
    random.Count = 0;
    AutoPlayer player;
    // Both loops also stop at a fixed limit, so the list can come back shorter than count.
    for (int game = 0; static_cast<int>(views.size()) < count && game < 1000; ++game) {
        KoikoiMain main;
        main.Rigging = false;
        main.TsukiHana = true;
        main.SetOpponent(&recorder);
        bool over = false;
        main.SetActionCallback([&](const GameAction& a) { over = over || a.Kind == GameActionKind::ShowGameOver; });
        for (int frame = 0; !over && frame < 100000 && static_cast<int>(views.size()) < count; ++frame) {
            main.DoUpdate(1.0f);
            player.Act(main);
        }
    }
    // One frame may record more than one view, so the list can overshoot before the loop checks
    // it.
    if (static_cast<int>(views.size()) > count) views.resize(count);
    return views;
}

BenchSignature RunBench(const std::vector<SideView>& positions, int worlds, std::uint64_t seed) {
    BenchSignature b;
    std::uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](std::uint64_t v) {
        // Multiplying after each xor makes the result depend on the order of the values as well as
        // on the values themselves.
        h ^= v;
        h *= 1099511628211ULL;
    };
    for (const SideView& view : positions) {
        const SearchResult r = Search(view, SearchBudget{worlds, 0.0}, seed);
        mix(static_cast<std::uint64_t>(r.Choice()));
        for (int o = 0; o < r.optionCount; ++o) {
            // Values are cut to thousandths, so 1.2345 enters as 1234 and smaller differences need
            // not change the signature. The copy into bits keeps the pattern of negative values.
            std::int64_t milli = static_cast<std::int64_t>(r.value[o] * 1000.0);
            std::uint64_t bits;
            std::memcpy(&bits, &milli, sizeof bits);
            mix(bits);
        }
        b.playouts += r.playouts;
        ++b.positions;
    }
    b.signature = h;
    return b;
}

}  // namespace koikoi::ai
