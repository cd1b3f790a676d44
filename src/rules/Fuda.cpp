/*
 * Hands out the compile-time card table by reference, without copying.
 */
#include "rules/Fuda.h"

namespace koikoi {

const std::array<int, Constant::FudaNum>& Fuda::FudaList() {
    return fuda_detail::kTable;
}

}  // namespace koikoi
