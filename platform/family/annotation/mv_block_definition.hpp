#pragma once

#include "family/base/dictionary.hpp"
#include "family/display/display_manager.hpp"

#include <cstdint>

class VyrMvBlockRefPlanRep : public VyrDisplayRep {
    KX_DECLARE_CLASS(VyrMvBlockRefPlanRep, VyrDisplayRep);

    [[nodiscard]] const KxRxClass* entityClass() const override;
    [[nodiscard]] bool isForModel() const override { return false; }
};

class VyrMvBlockRefModelRep : public VyrDisplayRep {
    KX_DECLARE_CLASS(VyrMvBlockRefModelRep, VyrDisplayRep);

    [[nodiscard]] const KxRxClass* entityClass() const override;
    [[nodiscard]] bool isForModel() const override { return true; }
};

/// A block, and the direction of view in which it is shown.
struct VyrMvBlockViewEntry {
    enum class Direction : std::int16_t { top = 0, oblique = 6 };

    KxDbObjectId blockId;
    Direction viewDirection = Direction::top;
};

/// What a multi-view block shows in one display representation.
struct VyrMvBlockDisplaySet {
    /// The block seen from the top in the drawing's plan representation.
    [[nodiscard]] static VyrMvBlockDisplaySet inPlan(KxDbDatabase* drawing, KxDbObjectId blockId);
    /// The block seen obliquely in the drawing's model representation.
    [[nodiscard]] static VyrMvBlockDisplaySet inModel(KxDbDatabase* drawing, KxDbObjectId blockId);

    [[nodiscard]] bool isForModel() const { return displayRepId.isKindOf(VyrMvBlockRefModelRep::desc()); }

    KxDbObjectId displayRepId;
    KxArray<VyrMvBlockViewEntry> viewEntries;
};

/// The style of multi-view blocks: which blocks stand for the thing in which views.
class VyrMvBlockDef : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrMvBlockDef, VyrDbDictRecord);

    enum class Option : std::int32_t { none = 0, annotation = 1 };

    [[nodiscard]] Option option() const { return mOption; }
    void setOption(Option newOption);

    [[nodiscard]] const KxArray<VyrMvBlockDisplaySet>& displaySets() const { return mDisplaySets; }
    void addDisplaySet(VyrMvBlockDisplaySet displaySet);
    [[nodiscard]] bool hasModelDisplaySet() const;
    void removeModelDisplaySets();

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    Option mOption = Option::none;
    KxArray<VyrMvBlockDisplaySet> mDisplaySets;
};

class VyrMvBlockDefDictionary : public VyrDict {
public:
    explicit VyrMvBlockDefDictionary(KxDbDatabase* drawing)
        : VyrDict("VYR_MVBLOCK_DEFINITIONS", VyrMvBlockDef::desc(), false, drawing)
    {
    }
};
