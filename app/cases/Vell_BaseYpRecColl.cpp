/*
 * Keeps the rules for the ratings (RateQ) and assignment periods (CrossCollQ) of a case. Before a
 * post, a row without a key gets a temporary one of 0 or below, and that sign later tells new rows
 * from stored ones. A change to the periods sets CrossColl_Changed, which makes
 * Control_CrossColl_Logic sort and check them, closing an open one if the option is on. Once the
 * case has its ID, Write_Case_CollPlus_info hands it to the rows, and Reread_CollPlus fetches both
 * tables again with their database keys.
 */
#include "Vell_BaseYpRec.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// An assignment without an end is open: it lasts until this day.
const QDate YpCollOpenEnd(2200, 1, 1);

const QString YpCollRefusal = u"Μη αποδεκτές ημερομηνίες Αρχής/Λήξης Ανάθεσης!!!<br>Η καταχώρηση δεν μπορεί να γίνει!"_s;

bool ypCollKnownUser(int id)
{
    // With no globals form or an inactive user table no ID counts as known.
    const TOxalGlobF *globals = Oxal_GlobalsForm();
    return globals && globals->UserT->isActive() && !globals->UserT->lookup(u"USR_ID"_s, {id}, u"USR_ID"_s).isNull();
}

// A user typed by hand that is not one becomes none, and the user is told.
void ypCollCheckUser(TOxalDataSet &rows, const char *column, const QString &warning)
{
    // Null and 0 both mean that no user is named and pass without a warning.
    TOxalField &user = rows.fieldByName(QString::fromLatin1(column));
    if (user.isNull() || user.asInteger() == 0 || ypCollKnownUser(user.asInteger()))
        return;
    user.setInteger(0);
    OxalMessageDlgNoEsc(warning, mkWarning, {u"&ΟΚ"_s});
}

int ypCollLoggedUser(const TBaseYpRecF &card)
{
    return card.DataModule() ? card.DataModule()->LoggedInUserID() : 0;
}

// One row of the periods reduced to what the check needs. The position leads back to the row, so
// it holds only while the rows keep their order.
struct TYpCollPeriod {
    int position;
    QDate begin;
    QDate end;
};

QDate ypCollEnd(const TOxalDataSet &rows)
{
    // A stored end equal to the open-end day is treated just like a null one.
    const TOxalField &end = rows.fieldByName(u"CCC_ENDDATE"_s);
    return end.isNull() ? YpCollOpenEnd : end.asDate();
}

QList<TYpCollPeriod> ypCollPeriods(TOxalDataSet &rows)
{
    QList<TYpCollPeriod> periods;
    for (rows.first(); !rows.eof(); rows.next())
        periods.append({rows.position(), rows.fieldByName(u"CCC_BEGDATE"_s).asDate(), ypCollEnd(rows)});
    return periods;
}

// Only the last period may stay open, none ends before it begins, and each
// begins after the previous one ended.
bool ypCollPeriodsValid(const QList<TYpCollPeriod> &periods)
{
    // Days are inclusive: after a period ending on 10 March the next may begin on 11 March, not on
    // the 10th. A period of one day, with begin and end alike, is accepted.
    for (int i = 0; i < periods.size(); ++i) {
        const TYpCollPeriod &period = periods.at(i);
        if (i < periods.size() - 1 && period.end == YpCollOpenEnd)
            return false;
        if (period.begin > period.end)
            return false;
        if (i > 0 && !(period.begin > periods.at(i - 1).end))
            return false;
    }
    return true;
}

// The auto-fill closes the open period just before the last one on the day
// before the last begins; an open period further back cannot be mended.
bool ypCollAutoFill(TOxalDataSet &rows, QList<TYpCollPeriod> &periods)
{
    // Expects the periods sorted by begin. The only write happens on the loop's last turn, so a
    // return of false means that no row was touched.
    const int last = int(periods.size()) - 1;
    for (int i = 0; i < last; ++i) {
        if (periods.at(i).end != YpCollOpenEnd)
            continue;
        if (i != last - 1)
            return false;
        // With the last period beginning on 1 March 2023, the open one before it ends on 28
        // February. If both begin on the same day, the end falls before the begin and the validity
        // check refuses the periods.
        const QDate closing = periods.at(last).begin.addDays(-1);
        rows.setPosition(periods.at(i).position);
        rows.edit();
        rows.fieldByName(u"CCC_ENDDATE"_s).setDate(closing);
        rows.post();
        // The list is kept in step with the row, since the validity check reads the list.
        periods[i].end = closing;
    }
    return true;
}

} // namespace

int TBaseYpRecF::nextDetailID()
{
    // One counter serves both tables, so a rating and a period added in the same card do not get
    // the same temporary ID.
    return m_nextDetailID--;
}

bool TBaseYpRecF::DetailRowEditable(const QVariant &RowID, bool MayInsert, bool MayUpdate)
{
    // A key of 57 thus asks for the update right, one of -2 for the insert right.
    const bool addedHere = RowID.isNull() || RowID.toInt() <= 0;
    return addedHere ? MayInsert : MayUpdate;
}

