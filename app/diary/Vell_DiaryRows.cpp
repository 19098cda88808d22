/*
 * Builds the in-memory tables of the diary and fills the columns that are worked out rather than
 * stored: start, finish, caption, colour and image. LoadTypes must run first, as Derive looks
 * captions and colours up in the map it fills. Derive holds the rules and writes nothing itself.
 * DeriveEvent and DeriveTask apply its result to the current row of a table, while appendRows
 * applies it to a whole reply before copying it in. Both ways of adding events draw new ids from
 * the same counter, NewEventID.
 */
#include "Vell_DiaryRows.h"

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_Field.h>
#include <Oxal_TableImage.h>
#include <VellGlobals.h>

#include <QTime>

#include <cmath>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

using T = TOxalFieldType;

// The columns both tables share, in the tasks table's order; texts are as
// wide as the database columns they come from.
QList<TOxalFieldDef> sharedColumns(bool forTasks)
{
    QList<TOxalFieldDef> columns = {
        {u"ENCALC_DISPSTATUS"_s, T::String, 1}, {u"ENCALC_DISPINT1"_s, T::String, 1}, {u"EN_INT2"_s, T::Integer},
        {u"ENCALC_EXTINVID"_s, T::String, 1},   {u"EXTAEI_INVSTATE"_s, T::Integer},  {u"EN_STATUS"_s, T::String, 1},
        {u"EN_ID"_s, T::Integer},               {u"RSD_RECTYPE"_s, T::Integer},      {u"EN_DATE"_s, T::DateTime},
        {u"EN_LIMDATE"_s, T::DateTime},         {u"EN_DURATION"_s, T::Float},        {u"EN_DATE2"_s, T::DateTime},
        {u"LEV2CATEG"_s, T::String, 12},        {u"EN_USRSTR1"_s, T::String, 100},   {u"EN_CATEG"_s, T::Integer},
        {u"EN_USER"_s, T::Integer},             {u"EN_YPOTH"_s, T::Integer},         {u"YP_ARC1"_s, T::String, 40},
        {u"YP_ARC2"_s, T::String, 40},          {u"EN_DIKAST"_s, T::Integer},        {u"EN_CUSTST"_s, T::Integer},
        {u"YP_CATEG"_s, T::Integer},            {u"CUST_NAME"_s, T::String, 90},     {u"ANTI_NAME"_s, T::String, 90},
        {u"YP_THEMA"_s, T::String, 80},         {u"YP_STATUS"_s, T::Integer},        {u"YP_PLACE"_s, T::Integer},
        {u"YP_CUST"_s, T::Integer},             {u"YP_ANTI"_s, T::Integer},          {u"THR_CASENUM"_s, T::Integer},
        {u"EN_LANDREG"_s, T::Integer},          {u"EN_CREDIT"_s, T::Float},          {u"EN_DEBIT"_s, T::Float},
        {u"THR_ANTI"_s, T::Integer},            {u"THREADANTI_NAME"_s, T::String, 90}, {u"THR_DESCR"_s, T::String, 100},
        {u"DI_OPTIONS"_s, T::Integer},          {u"EN_TIME"_s, T::DateTime},         {u"DI_TYPE"_s, T::Integer},
    };
    // The place matters: the column comes after DI_TYPE and before DI_SUBJECT, in the order of the
    // tasks table.
    if (forTasks)
        columns << TOxalFieldDef{u"EN_DURATION_CONF"_s, T::Float};
    columns << TOxalFieldDef{u"DI_SUBJECT"_s, T::String, 100} << TOxalFieldDef{u"DI_START"_s, T::DateTime}
            << TOxalFieldDef{u"EN_DI_SUBJECT"_s, T::String, 100} << TOxalFieldDef{u"EN_MEMO"_s, T::Memo};
    return columns;
}

// Closes the table and drops its old fields first, so the Make functions can be called again on a
// table already in use.
void addColumns(TOxalDataSet &table, const QList<TOxalFieldDef> &columns)
{
    table.close();
    table.clearFields();
    for (const TOxalFieldDef &column : columns)
        table.addField(column);
}

