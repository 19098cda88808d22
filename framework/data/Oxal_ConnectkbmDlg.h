#pragma once

#include "Oxal_ModalButton.h"

#include <Oxal_FormF.h>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TOxalBitBtn;
class TOxal_ApplInfo;

// The dialog in which the user sees and changes the application server's
// address and port. OK takes host and port; closing either way keeps the
// two check boxes, stores the connection settings and the window's position.
class TOxal_ConnectkbmF : public TOxalFormF
{
    Q_OBJECT
public:
    explicit TOxal_ConnectkbmF(TOxal_ApplInfo &applInfo);

    // The captions of the display language (1 Greek, 2 English; any other
    // keeps the ones the dialog was built with).
    void Init_Language() override;
    void FormClose(TOxalCloseAction &Action) override;
    // Fills the controls from the application information.
    void Fill_FromApplInfo();

    QLabel *Image1;
    QLabel *Image2;
    QLabel *Image3;
    QLabel *Label6;
    QLabel *Label2;
    QLabel *Label4;
    QLabel *Label1;
    QLabel *Label5;
    QLineEdit *Host_ED;
    QSpinBox *Port_ED;
    QCheckBox *CanChangeOn;
    QCheckBox *NotShowAgainOn;
    TOxalBitBtn *GetWeb;
    TOxalBitBtn *CancelB;
    TOxalBitBtn *OkB;

private:
    void OkBClick();

    TOxal_ApplInfo &m_applInfo;
};

// The show routine of a product's address dialog (`Form`, the dialog or a
// descendant): a stand-alone window of the kind, its position and size kept in
// the settings section, filled from the application information and shown
// modally; true after OK.
template <class Form = TOxal_ConnectkbmF>
bool Oxal_ShowConnectDialog(TOxal_ApplInfo &applInfo, int windKind, const QString &iniSection)
{
    Form *dialog = TOxalFormF::CreateSDI<Form>(windKind, 0, false, applInfo);
    if (!dialog)
        return false;
    dialog->IniSection = iniSection;
    dialog->MakeSureRightIniIsOpened(0x01);
    dialog->Fill_FromApplInfo();
    return dialog->ShowModal() == mrOk;
}
