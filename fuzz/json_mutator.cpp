/// Changes values, members and elements rather than bytes, so that most drawings get past the reader.

#include <nlohmann/json.hpp>

#include <cstring>
#include <random>

// libFuzzer's own mutation of bytes, to which the custom mutator below hands over at times.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t capacity);

namespace {

using Json = nlohmann::json;

// Collects pointers to the values of a parsed drawing and changes one of them. The drawing must
// outlive it, and the same seed with the same drawing gives the same change.
class Mutator {
public:
    Mutator(Json& drawing, unsigned seed) : mRandom(seed) { collect(drawing, 0); }

    /// Once only: the change may move the values that were collected.
    void mutate()
    {
        // Two times in three a number is chosen, if there is one. The fallback list cannot be
        // empty, because the drawing is an object and was itself collected.
        Json& value = *anyOf(below(3) > 0 && !mNumbers.empty() ? mNumbers : mValues);
        if (value.is_number())
            value = changed(value.get<double>());
        else if (value.is_boolean())
            value = !value.get<bool>();
        else if (value.is_structured() && !value.empty() && below(3) > 0)
            reshape(value);
        else
            value = Json(anyLike(value));
    }

private:
    // Limits the recursion on deeply nested input; values below this depth are not collected as
    // targets.
    static constexpr int kDeepest = 10;

    void collect(Json& value, int depth)
    {
        (value.is_number() ? mNumbers : mValues).push_back(&value);
        if (value.is_structured() && depth < kDeepest)
            for (Json& part : value)
                collect(part, depth + 1);
    }

    // The limit must not be 0, so callers make sure that their list or value has parts.
    std::size_t below(std::size_t limit) { return mRandom() % limit; }

    template <class List>
    typename List::value_type anyOf(const List& list)
    {
        return list[below(list.size())];
    }

    const Json& anyLike(const Json& value)
    {
        const Json* other = anyOf(mValues);
        // Up to ten more draws look for the same type. After that any value will do, so the result
        // may still differ in type.
        for (int tries = 0; tries < 10 && other->type() != value.type(); ++tries)
            other = anyOf(mValues);
        return *other;
    }

    double changed(double number)
    {
        constexpr std::array kSteps{3e-7, 1e-6, 3e-6, 1e-5, 1e-3, 0.05, 0.1, 0.5, 1.0, 3.0};
        constexpr std::array kExtremes{0.0, 1e-300, 1e-9, 1.1e-5, 1e3, 9.9e6, 1e15, 1e300};
        const double sign = below(2) ? 1 : -1;
        // One time in four an extreme, one in four another number of the drawing, otherwise a
        // small step: 3 may become 3.000001. Case 1 can rely on mNumbers having an entry, since
        // the number being changed is one.
        switch (below(4)) {
        case 0: return sign * anyOf(kExtremes);
        case 1: return anyOf(mNumbers)->get<double>();
        default: return number + sign * anyOf(kSteps);
        }
    }

    /// Drops a part, doubles one of a list, or takes a member over from another object.
    void reshape(Json& value)
    {
        const Json& donor = value.is_array() ? value : anyLike(value);
        // Without a donor of the same type that has parts, dropping a part is all that is left.
        // The caller has made sure that there is one to drop.
        if (below(3) == 0 || donor.type() != value.type() || donor.empty()) {
            value.erase(std::next(value.begin(), static_cast<long>(below(value.size()))));
            return;
        }
        const auto source = std::next(donor.begin(), static_cast<long>(below(donor.size())));
        // Copied before the change, because the donor may be the very list that grows, and growing
        // may move its elements.
        Json copy = *source;
        if (copy.contains("id"))
            copy["id"] = std::to_string(below(100));
        if (value.is_array())
            value.push_back(std::move(copy));
        else
            value[std::string(source.key())] = std::move(copy);
    }

    std::minstd_rand mRandom;
    std::vector<Json*> mNumbers, mValues;
};

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t capacity,
                                               unsigned seed)
{
    constexpr unsigned kOneInSoManyByBytes = 10;
    // With exceptions switched off, text that is not JSON gives a discarded value, which is no
    // object and so goes to the byte mutation.
    Json drawing = Json::parse(data, data + size, nullptr, false);
    if (!drawing.is_object() || seed % kOneInSoManyByBytes == 0)
        return LLVMFuzzerMutate(data, size, capacity);

    Mutator(drawing, seed).mutate();
    const std::string text = drawing.dump();
    // A result that does not fit is dropped: nothing has been written yet, so the input stands
    // unchanged with its old size.
    if (text.size() > capacity)
        return size;
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
