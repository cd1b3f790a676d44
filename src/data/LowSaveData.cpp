#include "data/LowSaveData.h"

#include "core/Log.h"

namespace koikoi {

LowSaveData::LowSaveData() : _mode(std::make_unique<ModePrefs>()) {}

LowSaveData& LowSaveData::Setup(Mode mode) {
    switch (mode) {
        case Mode::Prefs:
            _mode = std::make_unique<ModePrefs>();
            break;
        case Mode::CompJson:
            _mode = std::make_unique<ModeCompJson>();
            break;
        default:
            Log::Warning("Not support.");
            break;
    }
    return *this;
}

std::string LowSaveData::CopyLow(LowSaveData* other) {
    if (!other) return {};
    std::string json = other->DoPluck();
    RestoreBackupString(json);
    return json;
}

void LowSaveData::RestoreBackupString(const std::string& text) {
    // The copy place reads `text` for any key; the record's own place comes back even if the load fails.
    std::unique_ptr<IPreservationPlace> kept = std::exchange(_mode, std::make_unique<ModeCopy>(text));
    struct PutBack {
        LowSaveData& self;
        std::unique_ptr<IPreservationPlace>& kept;
        ~PutBack() { self._mode = std::move(kept); }
    } putBack{*this, kept};
    DoLoad();
}

}  // namespace koikoi
