/*
 * Handles the collection side of the opponent's card: the do-not-disturb label, the bar about
 * records referring to each other, and the offer to link a new opponent to an open case.
 * showNoCall and showReferrals run after each fill, and the latter leaves SysxID_Coll behind for a
 * later click on the bar. That click arrives through eventFilter and either toggles the list in
 * Gr3 or opens a card through Vell_Routes. FormClose makes the offer, and addToCase hands the
 * person over through the application-wide Var_Arr slots.
 */
#include "Vell_OneAntiF.h"

#include <OxalGlobals.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Routes.h>

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The window kind under which a case card takes an opponent from the picker.
constexpr int AntiPickedOpponent = 151;

} // namespace

// The label shows while the named date column holds today or a later day.
void TOneAntiF::showNoCall()
{
    // The column name is a setting: when it is blank, or RQ has no such column, the label stays
    // hidden.
    const QString column = Vell_ApplInfo ? Vell_ApplInfo->Coll_Info.AntiNoCallFldname.trimmed() : QString();
    const TOxalField *date = column.isEmpty() || RQ->isEmpty() ? nullptr : RQ->findField(column);
    bool show = false;
    if (date && !date->isNull())
        show = date->asDate() >= QDate::currentDate();
    NOCALLLAB->setVisible(show);
}

void TOneAntiF::showReferrals()
{
    const TOxalField *referred = RQ->isEmpty() ? nullptr : RQ->findField(u"SY_SYSXID_COLL"_s);
    SysxID_Coll = referred ? referred->asInteger() : 0;
    QString text;
    if (SysxID_Coll != 0) {
        // The label renders rich text, so the name is escaped or a "<" in it would be read as
        // markup. Without a row in DetPlus1Q the ID is shown with no name.
        const QString name = DetPlus1Q->isActive() && !DetPlus1Q->isEmpty()
                                 ? OxalHTMLEscape(DetPlus1Q->fieldByName(u"SY_NAME"_s).asString())
                                 : QString();
        text = u"Η καρτέλα παραπέμπει στην [ %1 ] <b>%2</b>  "_s.arg(SysxID_Coll).arg(name);
        SysxID_Coll_SBar->setToolTip(u"Κάντε κλικ εδώ για να ανοίξει η κάρτα του..."_s);
    }
    const int referring = DetPlus2Q->isActive() ? DetPlus2Q->recordCount() : 0;
    // Both sentences can appear together. The tooltip of this one then replaces the first,
    // matching the click, which prefers the list over the referred card.
    if (referring > 0) {
        text += u"Η καρτέλα αποτελεί αποδέκτη <b>%1</b> άλλων εγγραφών"_s.arg(referring);
        SysxID_Coll_SBar->setToolTip(u"Κάντε κλικ εδώ για να εμφανισθεί η Λίστα τους..."_s);
    }
    SysxID_Coll_SBar->setText(text);
    SysxID_Coll_SBar->setVisible(!text.isEmpty());
}

bool TOneAntiF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SysxID_Coll_SBar && event->type() == QEvent::MouseButtonRelease) {
        SYSXID_COLL_SBAR_ONCLICK();
        return true;
    }
    return TVellCasesPersonF::eventFilter(watched, event);
}

// With referring records the click shows or hides their list; otherwise it
// offers the referred card.
void TOneAntiF::SYSXID_COLL_SBAR_ONCLICK()
{
    // With no referring records and SysxID_Coll at 0 the click does nothing; the card opens only
    // on answer 1, the Yes button.
    if (!DetPlus2Q->isActive() || DetPlus2Q->isEmpty()) {
        if (SysxID_Coll != 0
            && OxalMessageDlg(u"Πρόκειται να ανοίξετε τη κάρτα του επιλεγμένου προσώπου.\rΤο επιθυμείτε;"_s,
                              mkInformation, {u"&Ναί"_s, u"Όχ&ι"_s}, 2)
                   == 1)
            Vell_Routes().Persons.Vell_OpenPersonCard.Run(PersonKindDescr, SysxID_Coll);
        return;
    }
    // isHidden reports the grid's own state. isVisible would also be false while another tab is in
    // front, and the toggle would then go wrong.
    Gr3->setVisible(Gr3->isHidden());
    if (!Gr3->isHidden())
        PG->setCurrentWidget(COLL_PAGE);
}

