#include "Vell_BaseLGDocF.h"

#include "Vell_LedgerAmounts.h"
#include "Vell_PeriodMarker.h"

#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateCheck.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>

#include <QColor>

using namespace Qt::StringLiterals;

namespace {

constexpr int NoCheckYears = 7;

const QString NoVatAccountText = u"Δεν έχει καθορισθεί ο Λογ/σμός ΦΠΑ π/Απόδοση!<br>(Καθορίστε τον μέσω των "
                                 "Ρυθμίσεων Λογιστικής<br>στο μενού Επεκτάσεις)"_s;
const QString BothSidesText = u"Κάθε Λογαριασμός μπορεί ΜΟΝΟ να χρεώνεται ή μόνο να πιστώνεται"_s;
const QString ManyOnBothSidesText = u"Μόνο ή χρέωση ή η πίστωση μπορεί να έχει άνω του ενός Λογαριασμούς!"_s;
const QString ZeroLineText = u"Πρόβλημα στα Ποσά!"_s;
const QString OnlyDebitText = u"Επιτρέπονται μόνο κινήσεις Χρέωσης!"_s;
const QString OnlyCreditText = u"Επιτρέπονται μόνο κινήσεις Πίστωσης!"_s;
const QString PreviousLockedText = u"Η προηγούμενη περίοδος έχει οριστικοποιηθεί!"_s;
// The first letter is a Latin H, as the users have always seen it.
const QString OutOfPeriodText = u"H ημερομηνία είναι εκτός των ορίων της Οικονομικής Περιόδου"_s;

int attention(const QString &text)
{
    OxalMessageDlg(text, mkWarning, {OxalCap_Cancel}, 1);
    return 0;
}

QString totalText(qint64 cents)
{
    return Oxal_FormatFloat(u"###,###.000"_s, double(cents) / 100.0, TOxalNumberSeparators());
}

struct TLineCounts {
    int lines = 0;
    int debitLines = 0;
    int creditLines = 0;
    int bothLines = 0;
    qint64 debit = 0;
    qint64 credit = 0;
};

TLineCounts countLines(TOxalDataSet &lines)
{
    TLineCounts counts;
    if (!lines.isActive())
        return counts;
    const TOxalBookmark current = lines.bookmark();
    for (lines.first(); !lines.eof(); lines.next()) {
        const qint64 debit = Vell_AmountCents(lines.fieldByName(u"LM_DEBIT"_s));
        const qint64 credit = Vell_AmountCents(lines.fieldByName(u"LM_CREDIT"_s));
        ++counts.lines;
        counts.debitLines += debit != 0;
        counts.creditLines += credit != 0;
        counts.bothLines += debit != 0 && credit != 0;
        counts.debit += debit;
        counts.credit += credit;
    }
    if (current.isValid())
        lines.gotoBookmark(current);
    return counts;
}

// The period's row of the cached periods: false when it is not there.
bool periodRow(int id, TMinMaxDates &limits, QDate &endDate, bool &marked)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || id == 0)
        return false;
    const QVariant row = globals->LgPerT->lookup(u"LGP_ID"_s, {id}, u"LGP_DESCR;LGP_BEGDATE;LGP_ENDDATE;LGP_LOCKED"_s);
    if (!row.isValid())
        return false;
    const QVariantList values = row.toList();
    limits.PID = id;
    limits.Descr = GET_LGPERIOD_DESCR(id);
    limits.MinDate = values.at(1).toDate();
    limits.Locked = values.at(3).toString() == u"+"_s;
    endDate = values.at(2).toDate();
    marked = Vell_PeriodHasNoCheckMarker(values.at(0).toString());
    return true;
}

QDate endOfYear(const QDate &start, int yearsLater)
{
    return QDate(start.year() + yearsLater, 12, 31);
}

} // namespace

