#include "host/database/dxf_filer.hpp"

ErrorStatus KxDbDxfFiler::setError(ErrorStatus failure, CString text)
{
    if (succeeded(mStatus)) {
        mStatus = failure;
        mErrorText = std::move(text);
    }
    return mStatus;
}

void KxDbDxfFiler::write(std::int16_t code, resbuf::Value value)
{
    if (succeeded(mStatus))
        mItems.push_back({code, std::move(value)});
}

resbuf KxDbDxfFiler::read(std::int16_t code)
{
    if (mPosition == mItems.size())
        setError(ErrorStatus::endOfStream);
    else if (mItems[mPosition].code != code)
        setError(ErrorStatus::wrongGroupCode);
    return succeeded(mStatus) ? mItems[mPosition++] : resbuf{};
}
