#pragma once

#include "family/elements/member.hpp"
#include "geometry/face_manager.hpp"

#include <optional>

/// The bodies of one element, in its own coordinates. Asking the family for them is the dearest thing that a
/// calculation does, so each is asked for at most once, however many rooms the element bounds.
class ElementShape {
public:
    struct Opening {
        VyrDbObjectId id;
        Tessor::Body body;
        double depth; ///< across the wall
    };

    explicit ElementShape(const VyrDbObjectId& id);

    /// From the element's own coordinates to the world's.
    [[nodiscard]] const KxGeMatrix3d& ecsMat() const { return mEcsMat; }
    /// The box around the element and its modifiers: it has no effect on anything outside.
    const Box3& reach();

    const Tessor::Body& realBody();
    const CsBodies& components();
    /// Without openings, holes and modifiers.
    const Tessor::Body& cleanBody();
    /// The clean body with the modifiers that are not measured as sub areas.
    const Tessor::Body& workingBody();
    /// What the clean body shuts off above it as a ceiling, and below it as a floor.
    const Tessor::Body& sweptUp();
    const Tessor::Body& sweptDown();

    /// Those that are measured as sub areas, and those that are part of the working body.
    const CsDbModifiers& separateModifiers();
    const CsDbModifiers& appliedModifiers();
    const CsBodies& holes();
    /// Empty for anything but a wall.
    const CsArray<Opening>& openings();
    /// None for anything but a structural member.
    std::optional<VyrDbStructuralMember::Kind> memberKind();

private:
    Tessor::Body swept(const KxGeVector3d& direction, double distance);
    [[nodiscard]] CsArray<Opening> readOpenings() const;

    VyrDbObjectId mId;
    KxGeMatrix3d mEcsMat;
    std::optional<Box3> mReach;
    std::optional<Tessor::Body> mRealBody, mCleanBody, mWorkingBody, mSweptUp, mSweptDown;
    std::optional<CsBodies> mComponents, mHoles;
    std::optional<CsDbModifiers> mSeparateModifiers, mAppliedModifiers;
    std::optional<CsArray<Opening>> mOpenings;
    std::optional<VyrDbStructuralMember::Kind> mMemberKind;
};
