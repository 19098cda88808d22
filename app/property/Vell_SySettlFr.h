#pragma once

#include <Vell_PersonCardPages.h>

#include <QList>

class QAction;
class QToolBar;
class QWidget;
class TOxalDbComboBox;
class TOxalDbDateEdit;
class TOxalDbEdit;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The person's settlements with a creditor: a grid of them and the focused
// one's fields. The data the creditor supplied are shown read-only; the
// office adds and changes a settlement's terms while the card is in edit
// mode, and the card's store writes the rows with the person.
class TSySettlFr : public TVell_PersonCardPage
{
    Q_OBJECT
public:
    static constexpr int NotesLength = 250;

    explicit TSySettlFr(TVellCasesPersonF &host);
    ~TSySettlFr() override;

    void Init_Frame() override;
    void Refresh_Frame() override;
    void Close_Frame() override;
    QList<TOxalKbmClientQuery *> WriteBack_Queries() override;
    void Before_Store() override;
    void Lock_Frame(bool Lock) override;

    void DoSettlRefreshLExecute();
    void InsertSettlLExecute();
    void EditSettlLExecute();
    void DeleteSettlLExecute();
    void PostSettlLExecute();
    void CancelSettlLExecute();
    void ClearSentDateLExecute();
    bool Editing() const { return m_editing; }

    // The four kinds of AGRESE_12 (the N is Latin).
    static const QStringList &SettlementKinds();

    TOxalKbmClientQuery *SettlQ;
    TOxalGrid *SettlGrid;
    TOxalGridDBTableView *SettlView;
    QToolBar *ToolBar;
    QWidget *EditPanel;
    TOxalDbDateEdit *Agrese4E;
    TOxalDbComboBox *Agrese12E;
    TOxalDbDateEdit *SentDateE;
    TOxalDbDateEdit *BankDateE;
    TOxalDbEdit *NotesE;
    QList<TOxalDbEdit *> SuppliedEdits;
    QAction *RefreshL;
    QAction *InsertSettlL;
    QAction *EditSettlL;
    QAction *DeleteSettlL;
    QAction *PostSettlL;
    QAction *CancelSettlL;
    QAction *ClearSentDateL;

private:
    QWidget *buildFields();
    QWidget *buildEditPanel();
    void load();
    void bindControls();
    bool beforePost();
    void setEditing(bool editing);
    void showActions();

    QList<std::pair<QWidget *, QString>> m_bound;
    bool m_editing = false;
    bool m_locked = true;
    bool m_columnsMade = false;
};
