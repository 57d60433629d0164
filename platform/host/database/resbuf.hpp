#pragma once

#include "host/database/object_id.hpp"
#include "system/string.hpp"
#include "system/vectors.hpp"

#include <cstdint>
#include <variant>

/// The group codes that say what a result buffer holds.
namespace GroupCode {
inline constexpr std::int16_t kNone = -9999;
inline constexpr std::int16_t kText = 1;
inline constexpr std::int16_t kPoint = 10;
inline constexpr std::int16_t kReal = 40;
inline constexpr std::int16_t kInt16 = 70;
inline constexpr std::int16_t kInt32 = 90;
inline constexpr std::int16_t kInt64 = 160;
inline constexpr std::int16_t kVersion = 170; ///< held in 16 bits
inline constexpr std::int16_t kInt8 = 280;    ///< held in 16 bits
inline constexpr std::int16_t kBool = 290;    ///< held in 16 bits
inline constexpr std::int16_t kSoftPointer = 330;
inline constexpr std::int16_t kHardPointer = 340;
inline constexpr std::int16_t kXDataText = 1000;
inline constexpr std::int16_t kXDataApplication = 1001;
inline constexpr std::int16_t kXDataReal = 1040;
inline constexpr std::int16_t kXDataInt16 = 1070;
inline constexpr std::int16_t kXDataInt32 = 1071;
} // namespace GroupCode

/// A result buffer: one value with its group code.
struct resbuf {
    using Value =
        std::variant<std::monostate, std::int16_t, std::int32_t, std::int64_t, double, CString, Point3, KxDbObjectId>;

    std::int16_t code = GroupCode::kNone;
    Value value;

    /// The value, or a zero, empty or null one when it is of another type.
    template <class T>
    [[nodiscard]] T as() const
    {
        const T* held = std::get_if<T>(&value);
        return held ? *held : T{};
    }

    bool operator==(const resbuf&) const = default;
};

using ResbufChain = KxArray<resbuf>;
