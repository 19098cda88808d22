/*
 * Lets the user link a worksheet to a case by dragging the worksheet's button onto the card. Both
 * event handlers recognise the button by its data and leave other drags to the base class; the
 * drop then collects the case's details and passes them to the ledger's route.
 */
#include "Vell_YpRec.h"

#include <Oxal_Alert.h>
#include <Oxal_MessageHook.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The button's name, the worksheet's kind and key; empty when the data is
// not the worksheet's file button.
QStringList worksheetButton(const QMimeData &data)
{
    // Three lines are expected: "ConnectB_MTokoi", "2" and "15" mean kind 2 and key 15.
    const QStringList parts = QString::fromUtf8(data.data(Vell_WorksheetDragFormat())).split(u'\n');
    if (parts.size() != 3 || parts.first() != u"ConnectB_MTokoi"_s)
        return {};
    return parts;
}

} // namespace

bool TYpRecF::DropWorksheetButton(const QMimeData &Data)
{
    const QStringList button = worksheetButton(Data);
    if (button.isEmpty())
        return false;
    // A case without an ID cannot be linked. The drop still counts as handled, so the base class
    // does not try it after the message.
    if (rec_id.toInt() <= 0) {
        OxalMessageDlg(u"Μη επιτρεπτή Ενέργεια!\rΚαταχωρείστε πρώτα την Υπόθεση και μετά ξαναδοκιμάστε!"_s, mkWarning,
                       {u"Ά&κυρο"_s}, 1);
        return true;
    }
    TVell_WorksheetCaseLink link;
    link.WorksheetKind = button.at(1).toInt();
    link.WorksheetKey = button.at(2).toInt();
    link.CaseID = rec_id.toInt();
    link.CustomerID = MainCust_ID;
    link.CaseCard = this;
    link.FileCodeB = ArcLekt2->text();
    link.FileCodeA = ArcLekt1->text();
    // Without an opponent the name stays empty and no lookup is made.
    link.OpponentName = MainAnti_ID > 0 ? Get_SY_Descr(MainAnti_ID) : QString();
    link.OpponentID = MainAnti_ID;
    link.CustomerName = MainCustB->text();
    link.Description = ThemaEd->text();
    Vell_Routes().Ledger.Vell_MTokoiConnectToYpothes.Run(windowTitle(), link);
    return true;
}

void TYpRecF::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() && !worksheetButton(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        TBaseYpRecF::dragEnterEvent(event);
}

void TYpRecF::dropEvent(QDropEvent *event)
{
    if (event->mimeData() && DropWorksheetButton(*event->mimeData()))
        event->acceptProposedAction();
    else
        TBaseYpRecF::dropEvent(event);
}
