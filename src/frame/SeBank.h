// A bank of sound-effect and voice clips, found by clip name. The sound manager's own object carries
// the common bank; a screen scene may carry one more on an object tagged "SeBank". Clips are named
// up front and loaded from "Sounds/<name>" when first played (or by Preload), so a bank costs
// nothing at start-up.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"

namespace koikoi {

class SeBank : public engine::Component {
public:
    static constexpr std::string_view kTag = "SeBank";
    static constexpr std::string_view kFolder = "Sounds/";

    struct Entry {
        std::string name;
        std::shared_ptr<engine::AudioClip> clip;
        bool tried = false;  // a load was attempted
    };

    SeBank() = default;
    explicit SeBank(const std::vector<std::string>& names) {
        for (const auto& n : names) AddClipName(n);
    }

    // A clip of the bank by name (loading it on first use); none when the bank has no such clip or
    // it cannot be loaded.
    std::shared_ptr<engine::AudioClip> Find(std::string_view name);
    bool Contains(std::string_view name) const;
    void AddClipName(std::string name);
    void AddClip(std::shared_ptr<engine::AudioClip> clip);
    // Loads the clips not tried yet, one after the other on a worker thread (reading and converting
    // a clip takes milliseconds that a frame cannot spare); call once a frame. A clip played before
    // its turn loads at once as before. Clips that `later` names are passed over (they load when
    // first played). Answers how many are left to preload.
    size_t PreloadInBackground(const std::function<bool(std::string_view)>& later = {});

    const std::vector<Entry>& seList() const { return _seList; }

private:
    Entry* FindEntry(std::string_view name);
    void TakeDecoded();

    std::future<engine::DecodedSample> _decoding;
    size_t _decodingIndex = 0;
    void Load(Entry& entry);
    std::vector<Entry> _seList;
};

}  // namespace koikoi
