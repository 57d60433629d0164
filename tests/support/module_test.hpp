#pragma once

#include "app/host.hpp"
#include "tests/support/plan.hpp"

#include <gmock/gmock.h>

#include <memory>

/// A test with the module loaded, fresh managers, the built-in standard and user settings of its own.
/// It fails when it leaves an object open.
///
///     open(Plan().room());
///     const auto book = app::calculate(drawing());
///     reopen(Plan().room().remove("ceiling"));   // saved, edited by the user, opened again
class ModuleTest : public testing::Test {
public:
    /// The one host of the process, for code that asks for it.
    static const app::Host& host();

protected:
    ModuleTest();
    ~ModuleTest() override;

    /// Closes the drawing that is open, and opens another as the working one.
    app::Document& open(const Plan& plan = {}, const Placement& placement = {});
    app::Document& open(const std::string& text);
    /// Saves the drawing and opens it again, with the elements of an edited plan if one is given.
    app::Document& reopen();
    app::Document& reopen(const Plan& edited, const Placement& placement = {});
    /// Saves the drawing and gives the text of its file.
    std::string savedText();
    void close();

    [[nodiscard]] app::Document& drawing() const;
    [[nodiscard]] KxDbDatabase* database() const { return &drawing().database(); }
    /// The entity of an element, as `elementOf` names it.
    [[nodiscard]] VyrDbObjectId id(std::string_view element) const { return elementOf(drawing(), element); }

    /// A path in a folder that goes with the test.
    [[nodiscard]] CString scratchPath(std::string_view name) const;
    /// Gives the user a copy of a configuration file. A manager that exists already has read its values.
    void writeUserFile(std::string_view name, std::string_view content) const;

private:
    struct Environment;

    app::Document& openWith(const std::string& text);

    std::unique_ptr<Environment> mEnvironment;
    app::Drawing::FileSource mFiles;
    std::unique_ptr<app::Document> mDocument;
};

/// For geometric cases: `INSTANTIATE_TEST_SUITE_P(, Walls, testing::ValuesIn(kPlacements))`.
class PlacedModuleTest : public ModuleTest, public testing::WithParamInterface<Placement> {};
