#pragma once

#include "family/base/object.hpp"
#include "host/database/opened.hpp"
#include "system/vectors.hpp"

/// One way of drawing the entities of one class, such as in plan or as a model.
class VyrDisplayRep : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrDisplayRep, VyrDbDictRecord);

    [[nodiscard]] virtual const KxRxClass* entityClass() const = 0;
    [[nodiscard]] virtual bool isForModel() const = 0;
};

/// What a view shows: entities as solids, or in plan.
class VyrDisplaySet : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrDisplaySet, VyrDbDictRecord);

    [[nodiscard]] bool showsModel() const;

    /// The representations in which this set draws the entities of a class.
    [[nodiscard]] KxDbObjectIdArray displayRepIds(const KxRxClass* entityClass) const;
};

/// Chooses a display set for each direction of view.
class VyrDisplayConfiguration : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrDisplayConfiguration, VyrDbDictRecord);

    /// The plan set when looking straight down or up, else the model set.
    [[nodiscard]] KxDbObjectId displaySetForView(const Vector3& direction) const;
};

/// The representations that the family's libraries bring along.
class VyrDisplayRepRegistry {
public:
    explicit VyrDisplayRepRegistry(KxDbDatabase& drawing) : mDatabase(drawing) {}

    /// Makes a class of `VyrDisplayRep` known in all drawings. Answers true, so that it can initialise a constant.
    static bool registerClass(const KxRxClass* repClass);

    /// The drawing's one object of each representation for the entity class, made on first use.
    [[nodiscard]] KxDbObjectIdArray displayRepIds(const KxRxClass* entityClass) const;

protected:
    KxDbDatabase& mDatabase;
};

/// A drawing's display system, which comes into being on first use.
class VyrDisplayManager : public VyrDisplayRepRegistry {
public:
    using VyrDisplayRepRegistry::VyrDisplayRepRegistry;

    [[nodiscard]] KxDbObjectId currentConfigurationId() const;
    [[nodiscard]] Opened<VyrDisplayConfiguration> openDisplayConfiguration() const;
};
