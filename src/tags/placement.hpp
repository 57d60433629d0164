#pragma once

#include "tags/tag_manager.hpp"

/// The sizes of tags, in the unit of the working drawing.
struct TagSizes {
    TagSizes();

    /// Half the width of the box of a quantity tag that has this label.
    [[nodiscard]] double halfWidthOf(const VyrRmCString& label, KxDbObjectId textStyle) const;
    /// Stretches the tag block, a square of side 2, to a quantity tag.
    [[nodiscard]] KxGeScale3d fullScale(double halfWidth) const { return {halfWidth, halfHeight, metre}; }
    /// Finish and total tags are half as large.
    [[nodiscard]] KxGeScale3d halfScale(double halfWidth) const { return {halfWidth / 2, halfHeight / 2, metre / 2}; }

    double metre;
    double halfHeight; ///< of a quantity tag
    double margin;     ///< between a piece and its tag, and around a label
};

/// The place that a tag points at, in world coordinates.
struct TagSpot {
    VyrDbObjectId object;
    KxGePoint3d point;
    KxGeVector3d normal = kZAxis;

    /// The point, moved by a vector of the world, in the coordinates in which points come with the object.
    [[nodiscard]] KxGePoint3d objectPoint(const KxGeVector3d& offset = {}) const;
};

/// From the coordinates in which points come with this object to the world's.
[[nodiscard]] KxGeMatrix3d objectToWorld(const VyrDbObjectId& object);

[[nodiscard]] KxGePoint3d worldLocationOf(const VyrDbObjectId& object);

/// Where an object that has no faces is tagged: a family entity at its origin, any other at its location.
[[nodiscard]] TagSpot spotOf(const VyrDbObjectId& object);

/// The middle of the face that belongs to one id of a piece. A base object takes the place of the piece's own.
[[nodiscard]] TagSpot spotOf(const VyrRbkSubFaceData& subFace, QuantityId id, const VyrDbObjectId& baseObject = {});

/// Where the leader of one id of a piece belongs, in world coordinates.
[[nodiscard]] KxGePoint3d leaderStartOf(const VyrRbkSubFaceData& subFace, QuantityId id);

/// What a piece's tags hang on: its object, or else its room.
[[nodiscard]] const VyrDbObjectId& taggedObjectOf(const VyrRbkSubFaceData& subFace);

/// From the spot to the box of the tag around `centre`, at the tag's height.
[[nodiscard]] KxGePoint3dArray leaderVertices(const TagSpot& spot, const KxGePoint3d& centre, double halfWidth);
