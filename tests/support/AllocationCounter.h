#pragma once

#include <cstddef>

// Allocations made by the whole test binary so far.
std::size_t ZpTestAllocationCount();
