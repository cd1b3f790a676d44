// A master table: rows under int keys, enumerated in insertion order (a replaced row keeps its place).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Format.h"
#include "core/Log.h"

namespace koikoi {

// Stores master rows in a vector and keeps a hash map from each id to its position there, which
// gives lookup by id and enumeration in insertion order at once. Rows enter through AddMasterInfo
// or a derived class, and GetMasterInfo reads them, falling back to T::Null() so that callers
// always get a reference.
template <class T>
class BasicStylobate {
public:
    // Entries in insertion order.
    class Dictionary {
    public:
        const std::vector<std::pair<int, T>>& Entries() const { return _entries; }
        size_t Count() const { return _entries.size(); }
        bool Contains(int id) const { return _index.contains(id); }
        // The pointer holds only until Clear or until Set adds a new id, which may move the rows.
        const T* Find(int id) const {
            const auto it = _index.find(id);
            return it == _index.end() ? nullptr : &_entries[it->second].second;
        }
        // Setting 7, 3 and then 7 again leaves the order 7, 3, with the newer row under 7.
        void Set(int id, T info) {
            if (const auto it = _index.find(id); it != _index.end()) {
                _entries[it->second].second = std::move(info);
                return;
            }
            // The size before the append is the new row's position, so this must come first.
            _index.emplace(id, _entries.size());
            _entries.emplace_back(id, std::move(info));
        }
        void Clear() {
            _entries.clear();
            _index.clear();
        }

    private:
        // Rows are never removed singly, so the positions in the index stay right.
        std::vector<std::pair<int, T>> _entries;
        std::unordered_map<int, size_t> _index;
    };

    explicit BasicStylobate(std::string_view typeName) : _typeName(typeName) {}

    void ClearMasterInfo() { masterInfoDic.Clear(); }
    const Dictionary& GetMasterInfoDic() const { return masterInfoDic; }
    void AddMasterInfo(int id, T info) { masterInfoDic.Set(id, std::move(info)); }
    bool ContainsKey(int id) const { return masterInfoDic.Contains(id); }

    // The row under `id`, or T's shared null row (with a warning) when there is none.
    const T& GetMasterInfo(int id) const {
        if (const T* info = masterInfoDic.Find(id)) return *info;
        // An empty table gets its own message, which tells a lookup before loading from an unknown
        // id.
        if (masterInfoDic.Count() == 0)
            Log::Warning(Format("Not initialize access to master. id:{0}. {1}", id, _typeName));
        else
            Log::Warning(Format("Not find master. id:{0}. {1}", id, _typeName));
        return T::Null();
    }

protected:
    Dictionary masterInfoDic;

private:
    std::string _typeName;
};

}  // namespace koikoi
