/*
 * Builds a small window about the Firebird server and shows it on request. The entry function
 * looks for an open window of the same kind first and creates one only when there is none. The new
 * window then gets its caption and settings section and runs modally.
 */
#include "Oxal_FbInfoDlg.h"

#include "Oxal_ModalButton.h"

#include <Oxal_HTMLabel.h>
#include <Oxal_WindLib.h>

#include <QToolButton>
#include <QVBoxLayout>

TFbInfoF::TFbInfoF()
    : Image2(new QToolButton(this))
    , HTMLabel2(new TOxalHTMLabel(this))
    , HTMLabel1(new TOxalHTMLabel(this))
{
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAutoRaise(true);
    Image2->setMinimumSize(64, 64);
    HTMLabel2->setObjectName(QStringLiteral("HTMLabel2"));
    HTMLabel2->SetHTMLText({QStringLiteral("<b><i>") + QStringLiteral("The most versatile RDBMS solution for Windows32/64, Linux, MacOsX, Solaris, FreeBSD etc. ") + QStringLiteral("</i></b>")});
    HTMLabel2->setMinimumSize(360, 40);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->SetHTMLText({QStringLiteral("If you want to learn more about this Open Source RDBMS here are some Relative Sites:"),
                            QStringLiteral("<p align=\"right\"><a href=\"https://firebirdsql.org/\">firebirdsql.org</a><br>"
                                           "<a href=\"https://github.com/FirebirdSQL/firebird\">github.com/FirebirdSQL/firebird</a></p>")});
    HTMLabel1->setMinimumSize(360, 70);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image2);
    layout->addWidget(HTMLabel2);
    layout->addWidget(HTMLabel1);

    // ModalResult is set before CloseWindow, so the code that runs during the close already finds
    // mrOk.
    connect(Image2, &QToolButton::clicked, this, [this] {
        ModalResult = mrOk;
        CloseWindow();
    });
}

void TFbInfoF::FormClose(TOxalCloseAction &Action)
{
    // Position and size are written before the base class handles the close, while the window is
    // still as the user left it.
    WritePosSize_ToIni();
    TOxalFormF::FormClose(Action);
}

void Oxal_ShowDbServerInfo()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TFbInfoF::WindKind, 0, open))
        return;
    TFbInfoF *window = TOxalFormF::CreateSDI<TFbInfoF>(TFbInfoF::WindKind, 0, false);
    if (!window)
        return;
    window->SetBasCaption(QStringLiteral("Firebird's Info"));
    // The settings section is named and the ini opened before ShowModal, because the window
    // appears at its stored position.
    window->IniSection = QStringLiteral("Firebird");
    window->MakeSureRightIniIsOpened(0x01);
    window->ShowModal();
}
