#pragma once

#include "host/database/object_id.hpp"
#include "system/status.hpp"
#include "system/vectors.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

/// What a filer has written: bytes, in which an id is a position in a table, so that ids can be translated without
/// knowing the format around them.
struct KxDbStream {
    std::string bytes;
    KxDbObjectIdArray ids;
    KxDbObjectIdArray hardIds; ///< those of them that a hard pointer holds

    bool operator==(const KxDbStream&) const = default;
};

/// Writes values to a stream in memory and reads them back in the same order; reading begins at the start.
///
/// The first failure sticks: after it nothing is written and every read gives zero, empty or null. So filing code
/// runs straight through and returns `status()` at its end.
class KxDbDwgFiler {
public:
    enum class Type {
        boolean,
        int16,
        uint16,
        int32,
        uint32,
        int64,
        real,
        string,
        point2d,
        point3d,
        vector3d,
        softPointer,
        hardPointer
    };

    KxDbDwgFiler() = default;
    explicit KxDbDwgFiler(KxDbStream content) : mStream(std::move(content)) {}

    [[nodiscard]] ErrorStatus status() const { return mStatus; }
    [[nodiscard]] bool ok() const { return succeeded(mStatus); }

    /// Sets the status unless a failure is there already, and returns the one that holds.
    ErrorStatus fail(ErrorStatus failure);

    void writeBool(bool value);
    void writeInt16(std::int16_t value);
    void writeUInt16(std::uint16_t value);
    void writeInt32(std::int32_t value);
    void writeUInt32(std::uint32_t value);
    void writeInt64(std::int64_t value);
    void writeDouble(double value);
    void writeString(std::string_view value);
    void writePoint2d(const Point2& value);
    void writePoint3d(const Point3& value);
    void writeVector3d(const Vector3& value);

    /// A hard pointer keeps its object from being purged, and takes it along into another drawing.
    void writeHardPointerId(KxDbObjectId id);
    void writeSoftPointerId(KxDbObjectId id);

    bool readBool();
    std::int16_t readInt16();
    std::uint16_t readUInt16();
    std::int32_t readInt32();
    std::uint32_t readUInt32();
    std::int64_t readInt64();
    double readDouble();
    CString readString();
    Point2 readPoint2d();
    Point3 readPoint3d();
    Vector3 readVector3d();
    KxDbObjectId readHardPointerId() { return readId(); }
    KxDbObjectId readSoftPointerId() { return readId(); }

    /// Several values, each filed as its own C++ type says; an enumeration as its underlying type, an id as a soft
    /// pointer, a matrix as the twelve doubles of its upper rows.
    template <class... Values>
    void write(const Values&... values)
    {
        (writeValue(values), ...);
    }

    template <class... Values>
    void read(Values&... values)
    {
        (readValue(values), ...);
    }

    /// The length of a list; one that `Count` cannot hold fails with `countOverflow`.
    template <class Count = std::uint16_t>
    void writeCount(std::size_t count)
    {
        if (std::cmp_greater(count, std::numeric_limits<Count>::max()))
            fail(ErrorStatus::countOverflow);
        write(static_cast<Count>(count));
    }

    /// Fails, and gives 0, for a length that the rest of the stream cannot fill.
    template <class Count = std::uint16_t>
    std::size_t readCount()
    {
        Count count{};
        read(count);
        return checkedCount(count);
    }

    /// A count, then `writeItem(item)` for each.
    template <class Count = std::uint16_t, class List, class WriteItem>
    void writeList(const List& list, WriteItem writeItem)
    {
        writeCount<Count>(list.size());
        for (const auto& item : list)
            writeItem(item);
    }

    /// A count, then `readItem()` that often, or until the filer fails.
    template <class Count = std::uint16_t, class ReadItem>
    void readList(ReadItem readItem)
    {
        for (std::size_t left = readCount<Count>(); left > 0 && ok(); --left)
            readItem();
    }

    [[nodiscard]] const KxDbStream& stream() const { return mStream; }
    [[nodiscard]] KxDbStream takeStream() && { return std::move(mStream); }
    [[nodiscard]] std::size_t remaining() const { return mStream.bytes.size() - mPosition; }

    /// From now on notes the type of each value written, so that a format can be checked.
    void startTrace() { mTracing = true; }
    [[nodiscard]] const KxArray<Type>& trace() const { return mTrace; }

private:
    void writeValue(std::same_as<bool> auto value) { writeBool(value); }
    void writeValue(std::int16_t value) { writeInt16(value); }
    void writeValue(std::uint16_t value) { writeUInt16(value); }
    void writeValue(std::int32_t value) { writeInt32(value); }
    void writeValue(std::uint32_t value) { writeUInt32(value); }
    void writeValue(std::int64_t value) { writeInt64(value); }
    void writeValue(double value) { writeDouble(value); }
    void writeValue(std::string_view value) { writeString(value); }
    void writeValue(const Point2& value) { writePoint2d(value); }
    void writeValue(const Point3& value) { writePoint3d(value); }
    void writeValue(const Vector3& value) { writeVector3d(value); }
    void writeValue(const Matrix3& value);
    void writeValue(KxDbObjectId value) { writeSoftPointerId(value); }

    template <class Enum>
    requires std::is_enum_v<Enum>
    void writeValue(Enum value) { writeValue(static_cast<std::underlying_type_t<Enum>>(value)); }

    void readValue(bool& value) { value = readBool(); }
    void readValue(std::int16_t& value) { value = readInt16(); }
    void readValue(std::uint16_t& value) { value = readUInt16(); }
    void readValue(std::int32_t& value) { value = readInt32(); }
    void readValue(std::uint32_t& value) { value = readUInt32(); }
    void readValue(std::int64_t& value) { value = readInt64(); }
    void readValue(double& value) { value = readDouble(); }
    void readValue(CString& value) { value = readString(); }
    void readValue(Point2& value) { value = readPoint2d(); }
    void readValue(Point3& value) { value = readPoint3d(); }
    void readValue(Vector3& value) { value = readVector3d(); }
    void readValue(Matrix3& value);
    void readValue(KxDbObjectId& value) { value = readId(); }

    template <class Enum>
    requires std::is_enum_v<Enum>
    void readValue(Enum& value)
    {
        std::underlying_type_t<Enum> number{};
        readValue(number);
        value = static_cast<Enum>(number);
    }

    struct IdEntry {
        std::uint32_t number = 0; ///< its position in the table, counted from 1
        bool isHard = false;
    };

    template <class... Numbers>
    void put(Type type, Numbers... numbers);
    template <class Number>
    Number take();
    std::string_view takeBytes(std::size_t count);
    void writeId(Type type, KxDbObjectId id);
    KxDbObjectId readId();
    std::size_t checkedCount(std::int64_t count);

    KxDbStream mStream;
    std::unordered_map<KxDbObjectId, IdEntry> mIdEntries;
    std::size_t mPosition = 0;
    ErrorStatus mStatus = ErrorStatus::ok;
    bool mTracing = false;
    KxArray<Type> mTrace;
};
