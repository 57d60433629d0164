#pragma once

#include "app/drawing/room_book_settings.hpp"
#include "host/database/database.hpp"
#include "system/files.hpp"

#include <map>
#include <memory>
#include <stdexcept>

class VyrProject;

namespace app {

/// Why a drawing is refused, in one line that names file and element: `house.json: door "entrance": no wall "east"`.
class DrawingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One file that has been read, and what became of it.
struct DrawingFile {
    CString path; ///< as given; for a referenced file, as reached from there
    std::string text;
    KxDbDatabase* database = nullptr;
    /// The entity in the model space for each element's `id`.
    std::map<CString, KxDbObjectId> elementIds;
    RoomBookSettings roomBook;
};

/// An open drawing together with all that it refers to.
///
/// A file that is referenced several times is read once, and has one block in the main drawing however deeply it is
/// nested. All lengths are converted to the main drawing's unit on reading, so references only move and turn.
class Drawing {
public:
    /// Gives nothing for a file that cannot be read, and says why in `lastFileFailure`.
    using FileSource = std::function<std::optional<std::string>(std::string_view path)>;

    /// Reads the files and makes the drawing the current one. Throws `DrawingError`, and then changes nothing.
    explicit Drawing(const CString& path, const FileSource& source = readFile);

    [[nodiscard]] KxDbDatabase& database() const { return *mDatabase; }

    /// The main file first, then the referenced ones as they were met.
    [[nodiscard]] const KxArray<DrawingFile>& files() const { return mFiles; }
    [[nodiscard]] const DrawingFile& mainFile() const { return mFiles.front(); }

    /// Makes it the host's working drawing and its levels the current project, and sets the tolerances for its unit.
    void makeCurrent() const;

private:
    std::unique_ptr<KxDbDatabase> mDatabase;
    KxArray<DrawingFile> mFiles;
    std::shared_ptr<VyrProject> mProject;
};

} // namespace app
