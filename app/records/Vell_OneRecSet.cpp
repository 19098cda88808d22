/*
 * Shows one row of T_RECSETS as an editable card. Prepare_Read sets up the query on RQ, Fill_Form
 * copies the row to the widgets, and Fill_KBMRec copies the widgets back before DoStoreRecLExecute
 * sends the row to the server. The chosen category, owner and department live in the IntValue of
 * their buttons, while the amount limit travels inside the string Crit. The owner picker is modal
 * and is answered on the spot; the two category pickers answer later through CallBack.
 */
#include "Vell_OneRecSet.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ServerError.h>
#include <Oxal_TaggedText.h>
#include <Oxal_WindLib.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString recSetLimitTag = u"ΑΡ1"_s;
// Caps what can be typed in DescrEd; Fill_KBMRec trims the text afterwards, so the stored
// description can be shorter but not longer.
constexpr int recSetDescrMax = 255;
// CallBack adds the list number to this base to tell the pickers apart: 20000 + 7 = 20007 for the
// department, 20000 + 11 = 20011 for the category.
constexpr int recSetPickerReasonBase = 20000;

TOxalBitBtn *recSetPickerButton(QWidget *parent, const QString &name)
{
    auto *button = new TOxalBitBtn(parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here.
// Editpanel has to stay declared before the editors and buttons, because they take it as their
// parent.
TVell_OneRecSetF::TVell_OneRecSetF(QWidget *parent)
    : TVell_OneRecF(parent)
    , Editpanel(new QWidget(ClientArea()))
    , DescrEd(new QLineEdit(Editpanel))
    , CategB(recSetPickerButton(Editpanel, u"CategB"_s))
    , OwnerB(recSetPickerButton(Editpanel, u"OwnerB"_s))
    , DeptB(recSetPickerButton(Editpanel, u"DeptB"_s))
    , Num1Ed(new TOxalNumEdit(Editpanel))
    , HTM1(new TOxalHTMLabel(ClientArea()))
{
    table_id = RecSetTableID;
    PhysTable_prefix = u"RST_"_s;
    Editpanel->setObjectName(u"Editpanel"_s);
    DescrEd->setObjectName(u"DescrEd"_s);
    DescrEd->setMaxLength(recSetDescrMax);
    Num1Ed->setObjectName(u"Num1Ed"_s);
    Num1Ed->SetDecimals(3);
    HTM1->setObjectName(u"HTM1"_s);
    auto *fields = new QGridLayout(Editpanel);
    const QList<std::pair<QString, QWidget *>> rows = {{u"Περιγραφή:"_s, DescrEd},
                                                       {u"Κατηγορία:"_s, CategB},
                                                       {u"Κάτοχος:"_s, OwnerB},
                                                       {u"Τμήμα:"_s, DeptB},
                                                       {u"Ποσό Όριο:"_s, Num1Ed}};
    for (const auto &[caption, widget] : rows) {
        // An empty QGridLayout already reports one row, so the description lands in row 1 and the
        // amount limit in row 5; a pair added to the list gets the next row by itself.
        const int row = fields->rowCount();
        fields->addWidget(new QLabel(caption, Editpanel), row, 0);
        fields->addWidget(widget, row, 1);
    }
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(HTM1);
    layout->addWidget(Editpanel, 1);
    // textEdited fires for typing but not for setText, so filling the description in Fill_Form
    // does not mark the card as edited.
    connect(DescrEd, &QLineEdit::textEdited, this, [this] { Field_Edited(DescrEd); });
    connect(Num1Ed, &TOxalNumEdit::OnChange, this, [this] { Field_Edited(Num1Ed); });
    connect(DoEnterEditL, &QAction::triggered, this,
            [this] { Oxal_GuardedRun(DoEnterEditL->text(), [this] { DoEnterEditLExecute(); }); });
    connect(OwnerB, &QPushButton::clicked, this, &TVell_OneRecSetF::OwnerBClick);
    connect(DeptB, &QPushButton::clicked, this, &TVell_OneRecSetF::DeptBClick);
    connect(CategB, &QPushButton::clicked, this, &TVell_OneRecSetF::categBClick);
    resize(560, 320);
}

TVell_OneRecSetF::~TVell_OneRecSetF() = default;

TVell_OneRecSetF *TVell_OneRecSetF::Create_SetCard(int setID)
{
    TOxalFormF *open = nullptr;
    // When a window for this set is already open it is reused; the cast gives null if that window
    // is of another class, so callers must be ready for a null card.
    if (ShowOpenWindow(WindowKind, setID, open))
        return qobject_cast<TVell_OneRecSetF *>(open);
    TVell_OneRecSetF *card = CreateMDIRec<TVell_OneRecSetF>(WindowKind, setID);
    if (card)
        card->show();
    return card;
}

void TVell_OneRecSetF::Open_Card()
{
    // Rights, kind text and caption are put in place before the base class opens the card, because
    // Fill_Form shows RecSet_KindStr and the store step passes bas_caption on.
    Perm_GetRights(RecSetRights, CanQuery, CanInsert, CanUpdate, CanDelete);
    RecSet_KindStr = u"Υποθέσεις"_s;
    bas_caption = u"Set Εγγραφών: %1"_s.arg(rec_id.toInt());
    TVell_OneRecF::Open_Card();
}

bool TVell_OneRecSetF::IsDeletionPermitted()
{
    return true;
}

void TVell_OneRecSetF::LockFields(bool Lock)
{
    // Disabling the panel disables the editors and buttons inside it in one step; HTM1 is a child
    // of the client area, so the counts are not affected.
    Editpanel->setEnabled(!Lock);
}

void TVell_OneRecSetF::Prepare_Read()
{
    // The query is only prepared here, not opened. The table name and key field go with it, so a
    // change of the table or its key must be made in all three places.
    RQ->setSQL(u"select * from T_RECSETS where RST_ID=?"_s);
    RQ->setParams({rec_id.toInt()});
    RQ->setTableName(u"T_RECSETS"_s);
    RQ->setKeyFields(u"RST_ID"_s);
}

void TVell_OneRecSetF::Fill_Form()
{
    // Gives an invalid QVariant when there is no row or no such column, which the conversions
    // below turn into 0 or an empty string, so an empty result clears the card instead of failing.
    const auto value = [this](const QString &field) {
        const TOxalField *column = RQ->isEmpty() ? nullptr : RQ->findField(field);
        return column ? column->value() : QVariant();
    };
    // Both counts are padded on the left to seven characters: 42 becomes five spaces followed by
    // 42.
    HTM1->SetHTMLText({u"Είδος <IND x=\"100\">:   "_s + RecSet_KindStr
                       + u"<br>Εγγραφές <IND x=\"100\">: <b>%1</b>    (Ενεργ.Εγγρ: <b>%2</b>)"_s
                             .arg(value(u"RST_NUMOFRECS"_s).toInt(), 7)
                             .arg(value(u"RST_NUMOFRECS_ACT"_s).toInt(), 7)});
    DescrEd->setText(value(u"RST_DESCR"_s).toString());
    Vell_BtnShowVarCategFull(CategB, value(u"RST_CATEG"_s).toInt(), true);
    Vell_BtnShowUser(OwnerB, value(u"RST_USER"_s).toInt(), true);
    Vell_BtnShowVarCategFull(DeptB, value(u"RST_DEPT"_s).toInt(), true);
    // The whole tagged string is kept, not just the limit, since Fill_KBMRec puts the new limit
    // into this same string and writes all of it back.
    Crit = value(u"RST_CRITERIO"_s).toString();
    Num1Ed->SetValue(Oxal_GetTagFloatValue(Crit, recSetLimitTag));
    LockRec_Descr = DescrEd->text();
}

// Returns 1 when the row was posted and 0 when there is no row or the post was refused. The post
// changes the client query; the server is reached later, from DoStoreRecLExecute.
int TVell_OneRecSetF::Fill_KBMRec()
{
    if (RQ->isEmpty())
        return 0;
    RQ->edit();
    // Crit has to take the new limit before it is assigned to RST_CRITERIO below, otherwise the
    // old limit would be stored again.
    Oxal_SetTagFloatValue(Crit, recSetLimitTag, Num1Ed->Value());
    RQ->fieldByName(u"RST_DESCR"_s).setString(DescrEd->text().trimmed());
    RQ->fieldByName(u"RST_CATEG"_s).setInteger(CategB->IntValue);
    RQ->fieldByName(u"RST_USER"_s).setInteger(OwnerB->IntValue);
    RQ->fieldByName(u"RST_DEPT"_s).setInteger(DeptB->IntValue);
    RQ->fieldByName(u"RST_CRITERIO"_s).setString(Crit);
    return RQ->post() ? 1 : 0;
}

void TVell_OneRecSetF::DoStoreRecLExecute()
{
    TVell_OneRecF::DoStoreRecLExecute();
    // The base step runs first and leaves its outcome in Update_res; below 1 there is nothing to
    // send, and the card stays open.
    if (Update_res < 1)
        return;
    RQ->SetOrigins_ByPrefix(u"T_RECSETS"_s, u"RST_"_s);
    // The card closes only when the store succeeds, so after a failure the user's input is still
    // on screen.
    if (Store_Rec({RQ}, bas_caption, true))
        CloseWindow();
}

void TVell_OneRecSetF::DoEnterEditLExecute()
{
    if (!EnterEditMode())
        return;
    // The panel is unlocked before the focus is set, because a disabled widget cannot take the
    // keyboard focus.
    LockFields(false);
    DescrEd->setFocus();
}

// Returns 1 on success and -1 when the server refuses, after telling the user in both cases.
// Deleted is set only once ExecSQL has returned without throwing; exceptions other than
// EOxalServerError pass on to the caller.
int TVell_OneRecSetF::TryDeletion()
{
    try {
        TOxalKbmClientQuery query;
        DataModule()->Assign_Queries({&query});
        query.setSQL(u"delete from T_RECSETS where rst_id=?"_s);
        query.setParams({rec_id.toInt()});
        query.ExecSQL();
    } catch (const EOxalServerError &error) {
        OxalInfoMessage(Vell_DeletionRefusedText(Oxal_Texts.common.deleteFailed, error));
        return -1;
    }
    Deleted = true;
    OxalInfoMessage(Oxal_Texts.common.deleteSucceeded);
    return 1;
}

void TVell_OneRecSetF::OwnerBClick()
{
    if (!Appl_Info)
        return;
    const QString caption = u"Επιλέγξτε τον Νέο Κάτοχο Χειριστή του Set"_s;
    // Clears any earlier answer, so a picker that closes without writing a result leaves a
    // negative value and the owner stays as it was.
    Appl_Info->ModalResultInt = -999;
    Vell_Routes().Persons.Vell_SelectUserModal.Run(caption, this, caption);
    // A set always has an owner: the picker's "not set" changes nothing.
    if (Appl_Info->ModalResultInt <= 0)
        return;
    Vell_BtnShowUser(OwnerB, Appl_Info->ModalResultInt, true);
    Field_Edited(OwnerB);
}

void TVell_OneRecSetF::pickCategory(TOxalBitBtn *button, int list, const QString &caption)
{
    // No choice is read here. The card passes itself as the caller, and the chosen ID is taken up
    // in CallBack.
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(caption, this, caption, list);
}

void TVell_OneRecSetF::DeptBClick()
{
    pickCategory(DeptB, DepartmentsList, u"Επιλογή Νέου Τμήματος Set"_s);
}

void TVell_OneRecSetF::categBClick()
{
    pickCategory(CategB, SetCategoriesList, u"Επιλογή Κατηγορίας Set"_s);
}

void TVell_OneRecSetF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_OneRecF::CallBack(W, What, P);
    // A pick counts as a change even when it chose the value already shown.
    Field_Edited(this);
    if (!Appl_Info)
        return;
    // The new ID is in Var_Arr[0], and What decides which button takes it; with any other reason
    // neither button changes.
    if (What == recSetPickerReasonBase + DepartmentsList)
        Vell_BtnShowVarCategFull(DeptB, Appl_Info->Var_Arr[0].toInt(), true);
    else if (What == recSetPickerReasonBase + SetCategoriesList)
        Vell_BtnShowVarCategFull(CategB, Appl_Info->Var_Arr[0].toInt(), true);
}
