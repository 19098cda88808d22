// The action card between its record and its controls: showing the record,
// taking the controls back into it, and which actions the record's state
// allows.
#include "Vell_OneEnCustomF.h"

#include "Vell_OneEnClass.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ButEdit.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FileLib.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Oxal_TimeEdit.h>
#include <Vell_EnTypeGroups.h>
#include <Vell_Lookups.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsrDefRowStep = 21;
constexpr int UsrDefLabelWidth = 110;
constexpr int UsrDefLabelGap = 10;
constexpr int UsrDefEditorWidth = 100;
constexpr int UsrDefEditorHeight = 19;
constexpr int UsrDefNumberKind = 200;
constexpr int UsrDefPanelHeightCounted = 50;
const QString EnShowMadeByLedger = u"Η ΚΙΝΗΣΗ ΕΧΕΙ ΔΗΜΙΟΥΡΓΗΘΕΙ ΜΕΣΩ ΠΡΑΞΗΣ"_s;
const QString EnShowInvoicedNotice = u"Η ΚΙΝΗΣΗ ΕΧΕΙ ΛΟΓΙΣΤΙΚΟΠΟΙΗΘΕΙ"_s;
const QString EnShowLedgerReference = u"Η ΚΙΝΗΣΗ ΕΧΕΙ ΑΝΑΦΟΡΑ ΣΤΟ ΛΟΓΙΣΤΗΡΙΟ"_s;
const QString EnShowFixedByUser = u"({<"_s;
const QString EnShowThreadMissingOpponent = u"(ID: %1) Δεν βρέθηκε ο Αντίδικος!"_s;

// Durations are kept in minutes and shown as a time of day; the edit holds
// whole minutes, so the stored value is rounded to them.
TDateTime enShowMinutesAsTime(double minutes)
{
    return minutes / OneEnMinutesPerDay;
}

double enShowTimeAsMinutes(TDateTime time)
{
    return std::round(time * OneEnMinutesPerDay);
}

// A user-defined date as its column gives it; an empty one is 0.
TDateTime enShowDateValue(const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return Oxal_FromQDateTime(value.toDateTime());
    return value.toDouble();
}

QString enShowFlag(bool on)
{
    return on ? u"+"_s : u"-"_s;
}


} // namespace

void TOneEnCustomF::ApplyClass2Form()
{
    Trap_changes = false;
    TOneEnClassData &data = BaseEnClass->EData;
    const TOneEnClassDisp &disp = BaseEnClass->EDisp;
    HasbeenDoneB->setVisible(disp.En_Has_Status == u"+"_s);
    showDone(data.En_Status == u"+"_s);
    DateEd->SetDate(data.En_Date);
    TimeEd->SetValue(data.En_Time);
    LimDateEd->SetDate(data.En_LimDate);
    EnMemoEd->setPlainText(data.En_Memo);
    DurationEd->SetValue(enShowMinutesAsTime(data.En_Duration));
    DurationConfEd->SetValue(enShowMinutesAsTime(data.En_Duration_Conf));
    showStampValue();
    StartTimerL->setVisible(data.En_ID > 0);
    if (isEconomic()) {
        DebitEd->SetValue(data.En_Debit);
        CreditEd->SetValue(data.En_Credit);
    }
    if (isRelatedFile()) {
        showFileName();
        DirectionEdB->SetText(DirectionText(data.En_Int2));
    }
    showUserDefValues();
    const int thread = ThreadCB->findData(data.En_Thread);
    if (thread >= 0)
        ThreadCB->setCurrentIndex(thread);
    ThreadCBChange();
    CourtEdB->SetText(disp.DikastName);
    CustStEdB->SetText(disp.CustStDescr);
    DepEdB->SetText(disp.DEPName);
    SymbEdB->SetText(disp.SymbName);
    EdikEdB->SetText(disp.EDIKName);
    LandRegEdB->SetText(disp.LandRegName);
    UserEdB->SetText(disp.UserName);
    UsrStr1Ed->setText(data.En_UsrStr1);
    TypeLekt->setText(Get_ET_FullDescr(data.En_Categ));
    TypeLekt->setToolTip(TypeLekt->text());
    showCaseLabel();
    Display_ExtAEI_InvState();
    if (BaseEnClass->NewInsertedRec) {
        open_mode = ModeNew;
        EditL->setVisible(false);
        LockFields(false);
        Trap_changes = true;
    } else {
        open_mode = ModeExisting;
    }
    is_changed = false;
    Update_Caption();
    BaseEnClass->SubRec_CheckNeeded();
    SetEnabledVisible();
    Control_Edited(this);
}