// Joins the day of one value with the clock of the other; whatever day the time value carries is
// ignored. No date gives an invalid result, while a date without a time starts at midnight.
QDateTime startOf(const QVariant &date, const QVariant &time)
{
    if (date.isNull() || !date.isValid())
        return {};
    const QDate day = date.toDateTime().date();
    const QTime clock = time.isNull() || !time.isValid() ? QTime(0, 0) : time.toDateTime().time();
    return QDateTime(day, clock);
}

// The value of the image's column of that name in the row, null without one.
struct TImageColumns
{
    explicit TImageColumns(const TOxalTableImage &image)
        : categ(image.fieldIndex(u"EN_CATEG"_s)), date(image.fieldIndex(u"EN_DATE"_s)),
          time(image.fieldIndex(u"EN_TIME"_s)), duration(image.fieldIndex(u"EN_DURATION"_s)),
          ownSubject(image.fieldIndex(u"EN_DI_SUBJECT"_s)), dispStatus(image.fieldIndex(u"ENCALC_DISPSTATUS"_s))
    {
    }
    // A column the reply lacks has index -1 and reads as null, which the callers' conversions turn
    // into 0 or an empty text.
    static QVariant at(const QList<QVariant> &row, int index) { return index < 0 ? QVariant() : row.at(index); }
    int categ, date, time, duration, ownSubject, dispStatus;
};

// Returns the index of the column and creates it only when missing, so values the reply brought
// stay in place until the rules overwrite them.
int addImageColumn(TOxalTableImage &image, const QString &name, const QString &type)
{
    int index = image.fieldIndex(name);
    if (index >= 0)
        return index;
    TOxalImageField field;
    field.name = name;
    field.type = type;
    image.fields << field;
    // Each row gets a null cell for the new column; without it the returned index would lie past
    // the end of the rows.
    for (QList<QVariant> &row : image.rows)
        row << QVariant();
    return int(image.fields.size() - 1);
}

} // namespace

void VellDiary::MakeEventsTable(TOxalDataSet &events)
{
    QList<TOxalFieldDef> columns = sharedColumns(false);
    columns << TOxalFieldDef{u"DI_FINISH"_s, T::DateTime} << TOxalFieldDef{u"DI_COLOR"_s, T::Integer}
            << TOxalFieldDef{u"DI_ID"_s, T::Integer} << TOxalFieldDef{u"DI_DISPIMIDX"_s, T::Integer};
    addColumns(events, columns);
    events.addIndex(u"DI_ID_IDX"_s, u"DI_ID"_s, TOxalIndexOption::Unique);
    // Not unique here, unlike in the tasks table: several events may share one table and action
    // id, and DI_ID tells them apart.
    events.addIndex(u"RECTYPE_ID_IDX"_s, u"RSD_RECTYPE;EN_ID"_s);
    events.open();
    // Made the current index, so the open table is ordered by DI_ID.
    events.setIndexName(u"DI_ID_IDX"_s);
}

void VellDiary::MakeTasksTable(TOxalDataSet &tasks)
{
    addColumns(tasks, sharedColumns(true));
    // One row for each pair of table id and action id, so the same action cannot stand in the
    // tasks table twice.
    tasks.addIndex(u"RECTYPE_ID_IDX"_s, u"RSD_RECTYPE;EN_ID"_s, TOxalIndexOption::Unique);
    tasks.open();
    tasks.setIndexName(u"RECTYPE_ID_IDX"_s);
}

void VellDiary::MakeUsersTable(TOxalDataSet &users)
{
    addColumns(users, {{u"USR_ID"_s, T::Integer},
                       {u"USR_NAME"_s, T::String, 40},
                       {u"USR_ROLE"_s, T::Integer},
                       {u"USR_ACT"_s, T::String, 1},
                       {u"USR_LAWYER"_s, T::String, 1},
                       {u"USR_GROUP"_s, T::Integer},
                       {u"USR_FNAME"_s, T::String, 30},
                       {u"USR_LNAME"_s, T::String, 50},
                       {u"USR_SEX"_s, T::Integer}});
    users.addIndex(u"USR_ID_IDX"_s, u"USR_ID"_s);
    users.open();
}

