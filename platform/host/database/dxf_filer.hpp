#pragma once

#include "host/database/resbuf.hpp"
#include "system/status.hpp"

/// Exchanges an object as group-coded values. Its status sticks, like that of the DWG filer.
class KxDbDxfFiler {
public:
    /// Formats for other programs carry drawn geometry only, and none of the data of a module's objects.
    enum class Format { complete, geometryOnly };

    explicit KxDbDxfFiler(Format format = Format::complete, ResbufChain content = {})
        : mFormat(format), mItems(std::move(content))
    {
    }

    [[nodiscard]] bool acceptsObjectData() const { return mFormat == Format::complete; }

    [[nodiscard]] ErrorStatus status() const { return mStatus; }
    [[nodiscard]] const CString& errorText() const { return mErrorText; }

    /// Sets the status unless a failure is there already, and returns the one that holds.
    ErrorStatus setError(ErrorStatus failure, CString text = {});

    void write(std::int16_t code, resbuf::Value value);

    /// The next item; an empty one, with `endOfStream` or `wrongGroupCode`, unless it has this code.
    resbuf read(std::int16_t code);

    [[nodiscard]] const ResbufChain& items() const { return mItems; }

private:
    Format mFormat;
    ResbufChain mItems;
    std::size_t mPosition = 0;
    ErrorStatus mStatus = ErrorStatus::ok;
    CString mErrorText;
};
