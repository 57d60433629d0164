#pragma once

/// The cells in which the data classes show their values in the grids of the user-interface module.

#include "framework/array.hpp"
#include "host/database/color.hpp"
#include "system/string.hpp"

#include <cstdint>

struct CsCellID {
    static const CsCellID nullId;

    std::int32_t mRow = -1;
    std::int32_t mColumn = -1;

    [[nodiscard]] bool isValid() const { return mRow >= 0 && mColumn >= 0; }
    bool operator==(const CsCellID&) const = default;
};

inline constexpr CsCellID CsCellID::nullId;

/// The bits of a cell's data word: the type of its value, and which of its marks apply.
namespace CellBits {
inline constexpr std::uint32_t kText = 0x4;
inline constexpr std::uint32_t kBoolean = 0x8;
inline constexpr std::uint32_t kCategoryRow = 0x10;
inline constexpr std::uint32_t kInteger = 0x200;
inline constexpr std::uint32_t kLength = 0x400;
inline constexpr std::uint32_t kArea = 0x1000;
inline constexpr std::uint32_t kPercentage = 0x8000;
inline constexpr std::uint32_t kHeader = 1U << 18;
inline constexpr std::uint32_t kDisabledApplies = 1U << 25;
inline constexpr std::uint32_t kModifiedApplies = 1U << 26;
inline constexpr std::uint32_t kCategoryApplies = 1U << 27;

/// The two words that cells start from.
inline constexpr std::uint32_t kTemplate = 0x10F;
inline constexpr std::uint32_t kPlainTemplate = 0x10E;
} // namespace CellBits

enum class eCellEditor : std::int32_t { none = 0, number = 1, button = 2, checkBox = 5, text = 8, dropDown = 9 };

/// How a cell is displayed.
struct CsCellItem {
    static constexpr std::uint32_t kDefaultColour = 0xFF000000;
    static constexpr std::uint32_t kGrey = 0x8C8C8C;

    std::int32_t mFormat = 0;
    std::int32_t mSecondFormat = 0;
    CString mText;
    CString mSecondText; ///< such as the caption of a header cell
    KxCmColor mTextColour;
    std::int32_t mAttribute = -1; ///< the state of a check box
    std::uint32_t mBackgroundColour = kDefaultColour;
    std::uint32_t mSecondColour = kDefaultColour;
    std::uint32_t mThirdColour = kGrey;
    bool mDisabled = false;
    std::uint64_t mReserved = 0;
    bool mModified = false; ///< the cell shows an edited value
    eCellEditor mEditor = eCellEditor::none;
    bool mCategory = false;
};

struct CsCellData {
    CsCellID mId;
    CsCellItem mItem;
    std::uint32_t mDataWord = 0; ///< of `CellBits`
    std::int32_t mInteger = 0;
    double mDouble = 0;
    double mPrecision = 0.01;
    KxCmColor mColour{KxCmColor::kByBlock};

    /// A cell with this one's address, formats, editor and values, but without its texts, colours and marks.
    [[nodiscard]] CsCellData blankCopy() const;
};

/// Which grid operation is meant, and on which cells.
class VyrCsDataUIContext {
public:
    enum class eContextType : std::int32_t { none = 0, display = 5, save = 6 };

    VyrCsDataUIContext() = default;
    explicit VyrCsDataUIContext(eContextType type) : mType(type) {}
    VyrCsDataUIContext(const VyrCsDataUIContext&) = default;
    VyrCsDataUIContext(VyrCsDataUIContext&&) = default;
    VyrCsDataUIContext& operator=(const VyrCsDataUIContext&) = default;
    VyrCsDataUIContext& operator=(VyrCsDataUIContext&&) = default;
    virtual ~VyrCsDataUIContext() = default;

    std::int16_t mFirstWord = 1;
    eContextType mType = eContextType::none;
    std::int32_t mColumn = -1;
    std::int32_t mRow = -1;
    CsArray<int> mRows; ///< the selected rows of an edit that concerns several
};