void TBaseLGDocF::Prepare_DateLimits(int Mode, int Period)
{
    const TVell_LGInfo *info = LedgerInfo();
    QDate endDate;
    bool marked = false;
    if (Mode != ModeNew) {
        UseDateLimits = TMinMaxDates();
        if (periodRow(Period, UseDateLimits, endDate, marked))
            UseDateLimits.MaxDate = endDate.isValid() ? endDate : endOfYear(UseDateLimits.MinDate, marked ? NoCheckYears : 0);
        return;
    }
    TMinMaxDates &current = DateLimits[0];
    current = TMinMaxDates();
    if (info && periodRow(info->LG_Curr_Period, current, endDate, marked)) {
        current.Locked = false;
        if (!marked)
            current.MaxDate = endOfYear(current.MinDate, 0);
        else
            current.MaxDate = endDate.isValid() ? endDate : endOfYear(current.MinDate, NoCheckYears);
    }
    TMinMaxDates &previous = DateLimits[1];
    previous = TMinMaxDates();
    if (info && periodRow(info->LG_Prev_Period, previous, endDate, marked)) {
        previous.MaxDate = endDate;
    } else {
        previous.Descr = u"----"_s;
        previous.MinDate = previous.MaxDate = QDate(1899, 12, 31);
    }
    UseDateLimits = current;
}

bool TBaseLGDocF::Choose_Period(int Index)
{
    if (Index == 1 && DateLimits[1].Locked) {
        OxalMessageDlg(PreviousLockedText, mkWarning, {OxalCap_Cancel}, 1);
        UseDateLimits = DateLimits[0];
        return false;
    }
    UseDateLimits = DateLimits[Index == 1 ? 1 : 0];
    return true;
}

QColor TBaseLGDocF::PeriodChoiceColor(int Index)
{
    return Index == 1 ? QColor(Qt::red) : QColor(Qt::darkGreen);
}

bool TBaseLGDocF::Tsek_DocDate(const QDate &Date)
{
    if (!Date.isValid()) {
        OxalMessageDlg(Oxal_NoDateText, mkInformation, {OxalCap_Ok}, 1);
        return false;
    }
    if (Date > UseDateLimits.MaxDate || Date < UseDateLimits.MinDate) {
        OxalMessageDlg(OutOfPeriodText, mkNoIcon, {OxalCap_Ok}, 1);
        return false;
    }
    return true;
}

bool TBaseLGDocF::Tsek_DocDateEdit(TOxalDateEditCore *edit)
{
    if (Tsek_DocDate(Oxal_TypedDate(edit)))
        return true;
    Oxal_FocusDate(edit);
    return false;
}

int TBaseLGDocF::Tsek_LGVar()
{
    const TVell_LGInfo *info = LedgerInfo();
    if (Use_HiddenVat && (!info || info->Vat_Update_Account == 0))
        return attention(NoVatAccountText);
    const TLineCounts counts = countLines(*RDQ);
    if (counts.lines == 0)
        return 0;
    if (counts.bothLines > 0)
        return attention(BothSidesText);
    if (counts.debitLines >= 2 && counts.creditLines >= 2)
        return attention(ManyOnBothSidesText);
    if (counts.lines != counts.debitLines + counts.creditLines)
        return attention(ZeroLineText);
    if ((ld_categ == 1011 || ld_categ == 1013) && counts.creditLines > 0)
        return attention(OnlyDebitText);
    if ((ld_categ == 1012 || ld_categ == 1014) && counts.debitLines > 0)
        return attention(OnlyCreditText);
    // Amounts of two decimals: any difference at all is one of at least a cent.
    if (Check_balance && counts.debit != counts.credit)
        return attention(u"Διαφορετική Χρέωση (%1) και Πίστωση (%2)!"_s.arg(totalText(counts.debit),
                                                                          totalText(counts.credit)));
    if (Use_HiddenVat) {
        VatDebit_BaseValue = counts.debit;
        VATCredit_BaseValue = counts.credit;
    }
    return 1;
}
