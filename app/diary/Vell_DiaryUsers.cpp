// Who the diary concerns: the handler list, the shown handlers (the
// scheduler's resources) and the department of the department choice.

#include "Vell_Diary.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_SchedulerView.h>
#include <Oxal_StdCtrls.h>
#include <Vell_CatVarF.h>
#include <Vell_DiaryLoadSql.h>
#include <Vell_PickerButtons.h>

#include <QGuiApplication>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// From this many listed users the drop-down has four columns and a set width; 69 users still get
// two.
constexpr int ManyUsers = 70;
constexpr int DeptCategory = 7;

// The window's hourglass and its tables held still for one rebuild.
class TDiaryResourcesBatch
{
public:
    // Cursor and tables are released by the destructor, so every way out of the scope restores
    // them.
    explicit TDiaryResourcesBatch(QList<TOxalDataSet *> tables) : m_tables(std::move(tables))
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        for (TOxalDataSet *table : m_tables)
            table->disableControls();
    }
    ~TDiaryResourcesBatch()
    {
        for (TOxalDataSet *table : m_tables)
            table->enableControls();
        QGuiApplication::restoreOverrideCursor();
    }
    // A copy would enable the tables and restore the cursor a second time.
    TDiaryResourcesBatch(const TDiaryResourcesBatch &) = delete;
    TDiaryResourcesBatch &operator=(const TDiaryResourcesBatch &) = delete;

private:
    QList<TOxalDataSet *> m_tables;
};

} // namespace

// Any choice that is not positive counts as OnlyMe, so callers need not handle an empty combo.
int TNewDiaryF::WhoConcern() const
{
    const int choice = KindCB->ObjSelectedAsInt();
    return choice > 0 ? choice : OnlyMe;
}

void TNewDiaryF::Fill_UserCB()
{
    // Stays raised until the last line; an early return in between would leave it set.
    m_fillingUsers = true;
    QStringList captions;
    QList<int> ids;
    const int idField = AllUsersMT->fieldIndex(u"USR_ID"_s);
    const int nameField = AllUsersMT->fieldIndex(u"USR_NAME"_s);
    const int activeField = AllUsersMT->fieldIndex(u"USR_ACT"_s);
    for (int row = 0; row < AllUsersMT->recordCount(); ++row) {
        const int id = AllUsersMT->valueAt(row, idField).toInt();
        const bool active = AllUsersMT->stringAt(row, activeField) == u"+"_s;
        // ID 0 stays in the list even when only active users are wanted, since it stands for tasks
        // without a handler.
        if (id < 0 || (OnlyActOn->Checked() && !active && id != 0))
            continue;
        const QString name = id == 0 ? u"Μ.Ο."_s : AllUsersMT->stringAt(row, nameField);
        captions << (active ? name : u"* "_s + name);
        ids << id;
    }
    UserCB->SetItems(captions, ids);
    UserCB->SetColumns(ids.size() >= ManyUsers ? 4 : 2);
    if (ids.size() >= ManyUsers)
        UserCB->SetDropWidth(540);
    UserCB->SetDropDownLines(20);
    m_fillingUsers = false;
}

// The handler list is filled on first need. The rebuild that follows empties the events and tasks,
// so a load has to come after it, as in ChooseWhoConcern.
void TNewDiaryF::KindCBChange()
{
    if (UserCB->ItemCount() == 0)
        Fill_UserCB();
    showWhoConcernControls();
    Set_Diary_Resources();
}

void TNewDiaryF::showWhoConcernControls()
{
    const int choice = WhoConcern();
    UserCB->setVisible(choice == Chosen);
    OnlyActOn->setVisible(choice == Chosen);
    CaseDeptB->setVisible(choice == ByCaseDept);
}

QList<int> TNewDiaryF::CheckedHandlers() const
{
    QList<int> ids;
    for (int i = 0; i < UserCB->ItemCount(); ++i)
        if (UserCB->IsChecked(i))
            ids << UserCB->ItemID(i);
    return ids;
}

// Works only on items already in UserCB; an ID that is not listed there is dropped. The resources
// are rebuilt once at the end, not for each box.
void TNewDiaryF::CheckHandlers(const QString &ids)
{
    m_fillingUsers = true;
    UserCB->SetUnCheckedAll();
    const QList<int> wanted = Vell_DiaryParseIDs(ids);
    for (int i = 0; i < UserCB->ItemCount(); ++i)
        if (wanted.contains(UserCB->ItemID(i)))
            UserCB->SetChecked(i, true);
    m_fillingUsers = false;
    Set_Diary_Resources();
}

