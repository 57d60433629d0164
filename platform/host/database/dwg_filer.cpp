#include "host/database/dwg_filer.hpp"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "numbers are filed with their lowest byte first");

ErrorStatus KxDbDwgFiler::fail(ErrorStatus failure)
{
    if (ok())
        mStatus = failure;
    return mStatus;
}

template <class... Numbers>
void KxDbDwgFiler::put(Type type, Numbers... numbers)
{
    if (!ok())
        return;
    if (mTracing)
        mTrace.push_back(type);
    (mStream.bytes.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
}

template <class Number>
Number KxDbDwgFiler::take()
{
    Number number{};
    if (const std::string_view bytes = takeBytes(sizeof number); ok())
        std::memcpy(&number, bytes.data(), sizeof number);
    return number;
}

std::string_view KxDbDwgFiler::takeBytes(std::size_t count)
{
    if (count > remaining())
        fail(ErrorStatus::endOfStream);
    if (!ok())
        return {};
    return std::string_view(mStream.bytes).substr(std::exchange(mPosition, mPosition + count), count);
}

std::size_t KxDbDwgFiler::checkedCount(std::int64_t count)
{
    if (count < 0)
        fail(ErrorStatus::damagedStream);
    else if (std::cmp_greater(count, remaining()))
        fail(ErrorStatus::endOfStream);
    return ok() ? static_cast<std::size_t>(count) : 0;
}

void KxDbDwgFiler::writeBool(bool value)
{
    put(Type::boolean, static_cast<std::uint8_t>(value));
}

void KxDbDwgFiler::writeInt16(std::int16_t value)
{
    put(Type::int16, value);
}

void KxDbDwgFiler::writeUInt16(std::uint16_t value)
{
    put(Type::uint16, value);
}

void KxDbDwgFiler::writeInt32(std::int32_t value)
{
    put(Type::int32, value);
}

void KxDbDwgFiler::writeUInt32(std::uint32_t value)
{
    put(Type::uint32, value);
}

void KxDbDwgFiler::writeInt64(std::int64_t value)
{
    put(Type::int64, value);
}

void KxDbDwgFiler::writeDouble(double value)
{
    put(Type::real, value);
}

void KxDbDwgFiler::writeString(std::string_view value)
{
    if (!std::in_range<std::uint32_t>(value.size()))
        fail(ErrorStatus::countOverflow);
    put(Type::string, static_cast<std::uint32_t>(value.size()));
    if (ok())
        mStream.bytes += value;
}

void KxDbDwgFiler::writePoint2d(const Point2& value)
{
    put(Type::point2d, value.x, value.y);
}

void KxDbDwgFiler::writePoint3d(const Point3& value)
{
    put(Type::point3d, value.x, value.y, value.z);
}

void KxDbDwgFiler::writeVector3d(const Vector3& value)
{
    put(Type::vector3d, value.x, value.y, value.z);
}

void KxDbDwgFiler::writeValue(const Matrix3& value)
{
    for (const double entry : value.rows())
        writeDouble(entry);
}

void KxDbDwgFiler::writeHardPointerId(KxDbObjectId id)
{
    writeId(Type::hardPointer, id);
}

void KxDbDwgFiler::writeSoftPointerId(KxDbObjectId id)
{
    writeId(Type::softPointer, id);
}

void KxDbDwgFiler::writeId(Type type, KxDbObjectId id)
{
    if (!id || !ok())
        return put(type, std::uint32_t{0});

    IdEntry& entry = mIdEntries[id];
    if (entry.number == 0) {
        mStream.ids.push_back(id);
        entry.number = static_cast<std::uint32_t>(mStream.ids.size());
    }
    if (type == Type::hardPointer && !std::exchange(entry.isHard, true))
        mStream.hardIds.push_back(id);
    put(type, entry.number);
}

bool KxDbDwgFiler::readBool()
{
    return take<std::uint8_t>() != 0;
}

std::int16_t KxDbDwgFiler::readInt16()
{
    return take<std::int16_t>();
}

std::uint16_t KxDbDwgFiler::readUInt16()
{
    return take<std::uint16_t>();
}

std::int32_t KxDbDwgFiler::readInt32()
{
    return take<std::int32_t>();
}

std::uint32_t KxDbDwgFiler::readUInt32()
{
    return take<std::uint32_t>();
}

std::int64_t KxDbDwgFiler::readInt64()
{
    return take<std::int64_t>();
}

double KxDbDwgFiler::readDouble()
{
    return take<double>();
}

CString KxDbDwgFiler::readString()
{
    return CString(takeBytes(readUInt32()));
}

Point2 KxDbDwgFiler::readPoint2d()
{
    return take<Point2>();
}

Point3 KxDbDwgFiler::readPoint3d()
{
    return take<Point3>();
}

Vector3 KxDbDwgFiler::readVector3d()
{
    return take<Vector3>();
}

void KxDbDwgFiler::readValue(Matrix3& value)
{
    value = Matrix3::fromRows(take<Matrix3::Rows>());
}

KxDbObjectId KxDbDwgFiler::readId()
{
    const std::uint32_t number = readUInt32();
    if (number > mStream.ids.size())
        fail(ErrorStatus::damagedStream);
    return ok() && number > 0 ? mStream.ids[number - 1] : KxDbObjectId{};
}
