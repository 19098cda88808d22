#pragma once

#include "Vell_CommunicationKinds.h"

#include <Vell_FormF.h>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TOxalFilenameEdit;
class TOxalKbmClientQuery;
class TOxalNumEdit;
class TOxalTextListBoxWBtn;

// The telephony settings: the workstation's line, answer sound, options and
// dial prefixes (user settings file), and the office's server address,
// general answer sound and the action types that calls fill (database
// settings, editable with function right 100005 only). Also tests the
// connection, places a test call, cancels it and disconnects. Closing with
// unsaved changes asks first.
class TTelSettF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_TelSettings;
    static constexpr int MaxListTypes = 50;
    static constexpr int SettingsRight = 100005;
    static constexpr int TestTimeOutSecs = 25;
    static constexpr int TestCallType = 2;

    explicit TTelSettF(QWidget *parent = nullptr);

    // Fills every control from the telephony information and opens the
    // database settings rows.
    void Init_Settings();
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    void DoSaveBClick();
    void Apply_Local_Settings();
    void Save_Local_TelSettings();
    void Save_Global_Settings();
    void TestConnectBClick();
    void TestCallBClick();
    void CancelCallBClick();
    void DisconnectBClick();

    bool can_edit = false;
    bool Globals_Changed = false;
    int LastEncateg = 0;
    TOxalTextListBoxWBtn *LastListBox = nullptr;

    QTabWidget *Pages;
    QLineEdit *ED_LINEID;
    QComboBox *NoiseCB;
    TOxalFilenameEdit *ED_LOCALWAVEFN;
    QCheckBox *DisplayAnswerOn;
    QCheckBox *DisplayOfferCallsOn;
    QCheckBox *AutoConnect2TelSrvOn;
    QCheckBox *AutoF10RefreshOn;
    QCheckBox *AutoSyRefreshOn;
    QCheckBox *HistoryOn;
    QLineEdit *NoHideMobEd;
    QLineEdit *NoHideDistEd;
    QLineEdit *NoHideRestEd;
    QLineEdit *HideMobEd;
    QLineEdit *HideDistEd;
    QLineEdit *HideRestEd;
    QLineEdit *TestEd;
    QPushButton *TestCallB;
    QCheckBox *HideOn;
    QPushButton *OxalBitBtn1;
    QPushButton *CancelCallB;
    QPushButton *OxalBitBtn2;
    QLineEdit *ED_TELSERVER;
    TOxalNumEdit *ED_TELPORT;
    QCheckBox *EditTelInfoOn;
    TOxalFilenameEdit *ED_GenWaveFN;
    QLabel *TelZephApplIDLab;
    TOxalTextListBoxWBtn *SuccLB;
    TOxalTextListBoxWBtn *FailLB;
    QPushButton *DoSaveB;
    TOxalKbmClientQuery *IniQ = nullptr;

private:
    QWidget *buildStationPage();
    QWidget *buildPrefixBox();
    QWidget *buildButtonsRow();
    QWidget *buildServerPage();
    QWidget *buildTypesPage();
    TOxalTextListBoxWBtn *typeList(const QString &name);
    void fillControls();
    void fillTypeList(TOxalTextListBoxWBtn *list, const QList<qint32> &ids);
    void trackChanges();
    void markChanged(bool global);
    void showSaveButton();
    void setServerEditable(bool editable);
    void listButtonClicked(TOxalTextListBoxWBtn *list, int button);

    bool m_tracking = false;
};

// Brings the open settings window forward, or opens one.
void Vell_ShowTelSettings();
