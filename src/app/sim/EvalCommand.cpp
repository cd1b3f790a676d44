// koikoi-sim eval STATE.json: what the rules and the opponent make of one position.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/sim/EvalPosition.h"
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

constexpr const char* kYakuNames[Yaku::MaxKind] = {"Hikari",   "AkaAotan", "Akatan",  "Aotan",
                                                   "Inoshika", "Hanami",   "Tsukimi", "Tan",
                                                   "Tane",     "Kasu",     "Teshi",   "Kuttuki"};

Json YakuJson(const Yaku& yaku) {
    Json kinds = Json::object();
    for (int k = 0; k < Yaku::MaxKind; ++k) {
        const auto& info = yaku.GetYakuInfo(k);
        if (info.monsuu <= 0) continue;
        kinds[kYakuNames[k]] = {{"points", info.monsuu}, {"cards", info.fuda.ToVector()}};
    }
    return {{"total", yaku.monsuu}, {"kinds", kinds}};
}

int RunEval(const Args& args) {
    args.RejectUnknown({}, {});
    const auto files = args.Positional({});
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
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

}  // namespace

KOIKOI_SIM_COMMAND(eval, "eval STATE.json", "prints yaku, hints and the opponent's choices for a position",
                   RunEval);

}  // namespace koikoi::sim
