// The base form's grid layouts and saved filters.
#include "Oxal_FormF.h"

#include "Oxal_ApplLib.h"
#include "Oxal_DataSet.h"
#include "Oxal_FileDialogs.h"
#include "Oxal_GridBandedTableView.h"
#include "Oxal_GridDBTableView.h"
#include "Oxal_GridFilterStream.h"
#include "Oxal_GridLayouts.h"
#include "Oxal_IniFiles.h"
#include "Oxal_MessageHook.h"

#include <QFile>

#include <exception>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

enum class FormLayoutAct { Store, Restore };

bool formLayoutHasOpenData(const TOxalGridDBTableView &view)
{
    return view.dataSet() && view.dataSet()->isActive() && view.columnCount() > 0;
}

// One view of a data kind (banded or not) stored or restored; other kinds
// are left to the caller. True when the view was of a data kind.
bool formLayoutDataView(TOxalGridTableView *view, FormLayoutAct act, const QString &file, const QString &name,
                        TOxalIniFile *ini, QStringList *list)
{
    if (auto *banded = qobject_cast<TOxalGridDBBandedTableView *>(view)) {
        if (act == FormLayoutAct::Store)
            Store_BandedViewLayout(banded, file, name, ini, list);
        else
            ReStore_BandedViewLayout(banded, file, name, ini, list);
        return true;
    }
    if (auto *data = qobject_cast<TOxalGridDBTableView *>(view)) {
        if (act == FormLayoutAct::Store)
            Store_TableViewLayout(data, file, name, ini, list);
        else
            ReStore_TableViewLayout(data, file, name, ini, list);
        return true;
    }
    return false;
}

// Whole-window storing: data views with an open dataset and a column,
// others with a column. Restoring: data views with a column, others always.
void formLayoutRegisteredView(TOxalGridTableView *view, FormLayoutAct act, const QString &file, const QString &name,
                              TOxalIniFile &ini, QStringList &list)
{
    auto *data = qobject_cast<TOxalGridDBTableView *>(view);
    if (data) {
        const bool wanted = act == FormLayoutAct::Store ? formLayoutHasOpenData(*data) : data->columnCount() > 0;
        if (wanted)
            formLayoutDataView(view, act, file, name, &ini, &list);
        return;
    }
    if (act == FormLayoutAct::Store && view->columnCount() > 0)
        Store_PlainTableViewLayout(view, file, name, &ini, &list);
    else if (act == FormLayoutAct::Restore)
        ReStore_PlainTableViewLayout(view, file, name, &ini, &list);
}

void formLayoutAllViews(const QList<TOxalGridTableView *> &views, const QStringList &names, const QString &file,
                        FormLayoutAct act)
{
    TOxalIniFile ini(file);
    QStringList list;
    for (int i = 0; i < views.size(); ++i) {
        try {
            formLayoutRegisteredView(views[i], act, file, names.value(i), ini, list);
        } catch (const std::exception &error) {
            if (Appl_Info && Appl_Info->IsBrenvalePC())
                OxalInfoMessage(u"Error: "_s + QString::fromUtf8(error.what()) + u"<br>in Object: "_s
                                + views[i]->objectName());
            return;
        }
    }
}

QString formFilterPath(const QString &fname)
{
    return Appl_Info ? Appl_Info->FilesInfo->Private_Path + fname : fname;
}

QString formFilterInfo(const QString &infoStr)
{
    return infoStr.isEmpty() ? infoStr : u"(Αφορά:<b>"_s + infoStr + u"</b>)"_s;
}

void formFilterFailed(const QString &error, const QString &during, const QString &info)
{
    OxalInfoMessage(u"Σφάλμα:<br>"_s + error + u"<br>κατά την "_s + during + u" των κριτηρίων!<br>"_s + info);
}

void formFilterClear(TOxalGridTableView &view)
{
    if (view.dataController().filter().isEmpty())
        return;
    view.dataController().filter().clear();
    view.applyFilter();
}

// Runs the file work with the view's redrawing held.
void formFilterWithUpdates(TOxalGridTableView &view, const std::function<void()> &work)
{
    view.beginUpdate();
    work();
    view.endUpdate();
}