void TVell_DiaryRowRules::LoadTypes()
{
    // Cleared before the checks: when the types table is not available the map stays empty, and
    // only free items get a caption from Derive.
    m_types.clear();
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || !globals->ETypesT->isActive())
        return;
    const TOxalDataSet &types = *globals->ETypesT;
    const int id = types.fieldIndex(u"ET_ID"_s);
    const int descr = types.fieldIndex(u"ET_DESCR"_s);
    const int subject = types.fieldIndex(u"ET_DI_SUBJECT"_s);
    const int color = types.fieldIndex(u"ET_COLOR"_s);
    for (int row = 0; row < types.recordCount(); ++row) {
        const QString own = types.stringAt(row, subject).trimmed();
        const int stored = types.valueAt(row, color).toInt();
        // A type's own diary subject wins over its description unless it is blank, and a stored
        // colour of 0 stands for no choice and becomes the default.
        m_types.insert(types.valueAt(row, id).toInt(),
                       {own.isEmpty() ? types.stringAt(row, descr) : own, stored == 0 ? VellDiary::DefaultTypeColor : stored});
    }
}

// Works only from its arguments and m_types, so the same rules serve a table row and a reply row.
// The has flags tell the caller which columns to write; where one is false the existing value is
// left alone.
TVell_DiaryRowRules::TDerived TVell_DiaryRowRules::Derive(bool forEvents, int categ, const QVariant &date,
                                                          const QVariant &time, double duration,
                                                          const QString &ownSubject, const QString &dispStatus) const
{
    TDerived derived;
    derived.start = startOf(date, time);
    // The duration is in minutes: 10:30 with 45 gives 11:15, and 0.5 adds 30000 ms. A duration of
    // 0 makes finish equal to start, and without a start there is no finish.
    if (derived.start.isValid())
        derived.finish = derived.start.addMSecs(std::llround(duration * 60000.0));
    // Each table knows only its own free type; the other one's number would go through the type
    // map like an ordinary type.
    const bool free = categ == (forEvents ? VellDiary::FreeEventType : VellDiary::FreeTaskType);
    if (free) {
        derived.hasCaption = true;
        // Only the test is trimmed: a subject of blanks falls back to the fixed caption, any other
        // is kept exactly as typed.
        derived.caption = !ownSubject.trimmed().isEmpty()
                              ? ownSubject
                              : (forEvents ? VellDiary::FreeEventsCaption : VellDiary::FreeTasksCaption);
        // Colour and image are for events only, since the tasks table has no DI_COLOR or
        // DI_DISPIMIDX column.
        derived.hasColor = forEvents;
        derived.color = FreeEventColor;
        return derived;
    }
    const auto type = m_types.constFind(categ);
    // An unknown type still returns start and finish, but leaves caption, colour and image as they
    // were.
    if (type == m_types.constEnd())
        return derived;
    derived.hasCaption = true;
    derived.caption = type->caption;
    derived.hasColor = forEvents;
    derived.color = type->color;
    derived.hasImage = forEvents;
    // A plus gives the done image and a minus the pending one; any other status gives -1.
    derived.image = dispStatus == u"+"_s ? VellDiary::DoneImage : dispStatus == u"-"_s ? VellDiary::PendingImage : -1;
    return derived;
}

// Works on the current row and neither starts an edit nor posts, which is left to the caller.
void TVell_DiaryRowRules::DeriveEvent(TOxalDataSet &events)
{
    const auto field = [&events](const QString &name) -> TOxalField & { return events.fieldByName(name); };
    const TDerived derived = Derive(true, field(u"EN_CATEG"_s).asInteger(), field(u"EN_DATE"_s).value(),
                                    field(u"EN_TIME"_s).value(), field(u"EN_DURATION"_s).value().toDouble(),
                                    field(u"EN_DI_SUBJECT"_s).asString(), field(u"ENCALC_DISPSTATUS"_s).asString());
    // A row that has lost its date gets nulls here, so no old start or finish stays behind.
    field(u"DI_START"_s).setValue(derived.start.isValid() ? QVariant(derived.start) : QVariant());
    field(u"DI_FINISH"_s).setValue(derived.finish.isValid() ? QVariant(derived.finish) : QVariant());
    // Only a row without an id is new. One that has an id keeps it, together with its type and
    // options, when its other columns are derived again.
    if (field(u"DI_ID"_s).isNull()) {
        field(u"DI_ID"_s).setInteger(++NewEventID);
        field(u"DI_TYPE"_s).setInteger(0);
        field(u"DI_OPTIONS"_s).setInteger(0);
    }
    if (derived.hasCaption)
        field(u"DI_SUBJECT"_s).setString(derived.caption);
    if (derived.hasColor)
        field(u"DI_COLOR"_s).setInteger(derived.color);
    if (derived.hasImage)
        field(u"DI_DISPIMIDX"_s).setInteger(derived.image);
}

