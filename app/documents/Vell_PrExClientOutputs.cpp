// What the creditors' outputs of the prints of actions and cases share.

#include "Vell_PrExClientOutputs.h"

#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_TextClean.h>

using namespace Qt::StringLiterals;

QString Vell_PrExMemosOf(TOxalDataSet &rows)
{
    QString text;
    // The walk starts from the first row and ends behind the last, so the caller's place in the
    // rows is lost. No rows give an empty text.
    for (rows.first(); !rows.eof(); rows.next())
        text += Remove_Btwn_Parenthesis(rows.fieldByName(u"EN_MEMO"_s).asString()) + u' ';
    return text;
}

QString Vell_PrExStoredIdList(const QString &typed)
{
    QString list = typed;
    // Each pass halves a run of blanks, so "12,   7" goes from three to two to one, then becomes
    // "12,,7" and at last "12,7".
    for (int pass = 0; pass < 2; ++pass)
        list.replace(u"  "_s, u" "_s);
    list.replace(u' ', u',');
    list.replace(u",,"_s, u","_s);
    return list;
}

QList<int> Vell_PrExIdNumbers(const QString &stored)
{
    const QStringList parts = stored.split(u',');
    // "12,7" gives 22 places: 12, 7 and twenty zeros. An empty list still has one part and gives
    // 21 zeros.
    QList<int> ids(parts.size() + 20, 0);
    for (qsizetype i = 0; i < parts.size(); ++i)
        ids[i] = parts.at(i).trimmed().toInt();
    return ids;
}

bool Vell_PrExAskNodeIds(const QString &stored, const QString &moreLines)
{
    return OxalInputDlg(-1, -1, u"Συμπλήρωση IDs Κόμβων Ειδών Ενεργειών"_s,
                        u"Συμπληρώστε τα ID χωρισμένα με κόμμα. Θα συμπεριληφθούν και όλα τα παιδιά τους..."_s,
                        u"LSTR|IDs Κόμβων|"_s + stored + u"||!"_s + moreLines);
}

QString Vell_PrExCasesOrdersSQL(const QString &dates)
{
    // The number goes in before the date condition is joined on, so a percent sign in that
    // condition is not taken for a place holder.
    return u"select * from T_ENERG where EN_YPOTH = ? and EN_CATEG=%1 "_s.arg(PrExClientOrderType)
           + (dates.isEmpty() ? QString() : u"\nand "_s + dates) + u"\norder by EN_DATE,EN_TIME"_s;
}

QString Vell_PrExCasesPendingSQL(const QString &dates, const QString &types)
{
    // The type condition must not be empty, as its "and" is written in any case.
    return u"select EN_ID,EN_CATEG,EN_MEMO,EN_USRSTR1 from T_ENERG join T_ENTYPES on ET_ID=EN_CATEG\n"
           "where (EN_YPOTH=?) and (EN_STATUS='-') and (ET_HASSTATUS='+') "_s
           + (dates.isEmpty() ? QString() : u"\nand "_s + dates) + u"\nand "_s + types + u"\norder by EN_DATE"_s;
}

