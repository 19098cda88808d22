#pragma once

#include "Vell_BaseGetEnergAll.h"

#include <QList>
#include <QString>

class QObject;
class TOxalHTMLabel;
class TOxalKbmClientQuery;
class TOxalStrHolder;

// The complex action search: the criteria of the four grids and the type
// list become the action search builder's criteria; the hits open as the
// action list of their set, are printed, or are kept as a named set. The
// criteria of the last use come back from the private folder's
// "Select_Transact.dat", and any criteria can be kept in ".ecr" files.
class TVell_GetEnergAllF : public TVell_BaseGetEnergAllF
{
    Q_OBJECT
public:
    // Up to this many found actions the list opens without asking.
    static constexpr int MaxRowsWithoutQuestion = 150000;

    explicit TVell_GetEnergAllF(QWidget *parent = nullptr);
    ~TVell_GetEnergAllF() override;

    void Rest_Init();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    // `sender` tells the three searching actions apart.
    void DoFindLExecute(QObject *sender);
    void Create_RecSet();
    // What the last search's hits open, by the action that searched.
    void ShowFound(QObject *sender);
    void Display_Activated();
    // An empty name is the default file of the window's previous use.
    void Store_Criteria(const QString &fileName);
    void Restore_Criteria(const QString &fileName);
    void DoSaveAsLExecute();
    void DoLoadFromLExecute();
    void ClearSelLExecute() override;
    void DoUncheckLExecute() override;
    void PGChanging(int pageIndex);
    void FormClose(TOxalCloseAction &Action) override;

    // The status bar's text of each grid, as Display_Activated sets it.
    QString StatusPanelText(int panel) const;

    QWidget *SBar;
    QList<TOxalHTMLabel *> SBarPanels;
    TOxalStrHolder *IniH;
    TOxalKbmClientQuery *VQ;

private:
    void addGridCriteria(TOxalCrGrid *grid);
    void askAndKeepSet();
    bool keepSet(const QString &descr);
    void openList();
    void printList();
    void takeCategory(int kind);
    TOxalCrGrid *categoryGrid(int kind) const;
};

// Brings the open complex action search forward or opens it.
void Vell_ShowGetEnergAll();
// The open complex action search, or none; the main window's refresh reaches it here.
TVell_GetEnergAllF *Vell_OpenGetEnergAll();
void Vell_SetOpenGetEnergAll(TVell_GetEnergAllF *window);
