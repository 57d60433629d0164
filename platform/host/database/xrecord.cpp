/*
 * Stores a chain of result buffers as a counted list, each item being its group code, the index of
 * its variant alternative and its value. Reading turns the index back into a type at run time.
 */
#include "host/database/xrecord.hpp"

#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(KxDbXrecord);

namespace {

template <class T>
constexpr bool kHasContent = !std::is_same_v<T, std::monostate>;

void writeItem(KxDbDwgFiler& filer, const resbuf& item)
{
    // A real 2.5 under code 40 is written as 40, 4, 2.5. The index is part of the stored form, so
    // reordering the alternatives of `Value` would break existing data.
    filer.write(item.code, static_cast<std::uint16_t>(item.value.index()));
    if (item.code == GroupCode::kHardPointer && std::holds_alternative<KxDbObjectId>(item.value))
        return filer.writeHardPointerId(item.as<KxDbObjectId>());
    std::visit(
        [&]<class T>(const T& value) {
            if constexpr (kHasContent<T>)
                filer.write(value);
        },
        item.value);
}

// Tries the alternatives in turn until `Index` matches. With eight of them, an index of 8 or more
// runs off the end and fails the filer.
template <std::size_t Index = 0>
resbuf::Value readValue(KxDbDwgFiler& filer, std::size_t typeIndex)
{
    if constexpr (Index == std::variant_size_v<resbuf::Value>) {
        filer.fail(ErrorStatus::damagedStream);
        return {};
    } else {
        if (typeIndex != Index)
            return readValue<Index + 1>(filer, typeIndex);
        std::variant_alternative_t<Index, resbuf::Value> value{};
        if constexpr (kHasContent<decltype(value)>)
            filer.read(value);
        return value;
    }
}

} // namespace

void KxDbXrecord::setChain(ResbufChain values)
{
    assertWriteEnabled();
    mChain = std::move(values);
}

ErrorStatus KxDbXrecord::dwgInFields(KxDbDwgFiler& filer)
{
    KxDbObject::dwgInFields(filer);
    mChain.clear();
    filer.readList<std::uint32_t>([&] {
        const std::int16_t code = filer.readInt16();
        // The code is read in a statement of its own because it precedes the type index in the
        // stream.
        mChain.push_back({code, readValue(filer, filer.readUInt16())});
    });
    return filer.status();
}

ErrorStatus KxDbXrecord::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbObject::dwgOutFields(filer);
    filer.writeList<std::uint32_t>(mChain, [&](const resbuf& item) { writeItem(filer, item); });
    return filer.status();
}
