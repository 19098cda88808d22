/*
 * Shows five tabs of checkable fields and translates between their ticks and the strings of a
 * TVell_OnTheFly_AskedEnergFlds. One table describes each tab's ID ranges and the two strings it
 * belongs to, so filling, applying and reading back share the same loop. Fill must come before
 * Apply, because it rebuilds the entries that Apply ticks. Clicks on a check box mark the tab as
 * touched, and ReadChanges writes back only touched tabs.
 */
#include "Vell_EnergFieldChooser.h"

#include <Oxal_MCTextListBox.h>
#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>

#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString chooserNone = u"NONE"_s;
const QString chooserAll = u"ALL"_s;
// Understood by Apply only; ReadChanges writes back one of the other two words or a string of IDs.
const QString chooserDefault = u"DEFAULT"_s;

} // namespace

// The rows are indexed by list number, so they must stay in the order CaseList to EnergList. In a
// row the user-field range ends just before the fixed range starts, for example 10000 to 10900 and
// 10901 to 10999, which lets one box hold both kinds and still be read apart. The last row has a
// null user-field pointer and group 0, so those steps are skipped for it.
const std::array<TVell_EnergFieldChooser::TFieldList, 5> &TVell_EnergFieldChooser::Lists()
{
    using R = TVell_OnTheFly_AskedEnergFlds;
    static const std::array<TFieldList, 5> lists = {{
        {u"Υποθέσεων"_s, u"CASE"_s, 10000, 10000, 10900, 10901, 10999, &R::Case_UDF_IDs, &R::Case_CNS_IDs, true},
        {u"Πελατών"_s, u"CUST"_s, 1000, 1000, 1900, 1901, 1999, &R::Cust_UDF_IDs, &R::Cust_CNS_IDS, true},
        {u"Αντιδ.Υπόθεσης"_s, u"ANTI"_s, 2000, 2000, 2900, 2901, 2999, &R::Anti_UDF_IDs, &R::Anti_CNS_IDs, false},
        {u"Αντιδ.Νήματος"_s, u"THRANTI"_s, 8000, 8000, 8900, 8901, 8999, &R::ThrAnti_UDF_IDs, &R::ThrAnti_CNS_IDs,
         false},
        {u"Ενεργειών"_s, u"ENERG"_s, 0, 0, 0, 20901, 20999, nullptr, &R::Energ_CNS_IDs, false},
    }};
    return lists;
}

// Each ID must lie in the fixed range of its row in Lists(), since Apply and ReadChanges look only
// there. The order here is the order of display.
QList<int> TVell_EnergFieldChooser::FixedEntries(int list, bool useCustEconom)
{
    switch (list) {
    case CaseList:
        return {10979, 10978};
    case CustList:
        return useCustEconom ? QList<int>{1910, 1911, 1912, 1913, 1999, 1997, 1998, 1996}
                             : QList<int>{1910, 1911, 1912, 1913};
    case AntiList:
        return {2910, 2911, 2912, 2913};
    case ThrAntiList:
        return {8910, 8911, 8912, 8913};
    default:
        return {20901};
    }
}

TVell_EnergFieldChooser::TVell_EnergFieldChooser(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"FieldChooser"_s);
    PGFIELDS = new QTabWidget(this);
    PGFIELDS->setObjectName(u"PGFIELDS"_s);
    for (int list = CaseList; list <= EnergList; ++list)
        m_boxes.at(std::size_t(list)) = addList(PGFIELDS, list);
    Case_FldCLB = m_boxes[CaseList];
    Cust_FldCLB = m_boxes[CustList];
    Anti_FldCLB = m_boxes[AntiList];
    ThrAnti_FldCLB = m_boxes[ThrAntiList];
    Energ_FldCLB = m_boxes[EnergList];
    FldInfoLab = new QLabel(u"Οι αλλαγές στα πεδία θα εφαρμοσθούν στο επόμενο άνοιγμα του παραθύρου.\rΑν θέλετε την "
                            "άμεση εφαρμογή τους, κάντε κλικ ΕΔΩ!"_s,
                            this);
    FldInfoLab->setObjectName(u"FldInfoLab"_s);
    FldInfoLab->setWordWrap(true);
    FldInfoLab->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so its mouse events are caught in eventFilter.
    FldInfoLab->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PGFIELDS, 1);
    layout->addWidget(FldInfoLab);
}

