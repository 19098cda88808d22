#include "Vell_CollFieldLists.h"

#include <Oxal_MCTextListBox.h>
#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct TCollFieldList {
    int group;
    int low;
    int high;
    QString TVell_OnTheFly_AskedCollFlds::*ids;
};

const std::array<TCollFieldList, 2> &collFieldLists()
{
    static const std::array<TCollFieldList, 2> lists{
        TCollFieldList{10000, 10001, 10999, &TVell_OnTheFly_AskedCollFlds::Case_UDF_IDs},
        TCollFieldList{2000, 2001, 2999, &TVell_OnTheFly_AskedCollFlds::Anti_UDF_IDs}};
    return lists;
}

} // namespace

TVell_CollFieldLists::TVell_CollFieldLists(QWidget *parent)
    : QWidget(parent)
{
    const auto list = [this](const QString &name, int index) {
        auto *box = new TOxalMCTextListBox(this);
        box->setObjectName(name);
        box->SetHasCheckBox(true);
        box->OnClickCheck = [this, index](QObject *) {
            m_touched.at(std::size_t(index)) = true;
            if (OnTouched)
                OnTouched();
        };
        return box;
    };
    Case_FldCLB = list(u"Case_FldCLB"_s, CaseList);
    Anti_FldCLB = list(u"Anti_FldCLB"_s, AntiList);
    FldInfoLab = new QLabel(u"Οι αλλαγές στα πεδία θα εφαρμοσθούν στο επόμενο άνοιγμα Set.\rΑν θέλετε την άμεση "
                            "εφαρμογή τους, κάντε κλικ ΕΔΩ!"_s,
                            this);
    FldInfoLab->setObjectName(u"FieldsNoteLabel"_s);
    FldInfoLab->setWordWrap(true);
    FldInfoLab->setCursor(Qt::PointingHandCursor);
    FldInfoLab->installEventFilter(this);
    auto *lists = new QHBoxLayout;
    lists->addWidget(Case_FldCLB);
    lists->addWidget(Anti_FldCLB);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(lists, 1);
    layout->addWidget(FldInfoLab);
}

void TVell_CollFieldLists::Fill()
{
    for (TOxalMCTextListBox *box : {Case_FldCLB, Anti_FldCLB}) {
        box->ClearList();
        Vell_FillUsrFieldListBox(*box, box == Case_FldCLB ? 10000 : 2000, true, false);
        box->Check_AttrArraySize();
    }
    m_touched.fill(false);
    m_filled = true;
}

void TVell_CollFieldLists::Apply(const TVell_OnTheFly_AskedCollFlds &flds)
{
    for (int index : {int(CaseList), int(AntiList)}) {
        const TCollFieldList &info = collFieldLists().at(std::size_t(index));
        TOxalMCTextListBox &box = index == CaseList ? *Case_FldCLB : *Anti_FldCLB;
        const QString asked = (flds.*info.ids).trimmed().toUpper();
        if (asked == u"DEFAULT" || asked == u"ALL")
            box.CheckAll(cbChecked, false, false, info.low, info.high);
        else if (asked == u"NONE")
            box.CheckAll(cbUnchecked, false, true, info.low, info.high);
        else
            box.Set_Checked_IDs_AsString(flds.*info.ids, info.low, info.high);
    }
}

void TVell_CollFieldLists::ReadChanges(TVell_OnTheFly_AskedCollFlds &flds) const
{
    for (int index : {int(CaseList), int(AntiList)}) {
        if (!Touched(index))
            continue;
        const TCollFieldList &info = collFieldLists().at(std::size_t(index));
        const TOxalMCTextListBox &box = index == CaseList ? *Case_FldCLB : *Anti_FldCLB;
        int checkable = 0;
        int checked = 0;
        box.CheckedInfo(false, checkable, checked, info.low, info.high);
        if (checked == 0)
            flds.*info.ids = u"NONE"_s;
        else if (checked == checkable)
            flds.*info.ids = u"ALL"_s;
        else
            flds.*info.ids = box.Get_Checked_IDS(info.low, info.high);
    }
}

bool TVell_CollFieldLists::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FldInfoLab && event->type() == QEvent::MouseButtonRelease && OnApplyNow) {
        OnApplyNow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
