// The case card's creditor pages, and the swap of the bank's customer number
// (CIF) between two opponents of the case.
#include "Vell_YpRec.h"
#include "Vell_YpRecCorvaneFr.h"
#include "Vell_YpRecCreditors.h"
#include "Vell_YpRecPages.h"
#include "Vell_YpRecTelvarFr.h"
#include "Vell_YprecFenmarkFr.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>

#include <QPoint>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Pixels right and down from the card's top left corner.
constexpr int CifSwapDialogOffset = 50;

const QString CifSwapCancel = u"Ά&κυρο"_s;

// The opponents as the dialog lists them: ID, two blanks, name.
TOxalInputItems cifSwapOpponents(const TOxalDataSet &opponents)
{
    // Rows without a positive person ID are left out. An opponent 17 is listed as "17  name" and
    // paired with the number 17, which is what the caller compares.
    TOxalInputItems items;
    const int person = opponents.fieldIndex(u"CRY_PERSON"_s);
    const int name = opponents.fieldIndex(u"PersonName"_s);
    for (int row = 0; row < opponents.recordCount(); ++row) {
        const int id = opponents.valueAt(row, person).toInt();
        if (id > 0)
            items.append({u"%1  %2"_s.arg(id).arg(opponents.valueAt(row, name).toString()), id});
    }
    return items;
}

// Only tells the user; the caller has to return by itself.
void cifSwapRefusal(const QString &text)
{
    OxalMessageDlgNoEsc(text, mkStop, {CifSwapCancel});
}

} // namespace

// Needs SwapCorvaneAntiB to exist already, since it sets its tooltip, hides it and connects it.
// The query gets its table and key here, while its select waits for swapCif, where the CIF field
// is known.
void TYpRecF::buildCifSwap()
{
    SwapCorvaneAntiInfoL = new TOxalAction(u"Εναλλαγή CIF Αντιδίκων"_s, this);
    SwapCorvaneAntiInfoL->setObjectName(u"SwapCorvaneAntiInfoL"_s);
    SwapCorvaneAntiInfoL->setToolTip(
        u"Με την Λειτουργία αυτή εναλλάσσονται τα\r\nα) CIF Αντιδίκου (στην Κάρτα Αντιδίκου)\r\nβ) Unique Relation "
        "ID-CrossID (στην Λίστα Αντιδίκων της Υπόθεσης)\r\n*** ΟΤΑΝ *** τα παραπάνω θεωρηθούν πιό πρόσφορος "
        "τρόπος\r\nγια την προσαρμογή των στοιχείων της βάσης μας πρός τα δεδομένα της Corvane..."_s);
    SwapCorvaneAntiB->setToolTip(
        u"Με την Λειτουργία αυτή εναλλάσσονται με μιας τα\r\nCIF Αντιδίκου (στην Κάρτα Αντιδίκου)\r\n*** ΟΤΑΝ *** "
        "αυτό κριθεί πιό πρόσφορος τρόπος\r\nγια την προσαρμογή των στοιχείων της βάσης μας πρός τα δεδομένα της "
        "Corvane..."_s);
    CifSwapQ = new TOxalKbmClientQuery(this);
    CifSwapQ->setObjectName(u"CifSwapQ"_s);
    CifSwapQ->setTableName(u"T_SYNALL"_s);
    CifSwapQ->setKeyFields(u"SY_ID"_s);
    // Hidden until offerCifSwap finds a main customer with a CIF field. It must follow the
    // creation of the action, which showCifSwap uses without a check.
    showCifSwap(false);
    connect(SwapCorvaneAntiInfoL, &QAction::triggered, this, [this] { SwapCorvaneAntiInfoLExecute(); });
    connect(SwapCorvaneAntiB, &QPushButton::clicked, SwapCorvaneAntiInfoL, &QAction::trigger);
}