TOxalMCTextListBox *TVell_EnergFieldChooser::addList(QTabWidget *tabs, int list)
{
    static const std::array<QString, 5> names = {u"Case_FldCLB"_s, u"Cust_FldCLB"_s, u"Anti_FldCLB"_s,
                                                 u"ThrAnti_FldCLB"_s, u"Energ_FldCLB"_s};
    auto *box = new TOxalMCTextListBox(tabs);
    box->setObjectName(names.at(std::size_t(list)));
    box->SetHasCheckBox(true);
    // The list number is captured by value, as the handler runs long after this method has
    // returned.
    box->OnClickCheck = [this, list](QObject *) { m_touched.at(std::size_t(list)) = true; };
    tabs->addTab(box, Lists().at(std::size_t(list)).caption);
    return box;
}

bool TVell_EnergFieldChooser::eventFilter(QObject *watched, QEvent *event)
{
    // Without an OnApplyNow handler the click is passed on like any other event. With one, the
    // release is consumed.
    if (watched == FldInfoLab && event->type() == QEvent::MouseButtonRelease && OnApplyNow) {
        OnApplyNow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TVell_EnergFieldChooser::Fill(bool useCustEconom)
{
    for (int list = CaseList; list <= EnergList; ++list)
        fillList(list, useCustEconom);
    // Cleared last, so a refilled chooser counts as unchanged until the user clicks.
    m_touched.fill(false);
}

void TVell_EnergFieldChooser::fillList(int list, bool useCustEconom)
{
    const TFieldList &info = Lists().at(std::size_t(list));
    TOxalMCTextListBox &box = *List(list);
    // Emptied first, so that filling again does not add the entries twice.
    box.ClearList();
    if (info.fixedHeading)
        box.AddObject(u"Σταθερά"_s, 0, TOxalMCTextListBox::raHeading);
    for (int id : FixedEntries(list, useCustEconom))
        box.AddObject(Vell_GetSpecialFieldCaption(id), id, 0);
    if (info.udfGroup > 0)
        Vell_FillUsrFieldListBox(box, info.udfGroup, true, false);
    box.Check_AttrArraySize();
}

void TVell_EnergFieldChooser::Apply(const TVell_OnTheFly_AskedEnergFlds &flds)
{
    for (int list = CaseList; list <= EnergList; ++list) {
        const TFieldList &info = Lists().at(std::size_t(list));
        TOxalMCTextListBox &box = *List(list);
        if (info.udf) {
            const QString &asked = flds.*info.udf;
            // The case list shows every case field unless told otherwise;
            // the person lists show none.
            const bool all = asked == chooserAll || (list == CaseList && asked == chooserDefault);
            // Limited to the user-field range, so the fixed entries in the same box keep their
            // state for the separate step below.
            if (all)
                box.CheckAll(cbChecked, false, false, info.udfLow, info.udfHigh);
            else if (asked == chooserNone || asked == chooserDefault)
                box.CheckAll(cbUnchecked, false, true, info.udfLow, info.udfHigh);
            else
                box.Set_Checked_IDs_AsString(asked, info.udfLow, info.udfHigh);
        }
        // The fixed fields have no keywords; their string is taken as a list of IDs.
        box.Set_Checked_IDs_AsString(flds.*info.cns, info.cnsLow, info.cnsHigh);
    }
}

void TVell_EnergFieldChooser::ReadChanges(TVell_OnTheFly_AskedEnergFlds &flds) const
{
    for (int list = CaseList; list <= EnergList; ++list) {
        // An untouched tab keeps its string as it was. Otherwise a case list shown from DEFAULT
        // would come back as ALL although nobody changed it.
        if (!Touched(list))
            continue;
        const TFieldList &info = Lists().at(std::size_t(list));
        const TOxalMCTextListBox &box = *List(list);
        if (info.udf) {
            int checkable = 0;
            int checked = 0;
            box.CheckedInfo(false, checkable, checked, info.udfLow, info.udfHigh);
            // Of 5 checkable fields, 0 ticked gives NONE, 5 give ALL and 2 give their IDs. With no
            // checkable field at all the counts are equal, so the result is ALL; the first test
            // excludes that case on purpose.
            if (checkable > 0 && checked == 0)
                flds.*info.udf = chooserNone;
            else if (checked == checkable)
                flds.*info.udf = chooserAll;
            else
                flds.*info.udf = box.Get_Checked_IDS(info.udfLow, info.udfHigh);
        }
        flds.*info.cns = box.Get_Checked_IDS(info.cnsLow, info.cnsHigh);
    }
}
