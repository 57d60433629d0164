/*
 * Lets callers drive workbooks through objects that answer to numeric member ids. A caller starts
 * at the object that the registration makes, and goes down by way of the list of workbooks, a
 * workbook and its list of sheets to a worksheet and its ranges; each step makes a new object
 * around shared pointers to the same model. What a caller changes is therefore seen through every
 * other object for the same workbook. Members that an object does not handle go to the base class.
 */
#include "spreadsheet/application.hpp"

#include "spreadsheet/range_object.hpp"
#include "spreadsheet/template_file.hpp"

namespace spreadsheet {
namespace {

using automation::Arguments;
using automation::Dispatch;
using automation::DispatchId;
using automation::Error;
using automation::Object;
using automation::Variant;

constexpr const char* kVersionText = "16.0";

template <class Kind, class... Parts>
Dispatch make(Parts&&... parts)
{
    return Dispatch(std::make_shared<Kind>(std::forward<Parts>(parts)...));
}

// Holds on to its sheet by identity, not by index or name, so it still means the same sheet after
// others are added, moved or renamed.
class WorksheetObject : public Object {
public:
    WorksheetObject(std::shared_ptr<Workbook> workbook, std::shared_ptr<Sheet> sheet)
        : mWorkbook(std::move(workbook)), mSheet(std::move(sheet))
    {
    }

    /// The index that the first two arguments, "before" and "after", name; with neither, the workbook's end.
    static std::size_t placeIn(const Workbook& workbook, Arguments arguments)
    {
        // "Before" wins when both are given. For a neighbour at index 2, "before" gives 2 and
        // "after" gives 3.
        if (!arguments.isGiven(0) && !arguments.isGiven(1))
            return workbook.sheets().size();
        const bool before = arguments.isGiven(0);
        const Dispatch neighbour = arguments[before ? 0 : 1].object();
        // Any kind of object can be passed here, so the cast sorts out those that are not
        // worksheets.
        const auto* worksheet = dynamic_cast<const WorksheetObject*>(neighbour.object());
        if (!worksheet)
            throw Error("a worksheet was expected");
        // The neighbour is looked up in the workbook that receives the sheet, not in the one that
        // its object came from.
        return workbook.indexOf(*worksheet->mSheet) + (before ? 0 : 1);
    }

    Variant call(DispatchId member, Arguments arguments) override
    {
        switch (member) {
        case kActivate: mWorkbook->activate(sheet()); return {};
        case kDelete: mWorkbook->remove(sheet()); return {};
        case kCopy: mWorkbook->insertCopy(sheet(), placeIn(*mWorkbook, arguments)); return {};
        // The place is counted while the sheet still stands at its old index, so the workbook gets
        // an index in the order before the move.
        case kMove: mWorkbook->move(sheet(), placeIn(*mWorkbook, arguments)); return {};
        default: return Object::call(member, arguments);
        }
    }

    Variant get(DispatchId member, Arguments arguments) override
    {
        switch (member) {
        case kName: return sheet().name;
        case kRange: return range(arguments);
        default: return Object::get(member, arguments);
        }
    }

    void put(DispatchId member, const Variant& value) override
    {
        if (member != kName)
            return Object::put(member, value);
        mWorkbook->rename(sheet(), value.text());
    }

private:
    /// Throws once the sheet is deleted.
    [[nodiscard]] Sheet& sheet() const { return *mWorkbook->sheets()[mWorkbook->indexOf(*mSheet)]; }

    [[nodiscard]] Dispatch range(Arguments corners) const
    {
        // Called for its exception alone. The shared pointer keeps a deleted sheet alive, so
        // without this line a caller could still get new ranges of it.
        static_cast<void>(sheet());
        const Position first = Position::parse(corners[0].text());
        // One corner means a single cell. Two may be any opposite corners: "C5" and "A2" give the
        // area from A2 to C5.
        const Position last = corners.isGiven(1) ? Position::parse(corners[1].text()) : first;
        return rangeObject(mSheet, Area::between(first, last));
    }

    std::shared_ptr<Workbook> mWorkbook;
    std::shared_ptr<Sheet> mSheet;
};

class SheetsObject : public Object {
public:
    explicit SheetsObject(std::shared_ptr<Workbook> workbook) : mWorkbook(std::move(workbook)) {}

