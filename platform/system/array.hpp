/*
 * Adds checked access, searching and bulk changes to a vector by deriving from it. The checked
 * members hide those of the base class and do not override them, so access through a reference to
 * the base, or by iterator, stays unchecked.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

/// A `std::vector` whose element access is checked: a wrong index throws `std::out_of_range`.
template <class T>
class KxArray : public std::vector<T> {
    using Base = std::vector<T>;

public:
    using Base::Base;
    KxArray() = default;
    // Inherited constructors do not include the one from the base itself. This one lets a plain
    // vector convert implicitly, and moves its elements when it is a temporary.
    KxArray(Base elements) : Base(std::move(elements)) {}

    decltype(auto) operator[](std::size_t index) { return this->at(index); }
    decltype(auto) operator[](std::size_t index) const { return this->at(index); }
    decltype(auto) front() { return this->at(0); }
    decltype(auto) front() const { return this->at(0); }
    // On an empty array the index wraps round to the largest number, so at() throws here too.
    decltype(auto) back() { return this->at(this->size() - 1); }
    decltype(auto) back() const { return this->at(this->size() - 1); }

    [[nodiscard]] bool contains(const T& value) const { return indexOf(value).has_value(); }

    [[nodiscard]] std::optional<std::size_t> indexOf(const T& value) const
    {
        const auto found = std::find(this->begin(), this->end(), value);
        return found == this->end() ? std::nullopt : std::optional<std::size_t>(found - this->begin());
    }

    /// The first element that passes the test, or null.
    template <class Test>
    [[nodiscard]] const T* findIf(Test test) const
    {
        // The pointer leads into the array's own storage, so growth or removal can leave it
        // dangling.
        const auto found = std::find_if(this->begin(), this->end(), test);
        return found == this->end() ? nullptr : &*found;
    }

    template <class Test>
    [[nodiscard]] T* findIf(Test test)
    {
        const auto found = std::find_if(this->begin(), this->end(), test);
        return found == this->end() ? nullptr : &*found;
    }

    /// Appends the value unless it is there already; true when it was appended.
    bool appendUnique(const T& value)
    {
        if (contains(value))
            return false;
        this->push_back(value);
        return true;
    }

    // The parameter is a separate vector, so an array can be appended to itself.
    void appendAll(Base more)
    {
        this->insert(this->end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }

    void removeAt(std::size_t index)
    {
        // Called for its check alone, because erasing at a wrong position is undefined.
        static_cast<void>(this->at(index));
        this->erase(this->begin() + static_cast<std::ptrdiff_t>(index));
    }

    template <class Test>
    std::size_t removeIf(Test test)
    {
        // The rest keep their order and the number removed is returned: taking the even ones from
        // 1 2 3 4 leaves 1 3 and returns 2.
        return std::erase_if(static_cast<Base&>(*this), test);
    }
};