bool TBaseYpRecF::RateQBeforePost(TOxalDataSet &Rows)
{
    // Runs while the row is still being edited, so the values set here are part of the post. An
    // unknown assessor is put to 0 and does not stop the post.
    TOxalField &id = Rows.fieldByName(u"CAR_ID"_s);
    if (id.isNull())
        id.setInteger(nextDetailID());
    TOxalField &rating = Rows.fieldByName(u"CAR_STR1"_s);
    rating.setString(Uni_UpperCase(rating.asString()));
    Rows.fieldByName(u"CAR_USER_UPD"_s).setInteger(ypCollLoggedUser(*this));
    ypCollCheckUser(Rows, "CAR_PERSON",
                    u"Το ID του Αξιολογητή που συμπληρώσατε δεν ήταν υπαρκτό!<br>Για αυτό αντικαταστάθηκε με 0 "
                    "(Μ.Ο.)!"_s);
    return true;
}

bool TBaseYpRecF::CrossCollQBeforePost(TOxalDataSet &Rows)
{
    const int user = ypCollLoggedUser(*this);
    TOxalField &id = Rows.fieldByName(u"CCC_ID"_s);
    // The inserting user is stamped only together with the first key; later posts renew
    // CCC_USER_UPD alone.
    if (id.isNull()) {
        id.setInteger(nextDetailID());
        Rows.fieldByName(u"CCC_USER_INS"_s).setInteger(user);
    }
    Rows.fieldByName(u"CCC_USER_UPD"_s).setInteger(user);
    ypCollCheckUser(Rows, "CCC_USER",
                    u"Το ID του Χειριστή που συμπληρώσατε δεν ήταν υπαρκτό!<br>Για αυτό αντικαταστάθηκε με 0 "
                    "(Μ.Ο.)!"_s);
    return true;
}

void TBaseYpRecF::CrossCollSDataChange()
{
    // Trap_changes is off while Reread_CollPlus loads the rows, so loading does not count as an
    // edit.
    if (!Trap_changes)
        return;
    CrossColl_Changed = true;
    Field_Edited(CrossCollQ);
}

// The rows stay sorted by their begin as the check leaves them, the current
// row where it was.
bool TBaseYpRecF::Control_CrossColl_Logic()
{
    if (!CrossColl_Changed || !CrossCollQ->isActive())
        return true;
    // A pending edit is posted first, so that the sort and the check see its dates.
    if (CrossCollQ->state() != TOxalDataSetState::Browse)
        CrossCollQ->post();
    if (CrossCollQ->isEmpty())
        return true;
    const TOxalBookmark current = CrossCollQ->bookmark();
    CrossCollQ->disableControls();
    CrossCollQ->sortOn(u"CCC_BEGDATE"_s);
    QList<TYpCollPeriod> periods = ypCollPeriods(*CrossCollQ);
    // The order matters: the auto-fill changes the list that the validity check then reads. When
    // it gives up on an earlier open period, the check is not run at all.
    const bool valid = (!CrossColl_AutoFill || ypCollAutoFill(*CrossCollQ, periods)) && ypCollPeriodsValid(periods);
    if (CrossCollQ->bookmarkValid(current))
        CrossCollQ->gotoBookmark(current);
    CrossCollQ->enableControls();
    if (!valid)
        OxalMessageDlg(YpCollRefusal, mkStop, {OxalCap_Cancel}, 1);
    return valid;
}

void TBaseYpRecF::Write_Case_CollPlus_info()
{
    const int caseID = NewWritten_ID.toInt();
    // Rows that already have an owner are skipped. With zeroOnly a negative owner also counts as
    // one; without it null, 0 and negative values are all replaced.
    const auto give = [caseID](TOxalKbmClientQuery &rows, const QString &column, bool zeroOnly) {
        if (!rows.isActive())
            return;
        if (rows.state() != TOxalDataSetState::Browse)
            rows.post();
        for (rows.first(); !rows.eof(); rows.next()) {
            const TOxalField &owner = rows.fieldByName(column);
            if (!owner.isNull() && (zeroOnly ? owner.asInteger() != 0 : owner.asInteger() > 0))
                continue;
            rows.edit();
            rows.fieldByName(column).setInteger(caseID);
            rows.post();
        }
    };
    give(*RateQ, u"CAR_CASE"_s, false);
    give(*CrossCollQ, u"CCC_CASE"_s, true);
}

bool TBaseYpRecF::HasNewCollPlusRows() const
{
    const auto anyNew = [](TOxalKbmClientQuery &rows, const QString &key) {
        if (!rows.isActive())
            return false;
        // Reading by position leaves the current row where it is. A null key converts to 0 and so
        // counts as new.
        for (int position = 0; position < rows.recordCount(); ++position)
            if (rows.valueAt(position, rows.fieldByName(key).index()).toInt() <= 0)
                return true;
        return false;
    };
    return anyNew(*RateQ, u"CAR_ID"_s) || anyNew(*CrossCollQ, u"CCC_ID"_s);
}

void TBaseYpRecF::Reread_CollPlus()
{
    const int id = rec_id.toInt();
    RateQ->setSQL(u"select * from T_CASERATES where CAR_CASE=%1 order by CAR_DATE"_s.arg(id));
    CrossCollQ->setSQL(u"select * from T_CROSSCASE_COLL where CCC_CASE=%1 order by CCC_BEGDATE"_s.arg(id));
    // The former value is put back rather than true, since the caller may have switched trapping
    // off itself.
    const bool trapped = Trap_changes;
    Trap_changes = false;
    DataModule()->GetMulti({RateQ, CrossCollQ});
    DataModule()->DataSetsFieldsAsNoRequired({RateQ, CrossCollQ});
    Trap_changes = trapped;
}