// The button is tied to the action by its click alone, so visibility and enabling have to be set
// on both.
void TYpRecF::showCifSwap(bool shown)
{
    SwapCorvaneAntiInfoL->setVisible(shown);
    SwapCorvaneAntiInfoL->setEnabled(shown);
    SwapCorvaneAntiB->setVisible(shown);
    SwapCorvaneAntiB->setEnabled(shown);
}

// Edit mode offers the swap for the cases of the two creditors with a CIF.
void TYpRecF::offerCifSwap()
{
    // An empty field name means that the main customer has no CIF to swap.
    showCifSwap(MainCust_ID > 0 && !Vell_CorvaneCifField(MainCust_ID).isEmpty());
}

// Made once per card, from the main customer of the first read.
void TYpRecF::Make_CreditorPage()
{
    if (m_creditorPageChosen)
        return;
    // Set before the choice, so a customer without a page settles it too: a later change of main
    // customer adds no page.
    m_creditorPageChosen = true;
    if (TOxalGridColumn *extra = AntiGr->columnByFieldName(u"CRY_STR1"_s)) {
        extra->visible = Vell_IsCreditorCustomer(YpRecCreditor::TarnwellCorvane, MainCust_ID);
        AntiGr->columnsChanged();
    }
    TYpRecCreditorFr *frame = nullptr;
    // Each case stores the new frame in its typed member, in the common base pointer and in the
    // page pointer. At most one typed member is ever set, and showCreditorData relies on that.
    switch (Vell_CreditorPageOf(MainCust_ID)) {
    case TYpRecCreditorPage::Fenmark: FenmarkPage = frame = FenmarkFrame = new TYprecFenmarkFr; break;
    case TYpRecCreditorPage::Corvane: CorvanePage = frame = CorvaneFrame = new TYpRecCorvaneFr; break;
    case TYpRecCreditorPage::Telecom: TelvarPage = frame = TelvarFrame = new TYpRecTelvarFr; break;
    case TYpRecCreditorPage::None: return;
    }
    frame->setObjectName(QString::fromLatin1(frame->metaObject()->className()));
    // The title is worked out before the tab is added: with 7 pages present the new one is titled
    // "8" and gets index 7.
    const int index = PageControl->addTab(frame, QString::number(PageControl->count() + 1));
    frame->InitFrame(this);
    // The data is read when the page is first opened, not with the card. The index is captured as
    // it is now, so the pages before this one must keep their places.
    connect(PageControl, &QTabWidget::currentChanged, this, [this, index](int current) {
        if (current == index)
            showCreditorData();
    });
}

// Runs each time the page becomes current; for the Corvane frame, loadGrids returns at once after
// the first load.
void TYpRecF::showCreditorData()
{
    if (FenmarkFrame)
        FenmarkFrame->DisplayData();
    else if (CorvaneFrame)
        CorvaneFrame->DisplayData();
    else if (TelvarFrame)
        TelvarFrame->DisplayData(MainCust_ID);
}

void TYpRecF::SwapCorvaneAntiInfoLExecute()
{
    const QString cifField = Vell_CorvaneCifField(MainCust_ID);
    if (cifField.isEmpty())
        return;
    const TOxalInputItems opponents = cifSwapOpponents(*AntiV);
    // This ID goes into both dialog fields, as arg replaces each "%1". With 17 first, both start
    // from 17, and leaving them so is refused below as the same person twice. Without opponents it
    // is 0, refused as well.
    const int first = opponents.isEmpty() ? 0 : opponents.constFirst().second;
    const QPoint corner = mapToGlobal(QPoint(CifSwapDialogOffset, CifSwapDialogOffset));
    // Emptied so that a value left by an earlier dialog cannot pass for a choice; an empty
    // QVariant converts to 0, which fails the check below.
    Appl_Info->Inp_Arr[1] = QVariant();
    Appl_Info->Inp_Arr[2] = QVariant();
    if (!OxalInputDlgExt(corner.x(), corner.y(), u"Εναλλαγή CIF μεταξύ 2 ίδιων Οφειλετών της Corvane!"_s,
                         u"Επιλέγξτε τους 2 Οφειλέτες:"_s,
                         u"COMBO|Αντίδικος 1|%1||\rCOMBO|Αντίδικος 2|%1||"_s.arg(first), {opponents}, nullptr,
                         nullptr, this))
        return;
    const int chosen1 = Appl_Info->Inp_Arr[1].toInt();
    const int chosen2 = Appl_Info->Inp_Arr[2].toInt();
    if (chosen1 < 1 || chosen2 < 1 || chosen1 == chosen2) {
        cifSwapRefusal(u"Εσφαλμένη Επιλογή Αντιδίκων!"_s);
        return;
    }
    swapCif(cifField, chosen1, chosen2);
}

