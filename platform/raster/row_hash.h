// A 64-bit hash of a row of pixels (XXH3), with the widest vectors the processor has.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

uint64_t RowHash(const void* bytes, size_t size);

}  // namespace plat