// Clears the view's filter, then loads the file when it exists.
void formFilterLoad(TOxalGridTableView &view, const QString &path, const QString &infoStr)
{
    formFilterClear(view);
    formFilterWithUpdates(view, [&] {
        QFile file(path);
        if (!file.exists())
            return;
        QString error;
        if (!file.open(QIODevice::ReadOnly))
            error = file.errorString();
        else if (Oxal_LoadGridFilter(view, file, &error))
            return;
        formFilterFailed(error, u"ανάκτηση"_s, formFilterInfo(infoStr));
    });
}

} // namespace

void TOxalFormF::Set_GridIniName(const QString &s)
{
    TheGridIniName = (Appl_Info ? Appl_Info->FilesInfo->Private_Path : QString()) + s + u".dat"_s;
}

void TOxalFormF::Custom_Store_Views()
{
    formLayoutAllViews(ViewArr, ViewNameArr, TheGridIniName, FormLayoutAct::Store);
}

void TOxalFormF::Custom_ReStore_Views()
{
    formLayoutAllViews(ViewArr, ViewNameArr, TheGridIniName, FormLayoutAct::Restore);
}

void TOxalFormF::Custom_Store_AView(int idx)
{
    TOxalGridTableView *view = ViewArr.value(idx);
    if (view && view->columnCount() > 0)
        formLayoutDataView(view, FormLayoutAct::Store, TheGridIniName, ViewNameArr.value(idx), nullptr, nullptr);
}

void TOxalFormF::Custom_ReStore_AView(int idx)
{
    if (TOxalGridTableView *view = ViewArr.value(idx))
        formLayoutDataView(view, FormLayoutAct::Restore, TheGridIniName, ViewNameArr.value(idx), nullptr, nullptr);
}

void TOxalFormF::Custom_Store_SpecViews(const QList<TOxalGridTableView *> &TheArray, const QStringList &NArray)
{
    for (int i = 0; i < TheArray.size(); ++i)
        formLayoutDataView(TheArray[i], FormLayoutAct::Store, TheGridIniName, NArray.value(i), nullptr, nullptr);
}

void TOxalFormF::Custom_ReStore_SpecViews(const QList<TOxalGridTableView *> &TheArray, const QStringList &NArray)
{
    for (int i = 0; i < TheArray.size(); ++i)
        formLayoutDataView(TheArray[i], FormLayoutAct::Restore, TheGridIniName, NArray.value(i), nullptr, nullptr);
}

void TOxalFormF::Save_Filter_Criteria(TOxalGridTableView *AView, const QString &Fname, const QString &InfoStr)
{
    formFilterWithUpdates(*AView, [&] {
        QFile file(formFilterPath(Fname));
        QString error;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            error = file.errorString();
        else if (Oxal_SaveGridFilter(*AView, file, &error))
            return;
        formFilterFailed(error, u"καταγραφή"_s, formFilterInfo(InfoStr));
    });
}

void TOxalFormF::Load_Filter_Criteria(TOxalGridTableView *AView, const QString &Fname, const QString &InfoStr)
{
    formFilterLoad(*AView, formFilterPath(Fname), InfoStr);
}

void TOxalFormF::SelectForLoad_Filter_Criteria(TOxalGridTableView *AView, TOxalFileDialog &AOD, const QString &Mask,
                                               const QString &InfoStr, const QString &APath)
{
    AOD.Kind = dkOpen;
    AOD.InitialDir = APath.isEmpty() ? formFilterPath(QString()) : APath;
    AOD.Options |= ofFileMustExist;
    AOD.Title = InfoStr.isEmpty() ? u"Φόρτωση Φίλτρου"_s : u"Φόρτωση Φίλτρου για "_s + InfoStr;
    AOD.Filter = u"Αποδεκτά Φίλτρα|*"_s + Mask + u"|Όλα τα Αρχεία|*.*"_s;
    AOD.DefaultExt = u"flt"_s;
    if (Oxal_RunFileDialog(AOD, this))
        formFilterLoad(*AView, AOD.FileName, InfoStr);
}

void TOxalFormF::Delete_Filter_Criteria(TOxalGridTableView *AView, const QString &Fname, const QString &InfoStr)
{
    formFilterClear(*AView);
    QFile file(formFilterPath(Fname));
    if (file.exists() && !file.remove())
        formFilterFailed(file.errorString(), u"Διαγραφή"_s, InfoStr);
}
