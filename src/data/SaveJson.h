// JSON of the save records: nlohmann ordered_json (members in declaration order). A record's
// serialisable form lists its members once, in stored order, with Fields(); writing and reading follow
// that list. Readers are checked: a wrongly typed member or a number outside the field's range is a
// RecordFormatError naming the member; a missing member (or null) keeps the form's default.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/StorageError.h"

namespace koikoi {

using Json = nlohmann::ordered_json;

// A serialisable form of a record (its nested SaveData).
template <class T>
concept SaveForm = requires(const T& form, const Json& json) {
    { form.ToJson() } -> std::same_as<Json>;
    { T::FromJson(json) } -> std::same_as<T>;
};

// One stored member: its JSON name and the form's field.
template <class Form, class T>
struct SaveField {
    std::string_view name;
    T Form::*member;
};
template <class Form, class T>
SaveField(std::string_view, T Form::*) -> SaveField<Form, T>;

// A form whose members are listed by Fields().
template <class T>
concept FieldForm = requires {
    T::Fields();
};

namespace SaveJson {

// Deepest nesting of arrays and objects a stored record may have (the records need 4); deeper text is
// damage, refused before parsing so that nothing walks it recursively.
inline constexpr int kMaxDepth = 64;

// Throws RecordFormatError for text that is not JSON or is nested deeper than kMaxDepth.
Json Parse(std::string_view text);

template <SaveForm T>
std::string Pluck(const T& form) {
    return form.ToJson().dump();
}
template <SaveForm T>
T Pouch(std::string_view text) {
    return T::FromJson(Parse(text));
}

void RequireObject(const Json& json, std::string_view what);

// A float written with the fewest digits that read back as the same float ("0.8", not "0.800000011...").
Json FloatValue(float value);

// Values of the member types.
inline Json ToValue(int value) {
    return value;
}
inline Json ToValue(bool value) {
    return value;
}
inline Json ToValue(float value) {
    return FloatValue(value);
}
template <FieldForm Form>
Json ToValue(const Form& form);
template <class T>
Json ToValue(const std::vector<T>& values) {
    Json::array_t array;
    array.reserve(values.size());
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool>) {
        for (const T v : values) array.emplace_back(v);  // built in place: large arrays stay cheap
    } else {
        for (const T& v : values) array.push_back(ToValue(v));
    }
    return Json(std::move(array));
}

void FromValue(const Json& value, std::string_view key, int& out);
void FromValue(const Json& value, std::string_view key, bool& out);
void FromValue(const Json& value, std::string_view key, float& out);
void FromValue(const Json& value, std::string_view key, std::vector<bool>& out);
[[noreturn]] void WrongType(std::string_view key, std::string_view expected, const Json& value);
template <FieldForm Form>
void FromValue(const Json& value, std::string_view key, Form& out);
template <class T>
void FromValue(const Json& value, std::string_view key, std::vector<T>& out) {
    if (!value.is_array()) WrongType(key, "an array", value);
    out.assign(value.size(), T{});
    for (size_t i = 0; i < value.size(); ++i) FromValue(value[i], key, out[i]);
}

// Every listed member, in order.
template <FieldForm Form>
Json ToValue(const Form& form) {
    Json json = Json::object();
    std::apply(
        [&](const auto&... field) { ((json[std::string(field.name)] = ToValue(form.*field.member)), ...); },
        Form::Fields());
    return json;
}

// Every listed member that is present; the others keep the form's defaults.
template <FieldForm Form>
void FromValue(const Json& value, std::string_view key, Form& out) {
    if (!value.is_object()) WrongType(key, "an object", value);
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    const auto it = value.find(field.name);
                    if (it != value.end() && !it->is_null()) FromValue(*it, field.name, out.*field.member);
                }(),
                ...);
        },
        Form::Fields());
}

template <FieldForm Form>
Form FromJson(const Json& json, std::string_view what) {
    RequireObject(json, what);
    Form form;
    FromValue(json, what, form);
    return form;
}

}  // namespace SaveJson

// Copy stored length: every stored entry goes to the record's array; a stored array longer than the
// record's fails, a shorter one leaves the remaining entries as they were.
template <class T, class U, size_t N>
void CopyStoredLength(const std::vector<U>& stored, std::array<T, N>& record, std::string_view member) {
    if (stored.size() > N)
        throw RecordFormatError("member '" + std::string(member) + "' has " + std::to_string(stored.size()) +
                                " entries; the record holds " + std::to_string(N));
    std::copy(stored.begin(), stored.end(), record.begin());
}

// Copy record length: the record's array takes the first N stored entries; fewer than N fails.
template <class T, class U, size_t N>
void CopyRecordLength(const std::vector<U>& stored, std::array<T, N>& record, std::string_view member) {
    if (stored.size() < N)
        throw RecordFormatError("member '" + std::string(member) + "' has " + std::to_string(stored.size()) +
                                " entries; the record needs " + std::to_string(N));
    std::copy(stored.begin(), stored.begin() + N, record.begin());
}

template <class T, size_t N>
std::vector<T> ToVector(const std::array<T, N>& values) {
    return std::vector<T>(values.begin(), values.end());
}

}  // namespace koikoi

// Declares the JSON conversions of a form that lists Fields(); WHAT names it in failures.
#define KOIKOI_SAVE_FORM(FORM, WHAT)                           \
    ::koikoi::Json ToJson() const {                            \
        return ::koikoi::SaveJson::ToValue(*this);             \
    }                                                          \
    static FORM FromJson(const ::koikoi::Json& json) {         \
        return ::koikoi::SaveJson::FromJson<FORM>(json, WHAT); \
    }
