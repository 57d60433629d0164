#pragma once

#include "family/application/extension_record.hpp"
#include "framework/array.hpp"
#include "system/status.hpp"

class KxDbDwgFiler;
class VyrCsDataUIContext;
class VyrDbXmlFiller;
struct CsCellData;

/// A typed bag of values that a data object carries for someone else, usually a regional standard.
///
/// A derived class keeps its values in fields and moves them into and out of the chains. Only the chains are filed,
/// so the record of a standard whose module is not loaded survives reading and writing unchanged.
class VyrCsExtendedData : public VyrExtensionRecord {
public:
    /// Chains compare by identity: a copy of a record that has any is not equal to its source.
    bool operator==(const VyrCsExtendedData& other) const;

    /// Appends to the chains that the record has. Empty chains do not survive filing.
    ErrorStatus dwgInFields(KxDbDwgFiler& filer);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const;

    /// Compares the contents of the first nodes, or of the whole chains.
    [[nodiscard]] static bool areEqualResbufs(const ResbufChain& a, const ResbufChain& b, bool wholeChain);

    virtual ErrorStatus xmlInFields(VyrDbXmlFiller& /*filer*/) { return ErrorStatus::ok; }
    virtual ErrorStatus xmlOutFields(VyrDbXmlFiller& /*filer*/) { return ErrorStatus::ok; }
    virtual ErrorStatus readDataFromBuffer() { return ErrorStatus::declined; }
    virtual ErrorStatus writeDataToBuffer() { return ErrorStatus::declined; }
    [[nodiscard]] virtual std::unique_ptr<VyrCsExtendedData> clone() const;
    virtual void scaleBy(double /*factor*/) {}
    /// The type id stays.
    virtual void clear() { mChains.clear(); }

    // The rows that a standard adds to the grids.
    static constexpr int kNoButton = -1;
    virtual void getFixedRows(CsArray<int>& /*rows*/) const {}
    virtual void displayData(CsArray<CsCellData>& /*cells*/, VyrCsDataUIContext* /*context*/) const {}
    virtual void saveData(const CsCellData& /*cell*/, VyrCsDataUIContext* /*context*/) {}
    virtual std::uint32_t getDataType(int /*row*/, VyrCsDataUIContext* /*context*/) const { return 0; }
    virtual void getComboBoxItems(int /*row*/, VyrCsDataUIContext* /*context*/, CStringArray& /*items*/) const {}
    virtual int callButtonDialog(int /*row*/, VyrCsDataUIContext* /*context*/) { return kNoButton; }

    virtual void getDefaults() {}
    virtual void saveToDefaults() {}

private:
    [[nodiscard]] std::unique_ptr<VyrExtensionRecord> cloneRecord() const final { return clone(); }
};
