// Which computer opponent a game is played against: the seed's opponent with its rigging (Standard,
// the default), the fair beginner (Gentle) or the fair searching player (Master). The option record,
// the game record and the best-games entries keep it as a whole number (StoredValue); a stored value
// this program does not know, or none at all, is Standard.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace koikoi {

enum class OpponentKind : int { Standard = 0, Gentle = 1, Master = 2 };

inline constexpr OpponentKind kOpponentKinds[] = {OpponentKind::Gentle, OpponentKind::Standard,
                                                  OpponentKind::Master};

// "standard", "gentle", "master".
std::string_view OpponentName(OpponentKind kind);
// The kind of a name above; nothing for another name.
std::optional<OpponentKind> ParseOpponentKind(std::string_view name);
// The kind of a stored value: an unknown value is Standard.
OpponentKind StoredOpponentKind(int value);
inline int StoredValue(OpponentKind kind) { return static_cast<int>(kind); }
// What a leaderboard submission's name ends with for a game against this kind: nothing for the
// Standard opponent, " vs gentle" / " vs master" for the others; and the kind a name ends with.
std::string OpponentSubmissionSuffix(OpponentKind kind);
OpponentKind OpponentOfSubmission(std::string_view submission);
// Whether the deal and the draws are rigged against this kind (only the Standard opponent's are).
inline bool IsRiggedKind(OpponentKind kind) { return kind == OpponentKind::Standard; }

}  // namespace koikoi
