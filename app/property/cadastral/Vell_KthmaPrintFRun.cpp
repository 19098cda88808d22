// The print window at work: the declaration on the official form and the
// payment forms, and what a final print writes into the declarations.
#include "Vell_KthmaPrintF.h"

#include "Vell_KthmaOneDeclF.h"
#include "Vell_KthmaPrintValues.h"
#include "Vell_KthmaQuery.h"
#include "Vell_KthmaSelDeclF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Report.h>
#include <Oxal_ServerError.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Variables of the template answered from T_KTHMA_DECL2. The part after "AFM_" is also the number
// in the column's name, so a new entry here needs a column named in the same pattern.
const QStringList KthmaTaxVariables{u"AFM_122"_s, u"AFM_123"_s, u"AFM_126"_s, u"AFM_127"_s,
                                    u"AFM_135"_s, u"AFM_136"_s, u"AFM_148"_s, u"AFM_149"_s};

// The statement with its date bound; false after the message when it failed.
bool kthmaPrintWrite(const QString &sql, const QDate &date)
{
    try {
        // Only the date is bound, so the statement must hold exactly one placeholder; the callers
        // put the integer ID into the text.
        Vell_KthmaExecute(sql, {date});
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {Oxal_MsgOKCaption()}, 1);
        return false;
    }
    return true;
}

// Null when no card of this declaration is open, or when the window found is of another class.
TKthmaOneDeclF *kthmaOpenCard(int declId)
{
    return qobject_cast<TKthmaOneDeclF *>(Find_WindowForm(TKthmaOneDeclF::WindowKind, declId));
}

// True when the card has nothing unstored left: a store the server refused
// keeps the card and its edits, and what would act on the stored row stops.
bool kthmaStoreIfChanged(TKthmaOneDeclF *card)
{
    // No open card counts as nothing left to store, so printing goes on without one.
    if (!card || !card->is_changed)
        return true;
    // The store returns no result; the changed flag, read again afterwards, tells whether it went
    // through.
    card->DoStoreRecLExecute();
    return !card->is_changed;
}

// Empty when the program's information is not set up. The template name is appended directly, so
// the path must end with its separator.
QString kthmaReportsFolder()
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Report_path : QString();
}

} // namespace

bool TKthmaPrintF::loadTemplate(TOxalReport &report, const QString &file)
{
    if (report.LoadFromFile(kthmaReportsFolder() + file))
        return true;
    OxalMessageDlg(OxalHTMLEscape(report.ErrorText()), mkWarning, {Oxal_MsgOKCaption()}, 1);
    return false;
}

bool TKthmaPrintF::storeOpenCard()
{
    return kthmaStoreIfChanged(kthmaOpenCard(m_declId));
}

void TKthmaPrintF::PreviewBClick()
{
    IsPayment() ? Pay_Body_Print(false) : Decl_Body_Print(false);
}

void TKthmaPrintF::PrintBClick()
{
    IsPayment() ? Pay_Body_Print(true) : Decl_Body_Print(true);
}

// Sets up the report without printing it. The rows are read from the database, so edits still
// unstored in an open card do not appear on the form.
bool TKthmaPrintF::Prepare_fpa(TOxalReport &report, bool finalPrint, const QDate &date)
{
    if (!loadTemplate(report, u"OneKthmaDecl.fr3"_s))
        return false;
    // Shared ownership, because the report gets only raw pointers. The handler below captures both
    // queries and keeps them alive after this method returns, for as long as the report holds the
    // handler.
    auto rows = std::shared_ptr<TOxalKbmClientQuery>(
        Vell_KthmaOpen(u"select * from T_KTHMA_DECL where KDE_ID=?"_s, {m_declId}));
    auto rows2 = std::shared_ptr<TOxalKbmClientQuery>(
        Vell_KthmaOpen(u"select * from T_KTHMA_DECL2 where KDE2_ID=?"_s, {m_declId}));
    report.AddDataSet(u"DeclSet"_s, rows.get());
    report.AddDataSet(u"DeclSet2"_s, rows2.get());
    // Place, date and mode are copied into the handler, so later changes in the window do not
    // reach a report already prepared.
    const QString place = PlaceEd->text();
    const int mode = m_mode;
    report.OnGetValue = [rows, rows2, place, date, mode](const QString &name, QVariant &value) {
        const QString upper = name.toUpper();
        // The name is compared in capitals. When the row is missing, the value stays as the report
        // passed it in.
        if (upper == u"AFM_20"_s && !rows->isEmpty())
            value = Vell_KthmaTaxDigits(rows->fieldByName(u"KDE_A_20"_s).asString());
        else if (KthmaTaxVariables.contains(upper) && !rows2->isEmpty())
            value = Vell_KthmaTaxDigits(rows2->fieldByName(u"KDE2_C_%1_AFM"_s.arg(upper.mid(4))).asString());
        else if (upper == u"PLACE_ED"_s)
            value = place;
        else if (upper == u"DATE_ED"_s)
            value = date;
        else if (upper == u"GET_KIND"_s)
            value = mode;
    };
    // Only the data is bold and coloured: the form's own texts stay as drawn.
    const bool bold = BoldOn->isChecked();
    // Bold is only ever added: with the box off, a memo keeps the weight the template gave it.
    // Data is black on a final print and dark red on a draft.
    report.ForEachObject([bold, finalPrint](TOxalReportObject &object) {
        if (object.kind != TOxalReportObjectKind::Memo || !object.text.hasExpressions())
            return;
        if (bold)
            object.font.bold = true;
        object.font.color = finalPrint ? QColor(Qt::black) : QColor(0x80, 0, 0);
    });
    report.SetName((finalPrint ? u"Τελική Εκτύπωση Δήλωσης Κτημ/γίου (ID:%1)"_s
                               : u"Πρόχειρη Εκτύπωση Δήλωσης Κτημ/γίου (ID:%1)"_s)
                       .arg(m_declId));
    return true;
}

