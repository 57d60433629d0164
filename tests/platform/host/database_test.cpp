/*
 * Checks the rules of the drawing database: opening and closing objects, undoing changes, owning,
 * naming, locking and cloning. Each test starts with a fresh drawing that holds one text record,
 * and most changes are made through an opened object that closes at the end of its statement or
 * scope. Changes can be taken back at two levels, by cancelling a single opened object or by
 * aborting a transaction, and the tests look at content, keys, handles and ids afterwards. Tests
 * that involve a second drawing create their own.
 */
#include "host/database/database.hpp"

#include "host/database/cloning.hpp"
#include "host/database/document_lock.hpp"
#include "host/database/transaction.hpp"
#include "host/entities/block_reference.hpp"
#include "host/runtime/application.hpp"
#include "tests/platform/host/sample_drawing.hpp"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The drawing is a base class, so it is ready before the note is added, and the tests can call its
// functions directly.
struct Database : testing::Test, SampleDrawing {
    const KxDbObjectId note = addText("Note", "first");

    // Runs after the locals of the test body are gone, so any object still listed here was left
    // open by the database itself.
    void TearDown() override { EXPECT_THAT(openObjectIds(), IsEmpty()); }
    [[nodiscard]] Opened<KxDbDictionary> root() const
    {
        // Opened for write even where a test only reads, and closed again at the end of the
        // calling statement unless the result is kept.
        return openForWrite<KxDbDictionary>(namedObjectsDictionaryId());
    }
};

TEST_F(Database, SaysWhyAnObjectDoesNotOpen)
{
    EXPECT_EQ(openForRead({}).status(), ErrorStatus::nullId);
    EXPECT_EQ(openForRead<KxDbEntity>(note).status(), ErrorStatus::wrongClass);
    // Converting an opened object to another class checks the class as well, and the failure is
    // kept as a status.
    EXPECT_EQ(Opened<KxDbEntity>(openForRead(note)).status(), ErrorStatus::wrongClass);
    EXPECT_EQ(openTrans(note, OpenMode::write).status(), ErrorStatus::noTransaction);
    // The arrow throws on an object that did not open, so a chained call cannot go through a null
    // pointer.
    EXPECT_THROW(openForRead({})->erase(), KxDbAccessError);

    openForWrite(note)->erase();
    EXPECT_EQ(openForRead(note).status(), ErrorStatus::erased);
    EXPECT_TRUE(openForRead(note, Erased::included));
}

TEST_F(Database, RefusesWritingThroughAnObjectOpenForRead)
{
    auto record = openForRead<KxDbXrecord>(note);
    EXPECT_THAT(openObjectIds(), ElementsAre(note));
    // Functions without a status to return throw when the object is open only for read; those
    // below report the refusal as their result.
    EXPECT_THROW(record->setChain({}), KxDbAccessError);
    EXPECT_EQ(record->erase(), ErrorStatus::notOpenForWrite);
    EXPECT_EQ(record->createExtensionDictionary(), ErrorStatus::notOpenForWrite);
    EXPECT_EQ(openForRead<KxDbDictionary>(namedObjectsDictionaryId())->remove("Note"), ErrorStatus::notOpenForWrite);

    ASSERT_EQ(record.upgrade(), ErrorStatus::ok);
    record->setChain(textChain("second"));
    record.downgrade();
    EXPECT_THROW(record->setChain({}), KxDbAccessError);
    EXPECT_EQ(textOf(note), "second");
}

TEST_F(Database, CancelsByRequestAndOnAnException)
{
    auto outer = openForWrite<KxDbXrecord>(note);
    outer->setChain(textChain("outer"));
    const auto changeAndThrow = [&] {
        // Opens the record for write a second time while the outer pointer still has it open. The
        // two levels are undone separately.
        const auto inner = openForWrite<KxDbXrecord>(note);
        inner->setChain(textChain("inner"));
        inner->erase();
        throw std::runtime_error("fault");
    };
    EXPECT_THROW(changeAndThrow(), std::runtime_error);
    // The exception takes back both the new text and the erasing, but only those of the inner
    // opening.
    EXPECT_EQ(textOf(note), "outer");

    outer->createExtensionDictionary();
    outer.cancel();
    EXPECT_EQ(textOf(note), "first");
    EXPECT_FALSE(openForRead(note)->extensionDictionary());
}

