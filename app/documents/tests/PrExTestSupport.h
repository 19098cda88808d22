#pragma once

// What the tests of the print windows share: the shipped reports and
// templates of the demo office, outputs into a temporary folder, no
// settings kept from an earlier test.

#include <Oxal_ApplLib.h>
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

} // namespace PrExTest
