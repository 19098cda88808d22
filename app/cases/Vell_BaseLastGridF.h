#pragma once

#include <Vell_FormF.h>

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QFormLayout;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The base of the lists of the records that the logged-in user opened or
// changed last: a list page with one grid over the user's entries (all, or
// only those of changed records) and a settings page where the user sets
// how many entries the server keeps and whether it keeps them at all.
class TVellBaseLastGridF : public TVell_FormF
{
    Q_OBJECT
public:
    explicit TVellBaseLastGridF(QWidget *parent = nullptr);
    ~TVellBaseLastGridF() override;

    // Set-up after the descendant set IniSection, the base caption,
    // LayoutFile and LastKeyField.
    virtual void Init_Form();
    // Puts the statement of the user's entries into LocRQ1.
    virtual void Make_SQL() = 0;
    virtual void Read_Data();
    // Once, after the columns were made from the first reading.
    virtual void AfterOpen_Customize() {}
    virtual void Write_Settings() = 0;
    // The settings page (true) or the list.
    void Display_Settings(bool settings);
    void FormClose(TOxalCloseAction &Action) override;

    // The user's ID for the statements.
    static int CurrentUserID();
    // Whether the list was read and stands on a row.
    bool HasCurrentRow() const;

    QTabWidget *PG;
    QToolBar *ToolBar1;
    QCheckBox *KataxOn;
    QAction *refreshL;
    QAction *DoExitL;
    QAction *DoSettingsL;
    QAction *SaveSettL;
    QAction *GotoGridL;
    TOxalKbmClientQuery *LocRQ1;
    TOxalGrid *LastGr;
    TOxalGridDBTableView *lastView;
    QStringList NoWantedFld;
    QString LastKeyField;
    QString LayoutFile;
    int SetPageIdx = 1;

protected:
    // The descendant's actions on the list's rows, hidden on the settings page.
    void AddRecordAction(QAction *action);
    // Pieces of the settings page: a titled form of maxima, a spin edit of
    // a maximum, the history check box and the button that runs SaveSettL.
    QFormLayout *AddMaximaForm(const QString &title);
    QSpinBox *AddMaxEdit(QFormLayout &form, const QString &name, const QString &caption);
    QCheckBox *AddLogOn(const QString &caption);
    QPushButton *AddSaveButton();
    QVBoxLayout *SettingsLayout;

private:
    void buildWidgets();
    QList<QAction *> m_recordActions;
    bool m_viewBuilt = false;
};
