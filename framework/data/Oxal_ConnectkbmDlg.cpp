/*
 * Builds the server address dialog and carries values between its controls and the TOxal_ApplInfo
 * it was given. Fill_FromApplInfo must run before the dialog is shown, since the constructor sets
 * only defaults. OK copies host and port into the shared object, then FormClose adds the check
 * boxes and stores the settings. The object is held by reference and must outlive the dialog.
 */
#include "Oxal_ConnectkbmDlg.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Counts for typed text and for the text that Fill_FromApplInfo sets.
constexpr int HostMaxLength = 40;

// One row ties a control, found by its object name, to its two captions.
struct TCaption
{
    QString control;
    QString greek;
    QString english;
};

// Built at each use: the buttons take the framework's captions as they are now.
QList<TCaption> captions()
{
    // OkB and CancelB have the same framework caption in both columns, so the language chosen in
    // Init_Language makes no difference between them.
    return {
        {QStringLiteral("OkB"), OxalCap_Continue, OxalCap_Continue},
        {QStringLiteral("CancelB"), OxalCap_Cancel, OxalCap_Cancel},
        {QStringLiteral("Label6"), QStringLiteral("Εξυπηρετητής"), QStringLiteral("Appl.Server")},
        {QStringLiteral("Label2"), QStringLiteral("Στοιχεία Εξυπηρετητή Εφαρμογών"), QStringLiteral("Appl.Server's Connection Parameters")},
        {QStringLiteral("Label4"), QStringLiteral("Δ/νση IP:"), QStringLiteral("IP Address or Name:")},
        {QStringLiteral("Label1"), QStringLiteral("Θύρα:"), QStringLiteral("Port:")},
        {QStringLiteral("Label5"), QStringLiteral("Τερματικό"), QStringLiteral("WorkStation")},
        {QStringLiteral("CanChangeOn"), QStringLiteral("Δυνατότητα Μεταβολής"), QStringLiteral("Permits Editing")},
        {QStringLiteral("NotShowAgainOn"), QStringLiteral("Να μην εμφανισθεί άλλη φορά"), QStringLiteral("To be Skipped next time")},
    };
}

} // namespace

// The controls are created with the dialog as parent, so Qt deletes them along with it.
TOxal_ConnectkbmF::TOxal_ConnectkbmF(TOxal_ApplInfo &applInfo)
    : Image1(new QLabel(this))
    , Image2(new QLabel(this))
    , Image3(new QLabel(this))
    , Label6(new QLabel(this))
    , Label2(new QLabel(this))
    , Label4(new QLabel(this))
    , Label1(new QLabel(this))
    , Label5(new QLabel(this))
    , Host_ED(new QLineEdit(this))
    , Port_ED(new QSpinBox(this))
    , CanChangeOn(new QCheckBox(this))
    , NotShowAgainOn(new QCheckBox(this))
    , GetWeb(new TOxalBitBtn(this))
    , CancelB(new TOxalBitBtn(this))
    , OkB(new TOxalBitBtn(this))
    , m_applInfo(applInfo)
{
    // The caption table finds its controls by these names. Renaming one here without its row there
    // would leave that control without its caption, and no error would show it.
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image3->setObjectName(QStringLiteral("Image3"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Host_ED->setObjectName(QStringLiteral("Host_ED"));
    Port_ED->setObjectName(QStringLiteral("Port_ED"));
    CanChangeOn->setObjectName(QStringLiteral("CanChangeOn"));
    NotShowAgainOn->setObjectName(QStringLiteral("NotShowAgainOn"));
    GetWeb->setObjectName(QStringLiteral("GetWeb"));
    CancelB->setObjectName(QStringLiteral("CancelB"));
    OkB->setObjectName(QStringLiteral("OkB"));

    Host_ED->setMaxLength(HostMaxLength);
    // The span of a 16-bit port number. The spin box clamps what is set, so 70000 would become
    // 65535.
    Port_ED->setRange(0, 65535);
    CanChangeOn->setChecked(true);
    GetWeb->setText(QStringLiteral("WEB"));
    GetWeb->hide(); // fetching published server settings is not offered
    OkB->setDefault(true);
    // Labels, check boxes and buttons all have a "text" property, so one call serves them without
    // a cast. A name that finds no control is skipped.
    for (const TCaption &caption : captions()) // the design captions are the Greek ones
        if (auto *control = findChild<QWidget *>(caption.control))
            control->setProperty("text", caption.greek);

    auto *fields = new QFormLayout;
    fields->addRow(Label4, Host_ED);
    fields->addRow(Label1, Port_ED);
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(Image1);
    pictures->addWidget(Image2);
    pictures->addWidget(Image3);
    pictures->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(GetWeb);
    buttons->addStretch();
    buttons->addWidget(CancelB);
    buttons->addWidget(OkB);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addWidget(Label6);
    layout->addWidget(Label2);
    layout->addLayout(fields);
    layout->addWidget(Label5);
    layout->addWidget(CanChangeOn);
    layout->addWidget(NotShowAgainOn);
    layout->addLayout(buttons);

    // OK's values are taken before the button closes the dialog.
    connect(OkB, &QPushButton::clicked, this, &TOxal_ConnectkbmF::OkBClick);
    // Qt runs the slots of a signal in the order they were connected, so this binding has to stay
    // below the connect of OkBClick.
    Oxal_BindModalButton(*this, *OkB, mrOk);
    // Cancel has no slot that copies values, so host and port in m_applInfo stay as they were.
    Oxal_BindModalButton(*this, *CancelB, mrCancel);
}

// The base class goes first, so the captions set here are the ones that remain. Any language but 1
// and 2 returns before the table is touched.
void TOxal_ConnectkbmF::Init_Language()
{
    TOxalFormF::Init_Language();
    const int language = m_applInfo.Appl_DisplayLang;
    if (language != 1 && language != 2)
        return;
    for (const TCaption &caption : captions())
        if (auto *control = findChild<QWidget *>(caption.control))
            control->setProperty("text", language == 1 ? caption.greek : caption.english);
}

// AskforIP is not read here; its counterpart on screen is filled from NotShowAgain.
void TOxal_ConnectkbmF::Fill_FromApplInfo()
{
    Host_ED->setText(m_applInfo.HostName);
    Port_ED->setValue(m_applInfo.Port);
    CanChangeOn->setChecked(m_applInfo.CanSetParams);
    NotShowAgainOn->setChecked(m_applInfo.NotShowAgain);
}

void TOxal_ConnectkbmF::OkBClick()
{
    // Blanks around the name are cut, so " srv1 " is kept as "srv1". An empty name is accepted as
    // it is.
    m_applInfo.HostName = Host_ED->text().trimmed();
    m_applInfo.Port = Port_ED->value();
    // AskforIP is the reverse of the check box and changes only on OK, while FormClose updates
    // NotShowAgain on Cancel as well.
    m_applInfo.AskforIP = !NotShowAgainOn->isChecked();
}

// Runs for OK and Cancel alike. After Cancel the stored host and port are the ones m_applInfo held
// before, because OkBClick has not run.
void TOxal_ConnectkbmF::FormClose(TOxalCloseAction &Action)
{
    m_applInfo.CanSetParams = CanChangeOn->isChecked();
    m_applInfo.NotShowAgain = NotShowAgainOn->isChecked();
    // The two fields above must be set before this call, or the settings would be stored with
    // their old values.
    m_applInfo.ClientKbm_Store_Connection_IniSettings();
    WritePosSize_ToIni();
    TOxalFormF::FormClose(Action);
}
