#pragma once

#include "Vell_DocumentsKinds.h"

#include <Vell_FormF.h>

#include <QString>

class QAction;
class QKeyEvent;
class QToolBar;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The document-template types in a grid. As the list (kind 856, an MDI
// child) it shows every type and opens their cards; as the picker (kind
// 849, modal) it offers the active types only and hands the chosen one back.
// Either reloads on the refresh message that a type's card posts.
class TAllAutoDocTypesF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int ListKind = VellKind_AutoDocTypes;
    static constexpr int WindowKind = ListKind;
    static constexpr int PickerKind = VellKind_AutoDocTypePicker;
    static constexpr int ReloadMessage = 33179;
    static constexpr int ResultOk = 1;

    explicit TAllAutoDocTypesF(bool picker, QWidget *parent = nullptr);

    // Captions, settings, layout file and statement of the mode; then the
    // first read.
    void Init_Form();
    void Read_Data();
    void DoReloadLExecute();
    void AddNewLExecute();
    void EditCardLExecute();
    // Enter or a double click: the card of the row, or the picker's choice.
    void SelectRow();
    bool IsPicker() const { return m_picker; }
    bool HasRows() const;

    void DoAcceptMsg(int wParam, int lParam, bool &handled) override;
    void FormClose(TOxalCloseAction &Action) override;

    TOxalKbmClientQuery *VQ;
    TOxalGrid *Gr;
    TOxalGridDBTableView *View1;
    QToolBar *ToolBar;
    QAction *AddNewL;
    QAction *EditCardL;
    QAction *DoReloadL;
    QAction *ExitL;
    QAction *ExpandL;
    QAction *CollapseL;
    QAction *DoFlatL;
    QAction *DoExportL;

    // The picker's choice: -1 and an empty name until a row is taken.
    int ChosenID = -1;
    QString ChosenName;
    bool ChosenIsV4 = false;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildActions();
    void buildGrid();
    void hidePickerActions();
    QString layoutFile() const;
    int currentID() const;

    const bool m_picker;
    bool m_viewBuilt = false;
};

// The list as an MDI child; an open one comes forward and reloads.
void Vell_ShowAutoDocTypes();
// The picker, modally at the position: the chosen type's ID with its name
// and generation, -1 (and an empty name) when cancelled, 0 when a picker is
// already open.
int Vell_SelectAutoDocType(int left, int top, QString &name, bool &isV4);