TEST_F(Database, CancellingADictionaryRestoresItsEntries)
{
    auto dictionary = root();
    dictionary->rename("Note", "Renamed");
    // The key is already taken by the renamed note, so the new record replaces it and the note is
    // erased. Cancelling the dictionary has to bring back the note, its old key and its place, and
    // to drop the new record.
    const KxDbObjectId replacement = dictionary->setAt("Renamed", std::make_unique<KxDbXrecord>()).id();
    EXPECT_TRUE(note.isErased());
    dictionary.cancel();

    EXPECT_THAT(root()->ids(), ElementsAre(note));
    EXPECT_EQ(root()->getAt("Note"), note);
    EXPECT_EQ(note.key(), "Note");
    EXPECT_FALSE(replacement.isValid());
}

TEST_F(Database, TransactionsNestAndSpanDrawings)
{
    SampleDrawing other;
    const KxDbObjectId otherNote = other.addText("Note", "first");
    KxDbTransaction outer;
    auto record = openTrans<KxDbXrecord>(note, OpenMode::write);
    record->setChain(textChain("outer"));
    {
        const KxDbTransaction aborted;
        // The record was opened under the outer transaction, but the change belongs to the
        // innermost one that is active, and is undone with it.
        record->setChain(textChain("aborted"));
    }
    EXPECT_EQ(textOf(note), "outer");
    record.close();

    KxDbTransaction committed;
    setText(otherNote, "committed");
    openForWrite(note)->erase();
    committed.commit();
    EXPECT_EQ(textOf(otherNote), "committed");

    // A nested commit only hands its changes on to the enclosing transaction. Aborting that one
    // undoes them after all, in both drawings.
    outer.abort();
    EXPECT_EQ(textOf(note), "first");
    EXPECT_EQ(textOf(otherNote), "first");
    EXPECT_EQ(KxDbTransaction::activeCount(), 0);
}

TEST_F(Database, AnAbortedTransactionLeavesNothingBehind)
{
    const KxDbObjectId chair = addBlock("Chair");
    const KxDbObjectIdArray before = objectIds(Erased::included);

    KxDbTransaction transaction;
    const KxDbObjectId block = addBlock(kAnonymousBlockName);
    const KxDbHandle handle = block.handle();
    const CString name = block.key();
    mark(addLine(block), textChain("temporary"));
    // Kept open across the abort on purpose: the pointer must stay usable and tell that its object
    // is gone.
    const auto stillOpen = openForWrite(append<KxDbBlockReference>(modelSpaceId(), chair, kOrigin));
    transaction.abort();

    // Erased objects are included in the comparison, so the new ones must have disappeared and not
    // merely be marked as erased.
    EXPECT_EQ(objectIds(Erased::included), before);
    EXPECT_THAT(openForRead<KxDbBlockTableRecord>(modelSpaceId())->entityIds(Erased::included), IsEmpty());
    EXPECT_THAT(openForRead<KxDbBlockTableRecord>(chair)->blockReferenceIds(), IsEmpty());
    EXPECT_TRUE(stillOpen->isErased());

    const KxDbObjectId next = addBlock(kAnonymousBlockName);
    // Ids are not given out again, so an old id cannot come to mean a new object. The generated
    // name and the handle are free again after the abort.
    EXPECT_GT(next, block);
    EXPECT_EQ(next.key(), name);
    EXPECT_EQ(next.handle(), handle);
}

TEST_F(Database, IdsOutliveTheirDrawing)
{
    auto other = std::make_unique<SampleDrawing>();
    hostApplication().setWorkingDatabase(other.get());
    const KxDbTransaction transaction;
    const KxDbObjectId line = other->addLine();
    // The drawing goes away while a transaction that has changed it is still active. The
    // transaction ends later and must cope with that.
    other.reset();

    EXPECT_TRUE(line.isErased());
    EXPECT_EQ(line.database(), nullptr);
    EXPECT_EQ(workingDatabase(), nullptr);
}

TEST_F(Database, ErasingTakesWhatAnObjectOwns)
{
    const KxDbObjectId block = addBlock("Chair");
    const KxDbObjectId marker = mark(addLine(block), textChain("mark"));
    openForWrite(block)->erase();

    // The marker hangs on a line inside the block, so erasing has to pass down through two levels
    // of ownership. The name becomes free as well.
    EXPECT_TRUE(marker.isErased());
    EXPECT_FALSE(entry(blockTableId(), "Chair"));
    EXPECT_TRUE(addBlock("Chair"));
}

