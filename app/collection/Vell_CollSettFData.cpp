// The settings window's reading of the settings rows and the groups into its
// controls, and their way back to the database.
#include "Vell_CollGroups.h"
#include "Vell_CollSettF.h"

#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DbIniCache.h>
#include <Vell_DbIniSave.h>
#include <Vell_DbIniSettings.h>
#include <Vell_Fields.h>
#include <Vell_HelpTableLoaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QString CollSection = u"COLL_SETTINGS"_s;

// The box follows its stored flag only while a field is chosen.
void showField(QCheckBox &box, QComboBox &combo, bool used, int fieldID)
{
    // Item 0 stands for "no field", so just a position above 0 counts as a choice. A stored ID the
    // list no longer holds makes findData return -1: the combo goes back to item 0 and the box
    // stays unticked even if the stored flag is true.
    const int item = fieldID > 0 ? combo.findData(fieldID) : -1;
    combo.setCurrentIndex(item > 0 ? item : 0);
    box.setChecked(used && item > 0);
}

// The chosen field's ID, 0 for the first item; none unticks the box.
int takeField(QCheckBox &box, const QComboBox &combo)
{
    // An empty combo has index -1, which also ends as 0 here.
    const int fieldID = combo.currentIndex() > 0 ? combo.currentData().toInt() : 0;
    if (fieldID == 0)
        box.setChecked(false);
    return fieldID;
}

} // namespace

// Loads the whole window in a fixed order: the groups must be in CCAQ before readGroupTypes walks
// them to fill MemT. m_reading stays set until all the controls are filled, and Select_Categ runs
// last, on complete tables.
void TCollSettF::Read_Settings()
{
    m_reading = true;
    MemT->disableControls();
    CCAQ->disableControls();
    MemT->setFiltered(false);
    readFields();
    readGroups();
    readGroupTypes();
    readCreditors();
    // readGroupTypes leaves CCAQ past its last row, so it is put back on a group before
    // Select_Categ.
    CCAQ->first();
    CCAQ->enableControls();
    MemT->enableControls();
    m_reading = false;
    Select_Categ();
}

void TCollSettF::readFields()
{
    showField(*OfeilhOn, *OfeilhCB, DbReadBool(*IniQ, CollSection, u"OFEILH_FIELD_USE"_s, false),
              DbReadInteger(*IniQ, CollSection, u"OFEILH_FIELD"_s, 0));
    showField(*NoCallOn, *NoCallCB, DbReadBool(*IniQ, CollSection, u"ANTINOCALLDATE_FIELD_USE"_s, false),
              DbReadInteger(*IniQ, CollSection, u"ANTINOCALLDATE_FIELD"_s, 0));
}

// The editing copy takes the cache's rows as stored, so that a write-back
// sends only what changes here.
void TCollSettF::readGroups()
{
    // MemT is emptied along with the groups, because its rows point to them by ID; readGroupTypes
    // fills it again.
    MemT->emptyTable();
    CCAQ->emptyTable();
    if (TVellGlobF *globals = Vell_GlobalsForm()) {
        // Logging is off during the copy, otherwise each cached row would count as a new insert
        // when SaveLExecute resolves CCAQ.
        CCAQ->setLogChanges(false);
        CCAQ->appendRowsFrom(*globals->CollCaseAggrT);
        CCAQ->setLogChanges(true);
    }
    // Cleared on both paths, so editing starts from an empty log even when there is no globals
    // form and the table stays empty.
    CCAQ->clearChangeLog();
}

void TCollSettF::makeGroupColumns()
{
    // This query is run for its columns; the rows come from the cache in readGroups.
    CCAQ->setSQL(u"select * from T_COLL_CASEAGGR where CCA_ID=-1"_s);
    CCAQ->OxalOpen();
    const QStringList unwanted{u"CCA_ENTYPES"_s, u"CCA_USER_INS"_s, u"CCA_USER_UPD"_s, u"CCA_WHEN_INS"_s,
                               u"CCA_WHEN_UPD"_s, u"CCA_WHEN_LUPD"_s};
    Create_cxView_Fields(View2, &unwanted, {}, true);
    // The kinds are shown by their captions.
    for (const QString &kind : {u"CCA_TYPE1"_s, u"CCA_TYPE2"_s})
        if (TOxalGridColumn *column = View2->columnByFieldName(kind))
            column->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
                // The present text is the fallback, so a kind without a caption keeps its own
                // value on display.
                text = Vell_CollKindCaptions().value(value.toInt(), text);
            };
}

