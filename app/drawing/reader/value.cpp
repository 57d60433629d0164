/*
 * Reads the JSON of a drawing file and refuses it at the first thing that is not as expected. The
 * text is first proofread as a stream of events and only then parsed into a tree. Values are light
 * pointers into that tree, so the tree must outlive them; they share a context that says where
 * reading is and how lengths scale. Every refusal ends in Context::refuse, which throws, so code
 * after a failed check never runs. For objects with fixed members, the keys found are remembered,
 * and refuseUnknown compares them with the tree once reading is done.
 */
#include "app/drawing/reader/value.hpp"

#include "app/drawing/drawing.hpp"
#include "host/geometry/primitives.hpp"
#include "system/text.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

namespace app {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kLongestQuote = 120;
// Counts objects and arrays together: 32 may be open at once, and opening one more is refused.
constexpr std::size_t kDeepestNesting = 32;

/// In point tolerances: what is any smaller cannot be told from nothing.
constexpr double kSmallestSize = 10;

/// Looks for what the parser would pass over or choke on, and words the parser's own complaints.
class Proofreader : public Json::json_sax_t {
public:
    explicit Proofreader(const Context& context) : mContext(context) {}

    // Arrays get a key set too, which stays empty. That makes the size of mKeys the nesting depth,
    // and its last set the one of the innermost object whenever a key arrives.
    bool start_object(std::size_t /*size*/) override { return descend(); }
    bool start_array(std::size_t /*size*/) override { return descend(); }
    bool end_object() override { return ascend(); }
    bool end_array() override { return ascend(); }

    bool key(string_t& name) override
    {
        if (!mKeys.back().insert(name).second)
            mContext.refuse(fmt::format("the member {} is given twice", inQuotes(name)));
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Json::exception& error) override
    {
        // The library's text begins with a code, and may end with any amount of the input.
        std::string_view reason = error.what();
        reason.remove_prefix(reason.find("] ") + 2);
        mContext.refuse(fmt::format("bad JSON: {:.200}", reason.substr(0, reason.find("; last read"))));
    }

    // Values of every kind pass here, and true tells the parser to go on. Whether a kind fits its
    // place is decided when a Value is asked for it.
    bool null() override { return true; }
    bool boolean(bool /*value*/) override { return true; }
    bool number_integer(number_integer_t /*value*/) override { return true; }
    bool number_unsigned(number_unsigned_t /*value*/) override { return true; }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
    bool string(string_t& /*value*/) override { return true; }
    bool binary(binary_t& /*value*/) override { return true; }

private:
    bool descend()
    {
        if (mKeys.size() == kDeepestNesting)
            mContext.refuse("bad JSON: nested too deeply");
        mKeys.emplace_back();
        return true;
    }

    bool ascend()
    {
        mKeys.pop_back();
        return true;
    }

    const Context& mContext;
    KxArray<std::set<CString>> mKeys;
};

} // namespace

CString inQuotes(std::string_view text)
{
    // A text of 130 bytes is shown as its first 120 and three dots. The cut can split a UTF-8
    // character, so the error handler drops invalid bytes instead of throwing.
    const CString shown = text.size() > kLongestQuote ? CString(text.substr(0, kLongestQuote)) + "..." : CString(text);
    return Json(shown).dump(-1, ' ', false, Json::error_handler_t::ignore);
}

void Context::refuse(std::string_view reason) const
{
    CString line = fmt::format("{}: {}{}{}", path, subject, subject.empty() ? "" : ": ", reason);
    // Line breaks and other control characters become blanks, which keeps the message on one line.
    // The parameter is unsigned because bytes of UTF-8 characters could otherwise be negative, and
    // would be blanked as well.
    std::ranges::replace_if(
        line, [](unsigned char character) { return character < ' '; }, ' ');
    throw DrawingError(line);
}

std::shared_ptr<const Json> parseDrawing(std::string_view text, const Context& context)
{
    // The parser would take it for the end of the text.
    if (text.find('\0') != std::string_view::npos)
        context.refuse("bad JSON: it holds a null character");
    Proofreader proofreader(context);
    // The result can be ignored, since the proofreader throws on an error rather than returning
    // false.
    Json::sax_parse(text, &proofreader);
    return std::make_shared<const Json>(Json::parse(text));
}

Value::Value(const Json& json, CString name, std::shared_ptr<const Context> context)
    : mJson(&json), mName(std::move(name)), mContext(std::move(context))
{
}

// The name is dropped, so a complaint about the value itself says "it" after the subject of the
// new context.
Value Value::within(Context other) const
{
    return {*mJson, {}, std::make_shared<const Context>(std::move(other))};
}

Value Value::about(CString subject) const
{
    Context other = context();
    other.subject = std::move(subject);
    return within(std::move(other));
}

void Value::refuse(std::string_view complaint) const
{
    context().refuse(fmt::format("{} {}", mName.empty() ? "it" : inQuotes(mName), complaint));
}

void Value::refuseChoice(const CStringArray& words) const
{
    refuse(fmt::format("cannot be {}; it is one of {}", inQuotes(text()), join(words, ", ")));
}

bool Value::isObject() const
{
    return mJson->is_object();
}