void TNewDiaryF::addShownUser(int id)
{
    static const QStringList copied = {u"USR_ID"_s,  u"USR_ROLE"_s,   u"USR_ACT"_s,
                                       u"USR_SEX"_s, u"USR_LAWYER"_s, u"USR_GROUP"_s};
    if (UserArray.contains(id))
        return;
    // The name is asked for last, so the other values line up with `copied` by index and constLast
    // is the name. An ID that AllUsersMT does not have adds no row.
    const QVariantList found = AllUsersMT->lookup(u"USR_ID"_s, {id}, copied.join(u';') + u";USR_NAME"_s).toList();
    if (found.isEmpty())
        return;
    UsersMT->append();
    for (int i = 0; i < copied.size(); ++i)
        UsersMT->fieldByName(copied.at(i)).setValue(found.at(i));
    UsersMT->fieldByName(u"USR_NAME"_s).setString(id == 0 ? u"Μη Ορισθείς"_s : found.constLast().toString());
    UsersMT->post();
    UserArray << id;
}

void TNewDiaryF::Set_Diary_Resources()
{
    {
        // The inner scope ends before the task view is reopened, so the tables are live again by
        // then.
        const TDiaryResourcesBatch batch({EventsMT, TasksMT, UsersMT});
        EventsMT->emptyTable();
        TasksMT->emptyTable();
        UsersMT->emptyTable();
        LoadedTasksCnt = 0;
        // Emptied together with UsersMT: addShownUser takes an ID found here as already shown and
        // would add no row for it.
        UserArray.clear();
        const bool unassigned = ShowAlwaysUndefUserOn->Checked();
        switch (WhoConcern()) {
        case Everyone:
        case ByCaseDept:
            UsersMT->appendRowsFrom(*AllUsersMT);
            for (int row = 0; row < UsersMT->recordCount(); ++row)
                UserArray << UsersMT->valueAt(row, UsersMT->fieldIndex(u"USR_ID"_s)).toInt();
            break;
        case Chosen:
            for (int id : CheckedHandlers())
                addShownUser(id);
            // Adds nothing when ID 0 was itself checked, as addShownUser refuses duplicates.
            if (unassigned)
                addShownUser(0);
            break;
        default:
            if (unassigned)
                addShownUser(0);
            if (User_Info)
                addShownUser(User_Info->User_id);
            break;
        }
    }
    reopenTaskView();
    TasksFT->refreshFilter();
    Update_Caption();
    SetRecsNum();
}

// A handler outside UserArray is never shown. Otherwise one exemption is enough: no paging, the
// option off, ID 0 kept in view, the department choice or no grouping. With four handlers to a
// page and grouping by handler, the fifth one's tasks stay hidden until the scheduler pages to
// them.
bool TNewDiaryF::IsUser_Displayable(int user) const
{
    if (!UserArray.contains(user))
        return false;
    return Scheduler->resourcesPerPage() == 0 || !OnlyVisibleUsersTasksOn->Checked()
           || (user == 0 && ShowAlwaysUndefUserOn->Checked()) || WhoConcern() == ByCaseDept
           || Scheduler->effectiveGrouping() == TOxalSchedulerGrouping::None
           || Scheduler->visibleResourceIds().contains(user);
}

void TNewDiaryF::TaskFilterChanged()
{
    // With the option off the filter does not depend on the visible page, so there is nothing to
    // redo.
    if (!OnlyVisibleUsersTasksOn->Checked() || !TasksFT->isActive())
        return;
    View1->beginUpdate();
    View2->beginUpdate();
    TasksFT->refreshFilter();
    View1->endUpdate();
    View2->endUpdate();
    View1->fullExpand();
    SetRecsNum();
}

void TNewDiaryF::DeptBClick()
{
    Vell_SelectVarCateg(u"Επιλογή Τμήματος (Υπόθεσης)"_s, DeptCategory, this);
}

void TNewDiaryF::SetDept(int id)
{
    // Zero or less means no department; the button then reads "M.O." in place of a category name.
    DeptID = id > 0 ? id : 0;
    Vell_BtnShowVarCategFull(CaseDeptB, DeptID, true);
    if (DeptID == 0)
        CaseDeptB->setText(u"M.O."_s);
}
