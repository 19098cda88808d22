/*
 * Reads per-type restriction lines into rows keyed by type ID and answers from those rows whether
 * an action may be inserted, changed or deleted. The role, user and card loads share one path: a
 * line is parsed into a TRightsLine, then stored by editing the type's row or appending one. Role
 * lines have to be loaded before user lines, because a user line overwrites the ENTYPE_ values in
 * force while the ROLE_ columns keep what the role said. A check goes from a tree code to its
 * nearest row and compares the action's age and creator with the values in force; where no row
 * applies, the action is allowed.
 */
#include "Vell_EnTypeRights.h"

#include "VellGlobals.h"
#include "Vell_Lookups.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Types.h>

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// Takes the place of a stored 0, so that "no limit" passes through the same age comparison as a
// real limit; 100000 days are over 270 years.
constexpr double RightsNoDayLimit = 100000;
constexpr qint64 RightsMSecsPerDay = 24LL * 60 * 60 * 1000;
const QString RightsBadLine = u"Σφάλμα στην Ανάκτηση των Περιορισμών Χρήσης Ειδών Ενεργειών!"_s;

// Stored as numbers in DEFSTATUS, so the values must stay as they are for whatever reads that
// column.
enum TRightsSource { RightsFromRole = 1, RightsFromUser = 2, RightsUserOverRole = 3 };
// Who reads the lines: the login fold keeps where each row came from and the
// role's values beside those in force; a card's table holds the values only.
enum class TRightsReader { Card, LoginRole, LoginUser };
enum class TRightsAction { Insert, Change, Delete };

// The initial values are what an empty piece means: a count of 1 and no creator restriction.
struct TRightsPart
{
    double number = 1;
    int flag = 0;
};

struct TRightsLine
{
    int typeID = 0;
    TRightsPart insert, change, remove;
};

// Throws EOxalConvertError for a number or a flag that cannot be read.
TRightsPart rightsReadPart(const QString &text)
{
    // For example "3@1" gives 3 and 1, "@1" keeps the count at 1, and "5" has no second section,
    // so the flag stays 0.
    TRightsPart part;
    const QString number = text.section(u'@', 0, 0).trimmed();
    const QString flag = text.section(u'@', 1, 1).trimmed();
    if (!number.isEmpty())
        part.number = OxalDecStrToFloat(number);
    if (!flag.isEmpty()) {
        bool ok = false;
        part.flag = flag.toInt(&ok);
        if (!ok)
            throw EOxalConvertError(u"'%1' is not a valid integer value"_s.arg(flag));
    }
    return part;
}

TRightsLine rightsReadLine(const QString &line)
{
    const QStringList pieces = line.split(u'|');
    bool ok = false;
    TRightsLine read;
    read.typeID = pieces.value(0).trimmed().toInt(&ok);
    // The fourth piece is the last one read, so the closing "|" that the writer adds merely yields
    // an ignored fifth piece. A line with fewer pieces is refused whole instead of being filled
    // with defaults.
    if (!ok || pieces.size() < 4)
        throw EOxalConvertError(u"'%1' is not a restriction line"_s.arg(line));
    read.insert = rightsReadPart(pieces[1]);
    read.change = rightsReadPart(pieces[2]);
    read.remove = rightsReadPart(pieces[3]);
    return read;
}

void rightsWriteParts(TOxalDataSet &table, const char *prefix, const TRightsLine &line)
{
    const QString p = QString::fromLatin1(prefix);
    table.fieldByName(p + u"_INS_NUM"_s).setFloat(line.insert.number);
    table.fieldByName(p + u"_UPD_NUM"_s).setFloat(line.change.number);
    table.fieldByName(p + u"_DEL_NUM"_s).setFloat(line.remove.number);
    table.fieldByName(p + u"_UPD_SAME"_s).setInteger(line.change.flag);
    table.fieldByName(p + u"_DEL_SAME"_s).setInteger(line.remove.flag);
}

