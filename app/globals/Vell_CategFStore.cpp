// What every tree editor's store does with its working rows: new IDs, the
// changes carried into the write-back query and the cached table, and the
// rows settled once the database took them; and the working row of a
// moved node.

#include "Vell_CategF.h"
#include "Vell_CategTree.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_MessageHook.h>
#include <Vell_TreeCodes.h>

#include <QDateTime>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace {

int categStoreStatus(const TOxalDataSet &rows)
{
    return rows.fieldByName(TVell_CategF::RamStatusField).asInteger();
}

void categStoreCheck(bool done, const TOxalDataSet &rows, bool strict)
{
    if (!done && strict)
        throw TOxalDataSetError(rows.lastError());
}

} // namespace

bool TVell_CategF::LocateWorkingRow(int ID)
{
    RamT->setFiltered(false);
    return RamT->locate(IDFldName, ID);
}

void TVell_CategF::ShowFilteredRows()
{
    applyRamTFilter();
}

void TVell_CategF::MarkWorkingRowChanged()
{
    TOxalField &status = RamT->fieldByName(RamStatusField);
    if (status.asInteger() == RamLoaded)
        status.setInteger(RamChanged);
}

bool TVell_CategF::MoveNodeToCode(QTreeWidgetItem *node, const QString &code)
{
    {
        const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
        if (!LocateWorkingRow(NodeID(node)))
            return false;
        RamT->edit();
        MarkWorkingRowChanged();
        RamT->fieldByName(TreeCodeFldName).setString(code);
        if (!RamT->post())
            return false;
    }
    const int level = Get_TreeCode_Level(code);
    node->setText(TreeCodeCol, code);
    node->setText(LevelCol, QString::number(level));
    node->setData(IDCol, TVell_CategTree::ImageRole, level - 1);
    return true;
}

bool TVell_CategF::InsertNewWorkingRow(QTreeWidgetItem *node, const std::function<void()> &fill)
{
    const QString code = Get_NewcategKod(NodeCode(node));
    if (code.isEmpty()) {
        OxalMessageDlg(Mess_NoNewKod, mkInformation, {u"Ά&κυρο"_s}, 1);
        return false;
    }
    const int ID = Get_NextNegRecID_ByForm();
    {
        RamT->setFiltered(false);
        const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
        RamT->append();
        RamT->fieldByName(RamStatusField).setInteger(RamNew);
        RamT->fieldByName(IDFldName).setInteger(ID);
        RamT->fieldByName(TreeCodeFldName).setString(code);
        fill();
        if (!RamT->post())
            return false;
    }
    node->setText(IDCol, QString::number(ID));
    node->setText(TreeCodeCol, code);
    return true;
}

void TVell_CategF::DropUnwrittenNewNodes()
{
    QTimer::singleShot(0, this, [this] {
        QList<QTreeWidgetItem *> unwritten;
        for (QTreeWidgetItemIterator it(YpL); *it; ++it)
            if (NodeID(*it) == -1 && !YpL->IsEditing())
                unwritten.append(*it);
        for (QTreeWidgetItem *node : unwritten) {
            QTreeWidgetItem *above = YpL->itemAbove(node);
            delete node;
            if (above)
                YpL->setCurrentItem(above);
        }
    });
}

bool TVell_CategF::DrawNewRamTIDs(const QString &generator)
{
    QList<int> temporary;
    for (RamT->first(); !RamT->eof(); RamT->next())
        if (categStoreStatus(*RamT) == RamNew && RamT->fieldByName(IDFldName).asInteger() < 0)
            temporary.append(RamT->fieldByName(IDFldName).asInteger());
    const QDateTime now = QDateTime::currentDateTime();
    if (!temporary.isEmpty()) {
        auto *dm = Oxal_ApplDataModule();
        const int first = dm ? dm->Get_NewRec_ID(generator, int(temporary.size())) : -1;
        if (first < 0)
            return false;
        for (int k = 0; k < temporary.size(); ++k) {
            if (!RamT->locate(IDFldName, temporary.at(k)))
                continue;
            RamT->edit();
            RamT->fieldByName(IDFldName).setInteger(first + k);
            RamT->fieldByName(wins_name).setValue(now);
            RamT->fieldByName(wupd_name).setValue(now);
            RamT->post();
            if (QTreeWidgetItem *node = FindNodeByID(temporary.at(k)))
                node->setText(IDCol, QString::number(first + k));
        }
    }
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        if (categStoreStatus(*RamT) != RamChanged)
            continue;
        RamT->edit();
        RamT->fieldByName(wupd_name).setValue(now);
        RamT->post();
    }
    return true;
}

void TVell_CategF::ApplyRamTChanges(TOxalDataSet &table, const QString &keyField, const TRamTRowWriter &write,
                                    const QString &missingRow)
{
    ApplyRowChanges(*RamT, IDFldName, table, keyField, write, missingRow);
}

void TVell_CategF::ApplyRowChanges(TOxalDataSet &rows, const QString &rowsKey, TOxalDataSet &table,
                                   const QString &keyField, const TRamTRowWriter &write, const QString &missingRow)
{
    const bool strict = !missingRow.isEmpty();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int status = categStoreStatus(rows);
        if (status == RamNew) {
            categStoreCheck(table.append(), table, strict);
            write(rows, table, true);
            categStoreCheck(table.post(), table, strict);
            continue;
        }
        if (status != RamDeleted && status != RamChanged)
            continue;
        const int ID = rows.fieldByName(rowsKey).asInteger();
        if (!table.locate(keyField, ID)) {
            if (strict)
                throw TOxalDataSetError(missingRow.arg(ID));
            continue;
        }
        if (status == RamDeleted) {
            categStoreCheck(table.deleteRecord(), table, strict);
            continue;
        }
        categStoreCheck(table.edit(), table, strict);
        write(rows, table, false);
        categStoreCheck(table.post(), table, strict);
    }
}

void TVell_CategF::SettleRamT()
{
    SettleRows(*RamT, IDFldName);
}

void TVell_CategF::SettleRows(TOxalDataSet &rows, const QString &rowsKey)
{
    QList<int> deleted;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int status = categStoreStatus(rows);
        if (status == RamDeleted) {
            deleted.append(rows.fieldByName(rowsKey).asInteger());
        } else if (status == RamNew || status == RamChanged) {
            rows.edit();
            rows.fieldByName(RamStatusField).setInteger(RamLoaded);
            rows.post();
        }
    }
    for (int ID : deleted)
        if (rows.locate(rowsKey, ID))
            rows.deleteRecord();
}
