// Callback types shared by fades, scene changes and dialogs.
#pragma once

#include <functional>

namespace koikoi {

struct CommonData {
    using VoidCallback = std::function<void()>;
    using IntCallback = std::function<void(int)>;
};

}  // namespace koikoi