// Edits the row of the line's type, or appends one with its tree code.
void rightsStoreLine(TOxalDataSet &table, const TRightsLine &line, TRightsReader reader)
{
    const bool fromRole = reader == TRightsReader::LoginRole;
    // A type has one row per table: a later line for the same type replaces the earlier values,
    // and locate leaves the cursor on the row to edit.
    if (table.locate(u"ENTYPE_ID"_s, line.typeID)) {
        table.edit();
        if (reader == TRightsReader::LoginUser)
            table.fieldByName(u"DEFSTATUS"_s).setInteger(RightsUserOverRole);
    } else {
        table.append();
        table.fieldByName(u"ENTYPE_ID"_s).setInteger(line.typeID);
        // Called for its side effect: the tree code is taken from Var_Arr[2] right after it, so no
        // other lookup may come between the two lines. Without Appl_Info the row gets an empty
        // tree code.
        Get_ET_Descr(line.typeID);
        table.fieldByName(u"ENTYPE_TREECODE"_s).setString(Appl_Info ? Appl_Info->Var_Arr[2].toString() : QString());
        if (reader != TRightsReader::Card)
            table.fieldByName(u"DEFSTATUS"_s).setInteger(fromRole ? RightsFromRole : RightsFromUser);
    }
    // The role's values go into both column sets, so that they survive when a user line later
    // overwrites the ENTYPE_ set. A card's table need not have ROLE_ or DEFSTATUS columns, which
    // is why they are touched for login readers alone.
    if (fromRole)
        rightsWriteParts(table, "ROLE", line);
    rightsWriteParts(table, "ENTYPE", line);
    // A refused post is raised as the same exception as an unreadable line, so the loader cancels
    // the row and reports it in the same way.
    if (!table.post())
        throw EOxalConvertError(table.lastError());
}

void rightsLoadLines(TOxalDataSet &table, const QStringList &lines, TRightsReader reader)
{
    if (!table.isActive())
        table.open();
    table.disableControls();
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // The try stands inside the loop so that one bad line costs one message and not the rest
        // of the text. The cancel drops a row left half edited or appended; otherwise the next
        // line would start on top of it.
        try {
            rightsStoreLine(table, rightsReadLine(line), reader);
        } catch (const EOxalConvertError &) {
            table.cancel();
            OxalInfoMessage(RightsBadLine);
        }
    }
    table.enableControls();
}

QString rightsFlagText(const TOxalDataSet &table, const QString &column)
{
    return table.fieldByName(column).asInteger() != 0 ? u"1"_s : u"0"_s;
}

QString rightsCountText(const TOxalDataSet &table, const QString &column)
{
    return FloatToOxalDecStr(table.fieldByName(column).asFloat());
}

bool rightsAllowed(const QString &treeCode, int creatorID, const QDateTime &created, TRightsAction action)
{
    TVellGlobF *form = Vell_GlobalsForm();
    // No globals form or a closed table means there are no restrictions yet, and the answer is
    // yes; the same holds below for a type without a row on its branch.
    if (!form || !form->EnTypesRestrT->isActive())
        return true;
    TOxalDataSet &table = *form->EnTypesRestrT;
    const QString nearest = Get_Nearest_TreeCode(table, u"ENTYPE_TREECODE"_s, treeCode);
    if (nearest.isEmpty() || !table.locate(u"ENTYPE_TREECODE"_s, nearest))
        return true;
    const auto number = [&table](const char *name) { return table.fieldByName(QString::fromLatin1(name)).asFloat(); };
    // Decided before the age is computed, because an insert has no creation time; 0 and above
    // allow it.
    if (action == TRightsAction::Insert)
        return number("ENTYPE_INS_NUM") >= 0;
    const bool change = action == TRightsAction::Change;
    double limit = number(change ? "ENTYPE_UPD_NUM" : "ENTYPE_DEL_NUM");
    if (limit == 0)
        limit = RightsNoDayLimit;
    const int creatorOnly = table.fieldByName(change ? u"ENTYPE_UPD_SAME"_s : u"ENTYPE_DEL_SAME"_s).asInteger();
    // The age is in fractions of a day and not in calendar days: an action made 36 hours ago is
    // 1.5 days old, so a limit of 1 refuses it and a limit of 2 lets it pass. A negative limit
    // lies below the age of an action made in the past, which is how it forbids.
    const double age = double(created.msecsTo(QDateTime::currentDateTime())) / double(RightsMSecsPerDay);
    const int currentUser = User_Info ? User_Info->User_id : 0;
    // Both conditions must hold: being the creator does not extend the day limit. Without
    // User_Info the current user counts as 0.
    return age <= limit && (creatorOnly != 1 || currentUser == creatorID);
}

} // namespace