// The date is printed on the form and becomes the issue date: one the user
// cannot read back is refused before anything is stored, printed or written.
bool TKthmaPrintF::takePrintDate(QDate &date)
{
    TDateTime typed = 0;
    if (!Oxal_TakeDate(DateEd, typed, Oxal_NoDateText))
        return false;
    // The caller's date is written only on success.
    date = Oxal_ToQDate(typed);
    return true;
}

// The order matters: the date is checked first, then the open card is stored, the report is built
// from the stored rows, and the issue is written only after a successful print. Each step that
// fails ends the run before the next.
void TKthmaPrintF::Decl_Body_Print(bool finalPrint)
{
    QDate date;
    if (!takePrintDate(date))
        return;
    // A draft skips this and shows the declaration as last stored.
    if (finalPrint && !storeOpenCard())
        return;
    TOxalReport report;
    if (!Prepare_fpa(report, finalPrint, date))
        return;
    if (!finalPrint) {
        // The result is ignored, so a draft printed from its preview does not mark the declaration
        // issued.
        PreviewReport(report, true);
        return;
    }
    // With the preview on, a final print counts only when the user prints from it; closing it
    // unprinted leaves the declaration unissued.
    const bool printed = previewOn->isChecked() ? PreviewReport(report, true) : PrintReport(report, false);
    if (!printed) {
        if (!report.ErrorText().isEmpty())
            OxalMessageDlg(OxalHTMLEscape(report.ErrorText()), mkWarning, {Oxal_MsgOKCaption()}, 1);
        return;
    }
    FrepAfterPrintReport(date);
}

// Issued on the window's date, not today's.
void TKthmaPrintF::FrepAfterPrintReport(const QDate &date)
{
    if (!kthmaPrintWrite(u"update T_KTHMA_DECL set KDE_ISSUE_DATE=?, KDE_IS_FINAL_ISSUED='+' where KDE_ID=%1"_s.arg(
                             m_declId),
                         date))
        return;
    // If the card's store is refused, the card and this window both stay open, although the issue
    // date has already been written.
    if (TKthmaOneDeclF *card = kthmaOpenCard(m_declId)) {
        if (!kthmaStoreIfChanged(card))
            return;
        card->immed_exit = true;
        card->CloseWindow();
    }
    CloseWindow();
}

