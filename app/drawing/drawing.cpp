/*
 * Reads a main drawing file and the files it refers to into databases, then makes the result
 * current. `Loader::read` handles one file: it settles the unit and the settings, then lets
 * `FileReader` create the elements, which calls back into `refer` for a reference, and that calls
 * `read` again for a file not met before. The recursion shares the stack of open paths, the table
 * of finished files and the main unit, which the first file sets. A `Drawing` becomes current only
 * after the whole load has succeeded.
 */
#include "app/drawing/drawing.hpp"

#include "app/drawing/reader/file_reader.hpp"
#include "app/drawing/store/json_text.hpp"
#include "family/base/drawing_settings.hpp"
#include "family/base/project.hpp"
#include "host/database/block_record.hpp"
#include "host/runtime/application.hpp"

#include <deque>

namespace app {
namespace {

using VyrUnit::BuiltinUnits;

constexpr std::size_t kDeepestReference = 32;
/// A few small files that refer to one another twice each would otherwise make billions.
constexpr std::size_t kMostPlacedElements = 2'000'000;
constexpr int kMostDecimals = 15;

BuiltinUnits readUnit(const Value& units)
{
    using enum BuiltinUnits;
    return units.choice<BuiltinUnits>(
        {{"m", metre}, {"cm", centimetre}, {"mm", millimetre}, {"ft", foot}, {"in", inch}});
}

VyrDrawingSettings::Precisions readPrecisions(Members& drawing)
{
    VyrDrawingSettings::Precisions precisions;
    if (const auto given = drawing.find("precision")) {
        Members members(*given);
        // A key that is left out keeps the default of `Precisions`; the limit of 15 keeps the
        // narrowing cast exact.
        for (const auto& [key, decimals] : {std::pair{"length", &precisions.length}, {"area", &precisions.area}})
            if (const auto value = members.find(key))
                *decimals = static_cast<std::int16_t>(value->wholeNumber(0, kMostDecimals));
        members.refuseUnknown();
    }
    return precisions;
}

/// Reads a main file and, as it meets them, the files that it refers to.
class Loader {
public:
    Loader(const Drawing::FileSource& source, KxDbDatabase& main, VyrProject& project)
        : mSource(source), mMain(main), mProject(project)
    {
    }

    KxArray<DrawingFile> load(const CString& path)
    {
        auto text = mSource(path);
        if (!text)
            Context{path}.refuse("the file cannot be read: " + lastFileFailure());
        read(mFiles.emplace_back(DrawingFile{path, std::move(*text), &mMain}), {});
        // The files are moved out only now, because `read` holds references into the deque while
        // it recurses.
        return {std::make_move_iterator(mFiles.begin()), std::make_move_iterator(mFiles.end())};
    }

private:
    struct Referenced {
        KxDbObjectId block;
        std::size_t placedElements = 0;
    };

    /// `folder` leads from the main file's folder to this one's. Answers how many elements the file places in all.
    std::size_t read(DrawingFile& file, const CString& folder)
    {
        const CString fullPath = absolutePath(file.path);
        file.database->setFileName(fullPath);
        // Acts as a stack: the files from the main one down to this one, which `refer` searches
        // for circles and measures for depth.
        mOpenPaths.push_back(fullPath);

        const auto context = std::make_shared<const Context>(Context{file.path});
        const auto json = parseDrawing(splitDrawingFile(file.text).design, *context);
        Members drawing = inMainUnit(Value(*json, {}, context));
        readSetUp(drawing, *file.database);

        std::size_t placed = 0;
        FileReader(file, [&](const Value& path) {
            const Referenced referenced = refer(path, file.path, folder);
            // Counts a file again for each reference to it. A main file with three walls and two
            // references to a file of 100 elements has 200 here and returns 205, as the references
            // are elements too.
            if ((placed += referenced.placedElements) > kMostPlacedElements)
                path.context().refuse("the references place more than two million elements");
            return referenced.block;
        }).read(drawing);
        drawing.refuseUnknown();

        mOpenPaths.pop_back();
        return placed + file.elementIds.size();
    }

