#pragma once

#include "Vell_DocumentsKinds.h"

#include <Vell_DbIniSettingsF.h>

class QComboBox;
class QGroupBox;
class QLineEdit;
class TOxalButEdit;
class TOxalDateEdit;
class TOxal_ClientKbm_DM;
class TVellGlobF;

// The office-wide settings of composed documents (the database settings
// section DIKOGR_MAIN): the default folder of the templates, the folder of
// the produced documents, how a produced file is named, the words before the
// parents' names and the start date of the fourth document generation. The
// values take effect in the application information when stored, and on the
// other workstations when they process the change notice.
class TDikogSettingsF : public TVell_DbIniSettingsF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_DikogSettings;

    TDikogSettingsF(TOxal_ClientKbm_DM &dm, TVellGlobF &globals, QWidget *parent = nullptr);

    void Apply_Info_2_Form() override;
    void Update_ApplInfo_From_Form() override;
    // The folder dialog for one of the two folder edits.
    void BrowseFolder(TOxalButEdit *edit);

    TOxalButEdit *DefPathEd;
    TOxalButEdit *SavePathEd;
    QComboBox *nameMaskCB;
    QGroupBox *NamesGroup;
    QLineEdit *ToyEd;
    QLineEdit *kaithsEd;
    TOxalDateEdit *V4DateEd;

protected:
    void Store_Section(const TVell_ApplInfo &info, TOxalDataSet &editing) override;
    void Section_Stored() override;

private:
    void buildWidgets();
    void trapChanges();
};

// Brings the open settings window forward, or opens one on the given session.
TDikogSettingsF *Vell_OpenDikogSettings(TOxal_ClientKbm_DM &dm, TVellGlobF &globals);
// The main window's action, on the program's session.
void Vell_ShowDikogSettings();
