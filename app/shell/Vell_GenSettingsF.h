#pragma once

#include "Vell_ShellKinds.h"

#include <Vell_FormF.h>

#include <QList>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOxalButEdit;
class TOxalCheckListBox;
class TOxalHTMLCheckBox;
class TOxalKbmClientQuery;
class TOxalNumEdit;
class TOxalPageControl;
class TOxal_ClientKbm_DM;
class TVellGlobF;
class TVell_ApplInfo;

// The office-wide options that an administrator sets in one window: document
// naming and folders, the row limits of the large lists, the data the case
// and customer cards require, the office's name and kind, and department
// access. A tree on the left picks one of seven pages. The window opens
// read-only; "Έναρξη Μεταβολής" (F4) takes the logical-table lock of the
// general settings and enables the pages; saving (F12) stores the settings
// rows, tells the other workstations and writes the row limits into the
// application .ini. The window works on the session it is given.
class TVell_GenSettingsF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_GenSettings;
    static constexpr int SettingsLockTable = 1001;
    static constexpr int MaxDocFolders = 12;
    enum Page { GP1, GP2, DOC1, DOC2, REQ, OFF, DEPT, PageCount };

    TVell_GenSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent = nullptr);

    void Init_Form();
    void Init_Options();
    // The editing copy of the cached settings rows, which also applies them.
    void Open_DbIniSections();
    void Apply_Info_2_Form();
    void Update_ApplInfo_From_Form();

    // "Έναρξη Μεταβολής": false when the lock was refused (the window stays read-only).
    bool EditLExecute();
    // False when the server refused the rows (the refusal was shown, the window keeps its values).
    bool DoSaveL();

    // Page DOC1: the folder dialog, the typed folder, removing one or all.
    void AddFolderBClick();
    void VirtualFolderEdEnter();
    void RemoveFolderBClick();
    void RemoveAllFoldersBClick();
    QStringList DocFolders() const;
    // Page DOC2: the folder dialog for one of its three edits.
    void BrowseAcceptedFolder(TOxalButEdit *edit);

    void Control_Edited(QObject *Sender) override;
    void FormClose(TOxalCloseAction &Action) override;

    bool LockWritten() const { return m_lockWritten; }
    int ShownPage() const;
    TOxalKbmClientQuery *DbIniQ() const { return m_dbIniQ; }

    QAction *EditL;
    QAction *SaveL;
    QTreeWidget *GenTree;
    QTreeWidgetItem *RootNode;
    QList<QTreeWidgetItem *> PageNodes;
    QLabel *HeaderL;
    TOxalPageControl *Pages;

    // GP1
    QCheckBox *OnlyCapsFNameCh;
    QCheckBox *AddYpKodCh;
    QCheckBox *DisplayEdikInAllEcoCh;
    QCheckBox *DisplayTimeInEcoCh;
    QGroupBox *SerialIDGroup;
    TOxalCheckListBox *SerialIDList;
    // GP2
    QGroupBox *MaxRecsGroup;
    QList<TOxalNumEdit *> MaxRecsEds;
    TOxalHTMLCheckBox *ReadMaxRecsFromDbCh;
    // DOC1
    QListWidget *DocFoldersList;
    QCheckBox *NoNetworkUseCh;
    QCheckBox *UseSubFoldCh;
    QLineEdit *VirtualFolderEd;
    QPushButton *AddFolderB;
    QPushButton *RemoveFolderB;
    QPushButton *RemoveAllFoldersB;
    // DOC2
    TOxalButEdit *NewTokPathEd;
    QCheckBox *UseNewDocPathCh;
    TOxalButEdit *NewDocPathEd;
    QCheckBox *UseNewDocPathSubCh;
    TOxalButEdit *NewDDEmailPathEd;
    // REQ
    QCheckBox *CaseUserCh;
    QCheckBox *CaseDeptCh;
    QCheckBox *CaseCategCh;
    QCheckBox *CaseBegDateCh;
    QCheckBox *CustTaxIDCh;
    // OFF
    QPlainTextEdit *OfficeNameMemo;
    QLineEdit *OfficeKindEd;
    // DEPT
    TOxalHTMLCheckBox *DeptAccessCh;

protected:
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void buildWidgets();
    void buildTree();
    QWidget *buildGP1();
    QWidget *buildGP2();
    QWidget *buildDOC1();
    QWidget *buildDOC2();
    QWidget *buildREQ();
    QWidget *buildOFF();
    QWidget *buildDEPT();
    void connectWidgets();
    void showNodePage(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void setPagesEnabled(bool enabled);
    void applyLimitsToForm(const TVell_ApplInfo &info);
    void updateLimitsFromForm(TVell_ApplInfo &info) const;
    void updateLimitsEnabled();
    bool chooseFolder(QString &folder);
    void appendDocFolder(const QString &folder);

    TOxal_ClientKbm_DM &m_dm;
    TVellGlobF &m_globals;
    TOxalKbmClientQuery *m_dbIniQ = nullptr;
    bool m_lockWritten = false;
};

// Opens a general settings window of `key` on the given session.
TVell_GenSettingsF *Vell_OpenGenSettings(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, const QVariant &key);
// The main window's action: brings the open window forward or opens one.
void Vell_ShowGenSettings();
