#pragma once

#include <Vell_FeatureKinds.h>
#include <Vell_FormF.h>

class QLineEdit;
class QToolButton;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLCheckBox;
class TOxalKbmClientQuery;

// The picker of the office's users (handlers), kind 111, one at a time:
// modal for a window that waits for the answer, or an MDI child that calls
// its caller back. The current user is always listed, inactive or not.
class TVell_GetUserF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_UserPicker;
    enum TModalAnswer { AnswerPicked = 1, AnswerExit = 2 };

    explicit TVell_GetUserF(QWidget *parent = nullptr);
    ~TVell_GetUserF() override;

    void FormClose(TOxalCloseAction &Action) override;

    // The statement of the users asked for: only active ones or all, the
    // current user always, and the search text as a pattern on USR_UNAME.
    QString UsersSQL() const;
    // Whether only active users are asked for (the box, ticked at opening).
    bool ActiveOnly() const;
    // Reads the users again; false, after a message, when the server failed.
    bool ReadUsers();
    // The first listed user whose search name begins with the text's search form.
    void LocateTyped(const QString &text);
    void Pick();
    void Clear();
    void ExitLExecute();

    TOxalKbmClientQuery *UserQ;
    TOxalGrid *Grid;
    TOxalGridDBTableView *View1;
    QLineEdit *SearchEd;
    TOxalHTMLCheckBox *ActiveOnlyCh;
    QToolButton *RefreshB;
    QToolButton *GetB;
    QToolButton *ClearB;
    QToolButton *ExitB;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildWidgets();
    void connectWidgets();
    void setUpGrid();
    void finish(int answer);

    bool m_gridReady = false;
};

// Shows the picker modally: 1 for a pick or a clear, 2 for exit, 0 (and
// nothing shown) when a user picker is already open, which comes forward.
int Vell_SelectUserModal(const QString &caption, TOxalFormF *caller);
// The same picker as an MDI child; an open one only comes forward.
void Vell_SelectUser(const QString &caption, TOxalFormF *caller);
