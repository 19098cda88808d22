#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QObject;
class QPushButton;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalNumEdit;
class TVell_FormF;

// The texts a role's action-type restriction is shown with: insert "Ναί" or
// "Όχι", change and delete "Όχι", "Ναί" or the days, with " (-)" when only
// the action's author may.
QString Vell_EnTypeInsText(double insertNum);
QString Vell_EnTypeChangeText(double num, int sameUser);
// A table of action-type restrictions with the type's path and the three
// texts, and the texts set on every row.
TOxalDataSet *Vell_NewEnTypeTextsTable(QObject *parent);
// The same for a user against his role: the role's values and texts beside
// the user's, and the bit set DEFSTATUS (1 the role has a line, 2 the user).
TOxalDataSet *Vell_NewEnTypeCompareTable(QObject *parent);
// Sets the path and texts of every row; the role's texts where the table
// has them.
void Vell_SetEnTypeTexts(TOxalDataSet &table);

// The role card's page of action-type restrictions: the listed types with
// their texts, types added from the action-type picker, edited in the panel
// below the list, and removed after a question. `Edited` runs on every change.
class TVell_RoleEnTypesPage : public QWidget
{
    Q_OBJECT
public:
    // The page lists the rows of `table` (made by Vell_NewEnTypeTextsTable
    // when none is given).
    explicit TVell_RoleEnTypesPage(TVell_FormF *card, QWidget *parent = nullptr, TOxalDataSet *table = nullptr);

    // The captions of the path and the three texts, once the columns exist.
    void SetColumnCaptions();
    // The list's layout as "View6" of the card's grid file in the private folder.
    void RestoreLayout(const QString &fileName);
    void StoreLayout(const QString &fileName);
    void Load(const QString &lines);
    virtual QString Lines();
    void SetLocked(bool locked);

    void EnTypeAddLExecute();
    // The type the picker reports: false, adding nothing, when it is listed.
    bool AddPicked(int typeID);
    void EntypeEdLExecute();
    void EnTypeEdOkLExecute();
    void EnTypeEdUndoLExecute();
    void EntypeRemLExecute();

    std::function<void()> Edited;
    TOxalDataSet *EnTypesM;
    TOxalGrid *Grid6;
    TOxalGridDBTableView *View6;
    QAction *EnTypeAddL;
    QAction *EntypeEdL;
    QAction *EntypeRemL;
    QWidget *EnTypeEdPanel;
    QLabel *TitleLabel;
    QLabel *PathLabel;
    TOxalNumEdit *InsertEd;
    TOxalNumEdit *UpdEd;
    TOxalNumEdit *DelEd;
    QCheckBox *UpdSameOn;
    QCheckBox *DelSameOn;
    QPushButton *OkB;
    QPushButton *UndoB;

protected:
    // The row of a newly picked type, with no rights limited.
    virtual void appendType(int typeID);
    // Runs on the row about to be posted by "Εντάξει".
    virtual void beforePost() {}
    void closePanel();

private:
    QWidget *buildPanel();
    void openPanel(const QString &title, const QString &color);

    TVell_FormF *m_card;
    int m_lastType = 0;
    bool m_locked = true;
    bool m_added = false;
};
