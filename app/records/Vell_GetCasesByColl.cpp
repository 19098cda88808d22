// The case search's conditions on collection assignments, case ratings and
// the creditor's collateral and activity tables.
#include "Vell_GetCasesParts.h"
#include "Vell_SqlValueLists.h"

#include <Oxal_SearchPatterns.h>
#include <Oxal_SqlDateCondition.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int maxTextValues = 20;
// Way 1 compares CAR_PERSON with this fixed number instead of a user's ID.
constexpr int assignerRater = -1000;

QString dateRange(const QString &column, TDateTime from, TDateTime upTo)
{
    // A condition made of blanks alone is turned into an empty string, so likewise adds no test to
    // the sub-select it is streamed into.
    const QString condition = SqlDateConditionIncl(diFirebird, column, sdkDate, from, upTo, false);
    return condition.trimmed().isEmpty() ? QString() : condition;
}

// "(column like 'pattern')" per value of a "|"-separated text, joined by
// " or "; empty when no value is given.
QString likeAny(const QString &column, const QString &values)
{
    QStringList tests;
    // The cap counts the pieces before blank ones are dropped: "A||B" takes three of the twenty
    // places and gives two tests. Pieces after the twentieth are ignored.
    for (const QString &value : values.split(u'|').mid(0, maxTextValues))
        if (!value.trimmed().isEmpty())
            tests << u"(%1 like '%2')"_s.arg(column, Oxal_LikePattern(value));
    return tests.join(u" or "_s);
}

QString validOn(const QString &day)
{
    // Three brackets are opened here and two closed. The caller must close the outer one, after
    // adding any further test of the same row.
    return u"((CCC_BEGDATE<=%1 ) and (CCC_RENDDATE >=%1 )"_s.arg(day);
}

} // namespace

void TGet_ZephCases_ByColl::Create_SQL()
{
    SQLCode.clear();
    if (FAnathesiFindOn) {
        // This bracket pair keeps the "or not exists" alternative of user 0 in one group; without
        // it the "or" would reach over to the search's other conditions.
        SQLCode << u"("_s;
        if (FFindAnathesiWay == 2)
            addAssignmentByDates();
        else
            addAssignmentByTargetDate();
        SQLCode << u")"_s;
    }
    if (FCaseRateFindOn)
        addRating();
    if (FENMARKEKK_Info.Leco_CollateralType_on)
        addCollateral();
    if (FENMARKEKK_Info.actv_comment_on || FENMARKEKK_Info.actv_date_on)
        addActivity();
}

// The handler's assignment valid on the target date; without a handler, an
// assignment to nobody or none at all.
void TGet_ZephCases_ByColl::addAssignmentByTargetDate()
{
    const QString day = Oxal_SQLDateLiteral(diFirebird, FtargetDate);
    // Of the two closing brackets after the user ID, the second is the one validOn left open. The
    // bracket of "exists" stays open until the end of the method.
    SQLCode << u"#exists ( select * from t_crosscase_coll where YP_ID=CCC_CASE and "_s + validOn(day)
                   + u"and ( CCC_USER = %1 )) "_s.arg(FAnathesiUserID);
    // For user 0 the first sub-select is closed and a second one opened, so a case matches by a
    // row with CCC_USER 0 or by having no row valid on that day. The final bracket closes
    // whichever sub-select was opened last.
    if (FAnathesiUserID == 0)
        SQLCode << u"#) or not exists (select * from T_CROSSCASE_COLL where YP_ID=CCC_CASE and "_s + validOn(day) + u")"_s;
    SQLCode << u")"_s;
}

void TGet_ZephCases_ByColl::addAssignmentByDates()
{
    // The two ranges are independent: one that is switched off leaves its column untested.
    const QString start = FAnathesiFrom.DateOn
                              ? dateRange(u"CCC_BEGDATE"_s, FAnathesiFrom.DateFrom, FAnathesiFrom.DateUpTo)
                              : QString();
    const QString end = FAnathesiUpto.DateOn
                            ? dateRange(u"CCC_ENDDATE"_s, FAnathesiUpto.DateFrom, FAnathesiUpto.DateUpTo)
                            : QString();
    SQLCode << u"#exists ( select * from t_crosscase_coll where YP_ID=CCC_CASE"_s << start << end
            << u"and ( CCC_USER = %1 ) "_s.arg(FAnathesiUserID);
    // The second sub-select repeats the same ranges. With both switched off, user 0 also finds the
    // cases that have no assignment row at all.
    if (FAnathesiUserID == 0)
        SQLCode << u"#) or not exists (select * from t_crosscase_coll where YP_ID=CCC_CASE"_s << start << end;
    SQLCode << u")"_s;
}

void TGet_ZephCases_ByColl::addRating()
{
    SQLCode << u"("_s << u"#exists ( select * from T_CASERATES where YP_ID=CAR_CASE"_s;
    // Way 0 adds no person test, so a rating by anyone counts; way 2 with user 17 gives
    // "(CAR_PERSON = 17)".
    if (FFindCaseRateWay == 1)
        SQLCode << u"(CAR_PERSON = %1)"_s.arg(assignerRater);
    else if (FFindCaseRateWay == 2)
        SQLCode << u"(CAR_PERSON = %1)"_s.arg(FCaseRateUserID);
    // Without a code left after reading the text, "in ()" would only fail
    // the whole search on the server: any rating of the rater counts then.
    const QString codes = Vell_QuotedCodeList(FRateCodesStr);
    if (!codes.isEmpty())
        SQLCode << u"CAR_STR1 in ("_s + codes + u")"_s;
    SQLCode << u")"_s << u")"_s;
}

void TGet_ZephCases_ByColl::addCollateral()
{
    // Checked before any line is written: a text such as "|" holds no value, and the criterion
    // then drops out instead of leaving an empty bracket in the statement.
    const QString types = likeAny(u"CDNMLECO_7"_s, FENMARKEKK_Info.leco_CollateralType);
    if (types.isEmpty())
        return;
    SQLCode << u"("_s << u"#exists ( select first 1 * from t_customdnm_leco where (CDNMLECO_CASE=YP_ID)"_s
            << u"("_s + types + u")"_s << u")"_s << u")"_s;
}

void TGet_ZephCases_ByColl::addActivity()
{
    const TFENMARKEKKCollInfo &info = FENMARKEKK_Info;
    const QString comments = info.actv_comment_on ? likeAny(u"CDNMACTV_12"_s, info.actv_Comment) : QString();
    // Unlike the collateral, this sub-select is written even when no comment value is left.
    // Comment and date tests share it, so a single activity row must meet both.
    SQLCode << u"("_s << u"#exists ( select first 1 * from t_customdnm_actv where (CDNMACTV_CASE=YP_ID)"_s;
    if (!comments.isEmpty())
        SQLCode << u"("_s + comments + u")"_s;
    if (info.actv_date_on)
        SQLCode << dateRange(u"CDNMACTV_7"_s, info.actv_DateFrom, info.actv_DateUpTo);
    SQLCode << u")"_s << u")"_s;
}
