// koikoi-sim eval STATE.json: what the rules and the opponent make of one position.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ai/Advice.h"
#include "ai/MasterOpponent.h"
#include "app/sim/EvalPosition.h"
#include "app/sim/PlayerChoice.h"
#include "app/sim/SimCommand.h"
#include "match/KoikoiMain.h"

namespace koikoi::sim {
namespace {

using Json = nlohmann::ordered_json;

// A position file is a few kilobytes; anything far larger (an endless pipe, a device) is refused
// instead of being read into memory without end.
constexpr std::size_t kMaxPositionBytes = 1 << 20;

std::string ReadPositionFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError{"cannot read '" + path + "'"};
    std::string text;
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxPositionBytes)
            throw UsageError{"'" + path + "' is larger than " + std::to_string(kMaxPositionBytes >> 20) +
                             " MiB; a position file is a small JSON object"};
    }
    if (in.bad()) throw UsageError{"cannot read '" + path + "'"};
    return text;
}

// Indexed by yaku kind, so the order must follow the kind numbers of Yaku.
constexpr const char* kYakuNames[Yaku::MaxKind] = {"Hikari",   "AkaAotan", "Akatan",  "Aotan",
                                                   "Inoshika", "Hanami",   "Tsukimi", "Tan",
                                                   "Tane",     "Kasu",     "Teshi",   "Kuttuki"};

Json YakuJson(const Yaku& yaku) {
    Json kinds = Json::object();
    for (int k = 0; k < Yaku::MaxKind; ++k) {
        const auto& info = yaku.GetYakuInfo(k);
        // Kinds without points are left out, so a pile with no yaku gives an empty "kinds" object.
        if (info.monsuu <= 0) continue;
        kinds[kYakuNames[k]] = {{"points", info.monsuu}, {"cards", info.fuda.ToVector()}};
    }
    return {{"total", yaku.monsuu}, {"kinds", kinds}};
}

const char* ReasonName(ai::Advice::Reason reason) {
    switch (reason) {
        case ai::Advice::Reason::Makes:
            return "makes";
        case ai::Advice::Reason::Blocks:
            return "blocks";
        case ai::Advice::Reason::Takes:
            return "takes";
        case ai::Advice::Reason::None:
            break;
    }
    return "none";
}

Json SearchJson(const ai::SearchResult& r, const ai::SideView& view) {
    Json options = Json::array();
    for (int i = 0; i < r.optionCount; ++i) {
        Json option = {{"option", r.options[i]}, {"value", r.value[i]}};
        if (view.decision == ai::SideView::Decision::PlayHand) option["card"] = view.hand[r.options[i]];
        options.push_back(option);
    }
    return {{"choice", r.Choice()}, {"worlds", r.worlds}, {"playouts", r.playouts}, {"options", options}};
}

// The Master's view of the side to move: the hand card it plays (with the field card it takes and the
// advice's reason) and, when that side holds a yaku, whether it would go on (option 1) or stop (0);
// each option's value is its mean outcome in points for that side.
Json MasterJson(const KoikoiMain& main, const ai::SearchBudget& budget) {
    const int side = main.CurrentPlayer == 1 ? 1 : 0;
    const ai::MasterOpponent master(1, budget);
    Json out = {{"side", side}};
    const ai::SideView play = ai::SideView::Of(main, side, ai::SideView::Decision::PlayHand);
    if (play.handCount > 0) {
        Json hand = SearchJson(master.Think(play), play);
        const ai::Advice advice = ai::Advise(master, play);
        hand["card"] = advice.handCard;
        hand["fieldSlot"] = advice.fieldSlot;
        hand["fieldCard"] = advice.fieldCard;
        hand["reason"] = ReasonName(advice.reason);
        out["playHand"] = hand;
    }
    if (main.GetYaku(side).monsuu > 0 && play.handCount > 0) {
        const ai::SideView koikoi = ai::SideView::Of(main, side, ai::SideView::Decision::Koikoi);
        out["koikoi"] = SearchJson(master.Think(koikoi), koikoi);
    }
    return out;
}

int RunEval(const Args& args) {
    args.RejectUnknown({}, {"--master-worlds", "--master-ms"});
    // Without --master-ms the search has no time limit, so that its figures are reproducible.
    ai::SearchBudget budget = ReadSearchBudget(args);
    if (!args.Value("--master-ms")) budget.maxMs = 0;
    const auto files = args.Positional({"--master-worlds", "--master-ms"});
    if (files.size() != 1) throw UsageError{"expects exactly one position file (STATE.json)"};
    EvalPosition position = ParseEvalPosition(ReadPositionFile(files[0]));

    KoikoiMain main;
    main.SetRecords(&position.records);
    position.game.Restore(main);
    main.CheckHint();

    Json out;
    out["yaku"] = {{"player", YakuJson(main.GetYaku(0))}, {"opponent", YakuJson(main.GetYaku(1))}};
    out["hints"] = {{"player", {{"agari", main.HintAgari[0]}, {"reach", main.HintReach[0]}}},
                    {"opponent", {{"agari", main.HintAgari[1]}, {"reach", main.HintReach[1]}}}};
    out["thinkCpu"] = main.GetTefudaList(1).GetCount() > 0 ? main.ThinkCpu(1) : -1;
    out["checkKoikoiCpu"] = main.CheckKoikoiCpu(1);
    out["drawRigging"] = {{"player", main.GetCpuMekurifudaPercent(0)},
                          {"opponent", main.GetCpuMekurifudaPercent(1)}};
    out["master"] = MasterJson(main, budget);
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

}  // namespace

KOIKOI_SIM_COMMAND(eval, "eval STATE.json [--master-worlds N] [--master-ms T]",
                   "prints yaku, hints, the opponent's choices and the Master's for a position",
                   RunEval);

}  // namespace koikoi::sim
