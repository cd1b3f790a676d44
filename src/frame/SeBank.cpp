#include "frame/SeBank.h"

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

size_t SeBank::Preload(size_t count) {
    size_t left = 0;
    for (Entry& e : _seList) {
        if (e.tried) continue;
        if (count > 0) {
            Load(e);
            --count;
        } else {
            ++left;
        }
    }
    return left;
}

}  // namespace koikoi
