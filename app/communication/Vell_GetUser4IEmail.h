#pragma once

#include "Vell_CommunicationKinds.h"

#include <Vell_FormF.h>

class QLabel;
class QLineEdit;
class QToolButton;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;

// The picker of an internal e-mail's recipients: the office's active users
// and the user himself, not chosen above and chosen below, moved between the
// two by the buttons or a double click.
class TGetUser4IEmailF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_IEmailUsers;
    enum TModalAnswer { AnswerChosen = 1, AnswerExit = 2 };
    static constexpr int Chosen = 1;

    explicit TGetUser4IEmailF(QWidget *parent = nullptr);

    // The users of the cache that may receive, the given IDs chosen.
    void Load_Users(const QString &chosenIds);
    // Moves the focused user of the upper grid to the chosen ones (true), or
    // the focused chosen one back (false).
    void MoveFocused(bool choose);
    // The upper grid to the first user whose search name begins with the text.
    void LocateTyped(const QString &text);
    // The chosen IDs in the lower grid's order, as "5,7".
    QString ChosenIds() const;
    void DoItBClick();
    void ExitBClick();
    void FormClose(TOxalCloseAction &Action) override;

    TOxalDataSet *AllActUserT;
    TOxalDataSet *UsrMT;
    TOxalDataSet *SelMT;
    QLabel *HintLab;
    QLineEdit *ASKLEKT;
    TOxalGrid *UsrGrid;
    TOxalGridDBTableView *UsrView;
    QLabel *SelLab;
    TOxalGrid *SelGrid;
    TOxalGridDBTableView *SelView;
    QToolButton *SelectB;
    QToolButton *UnselectB;
    QToolButton *DoItB;
    QToolButton *ExitB;

private:
    void buildWidgets();
    void connectWidgets();
    void setUpView(TOxalGridDBTableView &view, TOxalDataSet &rows);
    void choose(TOxalDataSet &rows, int chosen);
    void refreshViews();
};

// The picker, stand-alone and modal, with the caption (empty: "Επιλογή
// Χειριστών") and the chosen IDs; 1 when confirmed, with the chosen IDs in
// Var_Arr[10], 2 on exit, 0 (nothing shown) when a picker is already open.
int Vell_GetUsers4IEmail(const QString &caption, const QString &chosenIds, TOxalFormF *card);
