/*
 * Files typed chains of group-code nodes in a drawing, reads them back and compares them. Writing
 * and reading both take a node's value type from withFiledType, which keeps the two in step.
 */
#include "framework/extended_data.hpp"

#include "host/database/dwg_filer.hpp"

namespace {

constexpr double kEqualReals = 1e-6;

/// Calls `visit` with a zero of the type in which a group code's value is filed, unless it is not filed at all.
template <class Visit>
void withFiledType(std::int16_t code, Visit visit)
{
    // A boolean is filed as a 16-bit integer. For a code not listed here only the code itself is
    // filed, so a new case changes what the reader expects in the stream.
    switch (code) {
    case GroupCode::kText: return visit(CString{});
    case GroupCode::kReal: return visit(double{});
    case GroupCode::kInt16:
    case GroupCode::kBool: return visit(std::int16_t{});
    case GroupCode::kInt32: return visit(std::int32_t{});
    case GroupCode::kInt64: return visit(std::int64_t{});
    case GroupCode::kSoftPointer: return visit(KxDbObjectId{});
    default: return;
    }
}

void writeNode(KxDbDwgFiler& filer, const resbuf& node)
{
    filer.write(node.code);
    // The argument serves only for its type; the value comes from the node.
    withFiledType(node.code, [&]<class T>(const T&) { filer.write(node.as<T>()); });
}

resbuf readNode(KxDbDwgFiler& filer)
{
    resbuf node;
    // After a failed read the node keeps its default code.
    if (const std::int16_t code = filer.readInt16(); filer.ok())
        node.code = code;
    withFiledType(node.code, [&](auto value) {
        filer.read(value);
        node.value = std::move(value);
    });
    return node;
}

bool areEqualNodes(const resbuf& a, const resbuf& b)
{
    if (a.code != b.code)
        return false;
    switch (a.code) {
    // An absolute tolerance: 1.0 and 1.0000005 count as equal.
    case GroupCode::kReal: return std::abs(a.as<double>() - b.as<double>()) <= kEqualReals;
    case GroupCode::kText:
    case GroupCode::kInt16:
    case GroupCode::kBool:
    case GroupCode::kInt32:
    case GroupCode::kInt64: return a.value == b.value;
    // Other codes, soft pointers among them, are compared by code alone.
    default: return true;
    }
}

} // namespace

bool VyrCsExtendedData::operator==(const VyrCsExtendedData& other) const
{
    return this == &other || (mTypeId == other.mTypeId && mChains.empty() && other.mChains.empty());
}

ErrorStatus VyrCsExtendedData::dwgInFields(KxDbDwgFiler& filer)
{
    filer.read(mTypeId);
    filer.readList([&] {
        ResbufChain chain;
        filer.readList([&] { chain.push_back(readNode(filer)); });
        // Empty chains are not kept.
        if (!chain.empty())
            mChains.push_back(std::move(chain));
    });
    return filer.status();
}

ErrorStatus VyrCsExtendedData::dwgOutFields(KxDbDwgFiler& filer) const
{
    filer.write(mTypeId);
    filer.writeList(mChains, [&](const ResbufChain& chain) {
        filer.writeList(chain, [&](const resbuf& node) { writeNode(filer, node); });
    });
    return filer.status();
}

bool VyrCsExtendedData::areEqualResbufs(const ResbufChain& a, const ResbufChain& b, bool wholeChain)
{
    // Empty chains must be handled here, since front() below needs a node; two empty ones are
    // equal.
    if (wholeChain || a.empty() || b.empty())
        return std::ranges::equal(a, b, areEqualNodes);
    // Only the first nodes count, and whether more follow: lengths 2 and 5 can match, 1 and 2
    // cannot.
    return areEqualNodes(a.front(), b.front()) && (a.size() > 1) == (b.size() > 1);
}

std::unique_ptr<VyrCsExtendedData> VyrCsExtendedData::clone() const
{
    return std::make_unique<VyrCsExtendedData>(*this);
}
