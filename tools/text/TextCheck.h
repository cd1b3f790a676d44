// Cross-checks the translations against the key manifest and against each other.
#pragma once

#include <vector>

#include "KeyManifest.h"
#include "MessageFile.h"

namespace koikoi::textcheck {

// Every file holds exactly the manifest's keys; every text uses exactly the manifest's placeholder
// numbers; all files write each key's placeholders alike (same "{0:f2}" forms); and every "X_count" key
// holds a number n, the same in all files, with keys "X_1_..." to "X_n_..." listed and none for n + 1.
std::vector<Problem> CheckTranslations(const KeyManifest& manifest, const std::vector<MessageFile>& files);

}  // namespace koikoi::textcheck
