// The numbered placeholders of a composite format text: "{0}", "{1:D2}", "{0,4}", "{0:+#;-#;0}",
// with "{{" and "}}" standing for literal braces.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace koikoi::textcheck {

struct PlaceholderScan {
    std::vector<std::string> tokens;  // each placeholder as written, "{1:D2}", in text order
    std::set<int> indices;            // the argument numbers used
    std::string error;                // empty when the text is well formed
    bool ok() const { return error.empty(); }
};

PlaceholderScan ScanPlaceholders(std::string_view text);

// The distinct placeholders of a scan, sorted: two translations must use the same set.
std::set<std::string> DistinctTokens(const PlaceholderScan& scan);

}  // namespace koikoi::textcheck