void TOneAntiF::View3DblClick()
{
    if (DetPlus2Q->isActive() && !DetPlus2Q->isEmpty())
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(PersonKindDescr, DetPlus2Q->fieldByName(u"SY_ID"_s).asInteger());
}

void TOneAntiF::FormClose(TOxalCloseAction &Action)
{
    // An ID still equal to NewRecordID means the new card was closed without being stored, so
    // there is nobody to link. The offer comes first because it still reads the name from the
    // card's edits.
    if (m_openedForNew && rec_id.toInt() != NewRecordID)
        offerToOpenCases();
    AttachMemTables(false);
    TVellCasesPersonF::FormClose(Action);
}

void TOneAntiF::offerToOpenCases()
{
    TOxalArrayOfForm cases;
    if (Get_OpenWindowsByKind(CaseCardKind, cases) == 0 || cases.isEmpty())
        return;
    // With six open cases four are offered, with two both are.
    const qsizetype offered = std::min<qsizetype>(cases.size(), OfferedCases);
    QString list;
    QStringList buttons;
    // Counting from 1 keeps the list, the buttons and the dialog's answer in step; case n is at
    // index n - 1.
    for (qsizetype n = 1; n <= offered; ++n) {
        list += u"<b>%1)</b> %2<br>"_s.arg(n).arg(OxalHTMLEscape(cases.at(n - 1)->windowTitle()));
        buttons.append(u"Υπόθ: %1)"_s.arg(n));
    }
    // Cancel comes last, so with two cases it answers 3 and falls outside the range tested below.
    buttons.append(u"^Ά&κυρο"_s);
    const QString name = Layout().edit(u"SY_LNAME"_s)->text().trimmed() + u' '
                         + (idiot ? Natural.edit(u"SY_FNAME"_s)->text().trimmed() : QString());
    // Both texts go in with one arg call, so a "%2" inside a name is not taken for a placeholder.
    const int answer = OxalMessageDlg(u"Αν θέλετε ο ΝεοΚαταχωρηθείς Αντίδικος: <b>%1</b> να συνδεθεί<br>με μία απο τις "
                                      "παρακάτω υποθέσεις<br><hr><br>%2<hr><br>κάντε κλικ στην αντίστοιχη "
                                      "επιλογή,αλλοιώς επιλέγξτε το Άκυρο"_s.arg(OxalHTMLEscape(name), list),
                                      mkInformation, buttons, int(buttons.size()));
    if (answer >= 1 && answer <= offered)
        addToCase(cases.at(answer - 1));
}

// A case card that is new, in edit, or takes its lock now receives the
// opponent as the opponent picker hands one over; one locked elsewhere
// receives nothing.
bool TOneAntiF::addToCase(TOxalFormF *CaseCard)
{
    auto *card = qobject_cast<TVell_OneRecF *>(CaseCard);
    if (!card || !Appl_Info)
        return false;
    // The order matters: EnterEditMode is tried only on a card that is neither new nor already in
    // edit.
    if (card->open_mode != ModeNew && !card->IsInEdit && !card->EnterEditMode())
        return false;
    const QString name = Layout().edit(u"SY_LNAME"_s)->text().trimmed() + u' '
                         + (idiot ? Natural.edit(u"SY_FNAME"_s)->text().trimmed() : QString());
    auto &slot = Appl_Info->Var_Arr;
    // The slots are shared by the whole application, so they are filled directly before CallBack,
    // with nothing in between that could overwrite them.
    slot[0] = rec_id.toInt();
    slot[1] = name.trimmed();
    slot[2] = int(KindOpponent);
    slot[4] = idiot ? u"+"_s : u"-"_s;
    card->CallBack(this, AntiPickedOpponent, nullptr);
    // The values came from code and not from typing, so the case card has to be told that it was
    // edited.
    card->Field_Edited(card);
    return true;
}
