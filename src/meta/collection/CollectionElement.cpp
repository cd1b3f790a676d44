/*
 * Fills a page node with one thumbnail per listed print and keeps them by print number for
 * UpdateBadge and Find. The save data decides which are collected and which are new, and taps on
 * collected ones go to the callback set by the owner.
 */
#include "meta/collection/CollectionElement.h"

#include "data/HangaMasterInfo.h"
#include "data/SaveDataManager.h"
#include "engine/ui/RectTransform.h"

namespace koikoi {

CollectionElement& CollectionElement::Create(engine::Node& parent) {
    engine::Node& node = parent.CreateChild("Page");
    engine::RectTransform::Of(node);
    return node.AddComponent<CollectionElement>();
}

void CollectionElement::SetPicture(const std::vector<HangaMasterInfo>& list) {
    const CollectionSaveData& collection = SaveDataManager::Instance().CollectionData();
    for (const HangaMasterInfo& info : list) {
        HangaThumbnail& thumbnail = HangaThumbnail::Create(GetNode());
        const bool collected = collection.IsCollected(info.Rank, info.File);
        thumbnail.SetPicture(info.Rank, info.File, collected);
        thumbnail.ShowBadge(collected && collection.IsNewBadge(info.Rank, info.File));
        // A number listed twice would keep only its last thumbnail here, and Find would miss the
        // first.
        hangaDict[info.File] = &thumbnail;
        engine::Node& node = thumbnail.GetNode();
        node.SetName("Hanga" + std::to_string(info.File));
        engine::RectTransform::Of(node).Position(
            {static_cast<float>(info.PositionX), static_cast<float>(info.PositionY) + kOffsetY});
        node.SetLocalScale({kThumbnailScale, kThumbnailScale, 1});
        // Without a callback, tapping an uncollected print opens nothing.
        if (!collected) continue;
        engine::Ref<CollectionElement> self = this;
        // _clickCallback is read at the tap, so it may be set after SetPicture, as BuildPages
        // does.
        thumbnail.SetClickCallback([self](HangaThumbnail& tapped) {
            if (!self) return;
            // Tested again after the callback, which may have removed the thumbnail.
            engine::Ref<HangaThumbnail> keep = &tapped;
            if (self->_clickCallback) self->_clickCallback(tapped);
            if (keep) keep->ShowBadge(false);
        });
    }
}

void CollectionElement::UpdateBadge() {
    const CollectionSaveData& collection = SaveDataManager::Instance().CollectionData();
    for (const auto& [no, ref] : hangaDict) {
        HangaThumbnail* thumbnail = ref.Get();
        if (!thumbnail || !collection.IsCollected(thumbnail->Rank(), no)) continue;
        thumbnail->ShowBadge(collection.IsNewBadge(thumbnail->Rank(), no));
    }
}

HangaThumbnail* CollectionElement::Find(int no) const {
    const auto it = hangaDict.find(no);
    return it == hangaDict.end() ? nullptr : it->second.Get();
}

}  // namespace koikoi
