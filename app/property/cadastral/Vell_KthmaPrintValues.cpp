/*
 * Turns stored values into the text layout the printed forms expect. The two layout functions work
 * on the string alone, while the opponents' list runs its own query and lets a server error pass
 * to the caller.
 */
#include "Vell_KthmaPrintValues.h"

#include "Vell_KthmaQuery.h"

#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int KthmaTaxDigitCount = 9;

} // namespace

QString Vell_KthmaTaxDigits(const QString &taxNumber)
{
    const QString trimmed = taxNumber.trimmed();
    if (trimmed.isEmpty())
        return {};
    QString laidOut;
    // "12345678" becomes "012345678" and then 27 characters, starting "  0  1  2". More than nine
    // characters are kept, not cut.
    for (const QChar c : trimmed.rightJustified(KthmaTaxDigitCount, u'0'))
        laidOut += u"  "_s + c;
    return laidOut;
}

QString Vell_KthmaSpacedCode(const QString &code)
{
    QStringList characters;
    for (const QChar c : code)
        characters << QString(c);
    return characters.join(u' ');
}

QString Vell_KthmaOpponentsMemo(int caseId)
{
    const auto rows = Vell_KthmaOpen(u"select SY_LNAME,SY_FNAME from T_SYNALL join T_CROSSYP on CRY_PERSON=SY_ID "
                                     "where CRY_YP=%1 and CRY_KIND=2 order by CRY_MAIN"_s.arg(caseId));
    TOxalKbmClientQuery &opponents = *rows;
    QStringList lines;
    // The outer trim removes the joining blank when either name is empty.
    for (opponents.first(); !opponents.eof(); opponents.next())
        lines << (opponents.fieldByName(u"SY_LNAME"_s).asString().trimmed() + u' '
                  + opponents.fieldByName(u"SY_FNAME"_s).asString().trimmed())
                     .trimmed();
    return lines.join(u"\r\n"_s);
}
