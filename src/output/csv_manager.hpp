#pragma once

#include "framework/singleton.hpp"
#include "system/status.hpp"
#include "system/string.hpp"

#include <map>

class ReplacementBatch;

/// Collects the cells of one sheet and writes them as a CSV file: UTF-8, a separator after every field, and row n on
/// line n. Cells are written as they were inserted, so a text goes through `quoted` or `field` first.
class CsCSVManager : public CsSingleton<CsCSVManager> {
public:
    /// The separator follows the user's locale.
    CsCSVManager();
    virtual ~CsCSVManager() = default;

    /// Put before a text that a spreadsheet would otherwise take for a formula.
    static constexpr char kTextMark = '\'';

    /// The text in quotes, with its own quotes doubled, and so that a spreadsheet shows it rather than calculates it.
    [[nodiscard]] static CString quoted(const CString& text);
    /// The text as it is, unless that would break its row.
    [[nodiscard]] CString field(const CString& text) const;

    /// Rows count from 1, columns from 0.
    virtual ErrorStatus insertStr(int row, int column, const CString& text);
    /// Replaces the file, or has the new one wait in the batch of outputs; the cells stay.
    virtual ErrorStatus writeToFile();
    virtual ErrorStatus clearFiler();
    virtual ErrorStatus close();

    /// A name that is not complete gets the output path before it.
    virtual ErrorStatus setOutputFilename(const CString& name, bool isComplete);
    /// What the names of a report's files start with.
    virtual ErrorStatus setOutputPath(const CString& path);
    virtual void setExtension(const CString& extension) { mExtension = extension; }
    [[nodiscard]] virtual CString getFileName() const;

    /// The switch that sends every cell of a report here rather than to the spreadsheet application.
    virtual bool& isCSVOutput() { return mCSVOutput; }
    /// Whether there is nothing below the calculation stamp.
    [[nodiscard]] virtual bool isEmpty() const;

    /// Since the output path was set.
    [[nodiscard]] const CStringArray& writtenFiles() const { return mWrittenFiles; }

    /// Where the files wait to be put in place with the other outputs of a run; without a batch each is replaced as it
    /// is written. The batch outlives the report.
    void setOutputs(ReplacementBatch* outputs) { mOutputs = outputs; }

protected:
    void addEmptyCols(CString& line, int from, int to) const;

private:
    [[nodiscard]] CString contents() const;

    CString mFileName;
    CString mOutputPath;
    CString mExtension;
    bool mCSVOutput = false;
    CString mSeparator;
    std::map<int, std::map<int, CString>> mCells;
    CStringArray mWrittenFiles;
    ReplacementBatch* mOutputs = nullptr;
};
