/*
 * Carries show, edit and required permissions between text lines and dataset columns, and fills
 * the label tables from the result. User-defined fields are found by UL_ID and standard fields by
 * table and name; for both, the readers write into rows found by key and the writers correct
 * contradictory values on the way out. Lines read later overwrite earlier ones, so the order role,
 * then user, matters. Applying a login's restrictions loads both texts into the shared label
 * cache, filters that cache once per target table to copy its rows, and leaves it unfiltered.
 */
#include "Vell_FieldRestrictions.h"

#include "VellGlobals.h"
#include "Vell_ApplInfo.h"
#include "Vell_ControlsPause.h"

#include "OxalGlobals.h"
#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include <QHash>
#include <QScopeGuard>

#include <optional>

namespace {

const QString Separator = QStringLiteral("|");

QString column(const QString &prefix, const char *suffix)
{
    return prefix + QString::fromLatin1(suffix);
}

// Works on the current row, so the caller must have placed the cursor by a walk or a successful
// locate.
void setColumns(TOxalDataSet &table, std::initializer_list<std::pair<QString, int>> values)
{
    table.edit();
    for (const auto &[name, value] : values)
        table.fieldByName(name).setInteger(value);
    table.post();
}

// One unreadable part among the first six rejects the line, and an empty part counts as
// unreadable: "12|1|0|1" gives four numbers, while "12|1|0|1|" gives nothing because of its empty
// fifth part. Parts after the sixth are not looked at.
std::optional<QList<int>> integersOf(const QString &line)
{
    QList<int> numbers;
    for (const QString &part : line.split(Separator).mid(0, 6)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        numbers.append(number);
    }
    return numbers;
}

QString textOf(const TOxalDataSet &table, const QString &name)
{
    const TOxalField &field = table.fieldByName(name);
    return field.isNull() ? QString() : field.asString();
}

// The shared correction of written values: hidden is never editable, and
// editable is always shown.
void correctShowEdit(QString &show, QString &edit)
{
    // The order settles the contradiction in favour of hiding: show 0 with edit 1 becomes 0 and 0,
    // and the second test then no longer applies. An empty show with edit 1 does reach it and
    // becomes 1 and 1.
    if (show == u"0")
        edit = QStringLiteral("0");
    if (edit == u"1")
        show = QStringLiteral("1");
}

} // namespace

TVell_StdFieldLine Vell_ReadStdFieldLine(const QString &line)
{
    const QStringList parts = line.trimmed().split(Separator).mid(0, 10);
    TVell_StdFieldLine read;
    // An empty line also splits into one part and so comes back with an empty field name and the
    // mark "-".
    if (parts.size() == 1) {
        read.field = parts[0];
        if (read.field.startsWith(u"YP_"))
            read.table = QStringLiteral("CASE");
    } else {
        read.table = parts[0];
        read.field = parts[1];
    }
    read.restricted = parts.value(2).isEmpty() ? QStringLiteral("-") : parts[2];
    return read;
}

QString Vell_GetStdFieldDescr(const QString &table, const QString &field)
{
    static const QHash<QString, QString> ownNames = {
        {QStringLiteral("CASE|YP_CUST"), QStringLiteral("Πελάτης(ες)")},
        {QStringLiteral("CASE|YP_USER"), QStringLiteral("Χειριστής(ές)")},
        {QStringLiteral("CASE|YP_ANTI"), QStringLiteral("Αντίδικος(οι)")},
        {QStringLiteral("CUST|SY_INTERNMEMO"), QStringLiteral("Εσωτερικές Παρατηρήσεις")}};
    // Looked up by table and field together and before the dictionary, which is asked by field
    // name alone and could not tell two tables apart.
    const auto own = ownNames.constFind(table + Separator + field);
    if (own != ownNames.constEnd())
        return *own;
    QString descr, shortDescr;
    int kind = 0, attributes = 0, level = 0, userField = 0;
    bool active = false;
    Get_FieldDescr(field, descr, shortDescr, kind, attributes, level, userField, active, 0);
    return descr;
}

