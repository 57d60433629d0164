#pragma once

#include "app/drawing/drawing.hpp"
#include "app/drawing/reader/shapes.hpp"

class VyrDbElement;
class VyrDbSpace;
class VyrDbWall;
struct VyrSpaceSurfaceLabel;

namespace app {

/// Builds what one file describes in its database.
///
/// Elements may come in any order, so they are made in stages: those that stand by themselves first, and last the
/// zones, which need everything else. Within a stage the order is the file's.
class FileReader {
public:
    /// Reads the file that a reference names, unless that is done, and gives its block.
    using Referrer = std::function<KxDbObjectId(const Value& path)>;

    FileReader(DrawingFile& file, Referrer referrer);

    /// `styles`, `roomBook` and `elements`.
    void read(Members& drawing);

private:
    using Entity = std::unique_ptr<KxDbEntity>;

    enum class Stage { standing, inserted, space, zone };

    struct ElementType {
        Stage stage;
        Entity (FileReader::*read)(Members&);
    };

    struct Element {
        CString id;
        ElementType type;
        Members members;
    };

    struct Style {
        CString type;
        KxDbObjectId id;
    };

    // file_reader.cpp
    [[nodiscard]] KxArray<Element> listElements(const Value& elements);
    [[nodiscard]] static ElementType typeOf(const Value& type);
    void create(Element& element);
    void describe(KxDbEntity& entity, Members& members);
    void modify(VyrDbElement& element, Members& members);
    [[nodiscard]] KxDbObjectId materialNamed(const Value& name) const;
    [[nodiscard]] KxDbObjectId styleOf(const Value& name, std::string_view type) const;
    /// An element that has been made already and is of the class; `what` is the class in the user's words.
    [[nodiscard]] KxDbObjectId elementNamed(const Value& id, const KxRxClass* wanted, std::string_view what) const;
    /// For outlines on which `by` has no meaning.
    [[nodiscard]] EdgeNamer unnamedEdges() const;

    // styles.cpp
    void readStyles(const Value& styles);
    [[nodiscard]] KxDbObjectId readStyle(const CString& name, Members& style) const;

    // settings.cpp
    void readSettings(Members settings);

    // elements.cpp
    Entity readWall(Members& wall);
    Entity readCurtainWall(Members& wall);
    Entity readCurtainWallUnit(Members& unit);
    Entity readSlab(Members& slab);
    Entity readRoofSlab(Members& slab);
    Entity readRoof(Members& roof);
    Entity readColumn(Members& column);
    Entity readBeam(Members& beam);
    Entity readMassElement(Members& mass);
    Entity readBlock(Members& block);
    Entity readMultiInsertBlock(Members& block);
    Entity readMultiViewBlock(Members& block);
    Entity readReference(Members& reference);

    // inserts.cpp
    Entity readDoor(Members& door);
    Entity readWindow(Members& window);
    Entity readOpening(Members& opening);
    Entity readWindowAssembly(Members& assembly);
    Entity readCornerWindow(Members& window);
    template <class Insert>
    Entity readInsert(Members& insert, KxDbObjectId style);
    [[nodiscard]] Opened<VyrDbWall> wallNamed(const Value& id) const;

    // spaces.cpp
    Entity readSpace(Members& space);
    Entity readZone(Members& zone);
    [[nodiscard]] std::unique_ptr<VyrDbSpace> readOutlinedSpace(Members& space) const;
    [[nodiscard]] std::unique_ptr<VyrDbSpace> readFreeFormSpace(const Value& faces) const;
    [[nodiscard]] VyrSpaceSurfaceLabel readLabel(Members& surface) const;
    [[nodiscard]] KxDbObjectId boundingElement(const Value& by) const;
    void readFinishes(VyrDbSpace& space, Members& members) const;
    void readOwnOpenings(VyrDbSpace& space, Members& members) const;
    void pickMaterialStyle(KxDbObjectId space, const Value& name);

    DrawingFile& mFile;
    KxDbDatabase& mDatabase;
    Referrer mReferrer;
    std::map<CString, Style> mStyles;
};

} // namespace app