void Vell_Define_EnTypesRestr(TOxalDataSet &table)
{
    using T = TOxalFieldType;
    table.addFields({{u"ENTYPE_ID"_s, T::Integer},        {u"ENTYPE_TREECODE"_s, T::String, 18},
                     {u"DEFSTATUS"_s, T::Integer},        {u"ROLE_INS_NUM"_s, T::Float},
                     {u"ROLE_UPD_NUM"_s, T::Float},       {u"ROLE_DEL_NUM"_s, T::Float},
                     {u"ROLE_UPD_SAME"_s, T::Integer},    {u"ROLE_DEL_SAME"_s, T::Integer},
                     {u"ENTYPE_INS_NUM"_s, T::Float},     {u"ENTYPE_UPD_NUM"_s, T::Float},
                     {u"ENTYPE_DEL_NUM"_s, T::Float},     {u"ENTYPE_UPD_SAME"_s, T::Integer},
                     {u"ENTYPE_DEL_SAME"_s, T::Integer}});
    table.open();
}

void Vell_Load_EnTypesRestr(TOxalDataSet &table, const QString &roleLines, const QString &userLines)
{
    // The role goes first: the user pass then finds the role's rows and marks them as overridden
    // instead of adding its own.
    rightsLoadLines(table, roleLines.split(u'\n'), TRightsReader::LoginRole);
    rightsLoadLines(table, userLines.split(u'\n'), TRightsReader::LoginUser);
}

void Vell_EnTypesRestr_FromStrings(TOxalDataSet &table, const QStringList &lines)
{
    rightsLoadLines(table, lines, TRightsReader::Card);
}

void Vell_EnTypesRestr_ToStrings(TOxalDataSet &table, QStringList &lines)
{
    lines.clear();
    // The walk moves the cursor to the end, so the caller's row is remembered here and restored
    // afterwards.
    const TOxalBookmark current = table.bookmark();
    table.disableControls();
    // A row with type 12, insert 1, change 5 by the creator and delete 0 becomes "12|1@|5@1|0@0|".
    // The insert flag has no column and is written empty, which reads back as 0.
    for (table.first(); !table.eof(); table.next())
        lines.append(u"%1|%2@|%3@%4|%5@%6|"_s.arg(table.fieldByName(u"ENTYPE_ID"_s).asInteger())
                         .arg(rightsCountText(table, u"ENTYPE_INS_NUM"_s), rightsCountText(table, u"ENTYPE_UPD_NUM"_s),
                              rightsFlagText(table, u"ENTYPE_UPD_SAME"_s), rightsCountText(table, u"ENTYPE_DEL_NUM"_s),
                              rightsFlagText(table, u"ENTYPE_DEL_SAME"_s)));
    table.gotoBookmark(current);
    table.enableControls();
}

void Vell_Apply_EnTypesRestr(TVellGlobF &form)
{
    // Loading only edits or appends, so without emptying first a type that the texts no longer
    // name would keep its old restriction.
    form.EnTypesRestrT->emptyTable();
    Vell_Load_EnTypesRestr(*form.EnTypesRestrT, form.CurrUserRights.Role_Restriction_EnTypes,
                           form.CurrUserRights.User_Restriction_EnTypes);
}

bool Vell_EnType_InsAllowed(const QString &treeCode, int userID, const QDateTime &created)
{
    return rightsAllowed(treeCode, userID, created, TRightsAction::Insert);
}

bool Vell_EnType_UpdAllowed(const QString &treeCode, int creatorID, const QDateTime &created)
{
    return rightsAllowed(treeCode, creatorID, created, TRightsAction::Change);
}

bool Vell_EnType_DelAllowed(const QString &treeCode, int creatorID, const QDateTime &created)
{
    return rightsAllowed(treeCode, creatorID, created, TRightsAction::Delete);
}
