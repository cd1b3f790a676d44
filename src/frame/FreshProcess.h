// Tests and benchmarks that start the game several times in one process: forgets the storage, the
// resident managers and the cached pictures, so that the next start-up begins as a new run of the
// program would.
#pragma once

namespace koikoi {

void ForgetResidentStateAsANewProcess();

}  // namespace koikoi
