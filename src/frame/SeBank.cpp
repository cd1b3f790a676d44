/*
 * Turns a clip name into a loaded clip, either at the moment it is asked for or ahead of time on a
 * worker thread. Find loads on the spot, while PreloadInBackground decodes one file at a time and
 * takes the result over on a later call. Both paths share the entry's tried flag: whichever comes
 * first sets it, and the other then leaves the entry alone.
 */
#include "frame/SeBank.h"

#include <algorithm>
#include <chrono>

#include "core/Log.h"
#include "core/Resources.h"
#include "engine/Runtime.h"
#include "frame/ResourceManager.h"

namespace koikoi {

SeBank::Entry* SeBank::FindEntry(std::string_view name) {
    for (Entry& e : _seList)
        if (e.name == name) return &e;
    return nullptr;
}

bool SeBank::Contains(std::string_view name) const {
    for (const Entry& e : _seList)
        if (e.name == name) return true;
    return false;
}

void SeBank::Load(Entry& entry) {
    entry.tried = true;
    entry.clip = ResourceManager::LoadAudioClip(std::string(kFolder) + entry.name);
}

std::shared_ptr<engine::AudioClip> SeBank::Find(std::string_view name) {
    Entry* entry = FindEntry(name);
    if (!entry) return nullptr;
    // A failed load leaves the clip null but tried set, so a missing file is not looked for again
    // at each play.
    if (!entry->clip && !entry->tried) Load(*entry);
    return entry->clip;
}

void SeBank::AddClipName(std::string name) {
    if (name.empty() || FindEntry(name)) return;
    _seList.push_back({std::move(name), nullptr, false});
}

void SeBank::AddClip(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    if (Entry* e = FindEntry(clip->Name())) {
        e->clip = std::move(clip);
        e->tried = true;
        return;
    }
    std::string name = clip->Name();
    _seList.push_back({std::move(name), std::move(clip), true});
}

void SeBank::TakeDecoded() {
    engine::DecodedSample sample = _decoding.get();
    // The index still fits if the bank grew during the decoding, because entries are only
    // appended; a pointer into the vector might not survive that.
    Entry& entry = _seList[_decodingIndex];
    if (entry.tried) return;  // played meanwhile, and loaded then
    entry.tried = true;
    std::string error;
    entry.clip = engine::AudioClip::FromDecoded(GetRuntime().Audio(), std::move(sample), error);
    if (!entry.clip) Log::Debug("Asset not loaded: " + std::string(kFolder) + entry.name + ": " + error);
}

size_t SeBank::PreloadInBackground(const std::function<bool(std::string_view)>& later) {
    const auto due = [&later](const Entry& e) { return !e.tried && !(later && later(e.name)); };
    if (_decoding.valid()) {
        if (_decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return static_cast<size_t>(std::count_if(_seList.begin(), _seList.end(), due));
        TakeDecoded();
    }
    // Once a decode runs, the loop goes on only to count. With three clips due and the first one
    // decoding, the answer is 3, as that clip stays untried until TakeDecoded.
    size_t left = 0;
    for (size_t i = 0; i < _seList.size(); ++i) {
        Entry& entry = _seList[i];
        if (!due(entry)) continue;
        ++left;
        if (_decoding.valid()) continue;
        const auto file = Resources::Resolve(std::string(kFolder) + entry.name, {".ogg", ".wav"});
        if (!file || !GetRuntime().Audio().IsOpen()) {
            Load(entry);  // fails at once, and says why
            --left;
            continue;
        }
        _decodingIndex = i;
        _decoding = std::async(std::launch::async, [path = *file] { return engine::AudioClip::DecodeSample(path); });
    }
    return left;
}

}  // namespace koikoi
