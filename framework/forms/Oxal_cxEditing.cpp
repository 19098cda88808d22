/*
 * Switches grid views between reading and editing, and reloads a grid without losing its row.
 * Rights are spread over three places that have to agree: the view's own switches, the navigator's
 * buttons and the editing and focusing marks of each column. The methods set them directly on the
 * view and keep no record of their own, so the last call decides. Columns are changed as plain
 * fields, which is why columnsChanged() follows each loop over them.
 */
#include "Oxal_cxFormF.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"
#include "Oxal_Grid.h"
#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridNavigator.h"
#include "Oxal_MessageHook.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

using Nav = TOxalGridNavigator;

// A DB table view of the plain kind: banded views are not.
TOxalGridDBTableView *editingPlainDbView(TOxalGridTableView *view)
{
    // A banded view passes the first cast as well, so the second is needed to leave it out.
    auto *db = qobject_cast<TOxalGridDBTableView *>(view);
    return db && !qobject_cast<TOxalGridDBBandedTableView *>(db) ? db : nullptr;
}

void editingShowButton(TOxalGridTableView *view, int button, bool on)
{
    view->navigator()->setButtonVisible(button, on);
    view->navigator()->setButtonEnabled(button, on);
}

// Audit fields are known by the end of their name, with case observed: "ORD_USER_INS" is one,
// "ORD_user_ins" is not.
bool editingIsAudit(const QString &fieldName)
{
    for (const char16_t *suffix : {u"_USER_INS", u"_USER_UPD", u"_WHEN_INS", u"_WHEN_UPD", u"_WHEN_LUPD"})
        if (fieldName.endsWith(QStringView(suffix)))
            return true;
    return false;
}

// The first entry sets how the list is read: "*" wants each field, "!" each one except those
// listed after it, and anything else just the fields listed. With {"!", "A"} field B is wanted and
// A is not. An empty list wants none, because value(0) is then an empty string.
bool editingWanted(const QString &fieldName, const QStringList &fieldNames)
{
    if (fieldNames.value(0) == u"*")
        return true;
    if (fieldNames.value(0) == u"!")
        return !fieldNames.mid(1).contains(fieldName);
    return fieldNames.contains(fieldName);
}

void editingSetColumn(TOxalGridColumn *column, bool editable)
{
    column->editing = editable;
    column->focusing = editable;
}

} // namespace

void TOxalcxFormF::Oxal_MakeAView_Editable(TOxalGridDBTableView *AView, bool IsEditable, bool CanInsert, bool CanEdit,
                                           bool CanDelete, const QStringList &FieldNames)
{
    // The cell selection doubles as the mark of the current state. A call for the state the view
    // is already in ends here, so other rights or field names take effect only after the view has
    // been switched the other way.
    if (!AView || AView->cellSelection() == IsEditable)
        return;
    QString key = AView->dataController().keyFieldNames();
    if (key.contains(u';'))
        key = u"ΩΩΩ"_s; // a key of several fields protects no column
    AView->setCellSelection(IsEditable);
    AView->setEditing(IsEditable);
    AView->navigator()->setButtonVisible(Nav::Cancel, IsEditable);
    AView->setAppending(CanInsert && IsEditable);
    AView->setInserting(CanInsert && IsEditable);
    AView->setDeleting(CanDelete && IsEditable);
    AView->setDeletingConfirmation(true);
    for (int button : {Nav::Insert, Nav::Append})
        editingShowButton(AView, button, CanInsert);
    for (int button : {Nav::Edit, Nav::Post})
        editingShowButton(AView, button, CanEdit);
    editingShowButton(AView, Nav::Delete, CanDelete);
    for (int i = 0; i < AView->columnCount(); ++i) {
        TOxalGridColumn *column = AView->column(i);
        // The lock goes before the list: an audit field or the single key field stays closed even
        // when FieldNames is "*" or names it.
        const bool locked = editingIsAudit(column->fieldName) || column->fieldName == key;
        editingSetColumn(column, !locked && editingWanted(column->fieldName, FieldNames));
    }
    AView->columnsChanged();
}

