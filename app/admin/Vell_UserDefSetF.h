#pragma once

#include <Vell_AdminKinds.h>
#include <Vell_FormF.h>

#include <Oxal_DataSetTypes.h>

#include <QList>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QWidget;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The office's named sets of alternative labels for the user-defined case
// fields (T_USERDEF_SETS, one entry per field in T_USERDEF_SETDET). A new
// set starts with one entry per case field, under the field's label and used
// flag; its description is edited on a panel, the entries in place. Only a
// user with right 100004 changes sets: the first new, edit or delete takes the
// lock of the whole logical table 202, kept until the window closes. Storing
// gives new sets and entries their keys from GEN_UDS_ID and writes them in
// one request; after a store, closing reloads the sets and tells the other
// clients. The built-in set 0 stands for the fields' own labels and is
// neither edited nor deleted. One window per client (kind 927, key 0).
class TVell_UserDefSetF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_UserDefSets;
    static constexpr int SetsTable = 202;
    static constexpr int DefineRight = 100004;
    enum EditMode { Browse = 0, EditSet = 1, NewSet = 2 };

    explicit TVell_UserDefSetF(QWidget *parent = nullptr);
    ~TVell_UserDefSetF() override;

    // Binds and opens the two copies empty, in one request.
    void Init_Form();
    // The cached sets and entries into the copies, unchanged; the grids'
    // columns the first time; the first set shown.
    void Init_Tables();
    void FinishOpening();
    void SetEditMode(int mode);
    void DoNewLExecute();
    void DoEditLExecute();
    void DoDelLExecute();
    void OKLExecute();
    void CancelLExecute();
    void DoKataxLExecute();
    void FormClose(TOxalCloseAction &Action) override;

    int CurrentSetID() const { return m_setId; }
    int Mode() const { return m_mode; }
    bool Stored() const { return m_stored; }

    TOxalKbmClientQuery *SetQ;
    TOxalKbmClientQuery *DetQ;
    QTreeWidget *Tr1;
    QLabel *BandL;
    TOxalGrid *SetsGrid;
    TOxalGridDBTableView *SetsView;
    TOxalGrid *DetGrid;
    TOxalGridDBTableView *DetView;
    QWidget *DescrP;
    QLineEdit *DescrEd;
    QPushButton *OKB;
    QPushButton *CancelB;
    QToolBar *ActionsBar;
    QAction *DoNewL;
    QAction *DoEditL;
    QAction *DoDelL;
    QAction *DoKataxL;
    QAction *DoExitL;
    QAction *OKL;
    QAction *CancelL;
    bool Allow_Change = false;
    bool LockWritten = false;

private:
    void buildActions();
    void buildWidgets();
    void bindCopies();
    void setupColumns();
    void showCurrentSet();
    void updateActions();
    void markChanged();
    bool takeLock();
    void AddNewSet();
    void appendEntry(TOxalDataSet &labels, int setId);
    // Draws the keys of the new sets and their entries; false (nothing
    // renumbered) when the server gave none.
    bool giveNewKeys();
    void renumberEntries(int oldSet, int newSet, int firstId);
    QList<TOxalBookmark> entriesOf(int setId) const;
    int newEntriesOf(int setId) const;
    void dropNewEntriesOf(int setId);

    int m_setId = 0;
    int m_mode = Browse;
    bool m_stored = false;
    bool m_storing = false;
    bool m_columnsMade = false;
};

// Opens the window, or brings the open one forward.
void Vell_ShowUserDefSets();
