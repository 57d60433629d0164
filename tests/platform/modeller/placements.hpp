#pragma once

#include "modeller/basics.hpp"

#include <cstdlib>
#include <random>

/// Seeded numbers that are the same with every standard library.
class Dice {
public:
    explicit Dice(int seed) : mEngine(static_cast<unsigned>(seed)) {}

    int below(int limit) { return static_cast<int>(mEngine() % static_cast<unsigned>(limit)); }
    double between(double low, double high) { return low + (high - low) * std::ldexp(mEngine() >> 11, -53); }

private:
    std::mt19937_64 mEngine;
};

/// How many seeded cases to run: the usual share, unless ROOMBOOK_RANDOM_CASES asks for another number.
inline int randomCases(int usual)
{
    const char* asked = std::getenv("ROOMBOOK_RANDOM_CASES");
    return asked ? std::atoi(asked) : usual;
}

/// Where a case that is drawn in metres near the origin is put. It sets the modeller's tolerance while it lives.
class Placement {
public:
    enum class Kind { asDrawn, turnedFarAway, inMillimetres };
    static constexpr std::array kKinds{Kind::asDrawn, Kind::turnedFarAway, Kind::inMillimetres};

    /// A level placement turns about the vertical only.
    Placement(Kind kind, Dice& dice, bool isLevel) : mUnit(kind == Kind::inMillimetres ? 1000 : 1)
    {
        constexpr double kFar = 70'000;
        Tessor::setEpsAbs(mSaved * mUnit);
        if (kind == Kind::asDrawn)
            return;
        const Vector3 axis{dice.between(-1, 1), dice.between(-1, 1), dice.between(0.1, 1)};
        const Vector3 offset{dice.between(-kFar, kFar), dice.between(-kFar, kFar), isLevel ? 0 : dice.between(0, 500)};
        mMatrix = Matrix3::scaling(mUnit) * Matrix3::translation(offset) *
                  Matrix3::rotation(dice.between(0, 2 * kPi), isLevel ? kZAxis : axis);
    }

    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;
    ~Placement() { Tessor::setEpsAbs(mSaved); }

    const Matrix3& matrix() const { return mMatrix; }
    /// A metre in the units of the placed case.
    double unit() const { return mUnit; }

private:
    double mSaved = Tessor::gEpsAbs;
    double mUnit;
    Matrix3 mMatrix;
};