bool TOneEnCustomF::ApplyForm2Class()
{
    TOneEnClassData &data = BaseEnClass->EData;
    TOneEnClassDisp &disp = BaseEnClass->EDisp;
    if (!HasbeenDoneB->isHidden()) {
        data.En_Status = enShowFlag(m_done);
        disp.En_Has_Status = u"+"_s;
    } else {
        data.En_Status = u"*"_s;
        disp.En_Has_Status = u"-"_s;
    }
    const TDateTime now = Oxal_Now();
    const int user = User_Info ? User_Info->User_id : 0;
    if (BaseEnClass->NewInsertedRec) {
        data.En_user_Ins = user;
        data.En_When_Ins = now;
    }
    data.En_When_Upd = now;
    data.En_When_LUpd = now;
    data.En_User_Upd = user;
    data.En_Date = DateEd->Date();
    data.En_Time = TimeEd->Value();
    data.En_LimDate = LimDateEd->Date();
    data.En_Duration = enShowTimeAsMinutes(DurationEd->Value());
    data.En_Duration_Conf = enShowTimeAsMinutes(DurationConfEd->Value());
    data.En_Memo = EnMemoEd->toPlainText().trimmed();
    data.En_UsrStr1 = Uni_UpperCase(UsrStr1Ed->text());
    if (isEconomic()) {
        data.En_Credit = CreditEd->Value();
        data.En_Debit = DebitEd->Value();
    }
    if (isRelatedFile())
        data.En_FName = Oxal_PathCombine(FName_Path, FNameEdB->Text().trimmed());
    takeUserDefValues();
    return true;
}

void TOneEnCustomF::SetEnabledVisible()
{
    const TOneEnClassData &data = BaseEnClass->EData;
    const TOneEnClassDisp &disp = BaseEnClass->EDisp;
    const auto disableGuarded = [this] {
        for (TOxalAction *action : std::as_const(GuardedActions))
            action->setEnabled(false);
    };
    LGLabel->hide();
    if (data.En_Int1 > 0) {
        OpenLgDocL->setEnabled(true);
        OpenLgDocL->setVisible(true);
        disableGuarded();
        showLedgerNotice(EnShowMadeByLedger);
    } else if (disp.En_ExtInvID != u"5"_s) {
        if (data.En_UsrStr1.startsWith(EnShowFixedByUser)) {
            disableGuarded();
        } else {
            const QString &tree = data.En_TreeCode;
            CreateNewDocL->setVisible(BaseEnClass->NewInsertedRec && (Is_DocType(tree) || Is_XlsType(tree)));
            EditL->setEnabled(CanBeEdited);
            if (CanBeEdited)
                EditL->setVisible(!IsInEdit);
            const TEnSubRecInfo &subrec = BaseEnClass->Subrec;
            DoSubFormL->setVisible(subrec.HasAFormMeaning);
            DoSubFormL->setEnabled(subrec.HasAFormMeaning && IsInEdit);
            DobankCategL->setVisible(subrec.HasASubMeaning);
            DobankCategL->setEnabled(subrec.HasASubMeaning && IsInEdit);
            UserEdB->SetEnabled(BaseEnClass->UserCanBeChanged && IsInEdit);
            DoEnshmaL->setVisible(Apply_Enshma_Code && IsInEdit);
            DoEnshmaL->setEnabled(Apply_Enshma_Code && IsInEdit);
            StartTimerL->setEnabled(CanBeEdited && IsInEdit);
            ChangeEnTypeL->setEnabled(CanBeEdited && IsInEdit);
        }
    } else {
        disableGuarded();
        showLedgerNotice(EnShowInvoicedNotice);
    }
    if (disp.En_ExtInvID == u"1"_s)
        showLedgerNotice(EnShowLedgerReference);
}

void TOneEnCustomF::showLedgerNotice(const QString &text)
{
    LGLabel->setText(text);
    LGLabel->show();
}

void TOneEnCustomF::LockFields(bool ReadOnly)
{
    if (!IsInEdit)
        IsInEdit = !ReadOnly;
    for (QWidget *part : {static_cast<QWidget *>(ScrollArea), DatePanel, ThreadPanel})
        part->setEnabled(!ReadOnly);
    EnMemoEd->setReadOnly(ReadOnly);
    const QWidget *frame = MdiFrame() ? static_cast<QWidget *>(MdiFrame()) : this;
    if (!ReadOnly && !frame->isMinimized())
        DateEd->setFocus();
    SetEnabledVisible();
}

void TOneEnCustomF::showDone(bool done)
{
    m_done = done;
    HasbeenDoneB->setText(done ? DoneText() : PendingText());
    HasbeenDoneB->setStyleSheet(done ? u"background-color: green; color: yellow; font-weight: bold;"_s
                                     : u"background-color: red; color: yellow; font-weight: bold;"_s);
}

// In edit mode only: the fields are enabled exactly then.
void TOneEnCustomF::HasbeenDoneBClick()
{
    if (!IsInEdit)
        return;
    showDone(!m_done);
    Control_Edited(HasbeenDoneB);
}

