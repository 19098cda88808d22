/*
 * Builds one where clause from the search key, the branch and the check box, and runs it twice:
 * first in a count for the question put to the user, then in the update of YP_USRNUM2. The branch
 * arrives in ShowBranch by two ways, from the picker through CallBack and from the ini settings at
 * opening. FormClose writes the same four values that ReadSettings reads, so the two must keep the
 * same key names. The opening function reads position and settings before it shows the window.
 */
#include "Vell_SetPCByThemF.h"

#include <Oxal_Field.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_SearchPatterns.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlDateCondition.h>
#include <Oxal_WindLib.h>
#include <Vell_CatVarF.h>
#include <Vell_Lookups.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString SetPCSection = u"SET_PCENT_BYTHEME_DEPT"_s;
// Begins with "and", so it can only follow a where clause. Null is tested apart because in SQL a
// null is not equal to 0.0, and such cases would otherwise be passed over.
const QString OnlyUnsetCondition = u" and ((YP_USRNUM2=0.0) or (YP_USRNUM2 is null))"_s;

} // namespace

TSetPCByThemF::TSetPCByThemF(TOxal_ClientKbm_DM &dm, QWidget *parent)
    : TVell_FormF(parent)
    , ThemeKeyEd(new QLineEdit(this))
    , DeptBtn(new TOxalBitBtn(this))
    , PCentEd(new TOxalNumEdit(this))
    , OnlyInZeroOn(new QCheckBox(u"Η ανάθεση θα γίνει μόνο στις Υποθέσεις με 0% Ποσοστό Έκβασης"_s, this))
    , DoItB(new QPushButton(u"Ανάθεση"_s, this))
    , m_dm(dm)
{
    IniSection = SetPCSection;
    ThemeKeyEd->setObjectName(u"ThemeKeyEd"_s);
    DeptBtn->setObjectName(u"DeptBtn"_s);
    DeptBtn->setMinimumWidth(320);
    PCentEd->setObjectName(u"PCentEd"_s);
    // Two decimals agree with the "0.00" format of PercentText, so the question shows the
    // percentage as it was entered.
    PCentEd->SetDecimals(2);
    PCentEd->SetMaxValue(100);
    PCentEd->setMaximumWidth(100);
    OnlyInZeroOn->setObjectName(u"OnlyInZeroOn"_s);
    DoItB->setObjectName(u"DoItB"_s);
    DoItB->setToolTip(u"Πραγματοποίηση Ανάθεσης"_s);
    DoItB->setDefault(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"«Κλειδί» Αναζήτησης στο Θέμα των Υποθέσεων:"_s, this), 0, 0);
    grid->addWidget(ThemeKeyEd, 0, 1);
    grid->addWidget(new QLabel(u"Κλάδος Υποθέσεων:"_s, this), 1, 0);
    grid->addWidget(DeptBtn, 1, 1);
    grid->addWidget(new QLabel(u"Ποσοστό Έκβασης:"_s, this), 2, 0);
    grid->addWidget(PCentEd, 2, 1, Qt::AlignLeft);
    grid->addWidget(OnlyInZeroOn, 3, 0, 1, 2);
    grid->addWidget(DoItB, 4, 1, Qt::AlignRight);
    grid->setRowStretch(5, 1);
    connect(DeptBtn, &QPushButton::clicked, this, [this] { DeptBClick(); });
    connect(DoItB, &QPushButton::clicked, this, [this] { DoItBClick(); });
    SetBasCaption(u"Ανάθεση % Έκβασης βάσει Θέματος και Κλάδου"_s);
    Update_Caption();
    SetClientSize(620, 240);
}

void TSetPCByThemF::ReadSettings()
{
    ThemeKeyEd->setText(IniReadString(u"ThemeKeyEd"_s, QString()));
    PCentEd->SetValue(IniReadFloat(u"PCentEd"_s, 0));
    // Checked when nothing is stored yet, so a first run leaves cases that already have a
    // percentage alone.
    OnlyInZeroOn->setChecked(IniReadBool(u"OnlyInZeroOn"_s, true));
    ShowBranch(IniReadInteger(u"DeptID"_s, 0));
}

