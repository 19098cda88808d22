#pragma once

// What the tests of the two studies share: the fixture rows they write into
// the test office, the columns of a result they read, and the print of a
// study kept instead of reaching a printer.

#include <Tavrion_TestOffice.h>

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_FormF.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Oxal_Report.h>
#include <Oxal_TableImage.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QDir>
#include <QStringList>
#include <QVariant>

namespace StudyTest {

using namespace Qt::StringLiterals;

inline QVariantList columnOf(const TOxalDataSet &table, const QString &field)
{
    QVariantList values;
    const int index = table.fieldIndex(field);
    for (int row = 0; row < table.recordCount(); ++row)
        values << table.valueAt(row, index);
    return values;
}

// The row whose `key` field holds `value`, or -1.
inline int rowOf(const TOxalDataSet &table, const QString &key, const QVariant &value)
{
    const QVariantList keys = columnOf(table, key);
    for (int row = 0; row < keys.size(); ++row)
        if (keys.at(row) == value)
            return row;
    return -1;
}

inline QVariant valueOf(const TOxalDataSet &table, int row, const QString &field)
{
    return table.valueAt(row, table.fieldIndex(field));
}

inline int typeOf(TTestOffice &office, const QString &prefix)
{
    const TOxalTableImage rows = office.query(
        u"select first 1 ET_ID from T_ENTYPES where ET_KODID starting with ? order by ET_KODID desc"_s, {prefix});
    return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
}

inline void addPerson(TTestOffice &office, int id, int kind, const QString &surname)
{
    office.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME) values (?, ?, ?, 'Όνομα')"_s,
                   {id, kind, surname});
}

inline void addCase(TTestOffice &office, int id, int customer, const QVariant &opponent, const QString &fileCode)
{
    office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_ARC1, YP_ARC2, YP_THEMA) "
                   "values (?, ?, ?, ?, '', 'Δοκιμαστική υπόθεση')"_s,
                   {id, customer, opponent, fileCode});
}

// One action of `table` on the case; the amounts only in the economic moves.
struct TAction
{
    QString table;
    int id = 0;
    int caseId = 0;
    int type = 0;
    int user = 0;
    QDate date;
    double duration = 0;
    double chargeable = 0;
    double debit = 0;
    double credit = 0;
};

inline void addAction(TTestOffice &office, const TAction &action)
{
    const bool economic = action.table == u"T_ECONOM"_s;
    QVariantList values = {action.id,   action.caseId,   action.type,      action.user,
                           action.date, action.duration, action.chargeable};
    QString sql = u"insert into "_s + action.table
        + u" (EN_ID, EN_YPOTH, EN_CATEG, EN_USER, EN_DATE, EN_DURATION, EN_DURATION_CONF"_s;
    if (economic) {
        sql += u", EN_DEBIT, EN_CREDIT) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        values << action.debit << action.credit;
    } else {
        sql += u") values (?, ?, ?, ?, ?, ?, ?)"_s;
    }
    office.execute(sql, values);
}

// The demo office's reports and Word templates; the workbook templates of
// the demo office, or of `workbooks` when given; outputs into `temporary`;
// no settings kept from an earlier test.
inline void useDemoTemplates(TVellGlobF &globals, const QString &temporary, const QString &workbooks = {})
{
    TFiles_Info &files = *Appl_Info->FilesInfo;
    const QString demo = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/"_s;
    files.Temp_Path = temporary + u'/';
    files.Report_path = demo + u"Reports/"_s;
    files.CustomReport_Path = temporary + u"/Custom/"_s;
    files.RtfTempl_Path = demo + u"TemplatesRtf/"_s;
    files.NeedsTemplRTFFolders = true;
    files.XLSTempl_Path = workbooks.isEmpty() ? demo + u"TemplatesXLS/"_s : workbooks;
    files.NeedsTemplXLSFolders = true;
    globals.Load_Templ_IntoMem();
    QFile::remove(files.Local_IniFName);
}

// The study opened by its show routine, writing its outputs without opening them.
template <class Study>
Study *openStudy(void (*show)())
{
    show();
    auto *window = qobject_cast<Study *>(Find_WindowForm(Study::WindowKind, 1));
    if (window)
        window->OpenDocument = false;
    return window;
}

template <class Study>
void closeStudy()
{
    if (TOxalFormF *window = Find_WindowForm(Study::WindowKind, 1))
        window->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A study whose print is prepared and read instead of reaching a printer.
template <class Study>
class TPrintedStudy : public Study
{
public:
    QStringList PrintedTexts;
    int Prints = 0;

protected:
    bool Print_Report(TOxalReport &report) override
    {
        ++Prints;
        if (!report.PrepareReport())
            return false;
        for (const TOxalPreparedPage &page : report.PreparedPages())
            for (const TOxalPreparedItem &item : page.items)
                PrintedTexts << item.text.trimmed();
        return true;
    }
};

} // namespace StudyTest
