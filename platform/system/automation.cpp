/*
 * Calls objects by member number and keeps a table of the servers that can be started by program
 * id. The Dispatch methods all lead to invoke(), which picks the object's method by the kind of
 * call. Values travel as Variants, whose readers throw when the kind is wrong. A
 * ServerRegistration owns one entry of the table for as long as it lives, and startServer() leaves
 * there the handle that runningServer() returns.
 */
#include "system/automation.hpp"

#include <fmt/core.h>

#include <map>

namespace automation {
namespace {

struct Server {
    std::function<Dispatch()> start;
    Dispatch running;
};

std::map<CString, Server>& servers()
{
    // Built at the first call, so registrations that are static objects elsewhere can use it
    // during start-up. It also outlives them, since their constructors finish after its own.
    static std::map<CString, Server> registered;
    return registered;
}

[[noreturn]] void refuseMember(DispatchId member)
{
    throw Error(fmt::format("the object has no member {:#x} of that kind", member));
}

template <class T>
const T& expect(const Variant& value, const char* kind)
{
    if (const T* held = value.as<T>())
        return *held;
    throw Error(fmt::format("{} was expected", kind));
}

} // namespace

Variant Dispatch::call(DispatchId member, std::initializer_list<Variant> arguments) const
{
    return invoke(member, CallKind::method, arguments);
}

Variant Dispatch::call(DispatchId member) const
{
    return invoke(member, CallKind::method, {});
}

Variant Dispatch::get(DispatchId member, std::initializer_list<Variant> arguments) const
{
    return invoke(member, CallKind::get, arguments);
}

Variant Dispatch::get(DispatchId member) const
{
    return invoke(member, CallKind::get, {});
}

void Dispatch::put(DispatchId member, const Variant& value) const
{
    // The value is passed as a span of one without copying it; invoke() reads its front, so a put
    // must not come with an empty span.
    invoke(member, CallKind::put, {&value, 1});
}

Variant Dispatch::invoke(DispatchId member, CallKind kind, std::span<const Variant> arguments) const
{
    if (!mObject)
        throw Error("there is no object to call");
    switch (kind) {
    case CallKind::method: return mObject->call(member, Arguments(arguments));
    case CallKind::get: return mObject->get(member, Arguments(arguments));
    case CallKind::put: mObject->put(member, arguments.front());
    }
    // Reached after a put, which has no result.
    return {};
}

double Variant::number() const
{
    // True counts as 1, and both integer widths are widened. A text is not parsed, so "12" throws.
    if (const auto* flag = as<bool>())
        return *flag ? 1 : 0;
    if (const auto* small = as<std::int16_t>())
        return *small;
    if (const auto* large = as<std::int32_t>())
        return *large;
    return expect<double>(*this, "a number");
}

const CString& Variant::text() const
{
    // The reference leads into this Variant and must not outlive it.
    return expect<CString>(*this, "a text");
}

Dispatch Variant::object() const
{
    return expect<Dispatch>(*this, "an object");
}

const Variant& Arguments::operator[](std::size_t index) const
{
    // An index past the end reads as omitted, so optional arguments need no counting: with two
    // sent, index 2 gives this value. It is static because a reference to it is returned.
    static const Variant kOmitted = Omitted{};
    return index < mSent.size() ? mSent[index] : kOmitted;
}

Variant Object::call(DispatchId member, Arguments)
{
    refuseMember(member);
}

Variant Object::get(DispatchId member, Arguments)
{
    refuseMember(member);
}

void Object::put(DispatchId member, const Variant&)
{
    refuseMember(member);
}

ServerRegistration::ServerRegistration(CString programId, std::function<Dispatch()> start)
    : mProgramId(std::move(programId))
{
    // An entry that exists is not replaced. When this throws, the destructor does not run, so the
    // first registration keeps its entry. The member is used since the parameter has been moved
    // from.
    if (!servers().emplace(mProgramId, Server{std::move(start)}).second)
        throw Error(fmt::format("{} is registered already", mProgramId));
}

ServerRegistration::~ServerRegistration()
{
    servers().erase(mProgramId);
}

Dispatch runningServer(const CString& programId)
{
    const auto found = servers().find(programId);
    // An unknown program and one not started yet both give an empty Dispatch.
    return found == servers().end() ? Dispatch() : found->second.running;
}

Dispatch startServer(const CString& programId)
{
    const auto found = servers().find(programId);
    if (found == servers().end())
        return {};
    // Each call starts the server anew and replaces the stored handle. If the start throws, the
    // earlier handle stays.
    return found->second.running = found->second.start();
}

} // namespace automation
