#pragma once

#include "Vell_BaseAllEnerg.h"
#include "Vell_RecordsKinds.h"

#include <QString>
#include <QStringList>

#include <array>

class QTabBar;
class QToolBar;
class TOxalDataSet;

// The list "Κατάλογος Ενεργειών" of the active actions of one record set of
// action kinds: one union over the three action tables, with tabs on the left
// that let through one sub-table and type group at a time, each tab with its
// own column layout. Opened on a set, or empty with the set panel for the
// user to pick a saved set; one such window exists at a time.
class TVell_AllEnergF : public TVell_BaseAllEnergF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_AllEnerg;
    static constexpr int MassDeleteRight = 100006;
    static constexpr int MassAmendRight = 100008;
    static constexpr int PrintRight = 100041;

    // What one tab lets through and how its columns look.
    struct TTabPattern
    {
        QString caption;
        int subTable;         // 0: every row
        QString codePrefix;   // the type code's beginning
        QString viewName;     // its stored layout
        bool hideInt2, hideFName, hideDebit, hideCredit;
    };
    static const std::array<TTabPattern, 5> &TabPatterns();

    explicit TVell_AllEnergF(QWidget *parent = nullptr);

    void Init_Form();
    void Display_A_Set() override;
    void Force_Reset_And_ReLoad() override;
    void FormClose(TOxalCloseAction &Action) override;
    // The statement of DispSet's active actions.
    QString Make_SQL();
    void Set_Columns_hidden(const TTabPattern &pattern);
    void TBChange(int index);
    bool GAllEnQFilterRecord() const;

    bool IsJustEntered = false;
    int Filter_Sub = 0;
    QString Filter_Str;
    QString CurrViewName;

    QTabBar *TB;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    QToolBar *ToolBar1;
    QAction *keepOnlyLastEnL;
    QAction *PrintAttachedL;
    QAction *CheckRelFilesL;
    QAction *DoMassDelL;

    // The three deletes of the set's active actions, one line each, as one
    // statement batch: the database takes all of them or none.
    static QString MassDeleteBatch(int setID);

protected:
    void DisplayTheSetLExecute() override;
    void keepOnlyLastEnLExecute();
    // The linked files of the marked rows, printed (true) or checked.
    void LinkedFilesL(bool print);
    void DoMassDelLExecute();

private:
    void buildWindow();
    void buildToolBar();
    // The set's rows in one request; false after the server's refusal is shown.
    bool readSet();
    void buildColumns();
    void buildToolsActions();
    // The set's active actions as the server counts them; -1 after telling
    // why they could not be counted.
    int countSetActions();
    bool askMassDelete(int count);
    // Deletes every active action of the displayed set; false after an error.
    bool deleteSetActions();
    bool columnsBuilt = false;
};

// Keeps in the table of actions only the latest action of each case, by
// date and then time; a row of another table with the kept row's ID stays too.
void Vell_KeepLastEnergPerCase(TOxalDataSet &actions);

// Opens or brings forward the list: a negative set ID shows the set panel and
// nothing else, any other shows that set.
void Vell_ShowEnergListOfSet(int SetID);