TEST_F(Database, KeysAreUniqueInAnyCase)
{
    // An asterisk as the key asks for a generated one, so both calls succeed and give different
    // keys.
    const KxDbObjectId first = addText("*", "a");
    const KxDbObjectId second = addText("*", "b");
    openForWrite(first)->erase();
    const KxDbObjectId third = addText("*", "c");

    EXPECT_THAT(root()->ids(), ElementsAre(note, second, third));
    EXPECT_EQ(root()->add("NOTE", std::make_unique<KxDbXrecord>()).status(), ErrorStatus::duplicate);
    EXPECT_EQ(root()->rename(second.key(), "note"), ErrorStatus::duplicate);
    // The only clash is with the entry itself, so changing just the case of a key is allowed.
    EXPECT_EQ(root()->rename("note", "NOTE"), ErrorStatus::ok);
    EXPECT_EQ(root()->getAt("Note").key(), "NOTE");
    EXPECT_EQ(root()->openAt("None").status(), ErrorStatus::notFound);
}

TEST_F(Database, LockedLayersRefuseAllButNewEntities)
{
    const KxDbObjectId layer = addLayer("Tags");
    setCurrentLayerId(layer);
    openForWrite<KxDbLayerTableRecord>(layer)->setLocked(true);

    auto line = addToModelSpace(std::make_unique<KxDbLine>());
    // The new line may still be changed while it stays open from being added. Once it is
    // downgraded, the locked layer refuses to let it be written again.
    line->setVisible(false);
    line.downgrade();
    EXPECT_EQ(line.upgrade(), ErrorStatus::layerLocked);
    EXPECT_EQ(openForWrite(line.id()).status(), ErrorStatus::layerLocked);

    openForWrite<KxDbLayerTableRecord>(layer)->setLocked(false);
    EXPECT_EQ(line.upgrade(), ErrorStatus::ok);
}

TEST_F(Database, TellsAnObjectBeforeAndAfterEachChange)
{
    // Writes down its text before and after each change. The log is a plain member outside the
    // undo, so its entries survive the abort.
    struct Observant : KxDbXrecord {
        CStringArray log;

        Observant() : KxDbXrecord(textChain("first")) {}
        void willChange() override { log.push_back("was " + textOf(objectId())); }
        void didChange() override { log.push_back("is " + textOf(objectId())); }
    };
    const KxDbObjectId id = addEntry<Observant>(namedObjectsDictionaryId(), "Observant");
    // Opening for write without changing anything must not add to the log.
    openForWrite(id).close();
    {
        const KxDbTransaction aborted;
        setText(id, "second");
    }
    // The first entry comes from adding the object, which has no state before. The last two come
    // from the abort, which is reported like any other change.
    EXPECT_THAT(openForRead<Observant>(id)->log,
                ElementsAre("is first", "was first", "is second", "was second", "is first"));
}

TEST_F(Database, PurgeLeavesWhatNoLiveObjectHoldsHard)
{
    const KxDbObjectId used = addBlock("Used"), formerlyUsed = addBlock("Former"), mentioned = addBlock("Mentioned");
    append<KxDbBlockReference>(modelSpaceId(), used, kOrigin);
    openForWrite(append<KxDbBlockReference>(modelSpaceId(), formerlyUsed, kOrigin))->erase();
    mark(note, {{GroupCode::kSoftPointer, mentioned}});

    // The call shortens the list to what could be purged and erases nothing itself. An erased
    // reference or a soft pointer does not hold a block, while layer 0 always stays.
    KxDbObjectIdArray ids{used, formerlyUsed, mentioned, layerZeroId()};
    purge(ids);
    EXPECT_THAT(ids, ElementsAre(formerlyUsed, mentioned));
    EXPECT_TRUE(mentioned.isLive());
}

TEST_F(Database, AuditFindsAndFixesALostLayer)
{
    setCurrentLayerId(addLayer("Lost"));
    const KxDbObjectId line = addLine();
    openForWrite(currentLayerId())->erase();

    // The first pass only reports the error, the second reports and repairs it, and the third
    // finds nothing left.
    for (const auto& [fix, found] : {std::pair{false, 1}, {true, 1}, {false, 0}}) {
        KxDbAuditInfo info{fix};
        EXPECT_EQ(audit(info), ErrorStatus::ok);
        EXPECT_EQ(info.errorsFound, found);
    }
    EXPECT_EQ(openForRead<KxDbEntity>(line)->layerId(), layerZeroId());
}

