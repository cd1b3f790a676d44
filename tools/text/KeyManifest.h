// The list of every message key the game asks for, with the placeholders its text must use
// (tools/text/message_keys.tsv): "key<TAB>{0} {1}<TAB>description", "-" for no placeholders,
// "# " comment lines, "## " section headings.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "MessageFile.h"

namespace koikoi::textcheck {

struct KeySpec {
    std::string key;
    std::set<int> placeholders;
    std::string description;
    std::string section;
    int line = 0;
};

struct KeyManifest {
    std::vector<KeySpec> keys;
    const KeySpec* Find(std::string_view key) const;
};

KeyManifest ParseKeyManifest(std::string_view name, std::string_view bytes, std::vector<Problem>& problems);

// The manifest as Markdown tables, one per section (for assets/README.md).
std::string RenderMarkdown(const KeyManifest& manifest);

}  // namespace koikoi::textcheck
