/*
 * Builds a record's storage name from its enum number, so GameData (4) gives "temp4".
 */
#include "data/KeyHolder.h"

#include "core/Format.h"

namespace koikoi {

std::string KeyHolder::Get(SaveKey saveKey) {
    return Format("temp{0:D}", static_cast<int>(saveKey));
}

}  // namespace koikoi