void TSetPCByThemF::FormClose(TOxalCloseAction &Action)
{
    IniWriteString(u"ThemeKeyEd"_s, ThemeKeyEd->text());
    iniWriteFloat(u"PCentEd"_s, PCentEd->Value());
    iniWriteBool(u"OnlyInZeroOn"_s, OnlyInZeroOn->isChecked());
    IniWriteInteger(u"DeptID"_s, DeptID);
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void TSetPCByThemF::DeptBClick()
{
    Vell_SelectVarCateg(u"Κλάδος Υποθέσεων"_s, BranchList, this);
}

void TSetPCByThemF::CallBack(TOxalFormF *W, int What, void *P)
{
    // The branch picker answers with kind 20000 + 7 = 20007 and the chosen ID in Var_Arr[0]. Other
    // kinds must still reach the base class.
    if (What == BranchPickerKind)
        ShowBranch(Appl_Info->Var_Arr[0].toInt());
    else
        TVell_FormF::CallBack(W, What, P);
}

void TSetPCByThemF::ShowBranch(int ID)
{
    // DeptID is what the condition and the ini settings use; the button's text is only for
    // display. It is 0 until a branch is chosen or read.
    DeptID = ID;
    DeptBtn->setText(Get_VC_Descr(ID));
}

// A key is looked for anywhere in the subject.
QString TSetPCByThemF::SubjectPattern(const QString &key)
{
    // The outer percent signs are added outside the call, so they stay wildcards whatever it does
    // to the key's own characters.
    return u'%' + Oxal_LikePatternUpper(key.trimmed()) + u'%';
}

QString TSetPCByThemF::PercentText(double value)
{
    return Oxal_FormatFloat(u"0.00"_s, value, TOxalNumberSeparators());
}

QString TSetPCByThemF::casesCondition() const
{
    // The branch is an int and can stand in the text, while the key stays a parameter so that a
    // quote in it cannot break the statement. Every query using this condition must set exactly
    // one parameter.
    return u"where (YP_PLACE = %1) and (YP_ID>0) and (F_SEARCH_FORM(YP_THEMA) like ?)"_s.arg(DeptID)
           + (OnlyInZeroOn->isChecked() ? OnlyUnsetCondition : QString());
}

int TSetPCByThemF::countCases()
{
    const std::unique_ptr<TOxalKbmClientQuery> query(m_dm.NewQuery());
    query->setSQL(u"select count(YP_ID) from T_YPOTHES "_s + casesCondition());
    query->setParams({SubjectPattern(ThemeKeyEd->text())});
    query->OxalOpen();
    return query->isEmpty() ? 0 : query->field(0)->asInteger();
}

int TSetPCByThemF::updateCases(double percent)
{
    // The update reaches every case of the branch; the window waits on it
    // busy, so that a second press does not send it again.
    const TOxalLongRun run(this);
    const std::unique_ptr<TOxalKbmClientQuery> update(m_dm.NewQuery());
    // The percentage becomes a literal through Oxal_AmountToSQLStr and not PercentText, whose
    // decimal comma, as in "45,50", would break the statement.
    update->setSQL(u"update T_YPOTHES set YP_USRNUM2 = %1 "_s.arg(Oxal_AmountToSQLStr(diFirebird, percent))
                   + casesCondition());
    update->setParams({SubjectPattern(ThemeKeyEd->text())});
    return int(update->ExecSQL());
}

int TSetPCByThemF::DoItBClick()
{
    // Read once, so the percentage asked about is the one written.
    const double percent = PCentEd->Value();
    try {
        const int cases = countCases();
        // The three texts go in by a single arg call, which fills its places in one pass, so a
        // "%1" typed in the key is not taken for a place. The count is filled into a literal of
        // its own for the same reason.
        QString question = u"Πρόκειται να αναθέσετε στο ποσοστό έκβασης το <b>%1</b><br>για τις υποθέσεις του κλάδου "
                           "<b>%2</b><br>με κλειδί αναζήτησης το <b>%3</b> στο θέμα τους"_s
                               .arg(PercentText(percent), OxalHTMLEscape(Get_VC_Descr(DeptID)),
                                    OxalHTMLEscape(ThemeKeyEd->text()))
                           + u"<br><br> Πρόκειται νά γίνει ενημέρωση <b>%1</b> Υποθέσεων!"_s.arg(cases);
        if (!OnlyInZeroOn->isChecked())
            question += u"<br><br>(Ανάθεση θα γίνει και σε όσες έχουν ήδη ανατεθιμένο Ποσοστό Έκβασης!)"_s;
        // The answer 2 stands for the second caption, Yes; any other answer leaves the cases
        // untouched.
        if (OxalMessageDlg(question, mkQuestion, {OxalCap_DefCancel, OxalCap_Yes}, 1) != 2)
            return -1;
        // The number reported comes from the update itself and can differ from the one asked
        // about, if cases changed while the question stood open.
        const int changed = updateCases(percent);
        OxalMessageDlg(u"Ενημερώθηκαν με επιτυχία <b>%1</b> υποθέσεις"_s.arg(changed), mkInformation, {OxalCap_Ok}, 1);
        return changed;
    } catch (const EOxalServerError &error) {
        // A refusal of the count ends here as well as one of the update.
        OxalMessageDlg(u"Αποτυχία Ενημέρωσης:<br>"_s + OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        return -1;
    }
}

void Vell_ShowSetPCByTheme()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TSetPCByThemF::WindowKind, 0, open))
        return;
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    auto *window = TOxalFormF::CreateMDI<TSetPCByThemF>(TSetPCByThemF::WindowKind, 0, false, false, *dm);
    if (!window)
        return;
    window->ReadPosSize_FromIni();
    window->ReadSettings();
    window->show();
    window->BringToFront();
    // The focus is set from the event loop, after the window is up. With the edit as the timer's
    // context, the call is dropped if the edit is destroyed first.
    QTimer::singleShot(0, window->ThemeKeyEd, [window] { window->ThemeKeyEd->setFocus(); });
}