// Unfolds each group's stored list into one MemT row per type. If the list of group 4 holds types
// 12 and 15, MemT gets the pairs (12, 4) and (15, 4). groupTypes does the reverse when saving.
void TCollSettF::readGroupTypes()
{
    for (CCAQ->first(); !CCAQ->eof(); CCAQ->next()) {
        const int group = CCAQ->fieldByName(u"CCA_ID"_s).asInteger();
        for (int type : Vell_CollGroupTypes(CCAQ->fieldByName(u"CCA_ENTYPES"_s).asString()))
            appendType(type, group);
    }
}

void TCollSettF::appendType(int type, int group)
{
    MemT->append();
    MemT->fieldByName(u"ENTYPE_ID"_s).setInteger(type);
    MemT->fieldByName(u"ENTYPE_CATEG"_s).setInteger(group);
    // The key comes from a running counter, since the type ID would repeat if two groups listed
    // the same type.
    MemT->fieldByName(u"PK"_s).setInteger(++m_nextKey);
    MemT->post();
}

// Collects a group's types in the order of the MemT rows. The filter is lifted meanwhile, as it
// could hide rows of the group asked for, and is then put back as it was found.
QList<int> TCollSettF::groupTypes(int group)
{
    const bool filtered = MemT->isFiltered();
    MemT->setFiltered(false);
    const int idField = MemT->fieldIndex(u"ENTYPE_ID"_s);
    const int groupField = MemT->fieldIndex(u"ENTYPE_CATEG"_s);
    QList<int> types;
    for (int row = 0; row < MemT->recordCount(); ++row)
        if (MemT->valueAt(row, groupField).toInt() == group)
            types.append(MemT->valueAt(row, idField).toInt());
    MemT->setFiltered(filtered);
    return types;
}

// One query names every defined customer; IDs are integers of the settings.
void TCollSettF::readCreditors()
{
    // The first pass reads each button's customer ID and gathers those above 0, the second fills
    // the buttons once the names are known.
    QHash<int, int> customers;
    QStringList ids;
    for (auto it = CreditorBtns.cbegin(); it != CreditorBtns.cend(); ++it) {
        const int customer = DbReadInteger(*IniQ, CollSection, Vell_CollCreditorKey(it.key()), 0);
        customers.insert(it.key(), customer);
        if (customer > 0)
            ids.append(QString::number(customer));
    }
    QHash<int, QString> names;
    // With no customer defined the query is skipped, because "in ()" is not valid SQL.
    if (!ids.isEmpty()) {
        RQ1->close();
        RQ1->setSQL(u"select SY_ID,SY_LNAME||' '||SY_FNAME SY_NAME from T_SYNALL where SY_KIND=1 and SY_ID in (%1)"_s.arg(
            ids.join(u',')));
        RQ1->OxalOpen();
        for (RQ1->first(); !RQ1->eof(); RQ1->next())
            names.insert(RQ1->fieldByName(u"SY_ID"_s).asInteger(), RQ1->fieldByName(u"SY_NAME"_s).asString().trimmed());
        RQ1->close();
    }
    for (auto it = CreditorBtns.cbegin(); it != CreditorBtns.cend(); ++it) {
        const int customer = customers.value(it.key());
        // The fallback name marks an ID that the query did not return, such as a person whose
        // SY_KIND is not 1. For ID 0 it is passed too, but showCreditor ignores it.
        showCreditor(it.value(), customer, names.value(customer, u"Ανύπαρκτος!!!"_s));
    }
}

void TCollSettF::showCreditor(TOxalBitBtn *button, int customer, const QString &name)
{
    // The button itself carries the ID, and writeCreditors reads it back from here; the text is
    // for display alone.
    button->IntValue = customer;
    button->setText(customer > 0 ? u"[%1] %2"_s.arg(customer).arg(name) : u"Μη ορισθέν"_s);
    button->setToolTip(button->text());
}