    Variant call(DispatchId member, Arguments arguments) override
    {
        if (member != kAdd)
            return Object::call(member, arguments);
        // The third argument is the number of sheets and the fourth their type. Either may be left
        // out; if given, it has to be 1 or kWorksheetType.
        if ((arguments.isGiven(2) && arguments[2].number() != 1) ||
            (arguments.isGiven(3) && arguments[3].number() != kWorksheetType))
            throw Error("only one worksheet is added at a time");
        return make<WorksheetObject>(mWorkbook,
                                     mWorkbook->insertBlank(WorksheetObject::placeIn(*mWorkbook, arguments)));
    }

    Variant get(DispatchId member, Arguments arguments) override
    {
        switch (member) {
        case kCount: return count();
        case kItem: return make<WorksheetObject>(mWorkbook, item(arguments[0]));
        default: return Object::get(member, arguments);
        }
    }

private:
    [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(mWorkbook->sheets().size()); }

    /// By name, or by number from 1.
    [[nodiscard]] std::shared_ptr<Sheet> item(const Variant& key) const
    {
        // A text is taken as a name even if it looks like a number: "2" finds a sheet of that
        // name, not the second one. A name that is not found ends at the exception below.
        if (const auto* name = key.as<CString>()) {
            if (auto sheet = mWorkbook->find(*name))
                return sheet;
        } else if (key.number() >= 1 && key.number() <= count()) {
            // The range is checked before the fraction is cut off: with three sheets 2.7 gives the
            // second one, with two sheets it is refused.
            return mWorkbook->sheets()[static_cast<std::size_t>(key.number()) - 1];
        }
        throw Error("there is no such sheet");
    }

    std::shared_ptr<Workbook> mWorkbook;
};

class WorkbookObject : public Object {
public:
    explicit WorkbookObject(std::shared_ptr<Workbook> workbook) : mWorkbook(std::move(workbook)) {}

    Variant get(DispatchId member, Arguments arguments) override
    {
        return member == kSheets ? make<SheetsObject>(mWorkbook) : Object::get(member, arguments);
    }

private:
    std::shared_ptr<Workbook> mWorkbook;
};

class WorkbooksObject : public Object {
public:
    explicit WorkbooksObject(std::shared_ptr<Application::State> state) : mState(std::move(state)) {}

    Variant call(DispatchId member, Arguments arguments) override
    {
        if (member != kOpen && member != kAdd)
            return Object::call(member, arguments);

        // Filled before it joins the list, so a template that cannot be read leaves the open
        // workbooks as they were.
        Workbook workbook;
        // Adding with a path reads that file just as opening does. Without one, the new workbook
        // starts with a single blank sheet.
        if (member == kOpen || arguments.isGiven(0))
            workbook = readTemplate(arguments[0].text());
        else
            workbook.insertBlank(0);
        // The list and the new object share the workbook, so it stays open when the caller lets go
        // of the object.
        return make<WorkbookObject>(mState->workbooks.emplace_back(std::make_shared<Workbook>(std::move(workbook))));
    }

private:
    std::shared_ptr<Application::State> mState;
};

class ApplicationObject : public Object {
public:
    explicit ApplicationObject(std::shared_ptr<Application::State> state) : mState(std::move(state)) {}

    Variant get(DispatchId member, Arguments arguments) override
    {
        switch (member) {
        case kWorkbooks: return make<WorkbooksObject>(mState);
        case kDisplayAlerts: return mState->displayAlerts;
        case kVersion: return kVersionText;
        default: return Object::get(member, arguments);
        }
    }

    // Visibility and user control can be set here but are not among the members that `get`
    // answers; `Application::isWithUser` reads them.
    void put(DispatchId member, const Variant& value) override
    {
        switch (member) {
        case kVisible: mState->visible = value.truth(); break;
        case kUserControl: mState->userControl = value.truth(); break;
        case kDisplayAlerts: mState->displayAlerts = value.truth(); break;
        default: Object::put(member, value);
        }
    }

private:
    std::shared_ptr<Application::State> mState;
};

} // namespace

// The factory holds its own pointer to the state, so all objects made by it share one state, which
// outlives this application if a caller still holds one of them. The state has to be declared
// before the registration, because members are initialised in that order and the lambda copies the
// pointer.
Application::Application() : mRegistration(kProgramId, [state = mState] { return make<ApplicationObject>(state); }) {}

} // namespace spreadsheet
