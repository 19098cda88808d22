/*
 * Lets the user choose a saved record set and returns its header to the caller. Vell_PickRecSet
 * has Vell_CreateSetPicker build and load the window, then shows it modally. SelectARow copies the
 * chosen row into the numbered slots of Appl_Info->Inp_Arr, and Vell_PickRecSet reads them back
 * into info. The two sides agree by slot number alone, so a slot must be changed in both together.
 */
#include "Vell_SelectRecSet.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

const QString selectSetSection = u"SELECT_RECSET"_s;
const QString selectSetViewName = u"SelectSet_Grid"_s;
// The slots run from 0 to 12, thirteen values in all.
constexpr int selectSetLastSlot = 12;

// A missing or null date becomes 0 rather than the conversion of an invalid QDateTime.
TDateTime selectSetTime(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? Oxal_FromQDateTime(value.toDateTime()) : 0;
}

} // namespace

TVell_SelectSetF::TVell_SelectSetF(QWidget *parent)
    : TVell_BaseSetSelectF(parent)
{
    bool_FreeAfterUse = true;
    IniSection = selectSetSection;
}

QString TVell_SelectSetF::LayoutFile() const
{
    // The file name is joined to Private_Path without a separator. With no application info the
    // result is an empty string.
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path + u"Select_RecSets.dat"_s : QString();
}

void TVell_SelectSetF::ReadSettings()
{
    ReadPosSize_FromIni();
    ReadFilterSettings();
}

void TVell_SelectSetF::LoadFirstTime(int setID)
{
    // The search comes before locate, which needs loaded rows to stand on; a setID of 0 means no
    // particular row. The grid layout is restored whether or not a search ran.
    if (AutoOn->isChecked()) {
        FindLExecute();
        if (setID != 0)
            GYQ->locate(u"RST_ID"_s, setID);
    }
    ReStore_TableViewLayout(View1, LayoutFile(), selectSetViewName);
}

void TVell_SelectSetF::SelectARow()
{
    // With nothing to hand over, or nowhere to put it, the window simply stays open.
    if (listEmpty() || !Appl_Info)
        return;
    TVarArr_Type &handOver = Appl_Info->Inp_Arr;
    const TOxalDataSet &row = *GYQ;
    auto value = [&row](const QString &field) { return row.fieldByName(field).value(); };
    handOver[0] = rowInt(u"RST_ID"_s);
    handOver[1] = rowString(u"RST_DESCR"_s);
    handOver[2] = rowInt(u"RST_NUMOFRECS"_s);
    handOver[3] = value(u"RST_WHEN_LUPD"_s);
    handOver[4] = rowInt(u"RST_USER_INS"_s);
    handOver[5] = Get_UserName(rowInt(u"RST_USER"_s));
    handOver[6] = rowInt(u"RST_RECTYPE"_s);
    handOver[7] = rowInt(u"RST_NUMOFRECS_ACT"_s);
    handOver[8] = rowInt(u"RST_CATEG"_s);
    handOver[9] = value(u"RST_WHEN"_s);
    handOver[10] = value(u"RST_WHEN_UPD"_s);
    handOver[11] = rowInt(u"RST_USER_INS"_s);
    handOver[selectSetLastSlot] = rowInt(u"RST_USER_UPD"_s);
    // Must be set before CloseWindow, since FormClose turns any result other than ResultOk into
    // ResultCancel.
    ModalResult = ResultOk;
    CloseWindow();
}

bool TVell_SelectSetF::FormKeyDown(QKeyEvent *event)
{
    // Plain Enter chooses a row only while the table itself has the focus; in the filter fields
    // the key goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
        && focusWidget() == View1->table()) {
        SelectARow();
        return true;
    }
    return TVell_BaseSetSelectF::FormKeyDown(event);
}

void TVell_SelectSetF::FormClose(TOxalCloseAction &Action)
{
    if (ModalResult != ResultOk)
        ModalResult = ResultCancel;
    // Position, filters and grid layout are saved after a cancel as well as after a choice, and
    // before the base class closes the form.
    WritePosSize_ToIni();
    WriteFilterSettings();
    Store_TableViewLayout(View1, LayoutFile(), selectSetViewName);
    TVell_BaseSetSelectF::FormClose(Action);
}

TVell_SelectSetF *Vell_CreateSetPicker(const QString &caption, const QString &kinds, const TRecSet_InfoType &info)
{
    // A picker still open is closed first, so the new one starts with its own caption and set
    // kinds.
    CloseOpenWindow(TVell_SelectSetF::WindowKind, 0);
    auto *picker = TOxalFormF::CreateSDI<TVell_SelectSetF>(TVell_SelectSetF::WindowKind, 0, false);
    if (!picker)
        return nullptr;
    picker->TheSetKinds = kinds;
    picker->Init_Form();
    picker->PG->setCurrentWidget(picker->RESPAGE);
    picker->Need_Restrict = false;
    bool query = false;
    bool insert = false;
    // Only the rename and delete rights are kept, directly in the picker; the query and insert
    // rights are read into locals and dropped.
    Perm_GetRights(TVell_SelectSetF::SetRightsSelection, query, insert, picker->Has_Permition_To_Rename,
                   picker->Has_Permition_To_Delete);
    picker->SetBasCaption(u"Επιλογή Σετ Εγγραφών  "_s + u' ' + caption);
    picker->Apply_Restrictions();
    picker->ReadSettings();
    // Zero or a positive value leaves the picker's own attribute alone. This has to come before
    // LoadFirstTime, which may run the search at once.
    if (info.SpecialSetAttr < 0)
        picker->Special_Attr = info.SpecialSetAttr;
    picker->LoadFirstTime(info.SetID);
    return picker;
}

bool Vell_PickRecSet(const QString &caption, const QString &kinds, TRecSet_InfoType &info)
{
    TVell_SelectSetF *picker = Vell_CreateSetPicker(caption, kinds, info);
    // On any of these exits info keeps what the caller put in it. The picker is not touched after
    // ShowModal returns; the answer is read from Inp_Arr.
    if (!picker || picker->ShowModal() != TVell_SelectSetF::ResultOk || !Appl_Info)
        return false;
    const TVarArr_Type &handOver = Appl_Info->Inp_Arr;
    info.SetID = handOver[0].toInt();
    info.Descr = handOver[1].toString();
    info.Recs = handOver[2].toInt();
    // The three dates travel as raw field values and are converted here, so a set that was never
    // updated can arrive with 0.
    info.When_LUpd = selectSetTime(handOver[3]);
    info.OwnerID = handOver[4].toInt();
    info.OwnerName = handOver[5].toString();
    info.SetKind = handOver[6].toInt();
    info.Recs_Act = handOver[7].toInt();
    info.SetCateg = handOver[8].toInt();
    info.When_Ins = selectSetTime(handOver[9]);
    info.When_Upd = selectSetTime(handOver[10]);
    info.User_Ins = handOver[11].toInt();
    info.User_Upd = handOver[selectSetLastSlot].toInt();
    return true;
}