void Vell_UsrLektRestr_FromStrings(TOxalDataSet &table, const QString &prefix, const QStringList &lines,
                                   bool clearFirst)
{
    const TVell_ControlsPause pause(table);
    const QString show = column(prefix, "_SHOW"), edit = column(prefix, "_EDIT"), req = column(prefix, "_REQ");
    // Zeroing each row first makes a field that the lines do not name hidden, read-only and not
    // required. Without clearing, such a field keeps the values it had, which lets a user's text
    // be laid over the role's.
    if (clearFirst) {
        for (table.first(); !table.eof(); table.next())
            setColumns(table, {{show, 0}, {edit, 0}, {req, 0}});
    }
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const std::optional<QList<int>> numbers = integersOf(line);
        // The number check has to come first, since at(0) to at(3) need four entries; locate then
        // moves the cursor to the row that setColumns writes.
        if (!numbers || numbers->size() < 4 || !table.locate(QStringLiteral("UL_ID"), numbers->at(0)))
            continue;
        setColumns(table, {{show, numbers->at(1)}, {edit, numbers->at(2)}, {req, numbers->at(3)}});
    }
}

void Vell_UsrLektRestr_ToStrings(TOxalDataSet &table, const QString &prefix, QStringList &lines)
{
    lines.clear();
    for (table.first(); !table.eof(); table.next()) {
        QString show = textOf(table, column(prefix, "_SHOW"));
        QString edit = textOf(table, column(prefix, "_EDIT"));
        QString req = textOf(table, column(prefix, "_REQ"));
        // Corrects the local copies, so the table itself keeps its values. For UL_ID 7 with show
        // 0, edit 1 and required 1 the line is "7|0|0|0".
        correctShowEdit(show, edit);
        if (show != u"1" || edit != u"1")
            req = QStringLiteral("0");
        lines.append(QStringList{textOf(table, QStringLiteral("UL_ID")), show, edit, req}.join(Separator));
    }
}

void Vell_StdFldRestr_FromStrings(TOxalDataSet &table, const QString &prefix, const QStringList &baseList,
                                  int defaultBits, bool fillWhenEmpty, const QStringList &lines)
{
    const TVell_ControlsPause pause(table);
    if (!table.isActive())
        table.open();
    const QString show = column(prefix, "_SHOW"), edit = column(prefix, "_EDIT");
    // The three stages build on each other: rows are created, then given the defaults, then
    // overwritten by the lines. A line never creates a row, so on an empty table that is not
    // filled here the lines have no effect.
    if (fillWhenEmpty && table.isEmpty()) {
        for (const QString &raw : baseList) {
            const TVell_StdFieldLine line = Vell_ReadStdFieldLine(raw);
            if (line.restricted != u"+")
                continue;
            table.append();
            table.fieldByName(QStringLiteral("FLD_TABLE")).setString(line.table);
            table.fieldByName(QStringLiteral("FLD_NAME")).setString(line.field);
            table.fieldByName(QStringLiteral("FLD_DESCR")).setString(Vell_GetStdFieldDescr(line.table, line.field));
            // New rows start hidden and read-only under the given prefix; the columns of the other
            // prefix are left unset.
            table.fieldByName(show).setInteger(0);
            table.fieldByName(edit).setInteger(0);
            table.post();
        }
    }
    // For example 1 gives shown but not editable, 3 gives both and 0 neither; with -1 the rows
    // keep their present values.
    if (defaultBits != -1) {
        for (table.first(); !table.eof(); table.next())
            setColumns(table, {{show, defaultBits & 1}, {edit, (defaultBits >> 1) & 1}});
    }
    for (const QString &raw : lines) {
        const QStringList parts = raw.trimmed().split(Separator);
        if (parts.size() < 2 || raw.trimmed().isEmpty() ||
            !table.locate(QStringLiteral("FLD_TABLE;FLD_NAME"), {parts[0], parts[1]}))
            continue;
        // Anything but exactly "1" counts as 0, including a missing part: "CUST|NAME|1" sets show
        // to 1 and edit to 0.
        setColumns(table, {{show, parts.value(2) == u"1" ? 1 : 0}, {edit, parts.value(3) == u"1" ? 1 : 0}});
    }
}

