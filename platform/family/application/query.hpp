#pragma once

#include "host/database/resbuf.hpp"
#include "host/runtime/rx_object.hpp"
#include "system/status.hpp"

#include <memory>

class KxDbObject;

/// Something that can be asked of an object, as in a schedule's column.
struct VyrQueryItem {
    int id = 0;
    VyrRmCString displayName;
};

/// How a number that a query answers is to be read. The default is that of texts and plain numbers.
struct VyrValueDescription {
    int lengthPower = 0; ///< 1 for a length, 2 for an area
    double factor = 1;   ///< from the number to drawing units

    bool operator==(const VyrValueDescription&) const = default;
};

/// The items that one module offers for one class of objects. The base class knows an object's handle.
class VyrQuery : public KxRxObject {
    KX_DECLARE_CLASS(VyrQuery, KxRxObject);
    static constexpr int kHandleItem = 1;

    [[nodiscard]] virtual KxRxClass* targetClass() const;
    virtual void initQueryItems();
    /// `notFound` for an unknown item.
    virtual ErrorStatus evaluate(const KxDbObject* object, int itemId, resbuf::Value& result,
                                 VyrValueDescription& description) const;

    [[nodiscard]] const KxArray<VyrQueryItem>& items() const { return mItems; }

protected:
    void addItem(int id, VyrRmCString displayName) { mItems.push_back({id, std::move(displayName)}); }

private:
    KxArray<VyrQueryItem> mItems;
};

/// Knows the query classes of all modules, and finds the one that answers an item.
class VyrQueryManager {
public:
    /// Null while no module depends on the query services.
    [[nodiscard]] static VyrQueryManager* current();

    /// `wrongClass` for a class of which no query can be made. Adding a class again does nothing.
    ErrorStatus addQueryClass(const KxRxClass& queryClass);
    void removeQueryClass(const KxRxClass& queryClass);

    /// The query that offers the item for this object; null when there is none.
    [[nodiscard]] const VyrQuery* queryFor(const KxDbObject& object, int itemId) const;

private:
    KxArray<std::unique_ptr<VyrQuery>> mQueries;
};
