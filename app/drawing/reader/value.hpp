#pragma once

#include "system/string.hpp"
#include "system/vectors.hpp"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace app {

/// A text of the file as an error shows it: in quotes, on one line, and cut when it is long.
[[nodiscard]] CString inQuotes(std::string_view text);

/// Where in a file reading is, and what its lengths become.
struct Context {
    CString path;
    CString subject;  ///< such as `door "entrance"`; empty at the top of the file
    double scale = 1; ///< from the file's unit to the main drawing's
    double metre = 1; ///< in the main drawing's unit

    /// 10,000 km, beyond which there is no coordinate.
    [[nodiscard]] double farthest() const { return 1e7 * metre; }
    /// How far numbers that were rounded to be written down may be off.
    [[nodiscard]] double millimetre() const { return metre / 1000; }

    [[noreturn]] void refuse(std::string_view reason) const;
};

/// The parsed text of a file. Refuses bad JSON, a member given twice and absurd nesting.
[[nodiscard]] std::shared_ptr<const nlohmann::json> parseDrawing(std::string_view text, const Context& context);

/// A value of a drawing file. It is asked for what it should be, and refuses the drawing when it is anything else.
/// Lengths come out in the main drawing's unit.
class Value {
public:
    Value(const nlohmann::json& json, CString name, std::shared_ptr<const Context> context);

    [[nodiscard]] const Context& context() const { return *mContext; }
    [[nodiscard]] Value within(Context other) const;
    /// Errors about the value and its parts name it so.
    [[nodiscard]] Value about(CString subject) const;

    /// The complaint follows the value's name: `"height" must be positive`.
    [[noreturn]] void refuse(std::string_view complaint) const;

    [[nodiscard]] bool isObject() const;
    [[nodiscard]] bool isFlag() const;

    [[nodiscard]] bool flag() const;
    [[nodiscard]] CString text() const;
    /// A text that is not empty and can be the key of a record.
    [[nodiscard]] CString name() const;
    /// A text, or a whole number taken as one.
    [[nodiscard]] CString label() const;
    [[nodiscard]] double number() const;
    [[nodiscard]] int wholeNumber(int least, int most) const;
    /// In radians.
    [[nodiscard]] double angle() const;
    [[nodiscard]] double coordinate() const;
    /// A positive length.
    [[nodiscard]] double size() const;
    [[nodiscard]] Point2 point2() const;
    [[nodiscard]] Point3 point3() const;
    [[nodiscard]] Vector3 size3() const;

    [[nodiscard]] KxArray<Value> items(std::size_t least = 0, std::size_t most = SIZE_MAX) const;
    /// The members of an object whose keys are names that the user chose, sorted.
    [[nodiscard]] KxArray<std::pair<CString, Value>> entries() const;

    template <class T>
    [[nodiscard]] T choice(std::initializer_list<std::pair<std::string_view, T>> choices) const
    {
        return choice(std::span(choices.begin(), choices.size()));
    }

    template <class T>
    [[nodiscard]] T choice(std::span<const std::pair<std::string_view, T>> choices) const
    {
        const CString given = text();
        CStringArray words;
        for (const auto& [word, meaning] : choices) {
            if (word == given)
                return meaning;
            words.emplace_back(word);
        }
        refuseChoice(words);
    }

private:
    friend class Members;

    [[noreturn]] void refuseChoice(const CStringArray& words) const;
    [[nodiscard]] KxArray<Value> tuple(std::size_t count, std::string_view form) const;

    const nlohmann::json* mJson;
    CString mName;
    std::shared_ptr<const Context> mContext;
};

/// The members of an object with a fixed vocabulary. Whatever has not been asked for by the end is unknown.
class Members {
public:
    explicit Members(Value object);

    [[nodiscard]] const Context& context() const { return mObject.context(); }
    [[noreturn]] void refuse(std::string_view reason) const { context().refuse(reason); }

    /// A member that must be there.
    [[nodiscard]] Value operator[](std::string_view key);
    std::optional<Value> find(std::string_view key);

    /// What `read` makes of a member that may be left out.
    template <class T>
    [[nodiscard]] T get(std::string_view key, T (Value::*read)() const, std::type_identity_t<T> otherwise = {})
    {
        const auto member = find(key);
        return member ? (*member.*read)() : otherwise;
    }

    /// None when the member is left out.
    [[nodiscard]] KxArray<Value> list(std::string_view key, std::size_t most = SIZE_MAX);

    void refuseUnknown() const;

private:
    Value mObject;
    CStringArray mKnown;
};

} // namespace app