    Members inMainUnit(const Value& drawing)
    {
        const BuiltinUnits unit = readUnit(Members(drawing)["units"]);
        // Holds for the first file alone, the main one. Later files find `mUnit` set and are
        // scaled to it: with a main file in millimetres, 2.5 in a file in metres becomes 2500.
        if (mUnit == BuiltinUnits::none)
            vyrSetTolerancesFor(mUnit = unit);

        Members members(drawing.within({.path = drawing.context().path,
                                        .scale = VyrUnit::conversionFactor(unit, mUnit),
                                        .metre = VyrUnit::conversionFactor(BuiltinUnits::metre, mUnit)}));
        // The unit was read through another `Members`, so it is asked for again here to keep
        // `refuseUnknown` from refusing it.
        members.find("units");
        return members;
    }

    void readSetUp(Members& drawing, KxDbDatabase& database)
    {
        const auto settings = VyrDrawingSettings::openCurrent(&database, OpenMode::write);
        // The main unit and not the file's own, because the lengths are converted on reading.
        settings->setLinearUnit(mUnit);
        settings->setPrecisions(readPrecisions(drawing));

        CStringArray levels;
        for (const Value& level : drawing.list("levels", kMostParts))
            levels.appendUnique(level.name());
        mProject.addDrawing(database.fileName(), levels);
    }

    Referenced refer(const Value& written, const CString& referrerPath, const CString& referrerFolder)
    {
        const CString given = nativePath(written.name());
        const bool isAbsolute = given.starts_with('/');
        const CString path = isAbsolute ? given : combinePath(folderOf(referrerPath), given);
        const CString fullPath = absolutePath(path);
        // A file that is still being read has no entry in `mReferenced` yet, so a circle must be
        // caught here.
        if (mOpenPaths.contains(fullPath))
            written.context().refuse("the references run in a circle through " + inQuotes(given));
        if (const auto known = mReferenced.find(fullPath); known != mReferenced.end())
            return known->second;
        // The main file is on the stack too, so 32 levels below it are allowed.
        if (mOpenPaths.size() > kDeepestReference)
            written.context().refuse("the references are nested too deeply");

        auto text = given.find('\0') == CString::npos ? mSource(path) : std::nullopt;
        if (!text)
            written.context().refuse("no file " + inQuotes(given));

        // If `wings/a.json` refers to `b.json`, this is `wings/b.json`: the path as seen from the
        // main file's folder.
        const CString fromMain = isAbsolute ? given : combinePath(referrerFolder, given);
        auto database = std::make_unique<KxDbDatabase>();
        DrawingFile& file = mFiles.emplace_back(DrawingFile{path, std::move(*text), database.get()});
        // The block takes the database over before it is filled; `file` keeps the plain pointer
        // for `read`.
        const KxDbObjectId block = attach(std::move(database), fromMain);
        return mReferenced[fullPath] = {block, read(file, folderOf(fromMain))};
    }

    KxDbObjectId attach(std::unique_ptr<KxDbDatabase> database, const CString& path)
    {
        // A bar would mark the block as part of another drawing.
        CString name = path;
        std::ranges::replace(name, '|', '_');
        const auto blocks = openForWrite<KxDbSymbolTable>(mMain.blockTableId());
        // `a|b` and `a_b` both ask for the name `a_b`; the second becomes `a_b+`.
        while (blocks->has(name))
            name += '+';

        const auto block = blocks->add(name, std::make_unique<KxDbBlockTableRecord>());
        block->attachXref(std::move(database), path);
        return block.id();
    }

    const Drawing::FileSource& mSource;
    KxDbDatabase& mMain;
    VyrProject& mProject;
    BuiltinUnits mUnit = BuiltinUnits::none;
    std::deque<DrawingFile> mFiles; ///< stay where they are while more are added
    std::map<CString, Referenced> mReferenced;
    CStringArray mOpenPaths;
};

} // namespace

Drawing::Drawing(const CString& path, const FileSource& source)
    : mDatabase(std::make_unique<KxDbDatabase>()), mProject(std::make_shared<VyrProject>())
{
    try {
        mFiles = Loader(source, *mDatabase, *mProject).load(path);
    } catch (...) {
        // The load may already have set the tolerances for the new file's unit. The working
        // database is still the earlier one, so its unit brings them back.
        vyrSetTolerancesFor(VyrUnit::drawingLinearUnit(workingDatabase()));
        throw;
    }
    makeCurrent();
}

void Drawing::makeCurrent() const
{
    hostApplication().setWorkingDatabase(mDatabase.get());
    VyrProjectManager::instance().setCurrentProject(mProject);
    vyrSetTolerancesFor(VyrUnit::drawingLinearUnit(mDatabase.get()));
}

} // namespace app
