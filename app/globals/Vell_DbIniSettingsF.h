#pragma once

#include "Vell_FormF.h"

class QAction;
class QToolBar;
class TOxalDataSet;
class TOxalKbmClientQuery;
class TOxal_ClientKbm_DM;
class TVellGlobF;
class TVell_ApplInfo;

// The common part of the windows that edit one office-wide settings section
// of T_DBINI: an editing copy of the cached rows, a store action shown from
// the first change, and a store that writes the section for every
// workstation and takes effect in this one at once. The window fills its
// controls from the application information and back, and names the
// routine that writes its section's keys.
class TVell_DbIniSettingsF : public TVell_FormF
{
    Q_OBJECT
public:
    TVell_DbIniSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, const QString &section, const QString &storeCaption,
                         QWidget *parent = nullptr);

    // The editing copy of the cached rows, which also applies them.
    void Open_DbIniSections();
    virtual void Apply_Info_2_Form() = 0;
    virtual void Update_ApplInfo_From_Form() = 0;
    // False when the server refused the rows (the refusal was shown).
    bool DoSaveLExecute();

    // The rest of the opening: position and size from the .ini section, the
    // editing copy, the controls filled, the caption; change trapping on.
    void Open_Settings(const QString &iniSection, const QString &caption);

    void Control_Edited(QObject *Sender) override;
    void FormClose(TOxalCloseAction &Action) override;

    TOxalKbmClientQuery *IniQ;
    QAction *DoSaveL;
    QAction *ExitL;
    QToolBar *SettingsToolBar;

protected:
    // Writes the section's keys into the editing copy.
    virtual void Store_Section(const TVell_ApplInfo &info, TOxalDataSet &editing) = 0;
    // After a store that the server took.
    virtual void Section_Stored() {}

    TOxal_ClientKbm_DM &m_dm;
    TVellGlobF &m_globals;

private:
    void showStore(bool shown);

    QString m_section;
};
