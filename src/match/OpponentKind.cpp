/*
 * Converts opponent kinds to names, stored numbers and submission suffixes and back; the reverse
 * lookups try each entry of kOpponentKinds, so a new kind must be listed there to be found.
 */
#include "match/OpponentKind.h"

namespace koikoi {

std::string_view OpponentName(OpponentKind kind) {
    switch (kind) {
        case OpponentKind::Gentle:
            return "gentle";
        case OpponentKind::Master:
            return "master";
        case OpponentKind::Standard:
            break;
    }
    return "standard";
}

std::optional<OpponentKind> ParseOpponentKind(std::string_view name) {
    for (OpponentKind kind : kOpponentKinds)
        if (OpponentName(kind) == name) return kind;
    return std::nullopt;
}

OpponentKind StoredOpponentKind(int value) {
    for (OpponentKind kind : kOpponentKinds)
        if (StoredValue(kind) == value) return kind;
    return OpponentKind::Standard;
}

std::string OpponentSubmissionSuffix(OpponentKind kind) {
    if (kind == OpponentKind::Standard) return {};
    return " vs " + std::string(OpponentName(kind));
}

OpponentKind OpponentOfSubmission(std::string_view submission) {
    for (OpponentKind kind : kOpponentKinds) {
        const std::string suffix = OpponentSubmissionSuffix(kind);
        // Any text ends with an empty suffix, so without the empty test " vs master" would match
        // Standard, which comes before Master in the array.
        if (!suffix.empty() && submission.ends_with(suffix)) return kind;
    }
    return OpponentKind::Standard;
}

}  // namespace koikoi
