#pragma once

#include "host/database/resbuf.hpp"

/// Keeps named values in an extended-data chain: the application's name, then a key and a value for each.
/// An empty key makes every operation do nothing.
class CsDbXDataManager {
public:
    [[nodiscard]] static ResbufChain createAppChain(const CString& applicationName);

    [[nodiscard]] static const resbuf* findValue(const ResbufChain& chain, const CString& key);
    static void removeValue(ResbufChain& chain, const CString& key);

    // A value changes its type freely. False for an empty chain.
    static bool writeDouble(ResbufChain& chain, const CString& key, double value);
    static bool writeString(ResbufChain& chain, const CString& key, const CString& value);
    static bool writeInt16(ResbufChain& chain, const CString& key, std::int16_t value);
    static bool writeInt32(ResbufChain& chain, const CString& key, std::int32_t value);

    // False, and the value untouched, unless the key holds a value of that type.
    static bool readDouble(const ResbufChain& chain, const CString& key, double& value);
    static bool readString(const ResbufChain& chain, const CString& key, CString& value);
    static bool readInt16(const ResbufChain& chain, const CString& key, std::int16_t& value);
    static bool readInt32(const ResbufChain& chain, const CString& key, std::int32_t& value);
};
