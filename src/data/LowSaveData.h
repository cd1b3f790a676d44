// Base of the six save records: each record owns its storage place and knows how to write itself, read
// itself back and give its JSON text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/KeyHolder.h"
#include "data/PreservationPlace.h"
#include "data/SaveJson.h"

namespace koikoi {

class LowSaveData {
public:
    enum class Mode : int { Prefs = 0, CompJson = 1 };

    LowSaveData();
    virtual ~LowSaveData() = default;
    LowSaveData(LowSaveData&&) = default;
    LowSaveData& operator=(LowSaveData&&) = default;

    void Save() { DoSave(); }
    void Load() { DoLoad(); }

    LowSaveData& SetupPrefs() { return Setup(Mode::Prefs); }
    LowSaveData& SetupCompJson() { return Setup(Mode::CompJson); }
    // Installs a new storage place; a mode other than the two logs "Not support." and keeps the old one.
    LowSaveData& Setup(Mode mode);

    // Loads this record from another record's current values through JSON and returns that JSON
    // (empty for no record).
    std::string CopyLow(LowSaveData* other);
    // A snapshot of the record as JSON text, and loading from such a snapshot (the storage place is
    // left as it was).
    std::string StoreBackupString() { return DoPluck(); }
    void RestoreBackupString(const std::string& text);

    // The current storage place (never null).
    const IPreservationPlace& Place() const { return *_mode; }
    // Exchanges the storage places of two records.
    void SwapPlace(LowSaveData& other) { std::swap(_mode, other._mode); }
    // The record's key in storage ("temp1" ... "temp6").
    virtual std::string StorageKey() const = 0;

protected:
    // Write the record's serialisable form under its key.
    virtual void DoSave() = 0;
    // Read the serialisable form under the record's key and copy it in; nothing stored leaves the record
    // unchanged. Failures throw.
    virtual void DoLoad() = 0;
    // The JSON text of the record's serialisable form.
    virtual std::string DoPluck() = 0;

    template <SaveForm T>
    void WriteData(const T& value, const std::string& key) {
        _mode->WriteData(value, key);
    }
    template <SaveForm T>
    std::optional<T> ReadData(const std::string& key) {
        return _mode->ReadData<T>(key);
    }
    template <SaveForm T>
    static std::string PluckData(const T& value) {
        return SaveJson::Pluck(value);
    }
    template <SaveForm T>
    static T PouchData(const std::string& json) {
        return SaveJson::Pouch<T>(json);
    }

private:
    std::unique_ptr<IPreservationPlace> _mode;
};

// The save, load and JSON steps shared by the records. `Record` provides:
//     static constexpr SaveKey kSaveKey;  struct SaveData (a SaveForm);
//     SaveData MakeData() const (starting from NewData());  void CopyData(const SaveData&);
template <class Record>
class SaveRecord : public LowSaveData {
public:
    static constexpr int CurrentFormatVersion = 1;

    std::string StorageKey() const override { return KeyHolder::Get(Record::kSaveKey); }

protected:
    // A new serialisable form with the header every record shares filled in; MakeData starts from it.
    auto NewData() const {
        typename Record::SaveData data;
        data.formatVersion = CurrentFormatVersion;
        return data;
    }

    void DoSave() override { WriteData(Self().MakeData(), KeyHolder::Get(Record::kSaveKey)); }
    void DoLoad() override {
        if (auto data = ReadData<typename Record::SaveData>(KeyHolder::Get(Record::kSaveKey)))
            Self().CopyData(*data);
    }
    std::string DoPluck() override { return PluckData(Self().MakeData()); }

private:
    Record& Self() { return static_cast<Record&>(*this); }
};

}  // namespace koikoi
