/*
 * Turns typed values into nodes with a group code, and such nodes back into values. The writers
 * append to the chain, and the readers take nodes from the front of a cursor through one checked
 * step. Compound values are plain runs of reals without a marker or count, so a caller must read
 * values in the order in which they were written. No state is kept besides the chain and the
 * cursor passed in.
 */
#include "framework/xrecord_manager.hpp"

namespace {

// Stored is the type the node holds, Value the type the caller wants. Value and cursor change only
// on success, so after a failure the caller can try another reader at the same node.
template <class Stored, class Value>
ErrorStatus take(ResbufCursor& cursor, std::int16_t code, Value& value)
{
    if (cursor.empty())
        return ErrorStatus::missing;
    if (cursor.front().code != code)
        return ErrorStatus::wrongGroupCode;
    value = static_cast<Value>(cursor.front().as<Stored>());
    cursor = cursor.subspan(1);
    return ErrorStatus::ok;
}

void writeDoubles(ResbufChain& chain, std::initializer_list<double> values)
{
    for (const double value : values)
        CsDbXRecordManager::writeDouble(chain, value);
}

// Stops at the first failure but does not go back. With two reals left, a 3D point gets its x and
// y, the status is missing, and the cursor is at the end.
ErrorStatus readDoubles(ResbufCursor& cursor, std::initializer_list<double*> values)
{
    for (double* value : values)
        if (const ErrorStatus status = CsDbXRecordManager::readDouble(cursor, *value); failed(status))
            return status;
    return ErrorStatus::ok;
}

} // namespace

ErrorStatus CsDbXRecordManager::writeSoftPointerId(ResbufChain& chain, KxDbObjectId id, KxDbObjectId replacement)
{
    // When the id and its replacement are both null, nothing is appended.
    const KxDbObjectId written = id ? id : replacement;
    if (!written)
        return ErrorStatus::nullId;
    chain.push_back({GroupCode::kSoftPointer, written});
    return ErrorStatus::ok;
}

ErrorStatus CsDbXRecordManager::writeSoftPointerIdArray(ResbufChain& chain, const KxDbObjectIdArray& ids,
                                                        KxDbObjectId replacement)
{
    // Ids written before a failure stay in the chain. No count is stored: the array ends where
    // another group code or the end of the chain follows, so a further soft pointer written right
    // behind it would be read as part of it.
    for (const KxDbObjectId id : ids)
        if (failed(writeSoftPointerId(chain, id, replacement)))
            return ErrorStatus::notApplicable;
    return ErrorStatus::ok;
}

void CsDbXRecordManager::writeBool(ResbufChain& chain, bool value)
{
    chain.push_back({GroupCode::kBool, std::int16_t{value}});
}

void CsDbXRecordManager::writeInt32(ResbufChain& chain, std::uint32_t value)
{
    // The unsigned value travels in a signed node: 4294967295 is stored as -1, and the cast in
    // readInt32 turns it back.
    chain.push_back({GroupCode::kInt32, static_cast<std::int32_t>(value)});
}

void CsDbXRecordManager::writeInt16(ResbufChain& chain, int value)
{
    chain.push_back({GroupCode::kInt16, static_cast<std::int16_t>(value)});
}

void CsDbXRecordManager::writeInt8(ResbufChain& chain, std::int16_t value)
{
    // The node holds the full 16-bit value in spite of its group code, and readInt8 takes it out
    // as the same type.
    chain.push_back({GroupCode::kInt8, value});
}

void CsDbXRecordManager::writeDouble(ResbufChain& chain, double value)
{
    chain.push_back({GroupCode::kReal, value});
}

void CsDbXRecordManager::writeMatrix3d(ResbufChain& chain, const KxGeMatrix3d& matrix)
{
    for (const double entry : matrix.rows())
        writeDouble(chain, entry);
}

void CsDbXRecordManager::writePoint3d(ResbufChain& chain, const KxGePoint3d& point)
{
    writeDoubles(chain, {point.x, point.y, point.z});
}

void CsDbXRecordManager::writePoint2d(ResbufChain& chain, KxGePoint2d point)
{
    writeDoubles(chain, {point.x, point.y});
}

void CsDbXRecordManager::writeScale3d(ResbufChain& chain, const KxGeScale3d& scale)
{
    writeDoubles(chain, {scale.x, scale.y, scale.z});
}

void CsDbXRecordManager::writeCurve3d(ResbufChain& chain, const KxGeCurve3d& curve)
{
    // The kind goes first because it tells the reader how many points follow. A line takes seven
    // nodes; an arc takes ten, with its middle point last.
    writeInt8(chain, static_cast<std::int16_t>(curve.kind()));
    writePoint3d(chain, curve.start());
    writePoint3d(chain, curve.end());
    if (curve.kind() == KxGeCurve3d::Kind::arc)
        writePoint3d(chain, getCurveMidPoint(curve));
}

