/*
 * Declares a database object that owns a chain of result buffers and files it along with the base
 * object's data.
 */
#pragma once

#include "host/database/object.hpp"
#include "host/database/resbuf.hpp"

/// An object that holds one chain of result buffers.
class KxDbXrecord : public KxDbObject {
    KX_DECLARE_CLASS(KxDbXrecord, KxDbObject);

    KxDbXrecord() = default;
    explicit KxDbXrecord(ResbufChain values) : mChain(std::move(values)) {}

    [[nodiscard]] const ResbufChain& chain() const { return mChain; }
    // Replaces the whole chain; the object must be open for write.
    void setChain(ResbufChain values);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    ResbufChain mChain;
};
