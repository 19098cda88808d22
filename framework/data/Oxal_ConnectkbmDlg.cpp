#include "Oxal_ConnectkbmDlg.h"

#include <Oxal_ApplLib.h>

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int HostMaxLength = 40;

struct TCaption
{
    QString control;
    QString greek;
    QString english;
};

const QList<TCaption> &captions()
{
    static const QList<TCaption> table = {
        {QStringLiteral("OkB"), QStringLiteral("Συνέχισε"), QStringLiteral("Continue")},
        {QStringLiteral("CancelB"), QStringLiteral("Ά&κυρο"), QStringLiteral("&Cancel")},
        {QStringLiteral("Label6"), QStringLiteral("Εξυπηρετητής"), QStringLiteral("Appl.Server")},
        {QStringLiteral("Label2"), QStringLiteral("Στοιχεία Εξυπηρετητή Εφαρμογών"), QStringLiteral("Appl.Server's Connection Parameters")},
        {QStringLiteral("Label4"), QStringLiteral("Δ/νση IP:"), QStringLiteral("IP Address or Name:")},
        {QStringLiteral("Label1"), QStringLiteral("Θύρα:"), QStringLiteral("Port:")},
        {QStringLiteral("Label5"), QStringLiteral("Τερματικό"), QStringLiteral("WorkStation")},
        {QStringLiteral("CanChangeOn"), QStringLiteral("Δυνατότητα Μεταβολής"), QStringLiteral("Permits Editing")},
        {QStringLiteral("NotShowAgainOn"), QStringLiteral("Να μην εμφανισθεί άλλη φορά"), QStringLiteral("To be Skipped next time")},
    };
    return table;
}

} // namespace

TOxal_ConnectkbmF::TOxal_ConnectkbmF(TOxal_ApplInfo &applInfo, QWidget *parent)
    : QDialog(parent)
    , Label6(new QLabel(this))
    , Label2(new QLabel(this))
    , Label4(new QLabel(this))
    , Label1(new QLabel(this))
    , Label5(new QLabel(this))
    , Host_ED(new QLineEdit(this))
    , Port_ED(new QSpinBox(this))
    , CanChangeOn(new QCheckBox(this))
    , NotShowAgainOn(new QCheckBox(this))
    , GetWeb(new QPushButton(QStringLiteral("WEB"), this))
    , CancelB(new QPushButton(this))
    , OkB(new QPushButton(this))
    , m_applInfo(applInfo)
{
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
    Port_ED->setRange(0, 65535);
    CanChangeOn->setChecked(true);
    GetWeb->hide(); // fetching published server settings is not offered
    OkB->setDefault(true);
    for (const TCaption &caption : captions()) // the design captions are the Greek ones
        if (auto *control = findChild<QWidget *>(caption.control))
            control->setProperty("text", caption.greek);

    auto *fields = new QFormLayout;
    fields->addRow(Label4, Host_ED);
    fields->addRow(Label1, Port_ED);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(GetWeb);
    buttons->addStretch();
    buttons->addWidget(CancelB);
    buttons->addWidget(OkB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label6);
    layout->addWidget(Label2);
    layout->addLayout(fields);
    layout->addWidget(Label5);
    layout->addWidget(CanChangeOn);
    layout->addWidget(NotShowAgainOn);
    layout->addLayout(buttons);

    connect(OkB, &QPushButton::clicked, this, [this] {
        OkBClick();
        accept();
    });
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);
}

void TOxal_ConnectkbmF::Init_Language()
{
    const int language = m_applInfo.Appl_DisplayLang;
    if (language != 1 && language != 2)
        return;
    for (const TCaption &caption : captions())
        if (auto *control = findChild<QWidget *>(caption.control))
            control->setProperty("text", language == 1 ? caption.greek : caption.english);
}

void TOxal_ConnectkbmF::Fill_FromApplInfo()
{
    Host_ED->setText(m_applInfo.HostName);
    Port_ED->setValue(m_applInfo.Port);
    CanChangeOn->setChecked(m_applInfo.CanSetParams);
    NotShowAgainOn->setChecked(m_applInfo.NotShowAgain);
}

void TOxal_ConnectkbmF::OkBClick()
{
    QApplication::processEvents();
    m_applInfo.HostName = Host_ED->text().trimmed();
    m_applInfo.Port = Port_ED->value();
    m_applInfo.AskforIP = !NotShowAgainOn->isChecked();
}

void TOxal_ConnectkbmF::FormClose()
{
    m_applInfo.CanSetParams = CanChangeOn->isChecked();
    m_applInfo.NotShowAgain = NotShowAgainOn->isChecked();
    m_applInfo.ClientKbm_Store_Connection_IniSettings();
}

void TOxal_ConnectkbmF::done(int result)
{
    FormClose();
    QDialog::done(result);
}

bool Oxal_ShowConnectDialog(TOxal_ApplInfo &applInfo, QWidget *parent)
{
    TOxal_ConnectkbmF dialog(applInfo, parent);
    dialog.Init_Language();
    dialog.Fill_FromApplInfo();
    return dialog.exec() == QDialog::Accepted;
}
