#include "framework/xdata_manager.hpp"

namespace {

/// Keys and text values share a group code, so only its place tells a key.
std::optional<std::size_t> keyPosition(const ResbufChain& chain, const CString& key)
{
    const resbuf wanted{GroupCode::kXDataText, key};
    for (std::size_t position = 1; position < chain.size() && !key.empty(); position += 2)
        if (chain[position] == wanted)
            return position;
    return std::nullopt;
}

bool write(ResbufChain& chain, const CString& key, resbuf value)
{
    if (chain.empty() || key.empty())
        return false;
    if (const auto position = keyPosition(chain, key); position && *position + 1 < chain.size()) {
        chain[*position + 1] = std::move(value);
        return true;
    }
    // A last key that has lost its value would take the new key for it.
    if (chain.size() % 2 == 0)
        chain.pop_back();
    chain.push_back({GroupCode::kXDataText, key});
    chain.push_back(std::move(value));
    return true;
}

template <class T>
bool read(const ResbufChain& chain, const CString& key, std::int16_t code, T& value)
{
    const resbuf* node = CsDbXDataManager::findValue(chain, key);
    if (!node || node->code != code)
        return false;
    value = node->as<T>();
    return true;
}

} // namespace

ResbufChain CsDbXDataManager::createAppChain(const CString& applicationName)
{
    return {resbuf{GroupCode::kXDataApplication, applicationName}};
}

const resbuf* CsDbXDataManager::findValue(const ResbufChain& chain, const CString& key)
{
    const auto position = keyPosition(chain, key);
    return position && *position + 1 < chain.size() ? &chain[*position + 1] : nullptr;
}

void CsDbXDataManager::removeValue(ResbufChain& chain, const CString& key)
{
    if (const auto position = keyPosition(chain, key)) {
        chain.removeAt(*position);
        if (*position < chain.size())
            chain.removeAt(*position);
    }
}

bool CsDbXDataManager::writeDouble(ResbufChain& chain, const CString& key, double value)
{
    return write(chain, key, {GroupCode::kXDataReal, value});
}

bool CsDbXDataManager::writeString(ResbufChain& chain, const CString& key, const CString& value)
{
    return write(chain, key, {GroupCode::kXDataText, value});
}

bool CsDbXDataManager::writeInt16(ResbufChain& chain, const CString& key, std::int16_t value)
{
    return write(chain, key, {GroupCode::kXDataInt16, value});
}

bool CsDbXDataManager::writeInt32(ResbufChain& chain, const CString& key, std::int32_t value)
{
    return write(chain, key, {GroupCode::kXDataInt32, value});
}

bool CsDbXDataManager::readDouble(const ResbufChain& chain, const CString& key, double& value)
{
    return read(chain, key, GroupCode::kXDataReal, value);
}

bool CsDbXDataManager::readString(const ResbufChain& chain, const CString& key, CString& value)
{
    return read(chain, key, GroupCode::kXDataText, value);
}

bool CsDbXDataManager::readInt16(const ResbufChain& chain, const CString& key, std::int16_t& value)
{
    return read(chain, key, GroupCode::kXDataInt16, value);
}

bool CsDbXDataManager::readInt32(const ResbufChain& chain, const CString& key, std::int32_t& value)
{
    return read(chain, key, GroupCode::kXDataInt32, value);
}
