// The auto-player's steps after a game: it follows the print draw when one is earned, goes to the
// collection from it, opens the new print, views it full screen, closes it and returns to the title,
// checking on the way that the screens agree with the collection record.
//
//   --draw-every-rank   before leaving each finished game, sets its score so that the draws go
//                       through the ranks B, A, S in turn (a rank with nothing left is skipped)
#pragma once

#include <string>
#include <vector>

namespace koikoi::autoplay {

struct PrintDrawAutoplayOptions {
    bool drawEveryRank = false;
};

// Takes "--draw-every-rank" out of `args`.
void TakePrintDrawAutoplayOptions(std::vector<std::string>& args, PrintDrawAutoplayOptions& options);
std::string PrintDrawAutoplayUsage();

// Adds the steps to the auto-player (once per run, before it starts).
void InstallPrintDrawAutoplay(const PrintDrawAutoplayOptions& options);

// What the steps did in this run.
struct PrintDrawAutoplayReport {
    int draws[4] = {0, 0, 0, 0};  // by rank
    int printsOpened = 0;
};
PrintDrawAutoplayReport& LastPrintDrawReport();

}  // namespace koikoi::autoplay
