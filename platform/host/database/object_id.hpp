#pragma once

#include "system/string.hpp"

#include <compare>
#include <cstdint>
#include <functional>

class KxDbDatabase;
class KxRxClass;

/// The number of an object within its drawing.
struct KxDbHandle {
    std::uint64_t value = 0;

    /// In upper-case hexadecimal digits.
    [[nodiscard]] CString toText() const;
    auto operator<=>(const KxDbHandle&) const = default;
};

/// Names an object of any open drawing. Ids are ordered by creation and never given twice, so one that outlives its
/// object, or its drawing, is harmless: it just counts as erased.
class KxDbObjectId {
public:
    constexpr KxDbObjectId() = default;
    constexpr explicit KxDbObjectId(std::uint64_t serial) : mSerial(serial) {}

    /// Holds within this process only; whatever is stored goes through a filer.
    [[nodiscard]] constexpr std::uint64_t serial() const { return mSerial; }

    [[nodiscard]] constexpr bool isNull() const { return mSerial == 0; }
    constexpr explicit operator bool() const { return !isNull(); }

    /// Known to a drawing, erased or not.
    [[nodiscard]] bool isValid() const;

    /// Erased, by itself or with an owner, or gone altogether. The null id is not erased.
    [[nodiscard]] bool isErased() const;

    /// Neither null nor erased.
    [[nodiscard]] bool isLive() const { return !isNull() && !isErased(); }

    // Null or empty for an id that is not valid.
    [[nodiscard]] KxDbDatabase* database() const;
    [[nodiscard]] KxRxClass* objectClass() const;
    [[nodiscard]] KxDbHandle handle() const;
    [[nodiscard]] KxDbObjectId ownerId() const;

    /// The name under which a dictionary or symbol table holds the object.
    [[nodiscard]] CString key() const;

    [[nodiscard]] bool isKindOf(const KxRxClass* base) const;

    auto operator<=>(const KxDbObjectId&) const = default;

private:
    std::uint64_t mSerial = 0;
};

using KxDbObjectIdArray = KxArray<KxDbObjectId>;

template <>
struct std::hash<KxDbObjectId> {
    std::size_t operator()(KxDbObjectId id) const noexcept { return id.serial(); }
};
