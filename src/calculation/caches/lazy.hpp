#pragma once

#include <optional>

/// The value in the slot, which is computed first when there is none.
template <class T, class Compute>
T& lazy(std::optional<T>& slot, Compute compute)
{
    if (!slot)
        slot = compute();
    return *slot;
}
