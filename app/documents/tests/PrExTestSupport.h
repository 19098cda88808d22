#pragma once

// What the tests of the print windows share: the shipped reports and
// templates of the demo office, outputs into a temporary folder, no
// settings kept from an earlier test.

#include <Tavrion_TestOffice.h>

#include <Oxal_ApplLib.h>
#include <Oxal_TableImage.h>
#include <VellGlobals.h>

#include <QFile>
#include <QString>

namespace PrExTest {

inline void useShippedTemplates(TVellGlobF &globals, const QString &temporary)
{
    using namespace Qt::StringLiterals;
    TFiles_Info &files = *Appl_Info->FilesInfo;
    const QString demo = qEnvironmentVariable("TAVRION_SOURCE_DIR") + u"/schema/demo/"_s;
    files.Temp_Path = temporary + u'/';
    files.Report_path = demo + u"Reports/"_s;
    files.CustomReport_Path = temporary + u"/Custom/"_s;
    files.RtfTempl_Path = demo + u"TemplatesRtf/"_s;
    files.XLSTempl_Path = demo + u"TemplatesXLS/"_s;
    files.NeedsTemplRTFFolders = true;
    files.NeedsTemplXLSFolders = true;
    globals.Load_Templ_IntoMem();
    QFile::remove(files.Local_IniFName);
}

// A record set of the kind with the given members, all active rows of the
// row kind.
inline int makeSet(TTestOffice &office, int id, const QList<int> &members, int user, int setKind, int rowKind)
{
    using namespace Qt::StringLiterals;
    office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER) values (?, 'Σύνολο', ?, ?)"_s,
                   {id, setKind, user});
    for (int member : members)
        office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                       "values (gen_id(GEN_RSD_ID, 1), ?, ?, ?, 1)"_s,
                       {id, member, rowKind});
    return id;
}

// A record set of cases (kind 34).
inline int makeCaseSet(TTestOffice &office, int id, const QList<int> &cases, int user)
{
    return makeSet(office, id, cases, user, 34, 34);
}

// The ID of the demo case with the file code; 0 when there is none.
inline int demoCase(TTestOffice &office, const QString &fileCode)
{
    using namespace Qt::StringLiterals;
    const TOxalTableImage rows = office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {fileCode});
    return rows.rows.isEmpty() ? 0 : rows.rows.at(0).at(0).toInt();
}

} // namespace PrExTest
