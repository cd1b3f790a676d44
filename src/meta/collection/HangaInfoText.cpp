/*
 * Turns a catalogue record into display texts, choosing the language at the moment of the call, so
 * texts already handed out do not follow a later change of language.
 */
#include "meta/collection/HangaInfoText.h"

#include "core/Format.h"
#include "data/MasterDataManager.h"
#include "frame/MessageManager.h"

namespace koikoi {

HangaInfoText HangaInfoText::Of(const HangaMasterInfo& info) {
    MessageManager& messages = MessageManager::Instance();
    const bool japanese = messages.GetLanguage() == SystemLanguage::Japanese;
    HangaInfoText text;
    text.title = japanese ? info.Title : info.TitleEn;
    text.artist = Format(messages.Get("artist_format"), japanese ? info.Artist : info.ArtistEn);
    text.year = Format(messages.Get("year_format"), info.Year);
    return text;
}

std::optional<HangaInfoText> HangaInfoText::Find(int rank, int no) {
    // A missing print comes back as a record that reports IsNull, so this is tested before Of
    // reads it.
    const HangaMasterInfo& info =
        MasterDataManager::Instance().HangaDataBase().GetMasterInfo(HangaDataBase::GetKey(rank, no));
    if (info.IsNull()) return std::nullopt;
    return Of(info);
}

}  // namespace koikoi