void TOneEnCustomF::ThreadCBChange()
{
    Control_Edited(ThreadCB);
    TOneEnClassData &data = BaseEnClass->EData;
    TOneEnClassDisp &disp = BaseEnClass->EDisp;
    const int thread = ThreadCB->currentData().toInt();
    AntiCB->setStyleSheet(QString());
    if (thread == 0) {
        AntiCB->setCurrentIndex(0);
        data.En_Thread = 0;
        disp.ThreadDescr = u"Γενικό Νήμα"_s;
        disp.Thr_Anti = disp.CaseAntiID;
        disp.ThreadAntiName = disp.CaseAntiName;
        return;
    }
    TOxalDataSet &threads = BaseEnClass->ThreadMT();
    if (!threads.isActive() || !threads.locate(u"THR_ID"_s, thread))
        return;
    data.En_Thread = thread;
    disp.ThreadDescr = threads.fieldByName(u"THR_DESCR"_s).asString();
    disp.Thr_Anti = threads.fieldByName(u"THR_ANTI"_s).asInteger();
    TOxalDataSet &opponents = BaseEnClass->AntiMT();
    const int opponent = AntiCB->findData(disp.Thr_Anti);
    if (opponents.isActive() && opponents.locate(u"SY_ID"_s, disp.Thr_Anti) && opponent >= 0) {
        disp.ThreadAntiName = opponents.fieldByName(u"SY_NAME"_s).asString();
        AntiCB->setCurrentIndex(opponent);
        AntiCB->setStyleSheet(u"background-color: #D3CCA3;"_s);
    } else {
        disp.ThreadAntiName = EnShowThreadMissingOpponent.arg(disp.Thr_Anti);
        AntiCB->setCurrentIndex(-1);
        AntiCB->setPlaceholderText(disp.ThreadAntiName);
        AntiCB->setStyleSheet(u"background-color: red;"_s);
    }
}

void TOneEnCustomF::showStampValue()
{
    if (!Apply_Enshma_Code) {
        EnshmaLab->hide();
        return;
    }
    const double value = BaseEnClass->EDisp.EnshmaVal;
    EnshmaLab->setText(Oxal_FormatFloat(u"Ένσημα Αξίας: ###,##0.00"_s, value, TOxalNumberSeparators()));
    EnshmaLab->setVisible(value != 0);
}

// A new related file takes any name; a stored one shows its folder apart and
// keeps its name.
void TOneEnCustomF::showFileName()
{
    const QString &name = BaseEnClass->EData.En_FName;
    if (BaseEnClass->NewInsertedRec) {
        FName_Path.clear();
        FName_CFName = name;
        FNameEdB->SetReadOnly(false);
    } else {
        const QFileInfo file(QDir::fromNativeSeparators(name));
        FName_Path = name.left(name.size() - file.fileName().size());
        FName_CFName = file.fileName();
        FNameEdB->SetReadOnly(true);
    }
    PathLab->setText(FName_Path);
    FNameEdB->SetText(FName_CFName);
}

void TOneEnCustomF::Display_ExtAEI_InvState()
{
    const TOneEnClassDisp &disp = BaseEnClass->EDisp;
    if (disp.En_ExtInvID == u"5"_s) {
        Label8->SetHTMLText({});
        return;
    }
    const int state = disp.En_ExtAEI_InvState;
    const QString text = OxalHTMLEscape(Get_ExtInv_StateDescr(state));
    const QString mark = state != 0
        ? u"<IND x=\"200\"><font color=\"CLRED\"> <font face=\"Wingdings 3\">u</font> <font color=\"CLRED\"> %1</font>"_s
        : u"<IND x=\"200\"><font face=\"Wingdings 3\">u</font> %1"_s;
    Label8->SetHTMLText({u"<IND x=\"20\">Διαθεσιμότητα για Εξωτ.Τιμολόγηση: "_s + mark.arg(text)});
}

void TOneEnCustomF::showCaseLabel()
{
    const TOneEnClassDisp &disp = BaseEnClass->EDisp;
    CaseLab->SetHTMLText({u"ΚΩΔ.ΦΑΚ.(Α): <B>%1</B> (Β): <B>%2</B> ΠΕΛ: <B>%3</B>"_s.arg(
        OxalHTMLEscape(disp.CaseARc1), OxalHTMLEscape(disp.CaseArc2), OxalHTMLEscape(disp.CaseCustName))});
    CaseLab->setToolTip(u"Κωφ.Φακ.(Α): %1 (Β): %2\rΒασικός Πελάτης: %3 - %4\rΒασικός Αντίδικος: %5 - %6"_s.arg(
        disp.CaseARc1, disp.CaseArc2, QString::number(disp.CaseCustID), disp.CaseCustName,
        QString::number(disp.CaseAntiID), disp.CaseAntiName));
}