void TVell_DiaryRowRules::DeriveTask(TOxalDataSet &tasks)
{
    const auto field = [&tasks](const QString &name) -> TOxalField & { return tasks.fieldByName(name); };
    // The duration is passed as 0 because tasks have no DI_FINISH column, so the derived finish
    // goes unused.
    const TDerived derived = Derive(false, field(u"EN_CATEG"_s).asInteger(), field(u"EN_DATE"_s).value(),
                                    field(u"EN_TIME"_s).value(), 0, field(u"EN_DI_SUBJECT"_s).asString(), {});
    field(u"DI_START"_s).setValue(derived.start.isValid() ? QVariant(derived.start) : QVariant());
    if (derived.hasCaption)
        field(u"DI_SUBJECT"_s).setString(derived.caption);
}

bool TVell_DiaryRowRules::AppendEvents(TOxalDataSet &events, TOxalTableImage &reply)
{
    return appendRows(events, reply, true);
}

bool TVell_DiaryRowRules::AppendTasks(TOxalDataSet &tasks, TOxalTableImage &reply)
{
    return appendRows(tasks, reply, false);
}

// The derived columns go into the reply's rows before the one bulk copy, so
// that thousands of rows pass the rules without a post each.
bool TVell_DiaryRowRules::appendRows(TOxalDataSet &table, TOxalTableImage &reply, bool forEvents)
{
    // The indexes are taken before the new columns are added. They stay valid because
    // addImageColumn only appends at the end.
    const TImageColumns in(reply);
    const int start = addImageColumn(reply, u"DI_START"_s, u"timestamp"_s);
    const int subject = addImageColumn(reply, u"DI_SUBJECT"_s, u"varchar"_s);
    // The event columns keep index -1 for tasks, and the early continue in the loop stops them
    // from being used.
    const int finish = forEvents ? addImageColumn(reply, u"DI_FINISH"_s, u"timestamp"_s) : -1;
    const int id = forEvents ? addImageColumn(reply, u"DI_ID"_s, u"integer"_s) : -1;
    const int type = forEvents ? addImageColumn(reply, u"DI_TYPE"_s, u"integer"_s) : -1;
    const int options = forEvents ? addImageColumn(reply, u"DI_OPTIONS"_s, u"integer"_s) : -1;
    const int color = forEvents ? addImageColumn(reply, u"DI_COLOR"_s, u"integer"_s) : -1;
    const int image = forEvents ? addImageColumn(reply, u"DI_DISPIMIDX"_s, u"integer"_s) : -1;
    // The reply itself is changed, so the caller's image holds the derived values afterwards.
    for (QList<QVariant> &row : reply.rows) {
        const TDerived derived =
            Derive(forEvents, TImageColumns::at(row, in.categ).toInt(), TImageColumns::at(row, in.date),
                   TImageColumns::at(row, in.time), TImageColumns::at(row, in.duration).toDouble(),
                   TImageColumns::at(row, in.ownSubject).toString(), TImageColumns::at(row, in.dispStatus).toString());
        row[start] = derived.start.isValid() ? QVariant(derived.start) : QVariant();
        if (derived.hasCaption)
            row[subject] = derived.caption;
        if (!forEvents)
            continue;
        row[finish] = derived.finish.isValid() ? QVariant(derived.finish) : QVariant();
        if (row[id].isNull()) {
            // The counter is raised before use and shared with DeriveEvent: if it stands at 7, two
            // new rows get 8 and 9. The unique index on DI_ID depends on numbers not coming twice.
            row[id] = qint64(++NewEventID);
            row[type] = qint64(0);
            row[options] = qint64(0);
        }
        if (derived.hasColor)
            row[color] = qint64(derived.color);
        if (derived.hasImage)
            row[image] = qint64(derived.image);
    }
    // Copies only after all rows are derived, and the result of that copy is what AppendEvents and
    // AppendTasks return.
    return Oxal_AppendImageRows(table, reply);
}
