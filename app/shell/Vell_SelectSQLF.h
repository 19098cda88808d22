#pragma once

#include "Vell_ShellKinds.h"

#include <Vell_FormF.h>

#include <QStringList>

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// Free select-only SQL: a query typed or loaded from a ".sql" file runs on
// the server (in a read-only transaction) into a grid with grouping,
// summaries by field name, export and jumps to the case and person cards of
// a row; a ".SetSQL" file whose comment names a set kind becomes a
// server-side record set. Any text naming DELETE, INSERT, UPDATE or the
// users' password column is refused before it is sent.
class TVell_SelectSQLF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_FreeSQL;
    static constexpr int DescrMaxLength = 255;

    struct SetKind
    {
        QString caption;
        int code;
    };
    // The set kinds of the kind list, in its order.
    static const QList<SetKind> &SetKinds();

    explicit TVell_SelectSQLF(QWidget *parent = nullptr);
    ~TVell_SelectSQLF() override;

    void FormClose(TOxalCloseAction &Action) override;

    // True when no line names a data-changing statement or the password
    // column; otherwise the refusal is shown.
    bool SQL_is_SelectOnly(const QString &text) const;
    void RunQuery();
    // The chosen file's extension decides which editor it fills.
    void LoadFile(const QString &fileName);
    void LoadSqlLExecute();
    void LoadSetSqlLExecute();
    // Finds the set kind the set editor's comment names; false after the message.
    bool Check_Set_IsOk();
    // The "/* TITLE" lines of the set editor, or the kind's caption.
    QString ProposedDescription() const;
    void MakeSetLExecute();
    void OpenCase();
    void OpenCaseActions();
    void OpenCustomer();
    void OpenOpponent();
    void OpenPerson();

    TOxalKbmClientQuery *RQ;
    QTabWidget *PG;
    QSplitter *Splitter;
    QPlainTextEdit *SQLEd;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View;
    QComboBox *KindCB;
    QLineEdit *RequiredLineEd;
    QPlainTextEdit *DescrMemo;
    QPlainTextEdit *SetSQLEd;
    QAction *LoadSqlL;
    QAction *RunL;
    QAction *OpenCaseL;
    QAction *OpenCaseActionsL;
    QAction *OpenCustL;
    QAction *OpenAntiL;
    QAction *OpenPersonL;
    QAction *ExpandAllL;
    QAction *CollapseAllL;
    QAction *UngroupL;
    QAction *BestFitL;
    QAction *LoadSetSqlL;
    QAction *MakeSetL;

    bool Found_Cust = false;
    bool Found_Anti = false;
    bool Found_Case = false;
    bool Found_SY = false;
    bool Found_Cry_Yp = false;
    bool Found_Yp = false;
    bool Found_Synall = false;

private:
    void buildWidgets();
    QWidget *buildQueryPage();
    QWidget *buildSetPage();
    void connectWidgets();
    void rebuildGrid();
    void buildSummaries();
    void findKeyColumns();
    void openQueryFile(int filterIndex);
    QString layoutFile() const;
    void showRequiredLine();
    void limitDescription();
    // The row's value of the first of `fields` the result has; null when
    // none, or when the result is closed.
    QVariant rowValue(const QStringList &fields) const;
    template <class Route, class... More>
    void openWith(const Route &route, const QStringList &fields, const QString &caption, More... more);

    QString DeleteS;
    QString InsertS;
    QString UpdateS;
    QString PasswS;
    QStringList keyArr;
};

// Opens the window, or brings the open one forward.
void Vell_ShowFreeSQL();
