#pragma once

#include "framework/singleton.hpp"
#include "host/database/object_id.hpp"
#include "host/database/resbuf.hpp"
#include "host/geometry/curve3d.hpp"
#include "system/status.hpp"

#include <optional>
#include <span>

class KxDbObject;

/// What is left to read of a chain.
using ResbufCursor = std::span<const resbuf>;

/// Keeps chains of values in the xrecords of an object's extension dictionary, and builds and parses such chains.
class CsDbXRecordManager : public CsSingleton<CsDbXRecordManager> {
public:
    /// The object that has the xrecords: by its id, or itself when it is open.
    struct Owner {
        Owner(KxDbObjectId objectId) : id(objectId) {}
        Owner(const KxDbObject& object);

        KxDbObjectId id;
    };

    /// Adds an xrecord, and the extension dictionary if need be.
    ErrorStatus createDefaultData(Owner owner, const ResbufChain& chain, const CString& key) const;
    ErrorStatus getXRecordAt(Owner owner, KxDbObjectId& xrecordId, const CString& key) const;
    /// The chain from a position on; of a shorter chain, the last node.
    ErrorStatus getDataAt(Owner owner, long position, ResbufChain& chain, const CString& key) const;
    /// A single node replaces the one at the position, or the last; a longer chain replaces all.
    ErrorStatus setDataAt(Owner owner, long position, const ResbufChain& value, const CString& key) const;
    ErrorStatus removeDataAt(Owner owner, const CString& key) const;
    [[nodiscard]] bool isDataPresent(Owner owner, const CString& key) const;

    // The writers append to a chain. The replacement stands for the null id.
    static ErrorStatus writeSoftPointerId(ResbufChain& chain, KxDbObjectId id, KxDbObjectId replacement);
    static ErrorStatus writeSoftPointerIdArray(ResbufChain& chain, const KxDbObjectIdArray& ids,
                                               KxDbObjectId replacement);
    static void writeBool(ResbufChain& chain, bool value);
    static void writeInt32(ResbufChain& chain, std::uint32_t value);
    static void writeInt16(ResbufChain& chain, int value);
    static void writeInt8(ResbufChain& chain, std::int16_t value);
    static void writeDouble(ResbufChain& chain, double value);
    static void writeMatrix3d(ResbufChain& chain, const KxGeMatrix3d& matrix);
    static void writePoint3d(ResbufChain& chain, const KxGePoint3d& point);
    static void writePoint2d(ResbufChain& chain, KxGePoint2d point);
    static void writeScale3d(ResbufChain& chain, const KxGeScale3d& scale);
    static void writeCurve3d(ResbufChain& chain, const KxGeCurve3d& curve);
    static void writeString(ResbufChain& chain, const CString& value);

    // The readers move the cursor past what they take: `missing` at the end, `wrongGroupCode` at another value.
    static ErrorStatus readSoftPointerId(ResbufCursor& cursor, KxDbObjectId& id, KxDbObjectId replacement);
    /// Appends every id that follows.
    static ErrorStatus readSoftPointerIdArray(ResbufCursor& cursor, KxDbObjectIdArray& ids, KxDbObjectId replacement);
    static ErrorStatus readBool(ResbufCursor& cursor, bool& value);
    static ErrorStatus readInt32(ResbufCursor& cursor, std::uint32_t& value);
    static ErrorStatus readInt16(ResbufCursor& cursor, int& value);
    static ErrorStatus readInt8(ResbufCursor& cursor, std::int16_t& value);
    static ErrorStatus readDouble(ResbufCursor& cursor, double& value);
    static ErrorStatus readMatrix3d(ResbufCursor& cursor, KxGeMatrix3d& matrix);
    static ErrorStatus readPoint3d(ResbufCursor& cursor, KxGePoint3d& point);
    static ErrorStatus readPoint2d(ResbufCursor& cursor, KxGePoint2d& point);
    /// Of a curve of an unknown kind only the kind is taken, and there is no curve.
    static ErrorStatus readCurve3d(ResbufCursor& cursor, std::optional<KxGeCurve3d>& curve);
    static ErrorStatus readString(ResbufCursor& cursor, CString& value);
};

/// Carries one chain to or from the xrecord of a key in a dictionary. The chain begins with a version.
class VyrDbXRecordFiller {
public:
    /// For reading.
    explicit VyrDbXRecordFiller(CString key);
    /// For writing: the chain starts with the version.
    VyrDbXRecordFiller(CString key, std::int16_t version);

    ErrorStatus writeXRecord(KxDbObjectId dictionaryId);
    ErrorStatus readXRecord(KxDbObjectId dictionaryId);
    /// Takes the version from the chain that was read, and puts the cursor behind it.
    ErrorStatus readVersion();

    [[nodiscard]] ErrorStatus status() const { return mStatus; }
    [[nodiscard]] int version() const { return mVersion; }
    [[nodiscard]] ResbufChain& chain() { return mChain; }
    [[nodiscard]] ResbufCursor& cursor() { return mCursor; }

private:
    ErrorStatus mStatus;
    CString mKey;
    int mVersion = 1;
    ResbufChain mChain;
    ResbufCursor mCursor;
};
