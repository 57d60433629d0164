/*
 * Packs a renovation filter and the level and drawing texts of rooms into chains of nodes, and
 * unpacks them again. Writer and reader treat the room chains as one stream of words and hide
 * where a chain ends, so the record's methods deal just with counts and texts. The filter chain
 * has to exist before the writer starts, because the writer appends its chains behind it.
 */
#include "model/styles/persistent_data_record.hpp"

#include "system/text.hpp"

#include <limits>
#include <optional>

namespace {

using Record = VyrRbkCalculationStyleData_ExtendedPersistentData;

// Serves as two limits: the highest count that fits in a word, and the most nodes put in one
// chain.
constexpr std::size_t kLargestCount = std::numeric_limits<std::uint16_t>::max();
constexpr std::size_t kFilterChain = 0;
constexpr std::size_t kFirstRoomChain = 1;

// Words above 32767 turn negative here and are turned back on reading: 40000 is stored as -25536
// and read as 40000.
template <class Value>
resbuf nodeOf(Value value)
{
    return {GroupCode::kInt16, static_cast<std::int16_t>(value)};
}

/// The room chains as one run of 16-bit words.
class WordWriter {
public:
    explicit WordWriter(KxArray<ResbufChain>& chains) : mChains(chains) { mChains.emplace_back(); }

    void writeCount(std::size_t count)
    {
        // Once set, the mark stays. Writing goes on with a shortened count, so the chains are
        // valid only if status() is ok.
        mOverflowed = mOverflowed || count > kLargestCount;
        write(static_cast<std::uint16_t>(count));
    }

    void writeText(const CString& text)
    {
        const auto units = toUtf16(text);
        writeCount(units.size());
        for (const char16_t unit : units)
            write(unit);
    }

    [[nodiscard]] ErrorStatus status() const { return mOverflowed ? ErrorStatus::countOverflow : ErrorStatus::ok; }

private:
    void write(std::uint16_t word)
    {
        // The 65536th word opens the next chain.
        if (mChains.back().size() == kLargestCount)
            mChains.emplace_back();
        mChains.back().push_back(nodeOf(word));
    }

    KxArray<ResbufChain>& mChains;
    bool mOverflowed = false;
};

/// A node of another group code takes up its place, but has no value.
class WordReader {
public:
    explicit WordReader(const KxArray<ResbufChain>& chains) : mChains(chains) {}

    std::size_t readCount() { return read().value_or(0); }

    CString readText()
    {
        std::u16string units;
        // A node without a value still uses up one of the text's places, which keeps the texts
        // after it aligned. Stopping at the end keeps a large false count from looping on.
        for (std::size_t left = readCount(); left > 0 && !ranOut(); --left) {
            if (const auto unit = read())
                units.push_back(*unit);
        }
        return fromUtf16(units);
    }

    // Turns true only when a read goes past the last node, not when that node is taken, so a room
    // that ends exactly there still counts as complete.
    [[nodiscard]] bool ranOut() const { return mChain == mChains.size(); }

private:
    std::optional<std::uint16_t> read()
    {
        // Moves past finished and empty chains before reading.
        for (; !ranOut() && mNode == mChains[mChain].size(); mNode = 0)
            ++mChain;
        if (ranOut())
            return std::nullopt;
        const resbuf& node = mChains[mChain][mNode++];
        if (node.code != GroupCode::kInt16)
            return std::nullopt;
        return static_cast<std::uint16_t>(node.as<std::int16_t>());
    }

    const KxArray<ResbufChain>& mChains;
    std::size_t mChain = kFirstRoomChain;
    std::size_t mNode = 0;
};

} // namespace

ErrorStatus Record::readDataFromBuffer()
{
    const auto lacks = [&](std::size_t chain) { return chain >= mChains.size() || mChains[chain].empty(); };
    if (mTypeId != kTypeId)
        return ErrorStatus::notApplicable;
    if (lacks(kFilterChain))
        return ErrorStatus::missingInput;
    if (const resbuf& node = mChains[kFilterChain].front(); node.code == GroupCode::kInt16)
        mRenovationFilter = static_cast<eRenovationFilter>(node.as<std::int16_t>());
    // By now the filter may have been taken, even though the result is an error; the room lists
    // are still untouched.
    if (lacks(kFirstRoomChain))
        return ErrorStatus::missingInput;

    mZoneLevels.clear();
    mZoneDrawings.clear();
    WordReader words(mChains);
    for (std::size_t left = words.readCount(); left > 0; --left) {
        auto level = words.readText();
        auto drawing = words.readText();
        if (words.ranOut())
            break;
        mZoneLevels.push_back(std::move(level));
        mZoneDrawings.push_back(std::move(drawing));
    }
    return ErrorStatus::ok;
}

ErrorStatus Record::writeDataToBuffer()
{
    if (mTypeId != kTypeId)
        return ErrorStatus::notApplicable;
    mChains.assign(1, ResbufChain{nodeOf(mRenovationFilter)});
    // Level and drawing are paired by index. On a mismatch the buffer is left with the filter
    // chain alone.
    if (mZoneLevels.size() != mZoneDrawings.size())
        return ErrorStatus::unsuitable;

    WordWriter words(mChains);
    words.writeCount(mZoneLevels.size());
    for (std::size_t room = 0; room < mZoneLevels.size(); ++room) {
        words.writeText(mZoneLevels[room]);
        words.writeText(mZoneDrawings[room]);
    }
    return words.status();
}

std::unique_ptr<VyrCsExtendedData> Record::clone() const
{
    return std::make_unique<Record>(*this);
}
