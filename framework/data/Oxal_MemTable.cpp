/*
 * Adds to the platform's dataset the work of an in-memory table: indexes from definitions, fields
 * defined one at a time, a full copy of another dataset and an empty change delta. The methods
 * that rebuild the table close it first, and the two that take a source hold a bracket object,
 * which restores the state of both datasets on every way out. CopyCurRec then moves single rows
 * into a table with matching column names, such as a delta.
 */
#include "Oxal_MemTable.h"

#include <Oxal_Field.h>

namespace {

// One counter for the whole program: callers say "ZEROLIST" before they
// define a table.
int memTableFieldCounter = 0;

// Limits AddAField only. OxalInitDeltaTable calls addField directly and so can make its SmallInt
// column, a type not in this list.
bool memTableDefinesType(TOxalFieldType type)
{
    switch (type) {
    case TOxalFieldType::String:
    case TOxalFieldType::Integer:
    case TOxalFieldType::Boolean:
    case TOxalFieldType::Float:
    case TOxalFieldType::Date:
    case TOxalFieldType::DateTime:
    case TOxalFieldType::Memo:
    case TOxalFieldType::WideString: return true;
    default: return false;
    }
}

bool memTableTypeHasSize(TOxalFieldType type)
{
    return type == TOxalFieldType::String || type == TOxalFieldType::WideString;
}

// The source's controls stop following it while it is copied, and the
// target returns to browsing, however the copy ends.
class TMemTableCopyBracket
{
public:
    TMemTableCopyBracket(TOxalDataSet &source, TOxalDataSet &target) : m_source(source), m_target(target)
    {
        m_source.disableControls();
    }
    // Also runs when the copy throws: the source's controls are enabled again, and a row left
    // half-entered in the target is dropped.
    ~TMemTableCopyBracket()
    {
        m_source.enableControls();
        if (m_target.state() == TOxalDataSetState::Edit || m_target.state() == TOxalDataSetState::Insert)
            m_target.cancel();
    }
    TMemTableCopyBracket(const TMemTableCopyBracket &) = delete;
    TMemTableCopyBracket &operator=(const TMemTableCopyBracket &) = delete;

private:
    TOxalDataSet &m_source;
    TOxalDataSet &m_target;
};

void memTableClearReadOnly(TOxalDataSet &table)
{
    for (int index = 0; index < table.fieldCount(); ++index)
        table.field(index)->setReadOnly(false);
}

// Primary and Unique both become Unique, so Primary with Descending gives a unique, descending
// index.
TOxalIndexOptions memTableIndexOptions(TOxalIndexDefOptions options)
{
    TOxalIndexOptions made;
    if (options & (TOxalIndexDefOption::Primary | TOxalIndexDefOption::Unique))
        made |= TOxalIndexOption::Unique;
    if (options & TOxalIndexDefOption::Descending)
        made |= TOxalIndexOption::Descending;
    return made;
}

} // namespace

bool TOxalCustomMemTable::CreateTable()
{
    close();
    for (const TOxalIndexDef &def : FIndexDefs) {
        // Removing the old index first lets CreateTable be called again; of two definitions with
        // the same name, the later one stays. On a failure, the indexes made so far remain.
        if (indexNames().contains(def.name))
            removeIndex(def.name);
        if (!addIndex(def.name, def.fields, memTableIndexOptions(def.options)))
            return false;
    }
    return true;
}

TOxalField *TOxalMemTable::AddAField(const QString &name, TOxalFieldType type, int size, bool required,
                                     TOxalFieldKind kind)
{
    if (name == QLatin1StringView("ZEROLIST")) {
        memTableFieldCounter = 0;
        return nullptr;
    }
    if (!memTableDefinesType(type))
        return nullptr;
    TOxalFieldDef def;
    def.name = name;
    def.type = type;
    // A size given for a type without one is ignored: an Integer asked for with size 10 is defined
    // with 0.
    def.size = memTableTypeHasSize(type) ? size : 0;
    def.required = required;
    def.kind = kind;
    TOxalField *field = addField(def);
    if (field)
        ++memTableFieldCounter;
    return field;
}

void TOxalMemTable::OxalLoadFromDataSet(TOxalDataSet &source)
{
    close();
    TMemTableCopyBracket bracket(source, *this);
    copyStructureFrom(source);
    open();
    // Done after the structure is copied, since read-only marks may come with it and would block
    // later writes.
    memTableClearReadOnly(*this);
    if (source.isActive() && !source.bof())
        source.first();
    // An inactive source gives its structure and no rows.
    if (source.isActive())
        appendRowsFrom(source);
    first();
}

void TOxalMemTable::OxalInitDeltaTable(TOxalDataSet &source)
{
    close();
    TMemTableCopyBracket bracket(source, *this);
    clearFields();
    // Each definition is taken by value, so changing the type below leaves the source untouched. A
    // source with ID Integer, AMOUNT Decimal and a calculated TOTAL gives ID Integer, AMOUNT Float
    // and OXAL_IRECI.
    for (TOxalFieldDef def : source.fieldDefs()) {
        if (def.kind != TOxalFieldKind::Data)
            continue;
        if (def.type == TOxalFieldType::Decimal) {
            def.type = TOxalFieldType::Float;
            def.scale = 0;
        }
        addField(def);
    }
    addField(QString::fromLatin1(OXAL_IRECI), TOxalFieldType::SmallInt, 0, true);
    open();
    memTableClearReadOnly(*this);
}

void TOxalMemTable::CopyCurRec(TOxalDataSet &target) const
{
    for (int index = 0; index < target.fieldCount(); ++index) {
        TOxalField *to = target.field(index);
        // Fields of the target that are not data fields are skipped along with OXAL_IRECI, so the
        // caller sets the change kind itself.
        if (to->kind() != TOxalFieldKind::Data || to->name() == QLatin1StringView(OXAL_IRECI))
            continue;
        to->setValue(fieldByName(to->name()).value());
    }
}
