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
void Vell_SetEnTypeTexts(TOxalDataSet &table);

// The role card's page of action-type restrictions: the listed types with
// their texts, types added from the action-type picker, edited in the panel
// below the list, and removed after a question. `Edited` runs on every change.
class TVell_RoleEnTypesPage : public QWidget
{
    Q_OBJECT
public:
    explicit TVell_RoleEnTypesPage(TVell_FormF *card, QWidget *parent = nullptr);

    // The captions of the path and the three texts, once the columns exist.
    void SetColumnCaptions();
    void Load(const QString &lines);
    QString Lines();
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

private:
    QWidget *buildPanel();
    void openPanel(const QString &title, const QString &color);
    void closePanel();

    TVell_FormF *m_card;
    int m_lastType = 0;
    bool m_locked = true;
    bool m_added = false;
};
