#pragma once

#include "framework/singleton.hpp"
#include "host/geometry/plane.hpp"
#include "model/styles/surface_material_style_data.hpp"

#include <optional>

class KxDbDatabase;
class VyrDbEntity;
class VyrRbkMaterialAssignmentData;
class VyrRbkRoomQuantityData;
class VyrRbkSubFaceData;

/// Decides the finish materials of what is measured, and holds the surface-material style that is being worked on.
///
/// A piece takes its materials from the list in its room's style, from the layers of its wall that face the room, from
/// all layers of its element, or from the space itself.
class VyrDbRbkMaterialManager : public CsReplaceable<VyrDbRbkMaterialManager> {
public:
    virtual ~VyrDbRbkMaterialManager() = default;

    ErrorStatus initSurfaceMaterialCommand() { return ErrorStatus::ok; }
    /// Forgets the working style.
    ErrorStatus finishSurfaceMaterialCommand();

    [[nodiscard]] KxDbObjectId getWorkingSurfaceMaterialStyle() const { return mWorkingStyleId; }
    VyrRbkSurfaceMaterialStyleData& getWorkingSurfaceMaterialStyleData() { return mWorkingStyleData; }
    /// Naming the working style again keeps the edits of its data.
    void setWorkingSurfaceMaterialStyle(KxDbObjectId styleId);
    /// An unknown name stands for the standard style.
    void setWorkingSurfaceMaterialStyle(const VyrRmCString& name, KxDbDatabase* database);
    /// Under the name of another style, that one is written.
    ErrorStatus saveWorkingSurfaceMaterialStyle();

    /// Replaces the materials of the sub-face.
    ErrorStatus getMaterialsFor(VyrRbkSubFaceData* subFace, const VyrRbkRoomQuantityData& room);
    /// The same with the layers of a wall between the room and its core, or the nearest layer of a slab. A wall's end
    /// between two finishes takes those of the side of its core's middle on which it lies, and both where it reaches
    /// across.
    ErrorStatus getFinishMaterialsFor(VyrRbkSubFaceData* subFace, const VyrRbkRoomQuantityData& room);
    /// Where the sub-face is a wall's end whose sides have different finishes, the upright plane through the middle of
    /// the core that parts the end between them, in world coordinates; nothing for any other sub-face.
    std::optional<KxGePlane> getFinishBorderFor(const VyrRbkSubFaceData& subFace, const VyrRbkRoomQuantityData& room);
    /// One material for each component of the entity.
    ErrorStatus getEntityMaterials(const VyrDbEntity* entity, KxArray<KxDbObjectId>& materialIds);

    /// Lists the styles of the working drawing, and which of them each of its own spaces has.
    ErrorStatus getMaterialAssignmentData(VyrRbkMaterialAssignmentData& table);
    ErrorStatus applyMaterialAssignmentData(const VyrRbkMaterialAssignmentData& table);

protected:
    KxDbObjectId mWorkingStyleId;
    VyrRbkSurfaceMaterialStyleData mWorkingStyleData;
};
