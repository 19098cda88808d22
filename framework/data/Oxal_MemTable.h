#pragma once

#include <Oxal_DataSet.h>
#include <Oxal_DataSetTypes.h>

#include <QList>
#include <QString>

class TOxalField;

// The options of an index definition, as scripts give them.
enum class TOxalIndexDefOption {
    Primary = 0x1,
    Unique = 0x2,
    Descending = 0x4,
};
Q_DECLARE_FLAGS(TOxalIndexDefOptions, TOxalIndexDefOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOxalIndexDefOptions)

// An index a memory table makes when its table is created. `fields` are
// names separated by ";".
struct TOxalIndexDef
{
    QString name;
    QString fields;
    TOxalIndexDefOptions options;
};

// The framework's in-memory table: the dataset of the platform with the
// index definitions of a memory table. TOxalMemTable adds the few
// operations the direct SQL layer needs.
class TOxalCustomMemTable : public TOxalDataSet
{
    Q_OBJECT

public:
    explicit TOxalCustomMemTable(QObject *owner = nullptr) : TOxalDataSet(owner) {}

    const QList<TOxalIndexDef> &IndexDefs() const { return FIndexDefs; }
    void setIndexDefs(const QList<TOxalIndexDef> &defs) { FIndexDefs = defs; }
    void addIndexDef(const TOxalIndexDef &def) { FIndexDefs.append(def); }

    // The table, closed, gets its indexes from the definitions (a primary
    // key is unique); an index of the same name made before is replaced.
    // False (lastError) when a definition names a field the table lacks.
    bool CreateTable();

private:
    QList<TOxalIndexDef> FIndexDefs;
};

// The name of the change-kind column of a change delta: 1 inserted,
// 2 modified, 4 deleted (the values of TOxalChangeKind).
inline constexpr char OXAL_IRECI[] = "OXAL_IRECI";

class TOxalMemTable : public TOxalCustomMemTable
{
    Q_OBJECT

public:
    explicit TOxalMemTable(QObject *owner = nullptr) : TOxalCustomMemTable(owner) {}

    // Adds a field at the place of the program-wide field counter and moves
    // the counter on. The name "ZEROLIST" restarts the counter at 0 and adds
    // nothing; so does a type the table does not define fields of. The
    // dataset keeps its fields in the order they were added, so a counter
    // short of the field count still appends.
    TOxalField *AddAField(const QString &name, TOxalFieldType type, int size, bool required, TOxalFieldKind kind);

    // The table becomes a copy of `source`, structure and rows, on its first
    // row; it may write into every field afterwards.
    void OxalLoadFromDataSet(TOxalDataSet &source);
    // The table becomes the empty, open change delta of `source`: its data
    // columns in order (decimals as floats), then OXAL_IRECI, a required
    // small integer; no field read-only.
    void OxalInitDeltaTable(TOxalDataSet &source);
    // The current row's values into the current row of `target` (in insert
    // or edit state), column by column by name, for every column of the
    // target but OXAL_IRECI. A column this table lacks throws TOxalDataSetError.
    void CopyCurRec(TOxalDataSet &target) const;
};
