#pragma once

#include <Oxal_ScriptForm.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QScrollArea;
class TOxalBitBtn;
class TOxalComboBox;
class TOxalDateEdit;
class TOxalEdit;
class TOxalEditWBtn;
class TOxalIniFile;
class TOxalMemo;
class TOxalNumEdit;
class TOxalPanel;
class TOxalScriptIniFile;
struct TOxalRTRowGeometry;

// The dialog a script fills at run time: rows of a caption and one input
// control, stacked from LastY down inside a container (normally DataSB), a
// bottom panel with the OK and Cancel buttons, and the members that keep the
// answers in the settings file the script assigned (IniFile, IniSection), so
// that the next run starts from them.
//
// A row of width W is a panel of width W - 15 whose caption (ACaption + ":",
// navy) stands beside the control, or above it for the edit, combo, edit
// with buttons and memo rows when Attr has bit 0. LabWDiff moves width from
// the control to the caption in the number, edit and combo rows; in the memo
// row beside its caption it narrows both; the date row ignores it.
class TOxalRTFormF : public TOxalScriptForm
{
    Q_OBJECT
public:
    explicit TOxalRTFormF(QWidget *parent = nullptr);

    int LastX = 0; // free for the script
    int LastY = 0; // top of the next row
    int LabWDiff = 0;
    QString IniSection;

    // Null until Create_Actpanel and Create_DataSB made them.
    TOxalBitBtn *OkB() const;
    TOxalBitBtn *CancelB() const;
    TOxalPanel *ActPanel() const;
    QScrollArea *DataSB() const;
    // The script's settings file; the dialog neither opens nor frees it.
    TOxalScriptIniFile *IniFile() const;
    void SetIniFile(TOxalScriptIniFile *file);
    QWidget *BaseForm() const; // free for the script
    void SetBaseForm(QWidget *form);

    // A scroll box filling the client area, above the button panel.
    void Create_DataSB();
    // The bottom panel; Attr bit 0 adds the OK button, bit 1 the Cancel button.
    void Create_Actpanel(int Attr);

    // Each row goes into AOwner (a scroll box's rows into its contents).
    TOxalDateEdit *Create_DatePanel(QWidget *AOwner, const QString &ACaption, int AWidth, int Attr = 0);
    TOxalNumEdit *Create_NumPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int DecNum, int Attr = 0);
    TOxalEdit *Create_EditPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int Attr = 0);
    TOxalComboBox *Create_ComboPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int Attr = 0);
    TOxalEditWBtn *Create_EditWBtnPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int Attr = 0);
    TOxalMemo *Create_MemoPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int AHeight, int Attr = 0);

    // True when the focused control is a date edit whose text is no valid date.
    bool IsError_InDate_ActControl();

    // The settings members below work on IniFile and IniSection; without a
    // file they raise a script error.
    TOxalIniFile &Ini() const;
    void ReadPosSizeVars_FromIni(int &T, int &L, int &CW, int &CH) const;
    void ReadSize_FromIni();
    void ReadPos_FromIni();
    void ReadPosSize_FromIni();
    void WritePosSize_ToIni();
    void IniWriteMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, bool UseObjVal);
    void IniReadMultiVal(const QList<QWidget *> &Ctrls, const QStringList &Names, const QVariantList &DefVals,
                         bool UseObjVal);

private:
    // The row's panel with its caption and control; LastY grows by the row's height.
    QWidget *addRow(QWidget *AOwner, const QString &ACaption, int AWidth, const TOxalRTRowGeometry &geometry);
    template <class Control>
    Control *addControlRow(QWidget *AOwner, const QString &ACaption, int AWidth, const TOxalRTRowGeometry &geometry);
    void keepOnScreen();

    QPointer<TOxalBitBtn> m_okButton;
    QPointer<TOxalBitBtn> m_cancelButton;
    QPointer<TOxalPanel> m_actPanel;
    QPointer<QScrollArea> m_dataBox;
    QPointer<TOxalScriptIniFile> m_iniFile;
    QPointer<QWidget> m_baseForm;
};
