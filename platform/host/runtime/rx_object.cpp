/*
 * Keeps a process-wide dictionary from class names to class descriptors and answers questions
 * about descent at run time. A descriptor enters the dictionary in its constructor and leaves it
 * in its destructor, so a lookup by name finds just those that exist. Descent and extension
 * lookups both climb the parent pointers until these end in null.
 */
#include "host/runtime/rx_object.hpp"

#include <cstdio>
#include <cstdlib>

namespace {

std::map<std::string_view, KxRxClass*>& classDictionary()
{
    // Made on first use, because descriptors register during static initialisation, whose order
    // across source files is not fixed.
    static std::map<std::string_view, KxRxClass*> classes;
    return classes;
}

[[maybe_unused]] const KxRxClass* const kRegisteredRoot = KxRxObject::desc();

} // namespace

KxRxClass* KxRxObject::desc()
{
    static KxRxClass descriptor("KxRxObject", nullptr);
    return &descriptor;
}

KxRxClass* KxRxObject::isA() const
{
    return desc();
}

bool KxRxObject::isKindOf(const KxRxClass* base) const
{
    const KxRxClass* own = isA();
    return own && own->isDerivedFrom(base);
}

KxRxClass::KxRxClass(CString name, const KxRxClass* parent) : KxRxClass(std::move(name), parent, Operations{}) {}

KxRxClass::KxRxClass(CString name, const KxRxClass* parent, Operations operations, KxRxClassInfo info)
    : mName(std::move(name)), mParent(parent), mOperations(operations), mInfo(std::move(info))
{
    // Classes register while a library is being loaded, where nobody could catch an exception.
    if (!classDictionary().emplace(mName, this).second) {
        std::fprintf(stderr, "Class mismatch: %s\n", mName.c_str());
        std::abort();
    }
}

KxRxClass::~KxRxClass()
{
    // The key is a view of mName, so the entry has to go while that string still exists.
    classDictionary().erase(mName);
}

KxRxClass* KxRxClass::find(std::string_view name)
{
    const auto found = classDictionary().find(name);
    return found == classDictionary().end() ? nullptr : found->second;
}

bool KxRxClass::isDerivedFrom(const KxRxClass* base) const
{
    return this == base || (mParent && mParent->isDerivedFrom(base));
}

void KxRxClass::addX(const KxRxClass* protocol, KxRxObject* extension)
{
    mExtensions[protocol] = extension;
}

void KxRxClass::removeX(const KxRxClass* protocol)
{
    mExtensions.erase(protocol);
}

KxRxObject* KxRxClass::queryX(const KxRxClass* protocol) const
{
    // The nearest class wins: an extension added here hides one that a parent has for the same
    // protocol.
    if (const auto found = mExtensions.find(protocol); found != mExtensions.end())
        return found->second;
    return mParent ? mParent->queryX(protocol) : nullptr;
}