TEST_F(Database, DocumentLocksNest)
{
    {
        const KxAxDocLock outer(this);
        // This lock is released at the end of the statement, and the outer one must still hold
        // afterwards.
        EXPECT_EQ(KxAxDocLock(this).status(), ErrorStatus::ok);
        EXPECT_TRUE(isDocumentLocked());
    }
    EXPECT_FALSE(isDocumentLocked());
    EXPECT_EQ(KxAxDocLock(nullptr).status(), ErrorStatus::nothingToDo);
    setReadOnly(true);
    EXPECT_FALSE(KxAxDocLock(this).allowsWriting());
}

TEST_F(Database, CopiesCarryContentButNoIdentity)
{
    const auto record = openForWrite<KxDbXrecord>(note);
    const auto copy = cloneOf(*record);
    EXPECT_EQ(copy->chain(), record->chain());
    EXPECT_FALSE(copy->objectId());

    copy->setChain(textChain("copy"));
    // Takes over the content only: the record keeps its own id, under which the new text is then
    // found.
    EXPECT_EQ(record->copyFrom(*copy), ErrorStatus::ok);
    EXPECT_EQ(record->copyFrom(KxDbLine()), ErrorStatus::unsuitable);
    EXPECT_EQ(textOf(record->objectId()), "copy");
}

TEST_F(Database, CloningTakesAlongWhatIsOwnedOrHeldHard)
{
    const KxDbObjectId chair = addBlock("Chair");
    setCurrentLayerId(addLayer("Furniture"));
    addLine(chair);
    const KxDbObjectId reference = append<KxDbBlockReference>(modelSpaceId(), chair, kOrigin);
    mark(reference, {{GroupCode::kSoftPointer, chair}, {GroupCode::kSoftPointer, note}});
    // Locked last, once the reference has its mark. A locked layer in the source must not stop the
    // copying.
    openForWrite<KxDbLayerTableRecord>(currentLayerId())->setLocked(true);

    SampleDrawing other;
    KxDbIdMapping mapping(other);
    ASSERT_EQ(wblockCloneObjects({reference}, other.modelSpaceId(), mapping), ErrorStatus::ok);

    const auto copy = openForRead<KxDbBlockReference>(other.entities()[0]);
    EXPECT_EQ(copy->blockId(), entry(other.blockTableId(), "Chair"));
    EXPECT_EQ(copy->layerId(), entry(other.layerTableId(), "Furniture"));
    EXPECT_EQ(copy->geomExtents().max, (Point3{2, 1, 0}));
    // Soft pointers do not bring their targets along. The one to the block is turned to its copy,
    // which came with the reference; the one to the note becomes null.
    EXPECT_EQ(openForRead<KxDbXrecord>(markOf(copy.id()))->chain(),
              (ResbufChain{{GroupCode::kSoftPointer, copy->blockId()}, {GroupCode::kSoftPointer, KxDbObjectId{}}}));
}

TEST_F(Database, CloningResolvesTakenNamesAsAsked)
{
    struct Case {
        DuplicateRecords duplicates;
        const char* key;
        const char* text;
    };
    // When the existing record is kept, the mapping leads the source id to it, so the text read
    // there is the other drawing's.
    for (const auto& [duplicates, key, text] : {Case{DuplicateRecords::keepExisting, "Note", "theirs"},
                                                {DuplicateRecords::replace, "Note", "first"},
                                                {DuplicateRecords::mangleName, "$0$Note", "first"}}) {
        SampleDrawing other;
        other.addText("Note", "theirs");
        KxDbIdMapping mapping(other, duplicates);
        ASSERT_EQ(wblockCloneObjects({note}, other.namedObjectsDictionaryId(), mapping), ErrorStatus::ok);
        EXPECT_EQ(mapping.valueOf(note).key(), key);
        EXPECT_EQ(textOf(mapping.valueOf(note)), text);
    }
    EXPECT_EQ(unmangledName("$12$Note"), "Note");
    // There must be a number between the two dollar signs, or the name does not count as mangled.
    EXPECT_EQ(unmangledName("$$Note"), std::nullopt);
}

TEST_F(Database, AFailedCloningChangesNothing)
{
    SampleDrawing other;
    const KxDbObjectIdArray before = other.objectIds();
    KxDbIdMapping mapping(other);
    // The note alone could be copied, but one erased id makes the whole call fail before anything
    // is added.
    EXPECT_EQ(wblockCloneObjects({note, makeErasedId()}, other.namedObjectsDictionaryId(), mapping),
              ErrorStatus::erased);
    EXPECT_EQ(other.objectIds(), before);
}

} // namespace