bool Value::isFlag() const
{
    return mJson->is_boolean();
}

bool Value::flag() const
{
    if (!isFlag())
        refuse("must be true or false");
    return mJson->get<bool>();
}

CString Value::text() const
{
    if (!mJson->is_string())
        refuse("must be a text");
    return mJson->get<CString>();
}

CString Value::name() const
{
    CString given = text();
    if (given.empty() || given.starts_with('*'))
        refuse("must be a name, which is not empty and does not begin with *");
    return given;
}

// The whole number 7 gives "7", but 7.0 is a floating-point number to the parser and is refused as
// not being a text.
CString Value::label() const
{
    return mJson->is_number_integer() ? mJson->dump() : text();
}

double Value::number() const
{
    if (!mJson->is_number())
        refuse("must be a number");
    return mJson->get<double>();
}

int Value::wholeNumber(int least, int most) const
{
    const double value = number();
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined. 3.0 passes and 3.5 does not.
    if (value < least || value > most || value != std::floor(value))
        refuse(fmt::format("must be a whole number from {} to {}", least, most));
    return static_cast<int>(value);
}

double Value::angle() const
{
    // The remainder keeps its sign: -450 becomes -90 degrees, or minus half pi. Whole turns are
    // taken off before the conversion, so 720 gives exactly 0.
    return std::fmod(number(), 360) * kPi / 180;
}

double Value::coordinate() const
{
    const double value = number() * context().scale;
    // The limit applies after scaling, in the main drawing's unit: with 1000 units to the metre it
    // is 1e10. The comparison is negated so that a NaN is refused too.
    if (!(std::abs(value) <= context().farthest()))
        refuse("reaches beyond 10,000 km");
    return value;
}

double Value::size() const
{
    const double value = coordinate();
    // Zero and negative lengths get the second message, positive ones below ten point tolerances
    // the first.
    if (value < kSmallestSize * KxGeContext::gTol.point)
        refuse(value > 0 ? "is too small to be measured" : "must be positive");
    return value;
}

// Checks the exact count, so callers can index the parts without looking again.
KxArray<Value> Value::tuple(std::size_t count, std::string_view form) const
{
    if (!mJson->is_array() || mJson->size() != count)
        refuse(fmt::format("needs {}", form));
    return items();
}

Point2 Value::point2() const
{
    const auto parts = tuple(2, "a point [x, y]");
    return {parts[0].coordinate(), parts[1].coordinate()};
}

Point3 Value::point3() const
{
    const auto parts = tuple(3, "a point [x, y, z]");
    return {parts[0].coordinate(), parts[1].coordinate(), parts[2].coordinate()};
}

Vector3 Value::size3() const
{
    const auto parts = tuple(3, "three sizes [x, y, z]");
    return {parts[0].size(), parts[1].size(), parts[2].size()};
}

KxArray<Value> Value::items(std::size_t least, std::size_t most) const
{
    if (!mJson->is_array())
        refuse("must be a list");
    if (mJson->size() < least)
        refuse(least == 1 ? "must not be empty" : fmt::format("needs at least {} entries", least));
    if (mJson->size() > most)
        refuse(fmt::format("has more than {} entries", most));

    KxArray<Value> values;
    // Entries carry the name of their list, so a complaint about one of them names the list.
    for (const Json& item : *mJson)
        values.emplace_back(item, mName, mContext);
    return values;
}

KxArray<std::pair<CString, Value>> Value::entries() const
{
    if (!isObject())
        refuse("must be an object");

    KxArray<std::pair<CString, Value>> named;
    for (const auto& [key, value] : mJson->items()) {
        // The key is wrapped as a JSON text so that name() can check it like any other name. It
        // needs a variable of its own because the Value only points to it.
        const Json keyAsValue = key;
        named.emplace_back(Value(keyAsValue, key, mContext).name(), Value(value, key, mContext));
    }
    return named;
}

// Checking the kind here lets the other methods treat the JSON as an object without asking again.
Members::Members(Value object) : mObject(std::move(object))
{
    if (!mObject.isObject())
        mObject.refuse("must be an object");
}

Value Members::operator[](std::string_view key)
{
    auto member = find(key);
    if (!member)
        refuse(fmt::format("{} is missing", inQuotes(key)));
    return std::move(*member);
}

std::optional<Value> Members::find(std::string_view key)
{
    const auto member = mObject.mJson->find(key);
    if (member == mObject.mJson->end())
        return std::nullopt;
    // Only a member that is there needs remembering. Asking twice adds the key twice, which does
    // no harm to the lookup in refuseUnknown.
    mKnown.emplace_back(key);
    return Value(*member, CString(key), mObject.mContext);
}

KxArray<Value> Members::list(std::string_view key, std::size_t most)
{
    const auto member = find(key);
    return member ? member->items(0, most) : KxArray<Value>{};
}

// Call it after the last read: a member that is present but not yet asked for is reported as
// unknown.
void Members::refuseUnknown() const
{
    for (const auto& member : mObject.mJson->items())
        if (!mKnown.contains(member.key()))
            refuse(fmt::format("unknown member {}", inQuotes(member.key())));
}

} // namespace app
