// The storage places of a save record: the preferences store, the compressed JSON file store, and an
// in-memory place that reads a given JSON text (to copy a record through JSON).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/SaveJson.h"

namespace koikoi {

class IPreservationPlace {
public:
    virtual ~IPreservationPlace() = default;

    template <SaveForm T>
    void WriteData(const T& data, const std::string& key) {
        WriteJson(SaveJson::Pluck(data), key);
    }
    // Nothing when nothing usable is stored under the key.
    template <SaveForm T>
    std::optional<T> ReadData(const std::string& key) {
        std::optional<T> result;
        ReadJson(key, [&](const std::string& json) { result = SaveJson::Pouch<T>(json); });
        return result;
    }

protected:
    // Accepts a record's JSON text, throwing when it is not valid for the record.
    using JsonReader = std::function<void(const std::string& json)>;
    virtual void WriteJson(const std::string& json, const std::string& key) = 0;
    virtual void ReadJson(const std::string& key, const JsonReader& accept) = 0;
};

class ModePrefs final : public IPreservationPlace {
protected:
    void WriteJson(const std::string& json, const std::string& key) override;
    void ReadJson(const std::string& key, const JsonReader& accept) override;
};

class ModeCompJson final : public IPreservationPlace {
protected:
    void WriteJson(const std::string& json, const std::string& key) override;
    void ReadJson(const std::string& key, const JsonReader& accept) override;
};

class ModeCopy final : public IPreservationPlace {
public:
    explicit ModeCopy(std::string storeJson) : StoreJson(std::move(storeJson)) {}
    std::string StoreJson;

protected:
    // Writes nothing; every key reads StoreJson.
    void WriteJson(const std::string&, const std::string&) override {}
    void ReadJson(const std::string&, const JsonReader& accept) override { accept(StoreJson); }
};

}  // namespace koikoi
