#pragma once

#include "host/runtime/rx_object.hpp"
#include "system/status.hpp"

class KxDbDatabase;

/// What a module keeps for each open drawing, without filing it. The module registers a subclass under its key; the
/// family makes one object of it when a drawing is opened and deletes it when the drawing is closed.
class VyrDatabaseData : public KxRxObject {
    KX_DECLARE_CLASS(VyrDatabaseData, KxRxObject);

    /// `duplicate` for a key that is taken, `wrongClass` for a class that is no subclass.
    static ErrorStatus registerClass(const CString& key, const KxRxClass& dataClass);
    /// Deletes the objects of all drawings too.
    static void unregisterClass(const CString& key);

    /// Null for an unknown key, and for a drawing that is not open.
    [[nodiscard]] static VyrDatabaseData* find(const CString& key, const KxDbDatabase* database);
    static void attach(const CString& key, const KxDbDatabase* database);
    static void detach(const CString& key, const KxDbDatabase* database);
};
