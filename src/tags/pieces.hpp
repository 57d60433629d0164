#pragma once

#include "model/results/containers.hpp"
#include "model/results/room.hpp"
#include "tags/tag_manager.hpp"

/// Visits the sub-faces of a room that have ids of their own, each with its place in the results: the visible members
/// of groups, deductions, perimeters and the totals of furniture.
template <class Room, class Visit>
void forEachPiece(Room& room, Visit visit)
{
    using Context = VyrDbRbkIDtagManager::Context;
    for (const eSurfaceType type : kSurfaceTypes)
        for (auto& surface : *room.getSurfaces(type)) {
            const auto visitAt = [&](auto& piece, const VyrRbkFaceData* face, const VyrRbkSubFaceGroupData* group) {
                visit(piece, Context{&room, &surface, face, group, &piece});
            };
            for (auto& face : surface.mFaces)
                for (auto& group : face.mGroups) {
                    for (auto& member : group.mMembers)
                        if (member && member->mCalculationType != eCalculationType::hidden)
                            visitAt(*member, &face, &group);
                    if (group.mMembers.empty() && group.mTotal)
                        visitAt(*group.mTotal, &face, &group);
                }
            const bool isWhole = type == eSurfaceType::circumference || type == eSurfaceType::furnishing;
            if (isWhole && surface.mFaces.empty() && surface.mTotal)
                visitAt(*surface.mTotal, nullptr, nullptr);
        }
}

/// Visits every id that a room holds: its own, and those of its pieces.
template <class Visit>
void forEachHeldId(const VyrRbkRoomQuantityData& room, Visit visit)
{
    visit(room.mRoomQuantityId);
    forEachPiece(room, [&](const VyrRbkSubFaceData& piece, const auto&) {
        for (const QuantityId id : piece.mQuantityIds)
            visit(id);
    });
}
