#pragma once

#include "spreadsheet/sheet.hpp"

#include <memory>

namespace spreadsheet {

/// Sheets in their order, under names that a workbook file can hold. What is refused throws `automation::Error`.
class Workbook {
public:
    /// The template that the workbook was made from; empty for a blank one.
    CString templatePath;

    [[nodiscard]] const std::vector<std::shared_ptr<Sheet>>& sheets() const { return mSheets; }

    /// Names are the same whatever their case. Null when there is no such sheet.
    [[nodiscard]] std::shared_ptr<Sheet> find(std::string_view name) const;
    [[nodiscard]] std::size_t indexOf(const Sheet& sheet) const;

    std::shared_ptr<Sheet> insert(Sheet sheet, std::size_t index);
    std::shared_ptr<Sheet> insertBlank(std::size_t index);

    /// The copy is named after its source, with the first free number from 2 on in brackets.
    std::shared_ptr<Sheet> insertCopy(const Sheet& source, std::size_t index);

    /// Puts the sheet before the one that is now at the index.
    void move(const Sheet& sheet, std::size_t index);
    void rename(Sheet& sheet, const CString& name);
    void remove(const Sheet& sheet);

    void activate(const Sheet& sheet) { mActive = mSheets[indexOf(sheet)]; }

    /// The first sheet, unless another one that is still there was activated.
    [[nodiscard]] std::size_t activeIndex() const { return mActive ? indexOf(*mActive) : 0; }

private:
    void checkName(const CString& name, const Sheet* bearer) const;

    std::vector<std::shared_ptr<Sheet>> mSheets;
    std::shared_ptr<Sheet> mActive;
};

} // namespace spreadsheet
