#pragma once

#include "Vell_ScriptingKinds.h"

#include <OxalcxGridForm.h>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class TOxalDataSetLink;
class TOxalGrid;
class TOxalGridDBTableView;
class TSqlHighlighter;

// The help window of script and report writers: the last SQL texts the
// program ran, each read highlighted with the database's table names, and
// report templates opened in the report designer. It opens no connection:
// it shows the application information's SQL history as the history changes.
class TOxalDebugFormF : public TOxalcxGridFormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = OxalKind_DebugForm;

    explicit TOxalDebugFormF(QWidget *parent = nullptr);
    ~TOxalDebugFormF() override;

    // The position and size of "DEBUG_HELP", the grid and the editor on the
    // history, the caption and the highlighter's names.
    void Init_Form();
    void FormClose(TOxalCloseAction &Action) override;

    // Asks for a ".fr3" template and hands it to the report designer.
    void LoadFRReportBClick();
    void DoExitLExecute();

    // The tables every office has, before those the history met.
    static const QStringList &SystemTableNames();
    // The database's own text functions.
    static const QStringList &DatabaseFunctionNames();

    QTabWidget *PageControl;
    QWidget *SQLTab;
    QWidget *VariousTab;
    QLabel *TitleLabel;
    QSplitter *Splitter;
    TOxalGrid *Grid1;
    TOxalGridDBTableView *View1;
    QPlainTextEdit *SQLEd;
    TSqlHighlighter *SQLHighlighter;
    QPushButton *LoadFRReportB;
    QAction *DoExitL;

private:
    void buildWidgets();
    QWidget *buildSQLPage();
    QWidget *buildVariousPage();
    void buildColumns();
    void bindHistory();

    TOxalDataSetLink *m_codeLink = nullptr;
};

// Brings the open debug form forward, or creates and prepares one.
void Oxal_ShowDebugForm();