void Vell_Define_StdFldRestrTable(TOxalDataSet &table)
{
    using T = TOxalFieldType;
    for (const char *name : {"FLD_TABLE", "FLD_NAME", "FLD_DESCR"})
        table.addField(QString::fromLatin1(name), T::String, 60);
    for (const char *name : {"FLD_RESTR_SHOW", "FLD_RESTR_EDIT", "FLD_ROLERESTR_SHOW", "FLD_ROLERESTR_EDIT"})
        table.addField(QString::fromLatin1(name), T::Integer);
    table.open();
}

void Vell_StdFldRestr_ToStrings(TOxalDataSet &table, const QString &prefix, QStringList &lines)
{
    lines.clear();
    for (table.first(); !table.eof(); table.next()) {
        QString show = textOf(table, column(prefix, "_SHOW"));
        QString edit = textOf(table, column(prefix, "_EDIT"));
        correctShowEdit(show, edit);
        lines.append(QStringList{textOf(table, QStringLiteral("FLD_TABLE")), textOf(table, QStringLiteral("FLD_NAME")),
                                 show, edit}.join(Separator));
    }
}

namespace {

void copyAdmitted(TOxalDataSet &labels, TOxalDataSet &target)
{
    // The filter condition depends on form state that changes between calls, such as
    // UsrAskedTable, so it has to be evaluated again before the rows are copied.
    labels.refreshFilter();
    target.copyFrom(labels);
}

} // namespace

void Vell_Apply_UsrLektRestrictions(TVellGlobF &form, const QString &roleText, const QString &userText)
{
    TOxalDataSet &labels = *form.UsrLekT;
    // The cache may still carry a filter; it is dropped first so that clearing and locating reach
    // the labels it would hide.
    labels.setFiltered(false);
    labels.setFilter({});
    // Runs however the function is left, so the shared cache is not left filtered by a lambda that
    // refers to the form.
    const auto removeFilter = qScopeGuard([&labels] {
        labels.setFiltered(false);
        labels.setFilter({});
    });
    // The first call clears and the second does not: a field named by both texts ends with the
    // user's values, one named by the role alone keeps the role's, and one named by neither stays
    // at 0.
    Vell_UsrLektRestr_FromStrings(labels, QStringLiteral("UL_PERMIT"), roleText.split(u'\n'), true);
    Vell_UsrLektRestr_FromStrings(labels, QStringLiteral("UL_PERMIT"), userText.split(u'\n'), false);

    labels.setFilter([&form](const TOxalDataSet &t) { return form.UsrLekTFilterRecord_byRestriction(t); });
    labels.setFiltered(true);
    copyAdmitted(labels, *form.RestricT);

    // One filter serves the whole loop below: each pass puts its group number into UsrAskedTable
    // before copying, so the number and the target table in a pair must belong together.
    labels.setFilter([&form](const TOxalDataSet &t) { return form.UsrLekTFilterRecord_byTable(t); });
    const std::pair<int, TOxalDataSet *> groups[] = {
        {1, form.UCustT}, {2, form.UAntiT},  {4, form.UEdikT},  {3, form.UAdikT},    {5, form.USymbT},
        {6, form.UDepT},  {7, form.UContT},  {10, form.UCaseT}, {11, form.UUserT},   {21, form.URestT},
        {22, form.UEconomT}, {23, form.URelFilesT}};
    for (const auto &[group, table] : groups) {
        form.UsrAskedTable = group;
        copyAdmitted(labels, *table);
    }
    // The menus read the labels by ID: the whole cache, not the last group.
    labels.setFiltered(false);
    // Has to be done here and not left to the guard, which would run only after the holder has
    // been called.
    labels.setFilter({});
    if (Vell_ApplInfo && Vell_ApplInfo->Holders_Info.Set_MainAL_UsrLekt_Descr_Holder)
        Vell_ApplInfo->Holders_Info.Set_MainAL_UsrLekt_Descr_Holder();
}
