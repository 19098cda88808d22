#pragma once

#include "Vell_SqlText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The statements and the sort list of the print of actions, apart from its
// window. The set and its row kinds reach the server as bound parameters;
// the user-defined columns come from the field dictionary.

// The three action tables of a set, by their row kinds.
struct TVell_PrExEnergTable
{
    const char16_t *table;
    int rowKind;
};
inline constexpr std::array<TVell_PrExEnergTable, 3> PrExEnergTables = {{
    {u"T_ENERG", 1024},
    {u"T_ECONOM", 2048},
    {u"T_RELFILES", 4096},
}};

// How a sort groups a report: by which field, what the group header reads
// and which display value the header already shows.
enum class TVell_PrExEnergGroup {
    None,     // the template keeps its own grouping
    Date,
    User,
    Type,
    Customer,
    Opponent,
    Court,
    ExtLawyer,
    Bailiff,
    FileCodeA,
    FileCodeB,
};

// One entry of the sort list: its description, the ORDER BY of the
// statement (by positions of the fixed columns), the fields of the
// in-memory order that follows when only the last action of each case is
// kept, and its grouping.
struct TVell_PrExEnergSort
{
    QString Descr;
    QString OrderBy;
    QString MemoryFields;
    TVell_PrExEnergGroup Group;
};

const QList<TVell_PrExEnergSort> &Vell_PrExEnergSorts();
// The report field a group follows ("EN_DATE", "EN_USER" ...); empty for
// None.
QString Vell_PrExEnergGroupField(TVell_PrExEnergGroup group);
// The display value the group header shows already; empty when none.
QString Vell_PrExEnergGroupDisplayValue(TVell_PrExEnergGroup group);

// What every print's select of actions shares, the same for the three
// tables so that they unite: the fixed columns (then `extraColumns`), the
// table's amounts, the collection marks and, on request, the thread's
// opponent; and the joins that follow the set's join.
QString Vell_PrExActionColumns(const QString &table, bool threadInfo, const QString &extraColumns = {});
QString Vell_PrExActionJoins(bool threadInfo);

// What one fetch of actions asks for.
struct TVell_PrExEnergAsk
{
    int SetID = 0;
    bool ThreadInfo = false;
    // The user-defined columns of T_ENERG, T_ECONOM and T_RELFILES, each
    // with its leading comma when not empty.
    std::array<QString, 3> UserColumns;
    // The case columns of the field dictionary, with a leading comma.
    QString CaseColumns;
    QString OrderBy;
    // The creditor's invoice workbook: a serial number and an amount kind
    // lead the columns, and the order's positions move past them.
    bool InvoiceColumns = false;
};

// The two columns that lead the select of the creditor's invoice workbook.
inline constexpr int PrExInvoiceLeadingColumns = 2;
// An ORDER BY by column positions with every position moved by `shift`.
QString Vell_PrExShiftedOrderBy(const QString &orderBy, int shift);

TVell_SqlText Vell_PrExEnergSQL(const TVell_PrExEnergAsk &ask);
// The cases of the set's actions, their customers and opponents, and their
// handlers.
TVell_SqlText Vell_PrExEnergCasesSQL(int setId);
TVell_SqlText Vell_PrExEnergPersonsSQL(int setId);
TVell_SqlText Vell_PrExEnergUsersSQL(int setId);
// The progress actions of every case of the set, by date and time: the
// history that the Word run shows under each action, filtered to its case.
TVell_SqlText Vell_PrExEnergHistorySQL(int setId);