void CsDbXRecordManager::writeString(ResbufChain& chain, const CString& value)
{
    chain.push_back({GroupCode::kText, value});
}

ErrorStatus CsDbXRecordManager::readSoftPointerId(ResbufCursor& cursor, KxDbObjectId& id, KxDbObjectId replacement)
{
    const ErrorStatus status = take<KxDbObjectId>(cursor, GroupCode::kSoftPointer, id);
    // This reverses the substitution made on writing, so the same replacement must be passed both
    // times. A genuine id equal to the replacement also comes back as null.
    if (succeeded(status) && id == replacement)
        id = {};
    return status;
}

ErrorStatus CsDbXRecordManager::readSoftPointerIdArray(ResbufCursor& cursor, KxDbObjectIdArray& ids,
                                                       KxDbObjectId replacement)
{
    KxDbObjectId id;
    const ErrorStatus first = readSoftPointerId(cursor, id, replacement);
    for (ErrorStatus status = first; succeeded(status); status = readSoftPointerId(cursor, id, replacement))
        ids.push_back(id);
    // Only the first read decides the result, since the failure that ends the loop is the normal
    // end of the array. An array written empty leaves no nodes, so reading it gives missing or
    // wrongGroupCode and adds no ids.
    return first;
}

ErrorStatus CsDbXRecordManager::readBool(ResbufCursor& cursor, bool& value)
{
    return take<std::int16_t>(cursor, GroupCode::kBool, value);
}

ErrorStatus CsDbXRecordManager::readInt32(ResbufCursor& cursor, std::uint32_t& value)
{
    return take<std::int32_t>(cursor, GroupCode::kInt32, value);
}

ErrorStatus CsDbXRecordManager::readInt16(ResbufCursor& cursor, int& value)
{
    return take<std::int16_t>(cursor, GroupCode::kInt16, value);
}

ErrorStatus CsDbXRecordManager::readInt8(ResbufCursor& cursor, std::int16_t& value)
{
    return take<std::int16_t>(cursor, GroupCode::kInt8, value);
}

ErrorStatus CsDbXRecordManager::readDouble(ResbufCursor& cursor, double& value)
{
    return take<double>(cursor, GroupCode::kReal, value);
}

ErrorStatus CsDbXRecordManager::readMatrix3d(ResbufCursor& cursor, KxGeMatrix3d& matrix)
{
    // Starts from the matrix's present entries, so when the chain breaks off, the entries not
    // reached keep their values while those already read are replaced.
    KxGeMatrix3d::Rows rows = matrix.rows();
    ErrorStatus status = ErrorStatus::ok;
    for (auto entry = rows.begin(); entry != rows.end() && succeeded(status); ++entry)
        status = readDouble(cursor, *entry);
    matrix = KxGeMatrix3d::fromRows(rows);
    return status;
}

ErrorStatus CsDbXRecordManager::readPoint3d(ResbufCursor& cursor, KxGePoint3d& point)
{
    return readDoubles(cursor, {&point.x, &point.y, &point.z});
}

ErrorStatus CsDbXRecordManager::readPoint2d(ResbufCursor& cursor, KxGePoint2d& point)
{
    return readDoubles(cursor, {&point.x, &point.y});
}

ErrorStatus CsDbXRecordManager::readCurve3d(ResbufCursor& cursor, std::optional<KxGeCurve3d>& curve)
{
    using Kind = KxGeCurve3d::Kind;

    // Clearing first means that a failure further down leaves no curve from an earlier call.
    curve.reset();
    Kind kind{};
    ErrorStatus status = take<std::int16_t>(cursor, GroupCode::kInt8, kind);
    if (kind != Kind::arc && kind != Kind::line)
        return status;

    KxGePoint3d start, end, middle;
    status = readDoubles(cursor, {&start.x, &start.y, &start.z, &end.x, &end.y, &end.z});
    if (succeeded(status) && kind == Kind::arc)
        status = readPoint3d(cursor, middle);
    // The chain holds start, end, middle, but the arc is built from start, middle, end.
    if (succeeded(status))
        curve = kind == Kind::arc ? KxGeCurve3d(start, middle, end) : KxGeCurve3d(start, end);
    return status;
}

ErrorStatus CsDbXRecordManager::readString(ResbufCursor& cursor, CString& value)
{
    return take<CString>(cursor, GroupCode::kText, value);
}
