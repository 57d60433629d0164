/*
 * Cuts JSON text into views by tracking only quotes and bracket depth. Arrays and objects share
 * one splitter, and objects have each piece divided again at its colon. Splitting a drawing file
 * builds on this: it lifts out the stored objects and joins the text on either side of them. The
 * views point into the caller's text, which must outlive them.
 */
#include "app/drawing/store/json_text.hpp"

namespace app {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kNowhere = std::string_view::npos;

std::string_view withoutBlanks(std::string_view text)
{
    // For a text of blanks alone the search finds nothing, and the minimum limits the removal to
    // the whole text.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::size_t closingQuote(std::string_view text, std::size_t openingQuote)
{
    // An even distance to the last character that is no backslash means an odd number of
    // backslashes, hence an escaped quote. In a\" the distance is 2, so the quote is escaped; in
    // a\\" it is 3, so it ends the string.
    const auto isEscaped = [&](std::size_t at) { return (at - text.find_last_not_of('\\', at - 1)) % 2 == 0; };
    std::size_t at = openingQuote;
    do
        at = text.find('"', at + 1);
    while (at != kNowhere && isEscaped(at));
    return at;
}

/// What stands between the commas of the outermost brackets.
std::optional<KxArray<std::string_view>> piecesOf(std::string_view text, char opening, char closing)
{
    text = withoutBlanks(text);
    // The two brackets differ, so a text that passes has at least two characters and the
    // subtraction below cannot wrap.
    if (!text.starts_with(opening) || !text.ends_with(closing))
        return std::nullopt;
    text = withoutBlanks(text.substr(1, text.size() - 2));

    KxArray<std::string_view> pieces;
    std::size_t start = 0;
    std::ptrdiff_t depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Jumps to the closing quote, so commas and brackets inside strings are not seen.
        if (c == '"' && (at = closingQuote(text, at)) == kNowhere)
            return std::nullopt;
        depth += (c == '[' || c == '{') - (c == ']' || c == '}');
        // In [1, [2, 3]] the first comma is at depth 0 and cuts off "1"; the second is at depth 1
        // and stays inside "[2, 3]".
        if (c == ',' && depth == 0) {
            pieces.push_back(withoutBlanks(text.substr(start, at - start)));
            start = at + 1;
        }
    }
    if (!text.empty())
        pieces.push_back(withoutBlanks(text.substr(start)));
    return depth == 0 ? std::optional(std::move(pieces)) : std::nullopt;
}

} // namespace

std::optional<KxArray<std::string_view>> itemsOf(std::string_view array)
{
    return piecesOf(array, '[', ']');
}

std::optional<KxArray<JsonMember>> membersOf(std::string_view object)
{
    const auto pieces = piecesOf(object, '{', '}');
    if (!pieces)
        return std::nullopt;

    KxArray<JsonMember> members;
    for (const std::string_view piece : *pieces) {
        // The search starts at the closing quote of the name, since the name may hold a colon
        // itself.
        const std::size_t colon = piece.starts_with('"') ? piece.find(':', closingQuote(piece, 0)) : kNowhere;
        if (colon == kNowhere)
            return std::nullopt;
        members.push_back({withoutBlanks(piece.substr(0, colon)), withoutBlanks(piece.substr(colon + 1))});
    }
    return members;
}

DrawingText splitDrawingFile(std::string_view text)
{
    // A byte order mark is skipped only for the search; it stays in the design.
    const auto members = membersOf(text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
    const JsonMember* objects =
        members ? members->findIf([](const JsonMember& member) { return member.name == R"("objects")"; }) : nullptr;
    if (!objects || objects->value.empty())
        return {std::string(text), {}};

    // One comma goes with the member: the one before it, or for the first member the one after.
    const bool isFirst = objects == &members->front();
    // From {"a": 1, "objects": [], "b": 2} remains {"a": 1, "b": 2}. When "objects" comes first,
    // the cut ends where the next name begins, and when it is alone, {} is left.
    const auto from = isFirst ? objects->name.begin() : (objects - 1)->value.end();
    const auto to = isFirst && members->size() > 1 ? (objects + 1)->name.begin() : objects->value.end();
    return {std::string(text.begin(), from).append(to, text.end()), objects->value};
}

} // namespace app
