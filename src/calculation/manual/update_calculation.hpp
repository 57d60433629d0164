#pragma once

#include "framework/algorithm.hpp"

/// Carries the user's corrections from the result that is stored in the working style into the newly calculated rooms:
/// edited names, materials, signs and areas, what was added by hand, and the height reduction.
class RbkAlgorithmUpdateCalculation : public CsAlgorithm {
public:
    ErrorStatus init() override;
    /// Changes nothing when the working style does not open.
    ErrorStatus run() override;
};
