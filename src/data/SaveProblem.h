// What went wrong with the saved data in this run, for the player's notice on the title and for tools.
#pragma once

#include <string>
#include <vector>

#include "data/StorageError.h"

namespace koikoi {

struct SaveProblem {
    enum class Kind {
        RecordsSetAside,  // stored records could not be read: kept aside, those records start afresh
        StoreSetAside,    // the database could not be used: moved aside, a fresh store was made
        NotLoaded,        // the store could not be opened or read: defaults, nothing is saved
        NotSaved,         // a save failed
    };
    Kind kind = Kind::NotSaved;
    StoreFailure cause = StoreFailure::Other;  // NotLoaded, NotSaved
    // RecordsSetAside: the record keys (temp1 ... temp5); StoreSetAside: the name it was moved to.
    std::vector<std::string> what;
    std::string detail;  // the failure's text, for logs and tools
};

}  // namespace koikoi