// Two fields a row, each a label and a number or date editor.
void TOneEnCustomF::CreateUpd_UsrDefObjs()
{
    qDeleteAll(UsrDefEditors);
    UsrDefEditors.clear();
    const QList<TOneEnUserDefField> &fields = BaseEnClass->UserDefObjArr;
    if (fields.isEmpty())
        return;
    for (QLabel *label : UsrDefPanel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        delete label;
    const int half = width() / 2;
    QList<QLabel *> labels;
    for (const TOneEnUserDefField &field : fields)
        labels.append(new QLabel(field.Descr + u":"_s + (field.permit_req ? u"*"_s : QString()), UsrDefPanel));
    // The captions line up at the widest of them, so that none is cut.
    Align_CaptionsColumn(labels, UsrDefLabelWidth);
    const int labelWidth = labels.first()->width();
    for (int i = 0; i < fields.size(); ++i) {
        const TOneEnUserDefField &field = fields.at(i);
        const int left = i % 2 == 0 ? 0 : half;
        const int top = (i / 2) * UsrDefRowStep;
        QLabel *label = labels.at(i);
        label->setGeometry(left, top, labelWidth, UsrDefEditorHeight);
        label->setStyleSheet(field.permit_edit ? u"color: navy;"_s : u"color: grey;"_s);
        QLineEdit *editor = nullptr;
        if (field.typos == UsrDefNumberKind) {
            auto *number = new TOxalNumEdit(UsrDefPanel);
            number->SetDecimals(2);
            number->SetThousands(true);
            number->SetValue(0);
            editor = number;
        } else {
            editor = new TOxalDateEdit(UsrDefPanel);
        }
        editor->setObjectName(u"V"_s + QString::number(field.id));
        editor->setProperty("Tag", i);
        editor->setGeometry(left + labelWidth + UsrDefLabelGap, top,
                            std::max(UsrDefEditorWidth, editor->sizeHint().width()), UsrDefEditorHeight);
        editor->setReadOnly(!field.permit_edit);
        connect(editor, &QLineEdit::textChanged, this, [this, editor] { Control_Edited(editor); });
        UsrDefEditors.append(editor);
    }
    UsrDefPanel->setFixedHeight(usrDefFieldsHeight());
    UsrDefPanel->show();
    placeScriptButtons();
    ScrollArea->setMinimumHeight(UsrDefPanel->y() + std::min(UsrDefPanel->height(), UsrDefPanelHeightCounted));
}

int TOneEnCustomF::usrDefFieldsHeight() const
{
    return ((int(BaseEnClass->UserDefObjArr.size()) + 1) / 2) * UsrDefRowStep;
}

// The script's buttons stand in a row of their own under the user-defined
// fields, each as wide as its caption, so that none covers a field or
// another button; the panel, shown for them too, grows to hold the row.
void TOneEnCustomF::placeScriptButtons()
{
    UsrDefScriptButtons.removeAll(nullptr);
    if (UsrDefScriptButtons.isEmpty())
        return;
    constexpr int gap = 4;
    const int top = usrDefFieldsHeight() + (BaseEnClass->UserDefObjArr.isEmpty() ? 0 : gap);
    int left = 0;
    int rowHeight = 0;
    for (QPushButton *button : std::as_const(UsrDefScriptButtons)) {
        const QSize size = button->sizeHint();
        button->setGeometry(left, top, size.width(), size.height());
        left += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    UsrDefPanel->setFixedHeight(top + rowHeight);
    UsrDefPanel->show();
}

void TOneEnCustomF::showUserDefValues()
{
    const QVariantList &values = BaseEnClass->EData.UserDefValArr;
    for (int i = 0; i < UsrDefEditors.size(); ++i) {
        const QVariant value = values.value(i);
        if (auto *number = qobject_cast<TOxalNumEdit *>(UsrDefEditors.at(i)))
            number->SetValue(value.isNull() ? 0 : value.toDouble());
        else if (auto *date = qobject_cast<TOxalDateEdit *>(UsrDefEditors.at(i)))
            date->SetDate(enShowDateValue(value));
    }
}

void TOneEnCustomF::takeUserDefValues()
{
    QVariantList &values = BaseEnClass->EData.UserDefValArr;
    values.resize(UsrDefEditors.size());
    for (int i = 0; i < UsrDefEditors.size(); ++i) {
        if (auto *number = qobject_cast<TOxalNumEdit *>(UsrDefEditors.at(i)))
            values[i] = number->Value();
        else if (auto *date = qobject_cast<TOxalDateEdit *>(UsrDefEditors.at(i)))
            values[i] = date->Date() == 0 ? QVariant() : QVariant(Oxal_ToQDateTime(date->Date()));
    }
}
