// Named float parameters of a drawing material, shared by everything drawn with it (the transition
// mask reads "_Progress": 1 uncovered, 0 covered).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace koikoi {

class Material {
public:
    float GetFloat(std::string_view name, float fallback = 0) const {
        const auto it = _floats.find(name);
        return it == _floats.end() ? fallback : it->second;
    }
    void SetFloat(std::string_view name, float value) { _floats.insert_or_assign(std::string(name), value); }

private:
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace koikoi
