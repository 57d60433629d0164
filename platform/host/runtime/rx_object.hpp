#pragma once

#include "system/string.hpp"

#include <map>
#include <memory>
#include <string_view>
#include <type_traits>

class KxRxClass;

/// The root of all classes that are known by name at run time.
class KxRxObject {
public:
    KxRxObject() = default;
    KxRxObject(const KxRxObject&) = default;
    KxRxObject& operator=(const KxRxObject&) = default;
    virtual ~KxRxObject() = default;

    static KxRxClass* desc();
    [[nodiscard]] virtual KxRxClass* isA() const;
    [[nodiscard]] bool isKindOf(const KxRxClass* base) const;

    /// Whether the host copies objects of this class by itself, as it does with those of a drawing.
    static constexpr bool kCopiedByHost = false;
};

/// What a class tells the host about the way its objects are stored.
struct KxRxClassInfo {
    int dwgVersion = 0;
    int maintenanceVersion = 0;
    int proxyFlags = 0;
    CString dxfName;
    CString applicationText;
};

/// A class at run time. It is in the class dictionary for as long as it exists, which for a module's class is as long
/// as the module is loaded.
class KxRxClass {
public:
    /// The special members of a class, as far as it has them.
    struct Operations {
        std::unique_ptr<KxRxObject> (*create)() = nullptr;
        std::unique_ptr<KxRxObject> (*copy)(const KxRxObject& source) = nullptr;
        void (*assign)(KxRxObject& target, const KxRxObject& source) = nullptr;

        template <class T>
        static Operations of();
    };

    /// A second class of the same name stops the host with "Class mismatch".
    KxRxClass(CString name, const KxRxClass* parent);
    KxRxClass(CString name, const KxRxClass* parent, Operations operations, KxRxClassInfo info = {});
    KxRxClass(const KxRxClass&) = delete;
    KxRxClass& operator=(const KxRxClass&) = delete;
    ~KxRxClass();

    /// Looks into the class dictionary; null for an unknown name.
    [[nodiscard]] static KxRxClass* find(std::string_view name);

    [[nodiscard]] const CString& name() const { return mName; }
    [[nodiscard]] const KxRxClass* parent() const { return mParent; }
    [[nodiscard]] const KxRxClassInfo& info() const { return mInfo; }
    [[nodiscard]] const Operations& operations() const { return mOperations; }

    /// True for the class itself too.
    [[nodiscard]] bool isDerivedFrom(const KxRxClass* base) const;

    /// A default object; null when the class has no default constructor or is no `T`.
    template <class T = KxRxObject>
    [[nodiscard]] std::unique_ptr<T> create() const
    {
        if (!mOperations.create || !isDerivedFrom(T::desc()))
            return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(mOperations.create().release()));
    }

    /// Protocol extensions let one module add an interface to another's class, and to those derived from it.
    /// The caller keeps the extension alive until it removes it.
    void addX(const KxRxClass* protocol, KxRxObject* extension);
    void removeX(const KxRxClass* protocol);
    [[nodiscard]] KxRxObject* queryX(const KxRxClass* protocol) const;

private:
    CString mName;
    const KxRxClass* mParent;
    Operations mOperations;
    KxRxClassInfo mInfo;
    std::map<const KxRxClass*, KxRxObject*> mExtensions;
};

template <class T>
KxRxClass::Operations KxRxClass::Operations::of()
{
    Operations operations;
    if constexpr (std::is_default_constructible_v<T>)
        operations.create = []() -> std::unique_ptr<KxRxObject> { return std::make_unique<T>(); };
    if constexpr (T::kCopiedByHost && !std::is_abstract_v<T>) {
        operations.copy = [](const KxRxObject& source) -> std::unique_ptr<KxRxObject> {
            return std::make_unique<T>(static_cast<const T&>(source));
        };
        operations.assign = [](KxRxObject& target, const KxRxObject& source) {
            static_cast<T&>(target) = static_cast<const T&>(source);
        };
    }
    return operations;
}

/// Opens the body of a runtime class, and leaves it in its public section.
#define KX_DECLARE_CLASS(Class, Parent)                                                                                \
                                                                                                                       \
public:                                                                                                                \
    using ParentClass = Parent;                                                                                        \
    static KxRxClass* desc();                                                                                          \
    [[nodiscard]] KxRxClass* isA() const override;                                                                     \
    [[nodiscard]] static Class* cast(KxRxObject* candidate)                                                            \
    {                                                                                                                  \
        return candidate && candidate->isKindOf(desc()) ? static_cast<Class*>(candidate) : nullptr;                    \
    }                                                                                                                  \
    [[nodiscard]] static const Class* cast(const KxRxObject* candidate)                                                \
    {                                                                                                                  \
        return candidate && candidate->isKindOf(desc()) ? static_cast<const Class*>(candidate) : nullptr;              \
    }                                                                                                                  \
    [[nodiscard]] static const char* className()                                                                       \
    {                                                                                                                  \
        return #Class;                                                                                                 \
    }                                                                                                                  \
    static_assert(std::is_base_of_v<KxRxObject, Parent>)

/// Registers a runtime class when its library is loaded: `KX_DEFINE_CLASS(Class);` in its source file, or
/// `KX_DEFINE_CLASS(Class, info);` with a `KxRxClassInfo`.
#define KX_DEFINE_CLASS(...) KX_DEFINE_CLASS_WITH(__VA_ARGS__, KxRxClassInfo{}, )
#define KX_DEFINE_CLASS_WITH(Class, info, ...)                                                                         \
    KxRxClass* Class::desc()                                                                                           \
    {                                                                                                                  \
        static KxRxClass descriptor(#Class, ParentClass::desc(), KxRxClass::Operations::of<Class>(), info);            \
        return &descriptor;                                                                                            \
    }                                                                                                                  \
    KxRxClass* Class::isA() const                                                                                      \
    {                                                                                                                  \
        return desc();                                                                                                 \
    }                                                                                                                  \
    [[maybe_unused]] static const KxRxClass* const kRegistered##Class = Class::desc()
