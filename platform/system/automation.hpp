#pragma once

#include "system/string.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <variant>

/// Late-bound calls into another application: the caller knows its objects only by the numbers of their members,
/// and so links nothing of it.
namespace automation {

using DispatchId = std::int32_t;

enum class CallKind { method, get, put };

/// A call that was refused: an unknown member, an argument that does not fit, or an object that is gone.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object;
class Variant;

/// A counted reference to an object of a server. Every call throws `Error` when it fails, also on an empty reference.
class Dispatch {
public:
    Dispatch() = default;
    explicit Dispatch(std::shared_ptr<Object> object) : mObject(std::move(object)) {}

    Variant call(DispatchId member, std::initializer_list<Variant> arguments) const;
    Variant call(DispatchId member) const;
    Variant get(DispatchId member, std::initializer_list<Variant> arguments) const;
    Variant get(DispatchId member) const;
    void put(DispatchId member, const Variant& value) const;

    [[nodiscard]] Object* object() const { return mObject.get(); }
    explicit operator bool() const { return mObject != nullptr; }
    bool operator==(const Dispatch&) const = default;

private:
    Variant invoke(DispatchId member, CallKind kind, std::span<const Variant> arguments) const;

    std::shared_ptr<Object> mObject;
};

/// Stands for an optional argument that is left out before one that is given.
struct Omitted {
    bool operator==(const Omitted&) const = default;
};

/// An argument or result; empty by default.
class Variant
    : public std::variant<std::monostate, Omitted, bool, std::int16_t, std::int32_t, double, CString, Dispatch> {
public:
    using variant::variant;

    template <class T>
    [[nodiscard]] const T* as() const
    {
        return std::get_if<T>(this);
    }

    [[nodiscard]] bool isEmpty() const { return as<std::monostate>() != nullptr; }

    // Each throws `Error` for a value of another kind; truth values and numbers convert into one another.
    [[nodiscard]] double number() const;
    [[nodiscard]] bool truth() const { return number() != 0; }
    [[nodiscard]] const CString& text() const;
    [[nodiscard]] Dispatch object() const;
};

/// The arguments of a call as its receiver sees them: those that were not sent read as omitted.
class Arguments {
public:
    explicit Arguments(std::span<const Variant> sent) : mSent(sent) {}

    [[nodiscard]] const Variant& operator[](std::size_t index) const;
    [[nodiscard]] bool isGiven(std::size_t index) const { return (*this)[index].as<Omitted>() == nullptr; }

private:
    std::span<const Variant> mSent;
};

/// What a server implements for each of its objects. A member that an object does not answer is refused.
class Object {
public:
    virtual ~Object() = default;

    virtual Variant call(DispatchId member, Arguments arguments);
    virtual Variant get(DispatchId member, Arguments arguments);
    virtual void put(DispatchId member, const Variant& value);
};

/// Makes a server known under its program id for as long as this object lives.
class ServerRegistration {
public:
    ServerRegistration(CString programId, std::function<Dispatch()> start);
    ~ServerRegistration();
    ServerRegistration(const ServerRegistration&) = delete;
    ServerRegistration& operator=(const ServerRegistration&) = delete;

private:
    CString mProgramId;
};

/// The instance that was started last; empty when none runs.
[[nodiscard]] Dispatch runningServer(const CString& programId);

/// Starts another instance, which runs on after its callers have let go; empty when no such server is registered.
[[nodiscard]] Dispatch startServer(const CString& programId);

} // namespace automation