// Both persons read in one select and written back in one resolve.
void TYpRecF::swapCif(const QString &CifField, int First, int Second)
{
    // Works on its own query and not on the card's opponent rows, so the swap is stored at once,
    // apart from the card's own write-back.
    TOxalKbmClientQuery *persons = CifSwapQ;
    DataModule()->Assign_Queries({persons});
    persons->close();
    // The field is one of two fixed names; the IDs travel as parameters.
    persons->setSQL(u"select SY_ID, %1 from T_SYNALL where SY_ID in (?, ?)"_s.arg(CifField));
    persons->setParams({First, Second});
    persons->OxalOpen();
    // The flag tells a person who was not found from one whose CIF is empty, as both give an empty
    // string.
    const auto cifOf = [persons, &CifField](int id, bool &found) {
        found = persons->locate(u"SY_ID"_s, id);
        return found ? persons->fieldByName(CifField).asString() : QString();
    };
    bool firstFound = false;
    bool secondFound = false;
    // Both values are taken before anything is written; reading the second after the first edit
    // could return a value already replaced.
    const QString firstCif = cifOf(First, firstFound);
    const QString secondCif = cifOf(Second, secondFound);
    // The row count is tested first and picks the general message; the other two name the person
    // who could not be located.
    if (persons->recordCount() != 2 || !firstFound || !secondFound) {
        cifSwapRefusal(persons->recordCount() != 2 ? u"Δεν βρέθηκαν και οι 2 Αντίδικοι!!!!"_s
                       : !firstFound               ? u"Δεν βρέθηκε ο Αντίδικος1!!!!"_s
                                                   : u"Δεν βρέθηκε ο Αντίδικος2!!!!"_s);
        return;
    }
    // Blanks alone count as no CIF, but the trimming serves only this test: the values are swapped
    // as they were read.
    if (firstCif.trimmed().isEmpty() || secondCif.trimmed().isEmpty()) {
        cifSwapRefusal(u"Η εναλλαγή επιτρέπεται μόνο όταν και οι 2 αντίδικοι έχουν CIF!"_s);
        return;
    }
    // With 17 holding "A" and 23 holding "B", the pairs are 17 with "B" and 23 with "A".
    const QList<std::pair<int, QString>> swapped = {{First, secondCif}, {Second, firstCif}};
    for (const auto &[id, cif] : swapped) {
        // The cursor stands on one row at a time, so each person is located again before the edit.
        persons->locate(u"SY_ID"_s, id);
        persons->edit();
        persons->fieldByName(CifField).setString(cif);
        persons->post();
    }
    // The two posted rows go to the database together here. If that fails, the method ends without
    // the success message, and the next swap closes the query and reads afresh.
    if (!DataModule()->SmartResolve({persons}))
        return;
    // Swapping the same two again restores the old values, hence the advice to write down their
    // IDs.
    OxalMessageDlgNoEsc(u"Η Εναλλαγή έγινε Επιτυχώς<br>Καταγράψτε τα ID των Οφειλετών ώστε να μην επαναλάβετε την "
                        "ίδια διαδικασία (ακυρώνοντας την ουσιαστικά)"_s,
                        mkInformation, {u"&ΟΚ"_s});
}