void TOxalcxFormF::Oxal_MakeAView_SemiEditable(TOxalGridDBTableView *AView, bool IsEditable, bool CanInsert, bool CanEdit,
                                               bool CanDelete)
{
    if (!AView)
        return;
    // No cell can be edited in place, but each can take the focus. This holds for both values of
    // IsEditable, and there's no early return for an unchanged state, so each call applies its
    // rights anew.
    for (int i = 0; i < AView->columnCount(); ++i) {
        AView->column(i)->editing = false;
        AView->column(i)->focusing = true;
    }
    AView->setCellSelection(IsEditable);
    AView->setAppending(CanInsert && IsEditable);
    AView->setInserting(CanInsert && IsEditable);
    AView->setEditing(CanInsert && IsEditable);
    AView->setDeleting(CanDelete && IsEditable);
    AView->setDeletingConfirmation(true);
    editingShowButton(AView, Nav::Append, CanInsert && IsEditable);
    editingShowButton(AView, Nav::Edit, CanEdit && IsEditable);
    editingShowButton(AView, Nav::Post, IsEditable);
    editingShowButton(AView, Nav::Delete, CanDelete && IsEditable);
    AView->columnsChanged();
}

void TOxalcxFormF::Oxal_CxNavBtns_ShowHide(const QList<TOxalGridTableView *> &VArr, const QList<int> &ShowBtns,
                                           const QList<int> &HideBtns)
{
    // One code moves a button and the matching right of the view together, so that a visible
    // button has a working action: 1 is edit, 2 delete, 3 append. Other codes do nothing.
    auto apply = [](TOxalGridDBTableView *view, int code, bool on) {
        switch (code) {
        case 1:
            view->navigator()->setButtonVisible(Nav::Edit, on);
            view->setEditing(on);
            break;
        case 2:
            view->navigator()->setButtonVisible(Nav::Delete, on);
            view->setDeleting(on);
            break;
        case 3:
            view->navigator()->setButtonVisible(Nav::Append, on);
            view->setAppending(on);
            break;
        default: break;
        }
    };
    for (TOxalGridTableView *view : VArr) {
        auto *db = qobject_cast<TOxalGridDBTableView *>(view);
        if (!db)
            continue;
        for (int code : ShowBtns)
            apply(db, code, true);
        // Hiding runs last and wins: ShowBtns {1, 2} with HideBtns {2} leaves editing on and
        // deleting off.
        for (int code : HideBtns)
            apply(db, code, false);
    }
}

void TOxalcxFormF::Oxal_cxViews_BeginEndUpdate(const QList<TOxalGridTableView *> &VArr, bool IsBegin)
{
    // An empty VArr means the form's own ViewArr, not "no views". Each begin needs an end over the
    // same views, so ViewArr mustn't change between the two.
    for (TOxalGridTableView *view : VArr.isEmpty() ? ViewArr : VArr) {
        if (IsBegin)
            view->beginUpdate();
        else
            view->endUpdate();
    }
}

void TOxalcxFormF::cxGrid_SimpleRefresh_wLocate(TOxalGrid *AGrid)
{
    TOxalGridDBTableView *view = AGrid ? editingPlainDbView(AGrid->activeView()) : nullptr;
    if (!view) {
        OxalInfoMessage(u"Unsupported grid!"_s);
        return;
    }
    TOxalDataSet *dataSet = view->dataSet();
    if (!dataSet)
        return;
    const QString key = view->dataController().keyFieldNames();
    // Without a key field that can be found, nothing is kept and the cursor stays where reopen()
    // leaves it.
    const TOxalField *keyField = key.isEmpty() ? nullptr : dataSet->findField(key);
    const QVariant kept = keyField && dataSet->isActive() ? keyField->value() : QVariant();
    // The guard below undoes these two steps in reverse order, also when reopen() throws.
    view->beginUpdate();
    dataSet->disableControls();
    // A query that reads its rows anew may make its fields anew: found again by name.
    const auto restore = qScopeGuard([&] {
        // keyField may point to a field that is gone by now. It's only tested for having been
        // found, not read; kept was taken before the reload.
        if (keyField && dataSet->isActive() && dataSet->findField(key))
            dataSet->locate(key, kept);
        dataSet->enableControls();
        view->endUpdate();
    });
    dataSet->reopen();
}

void TOxalcxFormF::Activate_View_SpecialActions(TOxalGridDBTableView *AView)
{
    if (!AView)
        return;
    // Init_cxViewColumns() hides this button when it first shows the navigator, so this call has
    // to come after it.
    editingShowButton(AView, Nav::CustomActions, true);
    AView->navigator()->setButtonImageIndex(Nav::CustomActions, 0);
    AView->navigator()->setButtonHint(Nav::CustomActions, rs_moregridactions);
}

void TOxalcxFormF::Click_OnView_SpecialActions(QObject *Sender, int AButtonIndex, bool &)
{
    // The unnamed flag isn't written, so the caller finds it as it was.
    if (AButtonIndex == Nav::CustomActions)
        OxalMessageDlg(Sender ? Sender->objectName() : QString(), mkNoIcon, {Oxal_MsgOKCaption()}, 1);
}