bool TKthmaPrintF::Prepare_PayRep(TOxalReport &report, int declId, bool finalPrint)
{
    if (!loadTemplate(report, u"OneKthmaPay.fr3"_s))
        return false;
    auto rows = std::shared_ptr<TOxalKbmClientQuery>(
        Vell_KthmaOpen(u"select * from T_KTHMA_DECL where KDE_ID=?"_s, {declId}));
    // No message here: a declaration without a row simply yields no form.
    if (rows->isEmpty())
        return false;
    report.AddDataSet(u"DeclSet"_s, rows.get());
    // Worked out once here, so the handler only hands over ready strings each time the template
    // asks.
    const QString opponents =
        Vell_KthmaOpponentsMemo(rows->fieldByName(u"KDE_CASE"_s).asInteger());
    const QString code = Vell_KthmaSpacedCode(rows->fieldByName(u"KDE_OTA_CODE"_s).asString());
    report.OnGetValue = [rows, opponents, code](const QString &name, QVariant &value) {
        const QString upper = name.toUpper();
        if (upper == u"ANTIMEMO"_s)
            value = opponents;
        else if (upper == u"OTA_CODE"_s)
            value = code;
    };
    report.SetVisible(u"CASEID"_s, CaseIDOn->isChecked());
    report.SetVisible(u"DECLID"_s, DeclIDOn->isChecked());
    report.SetName((finalPrint ? u"Εκτύπωση Εντύπου Πληρωμής (ID:%1)"_s : u"Πρόχειρη Εκτύπωση Εντύπου Πληρωμής (ID:%1)"_s)
                       .arg(declId));
    return true;
}

// Only the statement the search built and holds runs here.
QList<int> TKthmaPrintF::batchIds()
{
    // The caller is a guarded pointer: once the search window is gone it reads as null, the list
    // is empty and nothing prints.
    auto *search = qobject_cast<TKthmaSelDeclF *>(m_caller.data());
    if (!search || search->PaySql().isEmpty())
        return {};
    // Appended after a line break to the search's statement, which must therefore carry no
    // ordering of its own and must make both columns available to sort by.
    const QString order = SortByNameRB->isChecked() ? u"order by SY_SNAME"_s : u"order by KDE_ID"_s;
    QList<int> ids;
    const TOxalSqlCursor cursor;
    try {
        auto rows = Vell_KthmaOpen(search->PaySql() + u'\n' + order, {});
        // The declaration's ID is taken by position, so it has to be the first column of the
        // search's statement.
        for (rows->first(); !rows->eof(); rows->next())
            ids << rows->field(0)->asInteger();
    } catch (const EOxalServerError &error) {
        // When the statement is refused at opening, the list returned is empty.
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {Oxal_MsgOKCaption()}, 1);
    }
    return ids;
}

void TKthmaPrintF::Pay_Body_Print(bool finalPrint)
{
    m_printedInBatch = 0;
    // Done for drafts too, unlike with the declaration, so a payment preview shows the card's
    // latest edits.
    if (!storeOpenCard())
        return;
    const QList<int> ids = m_declId > 0 ? QList<int>{m_declId} : batchIds();
    // The print dialog comes only with the first form. Printing straight to the printer stops at
    // the first failure or cancelled dialog: with IDs 5, 8 and 9, a failure at 8 leaves 5 printed
    // and dated and 9 untouched. When previewing, a form that cannot be prepared is skipped and
    // the next one follows.
    for (int i = 0; i < ids.size(); ++i)
        if (!payOne(ids.at(i), finalPrint, i == 0) && finalPrint && !previewOn->isChecked())
            break;
    // A batch leaves the window open; only a single printed form closes it.
    if (m_printedInBatch > 0 && m_declId > 0)
        CloseWindow();
}

// A preview of payment forms only views; their date is written only when
// one went to the printer.
bool TKthmaPrintF::payOne(int declId, bool finalPrint, bool askPrinter)
{
    TOxalReport report;
    if (!Prepare_PayRep(report, declId, finalPrint))
        return false;
    if (!finalPrint || previewOn->isChecked()) {
        PreviewReport(report, false);
        return true;
    }
    // PayRepAfterPrintReport takes the ID from this member, so it must be set before that call.
    m_justPrinted = declId;
    if (!PrintReport(report, askPrinter)) {
        if (!report.ErrorText().isEmpty())
            OxalMessageDlg(OxalHTMLEscape(report.ErrorText()), mkWarning, {Oxal_MsgOKCaption()}, 1);
        return false;
    }
    ++m_printedInBatch;
    // A refused date write does not change the result: the form did print, and a batch goes on.
    PayRepAfterPrintReport();
    return true;
}

void TKthmaPrintF::PayRepAfterPrintReport()
{
    if (!kthmaPrintWrite(u"update T_KTHMA_DECL set KDE_ENTYPO_DATE=? where KDE_ID=%1"_s.arg(m_justPrinted),
                         QDate::currentDate()))
        return;
    // Unstored edits go to the server before the reread that brings the new date into the card. If
    // that store is refused, the card is not reread and keeps its edits.
    if (TKthmaOneDeclF *card = kthmaOpenCard(m_justPrinted); card && kthmaStoreIfChanged(card))
        card->Read_Data();
}