// Moves the controls into IniQ, CCAQ and the running program's Vell_ApplInfo. The database is
// written afterwards, by SaveLExecute.
bool TCollSettF::Write_Settings_ToMem()
{
    writeFields();
    writeGroupTypes();
    writeCreditors();
    return true;
}

void TCollSettF::writeFields()
{
    // Both fields are taken before any isChecked below, because takeField may untick the box whose
    // state is then stored.
    const int debtField = takeField(*OfeilhOn, *OfeilhCB);
    const int noCallField = takeField(*NoCallOn, *NoCallCB);
    DbWriteInteger(*IniQ, CollSection, u"OFEILH_FIELD"_s, debtField);
    DbWriteInteger(*IniQ, CollSection, u"ANTINOCALLDATE_FIELD"_s, noCallField);
    if (Vell_ApplInfo) {
        // The running program gets the field if it is both chosen and ticked. The stored ID does
        // not depend on the tick: field 57 with the box unticked is saved as 57 with a false flag,
        // so the choice shows again next time, while AntiNoCallFldID becomes 0.
        const bool noCall = NoCallOn->isChecked() && noCallField > 0;
        Vell_ApplInfo->Coll_Info.AntiNoCallFldID = noCall ? noCallField : 0;
        Vell_ApplInfo->Coll_Info.AntiNoCallFldname = noCall ? Vell_UsrFieldUName(noCallField, 0) : QString();
    }
    DbWriteBool(*IniQ, CollSection, u"OFEILH_FIELD_USE"_s, OfeilhOn->isChecked());
    DbWriteBool(*IniQ, CollSection, u"ANTINOCALLDATE_FIELD_USE"_s, NoCallOn->isChecked());
}

// A group whose list is as stored stays out of the write-back.
void TCollSettF::writeGroupTypes()
{
    // The loop runs to the end of CCAQ, so the user's current group is remembered and restored.
    const TOxalBookmark current = CCAQ->bookmark();
    for (CCAQ->first(); !CCAQ->eof(); CCAQ->next()) {
        const QString types = Vell_CollGroupTypesText(groupTypes(CCAQ->fieldByName(u"CCA_ID"_s).asInteger()));
        if (types == CCAQ->fieldByName(u"CCA_ENTYPES"_s).asString())
            continue;
        CCAQ->edit();
        CCAQ->fieldByName(u"CCA_ENTYPES"_s).setString(types);
        CCAQ->post();
    }
    CCAQ->gotoBookmark(current);
}

void TCollSettF::writeCreditors()
{
    for (auto it = CreditorBtns.cbegin(); it != CreditorBtns.cend(); ++it) {
        // An undefined creditor is written as 0, so that clearing a button replaces the earlier
        // customer.
        DbWriteInteger(*IniQ, CollSection, Vell_CollCreditorKey(it.key()), it.value()->IntValue);
        if (Vell_ApplInfo)
            Vell_ApplInfo->CollCust.CustomerIDs[it.key()] = it.value()->IntValue;
    }
}

// Saves the settings section first and the group rows second. A failure in either returns before
// is_changed is reset and the save button hidden, so the changes still count as unsaved. The
// conditions are tested in order, so nothing is taken from the controls unless the window is in
// edit and both the globals and the data module exist.
bool TCollSettF::SaveLExecute()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!IsInEdit || !globals || !dm || !Write_Settings_ToMem())
        return false;
    if (!Vell_DbIni_SaveSections(*globals, *dm, {CollSection}, *IniQ))
        return false;
    // The copy takes the rows as stored, so that a second save updates them.
    Vell_DbIni_OpenSections(*globals->DbIniT, *IniQ);
    if (!dm->SmartResolve({CCAQ}))
        return false;
    is_changed = false;
    reloadGroupsCache();
    // Sent after the groups are stored and the local cache reloaded, so whoever reacts to it finds
    // the new rows.
    dm->Publish_NeedUpdMsg_ATable(GroupsTable);
    SaveL->setVisible(false);
    Update_Caption();
    return true;
}

void TCollSettF::reloadGroupsCache()
{
    if (TVellGlobF *globals = Vell_GlobalsForm())
        Vell_Load_CollCaseAggr(*globals, *CCAQ);
}
