/*
 * Fills pick lists with display texts that carry a row's ID as their object, and finds a text
 * again by that ID. Both fill functions clear the list, add the fixed ID 0 entry and append one
 * entry per record, reading cells by row position.
 */
#include "Vell_CaseThreadTexts.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Strings.h>

#include <QString>

using namespace Qt::StringLiterals;

namespace {

QVariant threadTextsCell(const TOxalDataSet &rows, int position, const char *field)
{
    return rows.valueAt(position, rows.fieldByName(QString::fromLatin1(field)).index());
}

} // namespace

void Vell_Fill_ThreadTexts(TOxalStrings &List, const TOxalDataSet &Threads)
{
    List.Clear();
    List.AddObject(u"[000]  Γενικό Νήμα"_s, 0);
    // An inactive dataset leaves just the ID 0 entry, so the list is not empty either way.
    if (!Threads.isActive())
        return;
    for (int i = 0; i < Threads.recordCount(); ++i)
        List.AddObject(u"["_s + QString::number(threadTextsCell(Threads, i, "THR_CASENUM").toInt()).rightJustified(3, u'0')
                           + u"]  "_s + threadTextsCell(Threads, i, "THR_DESCR").toString(),
                       threadTextsCell(Threads, i, "THR_ID").toInt());
}

void Vell_Fill_ThreadAntiTexts(TOxalStrings &List, const TOxalDataSet &Opponents)
{
    List.Clear();
    List.AddObject(u"Ανεξάρτητο α/Αντίδικο Νήμα"_s, 0);
    if (!Opponents.isActive())
        return;
    for (int i = 0; i < Opponents.recordCount(); ++i) {
        const int id = threadTextsCell(Opponents, i, "SY_ID").toInt();
        List.AddObject(u"(%1) %2 (%3)"_s.arg(id)
                           .arg(threadTextsCell(Opponents, i, "SY_NAME").toString(),
                                threadTextsCell(Opponents, i, "SY_PNAME").toString()),
                       id);
    }
}

QString Vell_ThreadListText(const TOxalStrings &List, int ID)
{
    // The first match wins, so ID 0 gives the fixed entry at the top.
    for (qsizetype i = 0; i < List.Count(); ++i)
        if (List.Objects(i) == ID)
            return List.Strings(i);
    return {};
}
